/*
 * Sends the tick event to the given connector by direct calls, one per tick; zero ticks send
 * nothing.
 */
#include "support/client/clocktick.h"

#include <string>

#include "gui/connector.h"
#include "network/codes.h"

namespace clocktick {

void Raise(Connector *systemBus, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        systemBus->receiveEvent(common::Evcode::ClockTimeout, 1, std::string());
}

} // namespace clocktick
