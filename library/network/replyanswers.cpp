/*
 * Checks whether the records in a select's reply are of the kind asked for and are the ones the
 * request named. Protobuf's wire format carries field numbers and not names, so a listing of
 * another kind can parse without error; the contents have to be compared. ReplyMisfit finds the
 * select's row by opcode, parses both messages through reflection and passes each listed record
 * first to holds, which applies the rule of its kind, then to isNamed, which compares its ids with
 * the request's. The rules and selects are constant tables built on first use and shared by all
 * calls.
 */
#include "network/replyanswers.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "consistency.h"
#include "database/lib/dbtimestamp.h"

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"

namespace network {

namespace {

namespace pb = google::protobuf;
namespace vd = vuka::data;
using common::Opcode;

// What a stored record holds in a field: a value (a record of its own
// included) or a date the database wrote. A message's sender is its user id:
// the sender's record may come unnamed, or not at all.
enum class Holds
{
    Value,
    Date,
    // No value, or a date: what a record of another kind keeps at that
    // number (a folder's descriptor at a document's modification date) is
    // neither.
    DateIfAny,
};

struct Held
{
    // A singular field of the rule's kind. For the two date settings it must be a string field,
    // because reflection aborts on a read of the wrong type.
    const char *field;
    Holds holds;
};

// What every stored record of a kind holds, whatever select lists it.
struct RecordRule
{
    const pb::Descriptor *kind;
    std::vector<Held> holds;
};

// Built on the first call, which C++ makes thread-safe for a local static, and only read
// afterwards. Field names are plain strings here, so a field renamed in the proto still compiles
// and shows only when fieldOf looks it up.
const std::vector<RecordRule> &recordRules()
{
    static const std::vector<RecordRule> rules = {
        {vd::Document::descriptor(),
         {{"document_id", Holds::Value},
          {"document_name", Holds::Value},
          {"document_creation_date", Holds::DateIfAny},
          {"document_modification_date", Holds::DateIfAny}}},
        {vd::Folder::descriptor(), {{"folder_id", Holds::Value}, {"folder_name", Holds::Value}}},
        {vd::Message::descriptor(),
         {{"message_id", Holds::Value},
          {"message_user_id", Holds::Value},
          {"message_creation_date", Holds::Date}}},
        {vd::MessageFolder::descriptor(),
         {{"message_folder_id", Holds::Value},
          {"message_folder_name", Holds::Value},
          {"message_folder_creation_date", Holds::DateIfAny}}},
        {vd::UserGroup::descriptor(),
         {{"user_group_group_id", Holds::Value},
          {"user_group_user_id", Holds::Value},
          {"user_group_name", Holds::Value},
          {"user_group_creation_date", Holds::DateIfAny}}},
        {vd::User::descriptor(), {{"user_id", Holds::Value}}},
        {vd::DocumentKey::descriptor(),
         {{"document_key_document", Holds::Value},
          {"document_key_user", Holds::Value},
          {"document_key_creation_date", Holds::DateIfAny},
          {"document_key_security_descriptor", Holds::Value}}},
        {vd::FolderKey::descriptor(),
         {{"folder_key_folder", Holds::Value},
          {"folder_key_user", Holds::Value},
          {"folder_key_creation_date", Holds::DateIfAny},
          {"folder_key_security_descriptor", Holds::Value}}},
    };
    return rules;
}

// A select whose reply lists records, with the id fields of its request that
// name the records listed: `asked` in the request, the same id at `listed`
// (a path of field names) in every record, unless the request sets `unless`
// (a search of a folder's subfolders lists documents of other folders).
struct Named
{
    const char *asked;
    std::vector<const char *> listed;
    // Names a bool field of the request; null means the condition holds whenever the id is set.
    const char *unless = nullptr;
};

struct Select
{
    Opcode majorOpcode;
    // Both references are to the generated default instances, which live as long as the process.
    // They serve as prototypes from which New() makes empty messages.
    const pb::Message &request;
    const pb::Message &reply;
    std::vector<Named> named;
};

const std::vector<Select> &selects()
{
    static const std::vector<Select> table = {
        {Opcode::SelectDocument,
         vd::SelectDocumentRequest::default_instance(),
         vd::SelectDocumentReply::default_instance(),
         {{"document_id", {"document_id"}},
          {"document_folder_id", {"document_folder_id"}, "search_subfolders"}}},
        {Opcode::SelectFolder,
         vd::SelectFolderRequest::default_instance(),
         vd::SelectFolderReply::default_instance(),
         {{"folder_id", {"folder_id"}}}},
        {Opcode::SelectMessage,
         vd::SelectMessageRequest::default_instance(),
         vd::SelectMessageReply::default_instance(),
         {{"message_id", {"message_id"}},
          {"message_user_id", {"message_user_id"}},
          {"message_folder_id", {"message_folder_id"}}}},
        {Opcode::SelectMessageUser,
         vd::SelectMessageUserRequest::default_instance(),
         vd::SelectMessageUserReply::default_instance(),
         {{"message_user_message_folder_id", {"message_user_message_folder_id"}}}},
        {Opcode::SelectMessageFolder,
         vd::SelectMessageFolderRequest::default_instance(),
         vd::SelectMessageFolderReply::default_instance(),
         {{"message_folder_id", {"message_folder_id"}}}},
        {Opcode::SelectUserGroup,
         vd::SelectUserGroupRequest::default_instance(),
         vd::SelectUserGroupReply::default_instance(),
         {{"user_group_group_id", {"user_group_group_id"}}, {"user_group_user_id", {"user_group_user_id"}}}},
        {Opcode::SelectUser,
         vd::SelectUserRequest::default_instance(),
         vd::SelectUserReply::default_instance(),
         {{"user_id", {"user_id"}}}},
        {Opcode::SelectDocumentKey,
         vd::SelectDocumentKeyRequest::default_instance(),
         vd::SelectDocumentKeyReply::default_instance(),
         {{"document_key_document_id", {"document_key_document", "document_id"}},
          {"document_key_user_id", {"document_key_user", "user_id"}}}},
        {Opcode::SelectFolderKey,
         vd::SelectFolderKeyRequest::default_instance(),
         vd::SelectFolderKeyReply::default_instance(),
         {{"folder_key_folder_id", {"folder_key_folder", "folder_id"}},
          {"folder_key_user_id", {"folder_key_user", "user_id"}}}},
    };
    return table;
}

// Null for an opcode that has no row. The pointer leads into the static table, so it stays valid
// and is not to be deleted.
const Select *findSelect(const Opcode majorOpcode)
{
    for (const Select &select : selects())
        if (select.majorOpcode == majorOpcode)
            return &select;
    return nullptr;
}

// Comparing addresses is enough: a generated message type has a single descriptor object, which
// its instances return too.
const RecordRule *findRule(const pb::Descriptor *kind)
{
    for (const RecordRule &rule : recordRules())
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

const pb::FieldDescriptor *fieldOf(const pb::Descriptor *kind, const char *name)
{
    const pb::FieldDescriptor *field = kind->FindFieldByName(name);
    BRINDLEX_CHECK(field != nullptr);
    return field;
}

bool holdsField(const pb::Message &record, const Held &held)
{
    const pb::FieldDescriptor *field = fieldOf(record.GetDescriptor(), held.field);
    const pb::Reflection *reflection = record.GetReflection();
    // A null field counts as not held, so the record would be reported as Misfit::Kind.
    if (field == nullptr)
        return false;
    // For a field without explicit presence HasField is false at the default value, so an id of 0
    // or an empty name then counts as missing. A missing field passes only as DateIfAny: a
    // document may lack its modification date, a message may not lack its creation date.
    if (!reflection->HasField(record, field))
        return held.holds == Holds::DateIfAny;
    switch (held.holds) {
    case Holds::Date:
    case Holds::DateIfAny: {
        // GetStringReference may return a reference to scratch, so scratch has to live until the
        // timestamp is built. A date that is present but invalid fails under both settings.
        std::string scratch;
        return DbTimestamp(reflection->GetStringReference(record, field, &scratch)).isValid();
    }
    case Holds::Value:
        // Presence alone is enough. A nested record such as document_key_user is not held to the
        // rule of its own kind.
        break;
    }
    return true;
}

// A record of a kind without a rule holds what it holds.
bool holds(const pb::Message &record)
{
    const RecordRule *rule = findRule(record.GetDescriptor());
    if (rule == nullptr)
        return true;
    for (const Held &held : rule->holds)
        if (!holdsField(record, held))
            return false;
    return true;
}

// The id at the end of `path` in `record`; none where a step is missing.
std::optional<std::int32_t> idAt(const pb::Message &record, const std::vector<const char *> &path)
{
    // Steps down one nested record per name. For the path document_key_user, user_id the first
    // step moves into the user and the second, being the last, reads the number. Each step but the
    // last must name a singular message field.
    const pb::Message *at = &record;
    for (std::size_t step = 0; step < path.size(); ++step) {
        const pb::FieldDescriptor *field = fieldOf(at->GetDescriptor(), path[step]);
        if (field == nullptr || !at->GetReflection()->HasField(*at, field))
            return std::nullopt;
        if (step + 1 == path.size())
            return field->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32
                       ? std::optional<std::int32_t>(at->GetReflection()->GetInt32(*at, field))
                       : std::nullopt;
        at = &at->GetReflection()->GetMessage(*at, field);
    }
    return std::nullopt;
}

bool flagSet(const pb::Message &request, const char *name)
{
    if (name == nullptr)
        return false;
    const pb::FieldDescriptor *field = fieldOf(request.GetDescriptor(), name);
    return field != nullptr && field->cpp_type() == pb::FieldDescriptor::CPPTYPE_BOOL &&
           request.GetReflection()->GetBool(request, field);
}

bool isNamed(const pb::Message &request, const std::vector<Named> &named, const pb::Message &record)
{
    for (const Named &name : named) {
        const pb::FieldDescriptor *asked = fieldOf(request.GetDescriptor(), name.asked);
        // An id the request leaves unset asks for nothing and is skipped. With search_subfolders
        // set, the folder condition is dropped but a document_id is still compared.
        if (asked == nullptr || !request.GetReflection()->HasField(request, asked) ||
            flagSet(request, name.unless))
            continue;
        // An empty optional differs from any number, so a record lacking the id fails as well. If
        // folder 7 is asked for, both a document in folder 9 and one without a folder id are
        // refused.
        if (idAt(record, name.listed) != request.GetReflection()->GetInt32(request, asked))
            return false;
    }
    return true;
}

} // namespace

commandreply::Misfit ReplyMisfit(const common::Opcode majorOpcode, const std::string &request,
                                 const std::string &reply)
{
    using commandreply::Misfit;
    const Select *select = findSelect(majorOpcode);
    // None also means that nothing was checked, as for an opcode without a row or a reply that
    // does not parse.
    if (select == nullptr)
        return Misfit::None;
    const std::unique_ptr<pb::Message> asked(select->request.New());
    const std::unique_ptr<pb::Message> listing(select->reply.New());
    if (!listing->ParseFromString(reply))
        return Misfit::None;
    // A request that does not parse names no record: the records are held
    // to their kinds alone.
    if (!asked->ParseFromString(request))
        asked->Clear();
    const pb::Reflection *reflection = listing->GetReflection();
    std::vector<const pb::FieldDescriptor *> fields;
    // Lists only the fields that are set, so an empty list adds no rows and a listing without
    // records gives None.
    reflection->ListFields(*listing, &fields);
    for (const pb::FieldDescriptor *field : fields) {
        if (!field->is_repeated() || field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        for (int row = 0; row < reflection->FieldSize(*listing, field); ++row) {
            const pb::Message &record = reflection->GetRepeatedMessage(*listing, field, row);
            // Kind is tested before ids, so a record failing both is reported as Kind. The first
            // misfit ends the check: with folder_id 4 asked for, complete folders 4 and 6 give
            // Record at the second row.
            if (!holds(record))
                return Misfit::Kind;
            if (!isNamed(*asked, select->named, record))
                return Misfit::Record;
        }
    }
    return Misfit::None;
}

} // namespace network
