// A message between two users of the stand-in, each in a client of their own:
// the sender writes it as the reply does (the message with its addressee rows
// first, the body saved after), and each addressee then finds it whole and
// unread, whatever the sender does to the message afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "deletemessagerequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "network/messagedispatcher.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "support/client/standintest.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"

namespace {

namespace vd = vuka::data;
using D = StandInDemoData;
using Ops = StandInOperations;

class StandInMessageTest : public StandInTest
{
protected:
    // One request as the logged-on user's client sends it; the reply body.
    static std::string send(std::int32_t majorOpcode, const google::protobuf::Message &request,
                            std::int32_t minorOpcode = 1)
    {
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request.SerializeAsString());
        EXPECT_TRUE(dispatcher.dispatch());
        EXPECT_TRUE(dispatcher.noEr()) << majorOpcode << ": " << dispatcher.getMajorErcode();
        return dispatcher.getReply();
    }

    // What an addressee's message list shows of the root message folder.
    std::vector<vd::Message> receivedInRoot(std::int32_t userId)
    {
        logOn(userId);
        const vd::User user = *m_store.find<vd::User>(StandInStore::key(userId));
        vd::SelectMessageUserRequest request;
        request.set_message_user_user_id(userId);
        request.set_message_user_message_folder_id(user.user_message_folder_id());
        vd::SelectMessageUserReply reply;
        EXPECT_TRUE(reply.ParseFromString(send(Ops::SelectMessageUser, request)));
        return {reply.message().begin(), reply.message().end()};
    }

    // Jane's reply to Richard, Ann in Cc: inserted with its addressee rows
    // (not marked unread by the client), then sent with its body.
    std::int32_t writeReply()
    {
        logOn(D::JaneId);
        vd::InsertMessageRequest insert;
        vd::Message *message = insert.mutable_message();
        message->set_message_user_id(D::JaneId);
        message->set_message_folder_id(D::SentFolderId);
        message->set_message_parent_id(D::WelcomeMessageId);
        message->set_message_parent_relation(vd::Message::PARENT_RELATION_REPLY_ALL);
        message->set_message_subject(Subject);
        message->set_message_body("");
        message->set_message_creation_date(Created);
        message->set_message_modification_date(Created);
        // The sender as the client names one: never with her secrets.
        const vd::User jane = *m_store.find<vd::User>(StandInStore::key(D::JaneId));
        vd::User *sender = message->mutable_message_sender();
        sender->set_user_id(jane.user_id());
        sender->set_user_first_name(jane.user_first_name());
        sender->set_user_last_name(jane.user_last_name());
        sender->set_user_message_folder_id(jane.user_message_folder_id());
        for (const auto &[userId, field] :
             {std::pair{D::RichardId, vd::Message::TO}, {D::AnnId, vd::Message::CC}}) {
            const vd::User user = *m_store.find<vd::User>(StandInStore::key(userId));
            vd::Message *row = insert.add_message_user();
            row->set_message_user_user_id(userId);
            row->set_message_user_field(field);
            row->set_message_user_message_folder_id(user.user_message_folder_id());
            row->set_message_user_properties(0);
            row->set_message_user_creation_date(Created);
        }
        vd::InsertMessageReply inserted;
        EXPECT_TRUE(inserted.ParseFromString(send(Ops::InsertMessage, insert)));

        vd::UpdateMessageRequest update;
        *update.mutable_message() = *message;
        update.mutable_message()->set_message_id(inserted.message_id());
        update.mutable_message()->set_message_body(Body);
        update.mutable_message()->set_message_modification_date(Sent);
        send(Ops::UpdateMessage, update);
        return inserted.message_id();
    }

    static constexpr char Subject[] = "RE: Welcome";
    static constexpr char Body[] = "<p>Thank you, see you on Monday.</p>";
    static constexpr char Created[] = "2026-03-02 09:00:00";
    static constexpr char Sent[] = "2026-03-02 09:05:00";
};

TEST_F(StandInMessageTest, EachAddresseeSeesTheSentMessageWholeAndUnreadWhateverTheSenderDoesNext)
{
    const std::int32_t id = writeReply();
    // What the sender may do to the message after sending: nothing, move it
    // to another of her folders, delete her own copy.
    const struct
    {
        const char *step;
        std::int32_t major, minor;
    } steps[] = {{"as sent", 0, 0}, {"moved", Ops::UpdateMessage, -25}, {"deleted", Ops::DeleteMessage, 1}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        if (step.major == Ops::UpdateMessage) {
            logOn(D::JaneId);
            vd::UpdateMessageRequest move;
            move.mutable_message()->set_message_id(id);
            move.mutable_message()->set_message_folder_id(D::InboxFolderId);
            send(step.major, move, step.minor);
        } else if (step.major == Ops::DeleteMessage) {
            logOn(D::JaneId);
            vd::DeleteMessageRequest remove;
            remove.set_message_id(id);
            remove.set_message_subject(Subject);
            send(step.major, remove);
        }
        for (const std::int32_t addressee : {D::RichardId, D::AnnId}) {
            SCOPED_TRACE(addressee);
            std::vector<vd::Message> found;
            for (const vd::Message &row : receivedInRoot(addressee))
                if (row.message_id() == id)
                    found.push_back(row);
            ASSERT_EQ(1u, found.size());
            const vd::Message &seen = found[0];
            EXPECT_EQ(Subject, seen.message_subject());
            EXPECT_EQ(Body, seen.message_body());
            EXPECT_EQ(Created, seen.message_creation_date());
            EXPECT_EQ(Sent, seen.message_modification_date());
            EXPECT_EQ(D::JaneId, seen.message_sender().user_id());
            EXPECT_TRUE(seen.message_user_is_recipient());
            EXPECT_EQ(addressee, seen.message_user_user_id());
            EXPECT_EQ(addressee, seen.message_recipient().user_id());
            EXPECT_EQ(1u, seen.message_user_properties() & 1u) << "not unread";
        }
    }
}

// An addressee's read mark and folder are the addressee's own: the other
// addressee's row and the message stay as they were.
TEST_F(StandInMessageTest, AnAddresseesReadMarkIsTheirsAlone)
{
    const std::int32_t id = writeReply();
    logOn(D::RichardId);
    vd::UpdateMessageUserRequest read;
    read.mutable_message()->set_message_id(id);
    read.mutable_message()->set_message_user_message_id(id);
    read.mutable_message()->set_message_user_user_id(D::RichardId);
    read.mutable_message()->set_message_user_properties(0);
    send(Ops::UpdateMessageUser, read);

    const struct
    {
        std::int32_t addressee;
        std::uint32_t unread;
    } cases[] = {{D::RichardId, 0}, {D::AnnId, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.addressee);
        const std::vector<vd::Message> rows = receivedInRoot(c.addressee);
        const auto seen = std::find_if(rows.begin(), rows.end(),
                                       [id](const vd::Message &row) { return row.message_id() == id; });
        ASSERT_NE(rows.end(), seen);
        EXPECT_EQ(c.unread, seen->message_user_properties() & 1u);
        EXPECT_EQ(Body, seen->message_body());
    }
    const auto sent = m_store.find<vd::Message>(StandInStore::key(id));
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->has_message_user_properties());
}

} // namespace
