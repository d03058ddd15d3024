// A machine short of memory, for one test: while it lives, the process may
// take only `headroom` bytes of address space beyond what it holds now, as
// under a limit its user set (ulimit -v), and a larger allocation fails.
// Under AddressSanitizer small allocations come from space it reserved at
// start and escape the limit; the large ones a text's layout makes do not.
#pragma once

#include <sys/resource.h>

class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t headroom);
    ~AddressSpaceLimit();

    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

    // Whether the limit was set.
    bool active() const { return m_active; }

private:
    struct rlimit m_before = {};
    bool m_active = false;
};
