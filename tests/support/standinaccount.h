// The account side of the stand-in server: answers the log-on (3) and the
// password (73, 35) and user-name (75, 37) resets as the server does, with its
// own RSA on OpenSSL, for the users and credentials of the stand-in's store.
// It reads request values with the server's private key, protects reply
// values for the client's public key, hands out the session key and id, and
// records what the client sent.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <openssl/evp.h>

#include "support/standinserver.h"
#include "support/standinstore.h"

class StandInAccount
{
public:
    // The operations it answers, by major opcode.
    static constexpr std::int32_t AuthenticateUser = 3;
    static constexpr std::int32_t ResetPassword = 35;
    static constexpr std::int32_t ResetUserName = 37;
    static constexpr std::int32_t VerifyPasswordReset = 73;
    static constexpr std::int32_t VerifyUserNameReset = 75;

    // What the client sent, as the stand-in decrypted it.
    struct Seen
    {
        std::string userNameHash;
        std::string passwordHash;
        std::string clientTimeStamp;
        std::string emailAddress;
        std::string resetCode;
        std::string newPasswordRecord;
        std::string newUserNameHash;
    };

    // Registers its handlers with `server`; the PEM texts are the server's
    // private key and the client's public key.
    StandInAccount(StandInServer &server, StandInStore &store, const std::string &serverPrivateKeyPem,
                   const std::string &clientPublicKeyPem);
    ~StandInAccount();

    StandInAccount(const StandInAccount &) = delete;
    StandInAccount &operator=(const StandInAccount &) = delete;

    // The plain reply values of a log-on of that user, by the name X of
    // their pair encrypted_X, in reply order: server_time_stamp,
    // encryption_key, session_id, then the 23 values of the user's record;
    // the session's are those of the last session opened.
    std::vector<std::pair<std::string, std::string>> logOnValues(const vuka::data::User &user) const;
    std::string logOnValue(const std::string &name, std::int32_t userId) const;
    // Sends this text in place of the named value at every later log-on.
    void setLogOnValue(const std::string &name, const std::string &text);

    // The server restarts: it no longer holds any session, so a request under
    // the key a client holds does not decrypt, and the next log-on installs
    // a new key and session id.
    void restart();

    // Opens a session for the user on the server, as each successful log-on
    // does: a key and an id of its own, which a log-off ends again, leaving
    // every other session as it is. Returns its id.
    std::int32_t openSession(std::int32_t userId);
    // The session opened last.
    StandInServer::Key sessionKey() const;
    std::int32_t sessionId() const;

    std::string passwordResetCode() const { return m_passwordResetCode; }
    std::string userNameResetCode() const { return m_userNameResetCode; }

    Seen seen() const;

private:
    using Pkey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

    StandInServer::Reply authenticateUser(const std::string &body);
    StandInServer::Reply verifyReset(const std::string &body, bool password);
    StandInServer::Reply reset(const std::string &body, bool password);

    std::string encryptForClient(const std::string &plain) const;
    bool decryptFromClient(const std::string &cipher, std::int32_t length, std::string &plain) const;

    std::optional<std::int32_t> userWithEmailAddress(const std::string &emailAddress) const;

    StandInServer &m_server;
    StandInStore &m_store;
    Pkey m_serverPrivateKey;
    Pkey m_clientPublicKey;
    StandInServer::Key m_sessionKey{};
    std::int32_t m_sessionId = 0;
    std::int32_t m_nextSessionId = 31337;
    std::string m_passwordResetCode;
    std::string m_userNameResetCode;
    std::map<std::string, std::string> m_overrides;

    mutable std::mutex m_mutex;
    Seen m_seen;
};
