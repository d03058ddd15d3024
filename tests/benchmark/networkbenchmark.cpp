// What one exchange with the server costs: a dispatch against the stand-in
// server (answering from a reply it encrypted beforehand, so that its own
// crypto is not charged to the client) next to the floor any client has to
// pay: a bare loopback TCP exchange of the same size plus one AES-128-GCM
// encryption under a freshly drawn IV and one decryption; and that floor
// speaking the wire to the same stand-in, so that the server's own steps fall
// on both alike. Page faults per exchange, and the peak memory a large reply
// takes.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <memory>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "database/lib/dbid.h"
#include "network/messagedispatcher.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "support/residentmemory.h"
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

bool writeAll(int fd, iovec *parts, int count)
{
    while (count > 0) {
        const ssize_t sent = ::writev(fd, parts, count);
        if (sent <= 0)
            return false;
        std::size_t done = static_cast<std::size_t>(sent);
        while (count > 0 && done >= parts->iov_len) {
            done -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<char *>(parts->iov_base) + done;
            parts->iov_len -= done;
        }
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
                    // One gather write, as the stand-in answers: two writes
                    // would leave the second to wait on the first's ACK.
                    iovec parts[2] = {{&size, sizeof size}, {buffer.data(), size}};
                    writeAll(connection, parts, 2);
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

// Minor page faults of the calling thread so far.
long threadPageFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

void reportPageFaults(benchmark::State &state, long before)
{
    state.counters["faults/op"] = benchmark::Counter(static_cast<double>(threadPageFaults() - before) /
                                                     static_cast<double>(state.iterations()));
}

// One AES-128-GCM context, reused, with the cipher looked up once: the least a
// client must spend on the crypto of one exchange.
class ReusedGcm
{
public:
    ReusedGcm()
        : m_cipher(EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr), EVP_CIPHER_free)
        , m_context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free)
    {
    }

    // Under a freshly drawn IV, written to `ivec`: a sender that used one
    // twice under a key would give GCM away.
    bool encrypt(const unsigned char *plain, unsigned char *cipher, int length, unsigned char *ivec,
                 unsigned char *tag)
    {
        if (RAND_bytes(ivec, 16) != 1)
            return false;
        int written = 0;
        EVP_EncryptInit_ex(m_context.get(), m_cipher.get(), nullptr, kKey.data(), ivec);
        EVP_EncryptUpdate(m_context.get(), cipher, &written, plain, length);
        EVP_EncryptFinal_ex(m_context.get(), cipher + written, &written);
        EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_GET_TAG, 16, tag);
        return true;
    }

    bool decrypt(const unsigned char *cipher, unsigned char *plain, int length, const unsigned char *ivec,
                 unsigned char *tag)
    {
        int written = 0;
        EVP_DecryptInit_ex(m_context.get(), m_cipher.get(), nullptr, kKey.data(), ivec);
        EVP_DecryptUpdate(m_context.get(), plain, &written, cipher, length);
        EVP_CIPHER_CTX_ctrl(m_context.get(), EVP_CTRL_GCM_SET_TAG, 16, tag);
        return EVP_DecryptFinal_ex(m_context.get(), plain + written, &written) == 1;
    }

private:
    std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> m_cipher;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> m_context;
};

// What a floor's client keeps across exchanges: its request, the cipher text
// and the reply's plain text, and the crypto that makes them.
class FloorBuffers
{
protected:
    explicit FloorBuffers(std::size_t size)
        : m_size(size)
        , m_body(size, 'b')
        , m_cipher(size, 0)
        , m_plain(size, 0)
    {
    }

    bool encryptRequest()
    {
        return m_gcm.encrypt(m_body.data(), m_cipher.data(), static_cast<int>(m_size), m_ivec.data(),
                             m_tag.data());
    }

    ReusedGcm m_gcm;
    std::size_t m_size;
    std::basic_string<unsigned char> m_body;
    std::basic_string<unsigned char> m_cipher;
    std::basic_string<unsigned char> m_plain;
    std::string m_reply;
    std::array<unsigned char, 16> m_ivec{};
    std::array<unsigned char, 16> m_tag{};
};

// The floor's client: encrypts, exchanges over a new connection, decrypts,
// all into buffers it keeps.
class FloorClient : private FloorBuffers
{
public:
    explicit FloorClient(std::size_t size)
        : FloorBuffers(size)
    {
    }

    bool exchange()
    {
        if (!encryptRequest())
            return false;
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&m_server.address()), sizeof(sockaddr_in)) !=
            0) {
            ::close(fd);
            return false;
        }
        const std::uint32_t length = static_cast<std::uint32_t>(m_size);
        // Header and cipher text in one gather write, as the message does it.
        iovec parts[2] = {{const_cast<std::uint32_t *>(&length), sizeof length}, {m_cipher.data(), m_size}};
        writeAll(fd, parts, 2);
        std::uint32_t replySize = 0;
        readExact(fd, reinterpret_cast<char *>(&replySize), sizeof replySize);
        m_reply.resize(replySize);
        readExact(fd, m_reply.data(), replySize);
        ::close(fd);
        // The echo is the cipher text under the same IV, so it authenticates.
        return m_gcm.decrypt(reinterpret_cast<const unsigned char *>(m_reply.data()), m_plain.data(),
                             static_cast<int>(replySize), m_ivec.data(), m_tag.data());
    }

private:
    BareEchoServer m_server;
};

// Times `exchange` over the state's rounds after one round to warm the heap,
// so that the faults counted are those of a client that has been running a
// while.
void timeExchanges(benchmark::State &state, const std::function<bool()> &exchange, const char *failure)
{
    exchange();
    const long faults = threadPageFaults();
    for (auto _ : state) {
        if (!exchange()) {
            state.SkipWithError(failure);
            break;
        }
    }
    reportPageFaults(state, faults);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Floor(benchmark::State &state)
{
    FloorClient client(static_cast<std::size_t>(state.range(0)));
    timeExchanges(
        state, [&] { return client.exchange(); }, "floor exchange failed");
}
BENCHMARK(BM_Floor)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->UseRealTime();

// The session the client and the stand-in share, as after a log-on.
constexpr int kNetworkSessionId = 8080;

// The stand-in answers every request with one reply of the given size.
class PreparedServer
{
public:
    unsigned short port() const { return m_server.port(); }

    explicit PreparedServer(std::size_t replySize)
    {
        m_server.setSessionKey(kKey);
        m_server.setSessionId(kNetworkSessionId);
        m_server.setRecording(false);
        m_server.setPreparedReply({0, 0, std::string(replySize, 'r')});
        m_server.start();
        std::memcpy(Cryptographer::instance()->getEkey(), kKey.data(), kKey.size());
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        // Requests go out only under a live session: its id and key.
        MessageDispatcher::setSessionId(kNetworkSessionId);
    }

    ~PreparedServer()
    {
        MessageDispatcher::setSessionId(DbId::m_NullId);
        std::memset(Cryptographer::instance()->getEkey(), 0, kKey.size());
    }

private:
    StandInServer m_server;
};

// The floor's client speaking the wire to the stand-in: the request's header,
// IV, tag and cipher text in one gather write, the reply's header and then its
// blocks in one read each, its code block decrypted. None of the client's
// layers: no exchange wait, no bound on declared lengths, no check of the
// reply's framing or session, no memory kept across threads.
class WireFloorClient : private FloorBuffers
{
public:
    WireFloorClient(unsigned short port, std::size_t size)
        : FloorBuffers(size)
    {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_address.sin_port = htons(port);
    }

    bool exchange()
    {
        using Field = StandInServer::Field;
        if (!encryptRequest())
            return false;
        std::array<std::uint32_t, StandInServer::FieldCount> fields{};
        fields[Field::ByteOrder] = 1;
        fields[Field::SessionId] = kNetworkSessionId;
        fields[Field::MajorProtocol] = 1;
        fields[Field::MajorOpcode] = 41;
        fields[Field::MinorOpcode] = 1;
        fields[Field::IvecLength] = 16;
        fields[Field::AtagLength] = 16;
        fields[Field::CodeLength] = static_cast<std::uint32_t>(m_size);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&m_address), sizeof m_address) != 0) {
            ::close(fd);
            return false;
        }
        // The fields go out as they lie in memory: little-endian here.
        iovec parts[4] = {{fields.data(), sizeof fields},
                          {m_ivec.data(), m_ivec.size()},
                          {m_tag.data(), m_tag.size()},
                          {m_cipher.data(), m_size}};
        std::array<std::uint32_t, StandInServer::FieldCount> reply{};
        bool done =
            writeAll(fd, parts, 4) && readExact(fd, reinterpret_cast<char *>(reply.data()), sizeof reply);
        const std::size_t hmac = reply[Field::HmacLength];
        const std::size_t code = reply[Field::CodeLength];
        m_reply.resize(hmac + reply[Field::IvecLength] + reply[Field::AtagLength] + code +
                       reply[Field::BodyLength]);
        done = done && readExact(fd, m_reply.data(), m_reply.size());
        ::close(fd);
        if (!done || code > m_plain.size())
            return false;
        auto *const blocks = reinterpret_cast<unsigned char *>(m_reply.data()) + hmac;
        return m_gcm.decrypt(blocks + 32, m_plain.data(), static_cast<int>(code), blocks, blocks + 16);
    }

private:
    sockaddr_in m_address{};
};

void BM_WireFloor(benchmark::State &state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    PreparedServer server(size);
    WireFloorClient client(server.port(), size);
    timeExchanges(
        state, [&] { return client.exchange(); }, "wire floor exchange failed");
}
BENCHMARK(BM_WireFloor)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->UseRealTime();

bool dispatchOnce(const std::string &body)
{
    MessageDispatcher dispatcher(41, 1, body);
    const bool dispatched = dispatcher.dispatch();
    benchmark::DoNotOptimize(dispatcher.getReply().data());
    return dispatched;
}

void BM_Dispatch(benchmark::State &state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    PreparedServer server(size);
    const std::string body(size, 'b');
    timeExchanges(
        state, [&] { return dispatchOnce(body); }, "dispatch failed");
}
BENCHMARK(BM_Dispatch)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->UseRealTime();

// Dispatch and both floors in turn, one of each per iteration, so that a
// change in the load of a shared machine falls on all alike; "dispatch/floor"
// and "dispatch/wire floor" are the ratios of their total times.
void BM_DispatchOverFloor(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    PreparedServer server(size);
    FloorClient floor(size);
    WireFloorClient wireFloor(server.port(), size);
    const std::string body(size, 'b');
    const std::function<bool()> turns[] = {[&] { return dispatchOnce(body); },
                                           [&] { return floor.exchange(); },
                                           [&] { return wireFloor.exchange(); }};
    constexpr int turnCount = 3;
    std::array<Clock::duration, turnCount> times{};
    for (const auto &turn : turns)
        turn();
    int first = 0;
    for (auto _ : state) {
        // The order turns every round, so that none pays for coming first.
        bool done = true;
        for (int i = 0; i < turnCount; ++i) {
            const int turn = (first + i) % turnCount;
            const auto started = Clock::now();
            done = turns[turn]() && done;
            times[turn] += Clock::now() - started;
        }
        first = (first + 1) % turnCount;
        if (!done) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    const auto ratio = [&](int floorTurn) {
        return static_cast<double>(times[0].count()) / static_cast<double>(times[floorTurn].count());
    };
    state.counters["dispatch/floor"] = ratio(1);
    state.counters["dispatch/wire floor"] = ratio(2);
}
BENCHMARK(BM_DispatchOverFloor)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024)->UseRealTime();

// A small request and a large reply: how much memory the reply takes at its
// peak, against its own size. The size is beyond glibc's largest mmap
// threshold, so none of it can come from memory the heap already holds.
void BM_ReplyPeakMemory(benchmark::State &state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    PreparedServer server(size);
    const std::string request = "q";
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        residentmemory::ResetPeak();
        const long before = residentmemory::KiB("VmRSS:");
        state.ResumeTiming();
        MessageDispatcher dispatcher(41, 1, request);
        if (!dispatcher.dispatch()) {
            state.SkipWithError("dispatch failed");
            break;
        }
        state.PauseTiming();
        const long peak = residentmemory::KiB("VmHWM:");
        worst = std::max(worst, static_cast<double>(peak - before) * 1024.0 / static_cast<double>(size));
        state.ResumeTiming();
    }
    state.counters["peak/size"] = worst;
}
BENCHMARK(BM_ReplyPeakMemory)->Arg(64 * 1024 * 1024)->Iterations(3)->UseRealTime();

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
