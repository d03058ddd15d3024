#include "gui/log/systemlogwriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QtGlobal>

#include <ace/Log_Msg.h>
#include <ace/Log_Record.h>

#include "core/lib/processsignals.h"

namespace {

// How long the writer waits for room at a time before it looks again at the
// clock: for the stall it tells and for the end of finish()'s wait.
constexpr int RoomWaitSliceMs = 100;
// The spool's folder in the user's data folder.
constexpr char SpoolFolder[] = "/log-spool";

// How long a log that is gone is left before the writer tries it again.
constexpr std::chrono::milliseconds ReturnWaitSlice(250);

// The system log's severity for an ACE priority, as ACE's own system-log
// backend chooses it; every line goes under the user facility, which that
// backend opens the log for.
int systemLogSeverity(ACE_UINT32 priority)
{
    switch (priority) {
    case LM_TRACE:
    case LM_DEBUG:
        return LOG_DEBUG;
    case LM_STARTUP:
    case LM_SHUTDOWN:
    case LM_INFO:
        return LOG_INFO;
    case LM_NOTICE:
        return LOG_NOTICE;
    case LM_WARNING:
        return LOG_WARNING;
    case LM_CRITICAL:
        return LOG_CRIT;
    case LM_ALERT:
        return LOG_ALERT;
    case LM_EMERGENCY:
        return LOG_EMERG;
    default:
        return LOG_ERR;
    }
}

// The lines of a record's text; the system log takes one line at a time, and
// an empty line is not sent.
std::vector<std::string> systemLogLines(const char *text)
{
    std::vector<std::string> lines;
    const char *start = text;
    for (const char *at = text;; ++at) {
        if (*at == '\n' || *at == '\0') {
            if (at != start)
                lines.emplace_back(start, at);
            if (*at == '\0')
                return lines;
            start = at + 1;
        }
    }
}

// The time as syslog() writes it ("Dec  5 09:04:01", local time), with the
// month's English name whatever the locale.
std::string systemLogTime(std::time_t time)
{
    static constexpr std::array<const char *, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    if (!::localtime_r(&time, &local))
        return "Jan  1 00:00:00";
    char text[32];
    std::snprintf(text, sizeof text, "%s %2d %02d:%02d:%02d",
                  months[static_cast<std::size_t>(local.tm_mon) % 12], local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return text;
}

} // namespace

SystemLogWriter::SystemLogWriter(const std::string &name, const Places &places, const Limits &limits)
    : m_name(name)
    , m_places(places)
    , m_limits(limits)
{
    if (!m_places.spool.empty())
        adoptLeftovers(LogSpool::open(m_places.spool));
    m_thread = std::thread(&SystemLogWriter::run, this);
}

SystemLogWriter::~SystemLogWriter()
{
    finish(std::chrono::milliseconds::zero());
    disconnectSocket();
}

SystemLogWriter::Places SystemLogWriter::clientPlaces()
{
    Places places;
    places.spool =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + SpoolFolder;
    return places;
}

void SystemLogWriter::attachToAce()
{
    ACE_Log_Msg::msg_backend(this);
    ACE_LOG_MSG->set_flags(ACE_Log_Msg::CUSTOM);
}

SystemLogWriter *SystemLogWriter::attached()
{
    return dynamic_cast<SystemLogWriter *>(ACE_Log_Msg::msg_backend());
}

ssize_t SystemLogWriter::log(ACE_Log_Record &record)
{
    std::vector<std::string> lines = systemLogLines(record.msg_data());
    if (lines.empty())
        return 0;
    const int priority = LOG_USER | systemLogSeverity(record.type());
    const std::time_t time = record.time_stamp().sec();
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size();

    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_finishing || heldBytes() + size > m_limits.queuedBytes) {
        ++m_dropped;
        return 0;
    }
    // The count stands where the dropped records would have stood.
    if (m_dropped > 0) {
        keep({{LOG_USER | LOG_ERR, time, droppedText(m_dropped)}, m_dropped});
        m_dropped = 0;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        keep(
            {{priority, time, std::move(lines[i])}, i + 1 == lines.size() ? std::size_t{1} : std::size_t{0}});
    return 0;
}

void SystemLogWriter::adoptLeftovers(LogSpool::Opened opened)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_spool = std::move(opened.own);
    if (!m_spool)
        qWarning("Brindlex Client keeps no log records on the disk: %s", opened.reason.c_str());
    LogSpool::Leftovers leftovers;
    for (std::unique_ptr<LogSpool> &left : opened.left) {
        for (LogSpool::Kept &kept : left->waiting(leftovers)) {
            Line line{std::move(kept.line), 1};
            line.spool = left.get();
            line.at = kept.at;
            ++left->unsent;
            m_queuedBytes += line.text.size();
            m_lines.push_back(std::move(line));
        }
        if (left->unsent == 0)
            left->remove();
        else
            m_leftSpools.push_back(std::move(left));
    }
    // Told after what was left, in the log and in the spool like any line.
    const std::time_t now = std::time(nullptr);
    if (leftovers.unreadable > 0)
        keep({{LOG_USER | LOG_ERR, now, unreadableText(leftovers.unreadable)}, leftovers.unreadable});
    if (leftovers.unsure > 0)
        keep({{LOG_USER | LOG_ERR, now, unsureText(leftovers.unsure)}, leftovers.unsure});
}

void SystemLogWriter::keep(Line line)
{
    if (m_spool) {
        // A signal that ends the process meets no line half written.
        const processsignals::Hold hold;
        if (m_spool->append(line, line.at)) {
            line.spool = m_spool.get();
            ++m_spool->unsent;
            m_spooledBytes += line.text.size();
        } else if (!m_spoolTold) {
            // The line still goes to the log while the client runs.
            m_spoolTold = true;
            qWarning("Brindlex Client cannot keep log records on the disk: %s", std::strerror(errno));
        }
    }
    m_queuedBytes += line.text.size();
    m_lines.push_back(std::move(line));
    m_wake.notify_one();
}

std::size_t SystemLogWriter::heldBytes() const
{
    // Lines the disk did not take, and those a client left, count too.
    return m_spool ? std::max(m_spooledBytes, m_queuedBytes) : m_queuedBytes;
}

// A spool whose every line has gone is emptied, or removed where a client
// that ended left it.
void SystemLogWriter::forgetSent()
{
    const Line &line = m_lines.front();
    m_queuedBytes -= line.text.size();
    if (LogSpool *spool = line.spool; spool && --spool->unsent == 0) {
        if (spool == m_spool.get()) {
            spool->empty();
            m_spooledBytes = 0;
        } else {
            spool->remove();
            m_leftSpools.erase(
                std::find_if(m_leftSpools.begin(), m_leftSpools.end(),
                             [spool](const std::unique_ptr<LogSpool> &left) { return left.get() == spool; }));
        }
    }
    m_lines.pop_front();
    // The log has caught up: a later stall is a new one, told again.
    if (m_lines.empty() && m_dropped == 0)
        m_told = false;
}

// The name and the socket are the writer's own from its construction: ACE's
// logger key names no place here.
int SystemLogWriter::open(const ACE_TCHAR *)
{
    return 0;
}

int SystemLogWriter::reset()
{
    return 0;
}

int SystemLogWriter::close()
{
    return 0;
}

std::size_t SystemLogWriter::finish(std::chrono::milliseconds wait)
{
    if (attached() == this) {
        ACE_LOG_MSG->clr_flags(ACE_Log_Msg::CUSTOM);
        ACE_Log_Msg::msg_backend(nullptr);
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_finishing) {
            m_finishing = true;
            m_deadline = std::chrono::steady_clock::now() + wait;
        }
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();

    const std::lock_guard<std::mutex> lock(m_mutex);
    // The next start sends the count after what waits.
    if (m_spool && m_dropped > 0) {
        keep({{LOG_USER | LOG_ERR, std::time(nullptr), droppedText(m_dropped)}, m_dropped});
        m_dropped = 0;
    }
    std::size_t lost = m_dropped;
    for (const Line &line : m_lines)
        lost += line.records;
    if (m_spool && m_spool->unsent == 0)
        m_spool->remove();
    return lost;
}

std::string SystemLogWriter::droppedText(std::size_t count)
{
    return std::to_string(count) +
           " log records were lost: the system log took none while the queue was full";
}

std::string SystemLogWriter::unreadableText(std::size_t count)
{
    return std::to_string(count) + " log records kept for the system log could not be read";
}

std::string SystemLogWriter::unsureText(std::size_t count)
{
    return std::to_string(count) +
           " log records may not have reached the system log: the client ended while it sent them";
}

void SystemLogWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_lines.empty() || m_dropped > 0 || m_finishing; });
        // Records dropped after every queued one: their count comes last.
        if (m_lines.empty() && m_dropped > 0) {
            keep({{LOG_USER | LOG_ERR, std::time(nullptr), droppedText(m_dropped)}, m_dropped});
            m_dropped = 0;
        }
        if (m_lines.empty())
            return;
        // Lines are only added behind it, which leaves it in place.
        const Line &line = m_lines.front();
        lock.unlock();
        const bool written = deliver(line);
        lock.lock();
        if (!written)
            return;
        forgetSent();
    }
}

// A spooled line is marked as going before it is sent and as gone once the
// log has it, with the signals that end the process held in between: a
// client that ends at any other moment sends it again at its next start, and
// one killed in that moment does not (the line is never sent twice).
bool SystemLogWriter::deliver(const Line &line)
{
    std::size_t consoleOffset = 0;
    const std::string message = format(line, &consoleOffset);
    const auto mark = [&line](LogSpool::Mark mark) {
        if (line.spool)
            line.spool->mark(line.at, mark);
    };
    bool reconnected = false;
    std::size_t sent = 0;
    for (;;) {
        if (m_socket < 0)
            connectSocket();
        if (m_socket < 0) {
            // Without a spool the line goes where syslog() sends it; with one
            // it waits for the log to come back.
            if (!line.spool) {
                writeToConsole(message.substr(consoleOffset));
                return true;
            }
            if (!waitForLog())
                return false;
            continue;
        }
        pollfd room{m_socket, POLLOUT, 0};
        if (sent == 0 && ::poll(&room, 1, 0) == 0) {
            if (!waitForLog())
                return false;
            continue;
        }
        // A stream carries each line with its terminating NUL, as syslog() sends it.
        const std::size_t size = message.size() + (m_stream ? 1 : 0);
        ssize_t written = 0;
        int error = 0;
        {
            const processsignals::Hold hold;
            if (sent == 0)
                mark(LogSpool::Mark::Going);
            written = ::send(m_socket, message.c_str() + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            error = errno;
            if (written >= 0 && sent + static_cast<std::size_t>(written) == size)
                mark(LogSpool::Mark::Gone);
            else if (written < 0 && sent == 0)
                mark(LogSpool::Mark::Waiting);
        }
        if (written >= 0) {
            sent += static_cast<std::size_t>(written);
            if (sent < size)
                continue;
            m_waiting = false;
            return true;
        }
        if (error == EINTR)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK || error == ENOBUFS) {
            if (!waitForLog())
                return false;
            continue;
        }
        // The log went away (a daemon that restarted): once more on a new
        // connection, then the console, as syslog() does, or with a spool
        // the wait for its return.
        disconnectSocket();
        // A line cut short on a stream that broke is sent whole again.
        if (sent > 0)
            mark(LogSpool::Mark::Waiting);
        sent = 0;
        if (reconnected && !line.spool) {
            writeToConsole(message.substr(consoleOffset));
            return true;
        }
        reconnected = true;
    }
}

bool SystemLogWriter::waitForLog()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_waiting) {
        m_waiting = true;
        m_waitingSince = now;
    } else if (!m_told && now - m_waitingSince >= m_limits.stallTime) {
        m_told = true;
        emit stalled();
    }
    if (timeIsUp())
        return false;
    if (m_socket >= 0) {
        pollfd room{m_socket, POLLOUT, 0};
        ::poll(&room, 1, RoomWaitSliceMs);
    } else {
        // Woken early only by the end of finish()'s wait, not by new lines.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, ReturnWaitSlice,
                        [this] { return m_finishing && std::chrono::steady_clock::now() >= m_deadline; });
    }
    return true;
}

bool SystemLogWriter::timeIsUp() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_finishing && std::chrono::steady_clock::now() >= m_deadline;
}

// A socket that is a stream, not a datagram socket, is written as a stream,
// as syslog() does.
void SystemLogWriter::connectSocket()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_places.socket.size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, m_places.socket.c_str(), m_places.socket.size() + 1);
    for (const int type : {SOCK_DGRAM, SOCK_STREAM}) {
        const int handle = ::socket(AF_UNIX, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (handle < 0)
            return;
        if (::connect(handle, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            m_socket = handle;
            m_stream = type == SOCK_STREAM;
            return;
        }
        const int error = errno;
        ::close(handle);
        if (error != EPROTOTYPE)
            return;
    }
}

void SystemLogWriter::disconnectSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

// Never waits: a console that takes nothing loses the line, as a console
// that only root may write does for everyone else.
void SystemLogWriter::writeToConsole(const std::string &message) const
{
    const int handle =
        ::open(m_places.console.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0)
        return;
    const std::string text = message + "\r\n";
    const ssize_t written = ::write(handle, text.data(), text.size());
    static_cast<void>(written);
    ::close(handle);
}

std::string SystemLogWriter::format(const Line &line, std::size_t *consoleOffset) const
{
    std::string message = "<" + std::to_string(line.priority) + ">" + systemLogTime(line.time) + " ";
    *consoleOffset = message.size();
    message += m_name + "[" + std::to_string(::getpid()) + "]: " + line.text;
    return message;
}
