// Word that the server no longer holds the client's session: it answered a
// request with the failure to read it under the session's key, as a server
// does after a restart. The transport tells; the console listens, so that the
// user can log on again while the windows keep their edits.
#pragma once

#include <functional>

namespace network {

// Called on the exchanging thread; empty for none.
void SetSessionEndedObserver(std::function<void()> observer);

void NoteSessionEnded();

} // namespace network
