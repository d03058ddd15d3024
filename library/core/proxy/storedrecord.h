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

namespace storedrecord {

// What the read found: its verdict, and the record when the read was done
// and listed it.
template <class Record>
struct Found
{
    commandreply::Verdict verdict;
    std::optional<Record> record;
};

// Sends `request` on the direct road, waiting in place under a busy cursor,
// and finds in `records(reply)` the first record that `matches`.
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
        if (matches(record)) {
            found.record = record;
            break;
        }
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
