/*
 * Fills one table of zones and keeps the default zone chosen from it. loadFromFile() has to come
 * before setDefaultTimeZone(), which looks the region up once and keeps the pointer;
 * getDefaultTimeZonePtr() hands out that pointer without a new lookup. No lock guards the tables
 * here.
 */
#include "core/lib/timezonedatabase.h"

#include <boost/date_time/local_time/local_time.hpp>

#include <type_traits>

#include "consistency.h"

static_assert(std::is_same_v<TimeZoneDatabase::Database, boost::local_time::tz_database>,
              "the forward declarations name Boost's time-zone database");
static_assert(std::is_same_v<TimeZoneDatabase::ZonePtr, boost::local_time::time_zone_ptr>,
              "the forward declarations name Boost's time-zone pointer");

struct TimeZoneDatabase::Tables
{
    Database m_timeZoneDatabase;
    std::string m_defaultTimeZoneRegion;
    ZonePtr m_defaultTimeZonePtr;

    // Checked here, so that the failed check reads as the member's name.
    ZonePtr defaultTimeZonePtr() const
    {
        BRINDLEX_CHECK(m_defaultTimeZonePtr);
        return m_defaultTimeZonePtr;
    }
};

TimeZoneDatabase::TimeZoneDatabase()
    : m_tables(std::make_unique<Tables>())
{
}

// Defined here because unique_ptr can only delete Tables where the struct is complete.
TimeZoneDatabase::~TimeZoneDatabase() = default;

TimeZoneDatabase &TimeZoneDatabase::instance()
{
    // Built on the first call; C++ makes that initialization happen once even with several
    // threads.
    static TimeZoneDatabase database;
    return database;
}

void TimeZoneDatabase::loadFromFile(const std::string &fileName)
{
    // An empty name means start-up could not copy the table out of the resources.
    if (!BRINDLEX_CHECK(!fileName.empty()))
        return;
    m_tables->m_timeZoneDatabase.load_from_file(fileName);
}

TimeZoneDatabase::Database &TimeZoneDatabase::getTimeZoneDatabase()
{
    return m_tables->m_timeZoneDatabase;
}

bool TimeZoneDatabase::setDefaultTimeZone(const std::string &region)
{
    // Stored before the lookup, so a region the table lacks is remembered too, with a null pointer
    // and false as the result.
    m_tables->m_defaultTimeZoneRegion = region;
    m_tables->m_defaultTimeZonePtr = m_tables->m_timeZoneDatabase.time_zone_from_region(region);
    return m_tables->m_defaultTimeZonePtr != nullptr;
}

std::string TimeZoneDatabase::getDefaultTimeZoneRegion() const
{
    return m_tables->m_defaultTimeZoneRegion;
}

TimeZoneDatabase::ZonePtr TimeZoneDatabase::getDefaultTimeZonePtr() const
{
    return m_tables->defaultTimeZonePtr();
}
