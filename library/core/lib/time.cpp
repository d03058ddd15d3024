/*
 * Turns a time of day into a wall-clock time on the current date and into an instant in a zone,
 * both fixed at construction. The clock texts come from the instant, going through universal time
 * for another zone, while subtraction uses the wall clocks and equality only the time of day.
 * Formatting runs through Boost facets in a stream with the client's locale.
 */
#include "core/lib/time.h"

#include "core/lib/i18n.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <locale>
#include <sstream>

namespace {

const char ClockFormat[] = "%I:%M %p";
const char UniversalFormat[] = "%H:%M:%S";
const char DurationFormat[] = "%H:%M";

std::locale localeWith(boost::posix_time::time_facet *facet)
{
    // The locale takes ownership of the facet.
    return std::locale(std::locale(i18n::GetLocale().c_str()), facet);
}

std::string formatTime(const boost::posix_time::ptime &time, const char *format)
{
    std::ostringstream stream;
    stream.imbue(localeWith(new boost::posix_time::time_facet(format)));
    stream << time;
    return stream.str();
}

boost::local_time::local_date_time localDateTime(const boost::gregorian::date &date,
                                                 const boost::posix_time::time_duration &timeOfDay,
                                                 const TimeZone &zone)
{
    // A time of day skipped or repeated by a daylight-saving change yields
    // not-a-date-time rather than an exception.
    return boost::local_time::local_date_time(date, timeOfDay, zone.getTimeZone(),
                                              boost::local_time::local_date_time::NOT_DATE_TIME_ON_ERROR);
}

} // namespace

Time::Time(int hours, int minutes, int seconds, const TimeZone &zone)
    : Time(boost::posix_time::time_duration(hours, minutes, seconds), zone)
{
}

Time::Time(const std::string &text, const TimeZone &zone)
    : Time(boost::posix_time::duration_from_string(text), zone)
{
}

// Members are initialized in the order of their declaration, so m_date must stay declared before
// the two members built from it. The date is the machine's local day, read once.
Time::Time(const boost::posix_time::time_duration &timeOfDay, const TimeZone &zone)
    : m_timeDuration(timeOfDay)
    , m_timeZone(zone)
    , m_date(boost::gregorian::day_clock::local_day())
    , m_wallClock(m_date, m_timeDuration)
    , m_localDateTime(localDateTime(m_date, m_timeDuration, m_timeZone))
{
}

const boost::posix_time::time_duration &Time::getTimeDuration() const
{
    return m_timeDuration;
}

const TimeZone &Time::getTimeZone() const
{
    return m_timeZone;
}

std::string Time::getLocalTime() const
{
    return formatTime(m_localDateTime.local_time(), ClockFormat);
}

std::string Time::getLocalTime(const TimeZone &zone) const
{
    // A special value has no instant to convert, so its special-value text is returned. Otherwise
    // 14:00 in New York in winter is 19:00 universal time and reads 11:00 in Los Angeles.
    if (m_localDateTime.is_special())
        return formatTime(m_localDateTime.utc_time(), ClockFormat);
    const boost::local_time::local_date_time other(m_localDateTime.utc_time(), zone.getTimeZone());
    return formatTime(other.local_time(), ClockFormat);
}

std::string Time::getUniversalTime() const
{
    return formatTime(m_localDateTime.utc_time(), UniversalFormat);
}

std::string Time::operator-(const Time &other) const
{
    // From 09:30 to 11:15 gives "01:45", and so does the reverse, because the format has no sign
    // specifier. Seconds are not shown.
    const boost::posix_time::time_duration length = other.m_wallClock - m_wallClock;
    auto *facet = new boost::posix_time::time_facet();
    facet->time_duration_format(DurationFormat);
    std::ostringstream stream;
    stream.imbue(localeWith(facet));
    stream << length;
    return stream.str();
}

bool Time::operator==(const Time &other) const
{
    // Zone and date play no part: 09:00 in New York equals 09:00 in Tokyo.
    return m_timeDuration == other.m_timeDuration;
}

bool Time::operator!=(const Time &other) const
{
    return !(*this == other);
}
