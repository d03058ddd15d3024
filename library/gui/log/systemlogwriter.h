// Writes what the client logs through ACE (audit records, failed checks,
// transport errors) to the system log from a thread of its own. Start-up
// makes it ACE's backend; the thread that logs only keeps the line, so a
// system log that takes nothing (a stuck log daemon) never holds a window.
// With a spool (LogSpool) a line is on the disk before the thread that logs
// goes on, and waits there, whatever ends the client, until the log has
// taken it: a log that is gone (a daemon that restarts) is tried again until
// it is back, and what a client left is sent by the next one first.
#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <ace/Log_Msg_Backend.h>
#include <ace/Log_Priority.h>

#include "gui/log/logspool.h"

// Where the lines go: the system log's socket, and the console that takes
// them where no log listens, as syslog() does; and the folder of the spool
// they wait in, where one is kept: with it, a line waits for the log rather
// than go to the console.
struct SystemLogPlaces
{
    std::string socket = "/dev/log";
    std::string console = "/dev/console";
    std::string spool;
};

struct SystemLogLimits
{
    // The most bytes of lines that wait (with a spool, the most its file
    // holds); a record that does not fit is counted, and the count written
    // in its place.
    std::size_t queuedBytes = 1024 * 1024;
    // How long the log may take nothing, while lines wait, before the user
    // is told.
    std::chrono::milliseconds stallTime = std::chrono::seconds(10);
};

class SystemLogWriter
    : public QObject
    , public ACE_Log_Msg_Backend
{
    Q_OBJECT

public:
    using Places = SystemLogPlaces;
    using Limits = SystemLogLimits;

    // `name` stands in every line as the program that wrote it.
    explicit SystemLogWriter(const std::string &name, const Places &places = Places(),
                             const Limits &limits = Limits());
    // Gives up at once the lines the log has not taken (finish() first to
    // wait for them; with a spool they stay in it), and stops being ACE's
    // backend.
    ~SystemLogWriter() override;

    SystemLogWriter(const SystemLogWriter &) = delete;
    SystemLogWriter &operator=(const SystemLogWriter &) = delete;

    // The client's own places: the system's socket and console, and the
    // spool in the user's data folder (the application's names set first).
    static Places clientPlaces();

    // Makes this writer ACE's backend for every thread (the flag CUSTOM);
    // ACE's own system-log backend would write on the thread that logs.
    void attachToAce();
    // The writer ACE writes through now, or null.
    static SystemLogWriter *attached();

    // Keeps the record, one line per line of its text; never waits for the
    // log. ACE calls it with its lock held.
    ssize_t log(ACE_Log_Record &record) override;
    int open(const ACE_TCHAR *loggerKey) override;
    int reset() override;
    int close() override;

    // Takes no more lines and writes those that wait, in order, waiting at
    // most `wait` for the log. The number of records the log did not take;
    // with a spool they wait in it for the next start.
    std::size_t finish(std::chrono::milliseconds wait);
    // Whether the lines that wait are kept on the disk.
    bool spools() const { return m_spool != nullptr; }

    // The text that stands for `count` records that did not fit the queue.
    static std::string droppedText(std::size_t count);
    // The texts that stand for lines of a spool a client left: lines that
    // cannot be read, and lines that were going as the client ended.
    static std::string unreadableText(std::size_t count);
    static std::string unsureText(std::size_t count);

signals:
    // The log has taken nothing for the stall time while lines wait. Once,
    // until it has taken every line that waited; from the writer's thread.
    void stalled();

private:
    struct Line : LogSpool::Line
    {
        Line(LogSpool::Line line, std::size_t records)
            : LogSpool::Line(std::move(line))
            , records(records)
        {
        }

        // The records that ended in this line: the last line of each record
        // counts 1, a line that stands for dropped records counts them.
        std::size_t records;
        // Where the line waits on the disk; none without a spool, or where
        // the disk did not take it.
        LogSpool *spool = nullptr;
        off_t at = -1;
    };

    // Takes over what clients that ended left, then starts the thread.
    void adoptLeftovers(LogSpool::Opened opened);
    // Puts the line behind the others, in the spool first; m_mutex held.
    void keep(Line line);
    // The bytes that count against the limit; m_mutex held.
    std::size_t heldBytes() const;
    // The log took the front line; m_mutex held.
    void forgetSent();
    void run();
    // Sends one line, waiting for the log; false only when finish()'s time
    // ran out first.
    bool deliver(const Line &line);
    // Waits a little for the socket to take more, or without one for the
    // log to come back; false when finish()'s time has run out.
    bool waitForLog();
    void connectSocket();
    void disconnectSocket();
    void writeToConsole(const std::string &message) const;
    // The line as syslog() sends it, and the offset of the part the console
    // shows.
    std::string format(const Line &line, std::size_t *consoleOffset) const;
    bool timeIsUp() const;

    const std::string m_name;
    const Places m_places;
    const Limits m_limits;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    std::unique_ptr<LogSpool> m_spool;
    // The bytes of text in m_spool since it was last emptied.
    std::size_t m_spooledBytes = 0;
    std::vector<std::unique_ptr<LogSpool>> m_leftSpools;
    bool m_spoolTold = false;
    std::deque<Line> m_lines;
    std::size_t m_queuedBytes = 0;
    std::size_t m_dropped = 0;
    bool m_finishing = false;
    std::chrono::steady_clock::time_point m_deadline;

    // The writer's thread alone.
    int m_socket = -1;
    bool m_stream = false;
    bool m_told = false;
    bool m_waiting = false;
    std::chrono::steady_clock::time_point m_waitingSince;

    std::thread m_thread;
};
