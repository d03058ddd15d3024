// The process's resident memory as the kernel counts it, for the tests and
// benchmarks that check what a reply costs.
#pragma once

namespace residentmemory {

// In KiB: now ("VmRSS:"), or the highest since the mark was last reset
// ("VmHWM:"); -1 when the field cannot be read.
long KiB(const char *field);

// Resets the highest mark to the memory resident now.
void ResetPeak();

} // namespace residentmemory
