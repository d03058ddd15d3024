/*
 * The constructor starts a thread that loops in run(), polling the socket and storing each
 * datagram in parsed form, while the test's thread steers it through flags. Both sides touch those
 * flags, the fail-safe time and the stored lines with m_mutex held, and m_changed announces
 * changes in either direction. stopReading() returns once the reader has paused and the queue is
 * full. readAgain(), the fail-safe time or destruction then sets the reader going again.
 */
#include "support/logsocket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <cstring>
#include <regex>
#include <stdexcept>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What the socket is filled with; never a line of the client's.
constexpr char Filling[] = "filling of a log that takes nothing";
constexpr int PollMs = 10;

sockaddr_un addressOf(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null has to fit as well: Linux gives sun_path 108 bytes, so 107 characters
    // is the longest path taken.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

} // namespace

LogSocket::LogSocket(const std::string &path)
    : m_path(path)
{
    m_socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(m_path);
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a log socket at " + m_path);
    // Started last, since run() uses m_socket as soon as it begins.
    m_thread = std::thread(&LogSocket::run, this);
}

LogSocket::~LogSocket()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    // Joined before the socket is closed, so that the reader never polls a descriptor that is
    // gone.
    m_thread.join();
    ::close(m_socket);
    ::unlink(m_path.c_str());
}

void LogSocket::stopReading(int failSafeMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_reading = false;
    m_failSafe = std::chrono::steady_clock::now() + std::chrono::milliseconds(failSafeMs);
    m_changed.notify_all();
    // The reader may still be in poll() or recv() with the mutex released. Filling before it has
    // paused would let it take datagrams out again, and the queue would not stay full.
    m_changed.wait(lock, [this] { return m_paused; });
    lock.unlock();

    // The queue of a datagram socket is full once a sender that does not
    // wait is refused.
    const int filler = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un address = addressOf(m_path);
    if (filler < 0 || ::connect(filler, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot fill the log socket at " + m_path);
    while (::send(filler, Filling, sizeof Filling - 1, MSG_NOSIGNAL) >= 0) {
    }
    ::close(filler);
}

void LogSocket::readAgain()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_reading = true;
    m_changed.notify_all();
}

bool LogSocket::readByFailSafe() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_readByFailSafe;
}

std::vector<LogSocket::Received> LogSocket::received() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

bool LogSocket::waitFor(std::size_t count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // The count is checked before the deadline, so lines already read satisfy even a timeout of 0.
    // Events are processed here because the sender may depend on this thread's loop.
    while (received().size() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, PollMs);
        QThread::msleep(PollMs);
    }
    return true;
}

LogSocket::Received LogSocket::parse(const std::string &datagram)
{
    // "<13>Dec  5 09:04:01 BrindlexClient[4242]: ready" gives 13, "Dec  5 09:04:01",
    // "BrindlexClient[4242]" and "ready"; a one-digit day is padded with a space. A datagram of
    // another form keeps priority -1 and only its raw text.
    static const std::regex form(R"(<(\d+)>([A-Z][a-z]{2} [ 123]\d \d\d:\d\d:\d\d) ([^ ]+\[\d+\]): (.*))");
    Received line;
    line.datagram = datagram;
    std::smatch parts;
    if (std::regex_match(datagram, parts, form)) {
        line.priority = std::stoi(parts[1]);
        line.timestamp = parts[2];
        line.program = parts[3];
        line.message = parts[4];
    }
    return line;
}

// The filling is read and left out like anything else once it reads again.
void LogSocket::run()
{
    std::vector<char> buffer(64 * 1024);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_paused = !m_reading;
        m_changed.notify_all();
        const auto goOn = [this] { return m_reading || m_ending; };
        // While reading is on, the condition holds at once and this does not block. False means
        // the time ran out with neither flag set.
        if (!m_changed.wait_until(lock, m_failSafe, goOn)) {
            m_readByFailSafe = true;
            m_reading = true;
        }
        m_paused = false;
        if (m_ending)
            return;
        // Released while polling, so that the test can read the results or change the flags;
        // PollMs bounds how long a change goes unnoticed.
        lock.unlock();
        pollfd readable{m_socket, POLLIN, 0};
        std::string datagram;
        if (::poll(&readable, 1, PollMs) > 0) {
            const ssize_t size = ::recv(m_socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (size >= 0)
                datagram.assign(buffer.data(), static_cast<std::size_t>(size));
        }
        lock.lock();
        if (!datagram.empty() && datagram != Filling)
            m_received.push_back(parse(datagram));
    }
}
