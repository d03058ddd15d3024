// What a key-grant wizard's Finish sends, wherever the wizard runs (a keyring
// window's New, the message editor's check of its attachments' keys): one
// insert per key, as one action of the user.
#pragma once

#include <QList>
#include <QSet>

#include <optional>

#include "gui/rules/replyfailure.h"
#include "network/actionrequests.h"
#include "network/commandreply.h"

namespace keygrants {

// Calls `insert(key)` for each key, in order, but for the grantees
// (`granteeOf(key)`) in `granted`, who got theirs at an earlier try. The
// inserts are one action: one wait for them all, and none after the server
// failed one. `insert` tells a key the server did not grant and gives its
// verdict, or nothing when the request did not go out or the window ended,
// which ends the Finish. True once every key is granted, or a failure told
// cannot be mended by another try; false while another try may grant the
// rest: the wizard then comes back with the user's choices.
template <typename Key, typename GranteeOf, typename Insert>
bool Grant(const QList<Key> &keys, QSet<int> &granted, GranteeOf granteeOf, Insert insert)
{
    network::ActionRequests action;
    bool finished = true;
    for (const Key &key : keys) {
        const int grantee = granteeOf(key);
        if (granted.contains(grantee))
            continue;
        const std::optional<commandreply::Verdict> verdict = insert(key);
        if (!verdict)
            return true;
        if (verdict->done())
            granted.insert(grantee);
        else if (replyfailure::AnotherTryMayHelp(*verdict))
            finished = false;
        if (!action.take(*verdict))
            return !replyfailure::AnotherTryMayHelp(*verdict);
    }
    return finished;
}

} // namespace keygrants
