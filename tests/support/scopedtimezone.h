// Pins the process's local time zone (TZ) for one test and restores the
// previous setting afterwards, for tests of local-time conversions.
#pragma once

#include "support/scopedenvironment.h"

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone);
    ~ScopedTimeZone();

    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    ScopedEnvironment m_environment;
};
