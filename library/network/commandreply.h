// The one judgement of the reply to an insert, update or delete: whether the
// server did the change, and if not, why not. Every window and manager that
// acts on a change asks here, so that a refusal is never taken for a success.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "network/codes.h"
#include "network/connectattempt.h"
#include "network/replyorigin.h"
#include "network/sessionended.h"
#include "schema/sqlstate.h"

namespace commandreply {

// What the dispatcher knew to be wrong with a reply it would not take: one
// that names another operation in its header, a record of another kind (or
// one without what every stored record of its kind holds), a record that is
// not the one asked for. A server that sent it sends it again, so the words
// name it and do not ask to try again. None for a body that did not parse.
enum class Misfit
{
    None,
    Operation,
    Kind,
    Record,
};

// A reply body that every reply message reads as unreadable, neither as it
// came nor as an empty listing: continuation bytes alone never parse. The
// byte after the first names the misfit, where there is one.
inline const std::string &UnreadableBody(const Misfit misfit = Misfit::None)
{
    static const std::string bodies[] = {
        std::string(1, '\x80'),
        std::string{'\x80', char(0x80 | int(Misfit::Operation))},
        std::string{'\x80', char(0x80 | int(Misfit::Kind))},
        std::string{'\x80', char(0x80 | int(Misfit::Record))},
    };
    return bodies[int(misfit)];
}

// The misfit an unreadable body names; None for any other body.
inline Misfit MisfitOf(const std::string &body)
{
    for (const Misfit misfit : {Misfit::Operation, Misfit::Kind, Misfit::Record})
        if (body == UnreadableBody(misfit))
            return misfit;
    return Misfit::None;
}

enum class Outcome
{
    Done,       // (0, 0), the body parses, no SQLSTATE, a non-zero return code
    NoReply,    // the no-reply pair: the server was not reached or did not answer
    ErrorPair,  // the server answered with a failure kind
    Unreadable, // (0, 0), but the body does not parse
    Refused,    // the diagnostic record carries a SQLSTATE, whatever the error pair
    NotDone,    // no SQLSTATE, but a return code of 0
};

struct Verdict
{
    Outcome outcome = Outcome::NotDone;
    common::Ercode majorErcode = common::Ercode::NoEr;
    common::Ercode minorErcode = common::Ercode::NoEr;
    // The refusing state packed as `sqlc` holds it; 0 when there is none.
    std::int32_t sqlstate = 0;
    // Where the request went and what it met there, as its own exchange
    // knew it when the reply was judged; none when that is not known.
    std::optional<network::ConnectAttempt> tried = std::nullopt;
    // For an unreadable reply, what the client knows was wrong with it.
    Misfit misfit = Misfit::None;

    bool done() const { return outcome == Outcome::Done; }
    // Nothing the client heard says whether the server made the change: it
    // may hold what was sent.
    bool mayBeDone() const { return outcome == Outcome::NoReply || outcome == Outcome::Unreadable; }
    bool refusedWith(std::int32_t state) const { return outcome == Outcome::Refused && sqlstate == state; }
    // The server no longer holds the session (it was restarted, or ended
    // it), and only a new log-on helps.
    bool sessionEnded() const
    {
        return outcome == Outcome::ErrorPair && network::SaysSessionUnknown(majorErcode);
    }
};

// The state the record names: `sqlc`, or the text `sqls` packed when the
// server filled only that.
template <typename Record>
std::int32_t RefusingState(const Record &record)
{
    if (record.sqlc() != 0)
        return record.sqlc();
    return record.sqls().empty() ? 0 : sqlstate::pack(record.sqls());
}

template <typename Reply, typename = void>
struct HasReturnCode : std::false_type
{
};
template <typename Reply>
struct HasReturnCode<Reply, std::void_t<decltype(std::declval<const Reply &>().return_code())>>
    : std::true_type
{
};

template <typename Reply, typename = void>
struct HasDiagnostics : std::false_type
{
};
template <typename Reply>
struct HasDiagnostics<Reply, std::void_t<decltype(std::declval<const Reply &>().sql_diag_rec())>>
    : std::true_type
{
};

// The error pair alone, for an operation without a reply message: done on
// (0, 0). Judged where the reply's exchange is named (network::ReplyOrigin),
// the verdict keeps where that exchange went.
inline Verdict JudgePair(const common::Ercode majorErcode, const common::Ercode minorErcode)
{
    Verdict verdict;
    verdict.tried = network::ReplyOrigin::current();
    verdict.majorErcode = majorErcode;
    verdict.minorErcode = minorErcode;
    if (majorErcode == common::Ercode::ServiceNoReply)
        verdict.outcome = Outcome::NoReply;
    else if (majorErcode != common::Ercode::NoEr || minorErcode != common::Ercode::NoEr)
        verdict.outcome = Outcome::ErrorPair;
    else
        verdict.outcome = Outcome::Done;
    return verdict;
}

// Judges a reply and leaves it parsed in `reply` for the caller's other
// fields. A reply message without `return_code` (a select) is done on
// (0, 0), a body that parses and no SQLSTATE; every update reply, the user
// update's included, carries one.
template <typename Reply>
Verdict Judge(const common::Ercode majorErcode, const common::Ercode minorErcode, const std::string &body,
              Reply &reply)
{
    Verdict verdict = JudgePair(majorErcode, minorErcode);
    const bool parsed = reply.ParseFromString(body);
    if (verdict.outcome == Outcome::NoReply)
        return verdict;
    // A failure kind can come with the record that says why: the database
    // refused the statement, and its state is the reason, told as the same
    // state under (0, 0) is. A server that no longer holds the session could
    // not have read the request, so no record of its speaks for it.
    if constexpr (HasDiagnostics<Reply>::value) {
        if (parsed)
            verdict.sqlstate = RefusingState(reply.sql_diag_rec());
    }
    if (verdict.sessionEnded()) {
        verdict.sqlstate = 0;
        return verdict;
    }
    if (verdict.sqlstate != 0) {
        verdict.outcome = Outcome::Refused;
        return verdict;
    }
    if (verdict.outcome == Outcome::ErrorPair)
        return verdict;
    if (!parsed) {
        verdict.outcome = Outcome::Unreadable;
        verdict.misfit = MisfitOf(body);
        return verdict;
    }
    if constexpr (HasReturnCode<Reply>::value) {
        if (reply.return_code() == 0) {
            verdict.outcome = Outcome::NotDone;
            return verdict;
        }
    }
    verdict.outcome = Outcome::Done;
    return verdict;
}

// `void` names an operation without a reply message.
template <typename Reply>
Verdict Judge(const common::Ercode majorErcode, const common::Ercode minorErcode, const std::string &body)
{
    if constexpr (std::is_void_v<Reply>) {
        // Without a reply message only the dispatcher's mark of a reply it
        // could not take (one that answered another operation) is read.
        Verdict verdict = JudgePair(majorErcode, minorErcode);
        if (verdict.done() && (body == UnreadableBody() || MisfitOf(body) != Misfit::None)) {
            verdict.outcome = Outcome::Unreadable;
            verdict.misfit = MisfitOf(body);
        }
        return verdict;
    } else {
        Reply reply;
        return Judge(majorErcode, minorErcode, body, reply);
    }
}

// For a reply that arrived with (0, 0), as `processReply` sees it.
template <typename Reply>
Verdict Judge(const std::string &body, Reply &reply)
{
    return Judge(common::Ercode::NoEr, common::Ercode::NoEr, body, reply);
}

template <typename Reply>
Verdict Judge(const std::string &body)
{
    return Judge<Reply>(common::Ercode::NoEr, common::Ercode::NoEr, body);
}

// The verdict on a window's own request, heard by its reply handler inside
// the sending call. Until a reply is heard it reads as no reply: the gateway
// delivers nothing at all for a reply cut short.
class Awaited
{
public:
    void start()
    {
        m_awaiting = true;
        m_verdict = Verdict{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0};
    }
    bool awaiting() const { return m_awaiting; }
    // Keeps the verdict only while the window waits for its own reply.
    void hear(const Verdict &verdict)
    {
        if (m_awaiting)
            m_verdict = verdict;
    }
    Verdict finish()
    {
        m_awaiting = false;
        return m_verdict;
    }

private:
    bool m_awaiting = false;
    Verdict m_verdict;
};

} // namespace commandreply
