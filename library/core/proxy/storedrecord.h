// A read is the record asked for, or nothing. Every read of documents,
// messages, groups and keys, whether a window shows it or writes over it, is
// held here to the request that asked: a reply that lists another record, or
// one without what every stored record of its kind holds, is unreadable.
// Reading a record again just before a write: a window's copy may be older
// than what the server holds, and a write of the whole copy would undo what
// was saved since. The document browser and editor, the user-group browser
// and the keyrings read the record here, each with its own request, and lay
// their edit over it.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <optional>
#include <string>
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
class SelectDocumentKeyReply;
class SelectDocumentKeyRequest;
class SelectDocumentReply;
class SelectDocumentRequest;
class SelectFolderKeyReply;
class SelectFolderKeyRequest;
class SelectMessageReply;
class SelectMessageRequest;
class SelectUserGroupReply;
class SelectUserGroupRequest;
class UserGroup;
} // namespace vuka::data

namespace storedrecord {

// Whether a listed record answers the read that asked for it: the record the
// request names by its id, where it names one (a key: one granted on the
// record it names, to the grantee it names), holding what every stored
// record of its kind holds. Anything else (a record of another select read
// as this kind, a key of another record) is a reply the server got wrong,
// never the record: nothing may be shown of it, nor written over it.
bool Answers(const vuka::data::SelectDocumentRequest &request, const vuka::data::Document &document);
bool Answers(const vuka::data::SelectMessageRequest &request, const vuka::data::Message &message);
bool Answers(const vuka::data::SelectUserGroupRequest &request, const vuka::data::UserGroup &group);
bool Answers(const vuka::data::SelectDocumentKeyRequest &request, const vuka::data::DocumentKey &key);
bool Answers(const vuka::data::SelectFolderKeyRequest &request, const vuka::data::FolderKey &key);

// Whether every record the reply lists answers the request: one that does
// not makes the whole reply unreadable, so that no list is shown as the one
// asked for while it holds what was not asked. One look at each row.
bool ListsOnlyAnswers(const vuka::data::SelectDocumentRequest &request,
                      const vuka::data::SelectDocumentReply &reply);
bool ListsOnlyAnswers(const vuka::data::SelectMessageRequest &request,
                      const vuka::data::SelectMessageReply &reply);
bool ListsOnlyAnswers(const vuka::data::SelectUserGroupRequest &request,
                      const vuka::data::SelectUserGroupReply &reply);
bool ListsOnlyAnswers(const vuka::data::SelectDocumentKeyRequest &request,
                      const vuka::data::SelectDocumentKeyReply &reply);
bool ListsOnlyAnswers(const vuka::data::SelectFolderKeyRequest &request,
                      const vuka::data::SelectFolderKeyReply &reply);

// A select of another kind (folders, users, a message's rows): its records
// carry no identity these reads hold them to.
template <class Request, class Reply>
constexpr bool ListsOnlyAnswers(const Request &, const Reply &)
{
    return true;
}

// The verdict on a read held to its request: a done reply that lists what
// the request did not ask for is unreadable.
template <class Request, class Reply>
commandreply::Verdict Held(commandreply::Verdict verdict, const Request &request, const Reply &reply)
{
    if (verdict.done() && !ListsOnlyAnswers(request, reply))
        verdict.outcome = commandreply::Outcome::Unreadable;
    return verdict;
}

// A reply that came on the bus, judged as commandreply::Judge does and held
// to the request that asked for it; the reply is left parsed in `reply`.
template <class Request, class Reply>
commandreply::Verdict Judge(const common::Ercode majorErcode, const common::Ercode minorErcode,
                            const Request &request, const std::string &body, Reply &reply)
{
    return Held(commandreply::Judge(majorErcode, minorErcode, body, reply), request, reply);
}

// The same for a request that came with the reply as it was sent: one that
// does not parse asked for nothing this reply can answer.
template <class Request, class Reply>
commandreply::Verdict JudgeSent(const common::Ercode majorErcode, const common::Ercode minorErcode,
                                const std::string &sent, const std::string &body, Reply &reply)
{
    Request request;
    const bool asked = request.ParseFromString(sent);
    commandreply::Verdict verdict = Judge(majorErcode, minorErcode, request, body, reply);
    if (verdict.done() && !asked)
        verdict.outcome = commandreply::Outcome::Unreadable;
    return verdict;
}

// The verdict alone, for a reply that came with the pair (0, 0).
template <class Request, class Reply>
commandreply::Verdict JudgeSent(const std::string &sent, const std::string &body)
{
    Reply reply;
    return JudgeSent<Request>(common::Ercode::NoEr, common::Ercode::NoEr, sent, body, reply);
}

// One read on the direct road, held to its request.
template <class Request, class Reply>
commandreply::Verdict Direct(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                             const Request &request, Reply &reply)
{
    return Held(network::DirectJudged(majorOpcode, minorOpcode, request, reply), request, reply);
}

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
        found.verdict = Direct(majorOpcode, common::Opcode::Default, request, reply);
    }
    if (!found.verdict.done())
        return found;
    for (const Record &record : records(reply))
        if (matches(record)) {
            found.record = record;
            break;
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
