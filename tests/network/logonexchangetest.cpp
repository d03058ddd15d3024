// The log-on and the two reset handshakes end to end: the client's public-key
// handlers and the dispatcher against the stand-in server's account, each side
// with its own RSA and AES-GCM.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "network/messagedispatcher.h"
#include "resetpasswordrequest3.pb.h"
#include "resetusernamereply3.pb.h"
#include "resetusernamerequest3.pb.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "security/pkikeysettings.h"
#include "security/resetpasswordclientpkihandler.h"
#include "security/resetusernameclientpkihandler.h"
#include "security/verifypasswordresetclientpkihandler.h"
#include "security/verifyusernameresetclientpkihandler.h"
#include "support/scopedenvironment.h"
#include "support/standin.h"
#include "support/standinaccount.h"
#include "support/standindemodata.h"
#include "support/standinserver.h"
#include "support/testkeys.h"
#include "user3.pb.h"
#include "verifypasswordresetreply3.pb.h"
#include "verifypasswordresetrequest3.pb.h"
#include "verifyusernameresetreply3.pb.h"
#include "verifyusernameresetrequest3.pb.h"

namespace {
// Reads two digits at a time as base 16, so "0aff" gives the bytes 0x0a and 0xff. The bound i + 1
// < size leaves out a lone last digit. A prefix must be cut off by the caller, and a pair that
// starts with no hex digit makes std::stoi throw.
std::vector<unsigned char> unhex(const std::string &digits)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

class LogOnExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TestKeys &keys = TestKeys::shared();
        m_environment.set(PkiKeySettings::ClientPrivateKeyFileVariable,
                          keys.clientPrivateKeyFile.toStdString());
        m_environment.set(PkiKeySettings::ServerPublicKeyFileVariable,
                          keys.serverPublicKeyFile.toStdString());
        m_environment.set(PkiKeySettings::ClientPrivateKeyPassphraseVariable, keys.passphrase);
        m_standIn = std::make_unique<StandIn>(
            keys, [](const std::string &name) { return HashUserName(name); },
            [](const std::string &password) { return HashPassword(password); });
        m_account = &m_standIn->account();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_standIn->port());
        MessageDispatcher::setSessionId(DbId::m_NullId);
        Cryptographer::instance()->clear();
    }

    void TearDown() override
    {
        // The server goes first, while the environment and the dispatcher settings it was used
        // with still stand. From here on m_account dangles and must not be read.
        m_standIn.reset();
        Cryptographer::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        m_environment.restore();
    }

    // One log-on request as the console builds it.
    std::string logOnRequest(const std::string &userName, const std::string &password)
    {
        // This handler is dropped once the request is built. The reply is later read by a fresh
        // one, so decrypting a log-on reply must not depend on anything kept from the request.
        AuthenticateUserClientPkiHandler handler;
        handler.setUserNameHash(HashUserName(userName));
        handler.setUserPasswordHash(HashPassword(password));
        vuka::data::AuthenticateUserRequest request;
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so
        // compile only in functions returning void.
        EXPECT_EQ(0, handler.encryptRequest(request));
        // An RSA ciphertext is as long as the key's modulus whatever the length of the plain text,
        // so all three values come to 256 bytes, which is a 2048-bit key.
        EXPECT_EQ(256, request.encrypted_user_name_len());
        EXPECT_EQ(256, request.encrypted_user_password_len());
        EXPECT_EQ(256, request.encrypted_client_time_stamp_len());
        return request.SerializeAsString();
    }

    // The log-on and the resets go outside any session, to the stand-in.
    SessionlessServer outside() const { return SessionlessServer{"127.0.0.1", m_standIn->port()}; }

    // Whether a log-on with these opens a session.
    bool logsOn(const std::string &userName, const std::string &password)
    {
        // A refused log-on still dispatches well; the answer is in the reply's flag, not in the
        // return of dispatch().
        MessageDispatcher dispatcher(3, 1, logOnRequest(userName, password), outside());
        EXPECT_TRUE(dispatcher.dispatch());
        vuka::data::AuthenticateUserReply reply;
        EXPECT_TRUE(reply.ParseFromString(dispatcher.getReply()));
        // Puts the client back to no session, so several tries can follow one another in a test
        // without the outcome of one reaching the next.
        Cryptographer::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        return reply.user_session_inserted();
    }

    // The code the server mails for a reset of that kind to the address.
    template <typename Verifier, typename Request, typename Reply>
    std::string verifiedCode(const std::string &address, std::int32_t majorOpcode,
                             std::string (Verifier::*code)() const)
    {
        // The same verifier encrypts the request and decrypts the reply. The accessor comes in as
        // a member pointer because the two handlers name theirs differently; the opcode must match
        // the handler, 73 for the password and 75 for the user name.
        Verifier verifier;
        verifier.setUserEmailAddress(address);
        Request request;
        EXPECT_EQ(0, verifier.encryptRequest(request));
        MessageDispatcher verify(majorOpcode, 1, request.SerializeAsString(), outside());
        EXPECT_TRUE(verify.dispatch());
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(verify.getReply()));
        EXPECT_EQ(0, verifier.decryptReply(reply));
        return (verifier.*code)();
    }

    // A password reset with that code; the reply has nothing to read.
    void resetPassword(const std::string &address, const std::string &code, const std::string &password)
    {
        ResetPasswordClientPkiHandler resetter;
        resetter.setUserEmailAddress(address);
        resetter.setPasswordResetAuthcode(code);
        // The new password travels as an encoded record made from its hash, whereas a log-on sends
        // the bare hash.
        resetter.setUserPassword(EncodePassword(HashPassword(password)));
        vuka::data::ResetPasswordRequest request;
        ASSERT_EQ(0, resetter.encryptRequest(request));
        MessageDispatcher reset(35, 1, request.SerializeAsString(), outside());
        // Holds for a wrong code too, so a caller learns whether the password changed only by
        // logging on. A failed ASSERT here leaves this helper, not the test that called it.
        ASSERT_TRUE(reset.dispatch());
    }

    // A user-name reset with that code: the SQLSTATE its reply carries.
    std::string resetUserName(const std::string &address, const std::string &code,
                              const std::string &userName)
    {
        ResetUserNameClientPkiHandler resetter;
        resetter.setUserEmailAddress(address);
        resetter.setUserNameResetAuthcode(code);
        resetter.setUserName(HashUserName(userName));
        vuka::data::ResetUserNameRequest request;
        EXPECT_EQ(0, resetter.encryptRequest(request));
        MessageDispatcher reset(37, 1, request.SerializeAsString(), outside());
        EXPECT_TRUE(reset.dispatch());
        vuka::data::ResetUserNameReply reply;
        EXPECT_TRUE(reply.ParseFromString(reset.getReply()));
        // Empty both when the name was changed and when the code was wrong; only a refusal by the
        // database leaves a state here. Callers tell the first two apart with logsOn.
        return reply.sql_diag_rec().sqls();
    }

    // What the stand-in sends at a log-on of the test account.
    std::string logOnValue(const std::string &name) const
    {
        return m_account->logOnValue(name, StandInDemoData::JaneId);
    }

    ScopedEnvironment m_environment;
    std::unique_ptr<StandIn> m_standIn;
    StandInAccount *m_account = nullptr;
};

TEST_F(LogOnExchangeTest, LogOnRecoversTheSessionAndTheUserAndTheSessionWorks)
{
    MessageDispatcher dispatcher(3, 1, logOnRequest("jdoe", "correct horse"), outside());
    ASSERT_TRUE(dispatcher.dispatch());
    ASSERT_TRUE(dispatcher.noEr());

    // The server read what the client protected for it.
    const StandInAccount::Seen seen = m_account->seen();
    EXPECT_EQ(HashUserName("jdoe"), seen.userNameHash);
    EXPECT_EQ(HashPassword("correct horse"), seen.passwordHash);
    // regex_match has to cover the whole string, so a fraction of a second or a zone suffix after
    // the seconds would fail.
    EXPECT_TRUE(std::regex_match(seen.clientTimeStamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
        << seen.clientTimeStamp;

    vuka::data::AuthenticateUserReply reply;
    ASSERT_TRUE(reply.ParseFromString(dispatcher.getReply()));
    EXPECT_TRUE(reply.user_name_found());
    EXPECT_TRUE(reply.user_password_decoded());
    EXPECT_TRUE(reply.user_session_inserted());

    // decryptReply fills two places: the user record goes into the argument, while the time stamp,
    // key and session id stay in the handler for its getters.
    AuthenticateUserClientPkiHandler reader;
    vuka::data::User user;
    ASSERT_EQ(0, reader.decryptReply(reply, user));
    EXPECT_EQ(logOnValue("server_time_stamp"), reader.getDecryptedServerTimestamp());
    EXPECT_EQ(logOnValue("encryption_key"), reader.getDecryptedServerEncryptionKey());
    EXPECT_EQ(logOnValue("session_id"), reader.getDecryptedServerSessionId());

    // Every value of the user made the trip: the client holds the record the
    // stand-in's store holds.
    const auto stored = m_standIn->store().find<vuka::data::User>(StandInStore::key(StandInDemoData::JaneId));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*stored, user))
        << "stored: " << stored->ShortDebugString() << "\nclient: " << user.ShortDebugString();
    // The 3 are the time stamp, the key and the session id compared above; the rest is one entry
    // per user value. A user value added on one side alone upsets the sum.
    EXPECT_EQ(3 + AuthenticateUserClientPkiHandler::UserValueCount, m_account->logOnValues(*stored).size());

    // Install the session as the gateway does, and talk under it.
    const std::string keyText = reader.getDecryptedServerEncryptionKey();
    // Two leading characters and 32 hex digits make 34; substr(2) drops the two, and 32 / 2 leaves
    // 16 key bytes.
    ASSERT_EQ(34u, keyText.size());
    const std::vector<unsigned char> key = unhex(keyText.substr(2));
    // Has to stop the test on a mismatch, since the memcmp and memcpy below take their length from
    // this vector.
    ASSERT_EQ(16u, key.size());
    EXPECT_EQ(0, std::memcmp(key.data(), m_account->sessionKey().data(), key.size()));
    // Key and session id must both be in place before the next dispatch: one encrypts the request,
    // the other tells the server whose session it belongs to.
    std::memcpy(Cryptographer::instance()->getEkey(), key.data(), key.size());
    MessageDispatcher::setSessionId(std::stoi(reader.getDecryptedServerSessionId()));

    // An operation answered by echoing its body, whatever the store serves.
    m_standIn->server().setHandler(41, [](const std::string &body, const StandInServer::Received &) {
        // Echoing makes one comparison cover both directions: the text comes back whole only if
        // the request and the reply were each encrypted and decrypted with the same key.
        return StandInServer::Reply{0, 0, body};
    });
    // Built without outside(), so this request goes under the installed session to the server
    // named in SetUp.
    MessageDispatcher next(41, 1, "first request of the session");
    ASSERT_TRUE(next.dispatch());
    EXPECT_EQ("first request of the session", next.getReply());
    // The log-on is in this list as well; back() picks the request just sent.
    const StandInServer::Received received = m_standIn->server().requests().back();
    EXPECT_TRUE(received.decrypted);
    EXPECT_EQ(m_account->sessionId(), received.field(StandInServer::SessionId));
    EXPECT_EQ(m_account->sessionId(), MessageDispatcher::getSessionId());
}

TEST_F(LogOnExchangeTest, WrongPasswordOpensNoSession)
{
    MessageDispatcher dispatcher(3, 1, logOnRequest("jdoe", "wrong horse"), outside());
    // The exchange itself succeeds; the wrong password shows only in the reply's flags, where the
    // name is found but the password is not accepted.
    ASSERT_TRUE(dispatcher.dispatch());
    vuka::data::AuthenticateUserReply reply;
    ASSERT_TRUE(reply.ParseFromString(dispatcher.getReply()));
    EXPECT_TRUE(reply.user_name_found());
    EXPECT_FALSE(reply.user_password_decoded());
    EXPECT_FALSE(reply.user_session_inserted());
    // No key is handed out with a refusal, so the client has nothing to install.
    EXPECT_EQ(0, reply.encrypted_encryption_key_len());

    // No session is live, so a request under one is not sent at all.
    const std::size_t before = m_standIn->server().requests().size();
    // Counted beforehand because the log-on has already been recorded. An unchanged count
    // afterwards shows that the code 66 was set on the client and did not come from the server.
    MessageDispatcher next(41, 1, "still before a session");
    EXPECT_FALSE(next.dispatch());
    EXPECT_EQ(66, next.getMajorErcode());
    EXPECT_EQ(before, m_standIn->server().requests().size());
}

// A client that ended without logging off (killed, or crashed) starts again
// with no session; its next log-on still reaches the stand-in.
TEST_F(LogOnExchangeTest, ALogOnAfterARunThatNeverLoggedOffStillSucceeds)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        MessageDispatcher dispatcher(3, 1, logOnRequest("jdoe", "correct horse"), outside());
        ASSERT_TRUE(dispatcher.dispatch());
        ASSERT_TRUE(dispatcher.noEr());
        vuka::data::AuthenticateUserReply reply;
        ASSERT_TRUE(reply.ParseFromString(dispatcher.getReply()));
        EXPECT_TRUE(reply.user_session_inserted());
    }
}

TEST_F(LogOnExchangeTest, PasswordResetSendsTheCodeBackWithTheNewRecord)
{
    const std::string address = logOnValue("user_email_address");
    VerifyPasswordResetClientPkiHandler verifier;
    verifier.setUserEmailAddress(address);
    vuka::data::VerifyPasswordResetRequest verifyRequest;
    ASSERT_EQ(0, verifier.encryptRequest(verifyRequest));
    MessageDispatcher verify(73, 1, verifyRequest.SerializeAsString(), outside());
    ASSERT_TRUE(verify.dispatch());
    vuka::data::VerifyPasswordResetReply verifyReply;
    ASSERT_TRUE(verifyReply.ParseFromString(verify.getReply()));
    // The handler that sent the address also opens the reply; the code it yields is needed for the
    // second request, so the two exchanges cannot change places.
    ASSERT_EQ(0, verifier.decryptReply(verifyReply));
    const std::string code = verifier.getDecryptedPasswordResetAuthcode();
    EXPECT_EQ(m_account->passwordResetCode(), code);

    // Encoded once and kept, so the check at the end compares the very string that was sent.
    const std::string record = EncodePassword(HashPassword("new password"));
    ResetPasswordClientPkiHandler resetter;
    resetter.setUserEmailAddress(address);
    resetter.setPasswordResetAuthcode(code);
    resetter.setUserPassword(record);
    vuka::data::ResetPasswordRequest resetRequest;
    ASSERT_EQ(0, resetter.encryptRequest(resetRequest));
    MessageDispatcher reset(35, 1, resetRequest.SerializeAsString(), outside());
    ASSERT_TRUE(reset.dispatch());
    EXPECT_EQ(record, m_account->seen().newPasswordRecord);
    EXPECT_EQ(code, m_account->seen().resetCode);
}

TEST_F(LogOnExchangeTest, UserNameResetSendsTheCodeBackWithTheNewNameHash)
{
    const std::string address = logOnValue("user_email_address");
    VerifyUserNameResetClientPkiHandler verifier;
    verifier.setUserEmailAddress(address);
    vuka::data::VerifyUserNameResetRequest verifyRequest;
    ASSERT_EQ(0, verifier.encryptRequest(verifyRequest));
    MessageDispatcher verify(75, 1, verifyRequest.SerializeAsString(), outside());
    ASSERT_TRUE(verify.dispatch());
    vuka::data::VerifyUserNameResetReply verifyReply;
    ASSERT_TRUE(verifyReply.ParseFromString(verify.getReply()));
    ASSERT_EQ(0, verifier.decryptReply(verifyReply));
    const std::string code = verifier.getDecryptedUserNameResetAuthcode();
    EXPECT_EQ(m_account->userNameResetCode(), code);

    ResetUserNameClientPkiHandler resetter;
    resetter.setUserEmailAddress(address);
    resetter.setUserNameResetAuthcode(code);
    resetter.setUserName(HashUserName("jdoe2"));
    vuka::data::ResetUserNameRequest resetRequest;
    ASSERT_EQ(0, resetter.encryptRequest(resetRequest));
    MessageDispatcher reset(37, 1, resetRequest.SerializeAsString(), outside());
    ASSERT_TRUE(reset.dispatch());
    // Hashing the name again gives the same value, so no copy of what was sent is needed.
    EXPECT_EQ(HashUserName("jdoe2"), m_account->seen().newUserNameHash);
}

// The printed code takes effect: the new password logs on and the old one
// no longer does. A wrong code changes nothing.
TEST_F(LogOnExchangeTest, APasswordResetWithTheCodeReplacesThePassword)
{
    const std::string address = logOnValue("user_email_address");
    const std::string code =
        verifiedCode<VerifyPasswordResetClientPkiHandler, vuka::data::VerifyPasswordResetRequest,
                     vuka::data::VerifyPasswordResetReply>(
            address, 73, &VerifyPasswordResetClientPkiHandler::getDecryptedPasswordResetAuthcode);

    // The wrong code goes first, while the old password still works: had it taken effect, both
    // log-ons below would turn out the other way. The right code must still be good after this
    // failed try.
    resetPassword(address, code + "x", "wrong code's password");
    EXPECT_TRUE(logsOn("jdoe", "correct horse"));
    EXPECT_FALSE(logsOn("jdoe", "wrong code's password"));

    resetPassword(address, code, "new password");
    EXPECT_TRUE(logsOn("jdoe", "new password"));
    EXPECT_FALSE(logsOn("jdoe", "correct horse"));
}

// The same for the user name; a name another user has is refused with the
// unique violation the log-on dialog tells, and changes nothing.
TEST_F(LogOnExchangeTest, AUserNameResetWithTheCodeReplacesTheUserName)
{
    const std::string address = logOnValue("user_email_address");
    const std::string code =
        verifiedCode<VerifyUserNameResetClientPkiHandler, vuka::data::VerifyUserNameResetRequest,
                     vuka::data::VerifyUserNameResetReply>(
            address, 75, &VerifyUserNameResetClientPkiHandler::getDecryptedUserNameResetAuthcode);

    // Taken from the demo data, so the name is sure to belong to another account.
    const std::string taken = StandInDemoData::account(StandInDemoData::RichardId).userName;
    EXPECT_EQ("23505", resetUserName(address, code, taken));
    // Both accounts still log on with their own passwords, so the refusal touched neither.
    EXPECT_TRUE(logsOn("jdoe", "correct horse"));
    EXPECT_TRUE(logsOn(taken, StandInDemoData::account(StandInDemoData::RichardId).password));

    // An empty state is no proof of a change, as a wrong code gives it too; the log-on under the
    // new name is what shows that nothing happened.
    EXPECT_EQ("", resetUserName(address, code + "x", "jdoe3"));
    EXPECT_FALSE(logsOn("jdoe3", "correct horse"));

    EXPECT_EQ("", resetUserName(address, code, "jdoe2"));
    EXPECT_TRUE(logsOn("jdoe2", "correct horse"));
    EXPECT_FALSE(logsOn("jdoe", "correct horse"));
}

TEST_F(LogOnExchangeTest, UnknownAddressGetsNoResetCode)
{
    VerifyPasswordResetClientPkiHandler verifier;
    verifier.setUserEmailAddress("someone.else@example.org");
    vuka::data::VerifyPasswordResetRequest request;
    ASSERT_EQ(0, verifier.encryptRequest(request));
    MessageDispatcher verify(73, 1, request.SerializeAsString(), outside());
    ASSERT_TRUE(verify.dispatch());
    vuka::data::VerifyPasswordResetReply reply;
    ASSERT_TRUE(reply.ParseFromString(verify.getReply()));
    // The server answers an unknown address with a reply that parses but holds no code to decrypt,
    // so the failure appears only here.
    EXPECT_NE(0, verifier.decryptReply(reply));
    EXPECT_EQ("someone.else@example.org", m_account->seen().emailAddress);
}
} // namespace
