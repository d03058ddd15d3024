#include "network/actionrequests.h"

namespace network {

bool ActionRequests::FailsTheAction(const commandreply::Verdict &verdict)
{
    switch (verdict.outcome) {
    case commandreply::Outcome::NoReply:
    case commandreply::Outcome::Unreadable:
        return true;
    case commandreply::Outcome::ErrorPair:
        // A statement the database would not run is its answer about that
        // record (a request without a reply message is refused so); every
        // other kind is the server's own failure.
        return verdict.majorErcode != common::Ercode::DatabaseExecuteStatement;
    default:
        return false;
    }
}

bool ActionRequests::take(const commandreply::Verdict &verdict)
{
    if (goOn() && FailsTheAction(verdict)) {
        m_failure = verdict;
        m_action.fail();
    }
    return goOn();
}

} // namespace network
