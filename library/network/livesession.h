// The session a log-on installed, as one value: the id the server gave it and
// its key. Every request under the session goes out under a Live and under
// nothing else, so no byte of one is ever encrypted under a cleared key or
// sent with the null session id.
#pragma once

#include <array>
#include <optional>

#include "network/codes.h"
#include "security/crypto.h"

namespace session {

class Live
{
public:
    using Key = std::array<unsigned char, crypto::AesKeyLength>;

    // The session the client holds now. None before a log-on installed one,
    // none while the log-on still awaits its second factor, and none once it
    // ended: at a log-off, after the last wrong code, or on the server's word
    // that it no longer holds it. A null id or an all-zero key is never a
    // session, whatever holds them.
    static std::optional<Live> current();
    // The session a request of this major goes out under: the current one,
    // and for the second factor's check and the session's end also the
    // session a log-on installed that awaits its second factor.
    static std::optional<Live> forRequest(common::Opcode major);

    Live(const Live &other) = default;
    Live &operator=(const Live &other) = default;
    // The copy of the key is wiped.
    ~Live();

    int id() const { return m_id; }
    const unsigned char *key() const { return m_key.data(); }

private:
    Live(int id, const Key &key);
    static std::optional<Live> read(bool awaitingSecondFactorWillDo);

    int m_id;
    Key m_key;
};

} // namespace session
