/*
 * Turns two stored hashes and the client's time into encrypted request fields, and an encrypted
 * reply into session values and a filled user record. Each value travels as a pair of bytes and
 * length and goes through the base class's encryptValue or decryptValue on its own. The steps
 * return a status, and the first failure ends the sequence. The user's values are driven by a
 * table: decryptUser walks UserValues and keeps each plaintext in the buffer of the same index.
 * The hashes must be set before encrypting, and the getters of decrypted values need a successful
 * decryption first.
 */
#include "security/authenticateuserclientpkihandler.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "consistency.h"
#include "security/crypto.h"

namespace {
using Reply = vuka::data::AuthenticateUserReply;
using User = vuka::data::User;

// A decimal reply value as the server writes it: leading white space and a
// sign, then digits up to the first non-digit. No digits, or a value outside
// 32 bits, is no value.
std::optional<std::int32_t> parseDecimal(const std::string &text)
{
    const char *begin = text.c_str();
    char *end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would make a good value fail.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // The limits are tested on the wider type, before the cast could change the value:
    // "2147483648" converts without ERANGE but is refused here. "12abc" gives 12, while "abc"
    // leaves end at begin and gives no value.
    if (end == begin || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Keeps the bit pattern for the unsigned fields, whose values arrive as signed decimals: "-1"
// becomes 4294967295. The text "4294967295" itself does not get this far, as parseDecimal refuses
// it.
std::uint32_t bits(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// One user value of the reply: its field pair and where it goes in the user.
struct UserValue
{
    // Pointers to the reply's getters, so that one loop can read every pair.
    const std::string &(Reply::*bytes)() const;
    std::int32_t (Reply::*length)() const;
    // Selects the setter: true uses storeDecimal, false storeText. The setter not selected is null
    // in the table and must not be called.
    bool decimal;
    void (*storeText)(User &, const std::string &);
    void (*storeDecimal)(User &, std::int32_t);
};

// The order sets both the order of decryption and the index of each plaintext's buffer.
// UserValueCount must change together with the entries: with too few, the remaining elements would
// hold null getters that decryptUser would call through. The setters are lambdas without captures,
// since only those convert to plain function pointers. Those that write to the security descriptor
// go through its mutable accessor, which creates the nested message on first use.
const UserValue UserValues[AuthenticateUserClientPkiHandler::UserValueCount] = {
    {&Reply::encrypted_user_id, &Reply::encrypted_user_id_len, true, nullptr,
     [](User &u, std::int32_t v) { u.set_user_id(v); }},
    {&Reply::encrypted_user_group_id, &Reply::encrypted_user_group_id_len, true, nullptr,
     [](User &u, std::int32_t v) { u.set_user_group_id(v); }},
    {&Reply::encrypted_user_name, &Reply::encrypted_user_name_len, false,
     [](User &u, const std::string &t) { u.set_user_name(t); }, nullptr},
    {&Reply::encrypted_user_last_name, &Reply::encrypted_user_last_name_len, false,
     [](User &u, const std::string &t) { u.set_user_last_name(t); }, nullptr},
    {&Reply::encrypted_user_first_name, &Reply::encrypted_user_first_name_len, false,
     [](User &u, const std::string &t) { u.set_user_first_name(t); }, nullptr},
    {&Reply::encrypted_user_middle_name, &Reply::encrypted_user_middle_name_len, false,
     [](User &u, const std::string &t) { u.set_user_middle_name(t); }, nullptr},
    {&Reply::encrypted_user_description, &Reply::encrypted_user_description_len, false,
     [](User &u, const std::string &t) { u.set_user_description(t); }, nullptr},
    {&Reply::encrypted_user_email_address, &Reply::encrypted_user_email_address_len, false,
     [](User &u, const std::string &t) { u.set_user_email_address(t); }, nullptr},
    {&Reply::encrypted_user_properties, &Reply::encrypted_user_properties_len, true, nullptr,
     [](User &u, std::int32_t v) { u.set_user_properties(bits(v)); }},
    {&Reply::encrypted_user_creation_date, &Reply::encrypted_user_creation_date_len, false,
     [](User &u, const std::string &t) { u.set_user_creation_date(t); }, nullptr},
    {&Reply::encrypted_active, &Reply::encrypted_active_len, true, nullptr,
     [](User &u, std::int32_t v) { u.mutable_user_security_descriptor()->set_active(bits(v)); }},
    {&Reply::encrypted_active_region, &Reply::encrypted_active_region_len, false,
     [](User &u, const std::string &t) { u.mutable_user_security_descriptor()->set_active_region(t); },
     nullptr},
    {&Reply::encrypted_active_from, &Reply::encrypted_active_from_len, false,
     [](User &u, const std::string &t) { u.mutable_user_security_descriptor()->set_active_from(t); },
     nullptr},
    {&Reply::encrypted_active_to, &Reply::encrypted_active_to_len, false,
     [](User &u, const std::string &t) { u.mutable_user_security_descriptor()->set_active_to(t); }, nullptr},
    {&Reply::encrypted_audits, &Reply::encrypted_audits_len, true, nullptr,
     [](User &u, std::int32_t v) { u.mutable_user_security_descriptor()->set_audits(bits(v)); }},
    {&Reply::encrypted_password, &Reply::encrypted_password_len, false,
     [](User &u, const std::string &t) { u.mutable_user_security_descriptor()->set_password(t); }, nullptr},
    {&Reply::encrypted_permissions, &Reply::encrypted_permissions_len, true, nullptr,
     [](User &u, std::int32_t v) { u.mutable_user_security_descriptor()->set_permissions(bits(v)); }},
    {&Reply::encrypted_session_duration, &Reply::encrypted_session_duration_len, true, nullptr,
     [](User &u, std::int32_t v) { u.mutable_user_security_descriptor()->set_session_duration(v); }},
    {&Reply::encrypted_expiration_date, &Reply::encrypted_expiration_date_len, false,
     [](User &u, const std::string &t) { u.mutable_user_security_descriptor()->set_expiration_date(t); },
     nullptr},
    {&Reply::encrypted_expiration_action, &Reply::encrypted_expiration_action_len, true, nullptr,
     [](User &u, std::int32_t v) { u.mutable_user_security_descriptor()->set_expiration_action(bits(v)); }},
    {&Reply::encrypted_user_security_descriptor_password_length,
     &Reply::encrypted_user_security_descriptor_password_length_len, true, nullptr,
     [](User &u, std::int32_t v) { u.set_user_security_descriptor_password_length(v); }},
    {&Reply::encrypted_user_folder_id, &Reply::encrypted_user_folder_id_len, true, nullptr,
     [](User &u, std::int32_t v) { u.set_user_folder_id(v); }},
    {&Reply::encrypted_user_message_folder_id, &Reply::encrypted_user_message_folder_id_len, true, nullptr,
     [](User &u, std::int32_t v) { u.set_user_message_folder_id(v); }},
};
} // namespace

// Zeroes the secrets while the members still own their memory; their own destructors, which run
// after this body, would only free it. The encrypted buffers hold ciphertext and are left to those
// destructors.
AuthenticateUserClientPkiHandler::~AuthenticateUserClientPkiHandler()
{
    WipeText(m_userNameHash);
    WipeText(m_userPasswordHash);
    wipe(m_decryptedServerTimestamp, m_decryptedServerTimestampLen);
    wipe(m_decryptedServerEncryptionKey, m_decryptedServerEncryptionKeyLen);
    wipe(m_decryptedServerSessionId, m_decryptedServerSessionIdLen);
    // After a reply that failed part way, the buffers not reached are still null, and wipe passes
    // over their contents.
    for (std::size_t i = 0; i < UserValueCount; ++i)
        wipe(m_decryptedUserValues[i], m_decryptedUserValueLens[i]);
}

// Takes the hash, not the name itself. It must be non-empty and set before encryptUserName, which
// encrypts whatever is stored at that moment.
void AuthenticateUserClientPkiHandler::setUserNameHash(const std::string &userNameHash)
{
    BRINDLEX_CHECK(!userNameHash.empty());
    m_userNameHash = userNameHash;
}

// The same rule as for the name's hash: non-empty, and set before encryptUserPassword runs.
void AuthenticateUserClientPkiHandler::setUserPasswordHash(const std::string &userPasswordHash)
{
    BRINDLEX_CHECK(!userPasswordHash.empty());
    m_userPasswordHash = userPasswordHash;
}

// Encrypts all three values before it sets the first field, which is what leaves the request
// untouched on failure. The status returned is that of the first step that failed; later steps are
// not run.
int AuthenticateUserClientPkiHandler::encryptRequest(vuka::data::AuthenticateUserRequest &request)
{
    int status = encryptUserName();
    if (status == AUTH_CODE_SUCCESS)
        status = encryptUserPassword();
    if (status == AUTH_CODE_SUCCESS)
        status = encryptTimestamp();
    if (status != AUTH_CODE_SUCCESS)
        return status;
    // Ciphertext is binary and may contain zero bytes, so toText copies by length and the count is
    // sent beside it.
    request.set_encrypted_user_name(toText(m_encryptedUserName, m_encryptedUserNameLen));
    request.set_encrypted_user_name_len(static_cast<std::int32_t>(m_encryptedUserNameLen));
    request.set_encrypted_user_password(toText(m_encryptedUserPassword, m_encryptedUserPasswordLen));
    request.set_encrypted_user_password_len(static_cast<std::int32_t>(m_encryptedUserPasswordLen));
    request.set_encrypted_client_time_stamp(toText(m_encryptedTimestamp, m_encryptedTimestampLen));
    request.set_encrypted_client_time_stamp_len(static_cast<std::int32_t>(m_encryptedTimestampLen));
    return AUTH_CODE_SUCCESS;
}

int AuthenticateUserClientPkiHandler::encryptUserName()
{
    return encryptValue(m_userNameHash, m_encryptedUserName, m_encryptedUserNameLen);
}

int AuthenticateUserClientPkiHandler::encryptUserPassword()
{
    return encryptValue(m_userPasswordHash, m_encryptedUserPassword, m_encryptedUserPasswordLen);
}

// Formats the inherited m_timestamp at the time of the call. getClientTimestamp therefore returns
// the text that was encrypted only as long as m_timestamp has not changed since.
int AuthenticateUserClientPkiHandler::encryptTimestamp()
{
    return encryptValue(getClientTimestamp(), m_encryptedTimestamp, m_encryptedTimestampLen);
}

// Recovers the session values first and the user last. On failure the members keep what earlier
// steps decrypted and the user may be partly filled, so results may be used only after
// AUTH_CODE_SUCCESS.
int AuthenticateUserClientPkiHandler::decryptReply(const vuka::data::AuthenticateUserReply &reply,
                                                   vuka::data::User &user)
{
    int status = decryptServerTimestamp(reply);
    if (status == AUTH_CODE_SUCCESS)
        status = decryptServerEncryptionKey(reply);
    if (status == AUTH_CODE_SUCCESS)
        status = decryptServerSessionId(reply);
    if (status == AUTH_CODE_SUCCESS)
        status = decryptUser(reply, user);
    return status;
}

// Hands on the length exactly as the reply states it; decryptValue checks it against the bytes
// present. The key and session id steps below rely on the same check.
int AuthenticateUserClientPkiHandler::decryptServerTimestamp(const vuka::data::AuthenticateUserReply &reply)
{
    return decryptValue(reply.encrypted_server_time_stamp(), reply.encrypted_server_time_stamp_len(),
                        m_decryptedServerTimestamp, m_decryptedServerTimestampLen);
}

int AuthenticateUserClientPkiHandler::decryptServerEncryptionKey(
    const vuka::data::AuthenticateUserReply &reply)
{
    return decryptValue(reply.encrypted_encryption_key(), reply.encrypted_encryption_key_len(),
                        m_decryptedServerEncryptionKey, m_decryptedServerEncryptionKeyLen);
}

int AuthenticateUserClientPkiHandler::decryptServerSessionId(const vuka::data::AuthenticateUserReply &reply)
{
    return decryptValue(reply.encrypted_session_id(), reply.encrypted_session_id_len(),
                        m_decryptedServerSessionId, m_decryptedServerSessionIdLen);
}

// Stores each value as soon as it is decrypted. If the entry at index 5 fails, those at 0 to 4 are
// already in the user, so a caller that must keep an old record intact should pass a fresh one.
int AuthenticateUserClientPkiHandler::decryptUser(const vuka::data::AuthenticateUserReply &reply,
                                                  vuka::data::User &user)
{
    for (std::size_t i = 0; i < UserValueCount; ++i) {
        const UserValue &value = UserValues[i];
        Buffer &plain = m_decryptedUserValues[i];
        // A reference, so that the length lands in the member and the destructor later wipes the
        // right number of bytes.
        std::size_t &plainLength = m_decryptedUserValueLens[i];
        const int status = decryptValue((reply.*value.bytes)(), (reply.*value.length)(), plain, plainLength);
        if (status != AUTH_CODE_SUCCESS)
            return status;
        // An empty plaintext gives an empty text: a text field stores it, but for a decimal field
        // parseDecimal finds no digits and the reply fails.
        const std::string text = toText(plain, plainLength);
        if (!value.decimal) {
            value.storeText(user, text);
            continue;
        }
        const std::optional<std::int32_t> number = parseDecimal(text);
        // A value that decrypts but is no 32-bit number gets the same status as a failed
        // decryption, so callers handle one kind of unreadable reply.
        if (!number)
            return AUTH_CODE_DECRYPT_FAILED;
        value.storeDecimal(user, *number);
    }
    return AUTH_CODE_SUCCESS;
}

// Valid only after decryptServerTimestamp has succeeded; until then the buffer is null and its
// length 0.
std::string AuthenticateUserClientPkiHandler::getDecryptedServerTimestamp() const
{
    BRINDLEX_CHECK(m_decryptedServerTimestampLen && m_decryptedServerTimestamp);
    return toText(m_decryptedServerTimestamp, m_decryptedServerTimestampLen);
}

// Needs a successful decryptServerEncryptionKey. The returned string is a copy that the
// destructor's wipe does not reach, so clearing it falls to the caller.
std::string AuthenticateUserClientPkiHandler::getDecryptedServerEncryptionKey() const
{
    BRINDLEX_CHECK(m_decryptedServerEncryptionKeyLen && m_decryptedServerEncryptionKey);
    return toText(m_decryptedServerEncryptionKey, m_decryptedServerEncryptionKeyLen);
}

// Needs a successful decryptServerSessionId, and likewise returns a copy that belongs to the
// caller.
std::string AuthenticateUserClientPkiHandler::getDecryptedServerSessionId() const
{
    BRINDLEX_CHECK(m_decryptedServerSessionIdLen && m_decryptedServerSessionId);
    return toText(m_decryptedServerSessionId, m_decryptedServerSessionIdLen);
}

std::string AuthenticateUserClientPkiHandler::getClientTimestamp() const
{
    return formatTimestamp(m_timestamp);
}
