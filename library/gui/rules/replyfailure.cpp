#include "gui/rules/replyfailure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "consistency.h"
#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/proxy/keyconditions.h"
#include "gui/rules/outsidetext.h"
#include "network/actiondeadline.h"
#include "network/errortable.h"
#include "network/messagedispatcher.h"
#include "schema/sqlstate.h"

namespace replyfailure {

namespace {

constexpr char Context[] = "ReplyFailure";

// Words that depend on the request have a row for each; the others one row
// that serves both.
enum class For
{
    Change,
    UnseenChange,
    Listing,
    Opening,
    Save,
    SaveMessage,
    MarkRead,
    ReadBeforeSave,
    Both,
};

struct OutcomeText
{
    commandreply::Outcome outcome;
    For request;
    const char *key;
};

// %1 to %3 in the error-pair texts: the failure kind's text from the error
// table, the major and the minor error code; %1 in the refused texts: the
// SQLSTATE. A listing has no return code, so it is never "not done".
// The first row that serves the request gives the words: a change that no
// window shows has its own words where a change's would point at a window,
// and takes a change's words otherwise.
constexpr OutcomeText OutcomeTexts[] = {
    {commandreply::Outcome::NoReply, For::UnseenChange,
     QT_TRANSLATE_NOOP("ReplyFailure", "UnseenNoReplyText")},
    {commandreply::Outcome::NoReply, For::Change, QT_TRANSLATE_NOOP("ReplyFailure", "NoReplyText")},
    {commandreply::Outcome::NoReply, For::Opening, QT_TRANSLATE_NOOP("ReplyFailure", "OpeningNoReplyText")},
    {commandreply::Outcome::ErrorPair, For::Opening,
     QT_TRANSLATE_NOOP("ReplyFailure", "OpeningErrorPairText")},
    {commandreply::Outcome::Unreadable, For::Opening,
     QT_TRANSLATE_NOOP("ReplyFailure", "OpeningUnreadableReplyText")},
    {commandreply::Outcome::Refused, For::Opening, QT_TRANSLATE_NOOP("ReplyFailure", "OpeningRefusedText")},
    {commandreply::Outcome::NotDone, For::Opening, QT_TRANSLATE_NOOP("ReplyFailure", "OpeningNotDoneText")},
    {commandreply::Outcome::NoReply, For::Listing, QT_TRANSLATE_NOOP("ReplyFailure", "ListingNoReplyText")},
    {commandreply::Outcome::ErrorPair, For::Change, QT_TRANSLATE_NOOP("ReplyFailure", "ErrorPairText")},
    {commandreply::Outcome::ErrorPair, For::Listing,
     QT_TRANSLATE_NOOP("ReplyFailure", "ListingErrorPairText")},
    {commandreply::Outcome::Unreadable, For::Change,
     QT_TRANSLATE_NOOP("ReplyFailure", "UnreadableReplyText")},
    {commandreply::Outcome::Unreadable, For::Listing,
     QT_TRANSLATE_NOOP("ReplyFailure", "ListingUnreadableReplyText")},
    {commandreply::Outcome::Refused, For::Change, QT_TRANSLATE_NOOP("ReplyFailure", "RefusedText")},
    {commandreply::Outcome::Refused, For::Listing, QT_TRANSLATE_NOOP("ReplyFailure", "ListingRefusedText")},
    {commandreply::Outcome::NoReply, For::Save, QT_TRANSLATE_NOOP("ReplyFailure", "SaveNoReplyText")},
    {commandreply::Outcome::ErrorPair, For::Save, QT_TRANSLATE_NOOP("ReplyFailure", "SaveErrorPairText")},
    {commandreply::Outcome::Unreadable, For::Save,
     QT_TRANSLATE_NOOP("ReplyFailure", "SaveUnreadableReplyText")},
    {commandreply::Outcome::Refused, For::Save, QT_TRANSLATE_NOOP("ReplyFailure", "SaveRefusedText")},
    {commandreply::Outcome::NotDone, For::Save, QT_TRANSLATE_NOOP("ReplyFailure", "SaveNotDoneText")},
    {commandreply::Outcome::NoReply, For::SaveMessage,
     QT_TRANSLATE_NOOP("ReplyFailure", "SaveMessageNoReplyText")},
    {commandreply::Outcome::ErrorPair, For::SaveMessage,
     QT_TRANSLATE_NOOP("ReplyFailure", "SaveMessageErrorPairText")},
    {commandreply::Outcome::Unreadable, For::SaveMessage,
     QT_TRANSLATE_NOOP("ReplyFailure", "SaveMessageUnreadableReplyText")},
    {commandreply::Outcome::Refused, For::SaveMessage,
     QT_TRANSLATE_NOOP("ReplyFailure", "SaveMessageRefusedText")},
    {commandreply::Outcome::NotDone, For::SaveMessage,
     QT_TRANSLATE_NOOP("ReplyFailure", "SaveMessageNotDoneText")},
    {commandreply::Outcome::NoReply, For::MarkRead, QT_TRANSLATE_NOOP("ReplyFailure", "MarkReadNoReplyText")},
    {commandreply::Outcome::ErrorPair, For::MarkRead,
     QT_TRANSLATE_NOOP("ReplyFailure", "MarkReadErrorPairText")},
    {commandreply::Outcome::Unreadable, For::MarkRead,
     QT_TRANSLATE_NOOP("ReplyFailure", "MarkReadUnreadableReplyText")},
    {commandreply::Outcome::Refused, For::MarkRead, QT_TRANSLATE_NOOP("ReplyFailure", "MarkReadRefusedText")},
    {commandreply::Outcome::NotDone, For::MarkRead, QT_TRANSLATE_NOOP("ReplyFailure", "MarkReadNotDoneText")},
    {commandreply::Outcome::NoReply, For::ReadBeforeSave,
     QT_TRANSLATE_NOOP("ReplyFailure", "ReadBeforeSaveNoReplyText")},
    {commandreply::Outcome::ErrorPair, For::ReadBeforeSave,
     QT_TRANSLATE_NOOP("ReplyFailure", "ReadBeforeSaveErrorPairText")},
    {commandreply::Outcome::Unreadable, For::ReadBeforeSave,
     QT_TRANSLATE_NOOP("ReplyFailure", "ReadBeforeSaveUnreadableReplyText")},
    {commandreply::Outcome::Refused, For::ReadBeforeSave,
     QT_TRANSLATE_NOOP("ReplyFailure", "ReadBeforeSaveRefusedText")},
    {commandreply::Outcome::NotDone, For::Both, QT_TRANSLATE_NOOP("ReplyFailure", "NotDoneText")},
};

// A reply the client refused for what it knows was wrong with it: the words
// of the request with %1, the words for what was wrong. The server would
// send the same reply again, so none of them asks to try again.
struct MisfitText
{
    For request;
    const char *key;
};

constexpr MisfitText MisfitTexts[] = {
    {For::UnseenChange, QT_TRANSLATE_NOOP("ReplyFailure", "UnseenMisfitReplyText")},
    {For::Change, QT_TRANSLATE_NOOP("ReplyFailure", "MisfitReplyText")},
    {For::Listing, QT_TRANSLATE_NOOP("ReplyFailure", "ListingMisfitReplyText")},
    {For::Opening, QT_TRANSLATE_NOOP("ReplyFailure", "OpeningMisfitReplyText")},
    {For::Save, QT_TRANSLATE_NOOP("ReplyFailure", "SaveMisfitReplyText")},
    {For::SaveMessage, QT_TRANSLATE_NOOP("ReplyFailure", "SaveMessageMisfitReplyText")},
    {For::MarkRead, QT_TRANSLATE_NOOP("ReplyFailure", "MarkReadMisfitReplyText")},
    {For::ReadBeforeSave, QT_TRANSLATE_NOOP("ReplyFailure", "ReadBeforeSaveMisfitReplyText")},
};

struct MisfitWords
{
    commandreply::Misfit misfit;
    const char *key;
};

constexpr MisfitWords MisfitReasons[] = {
    {commandreply::Misfit::Operation, QT_TRANSLATE_NOOP("ReplyFailure", "OtherOperationReplyText")},
    {commandreply::Misfit::Kind, QT_TRANSLATE_NOOP("ReplyFailure", "OtherKindReplyText")},
    {commandreply::Misfit::Record, QT_TRANSLATE_NOOP("ReplyFailure", "OtherRecordReplyText")},
};

// A server that no longer knows the session (it was restarted, or ended the
// session) cannot read the request: the user has to log on again, which no
// error code tells.
constexpr char SessionEndedKey[] = QT_TRANSLATE_NOOP("ReplyFailure", "SessionEndedText");

// What answered the request is not a server of this system: it is told before
// the words for no reply, naming the server and port the request went to.
constexpr char OutsideProtocolKey[] = QT_TRANSLATE_NOOP("ReplyFailure", "OutsideProtocolText");

// A client of the local demo is told where the demo keeps its record while
// it runs. Once the demo has ended no request can be answered again, so a
// request without a reply says that, not to try again.
constexpr char DemoRecordVariable[] = "BRINDLEX_DEMO_RECORD";
constexpr char DemoEndedKey[] = QT_TRANSLATE_NOOP("ReplyFailure", "DemoEndedText");

bool demoEnded()
{
    const QString record = qEnvironmentVariable(DemoRecordVariable);
    return !record.isEmpty() && !QFileInfo::exists(record);
}

bool serves(const For rowFor, const Request request)
{
    switch (request.kind()) {
    case Request::Kind::Change:
        return rowFor == For::Change || rowFor == For::Both;
    case Request::Kind::UnseenChange:
        return rowFor == For::UnseenChange || rowFor == For::Change || rowFor == For::Both;
    case Request::Kind::Listing:
        return rowFor == For::Listing || rowFor == For::Both;
    case Request::Kind::Opening:
        return rowFor == For::Opening;
    case Request::Kind::Save:
        return rowFor == For::Save;
    case Request::Kind::SaveMessage:
        return rowFor == For::SaveMessage;
    case Request::Kind::MarkRead:
        return rowFor == For::MarkRead;
    case Request::Kind::ReadBeforeSave:
        return rowFor == For::ReadBeforeSave;
    }
    return false;
}

// The record whose access a refusal for lack of a right is about.
enum class Subject
{
    Document,
    Folder,
    Message,
    List,
    // A group, a message folder, the account or a record the words do not name.
    Other,
};

// The words of a refusal for lack of a right: the subject's own statement,
// then either what the window knows of the key or what may have happened,
// then, where the window keeps the user's text, what is left to do with it.
// Trying again is never advised: it cannot help until access is back.
struct SubjectWords
{
    Subject subject;
    const char *noAccess;
    // What may have happened, when the window knows nothing of the key.
    const char *maybe;
};

constexpr SubjectWords SubjectTexts[] = {
    {Subject::Document, QT_TRANSLATE_NOOP("ReplyFailure", "NoDocumentAccessText"),
     QT_TRANSLATE_NOOP("ReplyFailure", "DocumentAccessMaybeText")},
    {Subject::Folder, QT_TRANSLATE_NOOP("ReplyFailure", "NoFolderAccessText"),
     QT_TRANSLATE_NOOP("ReplyFailure", "FolderAccessMaybeText")},
    {Subject::Message, QT_TRANSLATE_NOOP("ReplyFailure", "NoMessageAccessText"),
     QT_TRANSLATE_NOOP("ReplyFailure", "MessageAccessMaybeText")},
    {Subject::List, QT_TRANSLATE_NOOP("ReplyFailure", "NoListAccessText"),
     QT_TRANSLATE_NOOP("ReplyFailure", "OtherAccessMaybeText")},
    {Subject::Other, QT_TRANSLATE_NOOP("ReplyFailure", "NoAccessText"),
     QT_TRANSLATE_NOOP("ReplyFailure", "OtherAccessMaybeText")},
};

// The key the window was opened through, as the window knows it: each kind
// says when trying again can help, if ever.
struct LostRightWords
{
    LostRight lost;
    KeyConditions::Condition condition;
    const char *key;
};

constexpr LostRightWords LostRightTexts[] = {
    {LostRight::SwitchedOff, KeyConditions::ConditionNotActive,
     QT_TRANSLATE_NOOP("ReplyFailure", "KeySwitchedOffText")},
    {LostRight::Expired, KeyConditions::ConditionHasExpiredDate,
     QT_TRANSLATE_NOOP("ReplyFailure", "KeyExpiredText")},
    {LostRight::OutsideMonths, KeyConditions::ConditionNotActiveMonth,
     QT_TRANSLATE_NOOP("ReplyFailure", "KeyOutsideMonthsText")},
    {LostRight::OutsideDays, KeyConditions::ConditionNotActiveDay,
     QT_TRANSLATE_NOOP("ReplyFailure", "KeyOutsideDaysText")},
    {LostRight::OutsideHours, KeyConditions::ConditionNotActiveNow,
     QT_TRANSLATE_NOOP("ReplyFailure", "KeyOutsideHoursText")},
};

// Every request's subject, its heading where it is named by its opcodes,
// and what is left to do with the text a window keeps. A named change has a
// row for its major and minor; the unnamed kinds have one each.
struct RequestWords
{
    Request request;
    Subject subject;
    // Names the change ahead of any words; null for a kind with words of its own.
    const char *heading;
    // After a refusal for lack of a right; null where the window keeps nothing.
    const char *leftToDo;
};

using O = common::Opcode;

constexpr RequestWords RequestTexts[] = {
    {Request::Change, Subject::Other, nullptr, nullptr},
    {Request::UnseenChange, Subject::Other, nullptr, nullptr},
    {Request::Listing, Subject::List, nullptr, nullptr},
    {Request::Opening, Subject::Document, nullptr, nullptr},
    {Request::Save, Subject::Document, nullptr, QT_TRANSLATE_NOOP("ReplyFailure", "SaveLeftToDoText")},
    {Request::SaveMessage, Subject::Message, nullptr,
     QT_TRANSLATE_NOOP("ReplyFailure", "SaveMessageLeftToDoText")},
    {Request::MarkRead, Subject::Message, nullptr, nullptr},
    {Request::ReadBeforeSave, Subject::Other, nullptr,
     QT_TRANSLATE_NOOP("ReplyFailure", "ReadBeforeSaveLeftToDoText")},
    {Request::Named(O::AuthenticateUser), Subject::Other, QT_TRANSLATE_NOOP("ReplyFailure", "LogOnRequest"),
     nullptr},
    {Request::Named(O::VerifyMultiFactorAuthenticationAuthcode), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "CodeCheckRequest"), nullptr},
    {Request::Named(O::InsertDocument, O::RestoreDocument), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "RestoreDocumentRequest"), nullptr},
    {Request::Named(O::InsertDocument), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertDocumentRequest"), nullptr},
    {Request::Named(O::DeleteDocument), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteDocumentRequest"), nullptr},
    {Request::Named(O::UpdateDocument, O::RenameDocument), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "RenameDocumentRequest"), nullptr},
    {Request::Named(O::UpdateDocument, O::MoveDocument), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "MoveDocumentRequest"), nullptr},
    {Request::Named(O::UpdateDocument, O::RedescribeDocument), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "RedescribeDocumentRequest"), nullptr},
    {Request::Named(O::InsertFolder), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertFolderRequest"), nullptr},
    {Request::Named(O::DeleteFolder), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteFolderRequest"), nullptr},
    {Request::Named(O::UpdateFolder, O::RenameFolder), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "RenameFolderRequest"), nullptr},
    {Request::Named(O::UpdateFolder, O::MoveFolder), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "MoveFolderRequest"), nullptr},
    {Request::Named(O::UpdateFolder, O::RedescribeFolder), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "RedescribeFolderRequest"), nullptr},
    {Request::Named(O::InsertDocumentWebpage), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertWebpageRequest"), nullptr},
    {Request::Named(O::UpdateDocumentWebpage), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "UpdateWebpageRequest"), nullptr},
    {Request::Named(O::DeleteDocumentWebpage), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteWebpageRequest"), nullptr},
    {Request::Named(O::InsertDocumentKey), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertKeyRequest"), nullptr},
    {Request::Named(O::UpdateDocumentKey), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "UpdateKeyRequest"), nullptr},
    {Request::Named(O::UpdateDocumentKey, O::OpenDocumentKey), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "MarkKeyOpenedRequest"), nullptr},
    {Request::Named(O::DeleteDocumentKey), Subject::Document,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteKeyRequest"), nullptr},
    {Request::Named(O::InsertFolderKey), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertKeyRequest"), nullptr},
    {Request::Named(O::UpdateFolderKey), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "UpdateKeyRequest"), nullptr},
    {Request::Named(O::DeleteFolderKey), Subject::Folder,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteKeyRequest"), nullptr},
    {Request::Named(O::InsertMessage), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertMessageRequest"), nullptr},
    {Request::Named(O::UpdateMessage), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "UpdateMessageRequest"), nullptr},
    {Request::Named(O::UpdateMessage, O::MoveMessage), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "MoveMessageRequest"), nullptr},
    {Request::Named(O::UpdateMessageUser), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "UpdateMessageUserRequest"), nullptr},
    {Request::Named(O::UpdateMessageUser, O::MoveMessage), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "MoveMessageRequest"), nullptr},
    {Request::Named(O::DeleteMessage), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteMessageRequest"), nullptr},
    {Request::Named(O::InsertMessageDocument), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertMessageDocumentRequest"), nullptr},
    {Request::Named(O::DeleteMessageDocument), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteMessageDocumentRequest"), nullptr},
    {Request::Named(O::InsertMessageUser), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertMessageUserRequest"), nullptr},
    {Request::Named(O::DeleteMessageUser), Subject::Message,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteMessageUserRequest"), nullptr},
    {Request::Named(O::InsertMessageFolder), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertMessageFolderRequest"), nullptr},
    {Request::Named(O::UpdateMessageFolder), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "UpdateMessageFolderRequest"), nullptr},
    {Request::Named(O::DeleteMessageFolder), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteMessageFolderRequest"), nullptr},
    {Request::Named(O::InsertUserGroup), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertUserGroupRequest"), nullptr},
    {Request::Named(O::UpdateUserGroup), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "UpdateUserGroupRequest"), nullptr},
    {Request::Named(O::DeleteUserGroup), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteUserGroupRequest"), nullptr},
    {Request::Named(O::InsertUserGroupUser), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertUserGroupUserRequest"), nullptr},
    {Request::Named(O::DeleteUserGroupUser), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "DeleteUserGroupUserRequest"), nullptr},
    {Request::Named(O::ResetUserEmailAddress), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "ResetUserEmailAddressRequest"), nullptr},
    {Request::Named(O::VerifyUserEmailAddressReset), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "VerifyUserEmailAddressResetRequest"), nullptr},
    {Request::Named(O::VerifyEnableMultiFactorAuthentication), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "VerifyEnableMultiFactorRequest"), nullptr},
    {Request::Named(O::VerifyDisableMultiFactorAuthentication), Subject::Other,
     QT_TRANSLATE_NOOP("ReplyFailure", "VerifyDisableMultiFactorRequest"), nullptr},
};

// Headings that name what the change was for (%1), where several of one kind
// go out at once and the words must say which one failed.
struct NamedHeading
{
    Request request;
    const char *key;
};

constexpr NamedHeading NamedHeadings[] = {
    {Request::Named(O::InsertMessageDocument),
     QT_TRANSLATE_NOOP("ReplyFailure", "InsertNamedMessageDocumentRequest")},
};

// The states that refuse for lack of a right: insufficient privilege, an
// authorization the server does not accept, and a grant it does not allow.
constexpr std::int32_t LackingRightStates[] = {
    sqlstate::InsufficientPrivilege,
    sqlstate::pack("28000"),
    sqlstate::pack("0LP01"),
    sqlstate::pack("0L000"),
};

const RequestWords *wordsOf(const Request request)
{
    for (const RequestWords &row : RequestTexts)
        if (row.request == request)
            return &row;
    // A named change without a row of its own is told in a change's words.
    BRINDLEX_CHECK(request.major() == 0);
    return nullptr;
}

const SubjectWords &subjectWords(const Subject subject)
{
    for (const SubjectWords &row : SubjectTexts)
        if (row.subject == subject)
            return row;
    return SubjectTexts[std::size(SubjectTexts) - 1];
}

QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + QLatin1Char(' ') + second;
}

QString translate(const char *context, const char *key)
{
    return QCoreApplication::translate(context, key);
}

// The server's SQLSTATE as the words carry it. A state is five digits and
// upper-case letters; any other character the server sent stands as "?", so
// that the words can go into rich text (a tool tip, a box's informative text)
// as they are and nothing of the server's can become markup there.
QString stateText(std::int32_t packed)
{
    QString state = QString::fromStdString(sqlstate::unpack(packed));
    for (QChar &c : state)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            c = QLatin1Char('?');
    return state;
}

QMessageBox *warningBox(QWidget *parent, const QString &text)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), QString(), QMessageBox::Ok, parent);
    outsidetext::SetText(*box, text);
    return box;
}

// Whether the box was answered and its window is still there. A box told in
// the middle of an action does not eat into the action's wait.
bool shown(QWidget *parent, QMessageBox *box)
{
    const QPointer<QWidget> window(parent);
    const network::ActionDeadline::Aside reading;
    return modal::exec(box).has_value() && (parent == nullptr || window);
}

// Which ended session the user was last told of, until the next gesture:
// a press of a key or a mouse button once that box is gone.
class GestureWatch : public QObject
{
public:
    // The session's id, and which setting of a session it came from.
    using Mark = std::pair<int, unsigned>;

    explicit GestureWatch(QObject *parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    bool told(Mark session) const { return m_session == session; }

    void tell(Mark session, QWidget *box)
    {
        m_session = session;
        m_box = box;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            if (m_session && (!m_box || !m_box->isVisible()))
                m_session.reset();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::optional<Mark> m_session;
    QPointer<QWidget> m_box;
};

} // namespace

LostRight LostRightOf(const std::uint64_t conditions)
{
    for (const LostRightWords &row : LostRightTexts)
        if ((conditions & row.condition) != 0)
            return row.lost;
    return LostRight::Unknown;
}

bool LacksRight(const commandreply::Verdict &verdict)
{
    if (verdict.outcome != commandreply::Outcome::Refused &&
        verdict.outcome != commandreply::Outcome::ErrorPair)
        return false;
    return std::find(std::begin(LackingRightStates), std::end(LackingRightStates), verdict.sqlstate) !=
           std::end(LackingRightStates);
}

bool AnotherTryMayHelp(const commandreply::Verdict &verdict)
{
    if (verdict.done() || verdict.sessionEnded() || LacksRight(verdict))
        return false;
    return !(verdict.outcome == commandreply::Outcome::NoReply && demoEnded());
}

namespace {

// The words of a refusal for lack of a right, without the heading.
QString lackingRightText(const RequestWords *words, const LostRight lost)
{
    const SubjectWords &subject = subjectWords(words ? words->subject : Subject::Other);
    QString why = translate(Context, subject.maybe);
    for (const LostRightWords &row : LostRightTexts)
        if (row.lost == lost)
            why = translate(Context, row.key);
    QString text = joined(translate(Context, subject.noAccess), why);
    if (words && words->leftToDo)
        text = joined(text, translate(Context, words->leftToDo));
    return text;
}

// The words for a reply refused for what was wrong with it; empty for a
// request without words for one.
QString misfitText(const commandreply::Misfit misfit, const Request request)
{
    for (const MisfitText &row : MisfitTexts) {
        if (!serves(row.request, request))
            continue;
        for (const MisfitWords &reason : MisfitReasons)
            if (reason.misfit == misfit)
                return translate(Context, row.key).arg(translate(Context, reason.key));
    }
    return QString();
}

QString outcomeText(const commandreply::Verdict &verdict, const Request request, const LostRight lost)
{
    if (LacksRight(verdict))
        return lackingRightText(wordsOf(request), lost);
    if (verdict.outcome == commandreply::Outcome::Unreadable && verdict.misfit != commandreply::Misfit::None)
        return misfitText(verdict.misfit, request);
    for (const OutcomeText &row : OutcomeTexts) {
        if (row.outcome != verdict.outcome || !serves(row.request, request))
            continue;
        const QString text = translate(Context, row.key);
        switch (verdict.outcome) {
        case commandreply::Outcome::ErrorPair:
            return text.arg(translate(common::ErrorTextContext, common::errorTextKey(verdict.majorErcode)))
                .arg(int(verdict.majorErcode))
                .arg(int(verdict.minorErcode));
        case commandreply::Outcome::Refused:
            return text.arg(stateText(verdict.sqlstate));
        default:
            return text;
        }
    }
    return QString();
}

} // namespace

QString Text(const commandreply::Verdict &verdict, const Request request, const Session session,
             const LostRight lost, const QStringList &named)
{
    if (session == Session::Held && verdict.sessionEnded())
        return translate(Context, SessionEndedKey);
    if (verdict.outcome == commandreply::Outcome::NoReply && demoEnded())
        return translate(Context, DemoEndedKey);
    QString text = outcomeText(verdict, request, lost);
    // The server the request itself tried, whatever was tried since.
    if (verdict.outcome == commandreply::Outcome::NoReply && verdict.tried &&
        verdict.tried->answeredOutsideProtocol)
        text = joined(translate(Context, OutsideProtocolKey)
                          .arg(outsidetext::Isolated(QString::fromStdString(verdict.tried->host)),
                               QString::number(verdict.tried->port)),
                      text);
    const RequestWords *words = wordsOf(request);
    if (text.isEmpty() || !words || !words->heading)
        return text;
    QString heading = translate(Context, words->heading);
    for (const NamedHeading &row : NamedHeadings)
        if (!named.isEmpty() && row.request == request)
            heading =
                translate(Context, row.key).arg(outsidetext::IsolatedNames(named, QStringLiteral("; ")));
    return heading + QStringLiteral("\n\n") + text;
}

QString TextAfter(const QString &ownSentence, const commandreply::Verdict &verdict, const Request request)
{
    const QString text = Text(verdict, request);
    if (verdict.outcome == commandreply::Outcome::NoReply ||
        verdict.outcome == commandreply::Outcome::Unreadable)
        return text;
    return text.isEmpty() ? ownSentence : ownSentence + QStringLiteral("\n\n") + text;
}

namespace {

GestureWatch::Mark currentSession()
{
    return {MessageDispatcher::getSessionId(), MessageDispatcher::getSessionsSet()};
}

bool tell(QWidget *parent, const commandreply::Verdict &verdict, const Request request, const LostRight lost,
          const QStringList &named, const GestureWatch::Mark session)
{
    const QString text = Text(verdict, request, Session::Held, lost, named);
    if (text.isEmpty())
        return true;
    if (!verdict.sessionEnded())
        return TellText(parent, text);
    // A gesture's later requests under a session the server forgot fail
    // alike; its box has said so, and asked the user to log on again.
    static GestureWatch *const watch = new GestureWatch(qApp);
    if (watch->told(session))
        return true;
    QMessageBox *box = warningBox(parent, text);
    watch->tell(session, box);
    return shown(parent, box);
}

} // namespace

bool Tell(QWidget *parent, const commandreply::Verdict &verdict, const Request request, const LostRight lost,
          const QStringList &named)
{
    return tell(parent, verdict, request, lost, named, currentSession());
}

void TellLater(QWidget *parent, const commandreply::Verdict &verdict, const Request request)
{
    const GestureWatch::Mark session = currentSession();
    QTimer::singleShot(0, parent, [parent, verdict, request, session] {
        // The session whose end this would tell is no longer the one the
        // user has: a log-on came since, or another ending that its own
        // request tells.
        if (verdict.sessionEnded() && session != currentSession())
            return;
        tell(parent, verdict, request, LostRight::Unknown, {}, session);
    });
}

bool TellText(QWidget *parent, const QString &text)
{
    return shown(parent, warningBox(parent, text));
}

} // namespace replyfailure
