#include "core/lib/timezonedatabase.h"

#include "consistency.h"

TimeZoneDatabase &TimeZoneDatabase::instance()
{
    static TimeZoneDatabase database;
    return database;
}

void TimeZoneDatabase::loadFromFile(const std::string &fileName)
{
    // An empty name means start-up could not copy the table out of the resources.
    if (!BRINDLEX_CHECK(!fileName.empty()))
        return;
    m_timeZoneDatabase.load_from_file(fileName);
}

TimeZoneDatabase::Database &TimeZoneDatabase::getTimeZoneDatabase()
{
    return m_timeZoneDatabase;
}

bool TimeZoneDatabase::setDefaultTimeZone(const std::string &region)
{
    m_defaultTimeZoneRegion = region;
    m_defaultTimeZonePtr = m_timeZoneDatabase.time_zone_from_region(region);
    return m_defaultTimeZonePtr != nullptr;
}

std::string TimeZoneDatabase::getDefaultTimeZoneRegion() const
{
    return m_defaultTimeZoneRegion;
}

boost::local_time::time_zone_ptr TimeZoneDatabase::getDefaultTimeZonePtr() const
{
    BRINDLEX_CHECK(m_defaultTimeZonePtr);
    return m_defaultTimeZonePtr;
}
