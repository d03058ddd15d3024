// Records held in QVariant item data keep their fields and their presence.
#include "schema/metatypes.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

TEST(MetaTypesTest, RegisteredRecordsAreKnownByTheirClassNames)
{
    // fromName() finds only types that are already registered, so this call has to come before the
    // lookups in the loop.
    schema::registerRecordMetaTypes();
    const struct
    {
        const char *name;
        QMetaType type;
    } cases[] = {
        {"vuka::data::User", QMetaType::fromType<vuka::data::User>()},
        {"vuka::data::Folder", QMetaType::fromType<vuka::data::Folder>()},
        {"vuka::data::Document", QMetaType::fromType<vuka::data::Document>()},
        {"vuka::data::GroupKey", QMetaType::fromType<vuka::data::GroupKey>()},
        {"vuka::data::FolderKey", QMetaType::fromType<vuka::data::FolderKey>()},
        {"vuka::data::DocumentKey", QMetaType::fromType<vuka::data::DocumentKey>()},
        {"vuka::data::SecurityDescriptor", QMetaType::fromType<vuka::data::SecurityDescriptor>()},
        {"vuka::data::Message", QMetaType::fromType<vuka::data::Message>()},
        {"vuka::data::MessageFolder", QMetaType::fromType<vuka::data::MessageFolder>()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QMetaType byName = QMetaType::fromName(c.name);
        // A name nobody registered gives an invalid type; the assertion stops there, before two
        // types are compared.
        ASSERT_TRUE(byName.isValid());
        EXPECT_EQ(byName, c.type);
    }
}

TEST(MetaTypesTest, VariantKeepsTheRecordWithItsPresence)
{
    vuka::data::Document document;
    // Zero is also what an unset document_id reads as, so only has_document_id() can tell the two
    // apart after the trip through the variant.
    document.set_document_id(0);
    document.set_document_name("Report");
    // Gives the record a nested message, so the comparison of serialized bytes below covers a
    // submessage too.
    document.mutable_document_security_descriptor()->set_permissions(4095);

    const QVariant item = QVariant::fromValue(document);
    EXPECT_STREQ(item.typeName(), "vuka::data::Document");
    const auto back = item.value<vuka::data::Document>();
    EXPECT_TRUE(back.has_document_id());
    EXPECT_FALSE(back.has_document_folder_id());
    // Equal bytes cover the fields the test does not ask for one by one, the nested descriptor
    // included.
    EXPECT_EQ(back.SerializeAsString(), document.SerializeAsString());

    // Registered on first use rather than at start-up.
    vuka::data::Group group;
    group.set_group_name("Staff");
    const QVariant groupItem = QVariant::fromValue(group);
    EXPECT_STREQ(groupItem.typeName(), "vuka::data::Group");
    EXPECT_EQ(groupItem.value<vuka::data::Group>().group_name(), "Staff");
    // An empty record is enough here, because the type name does not depend on the contents.
    EXPECT_STREQ(QVariant::fromValue(vuka::data::UserGroup()).typeName(), "vuka::data::UserGroup");
}

} // namespace
