// The message search against the stand-in: the fields of both requests, the
// byte cuts, the two replies listed in order, and a refused request shown
// while the other still lists its messages.
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dialog/messagesearchdialog.h"
#include "network/codes.h"
#include "schema/metatypes.h"
#include "searchcriteria.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/scopedtimezone.h"
#include "support/standindemodata.h"

namespace {

namespace vd = vuka::data;

// Given to every dialog of the first fixture. Both requests must carry it back, the owned one as
// message_folder_id and the other as message_user_message_folder_id.
constexpr int FolderId = 201;

// The user's own copy lies in the folder searched; another's message, sent
// by someone else, in the folder the user filed it in.
vd::Message message(int id, const char *subject, const char *last, const char *first, bool received = false)
{
    vd::Message record;
    record.set_message_id(id);
    // Every stored message has its sender, named or not.
    if (received) {
        // Gives each received message a sender id of its own: message 3 comes from user 103.
        record.set_message_user_id(100 + id);
        record.set_message_user_is_recipient(true);
        record.set_message_user_message_folder_id(FolderId);
    } else {
        record.set_message_user_id(StandInDemoData::JaneId);
        record.set_message_folder_id(FolderId);
    }
    record.set_message_subject(subject);
    record.set_message_creation_date("2024-05-01 10:00:00");
    // An empty last name leaves message_sender unset, not set with empty names, and the first name
    // is then ignored. "Owned two" is built this way, and its sender cell is expected to be blank.
    if (*last) {
        record.mutable_message_sender()->set_user_last_name(last);
        record.mutable_message_sender()->set_user_first_name(first);
    }
    return record;
}

// Reads one column from top to bottom. A cell without an item adds a null string, so the list has
// one entry for each row. Qt compares null and empty strings as equal, so a missing item and a
// blank one look alike to the tests.
QStringList column(const QTableWidget &table, int col)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << (table.item(row, col) ? table.item(row, col)->text() : QString());
    return texts;
}

class MessageSearchDialogTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        logOn();
        // Both requests must name this UserId as their user. The second argument stands where the
        // store fixture passes a home folder id.
        setLoggedOnUser(UserId, 100);
        // The handler ignores the request, so these two messages come back whatever the criteria
        // are. Tests that need another answer register a handler or a refusal over this one before
        // they click.
        m_server.on<vd::SelectMessageRequest, vd::SelectMessageReply>(
            common::Opcode::SelectMessage, [](const vd::SelectMessageRequest &) {
                vd::SelectMessageReply reply;
                *reply.add_message() = message(1, "Owned one", "Doe", "Jane");
                *reply.add_message() = message(2, "Owned two", "", "");
                return reply;
            });
        m_server.on<vd::SelectMessageUserRequest, vd::SelectMessageUserReply>(
            common::Opcode::SelectMessageUser, [](const vd::SelectMessageUserRequest &) {
                vd::SelectMessageUserReply reply;
                *reply.add_message() = message(3, "Received", "Adams", "Bob", true);
                return reply;
            });
    }
};

TEST_F(MessageSearchDialogTest, EachRowFillsTheFieldOfItsSubjectAndPredicateInBothRequests)
{
    // A date criterion is sent as the start of that day in UTC. With the local zone set to UTC,
    // May 1st stays "2024-05-01 00:00:00"; in a zone ahead of UTC it would fall on the evening
    // before.
    const ScopedTimeZone utc("UTC");
    const QDate day(2024, 5, 1);
    const struct
    {
        int subject;
        int predicate;
        QString text;
        // The field numbers follow a pattern in this table: within a subject each predicate is 10
        // further on, and the user request's number is 20 above the message request's. Subject 1
        // with predicate 2 gives 1120 + 20 = 1140, and 1160 in the user request.
        int messageField;
        int messageUserField;
        std::string value;
    } cases[] = {
        {0, 0, "Doe", 1080, 1100, "Doe"},
        {0, 1, "Doe", 1090, 1110, "Doe"},
        {0, 2, "D%", 1100, 1120, "D%"},
        {0, 3, "D%", 1110, 1130, "D%"},
        {1, 0, "Hi", 1120, 1140, "Hi"},
        {1, 1, "Hi", 1130, 1150, "Hi"},
        {1, 2, "H%", 1140, 1160, "H%"},
        {1, 3, "H%", 1150, 1170, "H%"},
        {2, 0, "body", 1280, 1300, "body"},
        {3, 0, "", 1160, 1180, "2024-05-01 00:00:00"},
        {3, 1, "", 1170, 1190, "2024-05-01 00:00:00"},
        {3, 2, "", 1180, 1200, "2024-05-01 00:00:00"},
        {3, 3, "", 1190, 1210, "2024-05-01 00:00:00"},
        {3, 4, "", 1200, 1220, "2024-05-01 00:00:00"},
        {3, 5, "", 1210, 1230, "2024-05-01 00:00:00"},
        {4, 0, "", 1220, 1240, "2024-05-01 00:00:00"},
        {4, 1, "", 1230, 1250, "2024-05-01 00:00:00"},
        {4, 2, "", 1240, 1260, "2024-05-01 00:00:00"},
        {4, 3, "", 1250, 1270, "2024-05-01 00:00:00"},
        {4, 4, "", 1260, 1280, "2024-05-01 00:00:00"},
        {4, 5, "", 1270, 1290, "2024-05-01 00:00:00"},
    };
    MessageSearchDialog dialog(FolderId, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.messageField);
        // An empty text marks a date case, which gets the day; the others get an invalid QDate and
        // are judged by their text alone.
        setCriteria(*dialog.criteria()->getStandardItemModel(),
                    {{c.subject, c.predicate, c.text, c.text.isEmpty() ? day : QDate()}});
        // Both requests are built straight from the criteria, without a click, so no reply plays a
        // part here.
        const vd::SelectMessageRequest request = dialog.getSelectMessageRequest();
        const vd::SelectMessageUserRequest userRequest = dialog.getSelectMessageUserRequest();
        // Compared with a list of exactly one value, so a field left unset or filled twice fails
        // as well.
        EXPECT_EQ(values(request, c.messageField), std::vector<std::string>{c.value});
        EXPECT_EQ(values(userRequest, c.messageUserField), std::vector<std::string>{c.value});
        EXPECT_EQ(request.message_folder_id(), FolderId);
        EXPECT_EQ(userRequest.message_user_message_folder_id(), FolderId);
    }
}

TEST_F(MessageSearchDialogTest, SendersAndSubjectsAreCutOnWholeCharacters)
{
    // One character in the QString but two bytes in UTF-8, which is what lets a byte limit fall in
    // the middle of it.
    const QString eAcute = QString::fromUtf8("\xC3\xA9");
    const struct
    {
        int subject;
        QString text;
        int field;
        // The limits are 64 bytes for a sender and 256 for a subject. 63 letters and the accented
        // one make 65 bytes, so the whole last character goes and 63 remain; a cut at byte 64
        // would leave half a character. Likewise 255 + 2 = 257 bytes come down to 255.
        std::string expected;
    } cases[] = {
        {0, QString(70, 's'), 1080, std::string(64, 's')},
        {0, QString(63, 's') + eAcute, 1080, std::string(63, 's')},
        {1, QString(300, 't'), 1120, std::string(256, 't')},
        {1, QString(255, 't') + eAcute, 1120, std::string(255, 't')},
    };
    MessageSearchDialog dialog(FolderId, nullptr);
    for (const auto &c : cases) {
        // The four expected lengths differ (64, 63, 256 and 255), so the length alone names the
        // failing case.
        SCOPED_TRACE(c.expected.size());
        setCriteria(*dialog.criteria()->getStandardItemModel(), {{c.subject, 0, c.text, {}}});
        EXPECT_EQ(values(dialog.getSelectMessageRequest(), c.field), std::vector<std::string>{c.expected});
    }
}

TEST_F(MessageSearchDialogTest, ListsBothRepliesInTurnForTheSessionUser)
{
    MessageSearchDialog dialog(FolderId, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search for Messages"));
    // The table is read right after the click without any waiting, so both requests must have been
    // answered by the time it returns.
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    EXPECT_EQ(column(*dialog.results(), 1), (QStringList{"Owned one", "Owned two", "Received"}));
    EXPECT_EQ(column(*dialog.results(), 0), (QStringList{"Doe, Jane", "", "Adams, Bob"}));
    // Shown isolated, so that a sender's marks turn only the sender.
    auto *delegate = qobject_cast<QStyledItemDelegate *>(dialog.results()->itemDelegate());
    // The cast gives null for a delegate of another type; the assertion stops the test before the
    // pointer is used.
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(dialog.results()->item(0, 0)->text(), QLocale()),
              QStringLiteral("\u2068Doe, Jane\u2069"));

    // One click must send each request exactly once. The sizes are asserted first because the
    // elements are read by index below.
    const auto owned = sent<vd::SelectMessageRequest>(common::Opcode::SelectMessage);
    const auto received = sent<vd::SelectMessageUserRequest>(common::Opcode::SelectMessageUser);
    ASSERT_EQ(owned.size(), 1U);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(owned[0].message_user_id(), UserId);
    EXPECT_EQ(received[0].message_user_user_id(), UserId);

    // The second call must add to the selection, not replace it. The messages are expected in the
    // order they were selected, id 3 from row 2 before id 1 from row 0, not in the order of the
    // table.
    dialog.results()->selectRow(2);
    dialog.results()->selectRow(0);
    const vd::Messages chosen = dialog.selectedMessages();
    ASSERT_EQ(chosen.message_size(), 2);
    EXPECT_EQ(chosen.message(0).message_id(), 3);
    EXPECT_EQ(chosen.message(1).message_id(), 1);
}

TEST_F(MessageSearchDialogTest, ARefusedFirstRequestIsShownAndTheSecondStillLists)
{
    // Only the first request is refused; the handler from SetUp still answers the second with
    // "Received".
    m_server.refuse(common::Opcode::SelectMessage, 3, 7);
    MessageSearchDialog dialog(FolderId, nullptr);
    ModalDialogHelper helper;
    // The press has to be arranged before the click, because the modal box opens while the click
    // is still being handled and would otherwise wait for an answer.
    helper.pressButton(QDialogButtonBox::Ok);
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_EQ(helper.seen()[0].text,
              QStringLiteral("The search could not be completed. Please try again later."));
    EXPECT_EQ(column(*dialog.results(), 1), (QStringList{"Received"}));
}

// A search that finds nothing says so; one whose request failed has told
// that instead, and one that found messages says nothing more.
TEST_F(MessageSearchDialogTest, ASearchThatFindsNothingSaysSo)
{
    const QString noneFound = QStringLiteral("No messages found.");
    const QString failed = QStringLiteral("The search could not be completed. Please try again later.");
    const struct
    {
        const char *what;
        bool ownedFound;
        bool ownedRefused;
        // The texts of the boxes expected, in order; their number also decides how many presses of
        // Ok are arranged.
        QStringList boxes;
    } cases[] = {
        {"both empty", false, false, {noneFound}},
        {"owned refused, nothing received", false, true, {failed}},
        {"owned found", true, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The handlers outlive a case, so each one sets up both requests anew. The case after the
        // refused one expects a message again, so registering a handler must also lift the
        // refusal.
        if (c.ownedRefused) {
            m_server.refuse(common::Opcode::SelectMessage, 3, 7);
        } else {
            // Copied so that the handler holds its own bool and not a reference into the loop.
            const bool found = c.ownedFound;
            m_server.on<vd::SelectMessageRequest, vd::SelectMessageReply>(
                common::Opcode::SelectMessage, [found](const vd::SelectMessageRequest &) {
                    vd::SelectMessageReply reply;
                    if (found)
                        *reply.add_message() = message(1, "Owned one", "Doe", "Jane");
                    return reply;
                });
        }
        // Replaces the reply from SetUp, whose "Received" would keep any case from finding
        // nothing.
        m_server.on<vd::SelectMessageUserRequest, vd::SelectMessageUserReply>(
            common::Opcode::SelectMessageUser,
            [](const vd::SelectMessageUserRequest &) { return vd::SelectMessageUserReply(); });
        MessageSearchDialog dialog(FolderId, nullptr);
        ModalDialogHelper helper;
        for (int box = 0; box < c.boxes.size(); ++box)
            helper.pressButton(QDialogButtonBox::Ok);
        QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
        ASSERT_TRUE(helper.waitUntilDone());
        // The whole list is compared, so a box too many fails just as a missing one does, as when
        // "No messages found." follows a failure.
        QStringList shown;
        for (const ModalDialogHelper::Seen &seen : helper.seen())
            shown << seen.text;
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(dialog.results()->rowCount(), c.ownedFound ? 1 : 0);
    }
}

// Either request of a search that failed, each way it can fail (a refusing
// SQLSTATE among them): told with why, never as "No messages found.", and
// the other request's messages still listed, but after a session the server
// forgot, which ends the search.
TEST_F(MessageSearchDialogTest, AFailedRequestIsToldWithWhyAndNeverAsNothingFound)
{
    const struct
    {
        int major;
        // Used only in the trace; the failure is armed by the major code alone.
        int minor;
        QStringList listed; // what the other request lists
    } requests[] = {
        {common::Opcode::SelectMessage, common::Opcode::Default, {"Received"}},
        {common::Opcode::SelectMessageUser, common::Opcode::Default, {"Owned one", "Owned two"}},
    };
    for (const auto &request : requests) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << "(" << request.major << ", " << request.minor << "), " << failure.name);
            // Armed before the click and for this one opcode, so the other request of the same
            // search is answered as usual.
            failure.failNext(m_server, request.major);
            // A new dialog in each round keeps rows listed by an earlier round out of the check.
            MessageSearchDialog dialog(FolderId, nullptr);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_EQ(helper.seen()[0].text,
                      QStringLiteral("The search could not be completed. Please try again later."));
            EXPECT_TRUE(helper.seen()[0].shownInformativeText.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].shownInformativeText.toStdString();
            // A session the server forgot would fail the second request
            // alike: it is not sent, and the failure told once.
            const bool secondNotSent =
                ForgetsSession(failure) && request.major == common::Opcode::SelectMessage;
            EXPECT_EQ(column(*dialog.results(), 1), secondNotSent ? QStringList() : request.listed);
            // Undoes what the failure left behind, a forgotten session among them, so that the
            // next round meets only its own failure.
            recoverFrom(failure);
        }
    }
}

// After a restart the server holds no session: the first request finds
// that and is told; the second would only say it again, and is not sent.
TEST_F(MessageSearchDialogTest, ASessionTheServerForgotIsToldOnce)
{
    m_account->restart();
    MessageSearchDialog dialog(FolderId, nullptr);
    // Counted before the click, so that an unchanged number afterwards shows that this search did
    // not send the second request.
    const std::size_t received = bodiesSent(common::Opcode::SelectMessageUser).size();
    const auto box = TheBoxThatTells([&] { QTest::mouseClick(dialog.searchButton(), Qt::LeftButton); });
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->shownInformativeText.contains(QStringLiteral("session has ended")))
        << box->shownInformativeText.toStdString();
    EXPECT_EQ(bodiesSent(common::Opcode::SelectMessageUser).size(), received);
    EXPECT_EQ(dialog.results()->rowCount(), 0);
}

} // namespace

namespace {

class MessageSearchStoreTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        logOn();
        setLoggedOnUser(UserId, StandInDemoData::JaneHomeFolderId);
    }
};

TEST_F(MessageSearchStoreTest, TheStandInListsOnlyTheMessagesOfTheFolderThatMatch)
{
    MessageSearchDialog dialog(StandInDemoData::InboxFolderId, nullptr);
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    // The search without criteria must list at least two messages, or finding just one below would
    // not show that the criterion narrowed anything.
    ASSERT_GE(dialog.results()->rowCount(), 2);
    setCriteria(*dialog.criteria()->getStandardItemModel(), {{1, 0, "Welcome", {}}});
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    // The second search must also clear the rows of the first, since the list is compared as a
    // whole.
    EXPECT_EQ(column(*dialog.results(), 1), (QStringList{"Welcome"}));
}

// The sender as the results write her, or as a person names her, and a day
// in a zone two hours ahead of UTC, find Jane's messages of that sender and
// that day, and Not equal the others.
TEST_F(MessageSearchStoreTest, TheStandInFindsASenderByHerNamesAndADayAsAWhole)
{
    const ScopedTimeZone berlin("Europe/Berlin");
    MessageSearchDialog dialog(StandInDemoData::InboxFolderId, nullptr);
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    // The row is looked up by its subject, so the order of the results does not matter. indexOf
    // gives -1 when the message is missing, which the assertion catches before the row is used.
    const int budget =
        static_cast<int>(column(*dialog.results(), 1).indexOf(QStringLiteral("Budget questions")));
    ASSERT_GE(budget, 0);
    // Taken as a copy before the searches below replace the rows.
    const QString listed = dialog.results()->item(budget, 0)->text();
    const struct
    {
        Criterion criterion;
        QStringList found;
    } cases[] = {
        {{0, 0, listed, {}}, {"Budget questions"}},
        {{0, 0, "Ann Smith", {}}, {"Budget questions"}},
        {{0, 0, "ASMITH", {}}, {"Budget questions"}},
        {{0, 1, listed, {}}, {"Welcome"}},
        {{0, 2, "%roe%", {}}, {"Welcome"}},
        // July 2nd there runs from 22:00 UTC on July 1st.
        {{3, 0, {}, QDate(2024, 7, 2)}, {"Budget questions"}},
        {{3, 1, {}, QDate(2024, 7, 2)}, {"Welcome"}},
        {{3, 0, {}, QDate(2024, 7, 1)}, {"Welcome"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.criterion.subject << ", " << c.criterion.predicate << ", "
                     << c.criterion.text.toStdString() << c.criterion.date.toString().toStdString());
        // Each criterion must replace the one before. If "equal" and "not equal" to the same
        // sender were both in force, no message could match, yet "Welcome" is expected.
        setCriteria(*dialog.criteria()->getStandardItemModel(), {c.criterion});
        QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
        EXPECT_EQ(column(*dialog.results(), 1), c.found);
    }
}

} // namespace
