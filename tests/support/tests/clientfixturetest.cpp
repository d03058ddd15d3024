// The client tests' fixtures: the client points at the stand-in, a test's
// log-on is a working session on both sides, and what a test leaves behind
// is gone for the next.
#include "support/client/standintest.h"

#include <QSettings>

#include "core/lib/registry.h"
#include "network/messagedispatcher.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

namespace {

namespace vd = vuka::data;

class ClientFixtureTest : public StandInTest
{
};

TEST_F(ClientFixtureTest, LogOnGivesASessionTheStandInAnswersUnderItsKey)
{
    EXPECT_EQ(ServerName, MessageDispatcher::getServerName());
    EXPECT_EQ(m_server.port(), MessageDispatcher::getServerPort());
    EXPECT_TRUE(Cryptographer::instance()->isClear());

    logOn(StandInDemoData::RichardId);
    EXPECT_EQ(StandInDemoData::RichardId, Registry::instance().getUser().user_id());
    EXPECT_EQ(HashUserName("rroe"), Registry::instance().getUser().user_name());

    vd::SelectUserRequest request;
    request.set_user_group_id(StandInDemoData::StaffGroupId);
    MessageDispatcher dispatcher(StandInOperations::SelectUser, 1, request.SerializeAsString());
    ASSERT_TRUE(dispatcher.dispatch());
    ASSERT_TRUE(dispatcher.noEr());
    vd::SelectUserReply reply;
    ASSERT_TRUE(reply.ParseFromString(dispatcher.getReply()));
    // The asking user and the administrator are left out of the listing.
    ASSERT_EQ(2, reply.user_size());
    EXPECT_EQ(StandInDemoData::JaneId, reply.user(0).user_id());
    EXPECT_EQ(StandInDemoData::AnnId, reply.user(1).user_id());

    const std::vector<vd::SelectUserRequest> sent =
        this->sent<vd::SelectUserRequest>(StandInOperations::SelectUser);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(StandInDemoData::StaffGroupId, sent[0].user_group_id());
    EXPECT_EQ(m_account->sessionId(), m_server.requests().back().field(StandInServer::SessionId));

    QSettings().setValue(QStringLiteral("NetworkSettings/ServerName"), QStringLiteral("left.behind"));
}

// Run after the test above in one run of the program, it finds nothing of
// that test's session or settings.
TEST_F(ClientFixtureTest, EachTestStartsWithoutASessionOrSettings)
{
    EXPECT_TRUE(Cryptographer::instance()->isClear());
    EXPECT_FALSE(Registry::instance().getUser().has_user_id());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("NetworkSettings/ServerName")));
    EXPECT_EQ(0u, m_server.sessionCount());
}

} // namespace
