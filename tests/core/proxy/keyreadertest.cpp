// The document-key and folder-key readers: absent values, bit words, display
// names and the display texts of hours, session lengths and local dates.
#include "core/proxy/keyreader.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/folderkeyreader.h"
#include "support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

// POSIX zone strings, so the tests do not depend on the system's zone files.
const char *const NewYork = "EST5EDT,M3.2.0,M11.1.0";
// POSIX counts the offset westward, so JST-9 is nine hours ahead of UTC, without daylight saving.
// EST5EDT above is five hours behind in winter and four in summer.
const char *const Tokyo = "JST-9";

// Everything but the descriptor stays absent, so a reader built on the result sees its fixed
// values for the other fields.
vuka::data::DocumentKey documentKeyWithDescriptor(const vuka::data::SecurityDescriptor &descriptor)
{
    vuka::data::DocumentKey key;
    key.mutable_document_key_security_descriptor()->CopyFrom(descriptor);
    return key;
}

TEST(KeyReaderTest, FormattedTimeOfDay)
{
    struct Case
    {
        const char *stored;
        const char *expected;
    };
    // Hour 0 and hour 12 both print as 12, told apart by AM and PM. Seconds are cut off and not
    // rounded, so 23:59:59 stays 11:59 PM. In the last case 24:00:00 wraps round to midnight.
    const Case cases[] = {
        {"17:30:00", "05:30 PM"},
        {"00:00:00", "12:00 AM"},
        {"12:00:00", "12:00 PM"},
        {"08:05:59", "08:05 AM"},
        {"23:59:59", "11:59 PM"},
        {"not a time", ""},
        // Other forms of a time of day, read by the general parser.
        {"8:05:00", "08:05 AM"},
        {"08:05", "08:05 AM"},
        {"13:45:00.5", "01:45 PM"},
        {"24:00:00", "12:00 AM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(GetFormattedTime(c.stored), c.expected);
    }
    // The stored form and the general parser agree on every minute of the day.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // Eight characters and the terminator fit easily, as the hour stays below 24 and the
        // minute below 60.
        char stored[16];
        std::snprintf(stored, sizeof stored, "%02d:%02d:00", minute / 60, minute % 60);
        // The added fraction takes the text out of the stored form and sends it through the
        // general parser. Minute 1050, for example, gives 1050 / 60 = 17 and 1050 % 60 = 30, so
        // "17:30:00" is compared with "17:30:00.0", and both must read 05:30 PM.
        ASSERT_EQ(GetFormattedTime(stored), GetFormattedTime(std::string(stored) + ".0")) << stored;
    }
}

TEST(KeyReaderTest, ActiveHoursDisplay)
{
    struct Case
    {
        const char *from;
        const char *to;
        const char *expected;
    };
    // The text joins the two times in their 12-hour form. Midnight at both ends means no limit on
    // the hours, so it must not be shown as a span from 12:00 AM to 12:00 AM.
    const Case cases[] = {
        {"00:00:00", "00:00:00", ""},
        {"08:00:00", "17:00:00", "08:00 AM - 05:00 PM"},
        {"12:00:00", "13:30:00", "12:00 PM - 01:30 PM"},
        {"08:00:00", "", ""},
        {"", "17:00:00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        vuka::data::SecurityDescriptor descriptor;
        descriptor.set_active_from(c.from);
        descriptor.set_active_to(c.to);
        const vuka::data::DocumentKey documentKey = documentKeyWithDescriptor(descriptor);
        EXPECT_EQ(DocumentKeyReader(documentKey).activeHoursDisplay(), c.expected);
        // The same descriptor goes under a folder key, because the two readers must show the same
        // hours in the same words.
        vuka::data::FolderKey folderKey;
        folderKey.mutable_folder_key_security_descriptor()->CopyFrom(descriptor);
        EXPECT_EQ(FolderKeyReader(folderKey).activeHoursDisplay(), c.expected);
    }
}

TEST(KeyReaderTest, SessionDurationDisplay)
{
    struct Case
    {
        int seconds;
        const char *expected;
    };
    // Seconds are cut down to whole minutes, so 119 is still 1 minute and 30 gives "0 minutes".
    // Hours are used when they come out even: 7200 is 2 hours, but 3660 is 61 minutes and 5400 is
    // 90 minutes. The singular is kept for exactly one.
    const Case cases[] = {
        {0, ""},           {-60, ""},          {30, "0 minutes"}, {60, "1 minute"},     {90, "1 minute"},
        {119, "1 minute"}, {120, "2 minutes"}, {3600, "1 hour"},  {3660, "61 minutes"}, {5400, "90 minutes"},
        {7200, "2 hours"}, {28800, "8 hours"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        vuka::data::SecurityDescriptor descriptor;
        descriptor.set_session_duration(c.seconds);
        const vuka::data::DocumentKey key = documentKeyWithDescriptor(descriptor);
        EXPECT_EQ(DocumentKeyReader(key).sessionDurationDisplay(), c.expected);
    }
}

TEST(KeyReaderTest, DisplayNamesNeedFirstAndLastName)
{
    struct Case
    {
        const char *last;
        const char *first;
        const char *middle;
        const char *name;
        const char *alphabetical;
    };
    // The middle name is optional, and leaving it out must not leave a second space behind: F and
    // L give "F L". A first or last name that is missing suppresses both forms of the name, even
    // when a middle name is there.
    const Case cases[] = {
        {"Lee", "Ann", "B.", "Ann B. Lee", "Lee, Ann B."},
        {"L", "F", "", "F L", "L, F"},
        {"Lee", "", "B.", "", ""},
        {"", "Ann", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vuka::data::DocumentKey key;
        key.mutable_document_key_user()->set_user_last_name(c.last);
        key.mutable_document_key_user()->set_user_first_name(c.first);
        key.mutable_document_key_user()->set_user_middle_name(c.middle);
        // Owner and user get the same data, so the four display methods can be held to one pair of
        // expected texts.
        key.mutable_document_key_owner()->CopyFrom(key.document_key_user());
        const DocumentKeyReader reader(key);
        EXPECT_EQ(reader.userDisplayName(), c.name);
        EXPECT_EQ(reader.userDisplayNameAlphabetical(), c.alphabetical);
        EXPECT_EQ(reader.ownerDisplayName(), c.name);
        EXPECT_EQ(reader.ownerDisplayNameAlphabetical(), c.alphabetical);
    }
}

TEST(KeyReaderTest, AbsentFieldsReadAsFixedValues)
{
    const vuka::data::DocumentKey key;
    const DocumentKeyReader reader(key);
    // A protobuf getter alone would return 0 for an unset id, and 0 could be taken for a real one.
    // The reader has to test for presence and give INT_MIN instead. Counts and bit words do read
    // as 0 when absent.
    EXPECT_EQ(reader.documentId(), INT_MIN);
    EXPECT_EQ(reader.userId(), INT_MIN);
    EXPECT_EQ(reader.ownerId(), INT_MIN);
    EXPECT_EQ(reader.userLastName(), "");
    EXPECT_EQ(reader.documentName(), "");
    EXPECT_EQ(reader.properties(), 0u);
    EXPECT_FALSE(reader.property(DocumentKeyReader::PropertyNew));
    EXPECT_EQ(reader.sessionDuration(), 0);
    EXPECT_EQ(reader.activeFrom(), "");
    EXPECT_EQ(reader.expirationDate(), "");
    EXPECT_EQ(reader.password(), "");
    EXPECT_EQ(reader.expirationDateDisplay(), "");
    EXPECT_EQ(reader.creationDateDisplay(), "");
    EXPECT_EQ(reader.documentRevisionDisplay(), "");
    EXPECT_TRUE(reader.noPermissions());
    // An absent descriptor makes the key inactive, so a key that arrives incomplete gives no
    // access by default.
    EXPECT_TRUE(reader.inactive());
    EXPECT_FALSE(reader.activeDuringWeek());
    EXPECT_FALSE(reader.activeDuringYear());
    // Covers bits 0 to 19, the full width of the word: the switch, twelve months and seven days.
    for (unsigned bit = 0; bit < 20; ++bit)
        EXPECT_FALSE(reader.active(static_cast<DocumentKeyReader::Active>(bit))) << bit;

    const vuka::data::FolderKey folderKey;
    const FolderKeyReader folderReader(folderKey);
    EXPECT_EQ(folderReader.folderId(), INT_MIN);
    EXPECT_TRUE(folderReader.noPermissions());
    EXPECT_TRUE(folderReader.inactive());
}

TEST(KeyReaderTest, NamedBitsReadTheirOwnBitOnly)
{
    for (unsigned bit = 0; bit < 20; ++bit) {
        SCOPED_TRACE(bit);
        vuka::data::SecurityDescriptor descriptor;
        // One bit at a time, checked against the full set of twenty below, so that a swapped or
        // overlapping constant shows up as a wrong pair.
        descriptor.set_active(1u << bit);
        const vuka::data::DocumentKey key = documentKeyWithDescriptor(descriptor);
        const DocumentKeyReader reader(key);
        for (unsigned other = 0; other < 20; ++other)
            EXPECT_EQ(reader.active(static_cast<DocumentKeyReader::Active>(other)), other == bit);
        // Months start at bit 1 with January, which puts May at bit 5. The days of the week take
        // bits 13 to 19, with Tuesday at bit 15.
        EXPECT_EQ(reader.activeDuringMay(), bit == 5);
        EXPECT_EQ(reader.activeOnTuesday(), bit == 15);
        // A single month bit is enough for the year test and a single day bit for the week test.
        // Bit 0 counts for neither, and months and days do not stand in for each other.
        EXPECT_EQ(reader.activeDuringYear(), bit >= 1 && bit <= 12);
        EXPECT_EQ(reader.activeDuringWeek(), bit >= 13);
    }
    // Document permissions fill bits 0 to 11, and one of them is enough to end noPermissions.
    for (unsigned bit = 0; bit < 12; ++bit) {
        SCOPED_TRACE(bit);
        vuka::data::SecurityDescriptor descriptor;
        descriptor.set_permissions(1u << bit);
        const vuka::data::DocumentKey key = documentKeyWithDescriptor(descriptor);
        EXPECT_FALSE(DocumentKeyReader(key).noPermissions());
        EXPECT_TRUE(DocumentKeyReader(key).permission(static_cast<DocumentKeyReader::Permission>(bit)));
    }
    vuka::data::SecurityDescriptor beyond;
    // The first bit past the twelve. A nonzero word is not enough: noPermissions must mask off
    // bits that name no document permission.
    beyond.set_permissions(1u << 12);
    const vuka::data::DocumentKey beyondKey = documentKeyWithDescriptor(beyond);
    EXPECT_TRUE(DocumentKeyReader(beyondKey).noPermissions());

    vuka::data::FolderKey folderKey;
    // Folder permissions end at bit 6, so bit 7 must be ignored here although it is a valid
    // permission on a document key. The next step moves down to bit 6, the last one that counts.
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(1u << 7);
    EXPECT_TRUE(FolderKeyReader(folderKey).noPermissions());
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(1u << 6);
    EXPECT_TRUE(FolderKeyReader(folderKey).permission(FolderKeyReader::PermissionSearchFolderContents));

    // The expiration action is tested as a bit word: 0 holds no bit.
    vuka::data::SecurityDescriptor action;
    action.set_expiration_action(0);
    const vuka::data::DocumentKey actionKey = documentKeyWithDescriptor(action);
    EXPECT_FALSE(DocumentKeyReader(actionKey).expirationAction(DocumentKeyReader::ActionDefault));
}

TEST(KeyReaderTest, InactiveWithoutAnyPermission)
{
    vuka::data::SecurityDescriptor descriptor;
    // Switched on for every month and day, yet without a permission there is nothing the key could
    // be used for, so it counts as inactive.
    descriptor.set_active(0xFFFFF);
    descriptor.set_permissions(0);
    vuka::data::DocumentKey key = documentKeyWithDescriptor(descriptor);
    EXPECT_TRUE(DocumentKeyReader(key).inactive());
    // Bit 11, the highest document permission, is enough by itself. The view permission in bit 0
    // is not needed for this test.
    key.mutable_document_key_security_descriptor()->set_permissions(1u << 11);
    EXPECT_FALSE(DocumentKeyReader(key).inactive());
    // 0x7F << 13 is 0xFE000, the seven day bits. Removing them from 0xFFFFF leaves 0x01FFF, which
    // has the switch and every month but no day, so the key is inactive in spite of its
    // permission.
    key.mutable_document_key_security_descriptor()->set_active(0xFFFFF & ~(0x7Fu << 13));
    EXPECT_TRUE(DocumentKeyReader(key).inactive());
}

TEST(KeyReaderTest, LocalDatesInTwoZones)
{
    struct Case
    {
        const char *zone;
        const char *documentExpiration;
        const char *folderExpiration;
        const char *revisionDisplay;
        const char *revisionToolTip;
    };
    // Dates are stored in UTC. Midnight of 1 February is 19:00 of 31 January in New York, five
    // hours back, and 09:00 in Tokyo. The July revision at 12:00 falls in daylight saving, so New
    // York is four hours back and shows 08:00, while Tokyo shows 21:00.
    const Case cases[] = {
        {NewYork, "2027-01-31 19:00:00.500000", "2027-01-31 19:00:00", "2024-07-01 08:00:00",
         "2024-07-01 08:00:00.250000"},
        {Tokyo, "2027-02-01 09:00:00.500000", "2027-02-01 09:00:00", "2024-07-01 21:00:00",
         "2024-07-01 21:00:00.250000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        // The display methods convert to the system's local time, so the zone has to be in place
        // before they are called.
        const ScopedTimeZone zone(c.zone);
        vuka::data::DocumentKey documentKey;
        // The fraction is there to show which texts keep it. Document expiration, creation date
        // and revision tooltip print it with six digits, so .5 becomes .500000. The revision
        // display and the folder key's expiration drop it.
        documentKey.mutable_document_key_security_descriptor()->set_expiration_date("2027-02-01 00:00:00.5");
        documentKey.set_document_key_document_revision("2024-07-01 12:00:00.25");
        documentKey.set_document_key_creation_date("2027-02-01 00:00:00.5");
        const DocumentKeyReader documentReader(documentKey);
        EXPECT_EQ(documentReader.expirationDateDisplay(), c.documentExpiration);
        EXPECT_EQ(documentReader.creationDateDisplay(), c.documentExpiration);
        EXPECT_TRUE(documentReader.documentRevisionValid());
        EXPECT_EQ(documentReader.documentRevisionDisplay(), c.revisionDisplay);
        EXPECT_EQ(documentReader.documentRevisionToolTip(), c.revisionToolTip);

        vuka::data::FolderKey folderKey;
        folderKey.mutable_folder_key_security_descriptor()->set_expiration_date("2027-02-01 00:00:00.5");
        EXPECT_EQ(FolderKeyReader(folderKey).expirationDateDisplay(), c.folderExpiration);
    }
}

TEST(KeyReaderTest, LatestRevisionAndUnconvertibleDatesGiveEmptyTexts)
{
    const ScopedTimeZone zone(NewYork);
    vuka::data::DocumentKey key;
    // As a revision, this date stands for the latest revision and not for a point in time. It must
    // be caught before the conversion, or New York would show a date on 30 December.
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    EXPECT_FALSE(DocumentKeyReader(key).documentRevisionValid());
    EXPECT_EQ(DocumentKeyReader(key).documentRevisionDisplay(), "");
    EXPECT_EQ(DocumentKeyReader(key).documentRevisionToolTip(), "");

    // Dates before 1970 cannot be converted to the system's local time: an
    // ordinary one shows nothing, the earliest sentinel keeps the text that
    // names it. Either way the list that shows the key does not fail.
    struct Case
    {
        const char *stored;
        const char *shown;
    };
    const Case early[] = {{"1400-01-01 00:00:00", "1400-01-01 00:00:00"}, {"1969-12-31 23:59:59", ""}};
    for (const Case &c : early) {
        SCOPED_TRACE(c.stored);
        vuka::data::DocumentKey documentKey;
        documentKey.mutable_document_key_security_descriptor()->set_expiration_date(c.stored);
        documentKey.set_document_key_creation_date(c.stored);
        documentKey.set_document_key_document_revision(c.stored);
        const DocumentKeyReader reader(documentKey);
        // The inner check compares the text, and the outer one turns an exception into an ordinary
        // failure, so the remaining checks and cases still run.
        EXPECT_NO_THROW(EXPECT_EQ(reader.expirationDateDisplay(), c.shown));
        EXPECT_NO_THROW(EXPECT_EQ(reader.creationDateDisplay(), c.shown));
        EXPECT_NO_THROW(EXPECT_EQ(reader.documentRevisionDisplay(), c.shown));
        EXPECT_NO_THROW(EXPECT_EQ(reader.documentRevisionToolTip(), c.shown));
        vuka::data::FolderKey folderKey;
        folderKey.mutable_folder_key_security_descriptor()->set_expiration_date(c.stored);
        EXPECT_NO_THROW(EXPECT_EQ(FolderKeyReader(folderKey).expirationDateDisplay(), c.shown));
    }

    // The never-expiring sentinel pushed past the calendar by a zone east of UTC.
    const ScopedTimeZone east(Tokyo);
    // Nine hours on, 23:00 becomes 08:00 on 1 January 10000, past the last year the calendar can
    // hold. The sentinel's own text is shown instead, with its time 00:00:00 and not the stored
    // 23:00:00.
    vuka::data::DocumentKey late;
    late.mutable_document_key_security_descriptor()->set_expiration_date("9999-12-31 23:00:00");
    EXPECT_NO_THROW(EXPECT_EQ(DocumentKeyReader(late).expirationDateDisplay(), "9999-12-31 00:00:00"));

    vuka::data::DocumentKey invalid;
    // Text that is no date at all must not raise an exception either.
    invalid.mutable_document_key_security_descriptor()->set_expiration_date("tomorrow");
    EXPECT_EQ(DocumentKeyReader(invalid).expirationDateDisplay(), "");
}

TEST(KeyReaderTest, EqualityIgnoresOwnerCreationDateAndProperties)
{
    // The fields set here take part in the comparison. Each case below changes one thing on a
    // copy, so a wrong result points at a single field.
    vuka::data::DocumentKey base;
    base.mutable_document_key_document()->set_document_id(7);
    base.mutable_document_key_user()->set_user_id(3);
    base.mutable_document_key_security_descriptor()->set_active(0xFFFFF);
    base.mutable_document_key_security_descriptor()->set_permissions(4095);
    base.set_document_key_document_revision("9999-12-31 00:00:00");

    using Key = vuka::data::DocumentKey;
    struct Case
    {
        const char *name;
        void (*change)(Key &);
        bool equal;
    };
    // Audits are left out of the comparison as well, though they sit in the same descriptor as the
    // permissions, so the descriptor cannot be compared as a whole. The permission case clears bit
    // 6, turning 4095 into 4031, and the month case clears bit 1, January.
    const Case cases[] = {
        {"creation date", [](Key &k) { k.set_document_key_creation_date("2024-01-01 00:00:00"); }, true},
        {"owner", [](Key &k) { k.mutable_document_key_owner()->set_user_id(99); }, true},
        {"properties", [](Key &k) { k.set_document_key_properties(1); }, true},
        {"audits", [](Key &k) { k.mutable_document_key_security_descriptor()->set_audits(2); }, true},
        {"permission bit 6",
         [](Key &k) { k.mutable_document_key_security_descriptor()->set_permissions(4095 & ~(1u << 6)); },
         false},
        {"month bit", [](Key &k) { k.mutable_document_key_security_descriptor()->set_active(0xFFFFD); },
         false},
        {"revision", [](Key &k) { k.set_document_key_document_revision("2024-01-01 00:00:00"); }, false},
        {"grantee", [](Key &k) { k.mutable_document_key_user()->set_user_first_name("Ann"); }, false},
        {"passcode", [](Key &k) { k.mutable_document_key_security_descriptor()->set_password("x"); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Key changed = base;
        c.change(changed);
        // Both operators are checked in each case, so that they cannot drift apart when a field is
        // added to one of them.
        EXPECT_EQ(DocumentKeyReader(base) == DocumentKeyReader(changed), c.equal);
        EXPECT_EQ(DocumentKeyReader(base) != DocumentKeyReader(changed), !c.equal);
    }

    // For folder keys a different folder name is enough to make two keys unequal, even with no id
    // set, while the creation date again does not count.
    vuka::data::FolderKey folder;
    folder.mutable_folder_key_folder()->set_folder_name("Shared");
    vuka::data::FolderKey renamed = folder;
    renamed.mutable_folder_key_folder()->set_folder_name("Other");
    vuka::data::FolderKey created = folder;
    created.set_folder_key_creation_date("2024-01-01 00:00:00");
    EXPECT_TRUE(FolderKeyReader(folder) != FolderKeyReader(renamed));
    EXPECT_TRUE(FolderKeyReader(folder) == FolderKeyReader(created));
}

} // namespace
