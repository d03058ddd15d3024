#include "network/messagechannel.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <ace/INET_Addr.h>

#include "network/actiondeadline.h"

std::chrono::milliseconds MessageChannel::m_connectTimeout = MessageChannel::m_DefaultConnectTimeout;
std::chrono::milliseconds MessageChannel::m_idleTimeout = MessageChannel::m_DefaultIdleTimeout;
std::chrono::milliseconds MessageChannel::m_exchangeTimeout = MessageChannel::m_DefaultExchangeTimeout;

namespace {
MessageChannel::ConnectOutcome FailedOutcome(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return MessageChannel::ConnectOutcome::Refused;
    // A blocking connect that ran out of its send time-out gives up with
    // EINPROGRESS (or EAGAIN), the connection still unanswered.
    case ETIMEDOUT:
    case EINPROGRESS:
    case EAGAIN:
        return MessageChannel::ConnectOutcome::TimedOut;
    default:
        return MessageChannel::ConnectOutcome::Failed;
    }
}

// A blocking socket waits at most this long in one call (SO_RCVTIMEO or
// SO_SNDTIMEO; on Linux the send time-out also bounds a blocking connect).
bool setWait(int handle, int option, std::chrono::milliseconds wait)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    timeval value{};
    value.tv_sec = static_cast<time_t>(seconds.count());
    value.tv_usec = static_cast<suseconds_t>(std::chrono::microseconds(wait - seconds).count());
    return ::setsockopt(handle, SOL_SOCKET, option, &value, sizeof value) == 0;
}
} // namespace

MessageChannel::MessageChannel(unsigned short port, const char *host)
    : m_port(port)
    , m_host(host ? host : "")
{
}

// A close alone ends both ways: a shutdown first would only cost one more call.
MessageChannel::~MessageChannel()
{
    if (m_sockStream.get_handle() != ACE_INVALID_HANDLE)
        m_sockStream.close();
}

int MessageChannel::connect()
{
    m_attempt = {m_host, m_port, connectOnce()};
    return m_attempt.outcome == ConnectOutcome::Connected ? 0 : -1;
}

MessageChannel::ConnectOutcome MessageChannel::connectOnce()
{
    m_started = Clock::now();
    m_moved = 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline() - m_started);
    if (left.count() <= 0)
        return ConnectOutcome::TimedOut;
    const std::chrono::milliseconds connectWait = std::min(m_connectTimeout, left);
    // set() rather than the resolving constructor: the constructor logs a
    // failed look-up itself, and a failed look-up is only a failed connect.
    ACE_INET_Addr serverAddress;
    if (serverAddress.set(m_port, m_host.c_str(), 1, AF_UNSPEC) == -1)
        return ConnectOutcome::NameNotFound;
    const int handle = ::socket(serverAddress.get_type(), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return ConnectOutcome::Failed;
    // The stream owns the handle from here on and closes it with the message.
    m_sockStream.set_handle(handle);

    // The socket stays blocking for good: the time-outs live on the socket,
    // so no step switches it to non-blocking and back.
    if (!setWait(handle, SO_SNDTIMEO, connectWait))
        return ConnectOutcome::Failed;
    if (::connect(handle, static_cast<const sockaddr *>(serverAddress.get_addr()),
                  serverAddress.get_size()) != 0 &&
        (errno != EINTR || !awaitConnect(handle, connectWait)))
        return FailedOutcome(errno);
    // Each way's wait is put on the socket by its first blocking step, so that
    // an exchange that never blocks to send sets only the receive wait.
    m_sendWait = m_NoWaitSet;
    m_receiveWait = m_NoWaitSet;
    return ConnectOutcome::Connected;
}

bool MessageChannel::awaitConnect(int handle, std::chrono::milliseconds wait)
{
    // A signal broke into the connect; the connection goes on being made in
    // the background, so wait for its outcome instead of starting again.
    const Clock::time_point until = std::min(deadline(), m_started + wait);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd descriptor{handle, POLLOUT, 0};
        const int ready = ::poll(&descriptor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            errno = ETIMEDOUT;
        if (ready <= 0)
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return false;
        errno = error;
        return error == 0;
    }
}

MessageChannel::Clock::time_point MessageChannel::deadline() const
{
    const std::optional<Clock::time_point> action = network::ActionDeadline::inForce();
    if (m_started == Clock::time_point::max())
        return action.value_or(Clock::time_point::max());
    const auto earned = std::chrono::milliseconds(m_moved * 1000 / m_SlowestAcceptedRate);
    const Clock::time_point own = m_started + m_exchangeTimeout + earned;
    return action ? std::min(own, *action) : own;
}

bool MessageChannel::boundWait(int option, std::chrono::milliseconds &inForce)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline() - Clock::now());
    if (left.count() <= 0)
        return false;
    const std::chrono::milliseconds wait = std::min(left, m_idleTimeout);
    if (inForce == m_NoWaitSet || wait < inForce) {
        if (!setWait(m_sockStream.get_handle(), option, wait))
            return false;
        inForce = wait;
    }
    return true;
}

template <typename Step>
std::size_t MessageChannel::transfer(const iovec *parts, int count, int option,
                                     std::chrono::milliseconds &inForce, bool tryFirst, Step step)
{
    constexpr int maxParts = 8;
    iovec pending[maxParts];
    if (count < 0 || count > maxParts)
        return 0;
    std::copy_n(parts, count, pending);
    iovec *next = pending;
    std::size_t total = 0;
    for (;;) {
        // Step past what is done, part by part (empty parts at once).
        while (count > 0 && next->iov_len == 0) {
            ++next;
            --count;
        }
        if (count == 0 || (tryFirst ? deadline() <= Clock::now() : !boundWait(option, inForce)))
            break;
        msghdr message{};
        message.msg_iov = next;
        message.msg_iovlen = static_cast<std::size_t>(count);
        const ssize_t done = step(m_sockStream.get_handle(), &message, tryFirst ? MSG_DONTWAIT : 0);
        if (done < 0 && errno == EINTR)
            continue;
        // What would have to wait goes on as blocking steps under the wait.
        const bool tried = std::exchange(tryFirst, false);
        if (tried && done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (done <= 0)
            break;
        total += static_cast<std::size_t>(done);
        m_moved += static_cast<std::size_t>(done);
        network::ActionDeadline::noteMoved(static_cast<std::size_t>(done));
        std::size_t left = static_cast<std::size_t>(done);
        while (left > 0) {
            const std::size_t taken = std::min(left, next->iov_len);
            next->iov_base = static_cast<char *>(next->iov_base) + taken;
            next->iov_len -= taken;
            left -= taken;
            if (next->iov_len == 0) {
                ++next;
                --count;
            }
        }
    }
    return total;
}

ssize_t MessageChannel::sendAll(const iovec *parts, int count)
{
    std::size_t expected = 0;
    for (int i = 0; i < count; ++i)
        expected += parts[i].iov_len;
    // A request the socket's buffer takes at once goes out without a wait to
    // put on the socket.
    const std::size_t sent =
        transfer(parts, count, SO_SNDTIMEO, m_sendWait, true, [](int handle, msghdr *message, int flags) {
            return ::sendmsg(handle, message, MSG_NOSIGNAL | flags);
        });
    return sent == expected ? static_cast<ssize_t>(sent) : -1;
}

std::size_t MessageChannel::receiveExact(char *buffer, std::size_t length)
{
    const iovec part{buffer, length};
    return receiveExact(&part, 1);
}

std::size_t MessageChannel::receiveExact(const iovec *parts, int count)
{
    return transfer(parts, count, SO_RCVTIMEO, m_receiveWait, false,
                    [](int handle, msghdr *message, int flags) { return ::recvmsg(handle, message, flags); });
}

void MessageChannel::setTimeouts(std::chrono::milliseconds connectTimeout,
                                 std::chrono::milliseconds idleTimeout,
                                 std::chrono::milliseconds exchangeTimeout)
{
    m_connectTimeout = connectTimeout;
    m_idleTimeout = idleTimeout;
    m_exchangeTimeout = exchangeTimeout;
}

std::chrono::milliseconds MessageChannel::exchangeTimeout()
{
    return m_exchangeTimeout;
}
