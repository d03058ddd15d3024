// A time of day taken on today's date in a named time zone, with its local
// and universal clock texts and the length between two times.
#pragma once

#include "core/lib/timezone.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

class Time
{
public:
    Time(int hours, int minutes, int seconds, const TimeZone &zone);
    // `text` is a duration text such as "14:05:00" or "-01:30".
    Time(const std::string &text, const TimeZone &zone);

    const boost::posix_time::time_duration &getTimeDuration() const;
    const TimeZone &getTimeZone() const;

    std::string getLocalTime() const;
    std::string getLocalTime(const TimeZone &zone) const;
    std::string getUniversalTime() const;

    // The length from this time to `other`, without sign.
    std::string operator-(const Time &other) const;
    // Times compare by their time of day alone.
    bool operator==(const Time &other) const;
    bool operator!=(const Time &other) const;

private:
    Time(const boost::posix_time::time_duration &timeOfDay, const TimeZone &zone);

    boost::posix_time::time_duration m_timeDuration;
    // A copy, so that a Time may outlive the zone it was built with.
    TimeZone m_timeZone;
    boost::gregorian::date m_date;
    boost::posix_time::ptime m_wallClock;
    boost::local_time::local_date_time m_localDateTime;
};
