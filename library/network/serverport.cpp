/*
 * Accepts a port from 1024 to 65535, both ends included.
 */
#include "network/serverport.h"

namespace network {

bool IsValidPort(int port)
{
    return port >= MinimumPort && port <= MaximumPort;
}

} // namespace network
