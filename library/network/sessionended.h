// Word that the server no longer holds the client's session: it answered a
// request with the failure to read it under the session's key, as a server
// does after a restart, or said it does not know the session's id. The
// transport tells; the console listens, so that the user can log on again
// while the windows keep their edits.
#pragma once

#include <functional>

#include "network/codes.h"

namespace network {

// Whether a reply's failure kind, whatever its minor, says that the server
// does not hold the session the request went under. Every judge of a reply
// asks here, so that each such answer leads to the same new log-on.
inline bool SaysSessionUnknown(const common::Ercode majorErcode)
{
    return majorErcode == common::Ercode::ServiceDecryptionAuthentication ||
           majorErcode == common::Ercode::ServiceBadSessionId;
}

// Called on the exchanging thread; empty for none.
void SetSessionEndedObserver(std::function<void()> observer);

void NoteSessionEnded();

} // namespace network
