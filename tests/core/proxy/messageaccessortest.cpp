// The message reader and writer: defaults for absent fields only, the folder
// of a sender's or recipient's copy, validity and permission bits.
#include "core/proxy/messagereader.h"
#include "core/proxy/messagewriter.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Constructing a writer is what fills a message, so the reader's answers change although no setter
// was called. A field that is already present keeps its value.
TEST(MessageWriterTest, DefaultsGoIntoAbsentFieldsOnly)
{
    vuka::data::Message message;
    EXPECT_TRUE(MessageReader(message).isValid());
    EXPECT_EQ(MessageReader(message).parentRelation(), -1);
    EXPECT_EQ(MessageReader(message).parentId(), INT_MIN);

    MessageWriter writer(message);
    const MessageReader reader(message);
    EXPECT_FALSE(reader.isValid());
    EXPECT_EQ(reader.parentRelation(), 0);
    // INT_MIN + 1 differs from the INT_MIN the reader gives for an absent parent, so the two
    // states stay distinct.
    EXPECT_EQ(reader.parentId(), INT_MIN + 1);
    EXPECT_EQ(message.message_folder_id(), INT_MIN);
    EXPECT_FALSE(message.has_message_user_message_folder_id());
    EXPECT_TRUE(message.has_message_subject());
    EXPECT_FALSE(reader.creationDate().empty());
    const vuka::data::SecurityDescriptor &d = message.message_security_descriptor();
    EXPECT_EQ(d.active(), 1u);
    EXPECT_EQ(d.permissions(), 0u);
    EXPECT_EQ(d.active_from(), "00:00:00");
    EXPECT_EQ(d.expiration_date(), "9999-12-31 00:00:00");
    EXPECT_TRUE(d.has_active_region());

    writer.setActive(false);
    EXPECT_EQ(message.message_security_descriptor().active(), 0u);

    vuka::data::Message existing;
    existing.set_message_subject("Hello");
    existing.set_message_creation_date("2024-01-01 00:00:00");
    existing.mutable_message_security_descriptor()->set_permissions(0x103);
    existing.set_message_user_is_recipient(true);
    // The temporary is needed only for its constructor. With the recipient flag set, the folder
    // default goes into message_user_message_folder_id and message_folder_id stays absent, the
    // reverse of the message above.
    MessageWriter(existing, vuka::data::User());
    EXPECT_EQ(existing.message_subject(), "Hello");
    EXPECT_EQ(existing.message_creation_date(), "2024-01-01 00:00:00");
    EXPECT_EQ(existing.message_security_descriptor().permissions(), 0x103u);
    EXPECT_EQ(existing.message_user_message_folder_id(), INT_MIN);
    EXPECT_FALSE(existing.has_message_folder_id());
    // The author without an identifier makes the message's user 0, not null.
    EXPECT_EQ(existing.message_user_id(), 0);
    // 0x103 has bits 0, 1 and 8 set; Reply is among them and ReplyToAll is not.
    EXPECT_TRUE(MessageReader(existing).permission(MessageReader::PermissionReply));
    EXPECT_FALSE(MessageReader(existing).permission(MessageReader::PermissionReplyToAll));
}

TEST(MessageWriterTest, FolderOfTheCopyAndSetters)
{
    vuka::data::Message copy;
    // The recipient flag chooses which folder field both accessors use. The reader gives 0 while
    // the recipient's field is absent, even though message_folder_id holds 5, and setFolderId()
    // leaves that 5 alone.
    copy.set_message_user_is_recipient(true);
    copy.set_message_folder_id(5);
    EXPECT_EQ(MessageReader(copy).folderId(), 0);
    MessageWriter writer(copy);
    writer.setFolderId(9);
    EXPECT_EQ(copy.message_user_message_folder_id(), 9);
    EXPECT_EQ(copy.message_folder_id(), 5);
    EXPECT_EQ(MessageReader(copy).folderId(), 9);

    writer.setPermission(MessageWriter::PermissionForwardToOthers, true);
    writer.setPermission(MessageWriter::PermissionViewMessageContents, true);
    // Permissions started at the constructor's default of 0, so these two bits are the whole
    // value: 1024 + 1 = 1025.
    EXPECT_EQ(MessageReader(copy).permissions(), (1u << 10) | 1u);

    vuka::data::User author;
    author.set_user_id(4);
    author.set_user_first_name("Ann");
    author.set_user_last_name("Lee");
    vuka::data::Message sent;
    // The recipient flag is not set, so the author counts as the sender and there is no recipient
    // name to show.
    MessageWriter(sent, author);
    EXPECT_EQ(sent.message_user_id(), 4);
    EXPECT_EQ(MessageReader(sent).senderDisplayName(), "Ann Lee");
    EXPECT_EQ(MessageReader(sent).senderDisplayNameAlphabetical(), "Lee, Ann");
    EXPECT_EQ(MessageReader(sent).recipientDisplayName(), "");
    EXPECT_TRUE(MessageReader(sent).messageUserIsSender());

    vuka::data::Message badDate;
    // No writer is involved: the reader itself turns an unreadable stored date into an empty
    // string.
    badDate.set_message_creation_date("not a date");
    EXPECT_EQ(MessageReader(badDate).creationDate(), "");
    EXPECT_EQ(MessageReader(badDate).creationDateDisplay(), "");
}

} // namespace
