// A datagram socket of the test's own that stands for the system log: it
// reads what the client's system-log writer sends, and can stop reading, as
// a stuck log daemon does, until the test lets it read again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LogSocket
{
public:
    // One line as the system log received it.
    struct Received
    {
        int priority = -1;     // facility and severity, from "<13>"
        std::string timestamp; // "Dec  5 09:04:01"
        std::string program;   // "BrindlexClient[4242]"
        std::string message;   // the line the client logged
        std::string datagram;  // all of it
    };

    // Binds a socket at `path` (which must be free) and reads at once.
    explicit LogSocket(const std::string &path);
    ~LogSocket();
    LogSocket(const LogSocket &) = delete;
    LogSocket &operator=(const LogSocket &) = delete;

    const std::string &path() const { return m_path; }

    // Stops reading and fills the socket's queue, so that it takes nothing
    // more. It reads again by itself after `failSafeMs`, so that a test of a
    // client that waits for the log fails rather than hangs.
    void stopReading(int failSafeMs = 30000);
    // Reads again, as a log daemon that comes back.
    void readAgain();
    // Whether it read again only because the fail-safe time ran out.
    bool readByFailSafe() const;

    // What it read so far, its own filling left out.
    std::vector<Received> received() const;
    // Turns the event loop until `count` lines were read or the time is up.
    bool waitFor(std::size_t count, int timeoutMs = 10000) const;

    // A datagram in the parts syslog() writes.
    static Received parse(const std::string &datagram);

private:
    void run();

    const std::string m_path;
    int m_socket = -1;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reading = true;
    bool m_paused = false;
    bool m_readByFailSafe = false;
    std::chrono::steady_clock::time_point m_failSafe = std::chrono::steady_clock::time_point::max();
    bool m_ending = false;
    std::vector<Received> m_received;
    std::thread m_thread;
};
