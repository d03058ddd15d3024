/*
 * Changes TZ and has the C library reread it with tzset().
 */
#include "support/scopedtimezone.h"

#include <ctime>

ScopedTimeZone::ScopedTimeZone(const char *zone)
    : m_environment("TZ", std::string(zone))
{
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    // TZ must be back before tzset() reads it; m_environment's own destructor would run too late.
    m_environment.restore();
    tzset();
}
