/*
 * Looks a region up in the shared time-zone table and answers questions about its abbreviations
 * and daylight saving. The zone pointer is null for a region the table lacks;
 * hasDaylightSavingTime() is then false and the abbreviations are empty, so the other queries test
 * it before they use the pointer. Start and end of daylight saving are computed for one year at a
 * time, in the zone's local time.
 */
#include "core/lib/timezone.h"

#include "core/lib/i18n.h"
#include "core/lib/timezonedatabase.h"

#include <boost/date_time/posix_time/posix_time_io.hpp>

#include <locale>
#include <sstream>

namespace {

// The region that stands for universal time: offset 0 and no daylight saving.
const char UtcRegionName[] = "Atlantic/Reykjavik";
const char PeriodDateFormat[] = "%m/%d/%y";
const char PeriodSeparator[] = " - ";

// Any value other than UtcRegion selects the default region of the table.
std::string regionOf(TimeZone::Region region)
{
    return region == TimeZone::UtcRegion ? std::string(UtcRegionName)
                                         : TimeZoneDatabase::instance().getDefaultTimeZoneRegion();
}

std::string formatDate(const boost::posix_time::ptime &time)
{
    std::ostringstream stream;
    // The locale takes ownership of the facet.
    stream.imbue(std::locale(std::locale(i18n::GetLocale().c_str()),
                             new boost::posix_time::time_facet(PeriodDateFormat)));
    stream << time;
    return stream.str();
}

} // namespace

TimeZone::TimeZone(TimeZone::Region region)
    : TimeZone(regionOf(region))
{
}

TimeZone::TimeZone(const std::string &region)
    : m_region(region)
    , m_timeZone(TimeZoneDatabase::instance().getTimeZoneDatabase().time_zone_from_region(region))
{
}

const std::string &TimeZone::getRegion() const
{
    return m_region;
}

const boost::local_time::time_zone_ptr &TimeZone::getTimeZone() const
{
    return m_timeZone;
}

std::string TimeZone::getTimeZoneAbbrev() const
{
    if (!hasDaylightSavingTime())
        return getTimeZoneStandardAbbrev();
    // Only the midnight that begins the current universal day is tested, so the abbreviation stays
    // the same for that whole day.
    const boost::posix_time::ptime midnight(boost::gregorian::day_clock::universal_day());
    return daylightSavingTimeContains(midnight) ? getTimeZoneDaylightSavingTimeAbbrev()
                                                : getTimeZoneStandardAbbrev();
}

std::string TimeZone::getTimeZoneStandardAbbrev() const
{
    return m_timeZone ? m_timeZone->std_zone_abbrev() : std::string();
}

std::string TimeZone::getTimeZoneDaylightSavingTimeAbbrev() const
{
    return m_timeZone ? m_timeZone->dst_zone_abbrev() : std::string();
}

bool TimeZone::hasDaylightSavingTime() const
{
    return m_timeZone && m_timeZone->has_dst();
}

// For New York in 2026 this gives "03/08/26 - 11/01/26"; the text is empty for a zone without
// daylight saving.
std::string TimeZone::getDaylightSavingTimePeriod() const
{
    if (!hasDaylightSavingTime())
        return std::string();
    const auto year = boost::gregorian::day_clock::local_day().year();
    const boost::posix_time::ptime start = m_timeZone->dst_local_start_time(year);
    const boost::posix_time::ptime end = m_timeZone->dst_local_end_time(year);
    // A period that spans the new year cannot be written as one span within the year.
    if (!(start < end))
        return std::string();
    return formatDate(start) + PeriodSeparator + formatDate(end);
}

// Expects a local time of the zone, since start and end are local too. The start belongs to the
// period and the end does not.
bool TimeZone::daylightSavingTimeContains(const boost::posix_time::ptime &time) const
{
    // A special value such as not-a-date-time has no year to look up.
    if (!hasDaylightSavingTime() || time.is_special())
        return false;
    const auto year = time.date().year();
    const boost::posix_time::ptime start = m_timeZone->dst_local_start_time(year);
    const boost::posix_time::ptime end = m_timeZone->dst_local_end_time(year);
    // With a start in October and an end in April, a January time is before the end and a November
    // time after the start, so both match, while July matches neither.
    if (start < end)
        return start <= time && time < end;
    // Southern hemisphere: daylight saving runs from start to the end of the
    // year and from the beginning of the year to end.
    return time < end || start <= time;
}
