// The requests of one user action sent one after another (a keyring's Save
// All, a key wizard's Finish, the words stored at log-off): one
// ActionDeadline holds them all, and once the server has failed one of them
// no further one goes out. The window tells that failure once and keeps what
// the user entered for another try. Every window that sends several requests
// for one gesture goes through it.
#pragma once

#include <optional>

#include "network/actiondeadline.h"
#include "network/commandreply.h"

namespace network {

class ActionRequests
{
public:
    // Whether a verdict says the server failed the exchange itself (no
    // answer, an answer that cannot be read, a failure kind such as a
    // session it no longer holds), rather than refused one record (a
    // SQLSTATE, a change not done, a statement the database would not run).
    static bool FailsTheAction(const commandreply::Verdict &verdict);

    // Whether the next request may go out: the server failed none so far.
    bool goOn() const { return !m_action.failed(); }
    // Takes the verdict on a request of the action: false once the server
    // failed it, and from then on. A refused record lets the others go on.
    bool take(const commandreply::Verdict &verdict);
    // The verdict that ended the action, when one did.
    const std::optional<commandreply::Verdict> &failure() const { return m_failure; }

private:
    ActionDeadline m_action;
    std::optional<commandreply::Verdict> m_failure;
};

} // namespace network
