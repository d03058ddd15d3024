// The process-wide table of named time zones, loaded once at start-up from
// the compiled-in CSV table, with the default region chosen at log-on.
#pragma once

#include <boost/date_time/local_time/local_time.hpp>

#include <string>

class TimeZoneDatabase
{
public:
    using Database = boost::local_time::tz_database;

    // Tests build their own instances; the program uses instance().
    TimeZoneDatabase() = default;
    virtual ~TimeZoneDatabase() = default;
    TimeZoneDatabase(const TimeZoneDatabase &) = delete;
    TimeZoneDatabase &operator=(const TimeZoneDatabase &) = delete;

    static TimeZoneDatabase &instance();

    // Throws Boost's data_not_accessible or bad_field_count for a file that
    // cannot be read or a malformed line; zones read before stay loaded.
    void loadFromFile(const std::string &fileName);
    Database &getTimeZoneDatabase();

    bool setDefaultTimeZone(const std::string &region);
    std::string getDefaultTimeZoneRegion() const;
    boost::local_time::time_zone_ptr getDefaultTimeZonePtr() const;

private:
    Database m_timeZoneDatabase;
    std::string m_defaultTimeZoneRegion;
    boost::local_time::time_zone_ptr m_defaultTimeZonePtr;
};
