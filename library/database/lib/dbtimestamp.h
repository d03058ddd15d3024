// A point in universal time as the server's timestamp columns carry it (text
// in the database form), with the forms the windows write and read.
#pragma once

#include <boost/date_time/local_time/local_date_time.hpp>
#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/date_time/time_zone_base.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class DbTimestamp
{
public:
    // May be null: a null zone means the operating system's own local zone.
    using TimeZonePtr = boost::shared_ptr<boost::date_time::time_zone_base<boost::posix_time::ptime, char>>;

    // The earliest instant the server stores.
    static constexpr const char *m_MinTimestamp = "1400-01-01 00:00:00";
    // The latest instant; also a key that never expires and a document's latest revision.
    static constexpr const char *m_MaxTimestamp = "9999-12-31 00:00:00";
    // Midnight as a time of day; as both ends of a key's active hours it
    // means no restriction.
    static constexpr const char *m_Midnight = "00:00:00";

    DbTimestamp(const std::string &text);
    DbTimestamp(const boost::posix_time::ptime &source);

    bool isValid() const;
    bool isMaxTimestamp() const;
    bool isMinTimestamp() const;

    boost::posix_time::ptime toPosixTime() const;

    std::string toDbString() const;
    std::string toSimpleString() const;
    std::string toIsoString() const;
    std::string toIsoExtendedString() const;
    std::string toRfcString() const;
    std::string toDisplayString() const;

    // Not-a-date-time when the instant has no local time in the system's zone
    // (before 1970, or moved out of the calendar's range).
    boost::posix_time::ptime toLocalPosixTime() const;
    boost::local_time::local_date_time toLocalDateTime(TimeZonePtr time_zone) const;

    // The local forms never throw: an instant without a local time gives the
    // sentinel's text where the form is the database text, otherwise an empty text.
    std::string toLocalDbString(TimeZonePtr zone) const;
    std::string toLocalSimpleString(TimeZonePtr zone) const;
    std::string toLocalIsoString(TimeZonePtr zone) const;
    std::string toLocalIsoExtendedString(TimeZonePtr zone) const;
    std::string toLocalRfcString(TimeZonePtr zone) const;
    std::string toLocalDisplayString(TimeZonePtr zone) const;
    std::string toLocalRfcStringExcMinMax(TimeZonePtr zone) const;

    friend bool operator==(const DbTimestamp &left, const DbTimestamp &right);
    friend bool operator!=(const DbTimestamp &left, const DbTimestamp &right);
    friend bool operator<(const DbTimestamp &left, const DbTimestamp &right);
    friend bool operator<=(const DbTimestamp &left, const DbTimestamp &right);
    friend bool operator>(const DbTimestamp &left, const DbTimestamp &right);
    friend bool operator>=(const DbTimestamp &left, const DbTimestamp &right);

private:
    enum class Form
    {
        Db,
        Simple,
        Iso,
        IsoExtended,
        Rfc,
        Display
    };

    static std::string write(const boost::posix_time::ptime &time, Form form);
    std::string utcString(Form form) const;
    std::string localString(const TimeZonePtr &zone, Form form) const;
    boost::posix_time::ptime localTime(const TimeZonePtr &zone) const;
    std::int64_t storedCount() const;

    boost::posix_time::ptime m_time;
};
