// The rule for which server ports the client connects to, shared by the
// dispatcher and the dialogs that let the user choose one.
#pragma once

namespace network {

// The lowest and highest server port the client accepts; the well-known ports
// below 1024 are refused.
constexpr int MinimumPort = 1024;
constexpr int MaximumPort = 65535;

bool IsValidPort(int port);

} // namespace network
