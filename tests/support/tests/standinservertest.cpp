// The stand-in's typed handlers as the client's own transport meets them:
// a typed reply, a reply with its own error pair, a body that does not
// parse, a refusal, and the requests read back as messages; and its guard
// against secrets in requests whose operations have no use for them.
#include "support/standinserver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "database/lib/dbid.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "updateuserrequest3.pb.h"
#include "verifyenablemultifactorauthenticationrequest3.pb.h"

namespace {

namespace vd = vuka::data;
// Major opcodes: exchange() sends them, on() and refuse() register under them, and the guard
// starts each finding with one, as in "30 InsertMessageRequest: ...". Changing a number here means
// changing the expected texts in the rows below too.
constexpr int SelectUser = 54;
constexpr int InsertDocumentKey = 21;
constexpr int InsertMessage = 30;
constexpr int UpdateUser = 69;
constexpr int VerifyEnableMultiFactorAuthentication = 71;

// A user record as the log-on leaves it in the client: the public fields, and
// the hashed user name, address and encoded password besides.
vd::User loggedOn()
{
    // The id 42 matters: the guard rows log on user 42, so this record counts there as the session
    // user's own. Giving the record another id makes its address a finding.
    vd::User user;
    user.set_user_id(42);
    user.set_user_last_name("Doe");
    user.set_user_first_name("Jane");
    user.set_user_name("9f86d081884c7d65");
    user.set_user_email_address("jane@example.org");
    user.mutable_user_security_descriptor()->set_password("$encoded$password");
    return user;
}

// Builds a new record from the id and the two names, instead of clearing fields in a copy. User
// name, address and security descriptor stay unset, so the guard has nothing to find, and a field
// added to loggedOn() stays out unless it is copied here as well.
vd::User publicPart(const vd::User &user)
{
    vd::User shown;
    shown.set_user_id(user.user_id());
    shown.set_user_last_name(user.user_last_name());
    shown.set_user_first_name(user.user_first_name());
    return shown;
}

class StandInServerTest : public ::testing::Test
{
protected:
    static constexpr int SessionId = 6060;

    void SetUp() override
    {
        // A request under the session goes out only under a live one: the
        // key and the id a log-on leaves on both sides.
        const StandInServer::Key key = {0x51, 0x62, 0x73, 0x84, 0x95, 0xa6, 0xb7, 0xc8,
                                        0xd9, 0xea, 0xfb, 0x0c, 0x1d, 0x2e, 0x3f, 0x40};
        // The client's key and session id are process-wide, so whatever an earlier test left is
        // wiped before the new pair goes in.
        Cryptographer::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        // Writes straight into the cryptographer's own key buffer, which must have room for all 16
        // bytes.
        std::copy(key.begin(), key.end(), Cryptographer::instance()->getEkey());
        MessageDispatcher::setSessionId(SessionId);
        // The server gets the same key and id as the client, and both before start(), so the first
        // exchange already runs under a session the two sides agree on.
        m_server.setSessionKey(key);
        m_server.setSessionId(SessionId);
        m_server.start();
        MessageDispatcher::setServerName("127.0.0.1");
        // The port is asked for only after start(), and the client is pointed at it last, so no
        // test body runs before the server is up.
        MessageDispatcher::setServerPort(m_server.port());
    }

    // Undoes the client's half of the session, which would otherwise outlive the fixture and leak
    // into the next test. The server is a member and goes with the fixture afterwards.
    void TearDown() override
    {
        MessageDispatcher::setSessionId(DbId::m_NullId);
        Cryptographer::instance()->clear();
    }

    // One exchange as the client makes it: the pair and the reply body.
    struct Exchange
    {
        int majorErcode, minorErcode;
        std::string reply;
    };
    // A true dispatch() means only that the exchange took place: it is expected even when the
    // server answers with an error pair such as 90 and 3. The pair is therefore returned for the
    // caller to check. A failed dispatch is recorded but does not end the test.
    static Exchange exchange(const std::string &body, int majorOpcode = SelectUser, int minorOpcode = 1)
    {
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, body);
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
        // Echoing the id shows that the handler received the parsed request: the 42 sent must come
        // back in the reply.
        reply.add_user()->set_user_id(r.user_id());
        return reply;
    });
    Exchange answered = exchange(request(42));
    EXPECT_EQ(0, answered.majorErcode);
    EXPECT_EQ(0, answered.minorErcode);
    vd::SelectUserReply reply;
    ASSERT_TRUE(reply.ParseFromString(answered.reply));
    // An assertion that ends the test, because user(0) below is out of range on an empty reply.
    ASSERT_EQ(1, reply.user_size());
    EXPECT_EQ(42, reply.user(0).user_id());

    // Registering again for the same opcode replaces the first handler: the same request for 42
    // now yields user 7.
    m_server.on<vd::SelectUserRequest, vd::SelectUserReply>(SelectUser, [](const vd::SelectUserRequest &) {
        // The braces fill major code, minor code and reply in that order. Returning an Answer
        // instead of a bare reply lets a handler send a body along with its own error pair; a bare
        // reply goes out with 0 and 0.
        StandInServer::Answer<vd::SelectUserReply> answer{75, 2, {}};
        answer.reply.add_user()->set_user_id(7);
        return answer;
    });
    answered = exchange(request(42));
    EXPECT_EQ(75, answered.majorErcode);
    EXPECT_EQ(2, answered.minorErcode);
    // ParseFromString clears the message first, so the reused reply holds only user 7 and not the
    // 42 parsed earlier.
    ASSERT_TRUE(reply.ParseFromString(answered.reply));
    EXPECT_EQ(7, reply.user(0).user_id());

    // A sint32 field whose bytes end early does not parse.
    answered = exchange(std::string("\xc0\x3e", 2));
    // The handler that answers 75 and 2 is still registered, so this pair shows that the server
    // answered by itself, with an empty body.
    EXPECT_EQ(StandInServer::ParseFailureMajorErcode, answered.majorErcode);
    EXPECT_EQ(StandInServer::ParseFailureMinorErcode, answered.minorErcode);
    EXPECT_EQ("", answered.reply);

    // A refusal takes the handler's place: the request that got 75 and 2 above now gets 90 and 3.
    m_server.refuse(SelectUser, 90, 3);
    answered = exchange(request(42));
    EXPECT_EQ(90, answered.majorErcode);
    EXPECT_EQ(3, answered.minorErcode);
}

TEST_F(StandInServerTest, SentRequestsComeBackParsedInOrder)
{
    // No handler is registered in this test, yet the exchanges go through and are recorded, so
    // requests can be checked without preparing an answer.
    exchange(request(1));
    exchange(request(2));
    const std::vector<vd::SelectUserRequest> sent = m_server.sent<vd::SelectUserRequest>(SelectUser);
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(1, sent[0].user_id());
    EXPECT_EQ(2, sent[1].user_id());
    EXPECT_EQ((std::vector<std::int32_t>{SelectUser, SelectUser}), m_server.majorOpcodes());
    // An opcode that was never sent gives an empty list, not a failure.
    EXPECT_TRUE(m_server.sent<vd::SelectUserRequest>(41).empty());
}

// Wherever a user record sits in a request, its hashed name and password are
// found, and in another user's record also the address and the password's
// length. An exchange that needs a secret is named by operation and minor,
// and lets it pass in the logged-on user's own record only; a key's passcode
// and the public fields are no secrets to the guard.
TEST_F(StandInServerTest, TheGuardFindsSecretsWhereverARequestCarriesThem)
{
    // The guard asks for the logged-on user through this callback, so each row can change the user
    // without setting the server up again. The callback holds a reference to the local, so
    // exchanges belong inside this test body. The value is atomic so that it may be read from
    // another thread than the one that sets it.
    std::atomic<std::int32_t> sessionUser{0};
    m_server.setSessionUser([&sessionUser] { return sessionUser.load(); });
    const vd::User me = loggedOn();
    vd::User richard = loggedOn();
    richard.set_user_id(43);
    richard.set_user_email_address("richard@example.org");
    // With the name and password from loggedOn(), this record now carries all four things the
    // guard can report about a user who is not logged on.
    richard.set_user_security_descriptor_password_length(8);
    vd::InsertMessageRequest fullSender;
    *fullSender.mutable_message()->mutable_message_sender() = me;
    vd::InsertMessageRequest fullRecipient;
    *fullRecipient.mutable_message()->mutable_message_sender() = publicPart(me);
    // An empty first row puts the whole recipient at index 1, so the expected path message_user[1]
    // shows that the guard goes through every row and names the right one.
    fullRecipient.add_message_user();
    *fullRecipient.add_message_user()->mutable_message_recipient() = me;
    vd::InsertMessageRequest publicSender;
    *publicSender.mutable_message()->mutable_message_sender() = publicPart(me);
    *publicSender.add_message_user()->mutable_message_recipient() = publicPart(me);
    vd::InsertDocumentKeyRequest key;
    *key.mutable_document_key()->mutable_document_key_user() = publicPart(me);
    // The address is the session user's own, and the passcode sits in the key's descriptor, not in
    // the user's, so neither is a finding.
    key.mutable_document_key()->mutable_document_key_user()->set_user_email_address("jane@example.org");
    key.mutable_document_key()->mutable_document_key_security_descriptor()->set_password("passcode");
    vd::InsertDocumentKeyRequest othersKey;
    // A reference into the request, so the lines below fill othersKey itself. No user name or
    // password is set, which leaves just the address and the length to be found.
    vd::User &grantee = *othersKey.mutable_document_key()->mutable_document_key_user();
    grantee = publicPart(richard);
    grantee.set_user_email_address(richard.user_email_address());
    grantee.set_user_security_descriptor_password_length(8);
    vd::UpdateUserRequest newPassword;
    // The id is needed for the exemption: without it the guard could not tell that the new
    // password belongs to the logged-on user.
    newPassword.mutable_user()->set_user_id(42);
    newPassword.mutable_user()->mutable_user_security_descriptor()->set_password("$new$password");
    vd::UpdateUserRequest wholeUser;
    *wholeUser.mutable_user() = me;
    vd::VerifyEnableMultiFactorAuthenticationRequest multiFactor;
    *multiFactor.mutable_user() = me;
    vd::VerifyEnableMultiFactorAuthenticationRequest othersMultiFactor;
    *othersMultiFactor.mutable_user() = richard;

    const std::string password = " (a password hash or encoded password)";
    // Each row sends one body under an operation, a minor and a logged-on user, and lists the
    // exact findings. They are compared as a vector, so order counts: name, password, address,
    // length. An empty list means that nothing may be found.
    const struct
    {
        const char *what;
        int majorOpcode;
        int minorOpcode;
        std::int32_t loggedOn;
        std::string body;
        std::vector<std::string> found;
    } rows[] = {
        {"a whole sender",
         InsertMessage,
         1,
         42,
         fullSender.SerializeAsString(),
         {"30 InsertMessageRequest: message.message_sender.user_name (a hashed user name)",
          "30 InsertMessageRequest: message.message_sender.user_security_descriptor.password" + password}},
        {"a whole recipient in the second row",
         InsertMessage,
         1,
         42,
         fullRecipient.SerializeAsString(),
         {"30 InsertMessageRequest: message_user[1].message_recipient.user_name (a hashed user name)",
          "30 InsertMessageRequest: message_user[1].message_recipient.user_security_descriptor.password" +
              password}},
        {"public users", InsertMessage, 1, 42, publicSender.SerializeAsString(), {}},
        {"the logged-on grantee's own address and the key's passcode",
         InsertDocumentKey,
         1,
         42,
         key.SerializeAsString(),
         {}},
        {"another grantee's address and password length",
         InsertDocumentKey,
         1,
         42,
         othersKey.SerializeAsString(),
         {"21 InsertDocumentKeyRequest: document_key.document_key_user.user_email_address (another user's "
          "e-mail address)",
          "21 InsertDocumentKeyRequest: "
          "document_key.document_key_user.user_security_descriptor_password_length "
          "(the length of another user's password)"}},
        {"the new password", UpdateUser, 1, 42, newPassword.SerializeAsString(), {}},
        {"the new password under another minor",
         UpdateUser,
         -1,
         42,
         newPassword.SerializeAsString(),
         {"69 UpdateUserRequest: user.user_security_descriptor.password" + password}},
        {"the new password with nobody logged on",
         UpdateUser,
         1,
         0,
         newPassword.SerializeAsString(),
         {"69 UpdateUserRequest: user.user_security_descriptor.password" + password}},
        {"the name with the new password",
         UpdateUser,
         1,
         42,
         wholeUser.SerializeAsString(),
         {"69 UpdateUserRequest: user.user_name (a hashed user name)"}},
        {"the record multi-factor authentication asks with",
         VerifyEnableMultiFactorAuthentication,
         1,
         42,
         multiFactor.SerializeAsString(),
         {}},
        {"another user's record where multi-factor authentication asks with one's own",
         VerifyEnableMultiFactorAuthentication,
         1,
         42,
         othersMultiFactor.SerializeAsString(),
         {"71 VerifyEnableMultiFactorAuthenticationRequest: user.user_name (a hashed user name)",
          "71 VerifyEnableMultiFactorAuthenticationRequest: user.user_security_descriptor.password" +
              password,
          "71 VerifyEnableMultiFactorAuthenticationRequest: user.user_email_address (another user's e-mail "
          "address)",
          "71 VerifyEnableMultiFactorAuthenticationRequest: user.user_security_descriptor_password_length "
          "(the "
          "length of another user's password)"}},
        {"an operation the guard does not know", 99, 1, 42, fullSender.SerializeAsString(), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Set before the exchange, since the guard judges the request against this user. With 0
        // nobody is logged on, so the new password for user 42, which passes under 42, becomes a
        // finding.
        sessionUser = row.loggedOn;
        exchange(row.body, row.majorOpcode, row.minorOpcode);
        // Taking the findings also removes them, so each row starts with none and nothing is left
        // to fail the test when the server stops.
        EXPECT_EQ(m_server.takeSecretsCarried(), row.found);
    }
}

// What the guard found fails the test that sent it, once the server stops.
TEST_F(StandInServerTest, TheGuardFailsTheTestWhenTheServerStops)
{
    vd::InsertMessageRequest request;
    *request.mutable_message()->mutable_message_sender() = loggedOn();
    exchange(request.SerializeAsString(), InsertMessage);
    // The macro wants exactly one non-fatal failure, raised on this thread and containing the
    // text. The sender carries both a name and a password, so stop() has to report its findings
    // together in a single failure.
    EXPECT_NONFATAL_FAILURE(m_server.stop(), "message.message_sender.user_name (a hashed user name)");
    // Reported once.
    m_server.stop();
}

} // namespace
