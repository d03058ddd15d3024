/*
 * Checks the clock texts, comparison and difference of Time values. Expected texts for other zones
 * come from the C library through systemClock, because the offset between two zones depends on
 * today's date. The tests that convert between zones pin the process to a zone first, so that both
 * sides work from the same local date.
 */
#include "core/lib/time.h"

#include "support/client/clienttest.h"
#include "support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

class TimeTest : public ::testing::Test
{
protected:
    // Regions are looked up by name in the shared zone table, so it has to be loaded before a
    // TimeZone is built.
    void SetUp() override { ClientTest::loadCompiledInZoneTable(); }
};

// The system zone data's (tzdata) view of hours:minutes today in `zone`, written in
// `targetZone`'s clock (UTC when null) with `format`.
std::string systemClock(const char *zone, int hours, int minutes, const char *targetZone, const char *format)
{
    std::time_t instant = 0;
    {
        // The pin covers both localtime_r and mktime, so that today's date and the given clock
        // time are read in the same zone. It ends before the target zone is pinned.
        const ScopedTimeZone pinned(zone);
        const std::time_t now = std::time(nullptr);
        std::tm fields{};
        localtime_r(&now, &fields);
        fields.tm_hour = hours;
        fields.tm_min = minutes;
        fields.tm_sec = 0;
        // The flag copied from the current moment may not hold at the requested hour on a
        // changeover day. With -1, mktime works it out itself.
        fields.tm_isdst = -1;
        instant = std::mktime(&fields);
    }
    std::tm target{};
    if (targetZone == nullptr) {
        gmtime_r(&instant, &target);
    } else {
        const ScopedTimeZone pinned(targetZone);
        localtime_r(&instant, &target);
    }
    char text[32] = {};
    std::strftime(text, sizeof text, format, &target);
    return text;
}

} // namespace

TEST_F(TimeTest, ClockTextsInTheOwnAndOtherZones)
{
    // The date of a Time is the system's local date, so pin the system zone
    // to the zone of the time.
    const ScopedTimeZone pinned("America/New_York");
    const Time time(14, 5, 0, TimeZone("America/New_York"));
    EXPECT_EQ("02:05 PM", time.getLocalTime());
    // 14:05 in New York is 19:05:00 UTC in winter and 18:05:00 in summer, so a fixed text would
    // fail for part of the year.
    EXPECT_EQ(systemClock("America/New_York", 14, 5, nullptr, "%H:%M:%S"), time.getUniversalTime());
    EXPECT_EQ(systemClock("America/New_York", 14, 5, "Europe/London", "%I:%M %p"),
              time.getLocalTime(TimeZone("Europe/London")));
    EXPECT_EQ(systemClock("America/New_York", 14, 5, "Australia/Sydney", "%I:%M %p"),
              time.getLocalTime(TimeZone("Australia/Sydney")));

    const Time morning(9, 5, 0, TimeZone(TimeZone::UtcRegion));
    EXPECT_EQ("09:05 AM", morning.getLocalTime());
    EXPECT_EQ("09:05:00", morning.getUniversalTime());
}

TEST_F(TimeTest, TimeOutlivesTheZoneItWasBuiltWith)
{
    const ScopedTimeZone pinned("Europe/London");
    // The TimeZone argument is a temporary that is gone after this statement, so the calls below
    // work only if Time keeps what it needs from it.
    const Time time(21, 5, 0, TimeZone("Europe/London"));
    EXPECT_EQ("Europe/London", time.getTimeZone().getRegion());
    EXPECT_EQ("09:05 PM", time.getLocalTime());
}

TEST_F(TimeTest, TextIsReadAsADurationAndTimesCompareByTimeOfDay)
{
    const TimeZone newYork("America/New_York");
    const TimeZone sydney("Australia/Sydney");
    // New York and Sydney compare equal here: only the time of day counts, not the zone or the
    // instant.
    EXPECT_EQ(Time(14, 5, 0, newYork), Time("14:05:00", sydney));
    EXPECT_EQ(Time(7, 30, 15, newYork), Time("07:30:15.000", newYork));
    EXPECT_NE(Time(14, 5, 0, newYork), Time("14:05:01", newYork));
    EXPECT_EQ(boost::posix_time::time_duration(7, 30, 0), Time("07:30", newYork).getTimeDuration());
}

TEST_F(TimeTest, DifferenceIsTheUnsignedLength)
{
    const TimeZone zone("America/New_York");
    const struct
    {
        const char *from;
        const char *to;
        const char *expected;
    } cases[] = {
        {"09:00:00", "17:30:00", "08:30"},
        {"17:30:00", "09:00:00", "08:30"},
        {"00:00:00", "23:59:59", "23:59"},
        {"12:00:00", "12:00:00", "00:00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        // The order of operands does not matter, and seconds are cut off rather than rounded:
        // 23:59:59 gives "23:59".
        EXPECT_EQ(c.expected, Time(c.from, zone) - Time(c.to, zone));
    }
}

TEST_F(TimeTest, UnknownZoneReadsTheTimeAsUniversal)
{
    // Without a zone no offset is applied, so local and universal time agree and the system zone
    // need not be pinned.
    const Time time(14, 5, 0, TimeZone("Nowhere/Atlantis"));
    EXPECT_EQ("14:05:00", time.getUniversalTime());
    EXPECT_EQ("02:05 PM", time.getLocalTime());
}
