// The one table of operations by major opcode: how the client sends each one,
// what the server gateway does with it on the service bus, and which audit
// record the service router raises for it.
#pragma once

#include <optional>

#include "network/codes.h"

namespace common {

// How an operation leaves the client.
enum class Road
{
    Bus,        // a window raises it on the executive bus; the gateway sends it
    Direct,     // the caller builds a dispatcher and waits for the reply in place
    Both,       // either of the two
    NeverSent,  // accepted by the gateway, but nothing in the client sends it
    ClientOnly, // a client-internal request that never reaches the server
};

// What the server gateway does with a request arriving on the service bus.
enum class GatewayRoute
{
    Ignore,  // not a gateway operation: no message, no reply
    LogOn,   // the log-on handler
    Stamp,   // the update-message handler
    Default, // the default request handler
};

struct Operation
{
    Opcode major;
    Road road;
    GatewayRoute gateway;
    // The minor of the audit event (Evcode::AuditLogEvent) raised for the
    // reply of a server operation, or for the request itself of an audited
    // client-side action; none for everything else.
    std::optional<Evcode> auditKind;
};

// The row of a named major opcode; none for majors that name nothing.
std::optional<Operation> findOperation(const Opcode major);

// Ignore for every major the table does not route, negative ones included.
GatewayRoute gatewayRoute(const Opcode major);

std::optional<Evcode> auditKind(const Opcode major);

} // namespace common
