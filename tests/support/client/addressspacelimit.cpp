/*
 * Lowers the soft address-space limit to what the process holds plus the headroom, and restores
 * the former limits at the end. If a value cannot be read, or the sum passes the hard limit,
 * nothing is set and active() stays false.
 */
#include "support/client/addressspacelimit.h"

#include <fstream>

#include <unistd.h>

namespace {

// The address space the process holds, in bytes; 0 when it cannot be read.
rlim_t heldNow()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    if (!(statm >> pages))
        return 0;
    // The file counts in pages: 1000 pages of 4096 bytes give 4096000.
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

AddressSpaceLimit::AddressSpaceLimit(rlim_t headroom)
{
    const rlim_t held = heldNow();
    if (held == 0 || ::getrlimit(RLIMIT_AS, &m_before) != 0)
        return;
    struct rlimit limited = m_before;
    limited.rlim_cur = held + headroom;
    if (m_before.rlim_max != RLIM_INFINITY && limited.rlim_cur > m_before.rlim_max)
        return;
    m_active = ::setrlimit(RLIMIT_AS, &limited) == 0;
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    if (m_active)
        ::setrlimit(RLIMIT_AS, &m_before);
}
