/*
 * Runs a small encrypted-message server on a loopback port, in one thread, for tests to talk to.
 * Each connection carries one request: it is read, matched to a session, decrypted, checked for
 * secrets and recorded, then answered from a queued reply, a handler or by echo. Tests steer it
 * from their own thread through setters, and the state shared that way is guarded by one mutex,
 * which is released before handlers, observers or socket calls run. An eventfd wakes the waiting
 * polls when the server is to stop. A chosen misbehaviour bends the connection or the reply in one
 * specific way.
 */
#include "support/standinserver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <gtest/gtest.h>

#include "support/standinsecretsguard.h"

namespace {
constexpr std::uint32_t kWireBlockLength = 16; // IV and tag
constexpr std::size_t kGcmNonceLength = 12;
// Upper limit for the sum of the five block lengths a header announces, 536870912 bytes. It is
// checked before a buffer of that size is allocated, so a damaged header cannot ask for gigabytes.
constexpr std::uint64_t kMaxRequestBlocks = 512u * 1024u * 1024u;
// Limits one wait for more bytes, not a whole request: readExact() starts it again after each
// piece that arrives.
constexpr int kPeerTimeoutMs = 10000;
constexpr int kSilenceLimitMs = 60000;
constexpr int kTrickleIntervalMs = 100;
constexpr int kReplyDelayMs = 400;
// The major error code for both cases in which a request cannot be placed: its body does not
// decrypt, or its session is not known here.
constexpr std::int32_t kDecryptionAuthenticationError = 81;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-128-GCM on the stand-in's side, written against EVP directly: 12-byte
// nonce (the first 12 of the 16 IV bytes), no additional data, 16-byte tag.
std::string gcmEncrypt(const std::string &plain, const StandInServer::Key &key, const std::string &ivec,
                       std::string &tag)
{
    // The smart pointer frees the context on the throwing path as well. A failed allocation gives
    // null, which the condition below tests before anything uses it.
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string cipher(plain.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    // The tag needs its 16 bytes beforehand, because the control call writes straight into the
    // string's buffer.
    tag.assign(kWireBlockLength, '\0');
    // The calls depend on their order, which the short-circuiting keeps: the tag exists only once
    // the final call has succeeded, so it is fetched last.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, key.data(),
                           reinterpret_cast<const unsigned char *>(ivec.data())) != 1 ||
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(cipher.data()), &written,
                          reinterpret_cast<const unsigned char *>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(cipher.data()) + written,
                            &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kWireBlockLength),
                            tag.data()) != 1)
        throw std::runtime_error("stand-in server: AES-GCM encryption failed");
    cipher.resize(static_cast<std::size_t>(written + finalWritten));
    return cipher;
}

// Gives nothing for any failure, be it a wrong key, altered bytes or a block of unusable length,
// so the caller cannot tell these apart. The tag is taken by value because the control call wants
// a non-const pointer.
std::optional<std::string> gcmDecrypt(const std::string &cipher, const StandInServer::Key &key,
                                      const std::string &ivec, std::string tag)
{
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string plain(cipher.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    // The lengths are checked before the first EVP call, which is given bare pointers and would
    // read 12 nonce bytes and 16 tag bytes regardless. The tag must be set before the final call,
    // since that is where it is compared; until then the plain text is unverified and must not be
    // returned.
    if (!context || ivec.size() < kGcmNonceLength || tag.size() != kWireBlockLength ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, key.data(),
                           reinterpret_cast<const unsigned char *>(ivec.data())) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(plain.data()), &written,
                          reinterpret_cast<const unsigned char *>(cipher.data()),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kWireBlockLength),
                            tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(plain.data()) + written,
                            &finalWritten) != 1)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(written + finalWritten));
    return plain;
}

std::string randomBytes(std::size_t length)
{
    std::string bytes(length, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), static_cast<int>(length)) != 1)
        throw std::runtime_error("stand-in server: RAND_bytes failed");
    return bytes;
}

std::uint32_t readLittleEndian(const char *bytes)
{
    // Going through unsigned char avoids sign extension: a byte 0x80 held in a signed char would
    // otherwise set all the higher bits. The bytes 50 00 00 00 give 0x50, that is 80.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

std::uint32_t readBigEndian(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 |
           std::uint32_t{b[3]};
}

void appendField(std::string &out, std::uint32_t value, bool bigEndian)
{
    for (int i = 0; i < 4; ++i) {
        // Big-endian shifts run 24, 16, 8, 0 and little-endian ones 0, 8, 16, 24. The value 1 is
        // thus written as 00 00 00 01 or as 01 00 00 00.
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

bool sendAll(int connection, const char *data, std::size_t length)
{
    while (length > 0) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE, and an interrupted call is simply repeated.
        const ssize_t sent = ::send(connection, data, length, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}
} // namespace

StandInServer::StandInServer() = default;

StandInServer::~StandInServer()
{
    // The thread must be joined before its member is destroyed, because destroying a joinable
    // std::thread terminates the program.
    stop();
}

void StandInServer::start()
{
    // A second start while running changes nothing, so the port stays the same. After stop() the
    // thread is no longer joinable, and a new start opens a new socket.
    if (m_thread.joinable())
        return;
    // The client program ignores SIGPIPE so that a peer closing early fails a
    // write instead of ending the process; tests talking to this server need
    // the same.
    std::signal(SIGPIPE, SIG_IGN);

    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        throw std::runtime_error("stand-in server: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, so test programs running side by side do not
    // collide. getsockname() then overwrites the address with the real port, which is why it has
    // to follow bind().
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listenFd, 16) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("stand-in server: cannot listen on the loopback address");
    m_port = ntohs(address.sin_port);
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0)
        throw std::runtime_error("stand-in server: eventfd failed");
    // Started last, because run() uses both descriptors without a lock and they must be in place
    // by then.
    m_thread = std::thread([this] { run(); });
}

void StandInServer::stop()
{
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        // The counter is never read back, so the eventfd stays readable and each later poll on it
        // returns at once. One write therefore ends whatever wait the thread is in and those that
        // follow.
        [[maybe_unused]] const ssize_t written = ::write(m_stopFd, &one, sizeof one);
        m_thread.join();
    }
    // The descriptors are closed only after the join, as the thread polls them until it ends. This
    // also cleans up after a start that threw before it had a thread, and the -1 below keeps a
    // repeated stop, such as the destructor's, from closing them twice.
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    if (m_stopFd >= 0)
        ::close(m_stopFd);
    m_listenFd = -1;
    m_stopFd = -1;
    reportSecretsCarried();
}

// Reported here, on the test's own thread once the server's has ended, so the
// failure belongs to the test that sent the requests.
void StandInServer::reportSecretsCarried()
{
    // Taking the list also empties it, so the stop made by the destructor does not report the same
    // secrets again.
    const std::vector<std::string> carried = takeSecretsCarried();
    if (carried.empty())
        return;
    std::string list;
    for (const std::string &secret : carried)
        list += "\n  " + secret;
    ADD_FAILURE() << "requests carried secrets that their operations may not:" << list;
}

void StandInServer::setSecretsGuard(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_secretsGuard = on;
}

// Supplies the logged-on user for requests that match no session opened here. The function is
// called on the server's thread, so it must cope with that.
void StandInServer::setSessionUser(std::function<std::int32_t()> sessionUserId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessionUserId = std::move(sessionUserId);
}

std::vector<std::string> StandInServer::takeSecretsCarried()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_secretsCarried, {});
}

// Must be called without the mutex held, since it locks it itself, twice: once to read the
// switches and once to store the findings. The body is parsed between the two, so tests calling a
// setter do not wait for it.
void StandInServer::guard(const Received &request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_secretsGuard || !m_recording)
            return;
    }
    // Without plain text there is nothing to look through.
    if (!request.decrypted)
        return;
    std::vector<std::string> found = StandInSecretsGuard::secretsIn(
        request.field(MajorOpcode), request.field(MinorOpcode), request.sessionUserId, request.plainBody);
    if (found.empty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_secretsCarried.insert(m_secretsCarried.end(), found.begin(), found.end());
}

void StandInServer::setHandler(std::int32_t majorOpcode, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers[majorOpcode] = std::move(handler);
}

// Replies for one operation queue up and are used one per request, in the order given, ahead of
// any handler. When the queue is empty the handler takes over again.
void StandInServer::answerNext(std::int32_t majorOpcode, Reply reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nextReplies[majorOpcode].emplace_back(std::move(reply));
}

void StandInServer::hangUpNext(std::int32_t majorOpcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The empty entry takes a place in the same queue as the replies, so a reply, a hang-up and
    // another reply can be lined up for three successive requests.
    m_nextReplies[majorOpcode].emplace_back(std::nullopt);
}

void StandInServer::forgetSessionNext(std::int32_t majorOpcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forgetSessionOpcodes.insert(majorOpcode);
}

void StandInServer::refuse(std::int32_t majorOpcode, std::int32_t majorErcode, std::int32_t minorErcode)
{
    // Installed as a handler, so it lasts until another handler replaces it, and replies queued
    // for the operation still go first.
    setHandler(majorOpcode, [majorErcode, minorErcode](const std::string &, const Received &) {
        return Reply{majorErcode, minorErcode, std::string()};
    });
}

std::vector<std::string> StandInServer::bodiesSent(std::int32_t majorOpcode) const
{
    std::vector<std::string> bodies;
    // requests() hands back a copy made under the lock, so the loop works without it while the
    // server goes on recording. A request that did not decrypt fails the test but still adds its
    // empty body, which keeps positions in line with the requests.
    for (const Received &request : requests())
        if (request.field(MajorOpcode) == majorOpcode) {
            EXPECT_TRUE(request.decrypted) << "a request of operation " << majorOpcode << " did not decrypt";
            bodies.push_back(request.plainBody);
        }
    return bodies;
}

std::vector<std::int32_t> StandInServer::majorOpcodes() const
{
    std::vector<std::int32_t> majors;
    for (const Received &request : requests())
        majors.push_back(request.field(MajorOpcode));
    return majors;
}

void StandInServer::failParse(std::int32_t majorOpcode)
{
    ADD_FAILURE() << "a request of operation " << majorOpcode << " does not parse as the expected message";
}

void StandInServer::setMisbehaviour(Misbehaviour misbehaviour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_misbehaviour = misbehaviour;
}

// This key serves requests that name no open session. For an open session the key given to
// openSession() is used instead.
void StandInServer::setSessionKey(const Key &key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_key = key;
}

StandInServer::Key StandInServer::sessionKey() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_key;
}

// Requests of such an operation are read without looking for a session, even when their header
// names one that is open.
void StandInServer::readUnderZeroKey(std::int32_t majorOpcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zeroKeyOpcodes.insert(majorOpcode);
}

void StandInServer::setSessionId(std::int32_t sessionId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessionId = sessionId;
}

std::int32_t StandInServer::sessionId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessionId;
}

// Meant to be callable from within a handler, which runs without the lock. The reply being
// prepared then carries the new session id but is still encrypted under the request's key. From
// the first call on, a request naming an unknown session is refused instead of falling back to the
// common key.
void StandInServer::openSession(std::int32_t sessionId, const Key &key, std::int32_t userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[sessionId] = Session{key, userId};
    m_openedSession = sessionId;
    m_sessionsOpened = true;
}

void StandInServer::endSession(std::int32_t sessionId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the entry goes; the mark that sessions have been opened stays, so a later request under
    // this id is answered with the error.
    m_sessions.erase(sessionId);
}

void StandInServer::endEverySession()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions.clear();
}

std::size_t StandInServer::sessionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessions.size();
}

void StandInServer::setRecording(bool recording)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Turning this off also turns the secrets check off, since guard() asks for both switches.
    m_recording = recording;
}

std::vector<StandInServer::Received> StandInServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void StandInServer::run()
{
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The stop signal is looked at before the listening socket, so connections still waiting
        // to be accepted are not served once a stop was asked for.
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int connection = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        ++m_connectionCount;
        // Connections are served one after the other, and the close follows here whatever serve()
        // did. Each early return in there therefore reaches the client as a connection that ends
        // without a full reply.
        serve(connection);
        ::close(connection);
    }
}

void StandInServer::serve(int connection)
{
    Misbehaviour misbehaviour;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Read once per connection, so a change made while a request is under way applies from the
        // next connection on.
        misbehaviour = m_misbehaviour;
    }
    if (misbehaviour == Misbehaviour::ResetOnFirstBytes) {
        // Waiting for the first bytes makes sure the client's connect has
        // completed and its write is under way when the reset comes.
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        ::poll(fds, 2, kPeerTimeoutMs);
        // Lingering switched on with a time of 0 makes the close in run() send a reset instead of
        // an orderly end of stream.
        const linger resetOnClose{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
        return;
    }
    if (misbehaviour == Misbehaviour::Silence) {
        waitForPeerOrStop(connection);
        return;
    }
    std::shared_ptr<const std::string> prepared;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Sharing ownership keeps these bytes alive while they are sent, even if a test sets
        // another prepared reply meanwhile.
        prepared = m_preparedReply;
    }
    if (prepared) {
        answerPrepared(connection, *prepared);
        return;
    }
    Received request;
    if (!readRequest(connection, request))
        return;
    if (misbehaviour == Misbehaviour::DelayedReply) {
        pollfd fds[1] = {{m_stopFd, POLLIN, 0}};
        // Polling only the stop descriptor works as a sleep that can be interrupted: 0 means the
        // 400 ms have passed, anything else ends the connection without a reply.
        if (::poll(fds, 1, kReplyDelayMs) != 0)
            return;
    }
    answer(connection, request, misbehaviour);
}

// Returns how many bytes arrived, which is less than asked for at end of stream, on an error,
// after a timeout or on a stop. Callers compare it with the full length: a peer that closes after
// 50 of 80 header bytes gives 50, and the request is dropped.
std::size_t StandInServer::readExact(int connection, char *buffer, std::size_t length)
{
    std::size_t done = 0;
    while (done < length) {
        // Read what is there first; wait only when nothing is.
        const ssize_t got = ::recv(connection, buffer + done, length - done, MSG_DONTWAIT);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            break;
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, kPeerTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || fds[1].revents != 0)
            break;
    }
    return done;
}

void StandInServer::waitForPeerOrStop(int connection)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSilenceLimitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // POLLRDHUP is asked for instead of POLLIN, because the client's unread request would make
        // the socket readable at once. The short 100 ms wait lets the loop check its deadline even
        // if nothing happens.
        pollfd fds[2] = {{connection, POLLRDHUP, 0}, {m_stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, 100);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready > 0 && (fds[1].revents != 0 || (fds[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0))
            return;
    }
}

bool StandInServer::readRequest(int connection, Received &request)
{
    char header[HeaderLength];
    if (readExact(connection, header, HeaderLength) != HeaderLength)
        return false;
    request.raw.assign(header, HeaderLength);
    request.header[ByteOrder] = readLittleEndian(header);
    // The first field is 1 in the sender's byte order. The bytes 01 00 00 00 read as 1, so the
    // rest is little-endian; 00 00 00 01 read as 0x01000000, so the rest is big-endian.
    const bool bigEndian = request.header[ByteOrder] != 1;
    for (std::size_t i = 1; i < FieldCount; ++i)
        request.header[i] = bigEndian ? readBigEndian(header + 4 * i) : readLittleEndian(header + 4 * i);

    // Added up in 64 bits because five 32-bit lengths can exceed 32: two lengths of 0x80000000
    // would sum to 0 and pass the limit.
    const std::uint64_t total = std::uint64_t{request.header[HmacLength]} + request.header[IvecLength] +
                                request.header[AtagLength] + request.header[CodeLength] +
                                request.header[BodyLength];
    if (total > kMaxRequestBlocks)
        return false;
    request.raw.resize(HeaderLength + total);
    if (readExact(connection, request.raw.data() + HeaderLength, total) != total)
        return false;
    // The order must match both the length fields in the header and the blocks on the wire. With
    // lengths 0, 16, 16, 32 and 0 after the 80-byte header, the IV starts at 80, the tag at 96 and
    // the code at 112, and the message ends at 144.
    std::string *blocks[] = {&request.hmac, &request.ivec, &request.atag, &request.code, &request.body};
    std::size_t offset = HeaderLength;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t length = request.header[HmacLength + i];
        blocks[i]->assign(request.raw, offset, length);
        offset += length;
    }

    std::function<std::int32_t()> sessionUserId;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // What is sent before there is a session is never a session's.
        const bool beforeSession = m_zeroKeyOpcodes.count(request.field(MajorOpcode)) != 0;
        const auto held = m_sessions.find(request.field(SessionId));
        if (!beforeSession && held != m_sessions.end()) {
            request.key = held->second.key;
            request.session = held->first;
            request.sessionUserId = held->second.userId;
        } else {
            if (!beforeSession)
                request.key = m_key;
            // Once clients log on, one that names no session held here is
            // answered as the server answers a session it does not know,
            // whatever its body.
            request.sessionForgotten = !beforeSession && m_sessionsOpened;
            sessionUserId = m_sessionUserId;
        }
        const auto forgotten = m_forgetSessionOpcodes.find(request.field(MajorOpcode));
        // Applies to one request: the entry is removed as it is used. The request was already
        // given its key above, so its body can still be decrypted and recorded although the answer
        // will be an error.
        if (forgotten != m_forgetSessionOpcodes.end()) {
            m_forgetSessionOpcodes.erase(forgotten);
            request.sessionForgotten = true;
            // A restart forgets the session for good: the client's requests
            // under it fail until it logs on again. Before a log-on there is
            // no session, and only this request fails.
            if (!beforeSession) {
                if (request.session)
                    m_sessions.erase(*request.session);
                request.session.reset();
                m_sessionsOpened = true;
            }
        }
    }
    // Called after the lock is released, since the function may itself call into this server and
    // the mutex cannot be locked twice by one thread.
    if (sessionUserId)
        request.sessionUserId = sessionUserId();
    const Key &key = request.key;
    // A request without a code block has nothing to decrypt and counts as decrypted, with an empty
    // plain body.
    if (request.code.empty()) {
        request.decrypted = true;
    } else if (auto plain = gcmDecrypt(request.code, key, request.ivec, request.atag)) {
        request.plainBody = std::move(*plain);
        request.decrypted = true;
    }
    guard(request);
    // Recorded before the answer goes out, so a test that has received its reply finds the request
    // in the list.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_recording)
        m_requests.push_back(request);
    return true;
}

void StandInServer::answer(int connection, const Received &request, Misbehaviour misbehaviour)
{
    Reply reply;
    Handler handler;
    // Two levels of optional keep three cases apart: no outer value means nothing was queued, an
    // empty inner one means hang up, and otherwise there is a reply to send.
    std::optional<std::optional<Reply>> next;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_handlers.find(request.field(MajorOpcode));
        if (found != m_handlers.end())
            handler = found->second;
        const auto queued = m_nextReplies.find(request.field(MajorOpcode));
        if (queued != m_nextReplies.end() && !queued->second.empty()) {
            next = std::move(queued->second.front());
            queued->second.pop_front();
        }
        // Clears an id left by an openSession() call made outside a handler, so that only a
        // session opened while this request is handled changes the id in its reply.
        m_openedSession.reset();
    }
    if (next && !*next)
        return;
    // The error outranks a queued reply, which has been taken off its queue all the same. The
    // handler is not run, so such a request changes nothing behind it.
    if (!request.decrypted || request.sessionForgotten)
        reply.majorErcode = kDecryptionAuthenticationError;
    else if (next)
        reply = **next;
    else if (handler)
        reply = handler(request.plainBody, request);
    else
        reply.body = request.plainBody;

    Key key;
    std::int32_t sessionId;
    std::function<void()> sending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        key = request.key;
        // A server that cannot place the session echoes the id it was sent.
        sessionId = m_openedSession            ? *m_openedSession
                    : request.sessionForgotten ? request.field(SessionId)
                    : request.session          ? *request.session
                                               : m_sessionId;
        m_openedSession.reset();
        sending = m_sendingObserver;
    }
    // An id set in the reply itself outranks all the choices above.
    if (reply.sessionId)
        sessionId = *reply.sessionId;
    const std::string wire = wireReply(request, reply, key, sessionId, misbehaviour);
    if (sending)
        sending();
    if (misbehaviour == Misbehaviour::TrickleReply) {
        trickle(connection, wire);
        return;
    }
    // The whole request was read, so closing sends a clean end of stream.
    sendAll(connection, wire.data(), wire.size());
}

std::string StandInServer::wireReply(const Received &request, const Reply &reply, Key key,
                                     std::int32_t sessionId, Misbehaviour misbehaviour)
{
    // The key came by value, so flipping bits here spoils this one reply and leaves the session's
    // key as it was.
    if (misbehaviour == Misbehaviour::WrongKey)
        key[0] ^= 0x5A;

    // A fresh IV for each reply built here, as GCM must not use a nonce twice under one key. The
    // random tag is sent only when there is nothing to encrypt; otherwise gcmEncrypt() replaces
    // it.
    std::string ivec = randomBytes(kWireBlockLength);
    std::string atag = randomBytes(kWireBlockLength);
    std::string code;
    std::string body;
    if (misbehaviour == Misbehaviour::PlainBodyWithoutCipher)
        body = reply.body;
    else if (!reply.body.empty())
        code = gcmEncrypt(reply.body, key, ivec, atag);
    // Done after encrypting, so the 12 nonce bytes are still the right ones and only the block's
    // length is unusual.
    if (misbehaviour == Misbehaviour::IvecLength12)
        ivec.resize(12);
    if (misbehaviour == Misbehaviour::AtagLength20)
        atag.append(4, '\0');
    // An empty reply would leave nothing to cut, so 16 random bytes stand in: the header announces
    // 16 and 8 are sent.
    if (misbehaviour == Misbehaviour::CutCodeBlock && code.empty())
        code = randomBytes(kWireBlockLength);

    std::array<std::uint32_t, FieldCount> fields{};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    fields[ByteOrder] = 1;
    fields[SessionId] = static_cast<std::uint32_t>(sessionId);
    fields[MessageId] = 0;
    fields[MajorProtocol] = 1;
    fields[MinorProtocol] = 0;
    fields[MajorOpcode] =
        reply.majorOpcode ? static_cast<std::uint32_t>(*reply.majorOpcode) : request.header[MajorOpcode];
    fields[MinorOpcode] = request.header[MinorOpcode];
    fields[MajorErcode] = static_cast<std::uint32_t>(reply.majorErcode);
    fields[MinorErcode] = static_cast<std::uint32_t>(reply.minorErcode);
    // The tm structure counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
    fields[Year] = static_cast<std::uint32_t>(utc.tm_year + 1900);
    fields[Month] = static_cast<std::uint32_t>(utc.tm_mon + 1);
    fields[Day] = static_cast<std::uint32_t>(utc.tm_mday);
    fields[Hour] = static_cast<std::uint32_t>(utc.tm_hour);
    fields[Minute] = static_cast<std::uint32_t>(utc.tm_min);
    fields[Second] = static_cast<std::uint32_t>(utc.tm_sec);
    fields[HmacLength] = 0;
    fields[IvecLength] = static_cast<std::uint32_t>(ivec.size());
    fields[AtagLength] = static_cast<std::uint32_t>(atag.size());
    fields[CodeLength] = static_cast<std::uint32_t>(code.size());
    fields[BodyLength] = static_cast<std::uint32_t>(body.size());
    if (misbehaviour == Misbehaviour::OversizedCodeLength)
        fields[CodeLength] = UINT32_MAX;
    // Each length alone, 1610612736, fits a signed 32-bit integer, but the two together,
    // 3221225472, do not. A client has to check the sum as well as the parts.
    if (misbehaviour == Misbehaviour::OversizedTotal) {
        fields[CodeLength] = 0x60000000u;
        fields[BodyLength] = 0x60000000u;
    }

    // The byte order field is swapped along with the others, so the header remains readable for a
    // client that heeds it.
    const bool bigEndian = misbehaviour == Misbehaviour::ByteSwappedHeader;
    std::string wire;
    wire.reserve(HeaderLength + ivec.size() + atag.size() + code.size() + body.size());
    for (const std::uint32_t field : fields)
        appendField(wire, field, bigEndian);

    switch (misbehaviour) {
    case Misbehaviour::CloseAfter79HeaderBytes:
        wire.resize(HeaderLength - 1);
        break;
    case Misbehaviour::OversizedCodeLength:
    // Only the header goes out; the blocks it announces never follow.
    case Misbehaviour::OversizedTotal:
        break;
    case Misbehaviour::CutCodeBlock:
        wire.append(ivec).append(atag).append(code, 0, code.size() / 2);
        break;
    default:
        wire.append(ivec).append(atag).append(code).append(body);
        break;
    }
    return wire;
}

void StandInServer::trickle(int connection, const std::string &wire)
{
    for (const char byte : wire) {
        if (!sendAll(connection, &byte, 1))
            return;
        // Doubles as the pause between bytes and as the check for a stop. A reply without a body
        // has 80 + 16 + 16 = 112 bytes and so takes about 11 seconds.
        pollfd fds[1] = {{m_stopFd, POLLIN, 0}};
        if (::poll(fds, 1, kTrickleIntervalMs) != 0)
            return;
    }
}

void StandInServer::setPreparedReply(const Reply &reply)
{
    // A made-up request, there only to supply the two opcodes that wireReply() copies into the
    // header.
    Received request;
    request.header[MajorOpcode] = 41;
    request.header[MinorOpcode] = 1;
    // Built once with the key and session id of this moment; later changes to either do not reach
    // it. It is built before taking the lock, because sessionKey() and sessionId() lock the same
    // mutex.
    auto wire = std::make_shared<const std::string>(
        wireReply(request, reply, sessionKey(), sessionId(), Misbehaviour::None));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_preparedReply = std::move(wire);
}

bool StandInServer::answerPrepared(int connection, const std::string &wire)
{
    // Read the request whole, as a server must, but neither keep nor decrypt it.
    char header[HeaderLength];
    if (readExact(connection, header, HeaderLength) != HeaderLength)
        return false;
    const bool bigEndian = readLittleEndian(header) != 1;
    std::uint64_t total = 0;
    // The five length fields are the last of the header, so the loop runs from the first of them
    // to its end.
    for (std::size_t i = HmacLength; i < FieldCount; ++i)
        total += bigEndian ? readBigEndian(header + 4 * i) : readLittleEndian(header + 4 * i);
    if (total > kMaxRequestBlocks)
        return false;
    // The buffer is a member so that its memory is reused from one request to the next. It is used
    // on the server's thread alone and needs no lock.
    m_scratch.resize(total);
    if (readExact(connection, m_scratch.data(), total) != total)
        return false;
    std::function<void()> sending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        sending = m_sendingObserver;
    }
    if (sending)
        sending();
    return sendAll(connection, wire.data(), wire.size());
}

// The observer runs on the server's thread, after the reply is ready and before its first byte is
// sent.
void StandInServer::setSendingObserver(std::function<void()> observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sendingObserver = std::move(observer);
}
