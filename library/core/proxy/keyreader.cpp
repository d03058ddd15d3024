/*
 * Turns stored key values into the texts shown in lists. Times of day take a fast path for the
 * exact "HH:MM:SS" form and fall back to the Boost parser for other texts. Timestamps go through
 * one helper that turns a failed conversion into an empty text. An empty result is the common sign
 * for nothing to show, so callers need no exception handling for unreadable dates.
 */
#include "core/proxy/keyreader.h"

#include "consistency.h"
#include "database/lib/dbtimestamp.h"

#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>
#include <exception>

namespace {

// Any fixed date will do: only the time of day is written.
const char *const ReferenceDate = "2001-01-01";

constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;

// Runs the given conversion on the parsed timestamp. Parsing happens inside the try as well, so an
// exception from either step ends as an empty text.
template <class Convert>
std::string convertLocal(const std::string &stored, Convert convert)
{
    if (stored.empty())
        return std::string();
    try {
        return convert(DbTimestamp(stored));
    } catch (const std::exception &) {
        // Dates before 1970 cannot go through the system's local-time
        // conversion; such a date has no local text to show.
        return std::string();
    }
}

// The stored form "HH:MM:SS" of a time within the day, read without the
// general parser; any other text goes to it.
bool readClockTime(const std::string &time, int &hours, int &minutes)
{
    const auto digit = [&time](std::size_t at) { return time[at] >= '0' && time[at] <= '9'; };
    const auto number = [&time](std::size_t at) { return (time[at] - '0') * 10 + (time[at + 1] - '0'); };
    // The length test must come first: the reads below index up to position 7.
    if (time.size() != 8 || time[2] != ':' || time[5] != ':')
        return false;
    for (const std::size_t at : {0, 1, 3, 4, 6, 7})
        if (!digit(at))
            return false;
    // A text of the right shape but out of range, such as "24:00:00", is not decided here; it goes
    // on to the general parser. The outputs are still untouched at this point.
    if (number(0) > 23 || number(3) > 59 || number(6) > 59)
        return false;
    hours = number(0);
    minutes = number(3);
    return true;
}

} // namespace

std::string GetFormattedTime(const std::string &time)
{
    namespace pt = boost::posix_time;
    int hours = 0;
    int minutes = 0;
    if (!readClockTime(time, hours, minutes)) {
        pt::ptime dateTime(boost::date_time::not_a_date_time);
        try {
            // The parser wants a full date and time, so "17:30" is read as "2001-01-01 17:30".
            dateTime = pt::time_from_string(std::string(ReferenceDate) + ' ' + time);
        } catch (const std::exception &) {
            dateTime = pt::ptime(boost::date_time::not_a_date_time);
        }
        // Reached with no valid time only when the text could not be parsed; the check reports it
        // and the caller gets an empty text.
        if (!BRINDLEX_CHECK(!dateTime.is_not_a_date_time()))
            return std::string();
        hours = static_cast<int>(dateTime.time_of_day().hours());
        minutes = static_cast<int>(dateTime.time_of_day().minutes());
    }
    // "%I:%M %p" written directly: a stream with its own time facet per
    // call was most of the cost of a keyring row.
    char text[16];
    // Hours 0 and 12 both leave remainder 0 and are written as 12: 0 gives "12:00 AM", 12 gives
    // "12:00 PM", and 17 gives "05:00 PM". Seconds are dropped. The text takes 8 characters and
    // its terminator, well within the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d %s", hours % 12 == 0 ? 12 : hours % 12, minutes,
                  hours < 12 ? "AM" : "PM");
    return text;
}

std::string FormatDisplayName(const std::string &last, const std::string &first, const std::string &middle)
{
    // A middle name is optional, but a partial name is never shown.
    if (last.empty() || first.empty())
        return std::string();
    if (!middle.empty())
        return first + ' ' + middle + ' ' + last;
    return first + ' ' + last;
}

std::string FormatDisplayNameAlphabetical(const std::string &last, const std::string &first,
                                          const std::string &middle)
{
    if (last.empty() || first.empty())
        return std::string();
    if (!middle.empty())
        return last + ", " + first + ' ' + middle;
    return last + ", " + first;
}

namespace keytext {

std::string ActiveHours(const std::string &from, const std::string &to)
{
    // Compared as stored texts, before any formatting.
    if (from.empty() || to.empty() || from == to)
        return std::string();
    // The ends keep their order, so a window across midnight, "22:00:00" to "06:00:00", reads
    // "10:00 PM - 06:00 AM".
    return GetFormattedTime(from) + " - " + GetFormattedTime(to);
}

std::string SessionDuration(int seconds)
{
    if (seconds <= 0)
        return std::string();
    // Only whole hours are told in hours: 3600 gives "1 hour" and 7200 "2 hours", while 5400 falls
    // through to "90 minutes".
    if (seconds % SecondsPerHour == 0)
        return std::to_string(seconds / SecondsPerHour) + (seconds < 2 * SecondsPerHour ? " hour" : " hours");
    // The division drops odd seconds, so the singular covers 60 to 119, not just 60.
    const bool one = seconds >= SecondsPerMinute && seconds < 2 * SecondsPerMinute;
    return std::to_string(seconds / SecondsPerMinute) + (one ? " minute" : " minutes");
}

std::string LocalDisplayString(const std::string &stored)
{
    return convertLocal(stored, [](const DbTimestamp &timestamp) {
        // The empty zone pointer asks for the computer's own time zone.
        return timestamp.toLocalDisplayString(boost::local_time::time_zone_ptr());
    });
}

std::string LocalRfcString(const std::string &stored)
{
    return convertLocal(stored, [](const DbTimestamp &timestamp) {
        return timestamp.toLocalRfcString(boost::local_time::time_zone_ptr());
    });
}

} // namespace keytext
