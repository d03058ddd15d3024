// The client's session values in one place: which server every exchange goes
// to, and the key, session id, session date and user that a log-on installs.
// The console, the gateway, the dialogs and the tests change them only here,
// so no caller sets half of them.
#pragma once

#include <QString>

namespace session {

// Sends every later exchange to this server and reads times in this zone.
// A port outside the user range is a failed check that keeps the port before
// it; a zone the table does not hold leaves no default zone.
void pointAtServer(const QString &serverName, int serverPort, const QString &defaultTimeZone);

// The server took the second factor of the session the log-on installed:
// from now on it is the live session, under which every request goes out.
void confirmSecondFactor();

// Ends the live session: its key, id and date. The user stays, since the
// windows still open audit as the user who opened them, and only that user
// may take them over at the next log-on.
void endLive();

// Forgets what a log-on installed: the session key, the session id and date,
// and the logged-on user. The server the client points at stays.
void end();

} // namespace session
