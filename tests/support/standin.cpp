#include "support/standin.h"

#include "support/standindemodata.h"
#include "support/testkeys.h"

StandIn::StandIn(const TestKeys &keys, const Hash &hashUserName, const Hash &hashPassword)
{
    StandInDemoData::seed(m_store);
    for (const StandInDemoData::Account &account : StandInDemoData::accounts())
        m_store.setCredentials(account.userId, {hashUserName(account.userName),
                                                hashPassword(account.password), account.authcode});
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
