// Ends the whole test program, with a line naming what hung, when a step
// does not return in time: a test of a road that used to freeze the client
// fails instead of hanging the run.
//
// The limit counts the processor time the program spends, not the time on
// the clock: a layout that never ends spins a processor, and a loaded
// machine that runs the program at a fifth of its speed is no hang. A step
// blocked without spinning (a read that never returns) is caught by the
// clock at several times the limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The processor time the program has spent so far, all its threads.
std::chrono::nanoseconds ProcessorTime();

class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, std::string what);
    ~Watchdog();

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    // How many times the limit the clock allows.
    static constexpr int ClockLimits = 5;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_returned = false;
    std::thread m_thread;
};
