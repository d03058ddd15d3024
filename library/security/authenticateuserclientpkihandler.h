// The log-on handshake: protects the user-name hash, the password hash and the
// client's time with the server's public key, and recovers the server's time,
// the session key, the session id and the user's record from the reply with
// the client's private key.
#pragma once

#include <array>
#include <string>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "security/clientpkihandler.h"
#include "user3.pb.h"

class AuthenticateUserClientPkiHandler : public ClientPkiHandler
{
public:
    static constexpr std::size_t UserValueCount = 23;

    // The hashes and every decrypted value are wiped, not just freed.
    ~AuthenticateUserClientPkiHandler() override;

    void setUserNameHash(const std::string &userNameHash);
    void setUserPasswordHash(const std::string &userPasswordHash);

    // Fills the request's three value pairs, or nothing when a step fails.
    int encryptRequest(vuka::data::AuthenticateUserRequest &request);
    int encryptUserName();
    int encryptUserPassword();
    int encryptTimestamp();

    int decryptReply(const vuka::data::AuthenticateUserReply &reply, vuka::data::User &user);
    int decryptServerTimestamp(const vuka::data::AuthenticateUserReply &reply);
    int decryptServerEncryptionKey(const vuka::data::AuthenticateUserReply &reply);
    int decryptServerSessionId(const vuka::data::AuthenticateUserReply &reply);
    int decryptUser(const vuka::data::AuthenticateUserReply &reply, vuka::data::User &user);

    std::string getDecryptedServerTimestamp() const;
    std::string getDecryptedServerEncryptionKey() const;
    std::string getDecryptedServerSessionId() const;
    std::string getClientTimestamp() const;

private:
    std::string m_userNameHash;
    std::string m_userPasswordHash;

    Buffer m_encryptedUserName;
    std::size_t m_encryptedUserNameLen = 0;
    Buffer m_encryptedUserPassword;
    std::size_t m_encryptedUserPasswordLen = 0;
    Buffer m_encryptedTimestamp;
    std::size_t m_encryptedTimestampLen = 0;

    Buffer m_decryptedServerTimestamp;
    std::size_t m_decryptedServerTimestampLen = 0;
    Buffer m_decryptedServerEncryptionKey;
    std::size_t m_decryptedServerEncryptionKeyLen = 0;
    Buffer m_decryptedServerSessionId;
    std::size_t m_decryptedServerSessionIdLen = 0;
    std::array<Buffer, UserValueCount> m_decryptedUserValues;
    std::array<std::size_t, UserValueCount> m_decryptedUserValueLens{};
};
