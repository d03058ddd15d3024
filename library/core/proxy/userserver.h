// Refreshes a user record (the logged-on user's, held by the registry) from
// the server's current row, straight through a dispatcher.
#pragma once

#include "core/proxy/userproxy.h"
#include "network/commandreply.h"

#include "user3.pb.h"

class UserServer : public UserProxy
{
public:
    explicit UserServer(vuka::data::User &user);
    ~UserServer() override;

    // How a refresh ended: the server's verdict on the select, and whether
    // the listing held the one row of this user.
    struct Reload
    {
        commandreply::Verdict verdict;
        bool found = false;

        bool done() const { return verdict.done() && found; }
    };

    // Replaces the record by the server's one row for the same user when the
    // refresh is done; leaves it unchanged otherwise. Blocks until the reply
    // is in.
    Reload reloadJudged();
    bool reload() { return reloadJudged().done(); }

private:
    vuka::data::User &m_user;
};
