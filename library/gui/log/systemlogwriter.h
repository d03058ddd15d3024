// Writes what the client logs through ACE (audit records, failed checks,
// transport errors) to the system log from a thread of its own. Start-up
// makes it ACE's backend; the thread that logs only queues the line, so a
// system log that takes nothing (a stuck log daemon) never holds a window.
#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <ace/Log_Msg_Backend.h>
#include <ace/Log_Priority.h>

// Where the lines go: the system log's socket, and the console that takes
// them where no log listens, as syslog() does.
struct SystemLogPlaces
{
    std::string socket = "/dev/log";
    std::string console = "/dev/console";
};

struct SystemLogLimits
{
    // The most bytes of lines that wait; a record that does not fit is
    // counted, and the count written in its place once the log takes lines
    // again.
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
    // wait for them), and stops being ACE's backend.
    ~SystemLogWriter() override;

    SystemLogWriter(const SystemLogWriter &) = delete;
    SystemLogWriter &operator=(const SystemLogWriter &) = delete;

    // Makes this writer ACE's backend for every thread (the flag CUSTOM);
    // ACE's own system-log backend would write on the thread that logs.
    void attachToAce();
    // The writer ACE writes through now, or null.
    static SystemLogWriter *attached();

    // Queues the record, one line per line of its text; never waits for the
    // log. ACE calls it with its lock held.
    ssize_t log(ACE_Log_Record &record) override;
    int open(const ACE_TCHAR *loggerKey) override;
    int reset() override;
    int close() override;

    // Takes no more lines and writes those that wait, in order, waiting at
    // most `wait` for the log. The number of records the log did not take.
    std::size_t finish(std::chrono::milliseconds wait);

    // The text that stands for `count` records that did not fit the queue.
    static std::string droppedText(std::size_t count);

signals:
    // The log has taken nothing for the stall time while lines wait. Once,
    // until it has taken every line that waited; from the writer's thread.
    void stalled();

private:
    struct Line
    {
        int priority; // the system log's facility and severity
        std::time_t time;
        std::string text;
        // The records that ended in this line: the last line of each record
        // counts 1, a line that stands for dropped records counts them.
        std::size_t records;
    };

    void run();
    // Sends one line, waiting for the log; false only when finish()'s time
    // ran out first.
    bool deliver(const Line &line);
    // Waits a little for the socket to take more; false when finish()'s time
    // has run out.
    bool waitForRoom();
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
