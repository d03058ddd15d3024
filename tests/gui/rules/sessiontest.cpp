// Pointing the client at a server and ending a session: each is one call,
// and each changes all of its values and nothing else.
#include "gui/rules/session.h"

#include <boost/shared_ptr.hpp>

#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "network/livesession.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"
#include "support/client/clienttest.h"

namespace {

class SessionTest : public ClientTest
{
protected:
    void TearDown() override
    {
        session::end();
        ClientTest::TearDown();
    }

    // What a successful log-on leaves behind.
    static void installSession()
    {
        Cryptographer::instance()->getEkey()[0] = 0x5a;
        MessageDispatcher::setSessionId(4711);
        MessageDispatcher::setSessionCreationDate("2026-03-01 10:00:00");
        setLoggedOnUser(7, 70);
    }
};

TEST_F(SessionTest, PointingSetsServerNamePortAndZoneTogether)
{
    session::pointAtServer(QStringLiteral("first.example"), 4000, QStringLiteral("Europe/Berlin"));
    EXPECT_EQ("first.example", MessageDispatcher::getServerName());
    EXPECT_EQ(4000, MessageDispatcher::getServerPort());
    EXPECT_EQ("Europe/Berlin", TimeZoneDatabase::instance().getDefaultTimeZoneRegion());
    ASSERT_TRUE(TimeZoneDatabase::instance().getDefaultTimeZonePtr());

    session::pointAtServer(QStringLiteral("second.example"), 65535, QStringLiteral("America/Chicago"));
    EXPECT_EQ("second.example", MessageDispatcher::getServerName());
    EXPECT_EQ(65535, MessageDispatcher::getServerPort());
    EXPECT_EQ("America/Chicago", TimeZoneDatabase::instance().getDefaultTimeZoneRegion());
}

TEST_F(SessionTest, AWellKnownPortKeepsThePortBefore)
{
    session::pointAtServer(QStringLiteral("first.example"), 4000, QStringLiteral("UTC"));
    session::pointAtServer(QStringLiteral("second.example"), 80, QStringLiteral("UTC"));
    EXPECT_EQ("second.example", MessageDispatcher::getServerName());
    EXPECT_EQ(4000, MessageDispatcher::getServerPort());
}

TEST_F(SessionTest, PointingLeavesALoggedOnSessionAlone)
{
    installSession();
    session::pointAtServer(QStringLiteral("other.example"), 4001, QStringLiteral("UTC"));
    EXPECT_FALSE(Cryptographer::instance()->isClear());
    EXPECT_EQ(4711, MessageDispatcher::getSessionId());
    EXPECT_EQ(7, Registry::instance().getUser().user_id());
}

TEST_F(SessionTest, EndingForgetsKeySessionAndUserButNotTheServer)
{
    session::pointAtServer(QStringLiteral("first.example"), 4000, QStringLiteral("Europe/Berlin"));
    installSession();

    session::end();

    EXPECT_TRUE(Cryptographer::instance()->isClear());
    EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
    EXPECT_EQ("", MessageDispatcher::getSessionCreationDate());
    EXPECT_FALSE(Registry::instance().getUser().has_user_id());
    EXPECT_EQ("first.example", MessageDispatcher::getServerName());
    EXPECT_EQ(4000, MessageDispatcher::getServerPort());
    EXPECT_EQ("Europe/Berlin", TimeZoneDatabase::instance().getDefaultTimeZoneRegion());
}

// Ending the live session leaves no session to send under, but keeps the
// user the open windows audit as; ending the whole session forgets that user
// too. Either way the server stays.
TEST_F(SessionTest, EndingTheLiveSessionKeepsTheUserAndLeavesNoneToSendUnder)
{
    const struct
    {
        const char *name;
        void (*ending)();
        bool userKept;
    } cases[] = {
        {"the live session", session::endLive, true},
        {"the whole session", session::end, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        session::pointAtServer(QStringLiteral("first.example"), 4000, QStringLiteral("UTC"));
        installSession();
        ASSERT_TRUE(session::Live::current());
        EXPECT_EQ(4711, session::Live::current()->id());

        c.ending();

        EXPECT_FALSE(session::Live::current());
        EXPECT_TRUE(Cryptographer::instance()->isClear());
        EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
        EXPECT_EQ(c.userKept, Registry::instance().getUser().has_user_id());
        EXPECT_EQ("first.example", MessageDispatcher::getServerName());
    }
}

// A session installed for a user who gives a second factor is no live
// session until the server took the code: only the code's check and the
// session's end go out under it. Once confirmed it is the live session; a
// session ended while it waited leaves no mark on the next one.
TEST_F(SessionTest, ASessionAwaitingItsSecondFactorIsLiveOnlyOnceConfirmed)
{
    const common::Opcode check = common::Opcode::VerifyMultiFactorAuthenticationAuthcode;
    const common::Opcode end = common::Opcode::TerminateUserSession;
    const common::Opcode save = common::Opcode::UpdateDocument;
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "ended before");
        installSession();
        MessageDispatcher::setSessionId(4711, true);
        EXPECT_FALSE(session::Live::current());
        EXPECT_FALSE(session::Live::forRequest(save));
        ASSERT_TRUE(session::Live::forRequest(check));
        EXPECT_EQ(4711, session::Live::forRequest(check)->id());
        EXPECT_TRUE(session::Live::forRequest(end));

        if (confirmed) {
            session::confirmSecondFactor();
            ASSERT_TRUE(session::Live::current());
            EXPECT_EQ(4711, session::Live::forRequest(save)->id());
            EXPECT_TRUE(session::Live::forRequest(check));
        } else {
            session::endLive();
            EXPECT_FALSE(session::Live::forRequest(check));
            EXPECT_FALSE(session::Live::forRequest(end));
            installSession();
            EXPECT_TRUE(session::Live::current());
        }
        session::end();
    }
}

} // namespace
