/*
 * Checks zone lookup, abbreviations and daylight saving against three sources: fixed rows, the
 * operating system's zone data through systemView, and Sundays counted by sunday(). Each test
 * first loads the shared zone table, from which TimeZone objects take their rules. The default
 * region also lives in that shared database, so the test that changes it sets it again at the end.
 */
#include "core/lib/timezone.h"

#include "core/lib/i18n.h"
#include "core/lib/timezonedatabase.h"
#include "support/client/clienttest.h"
#include "support/scopedtimezone.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ctime>

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

class TimeZoneTest : public ::testing::Test
{
protected:
    // Without the table every region would be unknown, and zone lookups would give empty results.
    void SetUp() override { ClientTest::loadCompiledInZoneTable(); }
};

// What the operating system's zone data (tzdata) says of a local wall-clock
// time in `zone`: whether daylight saving is in force, and the abbreviation.
struct SystemView
{
    bool dst;
    std::string abbreviation;
};

SystemView systemView(const char *zone, const pt::ptime &local)
{
    const ScopedTimeZone pinned(zone);
    std::tm fields = pt::to_tm(local);
    // A flag of -1 makes mktime decide whether daylight saving applies and write the answer back
    // into the fields, where the lines below read it.
    fields.tm_isdst = -1;
    std::mktime(&fields);
    char abbreviation[16] = {};
    std::strftime(abbreviation, sizeof abbreviation, "%Z", &fields);
    // The C library uses a positive flag for daylight time, zero for standard time and a negative
    // one for unknown, so only a positive value counts.
    return {fields.tm_isdst > 0, abbreviation};
}

// The n-th Sunday of a month (n = -1: the last), counted with QDate.
QDate sunday(int year, int month, int n)
{
    if (n < 0) {
        // Starts at the month's last day and steps back to a Sunday. October 2026 ends on Saturday
        // the 31st, so six steps lead to the 25th.
        QDate day(year, month, QDate(year, month, 1).daysInMonth());
        while (day.dayOfWeek() != Qt::Sunday)
            day = day.addDays(-1);
        return day;
    }
    QDate day(year, month, 1);
    while (day.dayOfWeek() != Qt::Sunday)
        day = day.addDays(1);
    // From the first Sunday it goes on in whole weeks. March 2026 begins on a Sunday, so n = 2
    // gives 1 + 7, the 8th.
    return day.addDays(7 * (n - 1));
}

} // namespace

TEST_F(TimeZoneTest, TellingRowsOfTheTable)
{
    const struct
    {
        const char *region;
        bool dst;
        const char *standard;
        const char *daylight;
    } cases[] = {
        {"America/New_York", true, "EST", "EDT"},
        {"Atlantic/Reykjavik", false, "GMT", ""},
        {"Etc/UTC", false, "UTC", ""},
        {"Europe/London", true, "GMT", "BST"},
        {"Australia/Sydney", true, "AEST", "AEDT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.region);
        const TimeZone zone(c.region);
        // Stops the test here when the zone is missing, since the remaining checks would only
        // repeat the same failure.
        ASSERT_TRUE(zone.getTimeZone());
        EXPECT_EQ(c.region, zone.getRegion());
        EXPECT_EQ(c.dst, zone.hasDaylightSavingTime());
        EXPECT_EQ(c.standard, zone.getTimeZoneStandardAbbrev());
        EXPECT_EQ(c.daylight, zone.getTimeZoneDaylightSavingTimeAbbrev());
    }
    const TimeZone utc(TimeZone::UtcRegion);
    // UtcRegion resolves to Atlantic/Reykjavik, not Etc/UTC. The two checks below show why that
    // serves as UTC: no daylight saving and a zero offset.
    EXPECT_EQ("Atlantic/Reykjavik", utc.getRegion());
    EXPECT_FALSE(utc.hasDaylightSavingTime());
    EXPECT_EQ(pt::hours(0), utc.getTimeZone()->base_utc_offset());
}

TEST_F(TimeZoneTest, UnknownAndWrongCaseRegionsHaveNoZone)
{
    for (const char *region : {"america/new_york", "AMERICA/NEW_YORK", "Nowhere/Atlantis", ""}) {
        SCOPED_TRACE(region);
        // The braces matter: with parentheses this line would declare a function taking a
        // parameter named region.
        const TimeZone zone{std::string(region)};
        // The name is kept as given even though no zone was found, while the other getters answer
        // with false or empty text.
        EXPECT_EQ(region, zone.getRegion());
        EXPECT_FALSE(zone.getTimeZone());
        EXPECT_FALSE(zone.hasDaylightSavingTime());
        EXPECT_EQ("", zone.getTimeZoneAbbrev());
        EXPECT_EQ("", zone.getDaylightSavingTimePeriod());
        // A July date would be daylight time in New York, so false here comes from the missing
        // zone and not from the season.
        EXPECT_FALSE(zone.daylightSavingTimeContains(pt::ptime(gr::date(2026, 7, 1))));
    }
}

TEST_F(TimeZoneTest, DaylightSavingBoundariesIn2026)
{
    // US: second Sunday of March to first Sunday of November, 02:00 local; EU:
    // last Sunday of March 01:00 to last Sunday of October 02:00 (local, as the
    // table gives it); New South Wales: first Sunday of October 02:00 to first
    // Sunday of April 03:00.
    const struct
    {
        const char *region;
        // A wall-clock reading in the region, not UTC. The pairs one second apart show that the
        // start belongs to the period and the end does not. New York clocks never show 02:00 on 8
        // March, yet it counts as daylight time; 01:59:59 on 1 November occurs twice and is taken
        // as daylight time.
        pt::ptime local;
        bool dst;
    } cases[] = {
        {"America/New_York", pt::ptime(gr::date(2026, 3, 8), pt::time_duration(1, 59, 59)), false},
        {"America/New_York", pt::ptime(gr::date(2026, 3, 8), pt::time_duration(2, 0, 0)), true},
        {"America/New_York", pt::ptime(gr::date(2026, 11, 1), pt::time_duration(1, 59, 59)), true},
        {"America/New_York", pt::ptime(gr::date(2026, 11, 1), pt::time_duration(2, 0, 0)), false},
        {"Europe/London", pt::ptime(gr::date(2026, 3, 29), pt::time_duration(0, 59, 59)), false},
        {"Europe/London", pt::ptime(gr::date(2026, 3, 29), pt::time_duration(1, 0, 0)), true},
        {"Europe/London", pt::ptime(gr::date(2026, 10, 25), pt::time_duration(1, 59, 59)), true},
        {"Europe/London", pt::ptime(gr::date(2026, 10, 25), pt::time_duration(2, 0, 0)), false},
        {"Australia/Sydney", pt::ptime(gr::date(2026, 1, 15), pt::time_duration(12, 0, 0)), true},
        {"Australia/Sydney", pt::ptime(gr::date(2026, 4, 5), pt::time_duration(2, 59, 59)), true},
        {"Australia/Sydney", pt::ptime(gr::date(2026, 4, 5), pt::time_duration(3, 0, 0)), false},
        {"Australia/Sydney", pt::ptime(gr::date(2026, 7, 15), pt::time_duration(12, 0, 0)), false},
        {"Australia/Sydney", pt::ptime(gr::date(2026, 10, 4), pt::time_duration(1, 59, 59)), false},
        {"Australia/Sydney", pt::ptime(gr::date(2026, 10, 4), pt::time_duration(2, 0, 0)), true},
        {"Australia/Sydney", pt::ptime(gr::date(2026, 12, 31), pt::time_duration(23, 0, 0)), true},
        {"Atlantic/Reykjavik", pt::ptime(gr::date(2026, 7, 1), pt::time_duration(12, 0, 0)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + pt::to_simple_string(c.local));
        // For Sydney the period wraps around the new year, so January and December are inside it
        // and July is outside, the reverse of the northern zones.
        EXPECT_EQ(c.dst, TimeZone(c.region).daylightSavingTimeContains(c.local));
    }
}

TEST_F(TimeZoneTest, DaylightSavingAgreesWithTheSystemZoneDataAllYear)
{
    for (const char *region :
         {"America/New_York", "Europe/London", "Australia/Sydney", "Atlantic/Reykjavik"}) {
        const TimeZone zone(region);
        for (int month = 1; month <= 12; ++month) {
            // Noon on the 15th keeps clear of every changeover: in these zones they fall on the
            // 1st to 7th, the 8th to 14th, or from the 25th on. No reading is skipped or
            // ambiguous.
            const pt::ptime noon(gr::date(2027, month, 15), pt::hours(12));
            SCOPED_TRACE(std::string(region) + " " + pt::to_simple_string(noon));
            EXPECT_EQ(systemView(region, noon).dst, zone.daylightSavingTimeContains(noon));
        }
    }
}

TEST_F(TimeZoneTest, AbbreviationInForceTodayMatchesTheSystemZoneData)
{
    // The abbreviation is that of 00:00 on today's UTC date.
    const pt::ptime midnight(gr::day_clock::universal_day());
    for (const char *region :
         {"America/New_York", "Europe/London", "Australia/Sydney", "Atlantic/Reykjavik"}) {
        SCOPED_TRACE(region);
        // The same reading goes to both sides without conversion, so each region is asked about
        // 00:00 on its own clock.
        EXPECT_EQ(systemView(region, midnight).abbreviation, TimeZone(region).getTimeZoneAbbrev());
    }
}

TEST_F(TimeZoneTest, DaylightSavingPeriodOfThisYear)
{
    const int year = gr::day_clock::local_day().year();
    // Pads the two-digit year, so that 2105 gives "05" and not "5". For 2026 the New York text is
    // "03/08/26 - 11/01/26".
    const QString yy = QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
    const QString expected =
        QStringLiteral("%1 - %2").arg(sunday(year, 3, 2).toString(QStringLiteral("MM/dd/")) + yy,
                                      sunday(year, 11, 1).toString(QStringLiteral("MM/dd/")) + yy);
    EXPECT_EQ(expected.toStdString(), TimeZone("America/New_York").getDaylightSavingTimePeriod());

    // The European period runs from the last Sunday of March to the last Sunday of October, in
    // 2026 "03/29/26 - 10/25/26".
    const QString london =
        QStringLiteral("%1 - %2").arg(sunday(year, 3, -1).toString(QStringLiteral("MM/dd/")) + yy,
                                      sunday(year, 10, -1).toString(QStringLiteral("MM/dd/")) + yy);
    EXPECT_EQ(london.toStdString(), TimeZone("Europe/London").getDaylightSavingTimePeriod());

    // A period across the new year is not one span within the year.
    EXPECT_EQ("", TimeZone("Australia/Sydney").getDaylightSavingTimePeriod());
    // Empty for another reason than Sydney: this region has no daylight saving at all. Callers
    // cannot tell the two cases apart by the text.
    EXPECT_EQ("", TimeZone("Atlantic/Reykjavik").getDaylightSavingTimePeriod());
}

TEST_F(TimeZoneTest, DefaultRegionFollowsTheDatabase)
{
    TimeZoneDatabase &database = TimeZoneDatabase::instance();
    database.setDefaultTimeZone("Atlantic/Reykjavik");
    EXPECT_EQ("Atlantic/Reykjavik", TimeZone(TimeZone::DefaultRegion).getRegion());
    // A region made from the bare number 5 also resolves to the database's default region.
    EXPECT_EQ("Atlantic/Reykjavik", TimeZone(static_cast<TimeZone::Region>(5)).getRegion());
    // The i18n function takes no zone and follows the database default. Reykjavik keeps GMT all
    // year, so a fixed text is possible here.
    EXPECT_EQ("GMT", i18n::GetTimeZoneAbbrev());
    EXPECT_EQ("C", i18n::GetLocale());

    database.setDefaultTimeZone("Australia/Sydney");
    // Sydney's abbreviation changes with the season, so the expected value is computed instead of
    // written out.
    EXPECT_EQ(TimeZone("Australia/Sydney").getTimeZoneAbbrev(), i18n::GetTimeZoneAbbrev());
    // The database is shared by the whole process, so the region set above would otherwise leak
    // into later tests.
    database.setDefaultTimeZone("America/New_York");
}
