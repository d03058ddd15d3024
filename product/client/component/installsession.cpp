#include "product/client/component/installsession.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "authenticateuserreply3.pb.h"
#include "consistency.h"
#include "core/lib/registry.h"
#include "core/proxy/userreader.h"
#include "database/lib/dbid.h"
#include "network/messagedispatcher.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "user3.pb.h"

namespace {

// The session key arrives as "\x" and 32 hexadecimal digits.
constexpr std::size_t hexKeyLen = 34;
constexpr std::size_t AES_EKEY_BLOCK_SIZE = crypto::AesKeyLength;

// Pairs of hexadecimal digits from `from` on, high digit first; stops at the
// first pair that is not hexadecimal, so a short result marks a bad text.
std::string unhex(const std::string &digits, std::size_t from)
{
    const auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(AES_EKEY_BLOCK_SIZE);
    for (std::size_t i = from; i + 1 < digits.size(); i += 2) {
        const int high = value(digits[i]);
        const int low = value(digits[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// A secret's text, wiped on every way out of the scope that holds it.
struct WipedText
{
    std::string text;
    ~WipedText() { WipeText(text); }
};

// A base-10 number within the 32-bit range, and nothing else.
bool parseSessionId(const std::string &text, int &sessionId)
{
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < INT_MIN || value > INT_MAX)
        return false;
    sessionId = static_cast<int>(value);
    return true;
}

} // namespace

namespace logon {

bool InstallSession(const std::string &replyBytes)
{
    vuka::data::AuthenticateUserReply reply;
    vuka::data::User user;
    if (!reply.ParseFromString(replyBytes))
        return false;
    if (!(reply.user_name_found() && reply.user_password_decoded() && reply.user_session_inserted()))
        return false;

    AuthenticateUserClientPkiHandler handler;
    if (handler.decryptReply(reply, user) != AUTH_CODE_SUCCESS)
        return false;

    WipedText hexKey{handler.getDecryptedServerEncryptionKey()};
    if (!BRINDLEX_CHECK(hexKeyLen == hexKey.text.size()))
        return false;
    WipedText unhexRawKey{unhex(hexKey.text, 2)};
    if (!BRINDLEX_CHECK(AES_EKEY_BLOCK_SIZE == unhexRawKey.text.size()))
        return false;
    int sessionId = 0;
    if (!BRINDLEX_CHECK(parseSessionId(handler.getDecryptedServerSessionId(), sessionId)))
        return false;

    unsigned char *ekey = Cryptographer::instance()->getEkey();
    if (!BRINDLEX_CHECK(ekey != nullptr))
        return false;
    // The null id first: no request reads the new key as the old session's.
    MessageDispatcher::setSessionId(DbId::m_NullId);
    std::memcpy(ekey, unhexRawKey.text.data(), AES_EKEY_BLOCK_SIZE);
    MessageDispatcher::setSessionCreationDate(handler.getDecryptedServerTimestamp());
    // A user who gives a second factor has not logged on until the server
    // took it: no window's request goes out under the session before.
    MessageDispatcher::setSessionId(sessionId,
                                    UserReader(user).property(UserProxy::PropertyMultiFactorAuthentication));
    Registry::instance().setUser(user);
    return true;
}

} // namespace logon
