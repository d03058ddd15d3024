#include "support/standin.h"

#include "support/standindemodata.h"
#include "support/standinpassword.h"
#include "support/testkeys.h"

StandIn::StandIn(const TestKeys &keys, const Hash &hashUserName, const Hash &hashPassword)
{
    StandInDemoData::seed(m_store);
    for (const StandInDemoData::Account &account : StandInDemoData::accounts()) {
        const std::string passwordHash = hashPassword(account.password);
        m_store.setCredentials(account.userId, {hashUserName(account.userName), passwordHash,
                                                account.authcode, account.userName});
        // The server keeps the hashed name and the password's record, and the
        // log-on hands both to the client, which checks a password change
        // against them.
        auto user = m_store.find<vuka::data::User>(StandInStore::key(account.userId));
        user->set_user_name(hashUserName(account.userName));
        user->mutable_user_security_descriptor()->set_password(StandInPassword::record(passwordHash));
        m_store.update(*user);
    }
    m_server.start();
    m_account =
        std::make_unique<StandInAccount>(m_server, m_store, TestKeys::readPem(keys.serverPrivateKeyFile),
                                         TestKeys::readPem(keys.clientPublicKeyFile));
    m_operations = std::make_unique<StandInOperations>(m_server, m_store);
}

// The server's thread stops before the handlers it could still call go.
StandIn::~StandIn()
{
    m_server.stop();
}
