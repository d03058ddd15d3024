#include "network/livesession.h"

#include <algorithm>

#include <openssl/crypto.h>

#include "database/lib/dbid.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"

namespace session {

std::optional<Live> Live::current()
{
    return read(false);
}

// Only the code's check, and the end of the session whose code was not
// taken, go out before the second factor is.
std::optional<Live> Live::forRequest(const common::Opcode major)
{
    return read(major == common::Opcode::VerifyMultiFactorAuthenticationAuthcode ||
                major == common::Opcode::TerminateUserSession);
}

std::optional<Live> Live::read(const bool awaitingSecondFactorWillDo)
{
    // The id, its mark and the key are read between two looks at the count
    // of ids set. A log-on sets the null id, then the key, then its id with
    // its mark, so what is read while the count stayed is one session's,
    // never one session's id with another's key.
    for (;;) {
        const unsigned set = MessageDispatcher::getSessionsSet();
        const int id = MessageDispatcher::getSessionId();
        const bool awaiting = MessageDispatcher::awaitsSecondFactor();
        Key key = Cryptographer::instance()->copyEkey();
        const bool zero = std::all_of(key.begin(), key.end(), [](unsigned char byte) { return byte == 0; });
        if (set != MessageDispatcher::getSessionsSet()) {
            OPENSSL_cleanse(key.data(), key.size());
            continue;
        }
        std::optional<Live> live;
        if (id != DbId::m_NullId && !zero && (!awaiting || awaitingSecondFactorWillDo))
            live = Live(id, key);
        OPENSSL_cleanse(key.data(), key.size());
        return live;
    }
}

Live::Live(int id, const Key &key)
    : m_id(id)
    , m_key(key)
{
}

Live::~Live()
{
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

} // namespace session
