// Tells the user, in words, why a window's own request came to nothing: no
// reply, a failure kind, a session the server no longer knows, a reply that
// could not be read, or a change the server refused or did not do. The window
// keeps what the user typed.
#pragma once

#include <QString>

#include "network/commandreply.h"

class QWidget;

namespace replyfailure {

// What the request was for: a change that may or may not have been made, or
// a listing that could not be read (and so must not be taken for an empty
// one).
enum class Request
{
    Change,
    Listing,
    // A change that no window shows (the password): nothing to refresh to
    // see whether it was made.
    UnseenChange,
    // The opening of a document in its editor: no list, and no change.
    Opening,
    // The save of a document from its editor, which keeps the text: saving
    // again is the step to take, whatever became of this one.
    Save,
    // The save of a message from its editor (Save, Send, the subject, the
    // close question), which keeps the body in the same way.
    SaveMessage,
    // The mark that a received message has been read.
    MarkRead,
};

// Whether the request went out under a session. One sent before any log-on
// (a reset from the log-on dialog) has no session to end: a server that could
// not read it is told by its error pair.
enum class Session
{
    Held,
    None,
};

// The words for a verdict that is not done; empty for one that is. Every
// caller names the kind of request: a listing told in a change's words would
// say that something may have been changed. The words hold nothing of the
// server's that could read as markup, so they serve plain and rich text alike.
// A client of the local demo whose demo has ended is told so after no reply,
// whatever the request: trying again cannot help.
QString Text(const commandreply::Verdict &verdict, Request request, Session session = Session::Held);

// A site's own sentence for a request that came to nothing, then the words
// for the verdict. The sentence says that nothing was done, so it stands only
// where the server answered: after no reply, or one that could not be read,
// whether the change was made is not known, and only those words are told.
QString TextAfter(const QString &ownSentence, const commandreply::Verdict &verdict, Request request);

// A warning box over `parent` with words that hold the server's, shown as
// plain text, for a site that puts its own sentence first. False when the box
// went with its window while it was up.
bool TellText(QWidget *parent, const QString &text);

// A warning box with those words over `parent`; nothing for a done verdict.
// The words go in as plain text, since the server's SQLSTATE is outside text.
// A session the server forgot is told once in a gesture: until the user
// next presses a key or a mouse button, no further box says it again. False
// when the box went with its window while it was up.
bool Tell(QWidget *parent, const commandreply::Verdict &verdict, Request request);

} // namespace replyfailure
