// The TCP connection of one wire message: a blocking ACE stream to the server,
// made unconnected and closed with the message.
#pragma once

#include <chrono>
#include <string>

#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>
#include <ace/Time_Value.h>

class MessageChannel
{
public:
    MessageChannel(unsigned short port, const char *host);
    virtual ~MessageChannel();

    MessageChannel(const MessageChannel &) = delete;
    MessageChannel &operator=(const MessageChannel &) = delete;

    // 0, or -1 when the host does not resolve or the connection fails or
    // times out.
    int connect();

    unsigned short getPort() const { return m_port; }
    const std::string &getHost() const { return m_host; }
    ACE_SOCK_Connector &getSockConnector() { return m_sockConnector; }
    ACE_SOCK_Stream &getSockStream() { return m_sockStream; }

    // A server that never answers must not hold the user-interface thread for
    // good: connect waits at most the connect time-out, and every read or write
    // step at most the idle time-out. Process-wide; tests shorten them.
    static void setTimeouts(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds idleTimeout);
    static ACE_Time_Value getConnectTimeout();
    static ACE_Time_Value getIdleTimeout();

    static constexpr std::chrono::milliseconds m_DefaultConnectTimeout{15000};
    static constexpr std::chrono::milliseconds m_DefaultIdleTimeout{60000};

private:
    unsigned short m_port;
    std::string m_host;
    ACE_SOCK_Connector m_sockConnector;
    ACE_SOCK_Stream m_sockStream;

    static std::chrono::milliseconds m_connectTimeout;
    static std::chrono::milliseconds m_idleTimeout;
};
