// Mutable view over a user record: sets its fields with consistency checks,
// for the update request of the user options.
#pragma once

#include "core/proxy/userproxy.h"

#include "user3.pb.h"

#include <cstdint>
#include <string>

class UserWriter : public UserProxy
{
public:
    explicit UserWriter(vuka::data::User &user);
    ~UserWriter() override;

    // A refused argument (a null identifier, an empty required text) fails
    // its consistency check and leaves the record as it was.
    void setId(int id);
    void setGroupId(int id);
    void setName(const std::string &name);
    void setLastName(const std::string &name);
    void setFirstName(const std::string &name);
    void setMiddleName(const std::string &name);
    void setDescription(const std::string &description);
    void setEmailAddress(const std::string &address);
    void setProperties(std::uint32_t properties);
    void setProperty(Property bit, bool value);

private:
    vuka::data::User &m_user;
};
