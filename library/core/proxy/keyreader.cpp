#include "core/proxy/keyreader.h"

#include "consistency.h"
#include "database/lib/dbtimestamp.h"

#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

#include <exception>
#include <locale>
#include <sstream>

namespace {

// Any fixed date will do: only the time of day is written.
const char *const ReferenceDate = "2001-01-01";
const char *const TwelveHourFormat = "%I:%M %p";

constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;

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

} // namespace

std::string GetFormattedTime(const std::string &time)
{
    namespace pt = boost::posix_time;
    const std::string text = (boost::format("%1% %2%") % ReferenceDate % time).str();
    pt::ptime dateTime(boost::date_time::not_a_date_time);
    try {
        dateTime = pt::time_from_string(text);
    } catch (const std::exception &) {
        dateTime = pt::ptime(boost::date_time::not_a_date_time);
    }
    if (!BRINDLEX_CHECK(!dateTime.is_not_a_date_time()))
        return std::string();

    std::ostringstream stream;
    stream.imbue(std::locale(std::locale::classic(), new pt::time_facet(TwelveHourFormat)));
    stream << dateTime;
    return stream.str();
}

std::string FormatDisplayName(const std::string &last, const std::string &first, const std::string &middle)
{
    if (last.empty() || first.empty())
        return std::string();
    if (!middle.empty())
        return (boost::format("%1% %2% %3%") % first % middle % last).str();
    return (boost::format("%1% %2%") % first % last).str();
}

std::string FormatDisplayNameAlphabetical(const std::string &last, const std::string &first,
                                          const std::string &middle)
{
    if (last.empty() || first.empty())
        return std::string();
    if (!middle.empty())
        return (boost::format("%1%, %2% %3%") % last % first % middle).str();
    return (boost::format("%1%, %2%") % last % first).str();
}

namespace keytext {

std::string ActiveHours(const std::string &from, const std::string &to)
{
    if (from.empty() || to.empty() || from == to)
        return std::string();
    return (boost::format("%1% - %2%") % GetFormattedTime(from) % GetFormattedTime(to)).str();
}

std::string SessionDuration(int seconds)
{
    if (seconds <= 0)
        return std::string();
    if (seconds % SecondsPerHour == 0) {
        const char *pattern = seconds < 2 * SecondsPerHour ? "%1% hour" : "%1% hours";
        return (boost::format(pattern) % (seconds / SecondsPerHour)).str();
    }
    const char *pattern =
        (seconds >= SecondsPerMinute && seconds < 2 * SecondsPerMinute) ? "%1% minute" : "%1% minutes";
    return (boost::format(pattern) % (seconds / SecondsPerMinute)).str();
}

std::string LocalDisplayString(const std::string &stored)
{
    return convertLocal(stored, [](const DbTimestamp &timestamp) {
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
