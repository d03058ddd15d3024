// The document-key and folder-key writers: presence of every field they set,
// sub-records made on demand, bit setters, and the date rules of each twin.
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"

#include <gtest/gtest.h>

namespace {

// Ties each named setter and getter to one bit number. The bit comes from the table and not from
// the other accessor, so a setter and getter that shared the same wrong bit would still be caught.
TEST(KeyWriterTest, EveryNamedActiveBitIsWrittenAndReadUnderItsName)
{
    using Setter = void (DocumentKeyWriter::*)(bool);
    using Getter = bool (DocumentKeyReader::*)() const;
    struct Case
    {
        const char *name;
        Setter set;
        Getter get;
        unsigned bit;
    };
    // Months take bits 1 to 12 and weekdays bits 13 to 19 from Sunday, so Wednesday, three days
    // after Sunday, is 13 + 3 = 16. The master bit 0 has no row here; BitSettersKeepTheOtherBits
    // covers it.
    const Case cases[] = {
        {"January", &DocumentKeyWriter::setActiveDuringJanuary, &DocumentKeyReader::activeDuringJanuary, 1},
        {"February", &DocumentKeyWriter::setActiveDuringFebruary, &DocumentKeyReader::activeDuringFebruary,
         2},
        {"March", &DocumentKeyWriter::setActiveDuringMarch, &DocumentKeyReader::activeDuringMarch, 3},
        {"April", &DocumentKeyWriter::setActiveDuringApril, &DocumentKeyReader::activeDuringApril, 4},
        {"May", &DocumentKeyWriter::setActiveDuringMay, &DocumentKeyReader::activeDuringMay, 5},
        {"June", &DocumentKeyWriter::setActiveDuringJune, &DocumentKeyReader::activeDuringJune, 6},
        {"July", &DocumentKeyWriter::setActiveDuringJuly, &DocumentKeyReader::activeDuringJuly, 7},
        {"August", &DocumentKeyWriter::setActiveDuringAugust, &DocumentKeyReader::activeDuringAugust, 8},
        {"September", &DocumentKeyWriter::setActiveDuringSeptember, &DocumentKeyReader::activeDuringSeptember,
         9},
        {"October", &DocumentKeyWriter::setActiveDuringOctober, &DocumentKeyReader::activeDuringOctober, 10},
        {"November", &DocumentKeyWriter::setActiveDuringNovember, &DocumentKeyReader::activeDuringNovember,
         11},
        {"December", &DocumentKeyWriter::setActiveDuringDecember, &DocumentKeyReader::activeDuringDecember,
         12},
        {"Sunday", &DocumentKeyWriter::setActiveOnSunday, &DocumentKeyReader::activeOnSunday, 13},
        {"Monday", &DocumentKeyWriter::setActiveOnMonday, &DocumentKeyReader::activeOnMonday, 14},
        {"Tuesday", &DocumentKeyWriter::setActiveOnTuesday, &DocumentKeyReader::activeOnTuesday, 15},
        {"Wednesday", &DocumentKeyWriter::setActiveOnWednesday, &DocumentKeyReader::activeOnWednesday, 16},
        {"Thursday", &DocumentKeyWriter::setActiveOnThursday, &DocumentKeyReader::activeOnThursday, 17},
        {"Friday", &DocumentKeyWriter::setActiveOnFriday, &DocumentKeyReader::activeOnFriday, 18},
        {"Saturday", &DocumentKeyWriter::setActiveOnSaturday, &DocumentKeyReader::activeOnSaturday, 19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vuka::data::DocumentKey key;
        // InitializationNone keeps the constructor from adding fields, so after the first call the
        // mask holds just the bit under test: Monday gives 1 << 14, or 0x4000.
        DocumentKeyWriter writer(key, DocumentKeyWriter::InitializationNone);
        (writer.*c.set)(true);
        EXPECT_EQ(key.document_key_security_descriptor().active(), 1u << c.bit);
        EXPECT_TRUE((DocumentKeyReader(key).*c.get)());
        // Fills the mask without going through the writer. The writer works on the key itself and
        // not on a copy, so the next call must start from this value: for Monday 0xFFFFF becomes
        // 0xFBFFF.
        key.mutable_document_key_security_descriptor()->set_active(0xFFFFF);
        (writer.*c.set)(false);
        EXPECT_EQ(key.document_key_security_descriptor().active(), 0xFFFFFu & ~(1u << c.bit));
        EXPECT_FALSE((DocumentKeyReader(key).*c.get)());
    }
}

// Presence matters here as well as value: a setter must create the sub-record it writes to, mark
// its field as set even for an empty string or 0, and leave the neighbouring fields absent.
TEST(KeyWriterTest, SettersCreateOnlyWhatTheyTouch)
{
    vuka::data::DocumentKey key;
    DocumentKeyWriter writer(key, DocumentKeyWriter::InitializationNone);
    writer.setActiveOnMonday(true);
    // Must be taken after the first write: while the descriptor is absent the accessor returns
    // protobuf's shared default object, and a reference to that would not show what the writer
    // stored.
    const vuka::data::SecurityDescriptor &d = key.document_key_security_descriptor();
    EXPECT_TRUE(key.has_document_key_security_descriptor());
    EXPECT_EQ(d.active(), 0x4000u);
    EXPECT_FALSE(d.has_permissions());
    EXPECT_FALSE(d.has_expiration_date());
    EXPECT_FALSE(d.has_active_region());

    vuka::data::DocumentKey grantee;
    // The temporary writer is gone after this statement; the value stays because it was written
    // straight into the key.
    DocumentKeyWriter(grantee, DocumentKeyWriter::InitializationNone).setUserId(42);
    EXPECT_TRUE(grantee.document_key_user().has_user_id());
    EXPECT_EQ(grantee.document_key_user().user_id(), 42);
    EXPECT_FALSE(grantee.document_key_user().has_user_last_name());
    EXPECT_FALSE(grantee.has_document_key_security_descriptor());

    vuka::data::DocumentKey noPasscode;
    DocumentKeyWriter(noPasscode, DocumentKeyWriter::InitializationNone).setPassword("");
    EXPECT_TRUE(noPasscode.document_key_security_descriptor().has_password());
    EXPECT_EQ(DocumentKeyReader(noPasscode).password(), "");

    vuka::data::DocumentKey zero;
    DocumentKeyWriter(zero, DocumentKeyWriter::InitializationNone).setProperties(0);
    EXPECT_TRUE(zero.has_document_key_properties());

    // The expired and never-expires modes write nothing into a key that has no content: its
    // serialised size is still 0 after construction.
    for (auto mode :
         {DocumentKeyWriter::InitializationExpired, DocumentKeyWriter::InitializationNeverExpires}) {
        vuka::data::DocumentKey empty;
        DocumentKeyWriter ignored(empty, mode);
        EXPECT_EQ(empty.ByteSizeLong(), 0u);
    }
}

// A flag setter changes its own bit and keeps the rest of the field. An absent field counts as 0,
// which is how audits ends up as exactly bit 20.
TEST(KeyWriterTest, BitSettersKeepTheOtherBits)
{
    vuka::data::DocumentKey key;
    key.mutable_document_key_security_descriptor()->set_active(0xFFFFF);
    key.mutable_document_key_security_descriptor()->set_permissions(4095);
    DocumentKeyWriter writer(key, DocumentKeyWriter::InitializationNone);
    writer.setActive(DocumentKeyWriter::ActiveMaster, false);
    // PermissionUpdateDocument is bit 1, so 4095 loses 2 and becomes 4093.
    writer.setPermission(DocumentKeyWriter::PermissionUpdateDocument, false);
    writer.setAudit(DocumentKeyWriter::AuditDetailsSeverity10, true);
    writer.setProperty(DocumentKeyWriter::PropertyNew, true);
    EXPECT_EQ(key.document_key_security_descriptor().active(), 0xFFFFEu);
    EXPECT_EQ(key.document_key_security_descriptor().permissions(), 4093u);
    EXPECT_EQ(key.document_key_security_descriptor().audits(), 1u << 20);
    EXPECT_EQ(key.document_key_properties(), 1u);

    vuka::data::FolderKey folderKey;
    folderKey.mutable_folder_key_security_descriptor()->set_active(0xFFFFF);
    FolderKeyWriter folderWriter(folderKey);
    // The overload without a bit name acts on the master bit: 0xFFFFF becomes 0xFFFFE, and the
    // named form with ActiveMaster then restores it.
    folderWriter.setActive(false);
    EXPECT_EQ(folderKey.folder_key_security_descriptor().active(), 0xFFFFEu);
    folderWriter.setActive(FolderKeyWriter::ActiveMaster, true);
    folderWriter.setPermission(FolderKeyWriter::PermissionSearchFolderContents, true);
    EXPECT_EQ(folderKey.folder_key_security_descriptor().active(), 0xFFFFFu);
    // Writer and reader each have their own permission names, so this checks that both put the
    // same name on the same bit.
    EXPECT_TRUE(FolderKeyReader(folderKey).permission(FolderKeyReader::PermissionSearchFolderContents));
}

// The document-key writer parses a date and stores it in one fixed form, or refuses it. The
// folder-key writer stores the text as it came, so code that reads a folder key may meet text that
// is no date.
TEST(KeyWriterTest, DocumentKeyDatesAreNormalisedFolderKeyDatesKeptAsGiven)
{
    struct Case
    {
        const char *given;
        const char *documentStored; // empty: refused, key unchanged
    };
    // A missing time becomes midnight, the compact ISO form loses its T and Z, and a fraction of
    // .5 is padded to six digits. 2030-02-30 has the right shape but is no calendar date, so it is
    // refused like plain text.
    const Case cases[] = {
        {"2030-05-20", "2030-05-20 00:00:00"},
        {"2030-05-20 13:14:15", "2030-05-20 13:14:15"},
        {"20300520T131415Z", "2030-05-20 13:14:15"},
        {"2030-05-20 13:14:15.5", "2030-05-20 13:14:15.500000"},
        {"not a date", ""},
        {"2030-02-30", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        vuka::data::DocumentKey key;
        DocumentKeyWriter writer(key, DocumentKeyWriter::InitializationNone);
        writer.setExpirationDate(c.given);
        writer.setCreationDate(c.given);
        if (*c.documentStored == '\0') {
            // Size 0 also shows that the refused expiration date left no empty descriptor behind,
            // since even an empty sub-record takes up bytes.
            EXPECT_EQ(key.ByteSizeLong(), 0u);
        } else {
            EXPECT_EQ(key.document_key_security_descriptor().expiration_date(), c.documentStored);
            EXPECT_EQ(key.document_key_creation_date(), c.documentStored);
        }

        vuka::data::FolderKey folderKey;
        FolderKeyWriter folderWriter(folderKey);
        folderWriter.setExpirationDate(c.given);
        folderWriter.setCreationDate(c.given);
        EXPECT_EQ(folderKey.folder_key_security_descriptor().expiration_date(), c.given);
        EXPECT_EQ(folderKey.folder_key_creation_date(), c.given);
    }
}

TEST(KeyWriterTest, AssignmentFromAReaderReplacesTheWholeKey)
{
    vuka::data::DocumentKey source;
    source.mutable_document_key_document()->set_document_id(5);
    source.set_document_key_description("granted");
    vuka::data::DocumentKey target;
    target.mutable_document_key_user()->set_user_id(9);
    target.mutable_document_key_security_descriptor()->set_password("x");

    DocumentKeyWriter writer(target, DocumentKeyWriter::InitializationNone);
    // Overwrites the key the writer is bound to. The user and password set above have no
    // counterpart in the source, so a merge would leave them behind and the serialised bytes would
    // differ.
    writer = DocumentKeyReader(source);
    EXPECT_EQ(target.SerializeAsString(), source.SerializeAsString());
    EXPECT_FALSE(target.has_document_key_user());
    EXPECT_FALSE(target.has_document_key_security_descriptor());

    vuka::data::FolderKey folderSource;
    folderSource.mutable_folder_key_folder()->set_folder_id(3);
    vuka::data::FolderKey folderTarget;
    folderTarget.set_folder_key_description("old");
    FolderKeyWriter folderWriter(folderTarget);
    folderWriter = FolderKeyReader(folderSource);
    EXPECT_EQ(folderTarget.SerializeAsString(), folderSource.SerializeAsString());
}

TEST(KeyWriterTest, FieldSettersRoundTripThroughTheReader)
{
    vuka::data::DocumentKey key;
    DocumentKeyWriter writer(key, DocumentKeyWriter::InitializationNone);
    writer.setDocumentId(11);
    writer.setDocumentName("Plan");
    writer.setUserLastName("Lee");
    writer.setUserFirstName("Ann");
    // An empty middle name must not leave a double space in the display name, while the empty
    // description below must still be stored as present.
    writer.setUserMiddleName("");
    writer.setDescription("");
    writer.setDocumentRevision("2024-01-02 03:04:05");
    writer.setActiveRegion("Asia/Tokyo");
    writer.setActiveFrom("08:00:00");
    writer.setActiveTo("17:00:00");
    // The duration is in seconds, so 3600 is displayed as 1 hour.
    writer.setSessionDuration(3600);
    writer.setExpirationAction(DocumentKeyWriter::ActionDefault);
    const DocumentKeyReader reader(key);
    EXPECT_EQ(reader.documentId(), 11);
    EXPECT_EQ(reader.documentName(), "Plan");
    EXPECT_EQ(reader.userDisplayName(), "Ann Lee");
    EXPECT_TRUE(key.has_document_key_description());
    EXPECT_EQ(reader.documentRevision(), "2024-01-02 03:04:05");
    EXPECT_EQ(reader.activeRegion(), "Asia/Tokyo");
    EXPECT_EQ(reader.activeHoursDisplay(), "08:00 AM - 05:00 PM");
    EXPECT_EQ(reader.sessionDurationDisplay(), "1 hour");
    EXPECT_TRUE(key.document_key_security_descriptor().has_expiration_action());

    vuka::data::FolderKey folderKey;
    FolderKeyWriter folderWriter(folderKey);
    folderWriter.setFolderId(4);
    folderWriter.setFolderName("Shared");
    folderWriter.setExpirationAction(FolderKeyWriter::ExpirationActionDefault);
    EXPECT_EQ(FolderKeyReader(folderKey).folderId(), 4);
    EXPECT_EQ(FolderKeyReader(folderKey).folderName(), "Shared");
}

} // namespace
