// The exchange that a reply now being judged came from. The gateway names it
// while it delivers a request's reply on the bus, and a caller of the direct
// road while it judges its own: a verdict judged then keeps the server and
// port that request tried (commandreply::JudgePair), whatever other requests
// are sent and answered before its words are told.
#pragma once

#include <optional>

#include "network/connectattempt.h"

namespace network {

class ReplyOrigin
{
public:
    // None for an exchange that never came to a connect.
    explicit ReplyOrigin(std::optional<ConnectAttempt> attempt);
    ~ReplyOrigin();

    ReplyOrigin(const ReplyOrigin &) = delete;
    ReplyOrigin &operator=(const ReplyOrigin &) = delete;

    // The innermost origin named on this thread: a listener of one reply may
    // send a request of its own and hear its reply before the next listener
    // hears the first. None outside every origin.
    static std::optional<ConnectAttempt> current();

private:
    const std::optional<ConnectAttempt> m_attempt;
    const ReplyOrigin *const m_outer;
};

} // namespace network
