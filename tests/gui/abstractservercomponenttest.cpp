// The default road of a request to the server against the stand-in server:
// exactly one reply per request, with the server's pair or the no-reply pair,
// never a failure that reads as success, and the cursor given back.
#include "gui/abstractservercomponent.h"
#include "gui/connector.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"
#include "support/client/standintest.h"

#include <QCursor>
#include <QGuiApplication>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/client/busrecorder.h"

namespace {

class AbstractServerComponentTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // A request goes out under a live session only.
        logOn();
        m_delivered.listenTo(&m_gateway);
    }

    AbstractServerComponent m_gateway;
    BusRecorder m_delivered; // what the gateway delivers
};

TEST_F(AbstractServerComponentTest, AnswerAndServerErrorPairsAreDeliveredWithTheRequestEchoed)
{
    const struct
    {
        int majorErcode, minorErcode;
        const char *body;
    } cases[] = {{0, 0, "rows"}, {63, 0, "why not"}, {90, 2, "none"}, {90, 3, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.majorErcode);
        m_delivered.clear();
        m_server.setHandler(41, [&](const std::string &, const StandInServer::Received &) {
            return StandInServer::Reply{c.majorErcode, c.minorErcode, c.body};
        });
        m_gateway.receiveRequest(41, -35, "select");
        ASSERT_EQ(1u, m_delivered.size());
        const BusRecorder::Heard &d = m_delivered[0];
        EXPECT_EQ(41, d.majorOpcode);
        EXPECT_EQ(-35, d.minorOpcode);
        EXPECT_EQ("select", d.request);
        EXPECT_EQ(c.majorErcode, d.majorErcode);
        EXPECT_EQ(c.minorErcode, d.minorErcode);
        EXPECT_EQ(c.body, d.reply);
    }
    ASSERT_EQ(4u, m_server.requests().size());
    EXPECT_EQ("select", m_server.requests().back().plainBody);
}

// Each broken exchange still answers the window exactly once; when the
// server's header came, its pair is kept, and a cut (0, 0) exchange is not
// passed off as success.
TEST_F(AbstractServerComponentTest, BrokenExchangesAreAnsweredOnceAndNeverAsSuccess)
{
    const struct
    {
        const char *name;
        StandInServer::Misbehaviour misbehaviour;
        int serverMajor;
        int expectedMajor, expectedMinor;
    } cases[] = {
        {"reset", StandInServer::Misbehaviour::ResetOnFirstBytes, 0, -1, 1},
        {"short header", StandInServer::Misbehaviour::CloseAfter79HeaderBytes, 0, -1, 1},
        {"wrong key", StandInServer::Misbehaviour::WrongKey, 0, -1, 1},
        {"cut code block after an error pair", StandInServer::Misbehaviour::CutCodeBlock, 90, 90, 2},
        {"cut code block after success", StandInServer::Misbehaviour::CutCodeBlock, 0, -1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_delivered.clear();
        m_server.setHandler(44, [&](const std::string &, const StandInServer::Received &) {
            return StandInServer::Reply{c.serverMajor, c.serverMajor ? 2 : 0, std::string(64, 'x')};
        });
        m_server.setMisbehaviour(c.misbehaviour);
        m_gateway.receiveRequest(44, 1, "folders");
        m_server.setMisbehaviour(StandInServer::Misbehaviour::None);
        ASSERT_EQ(1u, m_delivered.size());
        EXPECT_EQ(c.expectedMajor, m_delivered[0].majorErcode);
        EXPECT_EQ(c.expectedMinor, m_delivered[0].minorErcode);
        EXPECT_EQ("", m_delivered[0].reply);
        EXPECT_EQ("folders", m_delivered[0].request);
    }
}

TEST_F(AbstractServerComponentTest, UnreachableServerGivesTheNoReplyPairAndTheCursorBack)
{
    const unsigned short port = m_server.port();
    m_server.stop();
    MessageDispatcher::setServerPort(port);
    QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
    m_gateway.receiveRequest(44, 7, "folders");
    ASSERT_NE(nullptr, QGuiApplication::overrideCursor());
    EXPECT_EQ(Qt::PointingHandCursor, QGuiApplication::overrideCursor()->shape());
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());

    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(44, m_delivered[0].majorOpcode);
    EXPECT_EQ(7, m_delivered[0].minorOpcode);
    EXPECT_EQ("folders", m_delivered[0].request);
    EXPECT_EQ(-1, m_delivered[0].majorErcode);
    EXPECT_EQ(1, m_delivered[0].minorErcode);
    EXPECT_EQ("", m_delivered[0].reply);
}

} // namespace
