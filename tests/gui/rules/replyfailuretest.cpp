// The words a window shows when its own request came to nothing.
#include "gui/rules/replyfailure.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/proxy/keyconditions.h"
#include "database/lib/dbid.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "schema/sqlstate.h"
#include "support/englishtexts.h"
#include "support/modaldialoghelper.h"
#include "support/scopedenvironment.h"

namespace {

using commandreply::Misfit;
using commandreply::Outcome;
using commandreply::Verdict;
using replyfailure::Request;

// A reply the dispatcher refused for what was wrong with it.
Verdict misfit(const Misfit what)
{
    Verdict verdict{Outcome::Unreadable, 0, 0, 0};
    verdict.misfit = what;
    return verdict;
}

TEST(ReplyFailureTest, EachOutcomeIsToldInItsOwnWords)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    struct Case
    {
        Verdict verdict;
        Request request;
        const char *text;
    };
    const Case cases[] = {
        // A reply lost after the server made the change: nobody knows.
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
         Request::Change,
         "The server could not be reached, or it did not answer. Whether the change was made is not known: "
         "refresh the window, or close and reopen it, to see what the server holds before you try again."},
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
         Request::Listing,
         "The server could not be reached, or it did not answer, so the list could not be read. Please try "
         "again."},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
         Request::Change,
         "The server could not carry out the request: database execute statement error (major error code 4, "
         "minor error code 2)."},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
         Request::Listing,
         "The list could not be read: database execute statement error (major error code 4, minor error code "
         "2)."},
        // A kind without a text of its own is named by the table's general text.
        {{Outcome::ErrorPair, 5, 1, 0},
         Request::Change,
         "The server could not carry out the request: unknown error (major error code 5, minor error code "
         "1)."},
        {{Outcome::Unreadable, 0, 0, 0},
         Request::Change,
         "The server's reply could not be read. The change may not have been made; please check and try "
         "again."},
        {{Outcome::Unreadable, 0, 0, 0},
         Request::Listing,
         "The list could not be read: the server's reply could not be read. Please try again."},
        {{Outcome::Refused, 0, 0, sqlstate::ForeignKeyViolation},
         Request::Change,
         "The server refused the request (SQLSTATE 23503)."},
        {{Outcome::Refused, 0, 0, sqlstate::ForeignKeyViolation},
         Request::Listing,
         "The list could not be read: the server refused the request (SQLSTATE 23503)."},
        {{Outcome::NotDone, 0, 0, 0}, Request::Change, "The server did not carry out the change."},
        // A server that lost the session says so only by failing to read
        // the request; a change and a listing alike need a new log-on.
        {{Outcome::ErrorPair, common::Ercode::ServiceDecryptionAuthentication, 1, 0},
         Request::Change,
         "Your session has ended on the server, perhaps because the server was restarted. Please log on "
         "again "
         "from the console; your open windows keep what you have entered, so you can then try again."},
        {{Outcome::ErrorPair, common::Ercode::ServiceDecryptionAuthentication, 0, 0},
         Request::Listing,
         "Your session has ended on the server, perhaps because the server was restarted. Please log on "
         "again "
         "from the console; your open windows keep what you have entered, so you can then try again."},
        // A server that no longer knows the session's id says so in its own
        // kind, with any minor: the same new log-on helps.
        {{Outcome::ErrorPair, common::Ercode::ServiceBadSessionId, 0, 0},
         Request::Change,
         "Your session has ended on the server, perhaps because the server was restarted. Please log on "
         "again "
         "from the console; your open windows keep what you have entered, so you can then try again."},
        {{Outcome::ErrorPair, common::Ercode::ServiceBadSessionId, 7, 0},
         Request::Save,
         "Your session has ended on the server, perhaps because the server was restarted. Please log on "
         "again "
         "from the console; your open windows keep what you have entered, so you can then try again."},
        // A document's save names itself, and points to the one safe step
        // its editor offers: saving again, never a refresh it does not have.
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
         Request::Save,
         "The document could not be saved: the server could not be reached, or it did not answer, so "
         "whether it holds your changes is not known. The window keeps them: save again."},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
         Request::Save,
         "The document could not be saved: database execute statement error (major error code 4, minor "
         "error code 2). The window keeps your changes."},
        {{Outcome::Unreadable, 0, 0, 0},
         Request::Save,
         "The document may not have been saved: the server's reply could not be read. The window keeps your "
         "changes: save again."},
        {{Outcome::Refused, 0, 0, sqlstate::ForeignKeyViolation},
         Request::Save,
         "The document could not be saved: the server refused the request (SQLSTATE 23503). The window "
         "keeps your changes."},
        {{Outcome::NotDone, 0, 0, 0},
         Request::Save,
         "The document could not be saved: the server did not carry out the change. The window keeps your "
         "changes."},
        // So does a message's save from its editor, whose body stays.
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
         Request::SaveMessage,
         "The message could not be saved: the server could not be reached, or it did not answer, so "
         "whether it holds your changes is not known. The window keeps the body as you left it: save "
         "again."},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
         Request::SaveMessage,
         "The message could not be saved: database execute statement error (major error code 4, minor "
         "error code 2). The window keeps the body as you left it."},
        {{Outcome::Unreadable, 0, 0, 0},
         Request::SaveMessage,
         "The message may not have been saved: the server's reply could not be read. The window keeps the "
         "body as you left it: save again."},
        {{Outcome::Refused, 0, 0, sqlstate::ForeignKeyViolation},
         Request::SaveMessage,
         "The message could not be saved: the server refused the request (SQLSTATE 23503). The window "
         "keeps the body as you left it."},
        {{Outcome::NotDone, 0, 0, 0},
         Request::SaveMessage,
         "The message could not be saved: the server did not carry out the change. The window keeps the "
         "body as you left it."},
        // So does the mark that a message was read.
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
         Request::MarkRead,
         "The message could not be marked as read: the server could not be reached, or it did not answer. "
         "Whether the mark was made is not known: refresh the window to see what the server holds."},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
         Request::MarkRead,
         "The message could not be marked as read: database execute statement error (major error code 4, "
         "minor error code 2)."},
        {{Outcome::Unreadable, 0, 0, 0},
         Request::MarkRead,
         "The message may not have been marked as read: the server's reply could not be read. Refresh the "
         "window to see what the server holds."},
        {{Outcome::Refused, 0, 0, sqlstate::ForeignKeyViolation},
         Request::MarkRead,
         "The message could not be marked as read: the server refused the request (SQLSTATE 23503)."},
        {{Outcome::NotDone, 0, 0, 0},
         Request::MarkRead,
         "The message could not be marked as read: the server did not carry out the change."},
        // The read before a whole-record save speaks of the save it stopped:
        // nothing was written.
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
         Request::ReadBeforeSave,
         "Nothing was saved: the server could not be reached, or it did not answer, when the record was "
         "read before the save. Please try again."},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
         Request::ReadBeforeSave,
         "Nothing was saved, since the record could not be read before the save: database execute statement "
         "error (major error code 4, minor error code 2)."},
        {{Outcome::Unreadable, 0, 0, 0},
         Request::ReadBeforeSave,
         "Nothing was saved: the server's reply could not be read when the record was read before the save. "
         "Please try again."},
        {{Outcome::Refused, 0, 0, sqlstate::ForeignKeyViolation},
         Request::ReadBeforeSave,
         "Nothing was saved, since the record could not be read before the save: the server refused the "
         "request (SQLSTATE 23503)."},
        // A reply refused for what was wrong with it says what, and does not
        // ask for another try that would meet the same reply.
        {misfit(Misfit::Operation), Request::Change,
         "Whether the change was made is not known: the server's reply answered another operation than the "
         "one asked for. Refresh the window, or close and reopen it, to see what the server holds."},
        {misfit(Misfit::Kind), Request::Listing,
         "The list could not be read: the server's reply held a record of another kind, or a record without "
         "what every stored record of its kind holds."},
        {misfit(Misfit::Record), Request::Opening,
         "The document could not be opened: the server's reply held a record other than the one asked for."},
        {misfit(Misfit::Kind), Request::ReadBeforeSave,
         "Nothing was saved, since the record could not be read before the save: the server's reply held a "
         "record of another kind, or a record without what every stored record of its kind holds."},
        {misfit(Misfit::Operation), Request::Save,
         "The document may not have been saved: the server's reply answered another operation than the one "
         "asked for. The window keeps your changes."},
        {{Outcome::Done, 0, 0, 0}, Request::Change, ""},
        {{Outcome::Done, 0, 0, 0}, Request::Listing, ""},
        {{Outcome::Done, 0, 0, 0}, Request::Save, ""},
        {{Outcome::Done, 0, 0, 0}, Request::MarkRead, ""},
        {{Outcome::Done, 0, 0, 0}, Request::SaveMessage, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replyfailure::Text(c.verdict, c.request).toStdString(), c.text);
    }
    // A request sent before any log-on has no session to end: the server's
    // failure to read it is told by its pair.
    const QString unread =
        replyfailure::Text({Outcome::ErrorPair, common::Ercode::ServiceDecryptionAuthentication, 0, 0},
                           Request::Change, replyfailure::Session::None);
    EXPECT_TRUE(unread.startsWith(QStringLiteral("The server could not carry out the request: ")))
        << unread.toStdString();
    EXPECT_TRUE(unread.endsWith(QStringLiteral("(major error code 81, minor error code 0).")))
        << unread.toStdString();
}

// Whatever the request, a reply refused for what was wrong with it names
// that in its request's words, and none asks to try again: the server would
// send the same reply.
TEST(ReplyFailureTest, ARefusedReplyNamesWhatWasWrongAndAsksNoOtherTry)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    const struct
    {
        Misfit misfit;
        const char *named;
    } misfits[] = {
        {Misfit::Operation, "answered another operation than the one asked for."},
        {Misfit::Kind, "held a record of another kind, or a record without what every stored record"},
        {Misfit::Record, "held a record other than the one asked for."},
    };
    const struct
    {
        Request request;
        const char *lead;
    } requests[] = {
        {Request::Change, "Whether the change was made is not known: "},
        {Request::UnseenChange, "Whether the change was made is not known: "},
        {Request::Named(common::Opcode::UpdateUserGroup), "Whether the change was made is not known: "},
        {Request::Listing, "The list could not be read: "},
        {Request::Opening, "The document could not be opened: "},
        {Request::Save, "The document may not have been saved: "},
        {Request::SaveMessage, "The message may not have been saved: "},
        {Request::MarkRead, "The message may not have been marked as read: "},
        {Request::ReadBeforeSave, "Nothing was saved, since the record could not be read before the save: "},
    };
    for (const auto &m : misfits) {
        for (const auto &r : requests) {
            const QString text = replyfailure::Text(misfit(m.misfit), r.request);
            SCOPED_TRACE(text.toStdString());
            EXPECT_TRUE(text.contains(QLatin1String(r.lead)));
            EXPECT_TRUE(text.contains(QLatin1String(m.named)));
            EXPECT_FALSE(text.contains(QLatin1String("try again")));
            EXPECT_FALSE(text.contains(QLatin1String("save again")));
        }
    }
}

// A client of the local demo is told where the demo's record lies while it
// runs. Once the record has gone, the demo has ended, and a request without a
// reply says so instead of asking for another try; a client of a real server
// (no record named) and one of a demo that still runs keep the words of a
// server that could not be reached, and other failures keep their own words.
TEST(ReplyFailureTest, ARequestWithoutAReplyAfterTheDemoEndedSaysTheDemoHasGone)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    // The record of a demo that runs; removed, the demo has ended.
    QTemporaryFile demoRecord;
    ASSERT_TRUE(demoRecord.open());
    const QString record = demoRecord.fileName();

    const QString gone =
        QStringLiteral("The demo server has ended, and the demo's data with it: no request can "
                       "reach it any more. To go on, close this client and start a new demo.");
    const Verdict noReply{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0};
    const Verdict errorPair{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0};
    const Verdict sessionEnded{Outcome::ErrorPair, common::Ercode::ServiceDecryptionAuthentication, 0, 0};
    const Request requests[] = {Request::Change, Request::UnseenChange, Request::Listing, Request::Opening};
    // What no reply says to a client of a real server, for each request.
    std::vector<std::pair<Request, QString>> real;
    for (const Request request : requests) {
        SCOPED_TRACE(int(request.kind()));
        const QString text = replyfailure::Text(noReply, request);
        EXPECT_TRUE(text.startsWith(QStringLiteral("The server could not be reached, or it did not answer")))
            << text.toStdString();
        real.emplace_back(request, text);
    }

    const struct
    {
        const char *what;
        std::optional<std::string> named;
        bool removed;
    } cases[] = {
        {"no demo named", std::nullopt, false},
        {"an empty name", std::string(), false},
        {"a demo that runs", record.toStdString(), false},
        {"a demo that ended", record.toStdString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment("BRINDLEX_DEMO_RECORD", c.named);
        if (c.removed) {
            ASSERT_TRUE(QFile::remove(record));
        }
        for (const auto &[request, text] : real) {
            SCOPED_TRACE(int(request.kind()));
            EXPECT_EQ(replyfailure::Text(noReply, request), c.removed ? gone : text);
            // A request sent before any log-on, too.
            EXPECT_EQ(replyfailure::Text(noReply, request, replyfailure::Session::None),
                      c.removed ? gone : text);
            // The server answered: it is there, whatever the record says.
            EXPECT_TRUE(replyfailure::Text(errorPair, request)
                            .contains(QStringLiteral("(major error code 4, minor error code 2)")));
            EXPECT_TRUE(replyfailure::Text(sessionEnded, request)
                            .startsWith(QStringLiteral("Your session has ended on the server")));
        }
        // A site's own sentence does not stand before it: nothing is known
        // of what the server did.
        EXPECT_EQ(replyfailure::TextAfter(QStringLiteral("The folder could not be renamed."), noReply,
                                          Request::Change),
                  c.removed ? gone : real.front().second);
    }
}

// The SQLSTATE is the server's text, and the words go to rich text too (tool
// tips, a box's informative text): what is not a state's character in it is
// never passed on, so nothing of it can render as markup.
TEST(ReplyFailureTest, TheServersStateCannotBecomeMarkup)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    const struct
    {
        const char *sent;
        QString shown;
    } cases[] = {
        {"<b>00", QStringLiteral("???00")},
        {"a&;=9", QStringLiteral("????9")},
        {"23505", QStringLiteral("23505")},
        {"HV00Z", QStringLiteral("HV00Z")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent);
        const Verdict verdict{Outcome::Refused, 0, 0, sqlstate::pack(c.sent)};
        for (const auto request : {replyfailure::Request::Change, replyfailure::Request::Listing}) {
            const QString text = replyfailure::Text(verdict, request);
            EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
            EXPECT_FALSE(Qt::mightBeRichText(text)) << text.toStdString();
            // As rich text (a tool tip, an informative text) shows it.
            QTextDocument shown;
            shown.setHtml(text);
            EXPECT_EQ(shown.toPlainText().simplified(), text.simplified());
        }
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_TRUE(replyfailure::Tell(nullptr, verdict, replyfailure::Request::Change));
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_TRUE(helper.seen().front().shownText.contains(c.shown));
    }
}

// A session the server forgot fails every later request of the gesture
// alike: one box says so. The next press of a key or a mouse button, once
// the box is gone, starts a gesture that is told again, and so is the end of
// a session set since, even under the same id.
TEST(ReplyFailureTest, AnEndedSessionIsToldOnceInAGesture)
{
    const Verdict ended{Outcome::ErrorPair, common::Ercode::ServiceDecryptionAuthentication, 0, 0};
    const Verdict other{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0};
    const int session = MessageDispatcher::getSessionId();
    QWidget window;
    window.show();
    // Tells each verdict in turn, answering the boxes expected.
    const auto tell = [&window](const std::vector<Verdict> &told, int expected) {
        ModalDialogHelper helper(1000);
        for (int box = 0; box < expected; ++box)
            helper.pressButton(QDialogButtonBox::Ok);
        for (const Verdict &verdict : told)
            EXPECT_TRUE(replyfailure::Tell(&window, verdict, Request::Listing));
        EXPECT_TRUE(helper.waitUntilDone(1000));
        EXPECT_EQ(helper.seen().size(), expected);
    };

    MessageDispatcher::setSessionId(7001);
    tell({ended, ended, other, ended}, 2);
    tell({ended}, 0);
    QTest::keyClick(&window, Qt::Key_F5);
    tell({ended, ended}, 1);
    QTest::mouseClick(&window, Qt::LeftButton);
    tell({ended}, 1);
    MessageDispatcher::setSessionId(7002);
    tell({ended}, 1);
    // A server that no longer knows the session's id ends it alike.
    const Verdict unknown{Outcome::ErrorPair, common::Ercode::ServiceBadSessionId, 3, 0};
    QTest::keyClick(&window, Qt::Key_F5);
    tell({unknown, ended, unknown}, 1);
    // A later session may get an id an ended one had.
    MessageDispatcher::setSessionId(7001);
    tell({ended}, 1);
    MessageDispatcher::setSessionId(session);
}

// A failure told once the loop turns (a look-up met while a window filled)
// speaks of the session it met: the end already told is not told again, nor
// is it told once the user has logged on since; other failures are told.
TEST(ReplyFailureTest, AFailureToldLaterSpeaksOfTheSessionItMet)
{
    const Verdict ended{Outcome::ErrorPair, common::Ercode::ServiceDecryptionAuthentication, 0, 0};
    const Verdict heldBack{Outcome::ErrorPair, common::Ercode::ServiceBadSessionId, 1, 0};
    const Verdict other{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0};
    const int session = MessageDispatcher::getSessionId();
    QWidget window;
    window.show();
    struct Case
    {
        const char *name;
        Verdict later;
        bool logOnBetween;
        int expected;
    } const cases[] = {
        {"held back after the end was told", heldBack, false, 0},
        {"the end met again, after the end was told", ended, false, 0},
        {"held back, then a log-on", heldBack, true, 0},
        {"no reply, then a log-on", other, true, 1},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QTest::keyClick(&window, Qt::Key_F5);
        MessageDispatcher::setSessionId(7101);
        // The server forgot the session: it ends, and its request tells so.
        MessageDispatcher::setSessionId(DbId::m_NullId);
        {
            ModalDialogHelper told(1000);
            told.pressButton(QDialogButtonBox::Ok);
            EXPECT_TRUE(replyfailure::Tell(&window, ended, Request::Listing));
            EXPECT_TRUE(told.waitUntilDone(1000));
        }
        ModalDialogHelper helper(1000);
        for (int box = 0; box < row.expected; ++box)
            helper.pressButton(QDialogButtonBox::Ok);
        replyfailure::TellLater(&window, row.later, Request::Listing);
        if (row.logOnBetween)
            MessageDispatcher::setSessionId(7102);
        EXPECT_TRUE(helper.waitUntilDone(1000));
        QTest::qWait(50);
        EXPECT_EQ(helper.seen().size(), row.expected);
    }
    MessageDispatcher::setSessionId(session);
}

} // namespace

namespace {

const Verdict LackingRight{Outcome::Refused, 0, 0, sqlstate::InsufficientPrivilege};

// Words of a refusal for lack of a right that the user can act on: what is
// refused is access, never a code to look up, and no step that cannot help.
void ExpectNoCodeAndNoRetry(const QString &text)
{
    EXPECT_FALSE(text.contains(QStringLiteral("SQLSTATE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("42501"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("save again"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("please try again"), Qt::CaseInsensitive))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("refresh"), Qt::CaseInsensitive)) << text.toStdString();
}

} // namespace

// A refusal for lack of a right says that access was withdrawn or is not
// active now, names the kind where the window knows it from the key it was
// opened through, says what is left to do with the text the window keeps,
// and never advises another try that cannot help.
TEST(ReplyFailureTest, ARefusalForLackOfARightIsToldAsLostAccess)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    const QString noDocument = QStringLiteral(
        "The server refused the request because you no longer have access to this document, or your access "
        "is not active now.");
    const QString keepsChanges = QStringLiteral("The window keeps your changes: copy or export them where "
                                                "the key allows, so that they are not lost.");
    const struct
    {
        const char *what;
        replyfailure::LostRight lost;
        QString why;
    } kinds[] = {
        // Deleted, switched off by its owner or moved away: only the server
        // knows which, and the words name each as what may have happened.
        {"deleted, switched off or moved", replyfailure::LostRight::Unknown,
         QStringLiteral(
             "The key you reach it through may have been deleted or switched off, it may be outside "
             "its active hours or days, or the document may have been moved out of its reach: "
             "trying again cannot help until its owner gives you access again.")},
        {"switched off", replyfailure::LostRight::SwitchedOff,
         QStringLiteral("The key you opened it through is switched off: trying again cannot help until its "
                        "owner switches it on.")},
        {"outside its hours", replyfailure::LostRight::OutsideHours,
         QStringLiteral("The key you opened it through is outside its active hours now: trying again cannot "
                        "help before its hours come round.")},
        {"outside its days", replyfailure::LostRight::OutsideDays,
         QStringLiteral("The key you opened it through is not active on this day of the week: trying again "
                        "cannot help before one of its active days.")},
        {"outside its months", replyfailure::LostRight::OutsideMonths,
         QStringLiteral("The key you opened it through is not active in this month: trying again cannot help "
                        "before one of its active months.")},
        {"expired", replyfailure::LostRight::Expired,
         QStringLiteral("The key you opened it through has expired: trying again cannot help until its owner "
                        "gives you access again.")},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.what);
        const QString saved =
            replyfailure::Text(LackingRight, Request::Save, replyfailure::Session::Held, kind.lost);
        EXPECT_EQ(saved, noDocument + QLatin1Char(' ') + kind.why + QLatin1Char(' ') + keepsChanges);
        ExpectNoCodeAndNoRetry(saved);
        // Opening a document keeps no text: nothing is left to do with it.
        EXPECT_EQ(replyfailure::Text(LackingRight, Request::Opening, replyfailure::Session::Held, kind.lost),
                  noDocument + QLatin1Char(' ') + kind.why);
        // A failure kind that carries the state is the same refusal.
        const Verdict paired{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2,
                             sqlstate::InsufficientPrivilege};
        EXPECT_EQ(replyfailure::Text(paired, Request::Save, replyfailure::Session::Held, kind.lost), saved);
    }

    // Each subject in its own words, and every request kind without a code
    // or an advice to try again.
    const struct
    {
        Request request;
        const char *starts;
        const char *contains;
    } requests[] = {
        {Request::SaveMessage,
         "The server refused the request because you no longer have access to this message",
         "The window keeps the body as you left it: copy or export it where the message allows"},
        {Request::MarkRead,
         "The server refused the request because you no longer have access to this message",
         "Its sender may have withdrawn it"},
        {Request::Listing,
         "The list could not be read: the server refused the request because you no longer "
         "have access to what it shows",
         "trying again cannot help"},
        {Request::Change, "The server refused the request because you lack the right to make this change",
         "trying again cannot help"},
        {Request::Named(common::Opcode::InsertDocumentKey),
         "Granting the key:\n\nThe server refused the request because you no longer have access to this "
         "document",
         "trying again cannot help"},
        {Request::Named(common::Opcode::InsertDocument, common::Opcode::RestoreDocument),
         "Restoring the document:\n\nThe server refused the request because you no longer have access to "
         "this "
         "folder",
         "the folder may have been moved out of its reach"},
        {Request::Named(common::Opcode::UpdateDocument, common::Opcode::MoveDocument),
         "Moving the document:\n\nThe server refused the request because you no longer have access to this "
         "document",
         "trying again cannot help"},
    };
    for (const auto &r : requests) {
        SCOPED_TRACE(r.starts);
        const QString text = replyfailure::Text(LackingRight, r.request);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(r.starts))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(r.contains))) << text.toStdString();
        ExpectNoCodeAndNoRetry(text);
    }

    // Another refusal keeps its code: the user can report it.
    EXPECT_EQ(
        replyfailure::Text({Outcome::Refused, 0, 0, sqlstate::UniqueViolation}, Request::Save),
        QStringLiteral("The document could not be saved: the server refused the request (SQLSTATE 23505). "
                       "The window keeps your changes."));
}

// Every change named by its opcodes begins by saying what was asked, whatever
// became of it; the words after the heading are a change's.
TEST(ReplyFailureTest, ANamedChangeSaysWhatWasAsked)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    const struct
    {
        Request request;
        const char *heading;
    } cases[] = {
        {Request::Named(common::Opcode::InsertDocumentKey), "Granting the key:"},
        {Request::Named(common::Opcode::InsertFolderKey), "Granting the key:"},
        {Request::Named(common::Opcode::UpdateDocumentKey), "Changing the key:"},
        {Request::Named(common::Opcode::UpdateDocumentKey, common::Opcode::OpenDocumentKey),
         "Marking the key as opened:"},
        {Request::Named(common::Opcode::InsertDocument, common::Opcode::RestoreDocument),
         "Restoring the document:"},
        {Request::Named(common::Opcode::InsertDocument), "Creating the document:"},
        {Request::Named(common::Opcode::UpdateFolder, common::Opcode::RenameFolder), "Renaming the folder:"},
        {Request::Named(common::Opcode::DeleteUserGroupUser), "Removing the user from the group:"},
    };
    const Verdict verdicts[] = {
        {Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
        {Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
        {Outcome::Unreadable, 0, 0, 0},
        {Outcome::Refused, 0, 0, sqlstate::UniqueViolation},
        {Outcome::NotDone, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.heading);
        for (const Verdict &verdict : verdicts) {
            SCOPED_TRACE(int(verdict.outcome));
            EXPECT_EQ(replyfailure::Text(verdict, c.request),
                      QString::fromUtf8(c.heading) + QStringLiteral("\n\n") +
                          replyfailure::Text(verdict, Request::Change));
        }
        EXPECT_TRUE(replyfailure::Text({Outcome::Done, 0, 0, 0}, c.request).isEmpty());
        // A session the server forgot is the same for every request.
        EXPECT_TRUE(
            replyfailure::Text({Outcome::ErrorPair, common::Ercode::ServiceBadSessionId, 0, 0}, c.request)
                .startsWith(QStringLiteral("Your session has ended on the server")));
    }
}

// What an operation that failed may offer: another try where it can change
// the outcome, and none where it cannot.
TEST(ReplyFailureTest, AnotherTryIsOfferedOnlyWhereItMayHelp)
{
    const struct
    {
        Verdict verdict;
        bool mayHelp;
    } cases[] = {
        {{Outcome::Done, 0, 0, 0}, false},
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0}, true},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0}, true},
        {{Outcome::Unreadable, 0, 0, 0}, true},
        {{Outcome::NotDone, 0, 0, 0}, true},
        {{Outcome::Refused, 0, 0, sqlstate::UniqueViolation}, true},
        {{Outcome::Refused, 0, 0, sqlstate::InsufficientPrivilege}, false},
        {{Outcome::Refused, 0, 0, sqlstate::pack("28000")}, false},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, sqlstate::InsufficientPrivilege},
         false},
        {{Outcome::ErrorPair, common::Ercode::ServiceDecryptionAuthentication, 0, 0}, false},
        {{Outcome::ErrorPair, common::Ercode::ServiceBadSessionId, 3, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.verdict.outcome) << " " << int(c.verdict.majorErcode) << " "
                                        << c.verdict.sqlstate);
        EXPECT_EQ(replyfailure::AnotherTryMayHelp(c.verdict), c.mayHelp);
    }
}

// The first condition a key validator finds failed names the lost right.
TEST(ReplyFailureTest, AKeysFailedConditionNamesTheLostRight)
{
    using replyfailure::LostRight;
    const struct
    {
        std::uint64_t conditions;
        LostRight lost;
    } cases[] = {
        {0, LostRight::Unknown},
        {KeyConditions::ConditionViewPermissionDenied, LostRight::Unknown},
        {KeyConditions::ConditionNotActive, LostRight::SwitchedOff},
        {KeyConditions::ConditionNotActiveMonth, LostRight::OutsideMonths},
        {KeyConditions::ConditionNotActiveDay, LostRight::OutsideDays},
        {KeyConditions::ConditionNotActiveNow, LostRight::OutsideHours},
        {KeyConditions::ConditionHasExpiredDate, LostRight::Expired},
        {KeyConditions::ConditionNotActiveDay | KeyConditions::ConditionNotActiveNow, LostRight::OutsideDays},
        {KeyConditions::ConditionNotActive | KeyConditions::ConditionNotActiveNow, LostRight::SwitchedOff},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.conditions);
        EXPECT_EQ(replyfailure::LostRightOf(c.conditions), c.lost);
    }
}
