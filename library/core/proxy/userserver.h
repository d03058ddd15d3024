// Refreshes a user record (the logged-on user's, held by the registry) from
// the server's current row, straight through a dispatcher.
#pragma once

#include "core/proxy/userproxy.h"

#include "user3.pb.h"

class UserServer : public UserProxy
{
public:
    explicit UserServer(vuka::data::User &user);
    ~UserServer() override;

    // True when the record was replaced by the server's one row for the same
    // user; false, with the record unchanged, otherwise. Blocks until the
    // reply is in.
    bool reload();

private:
    vuka::data::User &m_user;
};
