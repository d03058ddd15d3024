// UserServer::reload against the stand-in server: one row replaces the
// record, none or two leave it, and the log-on's own fields survive.
#include "core/proxy/userserver.h"
#include "database/lib/dbid.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"
#include "support/refusingport.h"
#include "support/standinserver.h"

#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class UserServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reload goes out only under a live session: a key and an id the
        // client and the stand-in share, as after a log-on.
        const StandInServer::Key key = {0x1f, 0x2e, 0x3d, 0x4c, 0x5b, 0x6a, 0x79, 0x88,
                                        0x97, 0xa6, 0xb5, 0xc4, 0xd3, 0xe2, 0xf1, 0x00};
        constexpr std::int32_t SessionId = 4040;
        m_server.setSessionKey(key);
        m_server.setSessionId(SessionId);
        std::copy(key.begin(), key.end(), Cryptographer::instance()->getEkey());
        MessageDispatcher::setSessionId(SessionId);
        m_server.start();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
    }

    void TearDown() override
    {
        m_server.stop();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        Cryptographer::instance()->clear();
    }

    // The server answers every select with these rows.
    void answerWith(const std::vector<vuka::data::User> &rows)
    {
        m_server.setHandler(54, [rows](const std::string &, const StandInServer::Received &) {
            vuka::data::SelectUserReply reply;
            for (const vuka::data::User &row : rows)
                reply.add_user()->CopyFrom(row);
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });
    }

    static vuka::data::User loggedOnUser()
    {
        vuka::data::User user;
        user.set_user_id(21);
        user.set_user_name("6B86B273FF34FCE19D6B804EFF5A3F5747ADA4EAA22F1D49C01E52DDB7875B4B");
        user.set_user_email_address("old@example.org");
        user.mutable_user_security_descriptor()->set_password(std::string(64, 'A'));
        return user;
    }

    StandInServer m_server;
};

TEST_F(UserServerTest, OneRowReplacesTheRecord)
{
    vuka::data::User row;
    row.set_user_id(21);
    row.set_user_first_name("Ann");
    row.set_user_email_address("ann@example.org");
    row.set_user_properties(1);
    answerWith({row});

    vuka::data::User user = loggedOnUser();
    ASSERT_TRUE(UserServer(user).reload());
    EXPECT_EQ(user.user_first_name(), "Ann");
    EXPECT_EQ(user.user_email_address(), "ann@example.org");
    EXPECT_EQ(user.user_properties(), 1u);
    // The row has neither the hashed user name nor the encoded password: the
    // record keeps the ones the log-on stored.
    EXPECT_EQ(user.user_name(), loggedOnUser().user_name());
    EXPECT_EQ(user.user_security_descriptor().password(), std::string(64, 'A'));

    const std::vector<StandInServer::Received> requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field(StandInServer::MajorOpcode), 54);
    EXPECT_EQ(requests[0].field(StandInServer::MinorOpcode), 1);
    vuka::data::SelectUserRequest select;
    ASSERT_TRUE(select.ParseFromString(requests[0].plainBody));
    vuka::data::SelectUserRequest expected;
    expected.set_user_id(21);
    EXPECT_EQ(select.SerializeAsString(), expected.SerializeAsString());
}

TEST_F(UserServerTest, RowFieldsWinWhenTheRowCarriesThem)
{
    vuka::data::User row;
    row.set_user_id(21);
    row.set_user_name("NEWHASH");
    row.mutable_user_security_descriptor()->set_password(std::string(64, 'B'));
    answerWith({row});

    vuka::data::User user = loggedOnUser();
    ASSERT_TRUE(UserServer(user).reload());
    EXPECT_EQ(user.user_name(), "NEWHASH");
    EXPECT_EQ(user.user_security_descriptor().password(), std::string(64, 'B'));
    EXPECT_FALSE(user.has_user_email_address());
}

TEST_F(UserServerTest, NoRowOrTwoRowsLeaveTheRecord)
{
    vuka::data::User row;
    row.set_user_id(21);
    const std::vector<std::vector<vuka::data::User>> answers = {{}, {row, row}};
    for (const auto &rows : answers) {
        SCOPED_TRACE(rows.size());
        answerWith(rows);
        vuka::data::User user = loggedOnUser();
        EXPECT_FALSE(UserServer(user).reload());
        EXPECT_EQ(user.SerializeAsString(), loggedOnUser().SerializeAsString());
        // The listing was read; it just does not hold the one account.
        const UserServer::Reload reload = UserServer(user).reloadJudged();
        EXPECT_TRUE(reload.verdict.done());
        EXPECT_FALSE(reload.found);
    }
}

// The error pair decides before the body: a server that failed the select
// does not refresh the record with whatever row it sent along.
TEST_F(UserServerTest, AFailurePairLeavesTheRecordWhateverTheBodyHolds)
{
    vuka::data::User row;
    row.set_user_id(21);
    row.set_user_email_address("new@example.org");
    vuka::data::SelectUserReply reply;
    reply.add_user()->CopyFrom(row);
    m_server.setHandler(54, [reply](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{4, 2, reply.SerializeAsString()};
    });
    vuka::data::User user = loggedOnUser();
    EXPECT_FALSE(UserServer(user).reload());
    EXPECT_EQ(user.SerializeAsString(), loggedOnUser().SerializeAsString());
    // The verdict names the failure, for the words the user is told.
    const UserServer::Reload reload = UserServer(user).reloadJudged();
    EXPECT_EQ(reload.verdict.outcome, commandreply::Outcome::ErrorPair);
    EXPECT_EQ(reload.verdict.majorErcode, 4);
    EXPECT_EQ(reload.verdict.minorErcode, 2);
    EXPECT_EQ(user.SerializeAsString(), loggedOnUser().SerializeAsString());
}

TEST_F(UserServerTest, RecordWithoutIdentifierAsksForUserZero)
{
    answerWith({});
    vuka::data::User user;
    EXPECT_FALSE(UserServer(user).reload());
    const std::vector<StandInServer::Received> requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    vuka::data::SelectUserRequest select;
    ASSERT_TRUE(select.ParseFromString(requests[0].plainBody));
    EXPECT_TRUE(select.has_user_id());
    EXPECT_EQ(select.user_id(), 0);
}

TEST_F(UserServerTest, NoServerLeavesTheRecord)
{
    const RefusingPort refusing;
    MessageDispatcher::setServerPort(refusing.port());
    vuka::data::User user = loggedOnUser();
    EXPECT_FALSE(UserServer(user).reload());
    EXPECT_EQ(user.SerializeAsString(), loggedOnUser().SerializeAsString());
}

} // namespace
