// A read is the record asked for, or nothing. Every read of documents,
// messages, groups and keys, whether a window shows it or writes over it, is
// held to the request that asked where every reply arrives
// (network::ReplyMisfit, asked by the dispatcher): a reply that lists
// another record, or one without what every stored record of its kind
// holds, comes here as one that cannot be read.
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

namespace storedrecord {

// A reply that came on the bus, judged as commandreply::Judge does; the
// dispatcher held it to the request that asked for it (network::ReplyMisfit).
// The reply is left parsed in `reply`.
template <class Request, class Reply>
commandreply::Verdict Judge(const common::Ercode majorErcode, const common::Ercode minorErcode,
                            const Request &, const std::string &body, Reply &reply)
{
    return commandreply::Judge(majorErcode, minorErcode, body, reply);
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

// One read on the direct road, held to its request by the dispatcher.
template <class Request, class Reply>
commandreply::Verdict Direct(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                             const Request &request, Reply &reply)
{
    return network::DirectJudged(majorOpcode, minorOpcode, request, reply);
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
