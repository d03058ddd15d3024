// One exchange on the direct road, for callers that wait for their answer in
// place (pickers, resets, the multi-factor check, the user reload): serialize,
// send (with minor opcode 1 unless named), wait, parse. No audit, no other
// window sees it.
#pragma once

#include <string>

#include "network/codes.h"
#include "network/commandreply.h"
#include "network/guardexchange.h"
#include "network/messagedispatcher.h"
#include "network/replyorigin.h"

namespace network {

// False when the request does not serialize, no reply comes back (a crypto or
// transport exception included, logged) or the reply body does not parse. The
// error pair is the caller's to judge: `noError`, when given, tells whether
// the server answered (0, 0). A caller that finds its reply by a purpose tag
// names the minor opcode.
template <typename Request, typename Reply>
bool DirectExchange(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                    const Request &request, Reply &reply, bool *noError = nullptr)
{
    std::string serialized;
    if (!request.SerializeToString(&serialized))
        return false;
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, serialized);
    if (!GuardExchange(majorOpcode, minorOpcode, [&dispatcher] { return dispatcher.dispatch(); }))
        return false;
    if (noError != nullptr)
        *noError = dispatcher.noEr();
    return reply.ParseFromString(dispatcher.getReply());
}

template <typename Request, typename Reply>
bool DirectExchange(const common::Opcode majorOpcode, const Request &request, Reply &reply,
                    bool *noError = nullptr)
{
    return DirectExchange(majorOpcode, common::Opcode::Default, request, reply, noError);
}

// Runs a dispatcher made for one exchange and judges its outcome as a reply
// on the bus is: an exchange that brought nothing back reads as the no-reply
// pair.
template <typename Reply>
commandreply::Verdict JudgeDispatch(MessageDispatcher &dispatcher, const common::Opcode majorOpcode,
                                    const common::Opcode minorOpcode, Reply &reply)
{
    const bool dispatched =
        GuardExchange(majorOpcode, minorOpcode, [&dispatcher] { return dispatcher.dispatch(); });
    const ReplyOrigin origin(dispatcher.connectAttempt());
    if (!dispatched) {
        // As on the bus: the server's own pair when it answered, no reply
        // otherwise.
        if (dispatcher.answeredWithFailure())
            return commandreply::JudgePair(dispatcher.getMajorErcode(), dispatcher.getMinorErcode());
        return commandreply::JudgePair(common::Ercode::ServiceNoReply, 1);
    }
    return commandreply::Judge(dispatcher.getMajorErcode(), dispatcher.getMinorErcode(),
                               dispatcher.getReply(), reply);
}

// One exchange on the direct road, judged as a reply on the bus is. `reply`
// holds what parsed. A reply without a diagnostic record or a return code is
// judged by its pair and whether it parses.
template <typename Request, typename Reply>
commandreply::Verdict DirectJudged(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                   const Request &request, Reply &reply)
{
    std::string serialized;
    if (!request.SerializeToString(&serialized))
        return commandreply::Verdict{};
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, serialized);
    return JudgeDispatch(dispatcher, majorOpcode, minorOpcode, reply);
}

// The same with a server named for this exchange alone, outside the client's
// session (a reset from the log-on dialog).
template <typename Request, typename Reply>
commandreply::Verdict DirectJudged(const SessionlessServer &server, const common::Opcode majorOpcode,
                                   const common::Opcode minorOpcode, const Request &request, Reply &reply)
{
    std::string serialized;
    if (!request.SerializeToString(&serialized))
        return commandreply::Verdict{};
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, serialized, server);
    return JudgeDispatch(dispatcher, majorOpcode, minorOpcode, reply);
}

// One change on the direct road.
template <typename Request, typename Reply>
commandreply::Verdict DirectChange(const common::Opcode majorOpcode, const Request &request, Reply &reply)
{
    return DirectJudged(majorOpcode, common::Opcode::Default, request, reply);
}

} // namespace network
