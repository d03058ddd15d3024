// The TCP connection of one wire message: a blocking stream to the server, made
// unconnected and closed with the message, and the time limits of its exchange.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/types.h>
#include <sys/uio.h>

#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>

#include "network/connectattempt.h"

class MessageChannel
{
public:
    MessageChannel(unsigned short port, const char *host);
    virtual ~MessageChannel();

    MessageChannel(const MessageChannel &) = delete;
    MessageChannel &operator=(const MessageChannel &) = delete;

    // 0, or -1 when the host does not resolve or the connection fails or
    // times out. Starts the exchange's clock.
    int connect();

    // How the connect ended, so that a request that got no reply can say
    // whether anybody answered at the server and port it tried.
    using ConnectOutcome = network::ConnectOutcome;
    using ConnectAttempt = network::ConnectAttempt;
    // This channel's connect, once it was tried.
    const ConnectAttempt &connectAttempt() const { return m_attempt; }
    // What answered this channel's connect sent bytes that are not this
    // protocol's.
    void noteAnsweredOutsideProtocol() { m_attempt.answeredOutsideProtocol = true; }

    unsigned short getPort() const { return m_port; }
    const std::string &getHost() const { return m_host; }
    ACE_SOCK_Connector &getSockConnector() { return m_sockConnector; }
    ACE_SOCK_Stream &getSockStream() { return m_sockStream; }

    // Writes every byte of the parts: the count written, or -1.
    ssize_t sendAll(const iovec *parts, int count);
    // Reads up to `length` bytes: fewer when the peer closed, the read failed,
    // the peer went idle too long or the exchange ran out of time.
    std::size_t receiveExact(char *buffer, std::size_t length);
    // The same, scattered over the parts in turn: the count read into all of them.
    std::size_t receiveExact(const iovec *parts, int count);
    // A server that never answers, or trickles its answer, must not hold the
    // user-interface thread for good. The exchange, its connect included, may
    // take the exchange wait, and one second more for each
    // m_SlowestAcceptedRate bytes that have gone out or come in: its time
    // follows what has arrived, never what a header declares. No connect
    // waits longer than the connect time-out, no read or write step longer
    // than the idle time-out, and none past the deadline of an action the
    // exchange serves (network::ActionDeadline). Process-wide; tests shorten them.
    static void setTimeouts(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds idleTimeout,
                            std::chrono::milliseconds exchangeTimeout = m_DefaultExchangeTimeout);

    // The exchange wait in force.
    static std::chrono::milliseconds exchangeTimeout();

    static constexpr std::chrono::milliseconds m_DefaultConnectTimeout{15000};
    static constexpr std::chrono::milliseconds m_DefaultIdleTimeout{60000};
    // The one wait a user's action is held for when the server stops or
    // trickles: the idle time-out, so that no wait is ever a sum of others.
    static constexpr std::chrono::milliseconds m_DefaultExchangeTimeout = m_DefaultIdleTimeout;
    // Bytes a second that earn an exchange one second more.
    static constexpr std::uint64_t m_SlowestAcceptedRate = 256u * 1024u;

private:
    using Clock = std::chrono::steady_clock;

    // When the exchange runs out of time, with what has moved so far.
    Clock::time_point deadline() const;
    // The wait the next blocking step may take, applied to the socket when it
    // is shorter than the one in force; false when the exchange is out of
    // time or the socket refuses the time-out.
    bool boundWait(int option, std::chrono::milliseconds &inForce);
    // False with errno saying why (ETIMEDOUT when the wait ran out).
    bool awaitConnect(int handle, std::chrono::milliseconds wait);
    ConnectOutcome connectOnce();
    // Runs `step` (a sendmsg or recvmsg over what is left of the parts, with
    // the flags given) until every part is done, a step fails or the exchange
    // is out of time. With `tryFirst` the first step does not wait, and only
    // what it left goes on under the wait.
    template <typename Step>
    std::size_t transfer(const iovec *parts, int count, int option, std::chrono::milliseconds &inForce,
                         bool tryFirst, Step step);

    unsigned short m_port;
    std::string m_host;
    ConnectAttempt m_attempt;
    ACE_SOCK_Connector m_sockConnector;
    ACE_SOCK_Stream m_sockStream;
    // Set when the connect starts; the end of time before.
    Clock::time_point m_started = Clock::time_point::max();
    std::uint64_t m_moved = 0;
    // The wait each way has on the socket; none yet before its first blocking step.
    static constexpr std::chrono::milliseconds m_NoWaitSet{-1};
    std::chrono::milliseconds m_sendWait = m_NoWaitSet;
    std::chrono::milliseconds m_receiveWait = m_NoWaitSet;

    static std::chrono::milliseconds m_connectTimeout;
    static std::chrono::milliseconds m_idleTimeout;
    static std::chrono::milliseconds m_exchangeTimeout;
};
