// The process-wide table of named time zones, loaded once at start-up from
// the compiled-in CSV table, with the default region chosen at log-on.
//
// Boost's time-zone headers are among the heaviest of the tree and most
// users only set or read the default region, so the table lives behind a
// private implementation. A caller of getTimeZoneDatabase() or
// getDefaultTimeZonePtr() includes <boost/date_time/local_time/local_time.hpp>.
#pragma once

#include <memory>
#include <string>

// Boost has no forward header for date_time: these name the two types the
// accessors below return, as Boost defines boost::local_time::tz_database
// and boost::local_time::time_zone_ptr (the source checks that they match).
namespace boost {
template <class T>
class shared_ptr;
namespace posix_time {
class ptime;
} // namespace posix_time
namespace date_time {
template <class time_type, class CharT>
class time_zone_base;
template <class time_zone_type, class rule_type>
class tz_db_base;
template <class spec>
class day_calc_dst_rule;
} // namespace date_time
namespace local_time {
template <class CharT>
class custom_time_zone_base;
struct nth_kday_rule_spec;
} // namespace local_time
} // namespace boost

class TimeZoneDatabase
{
public:
    using Database = boost::date_time::tz_db_base<
        boost::local_time::custom_time_zone_base<char>,
        boost::date_time::day_calc_dst_rule<boost::local_time::nth_kday_rule_spec>>;
    using ZonePtr = boost::shared_ptr<boost::date_time::time_zone_base<boost::posix_time::ptime, char>>;

    // Tests build their own instances; the program uses instance().
    TimeZoneDatabase();
    virtual ~TimeZoneDatabase();
    TimeZoneDatabase(const TimeZoneDatabase &) = delete;
    TimeZoneDatabase &operator=(const TimeZoneDatabase &) = delete;

    static TimeZoneDatabase &instance();

    // Throws Boost's data_not_accessible or bad_field_count for a file that
    // cannot be read or a malformed line; zones read before stay loaded.
    void loadFromFile(const std::string &fileName);
    Database &getTimeZoneDatabase();

    bool setDefaultTimeZone(const std::string &region);
    std::string getDefaultTimeZoneRegion() const;
    ZonePtr getDefaultTimeZonePtr() const;

private:
    struct Tables;
    std::unique_ptr<Tables> m_tables;
};
