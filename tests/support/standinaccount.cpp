#include "support/standinaccount.h"

#include <cstdio>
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
constexpr std::int32_t kAuthenticateUser = 3;
constexpr std::int32_t kResetPassword = 35;
constexpr std::int32_t kResetUserName = 37;
constexpr std::int32_t kVerifyPasswordReset = 73;
constexpr std::int32_t kVerifyUserNameReset = 75;
constexpr std::int32_t kProtoParseFromString = 9;

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

Bio memoryBio(const std::string &pem)
{
    return Bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
}

std::string lowerHex(const unsigned char *bytes, std::size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

StandInServer::Reply unparsed()
{
    return StandInServer::Reply{kProtoParseFromString, 0, ""};
}
} // namespace

StandInAccount::StandInAccount(StandInServer &server, const std::string &serverPrivateKeyPem,
                               const std::string &clientPublicKeyPem)
    : m_server(server)
    , m_serverPrivateKey(nullptr, EVP_PKEY_free)
    , m_clientPublicKey(nullptr, EVP_PKEY_free)
    , m_sessionId(31337)
    , m_passwordResetCode("pw7k2m")
    , m_userNameResetCode("un4q8z")
{
    Bio privateBio = memoryBio(serverPrivateKeyPem);
    Bio publicBio = memoryBio(clientPublicKeyPem);
    if (privateBio)
        m_serverPrivateKey.reset(PEM_read_bio_PrivateKey(privateBio.get(), nullptr, nullptr, nullptr));
    if (publicBio)
        m_clientPublicKey.reset(PEM_read_bio_PUBKEY(publicBio.get(), nullptr, nullptr, nullptr));
    if (!m_serverPrivateKey || !m_clientPublicKey)
        throw std::runtime_error("stand-in account: cannot read its keys");
    if (RAND_bytes(m_sessionKey.data(), static_cast<int>(m_sessionKey.size())) != 1)
        throw std::runtime_error("stand-in account: RAND_bytes failed");

    m_logOnValues = {
        {"server_time_stamp", "2026-01-02 03:04:05.678901"},
        {"encryption_key", "\\x" + lowerHex(m_sessionKey.data(), m_sessionKey.size())},
        {"session_id", std::to_string(m_sessionId)},
        {"user_id", "42"},
        {"user_group_id", "7"},
        {"user_name", "jdoe"},
        {"user_last_name", "Doe"},
        {"user_first_name", "Jane"},
        {"user_middle_name", "Q."},
        {"user_description", "stand-in account"},
        {"user_email_address", "jane.doe@example.org"},
        {"user_properties", "1"},
        {"user_creation_date", "2024-03-01 10:00:00"},
        {"active", "1048575"},
        {"active_region", "America/New_York"},
        {"active_from", "08:00:00"},
        {"active_to", "18:00:00"},
        {"audits", "-1"},
        {"password", "record-of-the-descriptor"},
        {"permissions", "3"},
        {"session_duration", "60"},
        {"expiration_date", "9999-12-31 00:00:00"},
        {"expiration_action", "2"},
        {"user_security_descriptor_password_length", "8"},
        {"user_folder_id", "100"},
        {"user_message_folder_id", "200"},
    };
    m_emailAddress = logOnValue("user_email_address");

    m_server.setHandler(kAuthenticateUser, [this](const std::string &body, const StandInServer::Received &) {
        return authenticateUser(body);
    });
    m_server.setHandler(
        kVerifyPasswordReset,
        [this](const std::string &body, const StandInServer::Received &) { return verifyReset(body, true); });
    m_server.setHandler(kVerifyUserNameReset,
                        [this](const std::string &body, const StandInServer::Received &) {
                            return verifyReset(body, false);
                        });
    m_server.setHandler(kResetPassword, [this](const std::string &body, const StandInServer::Received &) {
        return reset(body, true);
    });
    m_server.setHandler(kResetUserName, [this](const std::string &body, const StandInServer::Received &) {
        return reset(body, false);
    });
}

StandInAccount::~StandInAccount()
{
    // The server may outlive us; it must not call into a dead account.
    for (const std::int32_t opcode :
         {kAuthenticateUser, kVerifyPasswordReset, kVerifyUserNameReset, kResetPassword, kResetUserName})
        m_server.setHandler(opcode, nullptr);
}

void StandInAccount::setCredentials(const std::string &userNameHash, const std::string &passwordHash)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userNameHash = userNameHash;
    m_passwordHash = passwordHash;
}

void StandInAccount::setEmailAddress(const std::string &emailAddress)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_emailAddress = emailAddress;
}

std::string StandInAccount::logOnValue(const std::string &name) const
{
    for (const auto &[valueName, text] : m_logOnValues)
        if (valueName == name)
            return text;
    throw std::invalid_argument("stand-in account: no log-on value " + name);
}

void StandInAccount::setLogOnValue(const std::string &name, const std::string &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &[valueName, value] : m_logOnValues)
        if (valueName == name) {
            value = text;
            return;
        }
    throw std::invalid_argument("stand-in account: no log-on value " + name);
}

StandInAccount::Seen StandInAccount::seen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

std::string StandInAccount::encryptForClient(const std::string &plain) const
{
    PkeyContext context(EVP_PKEY_CTX_new(m_clientPublicKey.get(), nullptr), EVP_PKEY_CTX_free);
    std::size_t length = 0;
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

bool StandInAccount::decryptFromClient(const std::string &cipher, std::int32_t length,
                                       std::string &plain) const
{
    if (length <= 0 || static_cast<std::size_t>(length) > cipher.size())
        return false;
    PkeyContext context(EVP_PKEY_CTX_new(m_serverPrivateKey.get(), nullptr), EVP_PKEY_CTX_free);
    std::size_t plainLength = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(cipher.data());
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(context.get(), nullptr, &plainLength, in, static_cast<std::size_t>(length)) != 1)
        return false;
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

    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.userNameHash = userNameHash;
    m_seen.passwordHash = passwordHash;
    m_seen.clientTimeStamp = clientTimeStamp;

    vuka::data::AuthenticateUserReply reply;
    reply.set_user_name_found(!userNameHash.empty() && userNameHash == m_userNameHash);
    reply.set_user_password_decoded(reply.user_name_found() && passwordHash == m_passwordHash);
    reply.set_user_session_inserted(reply.user_password_decoded());
    if (reply.user_session_inserted()) {
        const google::protobuf::Descriptor *descriptor = reply.GetDescriptor();
        const google::protobuf::Reflection *reflection = reply.GetReflection();
        for (const auto &[name, text] : m_logOnValues) {
            const std::string cipher = encryptForClient(text);
            reflection->SetString(&reply, descriptor->FindFieldByName("encrypted_" + name), cipher);
            reflection->SetInt32(&reply, descriptor->FindFieldByName("encrypted_" + name + "_len"),
                                 static_cast<std::int32_t>(cipher.size()));
        }
        m_server.setSessionId(m_sessionId);
        // The reply itself still travels under the key the request came with.
        m_server.setSessionKeyAfterReply(m_sessionKey);
    }
    return StandInServer::Reply{0, 0, reply.SerializeAsString()};
}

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

    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.emailAddress = emailAddress;
    if (emailAddress.empty() || emailAddress != m_emailAddress)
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

    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.emailAddress = emailAddress;
    m_seen.resetCode = code;
    const bool accepted =
        emailAddress == m_emailAddress && code == (password ? m_passwordResetCode : m_userNameResetCode);
    if (accepted)
        (password ? m_seen.newPasswordRecord : m_seen.newUserNameHash) = newValue;
    if (password)
        return StandInServer::Reply{0, 0, vuka::data::ResetPasswordReply().SerializeAsString()};
    return StandInServer::Reply{0, 0, vuka::data::ResetUserNameReply().SerializeAsString()};
}
