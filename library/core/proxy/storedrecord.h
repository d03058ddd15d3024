// Reading a record again just before a write: a window's copy may be older
// than what the server holds, and a write of the whole copy would undo what
// was saved since. The document browser and editor, the user-group browser
// and the keyrings read the record here, each with its own request, and lay
// their edit over it.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <optional>
#include <type_traits>

#include "core/lib/waitcursor.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/directexchange.h"

namespace vuka::data {
class Document;
class DocumentKey;
class FolderKey;
class Message;
class SelectDocumentKeyRequest;
class SelectDocumentRequest;
class SelectFolderKeyRequest;
class SelectMessageRequest;
class SelectUserGroupRequest;
class UserGroup;
} // namespace vuka::data

namespace storedrecord {

// Whether a listed record answers the read that asked for it: the record the
// request names (a key: one granted on the record it names), holding what
// every stored record of its kind holds. Anything else (a record of another
// select read as this kind, a key of another record) is a reply the server
// got wrong, never the record: nothing may be written over it.
bool Answers(const vuka::data::SelectDocumentRequest &request, const vuka::data::Document &document);
bool Answers(const vuka::data::SelectMessageRequest &request, const vuka::data::Message &message);
bool Answers(const vuka::data::SelectUserGroupRequest &request, const vuka::data::UserGroup &group);
bool Answers(const vuka::data::SelectDocumentKeyRequest &request, const vuka::data::DocumentKey &key);
bool Answers(const vuka::data::SelectFolderKeyRequest &request, const vuka::data::FolderKey &key);

// What the read found: its verdict, and the record when the read was done
// and listed it.
template <class Record>
struct Found
{
    commandreply::Verdict verdict;
    std::optional<Record> record;
};

// Sends `request` on the direct road, waiting in place under a busy cursor,
// and finds in `records(reply)` the first record that `matches`. A reply
// listing any record that does not answer the request is read as
// unreadable, and finds nothing.
template <class Reply, class Request, class Records, class Matches>
auto Read(common::Opcode majorOpcode, const Request &request, Records records, Matches matches)
{
    Reply reply;
    using Record = std::decay_t<decltype(*records(reply).begin())>;
    Found<Record> found;
    {
        const utils::WaitCursor busy(true);
        found.verdict = network::DirectChange(majorOpcode, request, reply);
    }
    if (!found.verdict.done())
        return found;
    for (const Record &record : records(reply)) {
        if (!Answers(request, record)) {
            found.verdict.outcome = commandreply::Outcome::Unreadable;
            found.record.reset();
            return found;
        }
        if (!found.record && matches(record))
            found.record = record;
    }
    return found;
}

// The same with the reply's list named by its accessor
// (&SelectDocumentReply::document).
template <class Reply, class Record, class Request, class Matches>
Found<Record> Read(common::Opcode majorOpcode, const Request &request,
                   const google::protobuf::RepeatedPtrField<Record> &(Reply::*records)() const,
                   Matches matches)
{
    return Read<Reply>(
        majorOpcode, request, [records](const Reply &reply) -> const auto & { return (reply.*records)(); },
        matches);
}

} // namespace storedrecord
