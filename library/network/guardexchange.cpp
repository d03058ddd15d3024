/*
 * Runs a callable inside a catch-all and passes its bool through, turning whatever it throws into
 * a log line and false.
 */
#include "network/guardexchange.h"

#include <ace/Log_Msg.h>

#include <exception>

namespace network {

namespace {

void logFailure(const common::Opcode majorOpcode, const common::Opcode minorOpcode, const char *what)
{
    // %C takes a narrow string even where ACE_TCHAR is wide, as what() requires.
    ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) exchange (%d, %d) failed: %C\n"), int(majorOpcode),
               int(minorOpcode), what));
}

} // namespace

bool GuardExchange(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                   const std::function<bool()> &exchange)
{
    try {
        // An empty function throws std::bad_function_call here, so it too ends as false.
        return exchange();
    } catch (const std::exception &error) {
        logFailure(majorOpcode, minorOpcode, error.what());
    } catch (...) {
        logFailure(majorOpcode, minorOpcode, "an exception of unknown type");
    }
    return false;
}

} // namespace network
