// The stand-in's typed handlers as the client's own transport meets them:
// a typed reply, a reply with its own error pair, a body that does not
// parse, a refusal, and the requests read back as messages.
#include "support/standinserver.h"

#include <gtest/gtest.h>

#include <string>

#include "database/lib/dbid.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

namespace {

namespace vd = vuka::data;
constexpr int SelectUser = 54;

class StandInServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cryptographer::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        m_server.start();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
    }

    // One exchange as the client makes it: the pair and the reply body.
    struct Exchange
    {
        int majorErcode, minorErcode;
        std::string reply;
    };
    static Exchange exchange(const std::string &body)
    {
        MessageDispatcher dispatcher(SelectUser, 1, body);
        EXPECT_TRUE(dispatcher.dispatch());
        return {dispatcher.getMajorErcode(), dispatcher.getMinorErcode(), dispatcher.getReply()};
    }

    static std::string request(int userId)
    {
        vd::SelectUserRequest r;
        r.set_user_id(userId);
        return r.SerializeAsString();
    }

    StandInServer m_server;
};

TEST_F(StandInServerTest, TypedHandlersAnswerWithTheirReplyOrTheirPair)
{
    m_server.on<vd::SelectUserRequest, vd::SelectUserReply>(SelectUser, [](const vd::SelectUserRequest &r) {
        vd::SelectUserReply reply;
        reply.add_user()->set_user_id(r.user_id());
        return reply;
    });
    Exchange answered = exchange(request(42));
    EXPECT_EQ(0, answered.majorErcode);
    EXPECT_EQ(0, answered.minorErcode);
    vd::SelectUserReply reply;
    ASSERT_TRUE(reply.ParseFromString(answered.reply));
    ASSERT_EQ(1, reply.user_size());
    EXPECT_EQ(42, reply.user(0).user_id());

    m_server.on<vd::SelectUserRequest, vd::SelectUserReply>(SelectUser, [](const vd::SelectUserRequest &) {
        StandInServer::Answer<vd::SelectUserReply> answer{75, 2, {}};
        answer.reply.add_user()->set_user_id(7);
        return answer;
    });
    answered = exchange(request(42));
    EXPECT_EQ(75, answered.majorErcode);
    EXPECT_EQ(2, answered.minorErcode);
    ASSERT_TRUE(reply.ParseFromString(answered.reply));
    EXPECT_EQ(7, reply.user(0).user_id());

    // A sint32 field whose bytes end early does not parse.
    answered = exchange(std::string("\xc0\x3e", 2));
    EXPECT_EQ(StandInServer::ParseFailureMajorErcode, answered.majorErcode);
    EXPECT_EQ(StandInServer::ParseFailureMinorErcode, answered.minorErcode);
    EXPECT_EQ("", answered.reply);

    m_server.refuse(SelectUser, 90, 3);
    answered = exchange(request(42));
    EXPECT_EQ(90, answered.majorErcode);
    EXPECT_EQ(3, answered.minorErcode);
}

TEST_F(StandInServerTest, SentRequestsComeBackParsedInOrder)
{
    exchange(request(1));
    exchange(request(2));
    const std::vector<vd::SelectUserRequest> sent = m_server.sent<vd::SelectUserRequest>(SelectUser);
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(1, sent[0].user_id());
    EXPECT_EQ(2, sent[1].user_id());
    EXPECT_EQ((std::vector<std::int32_t>{SelectUser, SelectUser}), m_server.majorOpcodes());
    EXPECT_TRUE(m_server.sent<vd::SelectUserRequest>(41).empty());
}

} // namespace
