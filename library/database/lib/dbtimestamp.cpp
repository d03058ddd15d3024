#include "database/lib/dbtimestamp.h"

#include "consistency.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>
#include <boost/regex.hpp>

#include <ctime>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

// Accepts the database form, its quoted SQL literal, the ISO basic and
// extended forms and a date alone. The bar in the bracket classes is literal.
const char *const TimestampPattern =
    R"('?(\d{4})-?(\d{2})-?(\d{2})(?:[T|t|\-| ])?(?:(\d{2})[:|\.]?(\d{2})[:|\.]?(\d{2})(?:\.(\d{1,12}))?[Z|z]?)?'?)";

const char *const IsoWithFraction = "%1%%2%%3%T%4%%5%%6%.%7%";
const char *const IsoWithTime = "%1%%2%%3%T%4%%5%%6%";
const char *const IsoDateOnly = "%1%%2%%3%T000000";

const char *const DbFormat = "%Y-%m-%d %H:%M:%S%F";
const char *const RfcFormat = "%Y-%m-%d %H:%M:%S";
const char *const UtcSuffix = "Z";

constexpr std::size_t MicrosecondDigits = 6;

enum PatternGroup
{
    YearGroup = 1,
    MonthGroup,
    DayGroup,
    HoursGroup,
    MinutesGroup,
    SecondsGroup,
    FractionGroup
};

const boost::regex &timestampPattern()
{
    static const boost::regex pattern(TimestampPattern);
    return pattern;
}

// Compiled before main runs, so that the first parse does not pay for it.
[[maybe_unused]] const boost::regex &PrecompiledPattern = timestampPattern();

const gr::date &earliestDate()
{
    static const gr::date date(1400, 1, 1);
    return date;
}

const gr::date &latestDate()
{
    static const gr::date date(9999, 12, 31);
    return date;
}

pt::ptime earliestInstant()
{
    return pt::ptime(earliestDate());
}

pt::ptime latestInstant()
{
    return pt::ptime(latestDate(), pt::hours(24) - pt::microseconds(1));
}

int digitsAt(const std::string &text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A form this system writes itself: its shape up to the seconds ('d' a
// digit, any other character itself), where each field starts, and whether a
// closing "Z" may follow the optional fraction.
struct WrittenForm
{
    const char *shape;
    std::size_t year, month, day, hours, minutes, seconds;
    bool utcSuffix;
};

// The database form, what every listing carries, and the ISO basic form, what
// the record readers hand on (toIsoString).
constexpr WrittenForm DatabaseForm{"dddd-dd-dd dd:dd:dd", 0, 5, 8, 11, 14, 17, false};
constexpr WrittenForm IsoBasicForm{"ddddddddTdddddd", 0, 4, 6, 9, 11, 13, true};

// The written forms are read without the pattern: reading them through the
// pattern and the ISO text cost more than the row they fill. Only a time
// within the plain ranges is read here; anything else (hour 24, a day the
// month lacks, another form) is left to the general reading.
bool readWrittenForm(const std::string &text, const WrittenForm &form, pt::ptime &time)
{
    constexpr std::size_t MaxFractionDigits = 12;
    const std::size_t length = std::char_traits<char>::length(form.shape);
    std::size_t end = text.size();
    if (form.utcSuffix && end > length && text[end - 1] == 'Z')
        --end;
    if (end < length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (form.shape[i] == 'd' ? !digit : text[i] != form.shape[i])
            return false;
    }
    const int year = digitsAt(text, form.year, 4);
    const int month = digitsAt(text, form.month, 2);
    const int day = digitsAt(text, form.day, 2);
    const int hours = digitsAt(text, form.hours, 2);
    const int minutes = digitsAt(text, form.minutes, 2);
    const int seconds = digitsAt(text, form.seconds, 2);
    if (year < 1400 || month < 1 || month > 12 || day < 1 || hours > 23 || minutes > 59 || seconds > 59)
        return false;
    if (day > gr::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                       static_cast<unsigned short>(month)))
        return false;
    std::int64_t microseconds = 0;
    if (end > length) {
        const std::size_t digits = end - length - 1;
        if (text[length] != '.' || digits < 1 || digits > MaxFractionDigits)
            return false;
        // Digits past the microsecond are dropped, not rounded.
        for (std::size_t i = 0; i < MicrosecondDigits; ++i) {
            const int digit = i < digits ? digitsAt(text, length + 1 + i, 1) : 0;
            if (digit < 0)
                return false;
            microseconds = microseconds * 10 + digit;
        }
        for (std::size_t i = MicrosecondDigits; i < digits; ++i)
            if (digitsAt(text, length + 1 + i, 1) < 0)
                return false;
    }
    time = pt::ptime(gr::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                              static_cast<unsigned short>(day)),
                     pt::hours(hours) + pt::minutes(minutes) + pt::seconds(seconds) +
                         pt::microseconds(microseconds));
    return true;
}

std::string writeWithFacet(const pt::ptime &time, pt::time_facet *facet)
{
    std::ostringstream stream;
    // The classic locale keeps the decimal separator a full stop; the locale owns the facet.
    stream.imbue(std::locale(std::locale::classic(), facet));
    stream << time;
    return stream.str();
}

// Writes the digits of a value into count places from at, zeros in front.
void putDigits(std::string &text, std::size_t at, std::size_t count, long long value)
{
    for (std::size_t i = count; i-- > 0; value /= 10)
        text[at + i] = static_cast<char>('0' + value % 10);
}

// Calendar fields in a written form, each where the form reads it, as
// Boost's facets and ISO writer write them: the years are four digits. A
// stream with its own facet, or a formatted print, per text cost more than
// the row it fills.
std::string writeFields(const WrittenForm &form, int year, int month, int day, int hours, int minutes,
                        int seconds)
{
    std::string text(form.shape);
    putDigits(text, form.year, 4, year);
    putDigits(text, form.month, 2, month);
    putDigits(text, form.day, 2, day);
    putDigits(text, form.hours, 2, hours);
    putDigits(text, form.minutes, 2, minutes);
    putDigits(text, form.seconds, 2, seconds);
    return text;
}

// A plain instant in a written form.
std::string writeForm(const pt::ptime &time, const WrittenForm &form)
{
    const gr::date::ymd_type date = time.date().year_month_day();
    const pt::time_duration clock = time.time_of_day();
    return writeFields(form, date.year, date.month, date.day, static_cast<int>(clock.hours()),
                       static_cast<int>(clock.minutes()), static_cast<int>(clock.seconds()));
}

// The fraction of a second, when there is one, with all its digits.
void appendFraction(std::string &text, const pt::ptime &time)
{
    const long long fraction = time.time_of_day().fractional_seconds();
    if (fraction == 0)
        return;
    const std::size_t at = text.size() + 1;
    text.append(MicrosecondDigits + 1, '.');
    putDigits(text, at, MicrosecondDigits, fraction);
}

// RfcFormat: the database form without its fraction.
std::string writeRfc(const pt::ptime &time)
{
    if (time.is_special())
        return writeWithFacet(time, new pt::time_facet(RfcFormat));
    return writeForm(time, DatabaseForm);
}

// DbFormat: the RFC form and its fraction.
std::string writeDatabase(const pt::ptime &time)
{
    if (time.is_special())
        return writeWithFacet(time, new pt::time_facet(DbFormat));
    std::string text = writeForm(time, DatabaseForm);
    appendFraction(text, time);
    return text;
}

// The ISO basic form, written by hand for the same reason: Boost's writer
// builds a stream per text.
std::string writeIso(const pt::ptime &time)
{
    if (time.is_special())
        return pt::to_iso_string(time);
    std::string text = writeForm(time, IsoBasicForm);
    appendFraction(text, time);
    return text;
}

// The system's local calendar fields of an instant, straight from the C
// library, without the trip through Boost's calendar and back that the
// general conversion makes for every text. False where the general
// conversion decides: before 1970, no local time, a leap second, or a year
// outside the calendar's range.
bool systemLocalFields(const pt::ptime &utc, std::tm &fields)
{
    static const pt::ptime epoch(gr::date(1970, 1, 1));
    if (utc < epoch)
        return false;
    const auto seconds = static_cast<std::time_t>((utc - epoch).total_seconds());
    if (localtime_r(&seconds, &fields) == nullptr)
        return false;
    const int year = fields.tm_year + 1900;
    return year >= earliestDate().year() && year <= latestDate().year() && fields.tm_sec <= 59;
}

} // namespace

DbTimestamp::DbTimestamp(const std::string &text)
    : m_time(boost::date_time::not_a_date_time)
{
    if (readWrittenForm(text, DatabaseForm, m_time) || readWrittenForm(text, IsoBasicForm, m_time))
        return;
    boost::smatch match;
    if (!boost::regex_match(text, match, timestampPattern()))
        return;

    const std::string year = match[YearGroup].str();
    const std::string month = match[MonthGroup].str();
    const std::string day = match[DayGroup].str();
    const std::string hours = match[HoursGroup].str();
    const std::string minutes = match[MinutesGroup].str();
    const std::string seconds = match[SecondsGroup].str();
    const std::string fraction = match[FractionGroup].str();

    // clang-format off
    if (!BRINDLEX_CHECK(! year.empty()) || !BRINDLEX_CHECK(! month.empty()) || !BRINDLEX_CHECK(! day.empty()))
        return;
    // clang-format on

    const bool hasTime = !hours.empty() && !minutes.empty() && !seconds.empty();
    const bool hasNoTime = hours.empty() && minutes.empty() && seconds.empty() && fraction.empty();
    std::string iso;
    if (hasTime && !fraction.empty()) {
        // Digits past the microsecond are dropped, not rounded.
        iso = (boost::format(IsoWithFraction) % year % month % day % hours % minutes % seconds %
               fraction.substr(0, MicrosecondDigits))
                  .str();
    } else if (hasTime) {
        iso = (boost::format(IsoWithTime) % year % month % day % hours % minutes % seconds).str();
    } else if (hasNoTime) {
        iso = (boost::format(IsoDateOnly) % year % month % day).str();
    } else {
        return;
    }

    // The time of day is added to the date as a duration, so hour 24 carries
    // into the next day; only the calendar date is range-checked.
    try {
        m_time = pt::from_iso_string(iso);
    } catch (const std::out_of_range &error) {
        ACE_ERROR((LM_WARNING, ACE_TEXT("PosixTimeDefaultValue: %s\n"), error.what()));
        m_time = pt::ptime(boost::date_time::not_a_date_time);
    }
}

DbTimestamp::DbTimestamp(const pt::ptime &source)
    : m_time(source)
{
    // clang-format off
    BRINDLEX_CHECK(! source.is_not_a_date_time());
    // clang-format on
}

bool DbTimestamp::isValid() const
{
    if (m_time.is_special())
        return false;
    return m_time >= earliestInstant() && m_time <= latestInstant();
}

bool DbTimestamp::isMaxTimestamp() const
{
    return isValid() && m_time.date() == latestDate();
}

bool DbTimestamp::isMinTimestamp() const
{
    return isValid() && m_time.date() == earliestDate();
}

pt::ptime DbTimestamp::toPosixTime() const
{
    return isValid() ? m_time : pt::ptime(boost::date_time::not_a_date_time);
}

std::string DbTimestamp::toDbString() const
{
    return utcString(Form::Db);
}

std::string DbTimestamp::toSimpleString() const
{
    return utcString(Form::Simple);
}

std::string DbTimestamp::toIsoString() const
{
    const std::string text = utcString(Form::Iso);
    return text.empty() ? text : text + UtcSuffix;
}

std::string DbTimestamp::toIsoExtendedString() const
{
    const std::string text = utcString(Form::IsoExtended);
    return text.empty() ? text : text + UtcSuffix;
}

std::string DbTimestamp::toRfcString() const
{
    return utcString(Form::Rfc);
}

std::string DbTimestamp::toDisplayString() const
{
    return utcString(Form::Display);
}

pt::ptime DbTimestamp::toLocalPosixTime() const
{
    if (!isValid())
        return pt::ptime(boost::date_time::not_a_date_time);
    try {
        return localTime(TimeZonePtr());
    } catch (const std::out_of_range &) {
        return pt::ptime(boost::date_time::not_a_date_time);
    }
}

boost::local_time::local_date_time DbTimestamp::toLocalDateTime(TimeZonePtr time_zone) const
{
    BRINDLEX_CHECK(nullptr != time_zone);
    return boost::local_time::local_date_time(toPosixTime(), time_zone);
}

std::string DbTimestamp::toLocalDbString(TimeZonePtr zone) const
{
    return localString(zone, Form::Db);
}

std::string DbTimestamp::toLocalSimpleString(TimeZonePtr zone) const
{
    return localString(zone, Form::Simple);
}

std::string DbTimestamp::toLocalIsoString(TimeZonePtr zone) const
{
    return localString(zone, Form::Iso);
}

std::string DbTimestamp::toLocalIsoExtendedString(TimeZonePtr zone) const
{
    return localString(zone, Form::IsoExtended);
}

std::string DbTimestamp::toLocalRfcString(TimeZonePtr zone) const
{
    return localString(zone, Form::Rfc);
}

std::string DbTimestamp::toLocalDisplayString(TimeZonePtr zone) const
{
    return localString(zone, Form::Display);
}

std::string DbTimestamp::toLocalRfcStringExcMinMax(TimeZonePtr zone) const
{
    if (!isValid() || isMaxTimestamp() || isMinTimestamp())
        return std::string();
    return toLocalRfcString(zone);
}

std::string DbTimestamp::utcString(Form form) const
{
    if (!isValid())
        return std::string();
    return write(m_time, form);
}

std::string DbTimestamp::localString(const TimeZonePtr &zone, Form form) const
{
    if (!isValid())
        return std::string();
    // The form every timestamp cell shows, in the system's zone.
    std::tm fields{};
    if (!zone && form == Form::Rfc && systemLocalFields(m_time, fields))
        return writeFields(DatabaseForm, fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                           fields.tm_hour, fields.tm_min, fields.tm_sec);
    try {
        return write(localTime(zone), form);
    } catch (const std::out_of_range &) {
        // The system's conversion stops at 1970, and a zone offset can move a
        // sentinel out of the calendar's range. A sentinel marks "earliest" or
        // "never", not a moment, so it keeps the text that names it.
        const bool databaseText = form == Form::Db || form == Form::Rfc || form == Form::Display;
        if (databaseText && isMinTimestamp())
            return m_MinTimestamp;
        if (databaseText && isMaxTimestamp())
            return m_MaxTimestamp;
        return std::string();
    }
}

std::string DbTimestamp::write(const pt::ptime &time, Form form)
{
    switch (form) {
    case Form::Db:
        return writeDatabase(time);
    case Form::Simple:
        return pt::to_simple_string(time);
    case Form::Iso:
        return writeIso(time);
    case Form::IsoExtended:
        return pt::to_iso_extended_string(time);
    case Form::Rfc:
        return writeRfc(time);
    case Form::Display:
        break;
    }
    // The ISO extended facet format writes a blank, not a T, between date
    // and time: the database form.
    if (!time.is_special())
        return writeDatabase(time);
    auto *facet = new pt::time_facet();
    facet->set_iso_extended_format();
    return writeWithFacet(time, facet);
}

pt::ptime DbTimestamp::localTime(const TimeZonePtr &zone) const
{
    if (zone)
        return boost::local_time::local_date_time(m_time, zone).local_time();
    return boost::date_time::c_local_adjustor<pt::ptime>::utc_to_local(m_time);
}

std::int64_t DbTimestamp::storedCount() const
{
    // The order of Boost's own tick count: minus infinity first, then the
    // instants, then not-a-date-time, then plus infinity.
    if (m_time.is_neg_infinity())
        return std::numeric_limits<std::int64_t>::min();
    if (m_time.is_pos_infinity())
        return std::numeric_limits<std::int64_t>::max();
    if (m_time.is_not_a_date_time())
        return std::numeric_limits<std::int64_t>::max() - 1;
    return (m_time - earliestInstant()).ticks();
}

bool operator==(const DbTimestamp &left, const DbTimestamp &right)
{
    return left.storedCount() == right.storedCount();
}

bool operator!=(const DbTimestamp &left, const DbTimestamp &right)
{
    return left.storedCount() != right.storedCount();
}

bool operator<(const DbTimestamp &left, const DbTimestamp &right)
{
    return left.storedCount() < right.storedCount();
}

bool operator<=(const DbTimestamp &left, const DbTimestamp &right)
{
    return left.storedCount() <= right.storedCount();
}

bool operator>(const DbTimestamp &left, const DbTimestamp &right)
{
    return left.storedCount() > right.storedCount();
}

bool operator>=(const DbTimestamp &left, const DbTimestamp &right)
{
    return left.storedCount() >= right.storedCount();
}
