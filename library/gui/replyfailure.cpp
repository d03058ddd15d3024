#include "gui/replyfailure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <optional>
#include <utility>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/outsidetext.h"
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
    {commandreply::Outcome::NotDone, For::Both, QT_TRANSLATE_NOOP("ReplyFailure", "NotDoneText")},
};

// A server that no longer knows the session (it was restarted, or ended the
// session) cannot read the request: the user has to log on again, which no
// error code tells.
constexpr char SessionEndedKey[] = QT_TRANSLATE_NOOP("ReplyFailure", "SessionEndedText");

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
    switch (request) {
    case Request::Change:
        return rowFor == For::Change || rowFor == For::Both;
    case Request::UnseenChange:
        return rowFor == For::UnseenChange || rowFor == For::Change || rowFor == For::Both;
    case Request::Listing:
        return rowFor == For::Listing || rowFor == For::Both;
    case Request::Opening:
        return rowFor == For::Opening;
    case Request::Save:
        return rowFor == For::Save;
    case Request::SaveMessage:
        return rowFor == For::SaveMessage;
    case Request::MarkRead:
        return rowFor == For::MarkRead;
    }
    return false;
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

// Whether the box was answered and its window is still there.
bool shown(QWidget *parent, QMessageBox *box)
{
    const QPointer<QWidget> window(parent);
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

QString Text(const commandreply::Verdict &verdict, const Request request, const Session session)
{
    if (session == Session::Held && verdict.sessionEnded())
        return translate(Context, SessionEndedKey);
    if (verdict.outcome == commandreply::Outcome::NoReply && demoEnded())
        return translate(Context, DemoEndedKey);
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

QString TextAfter(const QString &ownSentence, const commandreply::Verdict &verdict, const Request request)
{
    const QString text = Text(verdict, request);
    if (verdict.outcome == commandreply::Outcome::NoReply ||
        verdict.outcome == commandreply::Outcome::Unreadable)
        return text;
    return text.isEmpty() ? ownSentence : ownSentence + QStringLiteral("\n\n") + text;
}

bool Tell(QWidget *parent, const commandreply::Verdict &verdict, const Request request)
{
    const QString text = Text(verdict, request);
    if (text.isEmpty())
        return true;
    if (!verdict.sessionEnded())
        return TellText(parent, text);
    // A gesture's later requests under a session the server forgot fail
    // alike; its box has said so, and asked the user to log on again.
    static GestureWatch *const watch = new GestureWatch(qApp);
    const GestureWatch::Mark session{MessageDispatcher::getSessionId(), MessageDispatcher::getSessionsSet()};
    if (watch->told(session))
        return true;
    QMessageBox *box = warningBox(parent, text);
    watch->tell(session, box);
    return shown(parent, box);
}

bool TellText(QWidget *parent, const QString &text)
{
    return shown(parent, warningBox(parent, text));
}

} // namespace replyfailure
