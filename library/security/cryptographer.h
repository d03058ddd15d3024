// The process-wide session-key store: the 16-byte session key under a mutex,
// the tables of authorization codes, and locked wrappers around the hash and
// password functions. The dispatcher and the server gateway reach the key
// through getEkey().
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

#include <ace/Singleton.h>
#include <ace/Thread_Mutex.h>

#include "security/crypto.h"

class Cryptographer
{
public:
    // Created on first use under ACE's creation lock, destroyed at exit.
    static Cryptographer *instance();

    virtual ~Cryptographer();

    Cryptographer(const Cryptographer &) = delete;
    Cryptographer &operator=(const Cryptographer &) = delete;

    // The address of the session key itself; callers read and write the 16
    // bytes through it. Null when the mutex cannot be taken.
    unsigned char *getEkey() const;
    // A copy of the 16 key bytes, taken under the mutex; all zero when the
    // mutex cannot be taken.
    std::array<unsigned char, crypto::AesKeyLength> copyEkey() const;

    std::string hashUserName(const std::string &name) const;
    std::string hashPassword(const std::string &password) const;
    std::string hashMessage(const std::string &data) const;
    std::string encodePassword(const std::string &passwordHash) const;
    bool decodePassword(const std::string &passwordHash, const std::string &record) const;

    std::string createPassword(std::size_t length) const;
    std::string createAuthcode() const;

    bool setPasswordResetAuthcode(const std::string &authcodeKey, const std::string &authcode);
    std::string getPasswordResetAuthcode(const std::string &authcodeKey) const;
    bool delPasswordResetAuthcode(const std::string &authcodeKey);

    bool setUserNameResetAuthcode(const std::string &authcodeKey, const std::string &authcode);
    std::string getUserNameResetAuthcode(const std::string &authcodeKey) const;
    bool delUserNameResetAuthcode(const std::string &authcodeKey);

    bool setUserEmailAddressResetAuthcode(const std::string &authcodeKey, const std::string &authcode);
    std::string getUserEmailAddressResetAuthcode(const std::string &authcodeKey) const;
    bool delUserEmailAddressResetAuthcode(const std::string &authcodeKey);

    bool setMultiFactorAuthenticationAuthcode(int authcodeKey, const std::string &authcode);
    std::string getMultiFactorAuthenticationAuthcode(int authcodeKey) const;
    bool delMultiFactorAuthenticationAuthcode(int authcodeKey);

    // True when the key is all zero and no password or user-name reset is
    // pending; false when the mutex cannot be taken.
    bool isClear() const;
    // Zeroes the key and forgets pending password and user-name resets:
    // 0, or -1 when the mutex cannot be taken.
    int clear();
    // Zeroes the key alone: the pending resets of the log-on dialog are not
    // the session's.
    void clearEkey();

private:
    friend class ACE_Singleton<Cryptographer, ACE_Thread_Mutex>;
    Cryptographer();

    using TextTable = std::unordered_map<std::string, std::string>;

    bool setAuthcode(TextTable &table, const std::string &authcodeKey, const std::string &authcode);
    std::string getAuthcode(const TextTable &table, const std::string &authcodeKey) const;
    bool delAuthcode(TextTable &table, const std::string &authcodeKey);
    std::string createPasswordLocked(std::size_t length) const;

    mutable ACE_Thread_Mutex m_mutex;
    mutable std::array<unsigned char, crypto::AesKeyLength> m_ekey{};
    TextTable m_passwordResetAuthcodes;
    TextTable m_userNameResetAuthcodes;
    TextTable m_userEmailAddressResetAuthcodes;
    std::unordered_map<int, std::string> m_multiFactorAuthenticationAuthcodes;
};
