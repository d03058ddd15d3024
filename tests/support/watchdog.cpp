/*
 * Ends the whole process when the guarded work outlasts its limit. A thread wakes each second to
 * compare processor time and clock time with their bounds, until the destructor sets m_returned
 * and joins it.
 */
#include "support/watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

std::chrono::nanoseconds ProcessorTime()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

Watchdog::Watchdog(std::chrono::seconds limit, std::string what)
{
    m_thread = std::thread([this, limit, what = std::move(what)] {
        const std::chrono::nanoseconds spentBefore = ProcessorTime();
        // Waiting uses little processor time, so a hang that merely sleeps is caught by this
        // longer bound, ClockLimits times the limit.
        const auto clockEnd = std::chrono::steady_clock::now() + limit * ClockLimits;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_done.wait_for(lock, std::chrono::seconds(1), [this] { return m_returned; }))
                return;
            if (ProcessorTime() - spentBefore > limit) {
                std::fprintf(stderr, "Watchdog: %s did not return within %lld s of processor time\n",
                             what.c_str(), static_cast<long long>(limit.count()));
                break;
            }
            if (std::chrono::steady_clock::now() > clockEnd) {
                std::fprintf(stderr, "Watchdog: %s did not return within %lld s on the clock\n", what.c_str(),
                             static_cast<long long>((limit * ClockLimits).count()));
                break;
            }
        }
        std::fflush(stderr);
        // Skips destructors and exit handlers, which could block on the stuck work; hence the
        // explicit flush before.
        std::_Exit(EXIT_FAILURE);
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_returned = true;
    }
    // Wakes the thread at once, so the join need not wait out the second.
    m_done.notify_one();
    m_thread.join();
}
