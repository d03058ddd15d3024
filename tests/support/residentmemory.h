// The process's resident memory as the kernel counts it, for the tests and
// benchmarks that check what a reply costs.
#pragma once

namespace residentmemory {

// In KiB: now ("VmRSS:"), or the highest since the mark was last reset
// ("VmHWM:"); -1 when the field cannot be read.
long KiB(const char *field);

// Resets the highest mark to the memory resident now.
void ResetPeak();

// How far the highest mark rose above the memory resident when it was made,
// in KiB: what one step of a test cost at its peak.
class PeakGrowth
{
public:
    PeakGrowth()
        : m_before((ResetPeak(), KiB("VmRSS:")))
    {
    }
    long kib() const { return KiB("VmHWM:") - m_before; }

private:
    long m_before;
};

} // namespace residentmemory
