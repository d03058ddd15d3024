// The boundary that keeps exceptions out of the buses: the crypto functions
// throw on a library failure, and an exception that left an exchange would
// unwind through Qt's signal code and every window that sent a request.
#pragma once

#include <functional>

#include "network/codes.h"

namespace network {

// Runs one exchange (a dispatch, or what installs its answer). Whatever it
// throws is logged with the process, the thread and the operation, and reads
// as an exchange without a reply: false.
bool GuardExchange(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                   const std::function<bool()> &exchange);

} // namespace network
