#include "messagetestdata.h"

#include <gtest/gtest.h>

#include "support/standinstore.h"

namespace messagetestdata {

vuka::data::Message sentMessage(std::int32_t id, std::int32_t parentId, const vuka::data::User &sender,
                                std::int32_t folderId, const std::string &subject, const std::string &body,
                                std::uint32_t permissions, const std::string &date)
{
    vuka::data::Message message;
    message.set_message_id(id);
    message.set_message_user_id(sender.user_id());
    message.set_message_folder_id(folderId);
    message.set_message_parent_id(parentId);
    message.set_message_subject(subject);
    message.set_message_body(body);
    message.set_message_creation_date(date);
    message.set_message_modification_date(date);
    // The mutable accessor creates the nested descriptor, so it is present even when permissions
    // is 0.
    message.mutable_message_security_descriptor()->set_permissions(permissions);
    *message.mutable_message_sender() = sender;
    message.set_message_user_is_recipient(false);
    return message;
}

vuka::data::Message receivedCopy(const vuka::data::Message &sent, const vuka::data::User &recipient,
                                 vuka::data::Message_ufield field, std::int32_t folderId, bool unread)
{
    vuka::data::Message received = sent;
    *received.mutable_message_recipient() = recipient;
    received.set_message_user_is_recipient(true);
    received.set_message_user_message_id(sent.message_id());
    received.set_message_user_user_id(recipient.user_id());
    // The sender's folder stays in message_folder_id, copied with the rest; the addressee's folder
    // has this field of its own.
    received.set_message_user_message_folder_id(folderId);
    received.set_message_user_field(field);
    received.set_message_user_properties(unread ? 1 : 0);
    return received;
}

void store(StandInStore &store, const vuka::data::Message &sent, const std::vector<Addressee> &addressees)
{
    store.insert(sent);
    for (const Addressee &addressee : addressees) {
        const vuka::data::User recipient = user(store, addressee.userId);
        store.insert(
            receivedCopy(sent, recipient, addressee.field, recipient.user_message_folder_id(), true));
    }
}

void setBody(StandInStore &store, std::int32_t messageId, const std::string &body)
{
    const auto rows = store.select<vuka::data::Message>(
        [messageId](const vuka::data::Message &row) { return row.message_id() == messageId; });
    // No match marks the test as failed but lets it run on; the loop then does nothing.
    EXPECT_FALSE(rows.empty());
    // Taken by value because the selected rows are const; the new body reaches the store only
    // through update.
    for (vuka::data::Message row : rows) {
        row.set_message_body(body);
        EXPECT_TRUE(store.update(row).done());
    }
}

vuka::data::User user(const StandInStore &store, std::int32_t userId)
{
    return *store.find<vuka::data::User>(StandInStore::key(userId));
}

} // namespace messagetestdata
