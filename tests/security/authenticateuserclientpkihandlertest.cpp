/*
 * Exercises the client side of the encrypted log-on exchange in both directions. For the request,
 * a handler encrypts the name hash, the password hash and a timestamp, and the test decrypts them
 * as the server would. For the reply, a complete set of values is encrypted for the client, and
 * the handler must spread them over its own getters, the user and the user's security descriptor.
 * The failure tests start from that same good reply and damage one field, relying on the handler
 * reading fields in a fixed order and stopping at the first bad one. Generated keys are installed
 * before each test.
 */
#include "security/authenticateuserclientpkihandler.h"

#include <ctime>
#include <functional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "pkitestsupport.h"
#include "security/crypto.h"
#include "security/pkikeysettings.h"
#include "support/acelogrecorder.h"

namespace {
using Reply = vuka::data::AuthenticateUserReply;

// The server's side of a log-on reply: every value encrypted for the client.
Reply serverReply()
{
    // Encrypts first and measures afterwards, because the companion length must describe the
    // ciphertext, not the plain text: "12" is two characters long but its length companion holds
    // the size of the encrypted bytes.
    const auto put = [](std::string *bytes, std::function<void(std::int32_t)> setLength,
                        const std::string &value) {
        *bytes = PkiTestSupport::encryptForClient(value);
        setLength(static_cast<std::int32_t>(bytes->size()));
    };
    Reply r;
// Pastes the field name into both the mutable accessor and the matching _len setter, so a bytes
// field and its length cannot be paired wrongly. It needs the local names put and r, and is
// therefore undefined again before the function ends.
#define PUT(field, value)                                                                                    \
    put(                                                                                                     \
        r.mutable_##field(), [&r](std::int32_t n) { r.set_##field##_len(n); }, value)
    PUT(encrypted_server_time_stamp, "2025-01-05 07:08:09.123456");
    // The doubled backslash makes the value begin with the two characters \x followed by hex
    // digits as text; it is not an escape for a zero byte.
    PUT(encrypted_encryption_key, "\\x00112233445566778899aabbccddeeff");
    PUT(encrypted_session_id, "4711");
    PUT(encrypted_user_id, "12");
    PUT(encrypted_user_group_id, "-3");
    PUT(encrypted_user_name, "HASHEDNAME");
    PUT(encrypted_user_last_name, "Doe");
    PUT(encrypted_user_first_name, "Jane");
    PUT(encrypted_user_middle_name, "Q");
    PUT(encrypted_user_description, "Ünïcode description");
    PUT(encrypted_user_email_address, "jane@example.com");
    PUT(encrypted_user_properties, "5");
    PUT(encrypted_user_creation_date, "2024-02-29 10:00:00");
    PUT(encrypted_active, "8191");
    PUT(encrypted_active_region, "Europe/Berlin");
    PUT(encrypted_active_from, "08:00:00");
    PUT(encrypted_active_to, "17:00:00");
    PUT(encrypted_audits, "15");
    PUT(encrypted_password, std::string(64, 'C'));
    PUT(encrypted_permissions, "255");
    PUT(encrypted_session_duration, "30");
    PUT(encrypted_expiration_date, "9999-12-31 00:00:00");
    PUT(encrypted_expiration_action, "2");
    PUT(encrypted_user_security_descriptor_password_length, "12");
    PUT(encrypted_user_folder_id, "100");
    PUT(encrypted_user_message_folder_id, "200");
#undef PUT
    return r;
}

class AuthenticateUserClientPkiHandlerTest : public PkiHandlerTestBase
{
protected:
    // Runs before each test body, so the keys are in place before any handler is created.
    void SetUp() override { sources.useGeneratedKeys(); }
};
} // namespace

TEST_F(AuthenticateUserClientPkiHandlerTest, RequestValuesReachTheServer)
{
    const std::string nameHash = HashUserName("jane"), passwordHash = HashPassword("secret");
    // Taken before the request is built, this is the lower bound for the timestamp. Both are whole
    // seconds, so a request made within the same second still compares as equal.
    const std::time_t before = std::time(nullptr);
    AuthenticateUserClientPkiHandler handler;
    handler.setUserNameHash(nameHash);
    handler.setUserPasswordHash(passwordHash);
    vuka::data::AuthenticateUserRequest request;
    ASSERT_EQ(handler.encryptRequest(request), AUTH_CODE_SUCCESS);

    EXPECT_EQ(request.encrypted_user_name_len(), 256);
    EXPECT_EQ(request.encrypted_user_password_len(), 256);
    EXPECT_EQ(request.encrypted_client_time_stamp_len(), 256);
    EXPECT_EQ(PkiTestSupport::decryptAsServer(request.encrypted_user_name()), nameHash);
    EXPECT_EQ(PkiTestSupport::decryptAsServer(request.encrypted_user_password()), passwordHash);

    const std::string timestamp = PkiTestSupport::decryptAsServer(request.encrypted_client_time_stamp());
    EXPECT_EQ(timestamp, handler.getClientTimestamp());
    // An assertion rather than an expectation, because the strptime result below is not checked
    // and a malformed text would yield a meaningless time.
    ASSERT_TRUE(std::regex_match(timestamp, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})")))
        << timestamp;
    // Zeroed because strptime fills in only the fields named by its format.
    std::tm utc{};
    strptime(timestamp.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
    // timegm reads the fields as UTC, whereas mktime would apply the local zone. A client sending
    // local time from UTC+2 would appear 7200 seconds ahead and break the upper bound.
    const std::time_t sent = timegm(&utc);
    EXPECT_GE(sent, before);
    EXPECT_LE(sent, std::time(nullptr)) << "the time is UTC";
}

TEST_F(AuthenticateUserClientPkiHandlerTest, ReplyValuesAreRecovered)
{
    AuthenticateUserClientPkiHandler handler;
    vuka::data::User user;
    ASSERT_EQ(handler.decryptReply(serverReply(), user), AUTH_CODE_SUCCESS);

    EXPECT_EQ(handler.getDecryptedServerTimestamp(), "2025-01-05 07:08:09.123456");
    EXPECT_EQ(handler.getDecryptedServerEncryptionKey(), "\\x00112233445566778899aabbccddeeff");
    // The timestamp, key and session id are kept by the handler; the remaining values go into the
    // user message.
    EXPECT_EQ(handler.getDecryptedServerSessionId(), "4711");

    EXPECT_EQ(user.user_id(), 12);
    EXPECT_EQ(user.user_group_id(), -3);
    EXPECT_EQ(user.user_name(), "HASHEDNAME");
    EXPECT_EQ(user.user_last_name(), "Doe");
    EXPECT_EQ(user.user_first_name(), "Jane");
    EXPECT_EQ(user.user_middle_name(), "Q");
    EXPECT_EQ(user.user_description(), "Ünïcode description");
    EXPECT_EQ(user.user_email_address(), "jane@example.com");
    EXPECT_EQ(user.user_properties(), 5u);
    EXPECT_EQ(user.user_creation_date(), "2024-02-29 10:00:00");
    EXPECT_EQ(user.user_security_descriptor_password_length(), 12);
    EXPECT_EQ(user.user_folder_id(), 100);
    EXPECT_EQ(user.user_message_folder_id(), 200);
    // Reading an absent submessage in protobuf returns a default instance, so without this stop a
    // missing descriptor would show up as a series of confusing value mismatches.
    ASSERT_TRUE(user.has_user_security_descriptor());
    const vuka::data::SecurityDescriptor &d = user.user_security_descriptor();
    EXPECT_EQ(d.active(), 8191u);
    EXPECT_EQ(d.active_region(), "Europe/Berlin");
    EXPECT_EQ(d.active_from(), "08:00:00");
    EXPECT_EQ(d.active_to(), "17:00:00");
    EXPECT_EQ(d.audits(), 15u);
    EXPECT_EQ(d.password(), std::string(64, 'C'));
    EXPECT_EQ(d.permissions(), 255u);
    EXPECT_EQ(d.session_duration(), 30);
    EXPECT_EQ(d.expiration_date(), "9999-12-31 00:00:00");
    EXPECT_EQ(d.expiration_action(), 2u);
}

// Numbers follow strtol-like rules: leading space, a sign and trailing text are accepted, but at
// least one digit is required and the value must fit a signed 32-bit integer. Hence 2147483647
// passes and 2147483648 fails, while "-1" is stored in the unsigned field as 0xFFFFFFFF.
TEST_F(AuthenticateUserClientPkiHandlerTest, DecimalValues)
{
    const struct
    {
        std::string text;
        int status;
        std::uint32_t properties;
    } cases[] = {
        {" 42", AUTH_CODE_SUCCESS, 42u},
        {"+7", AUTH_CODE_SUCCESS, 7u},
        {"-1", AUTH_CODE_SUCCESS, 0xFFFFFFFFu},
        {"12abc", AUTH_CODE_SUCCESS, 12u},
        {"2147483647", AUTH_CODE_SUCCESS, 0x7FFFFFFFu},
        {"abc", AUTH_CODE_DECRYPT_FAILED, 0u},
        {"", AUTH_CODE_DECRYPT_FAILED, 0u},
        {"2147483648", AUTH_CODE_DECRYPT_FAILED, 0u},
        {"-2147483649", AUTH_CODE_DECRYPT_FAILED, 0u},
        {"99999999999999999999", AUTH_CODE_DECRYPT_FAILED, 0u},
    };
    Reply reply = serverReply();
    for (const auto &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        reply.set_encrypted_user_properties(PkiTestSupport::encryptForClient(c.text));
        // The length is renewed with the bytes, so that a failure can come only from the number's
        // text and not from a stale companion.
        reply.set_encrypted_user_properties_len(
            static_cast<std::int32_t>(reply.encrypted_user_properties().size()));
        AuthenticateUserClientPkiHandler handler;
        vuka::data::User user;
        EXPECT_EQ(handler.decryptReply(reply, user), c.status);
        EXPECT_EQ(user.user_properties(), c.properties);
        // The creation date is read after the properties, so its presence tells whether reading
        // went on past the number.
        EXPECT_EQ(user.has_user_creation_date(), c.status == AUTH_CODE_SUCCESS)
            << "reading stops at the failure";
    }
}

// A length companion is trusted only within its bytes field.
TEST_F(AuthenticateUserClientPkiHandlerTest, LengthCompanionsOutsideTheFieldFail)
{
    const struct
    {
        const char *name;
        std::function<void(Reply &)> change;
        // True where the damage sits at the user id, which is read after the session id. Damage to
        // the time stamp or the session key comes earlier, so the session id is still empty when
        // reading stops.
        bool sessionRead;
    } cases[] = {
        {"user id length 0", [](Reply &r) { r.set_encrypted_user_id_len(0); }, true},
        {"user id length negative", [](Reply &r) { r.set_encrypted_user_id_len(-256); }, true},
        {"user id length past the field", [](Reply &r) { r.set_encrypted_user_id_len(257); }, true},
        {"user id length short of the field", [](Reply &r) { r.set_encrypted_user_id_len(255); }, true},
        {"user id absent", [](Reply &r) { r.clear_encrypted_user_id(); }, true},
        {"session key length past the field", [](Reply &r) { r.set_encrypted_encryption_key_len(1 << 30); },
         false},
        {"time stamp unset", [](Reply &r) { r.clear_encrypted_server_time_stamp_len(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reply for each case keeps one case's damage from leaking into the next. Clearing
        // the user id, for example, leaves its old length pointing past an empty field.
        Reply reply = serverReply();
        c.change(reply);
        AuthenticateUserClientPkiHandler handler;
        vuka::data::User user;
        EXPECT_EQ(handler.decryptReply(reply, user), AUTH_CODE_DECRYPT_FAILED);
        EXPECT_FALSE(user.has_user_id());
        if (c.sessionRead)
            EXPECT_EQ(handler.getDecryptedServerSessionId(), "4711")
                << "earlier values were read, not installed";
        else
            EXPECT_EQ(handler.getDecryptedServerSessionId(), "");
    }
}

TEST_F(AuthenticateUserClientPkiHandlerTest, NothingSecretIsLogged)
{
    const std::string nameHash = HashUserName("jane"), passwordHash = HashPassword("secret");
    // Created before the first handler and outliving the inner block, so messages written while
    // that handler is destroyed are recorded too.
    AceLogRecorder log;
    {
        AuthenticateUserClientPkiHandler handler;
        handler.setUserNameHash(nameHash);
        handler.setUserPasswordHash(passwordHash);
        vuka::data::AuthenticateUserRequest request;
        ASSERT_EQ(handler.encryptRequest(request), AUTH_CODE_SUCCESS);
        vuka::data::User user;
        ASSERT_EQ(handler.decryptReply(serverReply(), user), AUTH_CODE_SUCCESS);
        handler.setUserNameHash("");
    }
    // With the wrong passphrase the client's private key cannot be used, which forces the failure
    // path and its log messages. It must be set before the second handler decrypts.
    sources.setEnvironment(PkiKeySettings::ClientPrivateKeyPassphraseVariable, std::string("wrong"));
    AuthenticateUserClientPkiHandler failing;
    vuka::data::User user;
    EXPECT_NE(failing.decryptReply(serverReply(), user), AUTH_CODE_SUCCESS);
    EXPECT_EQ(failing.getDecryptedServerEncryptionKey(), "");

    // Guards the search below, which would pass trivially on an empty log.
    EXPECT_FALSE(log.all().empty()) << "the failed checks were logged";
    // The session key is searched without its \x prefix, so it is found however it is introduced.
    // The bad passphrase is searched as a plain substring, so any log message containing the word
    // "wrong" also fails this test.
    for (const std::string &secret : {nameHash, passwordHash, PkiTestSupport::keys().passphrase,
                                      std::string("wrong"), std::string("00112233445566778899aabbccddeeff")})
        EXPECT_EQ(log.all().find(secret), std::string::npos) << secret;
}
