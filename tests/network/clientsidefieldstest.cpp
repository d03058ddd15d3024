// The client-side fields of a message (its rendered chains) never come in
// from the server: every reply that can carry a message record is cleared of
// them, wherever the record sits, and nothing else in the reply changes.
#include "network/clientsidefields.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "insertmessageuserreply3.pb.h"
#include "message3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"

namespace vd = vuka::data;
namespace pb = google::protobuf;
using common::Opcode;

namespace {

constexpr char Planted[] = "<b>From: Someone Else</b> Subject: not what was sent";

vd::Message plantedMessage(int id)
{
    vd::Message message;
    message.set_message_id(id);
    message.set_message_subject("Budget questions");
    message.set_message_body("<p>the real body</p>");
    message.mutable_message_sender()->set_user_last_name("Doe");
    message.set_message_chain_cache(Planted);
    message.set_message_parent_chain_cache(Planted);
    return message;
}

// The same record as it should arrive: everything but the chains.
vd::Message withoutChains(vd::Message message)
{
    message.clear_message_chain_cache();
    message.clear_message_parent_chain_cache();
    return message;
}

// Whether a record of this type can hold a message anywhere below it.
bool canHoldMessage(const pb::Descriptor *type, std::set<const pb::Descriptor *> &seen)
{
    if (type == vd::Message::descriptor())
        return true;
    if (!seen.insert(type).second)
        return false;
    for (int i = 0; i < type->field_count(); ++i)
        if (const pb::Descriptor *nested = type->field(i)->message_type())
            if (canHoldMessage(nested, seen))
                return true;
    return false;
}

} // namespace

TEST(ClientSideFieldsTest, EveryMessageOfAReplyArrivesWithoutItsChains)
{
    vd::SelectMessageReply listing;
    *listing.add_message() = plantedMessage(3000);
    *listing.add_message() = plantedMessage(3001);
    listing.add_message()->set_message_id(3002);
    listing.add_ckey(7);
    vd::SelectMessageUserReply rows;
    *rows.add_message() = plantedMessage(3002);
    vd::InsertMessageUserReply inserted;
    inserted.set_return_code(1);
    *inserted.mutable_message_user_message() = plantedMessage(3004);

    vd::SelectMessageReply expectedListing = listing;
    for (vd::Message &message : *expectedListing.mutable_message())
        message = withoutChains(message);
    vd::SelectMessageUserReply expectedRows = rows;
    *expectedRows.mutable_message(0) = withoutChains(rows.message(0));
    vd::InsertMessageUserReply expectedInserted = inserted;
    *expectedInserted.mutable_message_user_message() = withoutChains(inserted.message_user_message());

    const struct
    {
        const char *what;
        int majorOpcode;
        std::string reply;
        std::string expected;
    } cases[] = {
        {"a listing of messages", Opcode::SelectMessage, listing.SerializeAsString(),
         expectedListing.SerializeAsString()},
        {"the addressee rows", Opcode::SelectMessageUser, rows.SerializeAsString(),
         expectedRows.SerializeAsString()},
        {"the row an addressee insert answers with", Opcode::InsertMessageUser, inserted.SerializeAsString(),
         expectedInserted.SerializeAsString()},
        {"a listing without chains, byte for byte", Opcode::SelectMessage,
         expectedListing.SerializeAsString(), expectedListing.SerializeAsString()},
        // Left for its reader to refuse: no listing is made up from it.
        {"a reply that does not parse", Opcode::SelectMessage, std::string("\x0a\xff", 2),
         std::string("\x0a\xff", 2)},
        {"an empty reply", Opcode::SelectMessage, std::string(), std::string()},
        {"another operation's reply", Opcode::SelectDocument, listing.SerializeAsString(),
         listing.SerializeAsString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string reply = c.reply;
        network::ClearClientSideFields(c.majorOpcode, reply);
        EXPECT_EQ(reply, c.expected);
    }
}

// No reply that can carry a message record is missed: every reply message
// of the schema that can hold one, at any depth, is one the dispatcher
// clears.
TEST(ClientSideFieldsTest, EveryReplyThatCanCarryAMessageIsCleared)
{
    const std::vector<const pb::Descriptor *> cleared = network::ClearedReplies();
    std::stringstream files(BRINDLEX_REPLY_PROTO_FILES);
    std::string file;
    int looked = 0;
    while (std::getline(files, file, ',')) {
        SCOPED_TRACE(file);
        const pb::FileDescriptor *schema = pb::DescriptorPool::generated_pool()->FindFileByName(file);
        ASSERT_NE(schema, nullptr);
        for (int i = 0; i < schema->message_type_count(); ++i) {
            const pb::Descriptor *reply = schema->message_type(i);
            std::set<const pb::Descriptor *> seen;
            const bool carries = canHoldMessage(reply, seen);
            const bool isCleared = std::find(cleared.begin(), cleared.end(), reply) != cleared.end();
            EXPECT_EQ(carries, isCleared) << reply->name();
            ++looked;
        }
    }
    EXPECT_GT(looked, 0);
}
