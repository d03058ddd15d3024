/*
 * Parses a reply by the type its major opcode maps to, drops two chain fields from every Message
 * record in it, and serializes the result back into the caller's string. One table drives both
 * this clearing and the descriptor list handed out for checking, so a type added there reaches
 * both. A major outside the table leaves the string untouched.
 */
#include "network/clientsidefields.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>

#include "consistency.h"
#include "network/commandreply.h"

#include "insertmessageuserreply3.pb.h"
#include "message3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"

namespace network {

namespace {

namespace pb = google::protobuf;

// Every reply whose message can hold a message record, by the major it
// answers.
struct ClearedReply
{
    common::Opcode majorOpcode;
    const pb::Message &prototype;
};

const std::vector<ClearedReply> &clearedReplies()
{
    // Built once and const, so the pointers clearedReply() hands out stay valid.
    static const std::vector<ClearedReply> replies = {
        {common::Opcode::SelectMessage, vuka::data::SelectMessageReply::default_instance()},
        {common::Opcode::SelectMessageUser, vuka::data::SelectMessageUserReply::default_instance()},
        {common::Opcode::InsertMessageUser, vuka::data::InsertMessageUserReply::default_instance()},
    };
    return replies;
}

const ClearedReply *clearedReply(common::Opcode majorOpcode)
{
    for (const ClearedReply &reply : clearedReplies())
        if (reply.majorOpcode == majorOpcode)
            return &reply;
    return nullptr;
}

bool clearMessage(vuka::data::Message &message)
{
    // Read before the clears, after which both would be false.
    const bool held = message.has_message_chain_cache() || message.has_message_parent_chain_cache();
    message.clear_message_chain_cache();
    message.clear_message_parent_chain_cache();
    return held;
}

// Into every sub-record, wherever the reply nests a message. True when
// something was cleared.
bool clearWithin(pb::Message &record)
{
    // Generated messages of one type share one descriptor, so equal pointers make the cast sound.
    if (record.GetDescriptor() == vuka::data::Message::descriptor())
        return clearMessage(static_cast<vuka::data::Message &>(record));
    bool cleared = false;
    const pb::Reflection *reflection = record.GetReflection();
    std::vector<const pb::FieldDescriptor *> fields;
    // Lists only fields that are set, so MutableMessage below never adds an absent sub-record to
    // the reply.
    reflection->ListFields(record, &fields);
    for (const pb::FieldDescriptor *field : fields) {
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        if (!field->is_repeated()) {
            cleared |= clearWithin(*reflection->MutableMessage(&record, field));
            continue;
        }
        // `|=` evaluates its right side even when `cleared` is already true: with chains in
        // records 0 and 2 of three, both are cleared.
        for (int i = 0; i < reflection->FieldSize(record, field); ++i)
            cleared |= clearWithin(*reflection->MutableRepeatedMessage(&record, field, i));
    }
    return cleared;
}

} // namespace

void ClearClientSideFields(common::Opcode majorOpcode, std::string &reply)
{
    const ClearedReply *known = clearedReply(majorOpcode);
    if (known == nullptr || reply.empty())
        return;
    const std::unique_ptr<pb::Message> record(known->prototype.New());
    if (!record->ParseFromString(reply) || !clearWithin(*record))
        return;
    // Written back only when something was cleared: a listing that holds
    // none reaches its reader byte for byte as it came.
    std::string cleared;
    // If serializing fails, the reply becomes a body that judges as unreadable, because the
    // original bytes still hold the chains.
    if (BRINDLEX_CHECK(record->SerializeToString(&cleared)))
        reply = std::move(cleared);
    else
        reply = commandreply::UnreadableBody();
}

std::vector<const pb::Descriptor *> ClearedReplies()
{
    std::vector<const pb::Descriptor *> descriptors;
    for (const ClearedReply &reply : clearedReplies())
        descriptors.push_back(reply.prototype.GetDescriptor());
    return descriptors;
}

} // namespace network
