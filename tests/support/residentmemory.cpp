/*
 * Reads and resets the kernel's memory figures through files under /proc/self.
 */
#include "residentmemory.h"

#include <cstring>
#include <fstream>
#include <string>

namespace residentmemory {

long KiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // For "VmRSS:", a line "VmRSS:    5120 kB" gives 5120; stol() skips the blanks and stops at
    // the unit.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace residentmemory
