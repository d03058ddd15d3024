// The default road of a request to the server against the stand-in server:
// exactly one reply per request, with the server's pair or the no-reply pair,
// never a failure that reads as success, and the cursor given back.
#include "gui/abstractservercomponent.h"
#include "gui/connector.h"
#include "gui/rules/replyfailure.h"
#include "network/commandreply.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"
#include "support/client/standintest.h"
#include "support/englishtexts.h"
#include "support/modaldialoghelper.h"
#include "support/refusingport.h"
#include "support/scriptedpeer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include <functional>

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
    const RefusingPort refusing;
    MessageDispatcher::setServerPort(refusing.port());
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

// The words that say a server spoke another protocol, naming it.
QString OutsideProtocolWords(unsigned short port)
{
    return QStringLiteral(
               "The server at \u2068127.0.0.1\u2069, port %1 did not answer in this system's protocol")
        .arg(port);
}

// Purpose tags that tell the two requests of one test apart.
constexpr common::Opcode FirstRequest = -35;
constexpr common::Opcode SecondRequest = -38;

// Hears the gateway's replies to the first request, as a window that asked.
QMetaObject::Connection OnFirstReply(AbstractServerComponent &gateway,
                                     std::function<void(const commandreply::Verdict &)> hear)
{
    return QObject::connect(&gateway, &AbstractServerComponent::deliverReply,
                            [hear](const common::Opcode, const common::Opcode minorOpcode,
                                   const std::string &, const common::Ercode majorErcode,
                                   const common::Ercode minorErcode, const std::string &) {
                                if (minorOpcode == FirstRequest)
                                    hear(commandreply::JudgePair(majorErcode, minorErcode));
                            });
}

// A listener that hears a reply before the window that asked may send a
// request of its own to another server, and its reply comes back before
// that window hears the first: the words for the first request name the
// server it tried, and say that it spoke another protocol only when it did.
TEST_F(AbstractServerComponentTest, TheWordsForAReplyNameTheServerItsOwnRequestTried)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    const unsigned short standIn = m_server.port();
    ScriptedPeer foreign(ScriptedPeer::OtherProtocols().front().answer);
    // Hangs up without a byte: no reply, and nothing of another protocol.
    ScriptedPeer silent{std::string()};
    const struct
    {
        const char *name;
        unsigned short first;
        unsigned short between;
        bool firstOutside;
    } cases[] = {
        {"another protocol, then this system's server", foreign.port(), standIn, true},
        {"no reply, then another protocol", silent.port(), foreign.port(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QMetaObject::Connection between = QObject::connect(
            &m_gateway, &AbstractServerComponent::deliverReply,
            [this, &c](const common::Opcode, const common::Opcode minorOpcode, const std::string &,
                       const common::Ercode, const common::Ercode, const std::string &) {
                if (minorOpcode != FirstRequest)
                    return;
                MessageDispatcher::setServerPort(c.between);
                m_gateway.receiveRequest(44, SecondRequest, "folders");
            });
        QString told;
        std::size_t deliveredWhenHeard = 0;
        const QMetaObject::Connection asker =
            OnFirstReply(m_gateway, [this, &told, &deliveredWhenHeard](const commandreply::Verdict &v) {
                deliveredWhenHeard = m_delivered.size();
                told = replyfailure::Text(v, replyfailure::Request::Listing);
            });
        MessageDispatcher::setServerPort(c.first);
        m_gateway.receiveRequest(44, FirstRequest, "folders");
        MessageDispatcher::setServerPort(standIn);
        QObject::disconnect(between);
        QObject::disconnect(asker);

        // The second request was answered before the first one's asker heard.
        EXPECT_EQ(2u, deliveredWhenHeard);
        ASSERT_EQ(2u, m_delivered.size());
        EXPECT_EQ(FirstRequest, m_delivered[0].minorOpcode);
        EXPECT_EQ(-1, m_delivered[0].majorErcode);
        EXPECT_EQ(SecondRequest, m_delivered[1].minorOpcode);
        EXPECT_TRUE(told.contains(QStringLiteral("could not be reached"))) << told.toStdString();
        if (c.firstOutside)
            EXPECT_TRUE(told.startsWith(OutsideProtocolWords(c.first))) << told.toStdString();
        else
            EXPECT_FALSE(told.contains(QStringLiteral("system's protocol"))) << told.toStdString();
        m_delivered.clear();
    }
}

// A failure told once the event loop turns names the server its own request
// tried, though another request has gone to another server meanwhile.
TEST_F(AbstractServerComponentTest, AFailureToldLaterNamesTheServerOfItsOwnRequest)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    const unsigned short standIn = m_server.port();
    ScriptedPeer first(ScriptedPeer::OtherProtocols().at(0).answer);
    ScriptedPeer second(ScriptedPeer::OtherProtocols().at(1).answer);
    QWidget window;
    window.show();
    const QMetaObject::Connection asker = OnFirstReply(m_gateway, [&window](const commandreply::Verdict &v) {
        replyfailure::TellLater(&window, v, replyfailure::Request::Listing);
    });
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    MessageDispatcher::setServerPort(first.port());
    m_gateway.receiveRequest(44, FirstRequest, "folders");
    MessageDispatcher::setServerPort(second.port());
    m_gateway.receiveRequest(44, SecondRequest, "folders");
    MessageDispatcher::setServerPort(standIn);
    QObject::disconnect(asker);

    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(1, helper.seen().size());
    EXPECT_TRUE(helper.seen()[0].text.startsWith(OutsideProtocolWords(first.port())))
        << helper.seen()[0].text.toStdString();
}

} // namespace
