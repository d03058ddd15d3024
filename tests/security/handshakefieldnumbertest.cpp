// The RSA handshakes against the message field numbers of the protocol,
// written out here by number: every value must land in, and be read from, the
// numbered field pair the server uses, and the user values must be read in
// their fixed order. Fields are reached by number through protobuf
// reflection, never through the generated names the handlers use.
#include "security/authenticateuserclientpkihandler.h"
#include "security/resetpasswordclientpkihandler.h"
#include "security/resetusernameclientpkihandler.h"
#include "security/verifypasswordresetclientpkihandler.h"
#include "security/verifyusernameresetclientpkihandler.h"

#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "pkitestsupport.h"
#include "security/crypto.h"

namespace {
using google::protobuf::Message;
using User = vuka::data::User;

// The bytes of field `number`, and its length companion `lengthNumber`.
struct Pair
{
    // Pair defaults to empty bytes and length 0, which can never satisfy the 256-byte checks in
    // expectPair.
    std::string bytes;
    std::int32_t length = 0;
};

// Looks up both fields in the descriptor of the concrete message, so one helper serves each
// request and reply type. An unknown number is reported as a test failure and yields an empty
// Pair, because reflection must not be handed a null field descriptor.
Pair readPair(const Message &message, int number, int lengthNumber)
{
    const auto *descriptor = message.GetDescriptor();
    const auto *bytesField = descriptor->FindFieldByNumber(number);
    const auto *lengthField = descriptor->FindFieldByNumber(lengthNumber);
    // ADD_FAILURE records the failure but does not leave the function, hence the second check with
    // the return. ASSERT_TRUE, as used in writePair, is not possible here: it returns without a
    // value and so needs a void function.
    if (!bytesField || !lengthField)
        ADD_FAILURE() << "no field pair " << number << ", " << lengthNumber;
    if (!bytesField || !lengthField)
        return Pair{};
    // Protobuf's reflection getters demand the exact field type and abort the program on a
    // mismatch, so a numbered pair must be a string or bytes field followed by an int32 field.
    return Pair{message.GetReflection()->GetString(message, bytesField),
                message.GetReflection()->GetInt32(message, lengthField)};
}

// Fills a pair the way a server reply carries it: the ciphertext in one field and its byte count,
// not that of the plain text, in the other. A failed ASSERT_TRUE leaves only this helper, so the
// caller goes on with the pair unset.
void writePair(Message &message, int number, int lengthNumber, const std::string &plain)
{
    const auto *descriptor = message.GetDescriptor();
    const auto *bytesField = descriptor->FindFieldByNumber(number);
    const auto *lengthField = descriptor->FindFieldByNumber(lengthNumber);
    ASSERT_TRUE(bytesField && lengthField) << number << ", " << lengthNumber;
    const std::string cipher = PkiTestSupport::encryptForClient(plain);
    message.GetReflection()->SetString(&message, bytesField, cipher);
    message.GetReflection()->SetInt32(&message, lengthField, static_cast<std::int32_t>(cipher.size()));
}

// The value a pair must carry: a 2048-bit RSA block, decrypting to `plain`.
void expectPair(const Message &message, int number, int lengthNumber, const std::string &plain)
{
    // Adds the field number to each failure reported below, since the same checks run for many
    // pairs.
    SCOPED_TRACE(number);
    const Pair pair = readPair(message, number, lengthNumber);
    // The announced length and the real size are checked separately, because either could be wrong
    // alone. A 2048-bit modulus gives 2048 / 8 = 256 bytes, however short the plain text is.
    EXPECT_EQ(256, pair.length);
    EXPECT_EQ(256u, pair.bytes.size());
    EXPECT_EQ(plain, PkiTestSupport::decryptAsServer(pair.bytes));
}

// One user value of the log-on reply: its field pair, the text the server
// sends, and how to read it back from the user as text.
struct UserValue
{
    int number;
    int lengthNumber;
    const char *sent;
    // Turns the stored field back into text, so numbers and strings can be compared with `sent` in
    // the same way.
    std::function<std::string(const User &)> stored;
};

// Numbers travel as decimal text inside the RSA block, so a stored 101 has to compare equal to
// "101". The 64-bit parameter also takes narrower integer fields without loss.
std::string n(std::int64_t value)
{
    return std::to_string(value);
}

// The reference points into `u`, which must outlive it. On a User without a descriptor, protobuf
// returns the default instance, so the getters above it also work for an empty user.
const vuka::data::SecurityDescriptor &sd(const User &u)
{
    return u.user_security_descriptor();
}

// The order of the rows is part of the test: it is the order in which the handler must read the
// values, and the broken-value loop relies on it. All sent texts differ, so two swapped fields
// cannot go unnoticed. The length number is the field number plus 10, except for the pair 1235 and
// 1236; a new row needs its real numbers, not a computed one.
const std::vector<UserValue> &userValues()
{
    static const std::vector<UserValue> values = {
        {1100, 1110, "101", [](const User &u) { return n(u.user_id()); }},
        {1120, 1130, "102", [](const User &u) { return n(u.user_group_id()); }},
        {1140, 1150, "a-name", [](const User &u) { return u.user_name(); }},
        {1160, 1170, "a-last", [](const User &u) { return u.user_last_name(); }},
        {1180, 1190, "a-first", [](const User &u) { return u.user_first_name(); }},
        {1200, 1210, "a-middle", [](const User &u) { return u.user_middle_name(); }},
        {1220, 1230, "a-description", [](const User &u) { return u.user_description(); }},
        {1235, 1236, "a@example.org", [](const User &u) { return u.user_email_address(); }},
        {1240, 1250, "103", [](const User &u) { return n(u.user_properties()); }},
        {1260, 1270, "2024-01-01 00:00:00", [](const User &u) { return u.user_creation_date(); }},
        {1280, 1290, "104", [](const User &u) { return n(sd(u).active()); }},
        {1300, 1310, "Europe/Paris", [](const User &u) { return sd(u).active_region(); }},
        {1320, 1330, "08:00:00", [](const User &u) { return sd(u).active_from(); }},
        {1340, 1350, "18:00:00", [](const User &u) { return sd(u).active_to(); }},
        {1360, 1370, "105", [](const User &u) { return n(sd(u).audits()); }},
        {1380, 1390, "a-password-record", [](const User &u) { return sd(u).password(); }},
        {1400, 1410, "106", [](const User &u) { return n(sd(u).permissions()); }},
        {1420, 1430, "107", [](const User &u) { return n(sd(u).session_duration()); }},
        {1440, 1450, "9999-12-31 00:00:00", [](const User &u) { return sd(u).expiration_date(); }},
        {1460, 1470, "108", [](const User &u) { return n(sd(u).expiration_action()); }},
        {1480, 1490, "109", [](const User &u) { return n(u.user_security_descriptor_password_length()); }},
        {1500, 1510, "110", [](const User &u) { return n(u.user_folder_id()); }},
        {1520, 1530, "111", [](const User &u) { return n(u.user_message_folder_id()); }},
    };
    return values;
}

// Builds a complete, valid reply: the server timestamp, encryption key and session id first, then
// a pair for each row of userValues(). Tests that need a damaged reply start from this one and
// change a single field.
vuka::data::AuthenticateUserReply logOnReply()
{
    vuka::data::AuthenticateUserReply reply;
    writePair(reply, 1040, 1050, "2025-01-05 07:08:09.123456");
    // The doubled backslash is C++ escaping. The text sent is one backslash, an x and 32 hex
    // digits, 34 characters in all.
    writePair(reply, 1060, 1070, "\\x00112233445566778899aabbccddeeff");
    writePair(reply, 1080, 1090, "4711");
    for (const UserValue &value : userValues())
        writePair(reply, value.number, value.lengthNumber, value.sent);
    return reply;
}

class HandshakeFieldNumberTest : public PkiHandlerTestBase
{
protected:
    // The handlers below are given no keys by the tests, so the key sources must be in place
    // before a handler encrypts or decrypts.
    void SetUp() override { sources.useGeneratedKeys(); }
};
} // namespace

TEST_F(HandshakeFieldNumberTest, LogOnRequestValuesSitInTheirNumberedPairs)
{
    const std::string nameHash = HashUserName("jane");
    const std::string passwordHash = HashPassword("secret");
    AuthenticateUserClientPkiHandler handler;
    handler.setUserNameHash(nameHash);
    handler.setUserPasswordHash(passwordHash);
    vuka::data::AuthenticateUserRequest request;
    ASSERT_EQ(AUTH_CODE_SUCCESS, handler.encryptRequest(request));
    expectPair(request, 1000, 1010, nameHash);
    expectPair(request, 1020, 1030, passwordHash);
    // The test sets no timestamp, so the expected text has to come from the handler, and it is
    // asked for only after encryptRequest has run.
    expectPair(request, 1040, 1050, handler.getClientTimestamp());
}

TEST_F(HandshakeFieldNumberTest, LogOnReplyValuesAreReadFromTheirNumberedPairsInOrder)
{
    {
        AuthenticateUserClientPkiHandler handler;
        User user;
        ASSERT_EQ(AUTH_CODE_SUCCESS, handler.decryptReply(logOnReply(), user));
        EXPECT_EQ("2025-01-05 07:08:09.123456", handler.getDecryptedServerTimestamp());
        EXPECT_EQ("\\x00112233445566778899aabbccddeeff", handler.getDecryptedServerEncryptionKey());
        EXPECT_EQ("4711", handler.getDecryptedServerSessionId());
        for (const UserValue &value : userValues()) {
            SCOPED_TRACE(value.number);
            // `sent` is a C string, but the other side is a std::string, so the contents are
            // compared and not the pointers.
            EXPECT_EQ(value.sent, value.stored(user));
        }
    }

    // A value that does not decrypt stops the reading there: every value
    // before it is stored, none from it on.
    const User empty;
    // Breaks one row per round. With broken = 2, the ids "101" and "102" must be stored, while the
    // user name and everything after it must still read as in an empty User.
    for (std::size_t broken = 0; broken < userValues().size(); ++broken) {
        SCOPED_TRACE(userValues()[broken].number);
        // A new reply each round keeps the damage of earlier rounds out, so exactly one pair is
        // broken.
        vuka::data::AuthenticateUserReply reply = logOnReply();
        const auto *lengthField = reply.GetDescriptor()->FindFieldByNumber(userValues()[broken].lengthNumber);
        ASSERT_NE(nullptr, lengthField);
        // Only the announced length becomes 0; the ciphertext stays intact. The handler must
        // therefore go by the length field to notice the failure.
        reply.GetReflection()->SetInt32(&reply, lengthField, 0);
        AuthenticateUserClientPkiHandler handler;
        // Handler and user are also new each round, as values left over from the round before
        // would hide a field that was not stored.
        User user;
        EXPECT_EQ(AUTH_CODE_DECRYPT_FAILED, handler.decryptReply(reply, user));
        for (std::size_t i = 0; i < userValues().size(); ++i)
            EXPECT_EQ(i < broken ? std::string(userValues()[i].sent) : userValues()[i].stored(empty),
                      userValues()[i].stored(user))
                << "value " << userValues()[i].number;
    }
}

// The meaning of a number depends on the message: 1030 is the length of the code in the two reset
// requests, but holds the code's bytes in the two verification replies. Numbers can therefore not
// be carried over from one message to another.
TEST_F(HandshakeFieldNumberTest, ResetRequestsAndRepliesUseTheirNumberedPairs)
{
    const std::string address = "jane@example.org";
    {
        VerifyPasswordResetClientPkiHandler handler;
        handler.setUserEmailAddress(address);
        vuka::data::VerifyPasswordResetRequest request;
        ASSERT_EQ(AUTH_CODE_SUCCESS, handler.encryptRequest(request));
        expectPair(request, 1000, 1010, address);

        vuka::data::VerifyPasswordResetReply reply;
        writePair(reply, 1030, 1040, "pw7k2m");
        ASSERT_EQ(AUTH_CODE_SUCCESS, handler.decryptReply(reply));
        EXPECT_EQ("pw7k2m", handler.getDecryptedPasswordResetAuthcode());
    }
    {
        VerifyUserNameResetClientPkiHandler handler;
        handler.setUserEmailAddress(address);
        vuka::data::VerifyUserNameResetRequest request;
        ASSERT_EQ(AUTH_CODE_SUCCESS, handler.encryptRequest(request));
        expectPair(request, 1000, 1010, address);

        vuka::data::VerifyUserNameResetReply reply;
        writePair(reply, 1030, 1040, "un4q8z");
        ASSERT_EQ(AUTH_CODE_SUCCESS, handler.decryptReply(reply));
        EXPECT_EQ("un4q8z", handler.getDecryptedUserNameResetAuthcode());
    }
    {
        // Computed once and kept, so that the text handed to the handler is the very text compared
        // after decryption.
        const std::string record = EncodePassword(HashPassword("new secret"));
        ResetPasswordClientPkiHandler handler;
        handler.setUserEmailAddress(address);
        handler.setPasswordResetAuthcode("pw7k2m");
        handler.setUserPassword(record);
        vuka::data::ResetPasswordRequest request;
        ASSERT_EQ(AUTH_CODE_SUCCESS, handler.encryptRequest(request));
        expectPair(request, 1000, 1010, address);
        expectPair(request, 1020, 1030, "pw7k2m");
        expectPair(request, 1040, 1050, record);
    }
    {
        const std::string nameHash = HashUserName("new name");
        ResetUserNameClientPkiHandler handler;
        handler.setUserEmailAddress(address);
        handler.setUserNameResetAuthcode("un4q8z");
        handler.setUserName(nameHash);
        vuka::data::ResetUserNameRequest request;
        ASSERT_EQ(AUTH_CODE_SUCCESS, handler.encryptRequest(request));
        expectPair(request, 1000, 1010, address);
        expectPair(request, 1020, 1030, "un4q8z");
        expectPair(request, 1040, 1050, nameHash);
    }
}
