// What one exchange with the server costs: a dispatch against the stand-in
// server next to a bare loopback TCP exchange of the same size, and the
// AES-128-GCM encryption under both.
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "network/messagedispatcher.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "support/standinserver.h"

namespace {
const std::array<unsigned char, 16> kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

bool readExact(int fd, char *buffer, std::size_t length)
{
    while (length > 0) {
        const ssize_t got = ::recv(fd, buffer, length, 0);
        if (got <= 0)
            return false;
        buffer += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const char *buffer, std::size_t length)
{
    while (length > 0) {
        const ssize_t sent = ::send(fd, buffer, length, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        buffer += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}

// The floor to compare with: one connection per exchange, a length word and
// the bytes out, the same bytes back, nothing else.
class BareEchoServer
{
public:
    BareEchoServer()
    {
        m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listenFd, 16) != 0 ||
            ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("bare echo server: cannot listen");
        m_address = address;
        m_stopFd = ::eventfd(0, EFD_CLOEXEC);
        m_thread = std::thread([this] { run(); });
    }

    ~BareEchoServer()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_stopFd, &one, sizeof one);
        m_thread.join();
        ::close(m_listenFd);
        ::close(m_stopFd);
    }

    const sockaddr_in &address() const { return m_address; }

private:
    void run()
    {
        std::string buffer;
        for (;;) {
            pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0)
                return;
            const int connection = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            std::uint32_t size = 0;
            if (readExact(connection, reinterpret_cast<char *>(&size), sizeof size)) {
                buffer.resize(size);
                if (readExact(connection, buffer.data(), size)) {
                    writeAll(connection, reinterpret_cast<const char *>(&size), sizeof size);
                    writeAll(connection, buffer.data(), size);
                }
            }
            ::close(connection);
        }
    }

    int m_listenFd = -1;
    int m_stopFd = -1;
    sockaddr_in m_address{};
    std::thread m_thread;
};

void BM_BareLoopbackExchange(benchmark::State &state)
{
    BareEchoServer server;
    const std::string body(static_cast<std::size_t>(state.range(0)), 'b');
    std::string reply;
    for (auto _ : state) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&server.address()), sizeof(sockaddr_in)) != 0) {
            state.SkipWithError("connect failed");
            ::close(fd);
            break;
        }
        const std::uint32_t size = static_cast<std::uint32_t>(body.size());
        // Header and body in one gather write, as the message does it.
        iovec parts[2] = {{const_cast<std::uint32_t *>(&size), sizeof size},
                          {const_cast<char *>(body.data()), body.size()}};
        [[maybe_unused]] const ssize_t sent = ::writev(fd, parts, 2);
        std::uint32_t replySize = 0;
        readExact(fd, reinterpret_cast<char *>(&replySize), sizeof replySize);
        reply.resize(replySize);
        readExact(fd, reply.data(), replySize);
        ::close(fd);
        benchmark::DoNotOptimize(reply.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_BareLoopbackExchange)->Arg(1024)->Arg(64 * 1024)->UseRealTime();

void BM_Dispatch(benchmark::State &state)
{
    StandInServer server;
    server.setSessionKey(kKey);
    server.setRecording(false);
    server.start();
    std::memcpy(Cryptographer::instance()->getEkey(), kKey.data(), kKey.size());
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(server.port());
    const std::string body(static_cast<std::size_t>(state.range(0)), 'b');
    for (auto _ : state) {
        MessageDispatcher dispatcher(41, 1, body);
        if (!dispatcher.dispatch()) {
            state.SkipWithError("dispatch failed");
            break;
        }
        benchmark::DoNotOptimize(dispatcher.getReply());
    }
    std::memset(Cryptographer::instance()->getEkey(), 0, kKey.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Dispatch)->Arg(1024)->Arg(64 * 1024)->UseRealTime();

void BM_AesGcmEncrypt(benchmark::State &state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::basic_string<unsigned char> plain(size, 'p');
    std::basic_string<unsigned char> cipher(size, 0);
    std::array<unsigned char, 16> ivec{};
    std::array<unsigned char, 16> tag{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            AesGcmEncrypt(plain.data(), cipher.data(), size, kKey.data(), ivec.data(), tag.data()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AesGcmEncrypt)->Arg(1024)->Arg(1024 * 1024);
} // namespace

BENCHMARK_MAIN();
