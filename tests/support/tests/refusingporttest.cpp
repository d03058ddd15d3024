// The refusing port: a connection to it is refused, and while it is held no
// server can bind its port, not even one that asks to reuse the address as
// Qt's servers do.
#include "support/refusingport.h"

#include <cerrno>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

sockaddr_in loopback(unsigned short port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

TEST(RefusingPortTest, RefusesConnectionsAndKeepsItsPortFromOtherServers)
{
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const sockaddr_in address = loopback(refusing.port());

    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    const int connected = ::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int connectError = errno;
    EXPECT_EQ(connected, -1);
    EXPECT_EQ(connectError, ECONNREFUSED);
    ::close(client);

    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    const int reuse = 1;
    ASSERT_EQ(::setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse), 0);
    const int bound = ::bind(server, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int bindError = errno;
    EXPECT_EQ(bound, -1);
    EXPECT_EQ(bindError, EADDRINUSE);
    ::close(server);
}

} // namespace
