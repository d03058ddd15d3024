#include "network/replyorigin.h"

#include <utility>

namespace network {

namespace {
// Replies are delivered and judged on the thread that asked.
thread_local const ReplyOrigin *t_innermost = nullptr;
} // namespace

ReplyOrigin::ReplyOrigin(std::optional<ConnectAttempt> attempt)
    : m_attempt(std::move(attempt))
    , m_outer(t_innermost)
{
    t_innermost = this;
}

ReplyOrigin::~ReplyOrigin()
{
    t_innermost = m_outer;
}

std::optional<ConnectAttempt> ReplyOrigin::current()
{
    return t_innermost ? t_innermost->m_attempt : std::nullopt;
}

} // namespace network
