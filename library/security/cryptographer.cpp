/*
 * Keeps one 16-byte key and four tables of pending codes behind a single mutex, and passes hashing
 * and password work on to the free functions of the crypto toolbox. Methods that touch the key or
 * a table take the mutex first and return a fallback result when it cannot be taken. The three
 * tables with text keys share private helpers that do no locking of their own, so they follow the
 * same rules. Reading a code leaves it in its table; it stays there until it is replaced, deleted
 * or, for two of the tables, cleared.
 */
#include "security/cryptographer.h"

#include <algorithm>
#include <cctype>

#include <ace/Guard_T.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "consistency.h"

namespace {
constexpr std::size_t AuthcodeLength = 6;
// sizeof also counts the terminating NUL, so one is taken off. That leaves 31 characters, and an
// index taken modulo 31 runs from 0 to 30 and cannot pick the NUL.
constexpr std::size_t CodeAlphabetSize = sizeof crypto::CodeAlphabet - 1;

// Codes are looked up whatever the casing of the key they were stored under.
std::string normalizedKey(const std::string &key)
{
    BRINDLEX_CHECK(!key.empty());
    std::string lower(key);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 0x7F become where plain char is signed. A key "Bob7" turns into
    // "bob7".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace

Cryptographer *Cryptographer::instance()
{
    return ACE_Singleton<Cryptographer, ACE_Thread_Mutex>::instance();
}

Cryptographer::Cryptographer() = default;

Cryptographer::~Cryptographer()
{
    // A plain memset on an object about to die may be optimised away; OPENSSL_cleanse is made to
    // survive that.
    OPENSSL_cleanse(m_ekey.data(), m_ekey.size());
}

unsigned char *Cryptographer::getEkey() const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, nullptr);
    return m_ekey.data();
}

std::array<unsigned char, crypto::AesKeyLength> Cryptographer::copyEkey() const
{
    // Declared ahead of the guard because the macro returns this object when locking fails.
    std::array<unsigned char, crypto::AesKeyLength> key{};
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, key);
    key = m_ekey;
    return key;
}

std::string Cryptographer::hashUserName(const std::string &name) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return HashUserName(name);
}

std::string Cryptographer::hashPassword(const std::string &password) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return HashPassword(password);
}

std::string Cryptographer::hashMessage(const std::string &data) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return HashMessage(data);
}

// Takes no lock, unlike the hash wrappers above: it works on its argument alone and reads no
// member.
std::string Cryptographer::encodePassword(const std::string &passwordHash) const
{
    return EncodePassword(passwordHash);
}

bool Cryptographer::decodePassword(const std::string &passwordHash, const std::string &record) const
{
    return DecodePassword(passwordHash, record);
}

std::string Cryptographer::createPassword(std::size_t length) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return createPasswordLocked(length);
}

// Calls the helper rather than createPassword(), which would try to take the mutex a second time
// while this method holds it.
std::string Cryptographer::createAuthcode() const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return createPasswordLocked(AuthcodeLength);
}

// The caller must hold the mutex. Each character costs one random byte: a byte of 40 gives 40 % 31
// = 9, which is 'k'. A length of 0 yields an empty string.
std::string Cryptographer::createPasswordLocked(std::size_t length) const
{
    if (!BRINDLEX_CHECK(0 < length))
        return std::string();
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char byte = 0;
        // The exception leaves through the caller's guard, which releases the mutex, and the
        // partly built text is dropped.
        if (RAND_priv_bytes(&byte, 1) != 1)
            throw OpenSSLRuntimeError("RAND_priv_bytes");
        text.push_back(crypto::CodeAlphabet[byte % CodeAlphabetSize]);
    }
    return text;
}

// Expects the caller to hold the mutex, as do getAuthcode() and delAuthcode().
bool Cryptographer::setAuthcode(TextTable &table, const std::string &authcodeKey, const std::string &authcode)
{
    // Both checks are evaluated before the test, so a call that lacks both key and code runs both;
    // joining them with || would stop at the first.
    const bool keyGiven = BRINDLEX_CHECK(!authcodeKey.empty());
    const bool codeGiven = BRINDLEX_CHECK(!authcode.empty());
    if (!keyGiven || !codeGiven)
        return false;
    // A second code for the same key, in whatever casing, replaces the first, so a key has at most
    // one pending code.
    table[normalizedKey(authcodeKey)] = authcode;
    return true;
}

// An empty result means that no code is stored. It cannot be mistaken for a stored code, because
// setAuthcode() refuses empty ones.
std::string Cryptographer::getAuthcode(const TextTable &table, const std::string &authcodeKey) const
{
    const auto found = table.find(normalizedKey(authcodeKey));
    return found == table.end() ? std::string() : found->second;
}

// False means that nothing was stored under the key, so a repeated delete is harmless but reports
// false.
bool Cryptographer::delAuthcode(TextTable &table, const std::string &authcodeKey)
{
    return table.erase(normalizedKey(authcodeKey)) > 0;
}

bool Cryptographer::setPasswordResetAuthcode(const std::string &authcodeKey, const std::string &authcode)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    return setAuthcode(m_passwordResetAuthcodes, authcodeKey, authcode);
}

std::string Cryptographer::getPasswordResetAuthcode(const std::string &authcodeKey) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return getAuthcode(m_passwordResetAuthcodes, authcodeKey);
}

bool Cryptographer::delPasswordResetAuthcode(const std::string &authcodeKey)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    return delAuthcode(m_passwordResetAuthcodes, authcodeKey);
}

bool Cryptographer::setUserNameResetAuthcode(const std::string &authcodeKey, const std::string &authcode)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    return setAuthcode(m_userNameResetAuthcodes, authcodeKey, authcode);
}

std::string Cryptographer::getUserNameResetAuthcode(const std::string &authcodeKey) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return getAuthcode(m_userNameResetAuthcodes, authcodeKey);
}

bool Cryptographer::delUserNameResetAuthcode(const std::string &authcodeKey)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    return delAuthcode(m_userNameResetAuthcodes, authcodeKey);
}

bool Cryptographer::setUserEmailAddressResetAuthcode(const std::string &authcodeKey,
                                                     const std::string &authcode)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    return setAuthcode(m_userEmailAddressResetAuthcodes, authcodeKey, authcode);
}

std::string Cryptographer::getUserEmailAddressResetAuthcode(const std::string &authcodeKey) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    return getAuthcode(m_userEmailAddressResetAuthcodes, authcodeKey);
}

bool Cryptographer::delUserEmailAddressResetAuthcode(const std::string &authcodeKey)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    return delAuthcode(m_userEmailAddressResetAuthcodes, authcodeKey);
}

// Works on its table directly because the shared helpers take text keys. An int key has no casing
// to normalise and any value is accepted; the code must still not be empty, since the getter uses
// an empty string for "not found".
bool Cryptographer::setMultiFactorAuthenticationAuthcode(int authcodeKey, const std::string &authcode)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    if (!BRINDLEX_CHECK(!authcode.empty()))
        return false;
    m_multiFactorAuthenticationAuthcodes[authcodeKey] = authcode;
    return true;
}

std::string Cryptographer::getMultiFactorAuthenticationAuthcode(int authcodeKey) const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, std::string());
    const auto found = m_multiFactorAuthenticationAuthcodes.find(authcodeKey);
    return found == m_multiFactorAuthenticationAuthcodes.end() ? std::string() : found->second;
}

bool Cryptographer::delMultiFactorAuthenticationAuthcode(int authcodeKey)
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    return m_multiFactorAuthenticationAuthcodes.erase(authcodeKey) > 0;
}

// Tests exactly what clear() resets, so the two must be changed together.
bool Cryptographer::isClear() const
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, false);
    const bool keyIsZero = std::all_of(m_ekey.begin(), m_ekey.end(), [](unsigned char b) { return b == 0; });
    return keyIsZero && m_passwordResetAuthcodes.empty() && m_userNameResetAuthcodes.empty();
}

void Cryptographer::clearEkey()
{
    // A void method has no way to report a failed lock: it returns with the key unchanged. Use
    // clear() where the caller must know.
    ACE_GUARD(ACE_Thread_Mutex, guard, m_mutex);
    OPENSSL_cleanse(m_ekey.data(), m_ekey.size());
}

int Cryptographer::clear()
{
    ACE_GUARD_RETURN(ACE_Thread_Mutex, guard, m_mutex, -1);
    OPENSSL_cleanse(m_ekey.data(), m_ekey.size());
    m_passwordResetAuthcodes.clear();
    m_userNameResetAuthcodes.clear();
    return 0;
}
