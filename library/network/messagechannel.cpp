#include "network/messagechannel.h"

#include <ace/INET_Addr.h>

std::chrono::milliseconds MessageChannel::m_connectTimeout = MessageChannel::m_DefaultConnectTimeout;
std::chrono::milliseconds MessageChannel::m_idleTimeout = MessageChannel::m_DefaultIdleTimeout;

namespace {
ACE_Time_Value toTimeValue(std::chrono::milliseconds duration)
{
    ACE_Time_Value value;
    value.msec(static_cast<long>(duration.count()));
    return value;
}
} // namespace

MessageChannel::MessageChannel(unsigned short port, const char *host)
    : m_port(port)
    , m_host(host ? host : "")
{
}

MessageChannel::~MessageChannel()
{
    if (m_sockStream.get_handle() != ACE_INVALID_HANDLE) {
        m_sockStream.close_reader();
        m_sockStream.close();
    }
}

int MessageChannel::connect()
{
    // set() rather than the resolving constructor: the constructor logs a
    // failed look-up itself, and a failed look-up is only a failed connect.
    ACE_INET_Addr serverAddress;
    if (serverAddress.set(m_port, m_host.c_str(), 1, AF_UNSPEC) == -1)
        return -1;
    const ACE_Time_Value timeout = getConnectTimeout();
    if (m_sockConnector.connect(m_sockStream, serverAddress, &timeout) == -1)
        return -1;
    // Every read and write on the stream waits with the idle time-out, and
    // ACE switches a blocking socket to non-blocking and back around each of
    // them; starting out non-blocking spares those system calls.
    if (m_sockStream.enable(ACE_NONBLOCK) == -1)
        return -1;
    return 0;
}

void MessageChannel::setTimeouts(std::chrono::milliseconds connectTimeout,
                                 std::chrono::milliseconds idleTimeout)
{
    m_connectTimeout = connectTimeout;
    m_idleTimeout = idleTimeout;
}

ACE_Time_Value MessageChannel::getConnectTimeout()
{
    return toTimeValue(m_connectTimeout);
}

ACE_Time_Value MessageChannel::getIdleTimeout()
{
    return toTimeValue(m_idleTimeout);
}
