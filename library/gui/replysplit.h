// Splits a reply, once, into success (processReply) and failure
// (processError), for the windows and view managers that hear replies.
#pragma once

#include <string>

#include "network/codes.h"

namespace replysplit {

// Only the error pair decides, or-ed and tested once: the no-reply pair
// (-1, 1) is an error like any other.
template <typename Receiver>
void Split(Receiver &receiver, const common::Opcode majorOpcode, const common::Opcode minorOpcode,
           const std::string &request, const common::Ercode majorErcode, const common::Ercode minorErcode,
           const std::string &reply)
{
    if (majorErcode | minorErcode)
        receiver.processError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    else
        receiver.processReply(majorOpcode, minorOpcode, request, reply);
}

} // namespace replysplit
