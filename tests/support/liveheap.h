// The sanitizers' count of the live heap, for the tests that check what a
// window or a dialog keeps: only the sanitized build counts it.
#pragma once

#include <cstddef>

extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace liveheap {

// Whether the live heap is counted.
inline bool Counted()
{
    return __sanitizer_get_current_allocated_bytes != nullptr;
}

// The bytes allocated and not yet freed; what the sanitizer holds back after
// a free is not counted.
inline long Bytes()
{
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
}

} // namespace liveheap
