// Tells the user, in words, why a window's own request came to nothing: no
// reply, a failure kind, a session the server no longer knows, a reply that
// could not be read, or a change the server refused or did not do. The window
// keeps what the user typed.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "network/codes.h"
#include "network/commandreply.h"

class QWidget;

namespace replyfailure {

// What the request was for: a change that may or may not have been made, or
// a listing that could not be read (and so must not be taken for an empty
// one). A change is named by the operation it asks for, so that its words say
// what was refused.
class Request
{
public:
    enum class Kind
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
        // The read of the record a save writes over: when it fails nothing
        // is written, and the words speak of the save.
        ReadBeforeSave,
    };

    // A kind stands for its request where one is expected.
    constexpr Request(Kind kind)
        : m_kind(kind)
    {
    }

    // A change by the opcodes it is sent with: its words begin by naming it
    // ("Granting the key"), whatever became of it.
    static constexpr Request Named(const common::Opcode major,
                                   const common::Opcode minor = common::Opcode::Default)
    {
        Request request(Kind::Change);
        request.m_major = major;
        request.m_minor = minor;
        return request;
    }

    // Unnamed: for a site that puts its own sentence first.
    static const Request Change;
    static const Request Listing;
    static const Request UnseenChange;
    static const Request Opening;
    static const Request Save;
    static const Request SaveMessage;
    static const Request MarkRead;
    static const Request ReadBeforeSave;

    constexpr Kind kind() const { return m_kind; }
    constexpr common::Opcode major() const { return m_major; }
    constexpr common::Opcode minor() const { return m_minor; }
    constexpr bool operator==(const Request &other) const
    {
        return m_kind == other.m_kind && int(m_major) == int(other.m_major) &&
               int(m_minor) == int(other.m_minor);
    }
    constexpr bool operator!=(const Request &other) const { return !(*this == other); }

private:
    Kind m_kind;
    // 0 for a request not named by its opcodes.
    common::Opcode m_major = 0;
    common::Opcode m_minor = 0;
};

inline constexpr Request Request::Change{Request::Kind::Change};
inline constexpr Request Request::Listing{Request::Kind::Listing};
inline constexpr Request Request::UnseenChange{Request::Kind::UnseenChange};
inline constexpr Request Request::Opening{Request::Kind::Opening};
inline constexpr Request Request::Save{Request::Kind::Save};
inline constexpr Request Request::SaveMessage{Request::Kind::SaveMessage};
inline constexpr Request Request::MarkRead{Request::Kind::MarkRead};
inline constexpr Request Request::ReadBeforeSave{Request::Kind::ReadBeforeSave};

// What the window knows of a right it lost: the conditions of the key it was
// opened through, as they stand when the refusal comes. Whether the owner
// deleted the key, switched it off or moved the record out of its reach, only
// the server knows; the words then name those as what may have happened.
enum class LostRight
{
    Unknown,
    SwitchedOff,
    OutsideMonths,
    OutsideDays,
    OutsideHours,
    Expired,
};

// The first failed condition of a key validator's condition word that says
// why the key gives nothing now; Unknown for none.
LostRight LostRightOf(std::uint64_t conditions);

// Whether the server refused for lack of a right (42501 and the like): trying
// again cannot help until the owner gives access back.
bool LacksRight(const commandreply::Verdict &verdict);

// Whether another try at once can change the outcome: not after a refusal for
// lack of a right, a session the server forgot or a demo that has ended.
bool AnotherTryMayHelp(const commandreply::Verdict &verdict);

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
// whatever the request: trying again cannot help. A reply the client refused
// for what it knows was wrong with it (commandreply::Misfit) is told by
// naming that, and not as one to try again: the server would send it again.
// A refusal for lack of a right names the kind the window knows.
// `named`, when given, names what the change was for (records' names, each
// isolated) in the heading of a change that has a heading for it; words that
// hold names are plain text, for a box.
QString Text(const commandreply::Verdict &verdict, Request request, Session session = Session::Held,
             LostRight lost = LostRight::Unknown, const QStringList &named = {});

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
bool Tell(QWidget *parent, const commandreply::Verdict &verdict, Request request,
          LostRight lost = LostRight::Unknown, const QStringList &named = {});

// Tell, once the event loop next turns, for a failure met while a window is
// filled. A forgotten session is judged as it stood when the request failed:
// the box that told its end, or a log-on since, leaves nothing more to say.
void TellLater(QWidget *parent, const commandreply::Verdict &verdict, Request request);

} // namespace replyfailure
