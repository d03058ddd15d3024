// Decides once, at construction, which conditions of a key's security
// descriptor fail now: active, month, weekday, daily hours in the key's zone,
// expiry. Written once for document and folder keys over their readers.
#pragma once

#include "core/proxy/keyconditions.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <regex>
#include <string>

template <class Reader>
class KeyValidator : public KeyConditions
{
public:
    using TimeZoneTable = boost::local_time::tz_database;
    // The current instant in UTC; tests hand in a fixed one.
    using Clock = std::function<boost::posix_time::ptime()>;

    static boost::posix_time::ptime systemNow() { return boost::posix_time::second_clock::universal_time(); }

    KeyValidator(const Reader &reader, const TimeZoneTable &timeZones, const Clock &clock = Clock());
    virtual ~KeyValidator() = default;

    std::uint64_t conditions() const { return m_conditions; }

protected:
    std::uint64_t m_conditions = 0;

private:
    void checkCalendar(const Reader &reader, const boost::posix_time::ptime &now);
    void checkHours(const Reader &reader, const boost::posix_time::ptime &now);
    void checkExpiration(const Reader &reader, const boost::posix_time::ptime &now);

    const TimeZoneTable &m_timeZones;
};

template <class Reader>
KeyValidator<Reader>::KeyValidator(const Reader &reader, const TimeZoneTable &timeZones, const Clock &clock)
    : m_timeZones(timeZones)
{
    boost::posix_time::ptime now = clock ? clock() : systemNow();
    // Whole seconds: the bounds of the daily window are inclusive to the second.
    now = boost::posix_time::ptime(now.date(), boost::posix_time::seconds(now.time_of_day().total_seconds()));

    if (!reader.active(Reader::ActiveMaster))
        m_conditions |= ConditionNotActive;
    checkCalendar(reader, now);
    checkHours(reader, now);
    checkExpiration(reader, now);
}

// Month and weekday come from the computer's own local date, not the key's zone.
template <class Reader>
void KeyValidator<Reader>::checkCalendar(const Reader &reader, const boost::posix_time::ptime &now)
{
    boost::gregorian::date today;
    try {
        today = boost::date_time::c_local_adjustor<boost::posix_time::ptime>::utc_to_local(now).date();
    } catch (const std::exception &) {
        // Without a local date neither condition can be shown to hold.
        m_conditions |= ConditionNotActiveMonth | ConditionNotActiveDay;
        return;
    }
    const unsigned month = today.month().as_number();
    const unsigned weekday = today.day_of_week().as_number();
    if (!reader.active(static_cast<typename Reader::Active>(Reader::FirstMonthBit + month - 1)))
        m_conditions |= ConditionNotActiveMonth;
    if (!reader.active(static_cast<typename Reader::Active>(Reader::FirstWeekdayBit + weekday)))
        m_conditions |= ConditionNotActiveDay;
}

// The window is laid on the current UTC date and compared in the zone's wall
// clock; it never wraps past midnight.
template <class Reader>
void KeyValidator<Reader>::checkHours(const Reader &reader, const boost::posix_time::ptime &now)
{
    namespace lt = boost::local_time;
    namespace pt = boost::posix_time;

    const std::string from = reader.activeFrom();
    const std::string to = reader.activeTo();
    if (from == to)
        return;
    const std::string region = reader.activeRegion();
    if (region.empty())
        return;

    // Two-digit hours, minutes and seconds; anything else cannot be laid on
    // a day, and a window that cannot be read admits no one.
    static const std::regex timeOfDay("[0-9]{2}:[0-9]{2}:[0-9]{2}");
    if (!std::regex_match(from, timeOfDay) || !std::regex_match(to, timeOfDay)) {
        m_conditions |= ConditionNotActiveNow;
        return;
    }
    pt::time_duration fromTime;
    pt::time_duration toTime;
    try {
        fromTime = pt::duration_from_string(from);
        toTime = pt::duration_from_string(to);
    } catch (const std::exception &) {
        m_conditions |= ConditionNotActiveNow;
        return;
    }

    const lt::time_zone_ptr zone = m_timeZones.time_zone_from_region(region);
    const boost::gregorian::date day = now.date();
    pt::ptime current = now;
    pt::ptime start = pt::ptime(day, fromTime);
    pt::ptime end = pt::ptime(day, toTime);
    if (zone) {
        current = lt::local_date_time(now, zone).local_time();
        start = lt::local_date_time(day, fromTime, zone, lt::local_date_time::NOT_DATE_TIME_ON_ERROR)
                    .local_time();
        end =
            lt::local_date_time(day, toTime, zone, lt::local_date_time::NOT_DATE_TIME_ON_ERROR).local_time();
    }
    // A start that does not exist that day (a daylight-saving change) admits
    // no one; a missing end sets no upper bound.
    if (start.is_not_a_date_time() || current < start)
        m_conditions |= ConditionNotActiveNow;
    else if (!end.is_not_a_date_time() && end < current)
        m_conditions |= ConditionNotActiveNow;
}

// Usable through the day before the expiration date (UTC); the time of day of
// the stored date is ignored.
template <class Reader>
void KeyValidator<Reader>::checkExpiration(const Reader &reader, const boost::posix_time::ptime &now)
{
    static const std::regex datePrefix("([0-9]{4})-([0-9]{2})-([0-9]{2}).*");
    const std::string stored = reader.expirationDate();
    std::smatch match;
    if (!std::regex_match(stored, match, datePrefix)) {
        // No readable expiry: the key cannot be shown to be still valid.
        m_conditions |= ConditionHasExpiredDate;
        return;
    }
    boost::gregorian::date expiration;
    try {
        expiration = boost::gregorian::date(static_cast<unsigned short>(std::stoi(match[1].str())),
                                            static_cast<unsigned short>(std::stoi(match[2].str())),
                                            static_cast<unsigned short>(std::stoi(match[3].str())));
    } catch (const std::exception &) {
        m_conditions |= ConditionHasExpiredDate;
        return;
    }
    if (now.date() >= expiration)
        m_conditions |= ConditionHasExpiredDate;
}
