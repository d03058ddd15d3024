#include "support/scriptedpeer.h"

#include <cstdint>
#include <random>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::size_t HeaderLength = 80;
constexpr std::size_t FirstLengthField = 60;
constexpr std::size_t LengthFieldCount = 5;
// A client that went away without its request, or never hangs up, is given
// up on after this.
constexpr int ReadLimitMs = 10000;

// Up to `length` bytes: fewer when the peer closes or is silent too long.
std::string readUpTo(int connection, std::size_t length)
{
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        pollfd descriptor{connection, POLLIN, 0};
        if (::poll(&descriptor, 1, ReadLimitMs) <= 0)
            break;
        const ssize_t read = ::recv(connection, bytes.data() + done, length - done, 0);
        if (read <= 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    bytes.resize(done);
    return bytes;
}
} // namespace

int ListenOnLoopback(int backlog, unsigned short &port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener, backlog) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

ScriptedPeer::ScriptedPeer(std::string answer)
    : m_answer(std::move(answer))
{
    m_listener = ListenOnLoopback(8, m_port);
    if (m_listener < 0 || ::pipe2(m_stopFd, O_CLOEXEC) != 0)
        return;
    m_thread = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer()
{
    if (m_thread.joinable()) {
        ::close(m_stopFd[1]);
        m_thread.join();
        ::close(m_stopFd[0]);
    }
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string ScriptedPeer::request() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_request;
}

void ScriptedPeer::run()
{
    for (;;) {
        pollfd descriptors[2] = {{m_listener, POLLIN, 0}, {m_stopFd[0], POLLIN, 0}};
        if (::poll(descriptors, 2, -1) < 0 || descriptors[1].revents != 0)
            return;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

// The request is read whole first: a close with unread bytes would reset the
// connection, and the client could lose the answer before it read it.
void ScriptedPeer::answer(int connection)
{
    std::string request = readUpTo(connection, HeaderLength);
    if (request.size() != HeaderLength)
        return;
    std::size_t blocks = 0;
    for (std::size_t field = 0; field < LengthFieldCount; ++field)
        for (std::size_t i = 0; i < 4; ++i)
            blocks += std::size_t{static_cast<unsigned char>(request[FirstLengthField + 4 * field + i])}
                      << (8 * i);
    request += readUpTo(connection, blocks);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_request = request;
    }
    ::send(connection, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
    // Then waits for the client to hang up, as a server that answered does.
    ::shutdown(connection, SHUT_WR);
    readUpTo(connection, 1);
}

const std::vector<ScriptedPeer::OtherProtocol> &ScriptedPeer::OtherProtocols()
{
    static const std::vector<OtherProtocol> protocols = [] {
        std::mt19937 generator(20261214);
        std::string noise(4096, '\0');
        for (char &c : noise)
            c = static_cast<char>(generator());
        return std::vector<OtherProtocol>{
            {"web server",
             "HTTP/1.1 400 Bad Request\r\nServer: nginx\r\nContent-Type: text/html\r\nContent-Length: 150\r\n"
             "Connection: close\r\n\r\n<html>\r\n<head><title>400 Bad Request</title></head>\r\n<body>\r\n"
             "<center><h1>400 Bad "
             "Request</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n"},
            // TLS 1.2's fatal alert "unexpected message": all a TLS server says
            // to bytes that are not a handshake.
            {"TLS server", std::string("\x15\x03\x03\x00\x02\x02\x0a", 7)},
            {"noise", noise},
        };
    }();
    return protocols;
}
