// The server gateway against the stand-in server: which opcodes it serves,
// the log-on that installs the session only when the reply allows it (and
// otherwise answers with a failure), and the stamped message update.
#include "product/client/component/servercomponent.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "core/lib/registry.h"
#include "database/lib/dbtimestamp.h"
#include "network/messagedispatcher.h"
#include "network/operationtable.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "support/client/busrecorder.h"
#include "support/client/standintest.h"
#include "updatemessagerequest3.pb.h"

namespace {

class ServerComponentTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        m_delivered.listenTo(&m_gateway);
    }

    std::string logOnRequest(const std::string &password = Password)
    {
        AuthenticateUserClientPkiHandler handler;
        handler.setUserNameHash(HashUserName(UserName));
        handler.setUserPasswordHash(HashPassword(password));
        vuka::data::AuthenticateUserRequest request;
        EXPECT_EQ(0, handler.encryptRequest(request));
        return request.SerializeAsString();
    }

    bool sessionKeyIsClear() const
    {
        const unsigned char *key = Cryptographer::instance()->getEkey();
        return std::all_of(key, key + 16, [](unsigned char b) { return b == 0; });
    }

    bool sessionInstalled() const
    {
        const StandInServer::Key expected = m_account->sessionKey();
        return std::memcmp(Cryptographer::instance()->getEkey(), expected.data(), expected.size()) == 0 &&
               MessageDispatcher::getSessionId() == m_account->sessionId() &&
               Registry::instance().getUser().user_id() == 42;
    }

    ServerComponent m_gateway;
    BusRecorder m_delivered; // what the gateway delivers
};

TEST_F(ServerComponentTest, LogOnInstallsTheSessionAndEchoesTheMinor)
{
    const std::string request = logOnRequest();
    m_gateway.receiveRequest(3, -9, request);

    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(3, m_delivered[0].majorOpcode);
    EXPECT_EQ(-9, m_delivered[0].minorOpcode);
    EXPECT_EQ(request, m_delivered[0].request);
    EXPECT_EQ(0, m_delivered[0].majorErcode);
    EXPECT_EQ(0, m_delivered[0].minorErcode);
    EXPECT_TRUE(sessionInstalled());
    EXPECT_EQ(logOnValue("server_time_stamp"), MessageDispatcher::getSessionCreationDate());
    EXPECT_EQ("Jane", Registry::instance().getUser().user_first_name());

    // The installed session carries the next request.
    m_delivered.clear();
    m_server.setHandler(44, [](const std::string &body, const StandInServer::Received &) {
        return StandInServer::Reply{0, 0, body};
    });
    m_gateway.receiveRequest(44, 1, "folders");
    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(0, m_delivered[0].majorErcode);
    EXPECT_EQ("folders", m_server.requests().back().plainBody);
    EXPECT_EQ(m_account->sessionId(), m_server.requests().back().field(StandInServer::SessionId));
}

// A reply the gateway cannot install is no success: the window hears a
// decryption failure and nothing of the session stays behind.
TEST_F(ServerComponentTest, LogOnReplyThatCannotBeInstalledIsDeliveredAsAFailure)
{
    const struct
    {
        const char *name, *value;
    } cases[] = {
        {"encryption_key", "\\x0123456789abcdef0123456789abcde"},
        {"encryption_key", "\\x0123456789abcdef0123456789abcdef0"},
        {"encryption_key", "\\x0123456789abcdef0123456789abcdeg"},
        {"session_id", "12ab"},
        {"session_id", "99999999999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        const std::string kept = logOnValue(c.name);
        m_account->setLogOnValue(c.name, c.value);
        m_delivered.clear();
        m_gateway.receiveRequest(3, 1, logOnRequest());
        m_account->setLogOnValue(c.name, kept);

        ASSERT_EQ(1u, m_delivered.size());
        EXPECT_EQ(common::Ercode::ServiceDecryptionAuthentication, m_delivered[0].majorErcode);
        EXPECT_EQ(1, m_delivered[0].minorErcode);
        EXPECT_TRUE(sessionKeyIsClear());
        EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
        EXPECT_FALSE(Registry::instance().getUser().has_user_id());
        m_server.setSessionKey(StandInServer::Key{});
    }
}

TEST_F(ServerComponentTest, LogOnReplyThatDoesNotDecryptIsDeliveredAsAFailure)
{
    const std::string request = logOnRequest();
    useForeignClientKey();
    m_gateway.receiveRequest(3, 1, request);
    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(common::Ercode::ServiceDecryptionAuthentication, m_delivered[0].majorErcode);
    EXPECT_TRUE(sessionKeyIsClear());
    EXPECT_FALSE(Registry::instance().getUser().has_user_id());
}

TEST_F(ServerComponentTest, RefusedLogOnIsDeliveredWithItsFlagsAndInstallsNothing)
{
    m_gateway.receiveRequest(3, 1, logOnRequest("wrong"));
    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(0, m_delivered[0].majorErcode);
    vuka::data::AuthenticateUserReply reply;
    ASSERT_TRUE(reply.ParseFromString(m_delivered[0].reply));
    EXPECT_TRUE(reply.user_name_found());
    EXPECT_FALSE(reply.user_password_decoded());
    EXPECT_TRUE(sessionKeyIsClear());
    EXPECT_FALSE(Registry::instance().getUser().has_user_id());
}

TEST_F(ServerComponentTest, LogOnWithoutAServerOrCutShortAnswersOnce)
{
    m_server.setHandler(3, [](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{83, 2, std::string(64, 'x')};
    });
    m_server.setMisbehaviour(StandInServer::Misbehaviour::CutCodeBlock);
    m_gateway.receiveRequest(3, 1, logOnRequest());
    m_server.setMisbehaviour(StandInServer::Misbehaviour::None);
    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(83, m_delivered[0].majorErcode);
    EXPECT_EQ(2, m_delivered[0].minorErcode);
    EXPECT_EQ("", m_delivered[0].reply);

    m_delivered.clear();
    m_server.stop();
    m_gateway.receiveRequest(3, 1, logOnRequest());
    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(-1, m_delivered[0].majorErcode);
    EXPECT_EQ(1, m_delivered[0].minorErcode);
    EXPECT_EQ("", m_delivered[0].reply);
}

TEST_F(ServerComponentTest, ServesExactlyTheServerOperationsOnTheBus)
{
    // The operation table is the gateway's list; the table itself is checked
    // against the protocol's ranges with the codes.
    for (int major = -60; major <= 80; ++major) {
        const common::GatewayRoute route = common::gatewayRoute(major);
        if (route == common::GatewayRoute::LogOn || route == common::GatewayRoute::Stamp)
            continue;
        SCOPED_TRACE(major);
        m_delivered.clear();
        m_gateway.receiveRequest(major, 1, "body");
        EXPECT_EQ(route == common::GatewayRoute::Default ? 1u : 0u, m_delivered.size());
    }
    for (int major : {42, 48, 69, 72, 75})
        EXPECT_TRUE(bodiesSent(major).empty()) << major;
}

TEST_F(ServerComponentTest, MessageUpdateIsStampedWithTheTimeOfSending)
{
    vuka::data::UpdateMessageRequest request;
    request.mutable_message()->set_message_id(5);
    request.mutable_message()->set_message_modification_date("2001-01-01 00:00:00");
    const std::string windowBytes = request.SerializeAsString();

    const auto before = boost::posix_time::microsec_clock::universal_time();
    m_gateway.receiveRequest(65, -25, windowBytes);
    const auto after = boost::posix_time::microsec_clock::universal_time();

    ASSERT_EQ(1u, m_delivered.size());
    const std::vector<std::string> sent = bodiesSent(65);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(sent[0], m_delivered[0].request);
    EXPECT_NE(windowBytes, m_delivered[0].request);
    vuka::data::UpdateMessageRequest stamped;
    ASSERT_TRUE(stamped.ParseFromString(sent[0]));
    EXPECT_EQ(5, stamped.message().message_id());
    const auto stamp = boost::posix_time::time_from_string(stamped.message().message_modification_date());
    EXPECT_LE(before, stamp);
    EXPECT_GE(after, stamp);

    // Neighbours go out as the window made them; bytes that do not parse go nowhere.
    m_delivered.clear();
    m_gateway.receiveRequest(64, 1, windowBytes);
    m_gateway.receiveRequest(66, 1, windowBytes);
    EXPECT_EQ(windowBytes, bodiesSent(64).at(0));
    EXPECT_EQ(windowBytes, bodiesSent(66).at(0));
    m_gateway.receiveRequest(65, 1, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(2u, m_delivered.size());
    EXPECT_EQ(1u, bodiesSent(65).size());
}

} // namespace
