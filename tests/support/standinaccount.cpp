/*
 * Plays the server's part in log-on and in password and user name resets. Each handler parses a
 * protobuf body, decrypts its fields with the server's private key, looks the account up in the
 * store and encrypts what it hands back with the client's public key. A successful log-on also
 * opens a session under a fresh random key. The constructor registers the handlers by opcode and
 * the destructor clears them. m_mutex guards the latest session, the overrides and what the client
 * was seen to send; it is not recursive, so no method may call another that locks it while holding
 * it.
 */
#include "support/standinaccount.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "resetpasswordreply3.pb.h"
#include "resetpasswordrequest3.pb.h"
#include "resetusernamereply3.pb.h"
#include "resetusernamerequest3.pb.h"
#include "verifypasswordresetreply3.pb.h"
#include "verifypasswordresetrequest3.pb.h"
#include "verifyusernameresetreply3.pb.h"
#include "verifyusernameresetrequest3.pb.h"

namespace {
using BioHandle = std::unique_ptr<BIO, decltype(&BIO_free)>;
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// The BIO reads the string in place without copying it, so `pem` must outlive the handle.
BioHandle memoryBio(const std::string &pem)
{
    return BioHandle(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
}

std::string lowerHex(const unsigned char *bytes, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        // High four bits first: the byte 0x3F becomes "3f".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

// The reply to a body that protobuf cannot parse: the server's parse failure codes and no body.
StandInServer::Reply unparsed()
{
    return StandInServer::Reply{StandInServer::ParseFailureMajorErcode,
                                StandInServer::ParseFailureMinorErcode, ""};
}
} // namespace

StandInAccount::StandInAccount(StandInServer &server, StandInStore &store,
                               const std::string &serverPrivateKeyPem, const std::string &clientPublicKeyPem)
    : m_server(server)
    , m_store(store)
    , m_serverPrivateKey(nullptr, EVP_PKEY_free)
    , m_clientPublicKey(nullptr, EVP_PKEY_free)
    , m_passwordResetCode("pw7k2m")
    , m_userNameResetCode("un4q8z")
{
    BioHandle privateBio = memoryBio(serverPrivateKeyPem);
    BioHandle publicBio = memoryBio(clientPublicKeyPem);
    if (privateBio)
        m_serverPrivateKey.reset(PEM_read_bio_PrivateKey(privateBio.get(), nullptr, nullptr, nullptr));
    if (publicBio)
        m_clientPublicKey.reset(PEM_read_bio_PUBKEY(publicBio.get(), nullptr, nullptr, nullptr));
    // Thrown before any handler is registered: the destructor does not run for a constructor that
    // throws, so a handler set earlier would keep a dangling `this`.
    if (!m_serverPrivateKey || !m_clientPublicKey)
        throw std::runtime_error("stand-in account: cannot read its keys");

    // Sent before there is a session: always under the all-zero key.
    for (const std::int32_t opcode :
         {AuthenticateUser, VerifyPasswordReset, VerifyUserNameReset, ResetPassword, ResetUserName})
        m_server.readUnderZeroKey(opcode);
    // The handlers capture `this`, which ties them to the account's lifetime. For the resets, the
    // flag passed on is true for the password and false for the user name.
    m_server.setHandler(AuthenticateUser, [this](const std::string &body, const StandInServer::Received &) {
        return authenticateUser(body);
    });
    m_server.setHandler(
        VerifyPasswordReset,
        [this](const std::string &body, const StandInServer::Received &) { return verifyReset(body, true); });
    m_server.setHandler(VerifyUserNameReset,
                        [this](const std::string &body, const StandInServer::Received &) {
                            return verifyReset(body, false);
                        });
    m_server.setHandler(ResetPassword, [this](const std::string &body, const StandInServer::Received &) {
        return reset(body, true);
    });
    m_server.setHandler(ResetUserName, [this](const std::string &body, const StandInServer::Received &) {
        return reset(body, false);
    });
}

// Clears the same opcodes the constructor registered; an opcode added there has to be added here
// too.
StandInAccount::~StandInAccount()
{
    // The server may outlive us; it must not call into a dead account.
    for (const std::int32_t opcode :
         {AuthenticateUser, VerifyPasswordReset, VerifyUserNameReset, ResetPassword, ResetUserName})
        m_server.setHandler(opcode, nullptr);
}

// Lists the log-on reply's fields as name and text, before encryption. The session entries are
// those of the latest openSession(), so a log-on must open its session before it calls this.
std::vector<std::pair<std::string, std::string>>
StandInAccount::logOnValues(const vuka::data::User &user) const
{
    const vuka::data::SecurityDescriptor &descriptor = user.user_security_descriptor();
    // Bit words travel as the signed decimal of their 32 bits.
    const auto word = [](std::uint32_t bits) { return std::to_string(static_cast<std::int32_t>(bits)); };
    // sessionKey() and sessionId() lock m_mutex themselves, so both are read before this method
    // takes the lock further down.
    const StandInServer::Key sessionKey = this->sessionKey();
    // The names are the reply's field names without their "encrypted_" prefix, and
    // authenticateUser() relies on that. A word with all 32 bits set is sent as "-1", and one with
    // only the top bit set as "-2147483648".
    std::vector<std::pair<std::string, std::string>> values{
        {"server_time_stamp", "2026-01-02 03:04:05.678901"},
        {"encryption_key", "\\x" + lowerHex(sessionKey.data(), sessionKey.size())},
        {"session_id", std::to_string(sessionId())},
        {"user_id", std::to_string(user.user_id())},
        {"user_group_id", std::to_string(user.user_group_id())},
        {"user_name", user.user_name()},
        {"user_last_name", user.user_last_name()},
        {"user_first_name", user.user_first_name()},
        {"user_middle_name", user.user_middle_name()},
        {"user_description", user.user_description()},
        {"user_email_address", user.user_email_address()},
        {"user_properties", word(user.user_properties())},
        {"user_creation_date", user.user_creation_date()},
        {"active", word(descriptor.active())},
        {"active_region", descriptor.active_region()},
        {"active_from", descriptor.active_from()},
        {"active_to", descriptor.active_to()},
        {"audits", word(descriptor.audits())},
        {"password", descriptor.password()},
        {"permissions", word(descriptor.permissions())},
        {"session_duration", std::to_string(descriptor.session_duration())},
        {"expiration_date", descriptor.expiration_date()},
        {"expiration_action", word(descriptor.expiration_action())},
        {"user_security_descriptor_password_length",
         std::to_string(user.user_security_descriptor_password_length())},
        {"user_folder_id", std::to_string(user.user_folder_id())},
        {"user_message_folder_id", std::to_string(user.user_message_folder_id())},
    };
    // Overrides go in last and win over the store's values. One whose name matches no entry has no
    // effect.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &[name, text] : values)
        if (const auto found = m_overrides.find(name); found != m_overrides.end())
            text = found->second;
    return values;
}

// Gives the text a log-on would send for this user, overrides included, without opening a session.
// An unknown user or name throws, so a misspelt name in a test does not pass as an empty value.
std::string StandInAccount::logOnValue(const std::string &name, std::int32_t userId) const
{
    const std::optional<vuka::data::User> user = m_store.find<vuka::data::User>(StandInStore::key(userId));
    if (!user)
        throw std::invalid_argument("stand-in account: no user " + std::to_string(userId));
    for (const auto &[valueName, text] : logOnValues(*user))
        if (valueName == name)
            return text;
    throw std::invalid_argument("stand-in account: no log-on value " + name);
}

// The override holds for every user and each later log-on until it is set again. It changes only
// the text sent: an overridden "encryption_key" or "session_id" leaves the server's real session
// as it was.
void StandInAccount::setLogOnValue(const std::string &name, const std::string &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overrides[name] = text;
}

std::optional<std::int32_t> StandInAccount::userWithEmailAddress(const std::string &emailAddress) const
{
    // Users without an address hold an empty one, so an empty search would otherwise match them.
    if (emailAddress.empty())
        return std::nullopt;
    const auto users = m_store.select<vuka::data::User>(
        [&](const vuka::data::User &user) { return user.user_email_address() == emailAddress; });
    if (users.empty())
        return std::nullopt;
    // If several users share the address, the first one the store's select returns is taken.
    return users.front().user_id();
}

// Returns a copy made under the lock, so a caller can examine it while the server's thread handles
// further requests.
StandInAccount::Seen StandInAccount::seen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

// PKCS#1 v1.5 padding takes 11 bytes of each block, so a 2048-bit key encrypts at most 245 bytes
// here. A longer text throws.
std::string StandInAccount::encryptForClient(const std::string &plain) const
{
    PkeyContext context(EVP_PKEY_CTX_new(m_clientPublicKey.get(), nullptr), EVP_PKEY_CTX_free);
    std::size_t length = 0;
    // With no output buffer, EVP_PKEY_encrypt only reports the size needed; the second call writes
    // the cipher and sets the length really used.
    if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(context.get(), nullptr, &length,
                         reinterpret_cast<const unsigned char *>(plain.data()), plain.size()) != 1)
        throw std::runtime_error("stand-in account: RSA encryption failed");
    std::string cipher(length, '\0');
    if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char *>(cipher.data()), &length,
                         reinterpret_cast<const unsigned char *>(plain.data()), plain.size()) != 1)
        throw std::runtime_error("stand-in account: RSA encryption failed");
    cipher.resize(length);
    return cipher;
}

// Returns false when the length does not fit the cipher or OpenSSL reports an error. The handlers
// ignore the result and go on to compare whatever `plain` then holds.
bool StandInAccount::decryptFromClient(const std::string &cipher, std::int32_t length,
                                       std::string &plain) const
{
    // The length is the client's claim, sent as a field beside the cipher. It is checked before
    // the cast, since a negative value would turn into a huge size.
    if (length <= 0 || static_cast<std::size_t>(length) > cipher.size())
        return false;
    PkeyContext context(EVP_PKEY_CTX_new(m_serverPrivateKey.get(), nullptr), EVP_PKEY_CTX_free);
    std::size_t plainLength = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(cipher.data());
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(context.get(), nullptr, &plainLength, in, static_cast<std::size_t>(length)) != 1)
        return false;
    // The first call reports an upper bound, the key's size, and not the text's length. With a
    // 2048-bit key the buffer starts at 256 bytes and is cut to, say, 40 once the second call has
    // set the real length.
    plain.assign(plainLength, '\0');
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char *>(plain.data()), &plainLength, in,
                         static_cast<std::size_t>(length)) != 1)
        return false;
    plain.resize(plainLength);
    return true;
}

StandInServer::Reply StandInAccount::authenticateUser(const std::string &body)
{
    vuka::data::AuthenticateUserRequest request;
    if (!request.ParseFromString(body))
        return unparsed();
    std::string userNameHash;
    std::string passwordHash;
    std::string clientTimeStamp;
    decryptFromClient(request.encrypted_user_name(), request.encrypted_user_name_len(), userNameHash);
    decryptFromClient(request.encrypted_user_password(), request.encrypted_user_password_len(), passwordHash);
    decryptFromClient(request.encrypted_client_time_stamp(), request.encrypted_client_time_stamp_len(),
                      clientTimeStamp);

    {
        // Recorded before the check, so a refused log-on can be examined too. The lock ends with
        // this block because openSession() and logOnValues() below take it again.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.userNameHash = userNameHash;
        m_seen.passwordHash = passwordHash;
        m_seen.clientTimeStamp = clientTimeStamp;
    }

    const bool nameFound = m_store.knownUserNameHash(userNameHash);
    const std::optional<vuka::data::User> user = m_store.userByCredentials(userNameHash, passwordHash);
    vuka::data::AuthenticateUserReply reply;
    // A known name with a wrong password gives found true, decoded false and inserted false, and
    // no session is opened. A refusal shows in these flags alone: the reply's codes stay 0 either
    // way.
    reply.set_user_name_found(nameFound);
    reply.set_user_password_decoded(nameFound && user.has_value());
    reply.set_user_session_inserted(reply.user_password_decoded());
    if (reply.user_session_inserted()) {
        // The reply itself still travels under the key its request came with,
        // and names the new session in its header.
        openSession(user->user_id());
        const google::protobuf::Descriptor *descriptor = reply.GetDescriptor();
        const google::protobuf::Reflection *reflection = reply.GetReflection();
        // Fills the reply by field name: "user_id" sets encrypted_user_id and
        // encrypted_user_id_len. An entry added to logOnValues() therefore needs both fields in
        // the reply message, since the lookup's result is used unchecked.
        for (const auto &[name, text] : logOnValues(*user)) {
            const std::string cipher = encryptForClient(text);
            reflection->SetString(&reply, descriptor->FindFieldByName("encrypted_" + name), cipher);
            reflection->SetInt32(&reply, descriptor->FindFieldByName("encrypted_" + name + "_len"),
                                 static_cast<std::int32_t>(cipher.size()));
        }
    }
    return StandInServer::Reply{0, 0, reply.SerializeAsString()};
}

// Ends the server's sessions as a restart would. The account keeps its last key and session id,
// and the numbering goes on, so a new session does not reuse an earlier id.
void StandInAccount::restart()
{
    m_server.endEverySession();
}

// Makes a random key, takes the next id and registers both with the server for this user. The
// latest session replaces the one sessionKey() and sessionId() report, while the server is not
// told to end the earlier one.
std::int32_t StandInAccount::openSession(std::int32_t userId)
{
    StandInServer::Key key;
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw std::runtime_error("stand-in account: RAND_bytes failed");
    std::int32_t sessionId;
    {
        // Covers only the account's own fields and is released before the call into the server.
        std::lock_guard<std::mutex> lock(m_mutex);
        sessionId = m_nextSessionId++;
        m_sessionKey = key;
        m_sessionId = sessionId;
    }
    m_server.openSession(sessionId, key, userId);
    return sessionId;
}

StandInServer::Key StandInAccount::sessionKey() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessionKey;
}

std::int32_t StandInAccount::sessionId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessionId;
}

// Answers the first step of a reset: for a known e-mail address, the reset code encrypted for the
// client. The two request types share no base with these fields, so each branch copies out cipher
// and length for the common part.
StandInServer::Reply StandInAccount::verifyReset(const std::string &body, bool password)
{
    std::string cipher;
    std::int32_t length = 0;
    if (password) {
        vuka::data::VerifyPasswordResetRequest request;
        if (!request.ParseFromString(body))
            return unparsed();
        cipher = request.encrypted_user_email_address();
        length = request.encrypted_user_email_address_len();
    } else {
        vuka::data::VerifyUserNameResetRequest request;
        if (!request.ParseFromString(body))
            return unparsed();
        cipher = request.encrypted_user_email_address();
        length = request.encrypted_user_email_address_len();
    }
    std::string emailAddress;
    decryptFromClient(cipher, length, emailAddress);

    // The store is searched before the lock is taken; encryptForClient() may run under it because
    // it does not lock m_mutex.
    const bool known = userWithEmailAddress(emailAddress).has_value();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.emailAddress = emailAddress;
    // An unknown address gets a default reply without a code, but has been recorded as seen.
    if (!known)
        return StandInServer::Reply{};
    const std::string code = encryptForClient(password ? m_passwordResetCode : m_userNameResetCode);
    if (password) {
        vuka::data::VerifyPasswordResetReply reply;
        reply.set_encrypted_password_reset_authcode(code);
        reply.set_encrypted_password_reset_authcode_len(static_cast<std::int32_t>(code.size()));
        return StandInServer::Reply{0, 0, reply.SerializeAsString()};
    }
    vuka::data::VerifyUserNameResetReply reply;
    reply.set_encrypted_user_name_reset_authcode(code);
    reply.set_encrypted_user_name_reset_authcode_len(static_cast<std::int32_t>(code.size()));
    return StandInServer::Reply{0, 0, reply.SerializeAsString()};
}

// Carries out the second step of a reset: the address, the code and the new value arrive together,
// and the store changes only if the code is the one for this kind of reset and the address belongs
// to a user.
StandInServer::Reply StandInAccount::reset(const std::string &body, bool password)
{
    std::string emailAddress;
    std::string code;
    std::string newValue;
    if (password) {
        vuka::data::ResetPasswordRequest request;
        if (!request.ParseFromString(body))
            return unparsed();
        decryptFromClient(request.encrypted_user_email_address(), request.encrypted_user_email_address_len(),
                          emailAddress);
        decryptFromClient(request.encrypted_password_reset_authcode(),
                          request.encrypted_password_reset_authcode_len(), code);
        decryptFromClient(request.encrypted_user_password(), request.encrypted_user_password_len(), newValue);
    } else {
        vuka::data::ResetUserNameRequest request;
        if (!request.ParseFromString(body))
            return unparsed();
        decryptFromClient(request.encrypted_user_email_address(), request.encrypted_user_email_address_len(),
                          emailAddress);
        decryptFromClient(request.encrypted_user_name_reset_authcode(),
                          request.encrypted_user_name_reset_authcode_len(), code);
        decryptFromClient(request.encrypted_user_name(), request.encrypted_user_name_len(), newValue);
    }

    const std::optional<std::int32_t> userId = userWithEmailAddress(emailAddress);
    bool accepted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.emailAddress = emailAddress;
        m_seen.resetCode = code;
        // The user is tested first, so `accepted` implies that userId holds a value; the
        // dereferences below depend on that.
        accepted = userId && code == (password ? m_passwordResetCode : m_userNameResetCode);
        if (accepted)
            (password ? m_seen.newPasswordRecord : m_seen.newUserNameHash) = newValue;
    }
    // A spent code takes effect: the account logs on with the new value from
    // now on, and no longer with the old one.
    if (password) {
        // An accepted but empty password is recorded as seen and not stored. The reply is the same
        // whether or not the code was accepted.
        if (accepted && !newValue.empty())
            m_store.setPasswordRecord(*userId, newValue);
        return StandInServer::Reply{0, 0, vuka::data::ResetPasswordReply().SerializeAsString()};
    }
    vuka::data::ResetUserNameReply reply;
    // A name hash the store refuses is reported as a unique violation in the reply's diagnostics,
    // with the reply's codes still 0. After a wrong code the store is not touched and no
    // diagnostics are set.
    if (accepted && !m_store.setUserNameHash(*userId, newValue))
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), StandInStore::UniqueViolation);
    return StandInServer::Reply{0, 0, reply.SerializeAsString()};
}
