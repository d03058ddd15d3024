// Ends the whole test program, with a line naming what hung, when a step
// does not return in time: a test of a road that used to freeze the client
// fails instead of hanging the run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, std::string what);
    ~Watchdog();

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_returned = false;
    std::thread m_thread;
};
