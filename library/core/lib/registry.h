// The process-wide holder of the logged-on user's record, with the hashed
// user name and the encoded password that later requests need.
#pragma once

#include "user3.pb.h"

#include <string>

class Registry
{
public:
    // Tests build their own instances; the program uses instance().
    Registry() = default;
    virtual ~Registry() = default;
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    static Registry &instance();

    void clear();
    vuka::data::User &getUser();
    const vuka::data::User &getUser() const;
    void setUser(const vuka::data::User &user);

    std::string getUserName() const;
    std::string getUserPassword() const;
    void setUserName(const std::string &userName);
    void setUserPassword(const std::string &userPassword);

private:
    vuka::data::User m_user;
};
