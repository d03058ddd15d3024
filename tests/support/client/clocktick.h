// Raises the clock's minute tick without waiting a minute: the event (-3, 1)
// enters the system bus exactly as the clock component's does, and travels
// up through the routers to every window and manager.
#pragma once

class Connector;

namespace clocktick {

// `systemBus` is the application component's system connector.
void Raise(Connector *systemBus, int ticks = 1);

} // namespace clocktick
