// The key validators against a fixed "now": the active, month and weekday
// bits from the computer's local date, the daily window in the key's zone,
// the expiry to the second, the view permission, and keys that cannot be read.
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/folderkeyvalidator.h"
#include "support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace pt = boost::posix_time;

// Rows in the layout of the zone table the program loads at start-up (without
// its heading line, which only the file loader skips).
const char *const ValidatorZoneTable =
    "\"America/New_York\",\"EST\",\"Eastern Standard Time\",\"EDT\",\"Eastern Daylight Time\","
    "\"-05:00:00\",\"+01:00:00\",\"2;0;3\",\"+02:00:00\",\"1;0;11\",\"+02:00:00\"\n"
    "\"America/La_Paz\",\"BOT\",\"BOT\",\"\",\"\",\"-04:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n"
    "\"Asia/Tokyo\",\"JST\",\"JST\",\"\",\"\",\"+09:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n";

// Fixture around one baseline: openDocumentKey() passes every check, and a test spoils some of its
// fields and compares the whole condition mask, so an unexpected extra bit fails as surely as a
// missing one. The masks use 0x01 for the master bit, 0x02 for the month, 0x04 for the weekday,
// 0x08 for the daily window, 0x20 for the expiry and 0x40 for the view permission.
class KeyValidatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::istringstream table(ValidatorZoneTable);
        // Boost expects eleven fields in each row and throws on any other count, so a zone without
        // daylight saving still needs its empty columns.
        m_zones.load_from_stream(table);
    }

    // A key that may be used at any time.
    static vuka::data::DocumentKey openDocumentKey()
    {
        vuka::data::DocumentKey key;
        vuka::data::SecurityDescriptor &d = *key.mutable_document_key_security_descriptor();
        // Sets bits 0 to 19: the master bit, twelve months from bit 1 and seven weekdays from bit
        // 13.
        d.set_active(0xFFFFF);
        // An empty region switches the daily window off, and so do equal ends; a test must change
        // both before 0x08 can appear.
        d.set_active_region("");
        d.set_active_from("00:00:00");
        d.set_active_to("00:00:00");
        d.set_permissions(4095);
        d.set_expiration_date("9999-12-31 00:00:00");
        return key;
    }

    static vuka::data::DocumentKey windowKey(const char *region, const char *from, const char *to)
    {
        vuka::data::DocumentKey key = openDocumentKey();
        key.mutable_document_key_security_descriptor()->set_active_region(region);
        key.mutable_document_key_security_descriptor()->set_active_from(from);
        key.mutable_document_key_security_descriptor()->set_active_to(to);
        return key;
    }

    // Builds a new validator for each call. The time is read as UTC; the computer's own zone
    // matters only for the month and weekday, through the ScopedTimeZone in force.
    std::uint64_t check(const vuka::data::DocumentKey &key, const char *utcNow) const
    {
        const pt::ptime now = pt::time_from_string(utcNow);
        return DocumentKeyValidator(key, m_zones, [now] { return now; }).conditions();
    }

    boost::local_time::tz_database m_zones;
    // Pins the local zone to UTC, so month and weekday results do not depend on the machine. As a
    // member it is in place before SetUp(); a test that needs another zone declares its own, which
    // ends before this one.
    ScopedTimeZone m_localZone{"UTC0"};
};

TEST_F(KeyValidatorTest, OpenKeysPassAndMissingViewPermissionIsReported)
{
    EXPECT_EQ(check(openDocumentKey(), "2027-06-10 12:00:00"), 0u);

    vuka::data::DocumentKey noPermissions = openDocumentKey();
    noPermissions.mutable_document_key_security_descriptor()->set_permissions(0);
    EXPECT_EQ(check(noPermissions, "2027-06-10 12:00:00"), 0x40u);

    vuka::data::FolderKey folderKey;
    folderKey.mutable_folder_key_security_descriptor()->CopyFrom(
        openDocumentKey().document_key_security_descriptor());
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(127);
    const pt::ptime now = pt::time_from_string("2027-06-10 12:00:00");
    const auto clock = [now] { return now; };
    EXPECT_EQ(FolderKeyValidator(folderKey, m_zones, clock).conditions(), 0u);
    // 126 is 127 without bit 0, so losing that bit alone raises 0x40 although six other
    // permissions remain.
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(126);
    EXPECT_EQ(FolderKeyValidator(folderKey, m_zones, clock).conditions(), 0x40u);
}

TEST_F(KeyValidatorTest, EveryFailedConditionIsRecorded)
{
    vuka::data::DocumentKey key = openDocumentKey();
    key.mutable_document_key_security_descriptor()->set_active(0xFFFFE);
    key.mutable_document_key_security_descriptor()->set_expiration_date("2020-01-01 00:00:00");
    // The checks do not stop at the first failure: the cleared master bit gives 0x01 and the past
    // date 0x20, together 0x21.
    EXPECT_EQ(check(key, "2027-06-10 12:00:00"), 0x21u);

    // 10 June 2027 is a Thursday: clear June (bit 6) and Thursday (bit 17).
    key = openDocumentKey();
    key.mutable_document_key_security_descriptor()->set_active(0xFFFFF & ~(1u << 6) & ~(1u << 17));
    EXPECT_EQ(check(key, "2027-06-10 12:00:00"), 0x06u);
}

TEST_F(KeyValidatorTest, ExpiryIsTheStartOfTheUtcDate)
{
    // POSIX zone strings count west as positive, so XST-9 is nine hours east. At 23:59:59 UTC on
    // 19 May the local clock already reads 08:59:59 on 20 May, yet the key must still be valid;
    // comparing with local time would break the first row.
    const ScopedTimeZone east("XST-9");
    vuka::data::DocumentKey key = openDocumentKey();
    key.mutable_document_key_security_descriptor()->set_expiration_date("2030-05-20 00:00:00");
    struct Case
    {
        const char *now;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"2030-05-19 23:59:59", 0},
        {"2030-05-20 00:00:00", 0x20},
        {"2030-05-20 23:59:59", 0x20},
        {"2031-01-01 00:00:00", 0x20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(check(key, c.now), c.expected);
    }
    // The earliest day a Boost date can hold must still compare as past.
    key.mutable_document_key_security_descriptor()->set_expiration_date("1400-01-01 00:00:00");
    EXPECT_EQ(check(key, "2027-06-10 12:00:00"), 0x20u);
}

TEST_F(KeyValidatorTest, MonthAndWeekdayComeFromTheLocalDate)
{
    // 01:00 on Monday 1 March 2027 two hours east of UTC is 23:00 UTC on
    // Sunday 28 February.
    const ScopedTimeZone east("XST-2");
    const char *const now = "2027-02-28 23:00:00";
    struct Case
    {
        const char *name;
        std::uint32_t active;
        std::uint64_t expected;
    };
    // In the last row the month matches and the weekday does not, which ties 0x02 to the month and
    // 0x04 to the weekday; the second row alone could not tell them apart.
    const Case cases[] = {
        {"March and Monday", 1u | (1u << 3) | (1u << 14), 0},
        {"February and Sunday", 1u | (1u << 2) | (1u << 13), 0x06},
        {"March and Sunday", 1u | (1u << 3) | (1u << 13), 0x04},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vuka::data::DocumentKey key = openDocumentKey();
        key.mutable_document_key_security_descriptor()->set_active(c.active);
        EXPECT_EQ(check(key, now), c.expected);
    }
}

// The window's two times are put on the clock's UTC date, read as local times in the key's zone
// and compared as instants. Away from UTC that date can be a day off the local one.
TEST_F(KeyValidatorTest, DailyWindowInTheKeysZone)
{
    struct Case
    {
        const char *name;
        const char *region;
        const char *from;
        const char *to;
        const char *now;
        std::uint64_t expected;
    };
    // In the first row the window on 11 June runs from 12:00 UTC to 02:00 UTC on the 12th, so
    // 00:30 UTC on the 11th is too early. A window of 22:00 to 06:00 is not carried over midnight:
    // its end precedes its start, so neither 23:00 nor 05:00 in Tokyo is inside. Zone names match
    // by exact case and an unknown one falls back to UTC, where 12:00 is inside; in Tokyo it would
    // be 21:00, outside.
    const Case cases[] = {
        // 20:30 local on 10 June four hours west: the window is laid on the UTC date, 11 June.
        {"west, evening", "America/La_Paz", "08:00:00", "22:00:00", "2027-06-11 00:30:00", 0x08},
        {"west, noon", "America/La_Paz", "08:00:00", "22:00:00", "2027-06-10 16:00:00", 0},
        // 08:30 local on 11 June nine hours east: the window is laid on 10 June.
        {"east, morning", "Asia/Tokyo", "08:00:00", "17:00:00", "2027-06-10 23:30:00", 0x08},
        {"east, noon", "Asia/Tokyo", "08:00:00", "17:00:00", "2027-06-11 03:00:00", 0},
        {"daylight saving, inside", "America/New_York", "09:00:00", "17:00:00", "2027-07-01 13:30:00", 0},
        {"standard time, before", "America/New_York", "09:00:00", "17:00:00", "2027-01-05 13:30:00", 0x08},
        {"standard time, inside", "America/New_York", "09:00:00", "17:00:00", "2027-01-05 14:00:00", 0},
        {"standard time, at the end", "America/New_York", "09:00:00", "17:00:00", "2027-01-05 22:00:00", 0},
        {"standard time, after", "America/New_York", "09:00:00", "17:00:00", "2027-01-05 22:00:01", 0x08},
        {"wrapping window, night", "Asia/Tokyo", "22:00:00", "06:00:00", "2027-06-10 14:00:00", 0x08},
        {"wrapping window, morning", "Asia/Tokyo", "22:00:00", "06:00:00", "2027-06-10 20:00:00", 0x08},
        {"equal ends", "Asia/Tokyo", "08:00:00", "08:00:00", "2027-06-10 20:00:00", 0},
        {"no region", "", "08:00:00", "17:00:00", "2027-06-10 20:00:00", 0},
        {"unknown region, UTC inside", "asia/tokyo", "08:00:00", "17:00:00", "2027-06-10 12:00:00", 0},
        {"unknown region, UTC after", "asia/tokyo", "08:00:00", "17:00:00", "2027-06-10 18:00:00", 0x08},
        // 02:30 does not exist in New York on 14 March 2027: no start, so no access that day.
        {"start in the spring gap", "America/New_York", "02:30:00", "17:00:00", "2027-03-14 18:00:00", 0x08},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(windowKey(c.region, c.from, c.to), c.now), c.expected);
    }
}

TEST_F(KeyValidatorTest, BoundsAreInclusiveToTheSecond)
{
    const vuka::data::DocumentKey key = windowKey("Asia/Tokyo", "08:00:00", "17:00:00");
    struct Case
    {
        const char *now;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"2027-06-10 00:00:00", 0}, // 09:00 local: inside
        {"2027-06-10 08:00:00", 0}, // 17:00:00 local: the end itself
        {"2027-06-10 08:00:01", 0x08},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(check(key, c.now), c.expected);
    }
    // An unknown zone is read as UTC, so each bound can be tried directly, once exactly on it and
    // once a second outside.
    const vuka::data::DocumentKey utc = windowKey("Nowhere/Unknown", "08:00:00", "17:00:00");
    EXPECT_EQ(check(utc, "2027-06-10 07:59:59"), 0x08u);
    EXPECT_EQ(check(utc, "2027-06-10 08:00:00"), 0u);
    EXPECT_EQ(check(utc, "2027-06-10 17:00:00"), 0u);
    EXPECT_EQ(check(utc, "2027-06-10 17:00:01"), 0x08u);
}

TEST_F(KeyValidatorTest, UnreadableKeysAreNotUsableAndNeverThrow)
{
    struct Case
    {
        const char *name;
        vuka::data::DocumentKey key;
        std::uint64_t expected;
    };
    // With no descriptor five conditions fail at once. 0x08 is not among them, since no region is
    // set and without one there is no window to miss.
    vuka::data::DocumentKey noDescriptor;
    vuka::data::DocumentKey badExpiry = openDocumentKey();
    badExpiry.mutable_document_key_security_descriptor()->set_expiration_date("soon");
    vuka::data::DocumentKey impossibleExpiry = openDocumentKey();
    impossibleExpiry.mutable_document_key_security_descriptor()->set_expiration_date("2030-02-30 00:00:00");
    vuka::data::DocumentKey emptyExpiry = openDocumentKey();
    emptyExpiry.mutable_document_key_security_descriptor()->set_expiration_date("");
    const Case cases[] = {
        {"no descriptor", noDescriptor, 0x01 | 0x02 | 0x04 | 0x20 | 0x40},
        {"expiry not a date", badExpiry, 0x20},
        {"expiry not a calendar date", impossibleExpiry, 0x20},
        {"empty expiry", emptyExpiry, 0x20},
        {"from not a time", windowKey("Asia/Tokyo", "8am", "17:00:00"), 0x08},
        {"empty from", windowKey("Asia/Tokyo", "", "17:00:00"), 0x08},
        {"to not a time", windowKey("Asia/Tokyo", "08:00:00", "17:00"), 0x08},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t conditions = 0;
        // The time is noon in Tokyo, inside 08:00 to 17:00, so 0x08 can come only from the
        // unreadable bound. The mask starts at 0, a value no row expects, so a throw fails the
        // second check too, and the loop still goes on to the next row.
        EXPECT_NO_THROW(conditions = check(c.key, "2027-06-11 03:00:00"));
        EXPECT_EQ(conditions, c.expected);
    }
}

} // namespace
