#include "support/watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

Watchdog::Watchdog(std::chrono::seconds limit, std::string what)
{
    m_thread = std::thread([this, limit, what = std::move(what)] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_done.wait_for(lock, limit, [this] { return m_returned; }))
            return;
        std::fprintf(stderr, "Watchdog: %s did not return within %lld s\n", what.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_returned = true;
    }
    m_done.notify_one();
    m_thread.join();
}
