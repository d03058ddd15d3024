// The requests the message window managers take: an own message opened for
// editing (-41), a received one opened for reading (-43), which the message
// browsers also mark read, and the message of a deletion (15). A request that
// names no message is never taken: no window opens on message 0.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "deletemessagerequest3.pb.h"
#include "openmessagerequest3.pb.h"
#include "product/client/manager/messagebrowsermanager.h"
#include "product/client/manager/messageeditormanager.h"
#include "product/client/manager/messagereadermanager.h"

namespace vd = vuka::data;

namespace {

enum class Recipient
{
    Absent,
    False,
    True
};

std::string openRequest(int messageId, Recipient recipient)
{
    vd::OpenMessageRequest request;
    vd::Message *message = request.mutable_message();
    message->set_message_id(messageId);
    message->set_message_subject("Budget");
    if (recipient != Recipient::Absent)
        message->set_message_user_is_recipient(recipient == Recipient::True);
    return request.SerializeAsString();
}

int idOf(const std::optional<vd::Message> &message)
{
    return message ? message->message_id() : 0;
}

} // namespace

TEST(MessageManagersTest, OpenRequestsGoToTheEditorOrTheReaderAndTheBrowsers)
{
    const struct
    {
        const char *name;
        std::string body;
        int editor; // the message the editor manager takes, 0 for none
        int reader; // likewise the reader manager, and the browser manager to mark read
    } cases[] = {
        {"own message, no recipient flag", openRequest(7, Recipient::Absent), 7, 0},
        {"own message, recipient flag false", openRequest(7, Recipient::False), 7, 0},
        {"received message", openRequest(7, Recipient::True), 0, 7},
        {"message id 0", openRequest(0, Recipient::True), 0, 0},
        {"own message id 0", openRequest(0, Recipient::Absent), 0, 0},
        {"no message", vd::OpenMessageRequest().SerializeAsString(), 0, 0},
        {"not a request", std::string("\xff\xff\xff", 3), 0, 0},
    };
    MessageBrowserManager browsers(nullptr);
    MessageEditorManager editors(nullptr);
    MessageReaderManager readers(nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idOf(editors.handleOpenMessage(c.body)), c.editor);
        EXPECT_EQ(idOf(readers.handleOpenMessage(c.body)), c.reader);
        EXPECT_EQ(idOf(browsers.handleOpenMessage(c.body)), c.reader);
    }
    // The message is taken whole, as the window will show it.
    const auto taken = readers.handleOpenMessage(openRequest(7, Recipient::True));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->message_subject(), "Budget");
}

TEST(MessageManagersTest, ADeletionNamesTheMessageWhoseWindowsClose)
{
    vd::DeleteMessageRequest named;
    named.set_message_id(9);
    named.set_message_user_id(42);
    vd::DeleteMessageRequest unnamed;
    unnamed.set_message_user_id(42);
    const struct
    {
        const char *name;
        std::string request;
        std::optional<int> closed;
    } cases[] = {
        {"a message", named.SerializeAsString(), 9},
        {"no message id", unnamed.SerializeAsString(), std::nullopt},
        {"not a request", std::string("\xff\xff\xff", 3), std::nullopt},
    };
    MessageEditorManager editors(nullptr);
    MessageReaderManager readers(nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editors.handleDeleteMessage(c.request), c.closed);
        EXPECT_EQ(readers.handleDeleteMessage(c.request), c.closed);
    }
}
