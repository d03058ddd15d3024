// What the window benchmarks share: the heap in use, medians, the paint
// awaited, and the counters of a window timed in turn with its plain widget.
#pragma once

#include <malloc.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

namespace sidebyside {

inline std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The heap a fill added, in MiB; none when it shrank.
inline double heapAdded(std::size_t before, std::size_t after)
{
    return after > before ? static_cast<double>(after - before) / (1024.0 * 1024.0) : 0.0;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Until what was shown or changed has painted: the expose events of a show
// and the update requests of a change are handled, and whatever they post in
// turn, as the event loop would before the user sees the widget.
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The fills of a window and of its plain widget, timed in turn, so that a
// change in the load of a shared machine falls on both alike.
struct Turns
{
    std::vector<double> windowTimes, plainTimes, windowHeaps, plainHeaps;

    // The medians: window_ms, plain_ms and ratio (window/plain), and
    // window_heap_MiB, plain_heap_MiB and heap_ratio where the heaps were
    // read.
    void report(benchmark::State &state) const
    {
        state.counters["window_ms"] = median(windowTimes);
        state.counters["plain_ms"] = median(plainTimes);
        state.counters["ratio"] = median(windowTimes) / median(plainTimes);
        if (windowHeaps.empty())
            return;
        state.counters["window_heap_MiB"] = median(windowHeaps);
        state.counters["plain_heap_MiB"] = median(plainHeaps);
        state.counters["heap_ratio"] = median(windowHeaps) / median(plainHeaps);
    }
};

} // namespace sidebyside
