// The server gateway against the stand-in server: which opcodes it serves,
// the log-on that installs the session only when the reply allows it (and
// otherwise answers with a failure), and the stamped message update.
#include "product/client/component/servercomponent.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "core/lib/registry.h"
#include "database/lib/dbtimestamp.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "network/directexchange.h"
#include "network/messagedispatcher.h"
#include "network/operationtable.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "support/client/busrecorder.h"
#include "support/client/standintest.h"
#include "support/refusingport.h"
#include "updatemessagerequest3.pb.h"

namespace {

// The tests call the gateway's receiveRequest directly and read its answers from m_delivered, with
// no window or router in between. Whether a log-on took effect is judged from three process-wide
// places it writes to: the Cryptographer's key, the MessageDispatcher's session id and the
// Registry's user.
class ServerComponentTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        m_delivered.listenTo(&m_gateway);
    }

    // Builds the log-on body with the client's own PKI handler: the name and password go in
    // hashed, and encryptRequest fills the protobuf that is then serialized. Another password
    // gives an equally well-formed body that the server turns down, which the refusal test uses by
    // passing "wrong".
    std::string logOnRequest(const std::string &password = Password)
    {
        AuthenticateUserClientPkiHandler handler;
        handler.setUserNameHash(HashUserName(UserName));
        handler.setUserPasswordHash(HashPassword(password));
        vuka::data::AuthenticateUserRequest request;
        EXPECT_EQ(0, handler.encryptRequest(request));
        return request.SerializeAsString();
    }

    // Reads 16 bytes through the pointer into the Cryptographer's own key, so the count here has
    // to stay equal to the key's length. One non-zero byte is enough for false.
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

    // Sends the request through the gateway and parses the one reply it
    // delivers.
    template <typename Request, typename Reply>
    bool deliveredReply(common::Opcode majorOpcode, const Request &request, Reply &reply)
    {
        // Emptied first so that the count of one below is about this request alone.
        m_delivered.clear();
        m_gateway.receiveRequest(majorOpcode, 1, request.SerializeAsString());
        // The size is tested before [0] is read, so an unanswered request yields false. On false
        // the reply may be empty or half filled, so callers must check the result before they use
        // it.
        return m_delivered.size() == 1 && m_delivered[0].majorErcode == 0 &&
               m_delivered[0].minorErcode == 0 && reply.ParseFromString(m_delivered[0].reply);
    }

    // Members are destroyed in reverse order, so the recorder goes first, while the gateway it
    // listens to still exists.
    ServerComponent m_gateway;
    BusRecorder m_delivered; // what the gateway delivers
};

TEST_F(ServerComponentTest, LogOnInstallsTheSessionAndEchoesTheMinor)
{
    // Held in a variable because the delivery must hand back exactly these bytes as its request.
    const std::string request = logOnRequest();
    // The minor is -9 rather than the usual 1, so a gateway that answered with a fixed minor would
    // fail the comparison below.
    m_gateway.receiveRequest(3, -9, request);
    // The client logs on with minor 1 only: under any other the guard takes
    // the hashed name and password for secrets sent where they do not belong.
    EXPECT_EQ(
        m_server.takeSecretsCarried(),
        (std::vector<std::string>{
            "3 AuthenticateUserRequest: encrypted_user_name (a hashed user name)",
            "3 AuthenticateUserRequest: encrypted_user_password (a password hash or encoded password)"}));

    // An ASSERT, because the checks that follow index the first delivery and would read past an
    // empty recorder.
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
    // A 16-byte key takes 32 hex digits after the \x. The rows have 31 digits, 33 digits, and 32
    // with a final g, which is no hex digit. The session ids are one with letters after the number
    // and one of eleven digits, too large for 32 bits.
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
        // Each row spoils one value and puts it back. If a bad key stayed in place, the session_id
        // rows would fail because of the key and prove nothing about the id.
        const std::string kept = logOnValue(c.name);
        m_account->setLogOnValue(c.name, c.value);
        m_delivered.clear();
        m_gateway.receiveRequest(3, 1, logOnRequest());
        // Restored before the assertions, since a failing ASSERT leaves the function at once.
        m_account->setLogOnValue(c.name, kept);

        ASSERT_EQ(1u, m_delivered.size());
        EXPECT_EQ(common::Ercode::ServiceDecryptionAuthentication, m_delivered[0].majorErcode);
        EXPECT_EQ(1, m_delivered[0].minorErcode);
        // In the session_id rows the key is well formed, so this also shows that a good key is not
        // kept when another part of the reply is rejected.
        EXPECT_TRUE(sessionKeyIsClear());
        EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
        EXPECT_FALSE(Registry::instance().getUser().has_user_id());
        m_server.setSessionKey(StandInServer::Key{});
    }
}

TEST_F(ServerComponentTest, LogOnReplyThatDoesNotDecryptIsDeliveredAsAFailure)
{
    // The order matters: the request is encrypted before the key is swapped, so the foreign key
    // comes into play only after the request is complete.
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
    // A refusal is not an error of the exchange. The pair is (0, 0) and the answer lies in the
    // flags, name found but password not decoded, so whoever looks at the error pair alone would
    // take it for a success.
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
    // The handler offers a 64-byte body along with the error pair (83, 2). The pair must reach the
    // window while the body must not, hence the empty reply expected below.
    m_server.setHandler(3, [](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{83, 2, std::string(64, 'x')};
    });
    m_server.setMisbehaviour(StandInServer::Misbehaviour::CutCodeBlock);
    m_gateway.receiveRequest(3, 1, logOnRequest());
    // Switched off straight after the exchange, so that the cut applies to this one log-on.
    m_server.setMisbehaviour(StandInServer::Misbehaviour::None);
    ASSERT_EQ(1u, m_delivered.size());
    EXPECT_EQ(83, m_delivered[0].majorErcode);
    EXPECT_EQ(2, m_delivered[0].minorErcode);
    EXPECT_EQ("", m_delivered[0].reply);

    m_delivered.clear();
    const RefusingPort refusing;
    MessageDispatcher::setServerPort(refusing.port());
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
        // Log-on and stamped operations are skipped because the gateway treats their bodies
        // specially, and the plain text "body" is no request of theirs. Both have tests of their
        // own.
        const common::GatewayRoute route = common::gatewayRoute(major);
        if (route == common::GatewayRoute::LogOn || route == common::GatewayRoute::Stamp)
            continue;
        SCOPED_TRACE(major);
        m_delivered.clear();
        m_gateway.receiveRequest(major, 1, "body");
        // Only the number of deliveries counts here, not their error pair: one for a major on the
        // default route, none for any other route.
        EXPECT_EQ(route == common::GatewayRoute::Default ? 1u : 0u, m_delivered.size());
    }
    // These majors are also looked up at the server's end, which would show a body sent without a
    // delivery.
    for (int major : {42, 48, 69, 72, 75})
        EXPECT_TRUE(bodiesSent(major).empty()) << major;
}

TEST_F(ServerComponentTest, MessageUpdateIsStampedWithTheTimeOfSending)
{
    vuka::data::UpdateMessageRequest request;
    request.mutable_message()->set_message_id(5);
    // A date from 2001 lies far outside the interval measured below, so leaving the window's value
    // in place cannot pass.
    request.mutable_message()->set_message_modification_date("2001-01-01 00:00:00");
    const std::string windowBytes = request.SerializeAsString();
    // A request goes out under a live session only.
    logOn();

    // The stamp must fall between these two readings, which are in UTC with microseconds. A stamp
    // in local time, or one cut to whole seconds, could fall before the first reading.
    const auto before = boost::posix_time::microsec_clock::universal_time();
    m_gateway.receiveRequest(65, -25, windowBytes);
    const auto after = boost::posix_time::microsec_clock::universal_time();

    ASSERT_EQ(1u, m_delivered.size());
    const std::vector<std::string> sent = bodiesSent(65);
    ASSERT_EQ(1u, sent.size());
    // The delivery must carry the stamped bytes, the same ones the server received, and not those
    // the window handed in.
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
    // at(0) throws when nothing was sent, so a missing body fails the test instead of reading past
    // an empty list.
    m_gateway.receiveRequest(64, 1, windowBytes);
    m_gateway.receiveRequest(66, 1, windowBytes);
    EXPECT_EQ(windowBytes, bodiesSent(64).at(0));
    EXPECT_EQ(windowBytes, bodiesSent(66).at(0));
    // Each 0xff byte has the continuation bit of a varint set, so the field tag never ends and
    // parsing fails. The two deliveries counted next are those of 64 and 66, and the one body
    // under 65 is from the earlier update.
    m_gateway.receiveRequest(65, 1, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(2u, m_delivered.size());
    EXPECT_EQ(1u, bodiesSent(65).size());
}

// A chain another client planted in a message record (the fields are the
// client's own, never the server's) reaches no window and no look-up: every
// reply that carries message records arrives without them, on the bus
// through the gateway as on the direct road. The rows are the replies of the
// message search, the browser's listings, the opening of a message by id,
// the chain look-ups and an addressee's insert.
TEST_F(ServerComponentTest, NoReplyBringsInAChainPlantedInAMessage)
{
    logOn();
    const std::string planted = "<b>From: Someone Else</b>";
    // Otherwise a whole stored message, as the server keeps it.
    vuka::data::Message message;
    message.set_message_id(3000);
    message.set_message_user_id(43);
    message.set_message_folder_id(201);
    message.set_message_subject("Welcome");
    message.set_message_creation_date("2024-07-01 10:00:00");
    message.mutable_message_sender()->set_user_id(43);
    message.mutable_message_sender()->set_user_last_name("Roe");
    message.mutable_message_sender()->set_user_first_name("Richard");
    message.set_message_chain_cache(planted);
    message.set_message_parent_chain_cache(planted);

    // The same record is added twice, so clearing the chain in the first record alone would not be
    // enough.
    vuka::data::SelectMessageReply listing;
    *listing.add_message() = message;
    *listing.add_message() = message;
    vuka::data::SelectMessageUserReply rows;
    vuka::data::Message receivedRow = message;
    receivedRow.set_message_user_is_recipient(true);
    receivedRow.set_message_user_message_folder_id(201);
    *rows.add_message() = receivedRow;
    vuka::data::InsertMessageUserReply inserted;
    inserted.set_return_code(1);
    *inserted.mutable_message_user_message() = message;

    using Messages = std::vector<vuka::data::Message>;
    // Copies the records out, because the reply they belong to is a local of the reader and is
    // gone when it returns.
    const auto messagesOf = [](const auto &reply) {
        return Messages(reply.message().begin(), reply.message().end());
    };
    // Makes a reader for one search request. The request is copied into the reader, but the rest
    // is captured by reference, so a reader must not outlive the test body.
    const auto selectMessage = [&](const vuka::data::SelectMessageRequest &request) {
        return [&, request](bool direct, Messages &found) {
            vuka::data::SelectMessageReply reply;
            const bool read = direct ? network::DirectExchange(common::Opcode::SelectMessage, request, reply)
                                     : deliveredReply(common::Opcode::SelectMessage, request, reply);
            found = messagesOf(reply);
            return read;
        };
    };
    // The three searches share an opcode and a forged reply and differ in the one field that is
    // set.
    vuka::data::SelectMessageRequest byFolder;
    byFolder.set_message_folder_id(201);
    vuka::data::SelectMessageRequest byId;
    byId.set_message_id(3000);
    vuka::data::SelectMessageRequest byChain;
    byChain.set_message_chain_id(3000);
    vuka::data::SelectMessageUserRequest received;
    received.set_message_user_message_folder_id(201);
    vuka::data::InsertMessageUserRequest addressee;
    addressee.mutable_message()->set_message_user_message_id(3000);

    const struct
    {
        const char *what;
        int majorOpcode;
        std::string forged;
        std::function<bool(bool direct, Messages &found)> read;
    } cases[] = {
        {"own messages of a folder (listing, search)", common::Opcode::SelectMessage,
         listing.SerializeAsString(), selectMessage(byFolder)},
        {"a message by id", common::Opcode::SelectMessage, listing.SerializeAsString(), selectMessage(byId)},
        {"a message's chain", common::Opcode::SelectMessage, listing.SerializeAsString(),
         selectMessage(byChain)},
        {"received messages of a folder (listing, search)", common::Opcode::SelectMessageUser,
         rows.SerializeAsString(),
         [&](bool direct, Messages &found) {
             vuka::data::SelectMessageUserReply reply;
             const bool read =
                 direct ? network::DirectExchange(common::Opcode::SelectMessageUser, received, reply)
                        : deliveredReply(common::Opcode::SelectMessageUser, received, reply);
             found = messagesOf(reply);
             return read;
         }},
        {"an addressee's insert", common::Opcode::InsertMessageUser, inserted.SerializeAsString(),
         [&](bool direct, Messages &found) {
             vuka::data::InsertMessageUserReply reply;
             const bool read =
                 direct ? network::DirectExchange(common::Opcode::InsertMessageUser, addressee, reply)
                        : deliveredReply(common::Opcode::InsertMessageUser, addressee, reply);
             // The insert's reply holds a single message, not a list. Were it absent, the accessor
             // would return a default message and the list would still have one entry; the subject
             // check below catches that.
             found = {reply.message_user_message()};
             return read;
         }},
    };
    for (const auto &row : cases) {
        for (const bool direct : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (direct ? ", direct road" : ", bus"));
            // Prepared anew for both roads, as either one sends a request of its own.
            m_server.answerNext(row.majorOpcode, {0, 0, row.forged});
            Messages found;
            ASSERT_TRUE(row.read(direct, found));
            // Without this, an empty list would skip the loop and pass with nothing checked.
            ASSERT_FALSE(found.empty());
            for (const vuka::data::Message &arrived : found) {
                // The subject shows that the record itself arrived, so the missing chain fields
                // are not due to an empty message. The has_ checks ask for presence, so a field
                // set to an empty string would fail as well.
                EXPECT_EQ(arrived.message_subject(), "Welcome");
                EXPECT_FALSE(arrived.has_message_chain_cache());
                EXPECT_FALSE(arrived.has_message_parent_chain_cache());
            }
        }
    }
}

} // namespace
