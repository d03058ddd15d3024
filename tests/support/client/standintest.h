// A client that talks to the stand-in: the stand-in started on loopback with
// the demo data, the shared test keys named in the environment as a user
// names them, the client pointed at the stand-in through the session module,
// and the spell checker built from the compiled-in files. logOn() gives a
// logged-on user without running the handshake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/client/clienttest.h"
#include "support/client/serverfailures.h"
#include "support/scopedenvironment.h"
#include "support/standin.h"
#include "support/standindemodata.h"

// Installs in the client the session a log-on of that demo user would: a
// new session on the stand-in, its key and id in the client, the user's
// record in the registry.
void InstallStandInSession(StandIn &standIn, std::int32_t userId);

class StandInTest : public ClientTest
{
protected:
    // The demo account the tests log on with.
    static constexpr std::int32_t UserId = StandInDemoData::JaneId;
    static constexpr const char *UserName = StandInDemoData::JaneUserName;
    static constexpr const char *Password = StandInDemoData::JanePassword;
    static constexpr char ServerName[] = "127.0.0.1";
    static constexpr char DefaultTimeZone[] = "America/New_York";

    StandInTest();

    void SetUp() override;
    void TearDown() override;

    // A logged-on user as the registry holds it. A request goes out under a
    // live session only: without one, the stand-in shares one it did not
    // open.
    void setLoggedOnUser(int userId, int homeFolderId);

    // Installs the session a log-on of this demo user would: a new session
    // on the stand-in, its key and id in the client, the user's record in the
    // registry. The stand-in keeps the sessions of earlier calls.
    void logOn(std::int32_t userId = UserId);

    // What the user does before the next try after `failure`: after a
    // session the server forgot, logs on again as the user of the last
    // log-on; the other kinds leave nothing to mend.
    void recoverFrom(const ServerFailure &failure);
    // The log-on after the server forgot the session: as logOn() does it.
    virtual void logOnAgain();

    // What the stand-in sends at a log-on of the test account.
    std::string logOnValue(const std::string &name) const { return m_account->logOnValue(name, UserId); }

    // What reached the stand-in.
    std::vector<std::string> bodiesSent(std::int32_t majorOpcode) const
    {
        return m_server.bodiesSent(majorOpcode);
    }
    std::vector<std::int32_t> majorOpcodes() const { return m_server.majorOpcodes(); }
    template <typename RequestMessage>
    std::vector<RequestMessage> sent(std::int32_t majorOpcode) const
    {
        return m_server.sent<RequestMessage>(majorOpcode);
    }

    // Points the client at a private key that is not its own, so that no
    // reply value decrypts.
    void useForeignClientKey();

    StandIn m_standIn;
    StandInServer &m_server;
    StandInStore &m_store;
    StandInAccount *const m_account;
    // Whose session the last logOn() installed.
    std::int32_t m_loggedOnUserId = UserId;

private:
    ScopedEnvironment m_environment;
};
