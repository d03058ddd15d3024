// Where one exchange went and what it met there: the server and port as they
// were tried, how the connect ended, and whether what answered spoke this
// system's protocol. A request that got no reply is told in these terms.
#pragma once

#include <string>

namespace network {

enum class ConnectOutcome
{
    Connected,
    Refused,
    TimedOut,
    NameNotFound,
    Failed
};

struct ConnectAttempt
{
    std::string host;
    unsigned short port = 0;
    ConnectOutcome outcome = ConnectOutcome::Connected;
    // Whatever answered there sent bytes that are not this protocol's
    // (a web server, a TLS server): not a server of this system.
    bool answeredOutsideProtocol = false;
};

} // namespace network
