// A named region of the time-zone table with its zone: abbreviations and the
// daylight-saving period. A value; it shares the zone with the table.
#pragma once

#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

class TimeZone
{
public:
    enum Region : int
    {
        UtcRegion = 0,
        DefaultRegion = 1
    };

    explicit TimeZone(TimeZone::Region region);
    explicit TimeZone(const std::string &region);

    const std::string &getRegion() const;
    const boost::local_time::time_zone_ptr &getTimeZone() const;

    std::string getTimeZoneAbbrev() const;
    std::string getTimeZoneStandardAbbrev() const;
    std::string getTimeZoneDaylightSavingTimeAbbrev() const;
    bool hasDaylightSavingTime() const;
    std::string getDaylightSavingTimePeriod() const;
    bool daylightSavingTimeContains(const boost::posix_time::ptime &time) const;

private:
    std::string m_region;
    boost::local_time::time_zone_ptr m_timeZone;
};
