// The words a window shows when its own request came to nothing.
#include "gui/replyfailure.h"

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

#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "schema/sqlstate.h"
#include "support/englishtexts.h"
#include "support/modaldialoghelper.h"
#include "support/scopedenvironment.h"

namespace {

using commandreply::Outcome;
using commandreply::Verdict;
using replyfailure::Request;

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
        SCOPED_TRACE(int(request));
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
            SCOPED_TRACE(int(request));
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

} // namespace
