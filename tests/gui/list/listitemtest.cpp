// The list-item convention: records travel by value in their roles, and a
// role that holds nothing or another record reads as an empty record.
#include <QListWidget>
#include <QListWidgetItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gui/list/listitem.h"
#include "schema/metatypes.h"

TEST(ListItemTest, RecordsComeBackFromTheirRoles)
{
    QListWidgetItem item(QStringLiteral("Plans"), nullptr, ItemType::Folder);
    EXPECT_EQ(item.type(), 2002);
    vuka::data::Folder folder;
    folder.set_folder_id(0); // present although 0
    folder.set_folder_name("Plans");
    listitem::SetRecord(item, ItemRole::Folder, folder);
    const vuka::data::Folder back = listitem::GetRecord<vuka::data::Folder>(item, ItemRole::Folder);
    EXPECT_EQ(back.folder_id_enum_case(), vuka::data::Folder::kFolderId);
    EXPECT_EQ(back.folder_name(), "Plans");

    // Nothing under the document role, and a folder is no document.
    const vuka::data::Document none = listitem::GetRecord<vuka::data::Document>(item, ItemRole::Document);
    EXPECT_EQ(none.ByteSizeLong(), 0u);
    const vuka::data::Document other = listitem::GetRecord<vuka::data::Document>(item, ItemRole::Folder);
    EXPECT_EQ(other.ByteSizeLong(), 0u);
}

TEST(ListItemTest, TypesAndRolesHaveTheirNumbers)
{
    const std::pair<int, int> types[] = {
        {ItemType::HomeFolder, 2001},    {ItemType::Folder, 2002},
        {ItemType::FolderKey, 2003},     {ItemType::Document, 2004},
        {ItemType::DocumentKey, 2005},   {ItemType::HomeGroups, 2006},
        {ItemType::Group, 2007},         {ItemType::GroupKey, 2008},
        {ItemType::User, 2009},          {ItemType::RootMessageFolder, 2012},
        {ItemType::MessageFolder, 2013}, {ItemType::UserGroup, 2014},
        {ItemRole::Folder, 257},         {ItemRole::FolderKey, 258},
        {ItemRole::Document, 259},       {ItemRole::DocumentKey, 260},
        {ItemRole::Group, 261},          {ItemRole::GroupKey, 262},
        {ItemRole::User, 263},           {ItemRole::Message, 265},
        {ItemRole::MessageFolder, 266},  {ItemRole::UserGroup, 267},
    };
    for (const auto &[value, expected] : types)
        EXPECT_EQ(value, expected);
}

// A record packed as its bytes, in a plain item or kept in the item itself,
// reads back as a parsed one does, and as no other type.
TEST(ListItemTest, PackedRecordsReadBackAsTheirOwnTypeOnly)
{
    vuka::data::User user;
    user.set_user_id(0); // present although 0
    user.set_user_first_name("Ann");
    user.set_user_last_name("Lee");
    QListWidget list;
    const struct
    {
        const char *name;
        std::function<QListWidgetItem *()> make;
    } cases[] = {
        {"plain item",
         [&] { return new QListWidgetItem(QStringLiteral("Lee, Ann"), &list, ItemType::User); }},
        {"item keeping its record",
         [&] {
             return new listitem::PackedRecordItem(QStringLiteral("Lee, Ann"), &list, ItemType::User,
                                                   ItemRole::User);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QListWidgetItem> item(c.make());
        EXPECT_FALSE(listitem::HoldsRecord<vuka::data::User>(*item, ItemRole::User));
        QSignalSpy changed(&list, &QListWidget::itemChanged);
        listitem::SetPackedRecord(*item, ItemRole::User, user);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(listitem::HoldsRecord<vuka::data::User>(*item, ItemRole::User));
        const auto back = listitem::GetRecord<vuka::data::User>(*item, ItemRole::User);
        EXPECT_TRUE(back.has_user_id());
        EXPECT_EQ(back.user_last_name(), "Lee");
        EXPECT_EQ(item->text(), QStringLiteral("Lee, Ann"));

        // A user's bytes are no document, and no other role holds them.
        EXPECT_FALSE(listitem::HoldsRecord<vuka::data::Document>(*item, ItemRole::User));
        EXPECT_EQ(listitem::GetRecord<vuka::data::Document>(*item, ItemRole::User).ByteSizeLong(), 0u);
        EXPECT_FALSE(listitem::HoldsRecord<vuka::data::User>(*item, ItemRole::Folder));

        // A parsed record set later takes the packed one's place.
        user.set_user_last_name("Moe");
        listitem::SetRecord(*item, ItemRole::User, user);
        EXPECT_EQ(listitem::GetRecord<vuka::data::User>(*item, ItemRole::User).user_last_name(), "Moe");
        user.set_user_last_name("Lee");

        // A copy of the row carries its record.
        std::unique_ptr<QListWidgetItem> copy(item->clone());
        EXPECT_EQ(listitem::GetRecord<vuka::data::User>(*copy, ItemRole::User).user_last_name(), "Moe");
    }
}
