// The lines the system-log writer has not yet handed to the log, kept in a
// file of the client's own in the user's data folder, so that nothing that
// ends the client or stops the log loses them: a line is appended before it
// is sent, marked as going before it is sent and as gone once it went, and
// the file of a client that ended is sent by the next one. Each process has
// a file of its own, locked while it lives. Used by SystemLogWriter alone.
#pragma once

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

class LogSpool
{
public:
    struct Line
    {
        int priority; // the system log's facility and severity
        std::time_t time;
        std::string text; // one line, no line break
    };

    // A line of a file, and where it stands in it.
    struct Kept
    {
        Line line;
        off_t at;
    };

    // What a file held besides its lines still to send.
    struct Leftovers
    {
        // Lines that cannot be read (a write cut short, a damaged disk);
        // skipped, so that they hold up none after them.
        std::size_t unreadable = 0;
        // Lines marked as going when their client ended: they may or may not
        // have reached the log, and are not sent again.
        std::size_t unsure = 0;
    };

    // This process's file, and those of clients that ended, oldest first,
    // each locked now.
    struct Opened
    {
        std::unique_ptr<LogSpool> own; // null where none could be made
        std::vector<std::unique_ptr<LogSpool>> left;
        std::string reason; // why there is no own file
    };

    // Makes `folder` where missing, readable by the user alone. No other
    // client looks at the folder meanwhile, so none takes a file that its
    // maker has not locked yet.
    static Opened open(const std::string &folder);

    ~LogSpool();
    LogSpool(const LogSpool &) = delete;
    LogSpool &operator=(const LogSpool &) = delete;

    // The lines still to send, in the order they were appended.
    std::vector<Kept> waiting(Leftovers &leftovers) const;
    // Appends the line and puts it on the disk; false, with the file as it
    // was, where the disk did not take it.
    bool append(const Line &line, off_t &at);

    enum class Mark : char
    {
        Waiting = '-',
        Going = '*',
        Gone = '+',
    };
    void mark(off_t at, Mark mark) const;

    // Every line has gone: the file starts again empty.
    void empty();
    // Every line has gone and the file is no longer needed.
    void remove();

    // The lines appended and not yet gone; the writer keeps the count.
    std::size_t unsent = 0;

private:
    LogSpool(int handle, std::string path, off_t end);

    int m_handle;
    std::string m_path;
    off_t m_end;
};
