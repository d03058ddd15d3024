// The document, folder, group and group-key accessors.
#include "core/proxy/documentreader.h"
#include "core/proxy/documentwriter.h"
#include "core/proxy/folderwriter.h"
#include "core/proxy/groupkeyreader.h"
#include "core/proxy/groupreader.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks how the writers fill a whole record and how the readers present one. A writer gets the
// record by reference and fills it in its constructor according to the mode; a reader is built
// over a record and answers from it. INT_MIN is the id of a record that has none yet, and the
// readers return it or a null id when the field is missing. Dates that cannot be read come back as
// empty text, so a caller need not catch anything.
TEST(DocumentWriterTest, NeverExpiringDocumentIsCompleteAndGrantsEverything)
{
    vuka::data::Document untouched;
    DocumentWriter(untouched, DocumentWriter::InitializationNone);
    EXPECT_EQ(untouched.ByteSizeLong(), 0u);
    EXPECT_FALSE(DocumentReader(untouched).isValid());

    vuka::data::Document document;
    // Old content is planted in the record and its sub-record to show that the writer replaces
    // both instead of filling gaps.
    document.set_document_name("old name");
    document.mutable_document_security_descriptor()->set_password("kept sub-record");
    DocumentWriter(document, DocumentWriter::InitializationNeverExpires);
    EXPECT_EQ(document.document_id(), INT_MIN);
    EXPECT_EQ(document.document_user_id(), INT_MIN);
    EXPECT_EQ(document.document_folder_id(), INT_MIN);
    EXPECT_TRUE(document.has_document_name());
    EXPECT_EQ(document.document_name(), "");
    EXPECT_TRUE(document.has_document_body_format());
    // A new document has not been modified yet, so its two dates are the same.
    EXPECT_EQ(document.document_creation_date(), document.document_modification_date());
    EXPECT_FALSE(document.has_sys_period());
    const vuka::data::SecurityDescriptor &d = document.document_security_descriptor();
    // SecurityDescriptorWriter on its own leaves both words at 0; the document's writer turns on
    // all 20 active bits and all 12 permission bits.
    EXPECT_EQ(d.active(), 1048575u);
    EXPECT_EQ(d.permissions(), 4095u);
    EXPECT_EQ(d.expiration_date(), "9999-12-31 00:00:00");
    EXPECT_EQ(d.password(), "");
    EXPECT_TRUE(DocumentReader(document).isValid());

    // Validity reaches into the nested descriptor: one missing field there is enough to fail it,
    // even though the document's own fields are all still in place.
    document.mutable_document_security_descriptor()->clear_active_region_enum();
    EXPECT_FALSE(DocumentReader(document).isValid());
    document.clear_document_security_descriptor_enum();
    EXPECT_FALSE(DocumentReader(document).isValid());
}

// Both modes reset the parent from 4 to INT_MIN and fill in the creation date. They differ in the
// rights: a folder that never expires gets 20 active bits and 7 permission bits, an expired one
// gets none.
TEST(FolderWriterTest, PermissionsAndExpiryByMode)
{
    struct Case
    {
        const char *name;
        FolderWriter::Initialization mode;
        std::uint32_t active;
        std::uint32_t permissions;
        const char *expiration;
    };
    const Case cases[] = {
        {"never expires", FolderWriter::InitializationNeverExpires, 0xFFFFF, 127, "9999-12-31 00:00:00"},
        {"expired", FolderWriter::InitializationExpired, 0, 0, "1400-01-01 00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vuka::data::Folder folder;
        folder.set_folder_parent_id(4);
        FolderWriter(folder, c.mode);
        EXPECT_EQ(folder.folder_parent_id(), INT_MIN);
        EXPECT_TRUE(folder.has_folder_creation_date());
        EXPECT_EQ(folder.folder_security_descriptor().active(), c.active);
        EXPECT_EQ(folder.folder_security_descriptor().permissions(), c.permissions);
        EXPECT_EQ(folder.folder_security_descriptor().expiration_date(), c.expiration);
    }
}

TEST(GroupKeyReaderTest, NamesDatesAndEquality)
{
    vuka::data::GroupKey empty;
    EXPECT_EQ(GroupKeyReader(empty).groupId(), INT_MIN);
    EXPECT_EQ(GroupKeyReader(empty).groupName(), "");
    EXPECT_EQ(GroupKeyReader(empty).userId(), INT_MIN);
    EXPECT_EQ(GroupKeyReader(empty).creationDateDisplay(), "");

    vuka::data::GroupKey key;
    key.mutable_group_key_group()->set_group_id(8);
    key.mutable_group_key_group()->set_group_name("Team");
    key.mutable_group_key_user()->set_user_first_name("Ann");
    // The middle name is present but empty, and must not leave a second space between "Ann" and
    // "Lee".
    key.mutable_group_key_user()->set_user_middle_name("");
    key.mutable_group_key_user()->set_user_last_name("Lee");
    key.set_group_key_creation_date("2024-05-06 07:08:09.123456");
    const GroupKeyReader reader(key);
    EXPECT_EQ(reader.userDisplayName(), "Ann Lee");
    EXPECT_EQ(reader.userDisplayNameAlphabetical(), "Lee, Ann");
    // creationDate() returns the text as stored, fraction included, while the display form keeps
    // the day alone.
    EXPECT_EQ(reader.creationDate(), "2024-05-06 07:08:09.123456");
    EXPECT_EQ(reader.creationDateDisplay(), "2024-05-06");

    // Without a first name the display name is empty, although the last name is still there.
    vuka::data::GroupKey noFirstName = key;
    noFirstName.mutable_group_key_user()->clear_user_first_name_enum();
    EXPECT_EQ(GroupKeyReader(noFirstName).userDisplayName(), "");

    // Equality leaves the date and the properties out: both differ here and the keys are still
    // equal. A different group name is enough to make them unequal, even with the same group id 8.
    vuka::data::GroupKey otherDate = key;
    otherDate.set_group_key_creation_date("2020-01-01 00:00:00");
    otherDate.set_group_key_properties(3);
    EXPECT_TRUE(GroupKeyReader(key) == GroupKeyReader(otherDate));
    vuka::data::GroupKey otherGroup = key;
    otherGroup.mutable_group_key_group()->set_group_name("Other");
    EXPECT_TRUE(GroupKeyReader(key) != GroupKeyReader(otherGroup));

    // A list entry with an unreadable date shows no date instead of failing.
    vuka::data::GroupKey badDate = key;
    badDate.set_group_key_creation_date("2024-13-45");
    EXPECT_NO_THROW(EXPECT_EQ(GroupKeyReader(badDate).creationDateDisplay(), ""));
}

TEST(GroupReaderTest, FieldsAndDates)
{
    vuka::data::Group group;
    EXPECT_TRUE(GroupReader(group).id().null());
    EXPECT_FALSE(GroupReader(group).property(31));
    // Only bit 31 is set, so property(31) turns from false to true.
    group.set_group_id(3);
    group.set_group_properties(0x80000000u);
    group.set_group_creation_date("2024-03-05 14:30:00.5");
    const GroupReader reader(group);
    EXPECT_EQ(static_cast<int>(reader.id()), 3);
    EXPECT_TRUE(reader.property(31));
    // The fraction .5 is filled up to six digits and the hour is not shifted. Unlike a group
    // key's, this date is reformatted, and its display form keeps the time.
    EXPECT_EQ(reader.creationDate(), "20240305T143000.500000Z");
    EXPECT_EQ(reader.creationDateDisplay(), "2024-03-05 14:30:00.500000");
    group.set_group_creation_date("yesterday");
    // A new reader is built after the change, so the test does not depend on what an existing one
    // would see.
    EXPECT_EQ(GroupReader(group).creationDate(), "");
    EXPECT_EQ(GroupReader(group).creationDateDisplay(), "");
}

} // namespace
