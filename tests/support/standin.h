// The whole stand-in on loopback: the server started on an ephemeral port,
// its store seeded with the demo data, the account (log-on and resets) and
// the store's operations registered. Tests and the stand-alone stand-in
// start it the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/standinaccount.h"
#include "support/standinoperations.h"
#include "support/standinserver.h"
#include "support/standinstore.h"

class TestKeys;

class StandIn
{
public:
    // Makes the hash the client sends for a user name or a password.
    using Hash = std::function<std::string(const std::string &)>;

    // The server's private key and the client's public key come from `keys`;
    // each demo account logs on with the hashes of its user name and
    // password made by the client's own functions.
    StandIn(const TestKeys &keys, const Hash &hashUserName, const Hash &hashPassword);
    ~StandIn();

    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    StandInServer &server() { return m_server; }
    StandInStore &store() { return m_store; }
    StandInAccount &account() { return *m_account; }
    const StandInOperations &operations() const { return *m_operations; }
    unsigned short port() const { return m_server.port(); }

private:
    StandInServer m_server;
    StandInStore m_store;
    std::unique_ptr<StandInAccount> m_account;
    std::unique_ptr<StandInOperations> m_operations;
};
