// One select request on the direct road, for the pickers: serialize, send
// with minor opcode 1, wait in place, parse. The error pair is not looked at:
// a reply whose body parses is shown whatever it says.
#pragma once

#include <string>

#include "network/codes.h"
#include "network/messagedispatcher.h"

namespace directselect {

// False when the request does not serialize, no reply comes back or the
// reply does not parse.
template <typename Request, typename Reply>
bool Select(int majorOpcode, const Request &request, Reply &reply)
{
    std::string serialized;
    if (!request.SerializeToString(&serialized))
        return false;
    MessageDispatcher dispatcher(majorOpcode, common::Opcode::Default, serialized);
    if (!dispatcher.dispatch())
        return false;
    return reply.ParseFromString(dispatcher.getReply());
}

} // namespace directselect
