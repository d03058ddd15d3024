// The rules every search dialog shares: how criteria rows become the repeated
// filter fields of a select request, how a request travels, and how the
// results table shows a timestamp. Each dialog supplies its subject table.
#pragma once

#include <google/protobuf/message.h>

#include <QString>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/lib/waitcursor.h"
#include "core/proxy/storedrecord.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/directexchange.h"

class QDate;
class QStandardItemModel;
class QTableWidget;
class QWidget;

namespace searchfilters {

enum class Kind
{
    Comparison, // text, predicates 0 to 3, cut at the subject's byte limit
    Content,    // text, predicate 0 only
    Date        // date, predicates 0 to 5, sent as the UTC text of local midnight
};

constexpr int MaxPredicates = 6;
constexpr int RequestCount = 2;

// One subject of a dialog: its kind, the byte limit of its text, and per
// request the field number of each predicate (0: the predicate has none).
struct Subject
{
    Kind kind;
    std::size_t maxBytes;
    std::array<std::array<int, MaxPredicates>, RequestCount> fields;
};

// The UTC database text of `date` at local midnight; empty for an invalid date.
std::string localMidnightUtc(const QDate &date);

// Appends to `request` the filter of every usable row of `criteria`, in row
// order, with the field numbers of the request at `requestIndex`.
void appendFilters(const QStandardItemModel &criteria, const std::vector<Subject> &subjects, int requestIndex,
                   google::protobuf::Message &request);

// The local "%Y-%m-%d %H:%M:%S" text of a database timestamp; empty when the
// text is no valid timestamp.
QString timestampText(const std::string &dbText);

// Tells the user (with `parent` as the box's parent) why a search request
// came to nothing; false for one that was done.
bool answered(QWidget *parent, const commandreply::Verdict &verdict);

// Sends `request` on the direct road under a busy cursor and judges the
// reply, telling nothing.
template <typename Request, typename Reply>
commandreply::Verdict exchangeJudged(common::Opcode majorOpcode, const Request &request, Reply &reply)
{
    const utils::WaitCursor busy(true);
    return storedrecord::Direct(majorOpcode, common::Opcode::Default, request, reply);
}

// Sends `request` on the direct road under a busy cursor and judges the reply.
// A lost exchange, a failure kind, a body that does not parse or a refusing
// SQLSTATE is told and gives false: not a search that found nothing.
template <typename Request, typename Reply>
bool exchange(QWidget *parent, common::Opcode majorOpcode, const Request &request, Reply &reply)
{
    return answered(parent, exchangeJudged(majorOpcode, request, reply));
}

} // namespace searchfilters
