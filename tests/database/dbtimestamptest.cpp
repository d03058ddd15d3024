/*
 * Checks how DbTimestamp reads texts and Boost times and writes them back in UTC and local forms.
 * A text of the wrong shape is invalid without a log line, an impossible date is invalid with one
 * warning, and an oversized time of day carries into the next days. The fixture records ACE
 * output, and taking the lines empties the record, so a test takes them after each step whose
 * logging it judges. Local forms get either Boost zone rules or a null zone, which means the
 * process's TZ, so tests that check a system-zone result pin TZ first.
 */
#include "database/lib/dbtimestamp.h"
#include "support/acelogrecorder.h"
#include "support/scopedtimezone.h"

#include <ace/Log_Priority.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;
namespace lt = boost::local_time;

namespace {

// Names for TZ. Each is paired with a rule function below, so the same zone can be tried through
// the C library and through Boost.
const char *const NewYork = "America/New_York";
const char *const Sydney = "Australia/Sydney";

// Boost writes the offset east of UTC (the opposite of the POSIX TZ sign).
DbTimestamp::TimeZonePtr newYorkZone()
{
    // Daylight saving starts on the second Sunday of March at 02:00 and ends on the first Sunday
    // of November at 02:00, so local time is UTC-4 in July and UTC-5 in January.
    return DbTimestamp::TimeZonePtr(new lt::posix_time_zone("EST-05EDT,M3.2.0/2,M11.1.0/2"));
}

// Daylight saving runs from the first Sunday of October to the first Sunday of April, across New
// Year, so January is at UTC+11 and July at UTC+10. The rules carry no starting year: even
// 1400-01-01 00:00 UTC becomes 11:00.
DbTimestamp::TimeZonePtr sydneyZone()
{
    return DbTimestamp::TimeZonePtr(new lt::posix_time_zone("AEST+10AEDT,M10.1.0/2,M4.1.0/3"));
}

// Records what is logged through ACE while a test runs.
class DbTimestampTest : public ::testing::Test
{
protected:
    // Hands over what was logged since the last call and empties the record, so the next check
    // counts its own lines alone. A test that skips a call finds the earlier lines mixed into its
    // next count.
    std::vector<AceLogRecorder::Line> takeLines()
    {
        std::vector<AceLogRecorder::Line> lines = m_log.lines();
        m_log.clear();
        return lines;
    }

private:
    AceLogRecorder m_log;
};

// The contract of an invalid timestamp: it is neither sentinel, its Boost value is
// not_a_date_time, and its text forms are empty instead of throwing. Callers that count log lines
// afterwards also rely on these calls adding none.
void expectNoForm(const DbTimestamp &timestamp)
{
    EXPECT_FALSE(timestamp.isValid());
    EXPECT_FALSE(timestamp.isMaxTimestamp());
    EXPECT_FALSE(timestamp.isMinTimestamp());
    EXPECT_TRUE(timestamp.toPosixTime().is_not_a_date_time());
    EXPECT_EQ(timestamp.toDbString(), "");
    EXPECT_EQ(timestamp.toSimpleString(), "");
    EXPECT_EQ(timestamp.toIsoString(), "");
    EXPECT_EQ(timestamp.toIsoExtendedString(), "");
    EXPECT_EQ(timestamp.toRfcString(), "");
    EXPECT_EQ(timestamp.toDisplayString(), "");
    // The null pointer takes the road through the system's zone and the other the road through
    // Boost rules; an invalid timestamp must come out empty on both.
    for (const DbTimestamp::TimeZonePtr &zone : {DbTimestamp::TimeZonePtr(), newYorkZone()}) {
        EXPECT_EQ(timestamp.toLocalDbString(zone), "");
        EXPECT_EQ(timestamp.toLocalRfcString(zone), "");
        EXPECT_EQ(timestamp.toLocalIsoString(zone), "");
        EXPECT_EQ(timestamp.toLocalRfcStringExcMinMax(zone), "");
    }
}

} // namespace

TEST_F(DbTimestampTest, AcceptedTexts)
{
    struct Case
    {
        const char *text;
        const char *database;
    };
    // Many spellings lead to one database form. That form has either no fraction or six digits: .5
    // is written as .500000, and a fraction of zeros disappears.
    const Case cases[] = {
        {"2024-03-05 14:30:00", "2024-03-05 14:30:00"},
        {"'2024-03-05 14:30:00'", "2024-03-05 14:30:00"},
        {"20240305T143000", "2024-03-05 14:30:00"},
        {"20240305T143000Z", "2024-03-05 14:30:00"},
        {"2024-03-05T14:30:00z", "2024-03-05 14:30:00"},
        {"2024-03-05t14:30:00Z", "2024-03-05 14:30:00"},
        {"2024-03-05-14.30.00", "2024-03-05 14:30:00"},
        {"2024-03-05|14|30|00|", "2024-03-05 14:30:00"},
        {"20240305143000", "2024-03-05 14:30:00"},
        {"2024-03-05", "2024-03-05 00:00:00"},
        {"20240305", "2024-03-05 00:00:00"},
        {"'2024-03-05'", "2024-03-05 00:00:00"},
        // The date-time separator may stand alone, blank included.
        {"2024-03-05T", "2024-03-05 00:00:00"},
        {"2024-03-05 ", "2024-03-05 00:00:00"},
        {"2024-02-29 12:00:00", "2024-02-29 12:00:00"},
        // Fractions: fewer digits count from the left, more than six are cut.
        {"2024-03-05 14:30:00.5", "2024-03-05 14:30:00.500000"},
        {"2024-03-05T14:30:00.5Z", "2024-03-05 14:30:00.500000"},
        {"2024-03-05 14:30:00.000001", "2024-03-05 14:30:00.000001"},
        {"2024-03-05 14:30:00.1234567", "2024-03-05 14:30:00.123456"},
        {"2024-03-05 14:30:00.9999999", "2024-03-05 14:30:00.999999"},
        {"2024-03-05 14:30:00.123456789012", "2024-03-05 14:30:00.123456"},
        {"2024-03-05 14:30:00.000000", "2024-03-05 14:30:00"},
        {"1400-01-01 00:00:00", "1400-01-01 00:00:00"},
        {"9999-12-31 23:59:59.999999", "9999-12-31 23:59:59.999999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DbTimestamp timestamp{std::string(c.text)};
        EXPECT_TRUE(timestamp.isValid());
        EXPECT_EQ(timestamp.toDbString(), c.database);
    }
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(DbTimestampTest, TextsNotMatchingArePlainlyInvalid)
{
    // Each text misses an accepted one by a little. One trailing blank after a date is a
    // separator, but two are not; a fraction may have one to twelve digits, so a bare point and
    // thirteen digits both fail; the time needs its seconds.
    const char *const cases[] = {
        "",
        " 2024-03-05",
        "2024-03-05  ",
        "2024-03-05 14:30:00 ",
        " 2024-03-05 14:30:00",
        "2024-03-05 14:30",
        "2024-03-05 14",
        "2024-3-5",
        "24-03-05",
        "2024/03/05",
        "2024-03-05  14:30:00",
        "2024-03-05 14:30:00.",
        "2024-03-05 14:30:00.1234567890123",
        "2024-03-05 14:30:00ZZ",
        "2024-03-05 14:30:00+01:00",
        "2024-03-05 14:30:00,5",
        "''2024-03-05",
        "not-a-date-time",
        "2024-03-05 1a:30:00",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        expectNoForm(DbTimestamp{std::string(text)});
        EXPECT_TRUE(takeLines().empty());
    }
}

// The database form and the ISO basic form are read on a road of their own;
// their quoted literals take the general one. Both must give the same
// instant, and the written forms the same text, over the calendar's edges and
// every length of fraction; the local form that the lists show too, in the
// system's zone on both sides of UTC, before 1970 included.
TEST_F(DbTimestampTest, TheWrittenFormsReadAsTheirQuotedLiterals)
{
    // The lists cover both ends of the calendar, the turn of 1970, leap days and the longest
    // accepted fraction. Eight dates, five times and seven fractions, each in three spellings,
    // make 840 texts.
    const char *const dates[] = {"1400-01-01", "1969-12-31", "1970-01-01", "2000-02-29",
                                 "2024-02-29", "2024-12-31", "2038-01-19", "9999-12-31"};
    const char *const times[] = {"00:00:00", "00:00:01", "09:05:07", "12:59:59", "23:59:59"};
    const char *const fractions[] = {"", ".5", ".05", ".000001", ".123456", ".1234567", ".999999999999"};
    const auto isoBasic = [](std::string text) {
        for (const char separator : {'-', ':'})
            text.erase(std::remove(text.begin(), text.end(), separator), text.end());
        // With the dashes gone the date fills positions 0 to 7, so position 8 holds the blank
        // before the time. For example, 2024-02-29 09:05:07 becomes 20240229T090507.
        text[8] = 'T';
        return text;
    };
    const ScopedTimeZone pinned(NewYork);
    for (const char *date : dates)
        for (const char *time : times)
            for (const char *fraction : fractions) {
                const std::string database = std::string(date) + " " + time + fraction;
                for (const std::string &text : {database, isoBasic(database), isoBasic(database) + "Z"}) {
                    SCOPED_TRACE(text);
                    const DbTimestamp direct(text);
                    const DbTimestamp quoted("'" + text + "'");
                    ASSERT_TRUE(direct.isValid());
                    EXPECT_TRUE(direct == quoted);
                    EXPECT_TRUE(direct == DbTimestamp(database));
                    EXPECT_EQ(direct.toDbString(), quoted.toDbString());
                    EXPECT_EQ(direct.toIsoString(), quoted.toIsoString());
                    // The ISO forms as Boost writes them.
                    EXPECT_EQ(direct.toIsoString(), pt::to_iso_string(direct.toPosixTime()) + "Z");
                    std::string local; // none when the zone moves the instant out of the calendar
                    // The first midnight of 1400 less five hours falls in 1399, which Boost's
                    // calendar does not hold. Its bad-year exception derives from
                    // std::out_of_range, so the expected text stays empty, and the timestamp must
                    // return empty text where Boost throws.
                    try {
                        local = pt::to_iso_string(direct.toLocalDateTime(newYorkZone()).local_time());
                    } catch (const std::out_of_range &) {
                    }
                    EXPECT_EQ(direct.toLocalIsoString(newYorkZone()), local);
                    // The first 19 characters are the date, the blank and the time to the second.
                    // The RFC form is thus the database form with its fraction cut off, not
                    // rounded.
                    EXPECT_EQ(direct.toRfcString(), direct.toDbString().substr(0, 19));
                    EXPECT_EQ(direct.toLocalRfcString(newYorkZone()),
                              direct.toLocalDbString(newYorkZone()).substr(0, 19));
                    EXPECT_EQ(direct.toLocalRfcString(nullptr), quoted.toLocalRfcString(nullptr));
                }
            }
    EXPECT_TRUE(takeLines().empty());

    // Texts close to the written forms that their road leaves to the general
    // one: the same instant or the same invalid text, with the same warning.
    const char *const near[] = {
        "20240131T240000Z",     "20240305T146000",     "20240305T143060Z",
        "20240228T235999.5Z",   "20230229T100000Z",    "20240431T000000",
        "20241301T000000Z",     "20240100T000000Z",    "13991231T235959Z",
        "99991231T240000Z",     "20240305t143000Z",    "20240305T143000z",
        "20240305T143000",      "20240305T143000.",    "20240305T143000.Z",
        "20240305T143000ZZ",    "20240305T1430Z",      "20240305T143000.1234567890123Z",
        "2024-03-05 14:30:00Z", "2024-03-05 24:00:00", "2024-03-05T14:30:00",
    };
    for (const char *text : near) {
        SCOPED_TRACE(text);
        // The braces are needed: with parentheses this line would declare a function taking a
        // string named text instead of building a timestamp.
        const DbTimestamp direct{std::string(text)};
        // Taken before the quoted twin is built, so that the two counts stay apart. An impossible
        // date such as 20230229 must warn on either road, while a carried time such as 146000 must
        // not warn on just one of them.
        const auto directLines = takeLines();
        const DbTimestamp quoted("'" + std::string(text) + "'");
        const auto quotedLines = takeLines();
        EXPECT_EQ(direct.isValid(), quoted.isValid());
        EXPECT_TRUE(direct == quoted);
        EXPECT_EQ(direct.toDbString(), quoted.toDbString());
        EXPECT_EQ(direct.toLocalRfcString(nullptr), quoted.toLocalRfcString(nullptr));
        EXPECT_EQ(directLines.size(), quotedLines.size());
    }
    for (const char *zone : {NewYork, Sydney}) {
        // This nests inside the New York setting made earlier in the test. Each pass puts that
        // setting back when it ends, and the outer object restores the original TZ last; the order
        // of destruction makes this work.
        const ScopedTimeZone system(zone);
        // The instants sit at the edges of the system's conversion: the last second before 1970
        // and the first after it, New York's own midnight of that day at 05:00 UTC, both ends of
        // the calendar, the spring change at 07:00 UTC, and 05:30 UTC in November, half an hour
        // before the clocks go back.
        for (const char *text :
             {"19691231T235959Z", "19700101T000000Z", "19700101T050000Z", "14000101T000000Z",
              "99991231T000000Z", "20240310T070000Z", "20241103T053000Z"}) {
            SCOPED_TRACE(testing::Message() << zone << " " << text);
            EXPECT_EQ(DbTimestamp(std::string(text)).toLocalRfcString(nullptr),
                      DbTimestamp("'" + std::string(text) + "'").toLocalRfcString(nullptr));
        }
    }
}

TEST_F(DbTimestampTest, ImpossibleDatesAreInvalidAndWarnOnce)
{
    // These have an accepted shape but name a day that Boost's calendar lacks. It runs from 1400
    // to 9999, which rules out 1399 and 0000, and 2100 is no leap year because a century must
    // divide by 400.
    const char *const cases[] = {
        "2024-02-30", "2024-13-01",          "2023-02-29 10:00:00", "2024-04-31T00:00:00Z",
        "2024-00-10", "2024-01-00",          "1399-12-31 23:59:59", "0000-01-01",
        "9999-12-32", "2100-02-29 00:00:00",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        expectNoForm(DbTimestamp{std::string(text)});
        // The lines are taken after all the forms were asked for, so a count of one also shows
        // that reading an invalid timestamp does not repeat the warning.
        const auto lines = takeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].priority, LM_WARNING);
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(lines[0].text.rfind("PosixTimeDefaultValue: ", 0), 0u) << lines[0].text;
    }
}

TEST_F(DbTimestampTest, TimeOfDayCarries)
{
    struct Case
    {
        const char *text;
        const char *database; // nullptr: carried past the last day
    };
    // Each two-digit part may go up to 99 and is added to the start of the date. For 2023-12-31
    // 99:99:99, 99 hours are 4 days and 3 hours, 99 minutes bring that to 04:39, and 99 seconds to
    // 04:40:39, on 4 January.
    const Case cases[] = {
        {"2024-01-31 24:00:00", "2024-02-01 00:00:00"},
        {"2024-03-05 14:60:00", "2024-03-05 15:00:00"},
        {"2024-03-05 14:30:60", "2024-03-05 14:31:00"},
        {"2024-02-28 23:59:99.5", "2024-02-29 00:00:39.500000"},
        {"2023-12-31 99:99:99", "2024-01-04 04:40:39"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"9999-12-31 24:00:00", nullptr},
        {"9999-12-31 23:59:60", nullptr},
        {"9999-12-31 23:60:00", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DbTimestamp timestamp{std::string(c.text)};
        if (c.database) {
            EXPECT_TRUE(timestamp.isValid());
            EXPECT_EQ(timestamp.toDbString(), c.database);
            EXPECT_TRUE(timestamp == DbTimestamp{std::string(c.database)});
        } else {
            // A carry past 9999-12-31 leaves the calendar and makes the timestamp invalid. It is
            // not clamped to the maximum, which would make an overrun look like a real sentinel.
            expectNoForm(timestamp);
        }
    }
    // The calendar date of a carried text is fine, so nothing is logged.
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(DbTimestampTest, SentinelsTestTheDateAlone)
{
    struct Case
    {
        const char *text;
        bool min;
        bool max;
    };
    // Any time on 1400-01-01 counts as the minimum and any time on 9999-12-31 as the maximum, so
    // ordinary instants on those two days are treated as sentinels as well. A text that carries
    // beyond the last day is invalid and therefore not the maximum.
    const Case cases[] = {
        {DbTimestamp::m_MinTimestamp, true, false},
        {"1400-01-01 23:59:59.999999", true, false},
        {"1400-01-02 00:00:00", false, false},
        {"9999-12-30 23:59:59.999999", false, false},
        {DbTimestamp::m_MaxTimestamp, false, true},
        {"9999-12-31 23:59:59", false, true},
        {"9999-12-31", false, true},
        {"9999-12-31 24:00:00", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DbTimestamp timestamp{std::string(c.text)};
        EXPECT_EQ(timestamp.isMinTimestamp(), c.min);
        EXPECT_EQ(timestamp.isMaxTimestamp(), c.max);
    }
    // The sentinel texts must survive being read and written unchanged. The maximum is the start
    // of its day, so later instants on that day compare greater than it although they also report
    // themselves as the maximum.
    EXPECT_EQ(DbTimestamp(DbTimestamp::m_MinTimestamp).toDbString(), DbTimestamp::m_MinTimestamp);
    EXPECT_EQ(DbTimestamp(DbTimestamp::m_MaxTimestamp).toDbString(), DbTimestamp::m_MaxTimestamp);
    EXPECT_EQ(std::string(DbTimestamp::m_MinTimestamp), "1400-01-01 00:00:00");
    EXPECT_EQ(std::string(DbTimestamp::m_MaxTimestamp), "9999-12-31 00:00:00");
}

TEST_F(DbTimestampTest, UtcForms)
{
    struct Case
    {
        const char *text;
        const char *database;
        const char *simple;
        const char *iso;
        const char *isoExtended;
        const char *rfc;
    };
    const Case cases[] = {
        {"2024-03-05 14:30:00.5", "2024-03-05 14:30:00.500000", "2024-Mar-05 14:30:00.500000",
         "20240305T143000.500000Z", "2024-03-05T14:30:00.500000Z", "2024-03-05 14:30:00"},
        {"2024-03-05 14:30:00", "2024-03-05 14:30:00", "2024-Mar-05 14:30:00", "20240305T143000Z",
         "2024-03-05T14:30:00Z", "2024-03-05 14:30:00"},
        {"1400-01-01", "1400-01-01 00:00:00", "1400-Jan-01 00:00:00", "14000101T000000Z",
         "1400-01-01T00:00:00Z", "1400-01-01 00:00:00"},
        {"9999-12-31 23:59:59.999999", "9999-12-31 23:59:59.999999", "9999-Dec-31 23:59:59.999999",
         "99991231T235959.999999Z", "9999-12-31T23:59:59.999999Z", "9999-12-31 23:59:59"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DbTimestamp timestamp{std::string(c.text)};
        EXPECT_EQ(timestamp.toDbString(), c.database);
        EXPECT_EQ(timestamp.toSimpleString(), c.simple);
        EXPECT_EQ(timestamp.toIsoString(), c.iso);
        EXPECT_EQ(timestamp.toIsoExtendedString(), c.isoExtended);
        // Cutting the fraction matters at the end of the calendar: rounding 23:59:59.999999 up
        // would move the text into the year 10000.
        EXPECT_EQ(timestamp.toRfcString(), c.rfc);
        EXPECT_EQ(timestamp.toDisplayString(), timestamp.toDbString());
        // Every form reads back as the same instant; the RFC form drops the fraction.
        EXPECT_TRUE(DbTimestamp(timestamp.toDbString()) == timestamp);
        EXPECT_TRUE(DbTimestamp(timestamp.toIsoString()) == timestamp);
        EXPECT_TRUE(DbTimestamp(timestamp.toIsoExtendedString()) == timestamp);
    }
}

TEST_F(DbTimestampTest, FromPosixTime)
{
    // Seven microseconds check that the leading zeros of a fraction are kept: .000007, not .7.
    const pt::ptime instant(gr::date(2024, 3, 5), pt::hours(14) + pt::minutes(30) + pt::microseconds(7));
    const DbTimestamp timestamp(instant);
    EXPECT_TRUE(timestamp.isValid());
    EXPECT_EQ(timestamp.toPosixTime(), instant);
    EXPECT_EQ(timestamp.toDbString(), "2024-03-05 14:30:00.000007");
    EXPECT_TRUE(takeLines().empty());

    // Twenty-four hours after the start of the last day is the first instant of the year 10000,
    // the same limit that the text 9999-12-31 24:00:00 runs into.
    const DbTimestamp past(pt::ptime(gr::date(9999, 12, 31), pt::hours(24)));
    expectNoForm(past);

    const DbTimestamp notATime{pt::ptime(boost::date_time::not_a_date_time)};
    expectNoForm(notATime);
    // These lines cover both objects built since the last call. A single line, naming the
    // not_a_date_time condition, shows that the overrun before it was turned invalid without
    // logging.
    const auto lines = takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("! source.is_not_a_date_time()"), std::string::npos) << lines[0].text;

    // Boost does not count its infinities as not_a_date_time, so they are separate input; they too
    // become invalid and do not turn into the maximum or minimum sentinel.
    expectNoForm(DbTimestamp(pt::ptime(boost::date_time::pos_infin)));
    expectNoForm(DbTimestamp(pt::ptime(boost::date_time::neg_infin)));
}

TEST_F(DbTimestampTest, ComparisonsOrderTheStoredInstants)
{
    // Ascending; invalid texts sort after every valid instant and equal each other.
    const std::vector<DbTimestamp> ordered = {
        DbTimestamp(DbTimestamp::m_MinTimestamp),
        DbTimestamp(std::string("1969-12-31 23:59:59.999999")),
        DbTimestamp(std::string("1970-01-01")),
        DbTimestamp(std::string("2024-03-05 14:30:00")),
        DbTimestamp(std::string("2024-03-05 14:30:00.000001")),
        DbTimestamp(DbTimestamp::m_MaxTimestamp),
        DbTimestamp(std::string("9999-12-31 23:59:59.999999")),
        DbTimestamp(std::string("garbage")),
    };
    // Each pair is compared in both orders and each entry with itself, 64 pairs in all, so the six
    // operators must agree with each other and with the position in the list.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " vs " << j);
            // Equality is expected on the diagonal alone, so the list may hold no two equal
            // entries. That is why it has one invalid text, and two invalid ones are compared
            // separately below.
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
            EXPECT_EQ(ordered[i] != ordered[j], i != j);
            EXPECT_EQ(ordered[i] < ordered[j], i < j);
            EXPECT_EQ(ordered[i] <= ordered[j], i <= j);
            EXPECT_EQ(ordered[i] > ordered[j], i > j);
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
        }
    }
    const DbTimestamp invalid(std::string("2024-03-05 14:30"));
    const DbTimestamp otherInvalid(std::string(""));
    EXPECT_TRUE(invalid == otherInvalid);
    EXPECT_TRUE(invalid > DbTimestamp(DbTimestamp::m_MaxTimestamp));
    EXPECT_TRUE(DbTimestamp(std::string("20240305T143000Z")) ==
                DbTimestamp(std::string("'2024-03-05 14:30:00'")));
}

TEST_F(DbTimestampTest, LocalFormsInTwoZones)
{
    struct Case
    {
        const char *zoneName;
        // A function and not a ready zone, so the table holds plain pointers and each row builds
        // its rules when it runs.
        DbTimestamp::TimeZonePtr (*zone)();
        const char *utc;
        const char *database;
        const char *simple;
        const char *iso;
        const char *isoExtended;
        const char *rfc;
    };
    const Case cases[] = {
        // Daylight saving in New York, standard time in Sydney, and the other way round.
        {NewYork, newYorkZone, "2024-07-01 12:00:00", "2024-07-01 08:00:00", "2024-Jul-01 08:00:00",
         "20240701T080000", "2024-07-01T08:00:00", "2024-07-01 08:00:00"},
        {NewYork, newYorkZone, "2024-01-01 12:00:00", "2024-01-01 07:00:00", "2024-Jan-01 07:00:00",
         "20240101T070000", "2024-01-01T07:00:00", "2024-01-01 07:00:00"},
        {NewYork, newYorkZone, "2024-03-05 03:30:00.5", "2024-03-04 22:30:00.500000",
         "2024-Mar-04 22:30:00.500000", "20240304T223000.500000", "2024-03-04T22:30:00.500000",
         "2024-03-04 22:30:00"},
        {Sydney, sydneyZone, "2024-07-01 12:00:00", "2024-07-01 22:00:00", "2024-Jul-01 22:00:00",
         "20240701T220000", "2024-07-01T22:00:00", "2024-07-01 22:00:00"},
        {Sydney, sydneyZone, "2024-01-01 12:00:00", "2024-01-01 23:00:00", "2024-Jan-01 23:00:00",
         "20240101T230000", "2024-01-01T23:00:00", "2024-01-01 23:00:00"},
        {Sydney, sydneyZone, "2024-12-31 20:15:00.25", "2025-01-01 07:15:00.250000",
         "2025-Jan-01 07:15:00.250000", "20250101T071500.250000", "2025-01-01T07:15:00.250000",
         "2025-01-01 07:15:00"},
        {NewYork, newYorkZone, DbTimestamp::m_MaxTimestamp, "9999-12-30 19:00:00", "9999-Dec-30 19:00:00",
         "99991230T190000", "9999-12-30T19:00:00", "9999-12-30 19:00:00"},
        {Sydney, sydneyZone, DbTimestamp::m_MaxTimestamp, "9999-12-31 11:00:00", "9999-Dec-31 11:00:00",
         "99991231T110000", "9999-12-31T11:00:00", "9999-12-31 11:00:00"},
    };
    for (const Case &c : cases) {
        const DbTimestamp timestamp{std::string(c.utc)};
        ASSERT_TRUE(timestamp.isValid()) << c.utc;
        // The same zone, once from its rules and once as the system's zone.
        const ScopedTimeZone pinned(c.zoneName);
        // Both roads must give the same texts, so each row has one set of expectations. A null
        // zone is normal input for these forms, and the check for an empty log after the loop
        // confirms that it does not warn.
        for (const DbTimestamp::TimeZonePtr &zone : {c.zone(), DbTimestamp::TimeZonePtr()}) {
            SCOPED_TRACE(testing::Message() << c.zoneName << " " << c.utc << (zone ? " rules" : " system"));
            EXPECT_EQ(timestamp.toLocalDbString(zone), c.database);
            EXPECT_EQ(timestamp.toLocalSimpleString(zone), c.simple);
            EXPECT_EQ(timestamp.toLocalIsoString(zone), c.iso);
            EXPECT_EQ(timestamp.toLocalIsoExtendedString(zone), c.isoExtended);
            EXPECT_EQ(timestamp.toLocalRfcString(zone), c.rfc);
            EXPECT_EQ(timestamp.toLocalDisplayString(zone), c.database);
            // Whether to leave a sentinel out is judged on the stored UTC instant, not on the
            // local date: in New York the maximum shows as 9999-12-30 19:00:00 and still gives
            // empty text here.
            EXPECT_EQ(timestamp.toLocalRfcStringExcMinMax(zone), timestamp.isMaxTimestamp() ? "" : c.rfc);
        }
        // This call takes no zone and answers from the pinned TZ, so it belongs inside the pinned
        // scope and must match the text expected from the rules.
        EXPECT_EQ(pt::to_iso_string(timestamp.toLocalPosixTime()), c.iso);
        const lt::local_date_time paired = timestamp.toLocalDateTime(c.zone());
        EXPECT_EQ(paired.utc_time(), timestamp.toPosixTime());
        EXPECT_EQ(pt::to_iso_string(paired.local_time()), c.iso);
    }
    EXPECT_TRUE(takeLines().empty());
}

// The system zone's RFC form (every timestamp cell) is read from the C
// library's fields directly; it must write what the general conversion
// writes, the database form without a fraction, in zones with half-hour
// and quarter-hour offsets, a half-hour daylight shift, and changes that
// fall off the hour, and across the turns of the clock.
TEST_F(DbTimestampTest, SystemZoneRfcFormAgreesWithTheGeneralConversion)
{
    const pt::ptime first(boost::gregorian::date(2007, 1, 1));
    const pt::ptime last(boost::gregorian::date(2010, 1, 1));
    // St John's is at UTC-3:30 and in these years changed its clocks at 00:01, Lord Howe moves by
    // half an hour, and Kathmandu is at UTC+5:45.
    for (const char *zoneName : {"America/St_Johns", "Australia/Lord_Howe", "Asia/Kathmandu", NewYork}) {
        SCOPED_TRACE(zoneName);
        const ScopedTimeZone pinned(zoneName);
        // Counts mismatches for this zone and stops the walk at three; a broken conversion would
        // otherwise report thousands of failures.
        int differing = 0;
        // Steps of 61 minutes move the minute on by one each time, and since 61 shares no factor
        // with the 1440 minutes of a day, each minute of the day is reached once in 61 days. Three
        // years give about 25,900 instants per zone.
        for (pt::ptime utc = first; utc < last && differing < 3; utc += pt::minutes(61)) {
            // The seconds copy the minute, giving 00:00:00, 01:01:01, 02:02:02 and so on. They
            // stay whole, so the database form has no fraction and can be compared with the RFC
            // form directly.
            const DbTimestamp timestamp(utc + pt::seconds(utc.time_of_day().minutes() % 60));
            const std::string general = timestamp.toLocalDbString(nullptr);
            const std::string rfc = timestamp.toLocalRfcString(nullptr);
            if (rfc != general) {
                ++differing;
                ADD_FAILURE() << timestamp.toDbString() << ": " << rfc << " against " << general;
            }
        }
    }
    // A zone that counts leap seconds: the C library gives second 60, which
    // the general conversion carries into the next minute.
    if (std::ifstream("/usr/share/zoneinfo/right/UTC").good()) {
        const ScopedTimeZone pinned("right/UTC");
        // Twenty-six leap seconds came before the one that ended 2016, so this zone reads the
        // count as 2016-12-31 23:59:60. Carrying second 60 gives midnight, and the direct road
        // must do the same instead of printing 60.
        const DbTimestamp leap{std::string("2017-01-01 00:00:26")};
        EXPECT_EQ(leap.toLocalRfcString(nullptr), "2017-01-01 00:00:00");
        EXPECT_EQ(leap.toLocalRfcString(nullptr), leap.toLocalDbString(nullptr));
    }
}

// A key list shows sentinels and old dates in local time: no local form may
// throw for them, whichever zone the instant is moved by.
TEST_F(DbTimestampTest, LocalFormsOfSentinelsAndOldDatesDoNotThrow)
{
    struct Case
    {
        const char *zoneName;
        DbTimestamp::TimeZonePtr (*zone)(); // nullptr: the system's zone
        const char *utc;
        const char *database; // also the RFC and display forms
        const char *iso;      // the simple and ISO extended forms are empty exactly when this is
    };
    // Where an instant has no local conversion, the database, RFC and display forms fall back on
    // the sentinel's own text if the date is a sentinel's, and otherwise on empty text. So
    // 1400-01-01 23:59:59 shows midnight, while 1969-12-31 shows nothing. The Sydney row at 13:00
    // is the first instant to overflow: eleven hours later it is exactly 10000-01-01 00:00.
    const Case cases[] = {
        // Before 1970 the system's zone has no conversion.
        {NewYork, nullptr, DbTimestamp::m_MinTimestamp, "1400-01-01 00:00:00", ""},
        {Sydney, nullptr, DbTimestamp::m_MinTimestamp, "1400-01-01 00:00:00", ""},
        {NewYork, nullptr, "1400-01-01 23:59:59", "1400-01-01 00:00:00", ""},
        {NewYork, nullptr, "1969-12-31 23:59:59", "", ""},
        {Sydney, nullptr, "1900-06-15 08:00:00", "", ""},
        // A zone west of UTC moves the minimum into the year 1399.
        {NewYork, newYorkZone, DbTimestamp::m_MinTimestamp, "1400-01-01 00:00:00", ""},
        // A zone east of UTC moves the end of the last day into the year 10000.
        {Sydney, sydneyZone, "9999-12-31 23:59:59", "9999-12-31 00:00:00", ""},
        {Sydney, nullptr, "9999-12-31 23:59:59", "9999-12-31 00:00:00", ""},
        {Sydney, sydneyZone, "9999-12-31 13:00:00", "9999-12-31 00:00:00", ""},
        // Zone rules have no 1970 limit: these convert.
        {Sydney, sydneyZone, DbTimestamp::m_MinTimestamp, "1400-01-01 11:00:00", "14000101T110000"},
        {NewYork, newYorkZone, "1969-12-31 23:00:00", "1969-12-31 18:00:00", "19691231T180000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoneName << " " << c.utc << (c.zone ? " rules" : " system"));
        const ScopedTimeZone pinned(c.zoneName);
        const DbTimestamp timestamp{std::string(c.utc)};
        ASSERT_TRUE(timestamp.isValid());
        const DbTimestamp::TimeZonePtr zone = c.zone ? c.zone() : DbTimestamp::TimeZonePtr();
        // The checks run inside the macro so that an exception from any form fails this row and
        // the loop still goes on to the next one.
        EXPECT_NO_THROW({
            EXPECT_EQ(timestamp.toLocalDbString(zone), c.database);
            EXPECT_EQ(timestamp.toLocalRfcString(zone), c.database);
            EXPECT_EQ(timestamp.toLocalDisplayString(zone), c.database);
            EXPECT_EQ(timestamp.toLocalIsoString(zone), c.iso);
            EXPECT_EQ(timestamp.toLocalSimpleString(zone).empty(), std::string(c.iso).empty());
            EXPECT_EQ(timestamp.toLocalIsoExtendedString(zone).empty(), std::string(c.iso).empty());
            const bool sentinel = timestamp.isMinTimestamp() || timestamp.isMaxTimestamp();
            EXPECT_EQ(timestamp.toLocalRfcStringExcMinMax(zone), sentinel ? "" : c.database);
            if (!c.zone) {
                // This call always uses the system's zone, so it is checked only for rows without
                // rules. Sydney's rules convert the year 1400, for example, but the system's zone
                // does not.
                EXPECT_EQ(timestamp.toLocalPosixTime().is_not_a_date_time(), std::string(c.iso).empty());
            }
        });
    }
}

TEST_F(DbTimestampTest, LocalDateTimeWithoutZoneReadsAsUtc)
{
    const DbTimestamp timestamp(std::string("2024-07-01 12:00:00"));
    // Here a null zone does not mean the system's zone as it does for the text forms: the local
    // time stays equal to UTC. No TZ is pinned because the result must not depend on it.
    const lt::local_date_time paired = timestamp.toLocalDateTime(DbTimestamp::TimeZonePtr());
    EXPECT_EQ(paired.local_time(), timestamp.toPosixTime());
    const auto lines = takeLines();
    // The fallback must be reported once, with the failed condition in the text, so that a caller
    // who forgot the zone can be found from the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("nullptr != time_zone"), std::string::npos) << lines[0].text;
}
