// The message browser against the stand-in, opened from the console as a user
// does: the listings of the root and of a folder, every action's request, the
// mode table, replies with two browsers open (each listing taken only by the
// browser that asked, changes reaching both), refusals told and never shown
// as done, and the browsers' share in opening a received message.
#include "product/client/view/message/messagebrowserview.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/settingskeys.h"
#include "core/proxy/publicuser.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "gui/componentjoin.h"
#include "gui/dialog/messagesearchdialog.h"
#include "gui/list/listitem.h"
#include "gui/text/textreader.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "messagetestdata.h"
#include "network/codes.h"
#include "openmessagerequest3.pb.h"
#include "product/client/view/message/messageeditorview.h"
#include "product/client/view/message/messagereaderview.h"
#include "schema/metatypes.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "support/client/busrecorder.h"
#include "support/client/othersession.h"
#include "support/client/serverfailures.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/residentmemory.h"
#include "support/shownlabeltext.h"
#include "support/watchdog.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using View = MessageBrowserView;
using common::Opcode;

namespace {

// In the order the list shows them once the root is clicked, which the equality checks rely on.
// Inbox gives "Budget questions" and "Welcome", both received, and Sent gives the other three,
// which are Jane's own.
const QStringList AllSubjects{"FW: Welcome", "RE: Budget questions", "Budget questions", "Re: Welcome",
                              "Welcome"};

class MessageBrowserViewTest : public ConsoleWindowTest
{
public:
    void SetUp() override
    {
        // The base fixture goes first, because the server, the console and m_component used below
        // are its own.
        ConsoleWindowTest::SetUp();
        logOnAs();
        // Another window on the bus, as the message editor and reader are.
        ASSERT_TRUE(bus::joinBelow(&m_otherWindow, m_component->getViewConnector()));
    }

    // For the change table's plain functions, which reach the store only through a reference to
    // the test.
    StandInStore &store() { return m_store; }

    View *openBrowser()
    {
        // The result is null when no window came up, so callers assert it before use. After two
        // calls the second browser is the active one, and tests that act on the first name it
        // through its own WindowHarness.
        View *browser = openThroughConsole<View>(QStringLiteral("messageBrowserAction"));
        if (browser)
            QApplication::setActiveWindow(browser);
        return browser;
    }

    static QTreeWidgetItem *folderItem(View *browser, const QString &name)
    {
        QTreeWidgetItem *root = browser->sidePane()->topLevelItem(0);
        // The root answers to its own text, "Messages", so clickFolder can select the root and its
        // folders alike. Below it only one level is looked at, and the first folder of that name
        // wins.
        if (name == root->text(0))
            return root;
        for (int child = 0; child < root->childCount(); ++child)
            if (root->child(child)->text(0) == name)
                return root->child(child);
        return nullptr;
    }

    static QStringList folders(View *browser)
    {
        QStringList names;
        QTreeWidgetItem *root = browser->sidePane()->topLevelItem(0);
        for (int child = 0; child < root->childCount(); ++child)
            names << root->child(child)->text(0);
        return names;
    }

    static void clickFolder(View *browser, const QString &name)
    {
        QTreeWidgetItem *item = folderItem(browser, name);
        // A fatal assertion in a helper ends the helper and not the test: a missing folder is
        // reported, nothing is clicked, and the caller goes on with the old listing.
        ASSERT_TRUE(item) << name.toStdString();
        QTest::mouseClick(browser->sidePane()->viewport(), Qt::LeftButton, {},
                          browser->sidePane()->visualItemRect(item).center());
    }

    // Only the top-level rows are messages; the rows below them hold the permissions that
    // tickPermission changes.
    static QStringList subjects(View *browser)
    {
        QStringList result;
        for (int row = 0; row < browser->mainPane()->topLevelItemCount(); ++row)
            result << browser->mainPane()->topLevelItem(row)->text(
                MessageBrowserMainPaneTreeWidget::SubjectColumn);
        return result;
    }

    // Matches the whole subject and gives the first such row, or null. Listing a folder anew
    // replaces the rows, so callers look the item up again after a folder click instead of keeping
    // the pointer.
    static QTreeWidgetItem *messageItem(View *browser, const QString &subject)
    {
        MessageBrowserMainPaneTreeWidget *list = browser->mainPane();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(MessageBrowserMainPaneTreeWidget::SubjectColumn) == subject)
                return list->topLevelItem(row);
        return nullptr;
    }

    static void clickMessage(View *browser, const QString &subject)
    {
        QTreeWidgetItem *item = messageItem(browser, subject);
        ASSERT_TRUE(item) << subject.toStdString();
        // The rectangle is relative to the viewport, so the row must be scrolled into view before
        // its place is asked for.
        browser->mainPane()->scrollToItem(item);
        // Inside the first column: the row is wider than the pane.
        const QRect rect = browser->mainPane()->visualItemRect(item);
        // The row's height serves as the distance from its left edge: a row 20 pixels high is
        // clicked 20 pixels in, halfway down, which stays inside the pane however wide the columns
        // are.
        QTest::mouseClick(browser->mainPane()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + rect.height(), rect.center().y()));
    }

    // Gives Richard's welcome the body `html` and shows it in the reader
    // pane, as a click on it does once the folder is listed anew.
    void showWelcomeWith(View *browser, const std::string &html, const char *name)
    {
        // The body is changed behind the browser's back, in the store only.
        messagetestdata::setBody(store(), D::WelcomeMessageId, html);
        // Going to Sent and back makes the browser ask for the Inbox again; otherwise it would
        // show the body it had listed before the store was changed.
        clickFolder(browser, QStringLiteral("Sent"));
        clickFolder(browser, QStringLiteral("Inbox"));
        // Made after the two listings and alive to the end of the function, so the 180 seconds
        // cover the showing of the body alone.
        const Watchdog watchdog(std::chrono::seconds(180), std::string("showing ") + name);
        clickMessage(browser, QStringLiteral("Welcome"));
    }

    // Ticks the first permission leaf of the message: an unsaved change.
    static void tickPermission(View *browser, const QString &subject)
    {
        QTreeWidgetItem *item = messageItem(browser, subject);
        // A permission sits two levels below its message: the message's row, then a group, then
        // the leaf with the check box.
        ASSERT_TRUE(item && item->child(0) && item->child(0)->child(0));
        QTreeWidgetItem *leaf = item->child(0)->child(0);
        // Turned round rather than set, so it is a change whichever state the leaf starts in. A
        // second call on the same message would take the first one back.
        leaf->setCheckState(0, leaf->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Setting the check state from code is not a click. Making the leaf current and raising
        // itemClicked give the list the signals that a user's click would bring.
        browser->mainPane()->setCurrentItem(leaf);
        emit browser->mainPane()->itemClicked(leaf, 0);
    }

    // Answers the folder-name input with this text.
    static void answerName(ModalDialogHelper &helper, const QString &name)
    {
        // Answers have to be queued before the action is triggered: the input is modal, and the
        // trigger does not return until it is answered. The name is captured by value because the
        // step runs later, after the caller's argument may be gone.
        helper.run(
            [name](QWidget *modal) {
                auto *dialog = qobject_cast<QInputDialog *>(modal);
                ASSERT_TRUE(dialog);
                dialog->setTextValue(name);
                dialog->accept();
            },
            QStringLiteral("name the folder ") + name);
    }

    // Presses the search's Search button once the step has returned, so that
    // a box the search shows is the next step's.
    static void pressSearch(ModalDialogHelper &helper)
    {
        helper.run(
            [](QWidget *modal) {
                // The zero timer lets the click run from the event loop. The button is the timer's
                // context object, so the click is dropped if the dialog has gone by then.
                QTimer::singleShot(0, qobject_cast<MessageSearchDialog *>(modal)->searchButton(),
                                   &QPushButton::click);
            },
            QStringLiteral("search"));
    }

    // Recipient 0 names the sender's own record, and a user id names the copy that user received.
    // A record that does not exist comes back as an empty message, so a deleted or mistyped one
    // fails the caller's comparison instead of crashing it.
    vd::Message storedMessage(std::int32_t id, std::int32_t recipient = 0) const
    {
        const auto message = m_store.find<vd::Message>(StandInStore::key(id, recipient));
        return message ? *message : vd::Message();
    }

    // The requests the browser sent on the bus, those without a reply included.
    static std::vector<BusRecorder::Heard> requestsOf(const BusRecorder &recorder, int majorOpcode)
    {
        // Selects by major opcode alone and keeps the order heard. A save and a move of an own
        // message share UpdateMessage and differ in the minor opcode, which is left for the caller
        // to check.
        std::vector<BusRecorder::Heard> found;
        for (const BusRecorder::Heard &heard : recorder.heard())
            if (heard.kind == "request" && heard.majorOpcode == majorOpcode)
                found.push_back(heard);
        return found;
    }

    // Emitting its deliverRequest puts a request on the bus as if another window had sent it, so
    // the tests can act for an editor or a reader without opening one.
    BusRecorder m_otherWindow;
};

TEST_F(MessageBrowserViewTest, TheRootListsFoldersAndEveryMessageOrOnlyTheRootsByTheOption)
{
    // Unset, 0 and 2 list every message; of these values only 1 limits the listing to what is
    // filed in the root itself.
    const struct
    {
        QVariant activationMode;
        bool rootOnly;
    } cases[] = {{QVariant(), false}, {0, false}, {1, true}, {2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.activationMode.toString().toStdString());
        // Set before the window opens, and a new browser is opened for each value.
        Settings::instance().setValue(QString::fromLatin1(settingskeys::MessageBrowserActivationMode),
                                      c.activationMode);
        View *browser = openBrowser();
        ASSERT_TRUE(browser);
        EXPECT_TRUE(browser->windowTitle().startsWith(QStringLiteral("Message Browser [")));
        // Opening the window lists nothing yet; the first click on a folder does.
        EXPECT_TRUE(subjects(browser).isEmpty());
        clickFolder(browser, QStringLiteral("Messages"));
        EXPECT_EQ(folders(browser), (QStringList{"Inbox", "Sent"}));

        const auto folderReads = sent<vd::SelectMessageFolderRequest>(Opcode::SelectMessageFolder);
        // sent() gathers the requests of the whole test, the earlier cases included, so the last
        // one is the one this case's click caused.
        ASSERT_FALSE(folderReads.empty());
        EXPECT_EQ(folderReads.back().message_folder_user_id(), UserId);
        EXPECT_EQ(folderReads.back().message_folder_parent_id(), D::JaneMessageHomeFolderId);
        const auto own = sent<vd::SelectMessageRequest>(Opcode::SelectMessage);
        // The list's own addressee look-ups name a message; the listing does not.
        std::vector<vd::SelectMessageUserRequest> received;
        for (const auto &request : sent<vd::SelectMessageUserRequest>(Opcode::SelectMessageUser))
            if (!request.has_message_user_message_id())
                received.push_back(request);
        ASSERT_FALSE(own.empty() || received.empty());
        EXPECT_EQ(own.back().message_user_id(), UserId);
        EXPECT_EQ(received.back().message_user_user_id(), UserId);
        // The folder id is what narrows a listing: a request without it asks for all of the user's
        // messages. The two requests, for own and for received messages, have to agree, or the
        // root would show a mixture.
        EXPECT_EQ(own.back().has_message_folder_id(), c.rootOnly);
        EXPECT_EQ(received.back().has_message_user_message_folder_id(), c.rootOnly);
        // Nothing of Jane's lies in the root itself.
        EXPECT_EQ(subjects(browser), c.rootOnly ? QStringList() : AllSubjects);
        browser->close();
    }
}

// Bodies another user wrote, whose layout would take the client minutes or
// its memory, show in the reader pane at once within a bounded memory when the message is clicked, their
// deepest words kept.
TEST_F(MessageBrowserViewTest, AHostileBodyShowsInTheReaderPanePromptly)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    for (const hostilehtml::Body &body : hostilehtml::Bodies()) {
        SCOPED_TRACE(body.name);
        // The folder is left and entered again for each body, so that the click shows the body
        // just stored and not one listed earlier.
        messagetestdata::setBody(store(), D::WelcomeMessageId, body.html);
        clickFolder(browser, QStringLiteral("Sent"));
        clickFolder(browser, QStringLiteral("Inbox"));
        // Counting starts after the folder has been listed again, so only the showing of the body
        // goes towards the bound. The inner braces end the watchdog before the memory is read.
        const residentmemory::PeakGrowth growth;
        {
            const Watchdog watchdog(std::chrono::seconds(180), std::string("showing ") + body.name);
            clickMessage(browser, QStringLiteral("Welcome"));
        }
        EXPECT_LT(growth.kib(), hostilehtml::MemoryBoundKiB);
        // The word from the innermost part of the body must still be there: a body that was quick
        // to show because its depth was cut away would fail.
        EXPECT_TRUE(browser->chainViewer()->toPlainText().contains(QLatin1String(body.deepestWord)));
    }
}

// The reader pane says so when it shows a body the gate simplified, and
// says nothing of a body shown as written.
TEST_F(MessageBrowserViewTest, TheReaderPaneSaysWhenABodyWasSimplified)
{
    // The notice is looked for by its English words.
    SKIP_WITHOUT_ENGLISH_TEXTS();
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    for (const hostilehtml::ToldBody &body : hostilehtml::ToldBodies()) {
        SCOPED_TRACE(body.name);
        showWelcomeWith(browser, body.html, body.name);
        // Checked in both directions: a simplified body without the notice fails, and so does the
        // notice over a body shown as it was written.
        EXPECT_EQ(browser->chainViewer()->toPlainText().contains(QStringLiteral("Simplified to open")),
                  body.told);
    }
}

TEST_F(MessageBrowserViewTest, AFolderListsItsOwnAndReceivedMessages)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    clickFolder(browser, QStringLiteral("Inbox"));
    EXPECT_EQ(subjects(browser), (QStringList{"Budget questions", "Welcome"}));
    const auto own = sent<vd::SelectMessageRequest>(Opcode::SelectMessage);
    // Here the request does carry a folder id, unlike the root's listing under the default option.
    EXPECT_EQ(own.back().message_folder_id(), D::InboxFolderId);
    clickFolder(browser, QStringLiteral("Sent"));
    EXPECT_EQ(subjects(browser), (QStringList{"FW: Welcome", "RE: Budget questions", "Re: Welcome"}));

    // The pane shows the chain and not only the message clicked: "Thank you." is the reply's own
    // text, and "Two documents for you." comes from the welcome it answers.
    clickMessage(browser, QStringLiteral("Re: Welcome"));
    EXPECT_TRUE(browser->chainViewer()->toPlainText().contains(QStringLiteral("Thank you.")));
    EXPECT_TRUE(browser->chainViewer()->toPlainText().contains(QStringLiteral("Two documents for you.")));
}

// The subject is the column a person reads first: at the default size it is
// shown whole, a subject of usual length included, and the other columns
// yield first; a wide window shows every column whole.
TEST_F(MessageBrowserViewTest, TheSubjectIsReadableWholeAtTheDefaultSize)
{
    // Stored before a browser opens, so both sizes list it. It has 31 characters, where the
    // longest of AllSubjects, "RE: Budget questions", has 20.
    vd::Message renamed = storedMessage(D::BudgetReplyMessageId);
    renamed.set_message_subject("Plans for the autumn conference");
    ASSERT_TRUE(m_store.update(renamed).done());
    const struct
    {
        const char *size;
        QSize resized; // invalid: as the window opens
        bool everyColumnWhole;
    } cases[] = {{"default", QSize(), false}, {"wide", QSize(1600, 900), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        View *browser = openBrowser();
        ASSERT_TRUE(browser);
        if (c.resized.isValid())
            browser->resize(c.resized);
        clickFolder(browser, QStringLiteral("Messages"));
        MessageBrowserMainPaneTreeWidget *list = browser->mainPane();
        // Names are looked up in the background after the listing and can still change the column
        // widths. The widths are measured once none is pending, with one more round of events for
        // the layout that follows the last name.
        while (list->namesPending())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_GE(list->topLevelItemCount(), 5);
        const QHeaderView *header = list->header();
        const int left = header->sectionViewportPosition(MessageBrowserMainPaneTreeWidget::SubjectColumn);
        const int width = header->sectionSize(MessageBrowserMainPaneTreeWidget::SubjectColumn);
        EXPECT_GE(left, 0);
        // The column must lie wholly inside the viewport without scrolling: one that starts at 250
        // and is 200 wide needs a viewport of at least 450 pixels.
        EXPECT_LE(left + width, list->viewport()->width()) << "the subject is cut by the pane's edge";
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = list->topLevelItem(row);
            // The names show at least their first dozen characters.
            for (const int column :
                 {MessageBrowserMainPaneTreeWidget::ToColumn, MessageBrowserMainPaneTreeWidget::FromColumn}) {
                const QFontMetrics metrics(item->font(column));
                SCOPED_TRACE(item->text(column).toStdString());
                // The smaller of two widths is asked for: a short name must show whole, while a
                // long one may be cut, but not below twelve average characters.
                EXPECT_GE(header->sectionSize(column), std::min(metrics.horizontalAdvance(item->text(column)),
                                                                metrics.averageCharWidth() * 12));
            }
            for (int column = 0; column < MessageBrowserMainPaneTreeWidget::ColumnCount; ++column) {
                // At the default size only the subject has to be whole; the wide window asks it of
                // every column.
                if (column != MessageBrowserMainPaneTreeWidget::SubjectColumn && !c.everyColumnWhole)
                    continue;
                SCOPED_TRACE(item->text(column).toStdString());
                EXPECT_GE(header->sectionSize(column),
                          QFontMetrics(item->font(column)).horizontalAdvance(item->text(column)));
            }
        }
        browser->close();
        // A closed browser is deleted later, through a posted event. Sending it here destroys the
        // window before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each action's request as the bus carries it: opcode, purpose tag and body.
TEST_F(MessageBrowserViewTest, EveryActionSendsItsRequest)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    BusRecorder recorder;
    recorder.listenTo(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    WindowHarness harness(browser);

    // act queues the answers and performs the steps, and check parses the body of the one request
    // they caused. The rows run in order against the same store: the first creates "Projects" and
    // the last deletes it, and the messages are deleted only after the rows that open and move
    // messages.
    struct Row
    {
        const char *name;
        std::function<void(ModalDialogHelper &)> act;
        int major;
        int minor;
        std::function<void(const std::string &)> check;
    };
    // A trigger that fails is noted without ending the row, and the count of requests then fails
    // as well.
    const auto trigger = [&harness](const char *action) {
        EXPECT_TRUE(harness.trigger(QString::fromLatin1(action)));
    };
    const Row rows[] = {
        {"new folder",
         [&](ModalDialogHelper &helper) {
             answerName(helper, QStringLiteral("Projects"));
             trigger("newMessageFolderAction");
         },
         Opcode::InsertMessageFolder, 1,
         [](const std::string &body) {
             vd::InsertMessageFolderRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             const vd::MessageFolder &folder = request.message_folder();
             // A new folder goes out without an id, since the id comes from the server.
             EXPECT_FALSE(folder.has_message_folder_id());
             EXPECT_EQ(folder.message_folder_user_id(), UserId);
             EXPECT_EQ(folder.message_folder_parent_id(), D::JaneMessageHomeFolderId);
             EXPECT_EQ(folder.message_folder_name(), "Projects");
             EXPECT_EQ(folder.message_folder_security_descriptor().active(), 1);
             EXPECT_EQ(folder.message_folder_security_descriptor().expiration_date(), "9999-12-31 00:00:00");
         }},
        {"rename folder",
         [&](ModalDialogHelper &helper) {
             clickFolder(browser, QStringLiteral("Sent"));
             // The name stays the same: the request is sent even so, and the folder list is left
             // as the other rows find it.
             answerName(helper, QStringLiteral("Sent"));
             trigger("editMessageFolderAction");
         },
         Opcode::UpdateMessageFolder, 1,
         [](const std::string &body) {
             vd::UpdateMessageFolderRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             EXPECT_EQ(request.message_folder().message_folder_id(), D::SentFolderId);
             EXPECT_EQ(request.message_folder().message_folder_name(), "Sent");
         }},
        {"save permissions",
         [&](ModalDialogHelper &) {
             tickPermission(browser, QStringLiteral("Re: Welcome"));
             trigger("saveAction");
         },
         Opcode::UpdateMessage, 1,
         [](const std::string &body) {
             vd::UpdateMessageRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             // The whole message goes with a permission save, its subject included, unlike the
             // move further down.
             EXPECT_EQ(request.message().message_id(), D::ReplyMessageId);
             EXPECT_EQ(request.message().message_subject(), "Re: Welcome");
         }},
        {"edit an own message",
         [&](ModalDialogHelper &) {
             clickMessage(browser, QStringLiteral("Re: Welcome"));
             trigger("editMessageAction");
         },
         Opcode::OpenMessageEditor, 1,
         [](const std::string &body) {
             vd::OpenMessageRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             EXPECT_EQ(request.message().message_id(), D::ReplyMessageId);
         }},
        {"read a received message",
         [&](ModalDialogHelper &) {
             // The same action as in the row before, but on a received message: it asks for the
             // reader where an own message gets the editor.
             clickMessage(browser, QStringLiteral("Welcome"));
             trigger("editMessageAction");
         },
         Opcode::OpenMessageReader, 1,
         [](const std::string &body) {
             vd::OpenMessageRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             EXPECT_EQ(request.message().message_id(), D::WelcomeMessageId);
             // This mark goes with the message and tells the receiver that it is the user's copy
             // and not an own message.
             EXPECT_TRUE(request.message().message_user_is_recipient());
         }},
        {"move an own message",
         [&](ModalDialogHelper &) {
             // Called straight, in the place of a drop on the folder pane.
             browser->moveMessage(storedMessage(D::ReplyMessageId), D::InboxFolderId);
         },
         Opcode::UpdateMessage, Opcode::MoveMessage,
         [](const std::string &body) {
             vd::UpdateMessageRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             EXPECT_EQ(request.message().message_id(), D::ReplyMessageId);
             EXPECT_EQ(request.message().message_folder_id(), D::InboxFolderId);
             // A move names the message and its new folder and leaves the subject out, so it
             // cannot put an old listing's text over the stored one. Major opcode UpdateMessage
             // with minor MoveMessage tells it from a save.
             EXPECT_FALSE(request.message().has_message_subject());
         }},
        {"move a received message",
         [&](ModalDialogHelper &) {
             // For a received message the folder is kept on the addressee row and not on the
             // message, so the request is UpdateMessageUser, and the sender's own filing is
             // untouched.
             browser->moveMessage(storedMessage(D::WelcomeMessageId, UserId), D::SentFolderId);
         },
         Opcode::UpdateMessageUser, Opcode::MoveMessage,
         [](const std::string &body) {
             vd::UpdateMessageUserRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             EXPECT_EQ(request.message().message_user_message_id(), D::WelcomeMessageId);
             EXPECT_EQ(request.message().message_user_user_id(), UserId);
             EXPECT_EQ(request.message().message_user_message_folder_id(), D::SentFolderId);
         }},
        {"delete a received message",
         [&](ModalDialogHelper &helper) {
             clickMessage(browser, QStringLiteral("Budget questions"));
             helper.pressButton(QDialogButtonBox::Ok);
             trigger("deleteMessageAction");
         },
         Opcode::DeleteMessageUser, 1,
         [](const std::string &body) {
             vd::DeleteMessageUserRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             // The copy is named by message and user together, so the deletion takes away this
             // user's copy and not the message its sender holds.
             EXPECT_EQ(request.message_user_message_id(), D::BudgetMessageId);
             EXPECT_EQ(request.message_user_user_id(), UserId);
         }},
        {"delete an own message",
         [&](ModalDialogHelper &helper) {
             clickMessage(browser, QStringLiteral("RE: Budget questions"));
             helper.pressButton(QDialogButtonBox::Ok);
             trigger("deleteMessageAction");
         },
         Opcode::DeleteMessage, 1,
         [](const std::string &body) {
             vd::DeleteMessageRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             EXPECT_EQ(request.message_id(), D::BudgetReplyMessageId);
             EXPECT_EQ(request.message_user_id(), UserId);
             EXPECT_EQ(request.message_subject(), "RE: Budget questions");
         }},
        {"delete a folder",
         [&](ModalDialogHelper &helper) {
             clickFolder(browser, QStringLiteral("Projects"));
             helper.pressButton(QDialogButtonBox::Ok);
             trigger("deleteMessageFolderAction");
         },
         Opcode::DeleteMessageFolder, 1,
         [](const std::string &body) {
             vd::DeleteMessageFolderRequest request;
             ASSERT_TRUE(request.ParseFromString(body));
             // The store chose the id when the first row created the folder, so the test can only
             // ask that there is one.
             EXPECT_NE(request.message_folder_id(), 0);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clickFolder(browser, QStringLiteral("Messages"));
        // Cleared after the root has been listed, so only what the row itself does is counted.
        // Folder clicks inside act may add listing requests, which the filter by major opcode
        // leaves out.
        recorder.clear();
        ModalDialogHelper helper;
        row.act(helper);
        ASSERT_TRUE(helper.waitUntilDone());
        const auto requests = requestsOf(recorder, row.major);
        // Exactly one: an action that sent its request twice would fail here as much as one that
        // sent none.
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests[0].minorOpcode, row.minor);
        row.check(requests[0].request);
    }
}

// Entering a mode applies its parents' cells first, then its own.
TEST_F(MessageBrowserViewTest, ModeTable)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    using W = WindowHarness;
    // The order fixes the meaning of the cells below: the third cell of each row is saveAction,
    // the tenth refreshAction. A new action needs its cell at the same place in all ten rows.
    const QStringList columns{"newMessageFolderAction",
                              "newMessageAction",
                              "saveAction",
                              "saveAllAction",
                              "editMessageFolderAction",
                              "editMessageAction",
                              "deleteMessageFolderAction",
                              "deleteMessageAction",
                              "searchMessagesAction",
                              "refreshAction",
                              "viewPermissionsAction"};
    const auto row = [browser](View::ModeIndex mode, std::vector<W::Cell> cells) {
        return W::ModeRow{browser->mode(mode), std::move(cells)};
    };
    const W::Cell X = W::On, o = W::Off;
    // Read a row against its neighbours: MessageSaved switches Save off but leaves Save All on,
    // since other messages may still be changed; MessagesSaved switches both off and Refresh on
    // again. From MessageSelected to MessageSaved, Refresh is off.
    const std::vector<W::ModeRow> table = {
        row(View::Start, {o, o, o, o, o, o, o, o, o, X, X}),
        row(View::MessagesSelected, {X, X, o, o, o, o, o, o, X, X, X}),
        row(View::MessageFolderSelected, {X, X, o, o, X, o, X, o, X, X, X}),
        row(View::MessageFolderDeleted, {X, X, o, o, o, o, o, o, o, X, X}),
        row(View::MessageSelected, {X, X, o, o, o, X, o, X, X, o, X}),
        row(View::MessageModified, {X, X, X, X, o, X, o, X, X, o, X}),
        row(View::MessageReverted, {X, X, X, X, o, X, o, X, X, o, X}),
        row(View::MessageDeleted, {X, X, o, o, o, o, o, o, X, o, X}),
        row(View::MessageSaved, {X, X, o, X, o, X, o, X, X, o, X}),
        row(View::MessagesSaved, {X, X, o, o, o, X, o, X, X, X, X}),
    };
    // The harness enters each mode through setMode, so the table tests the modes themselves and
    // not the user steps that lead to them.
    W(browser).expectModeTable(columns, table, [browser](int mode) { browser->setMode(mode); });
    // Options, Close and About are never switched off; Save All says what it does.
    for (const auto index : {View::OptionsAction, View::CloseAction, View::AboutAction})
        EXPECT_TRUE(browser->action(index)->isEnabled());
    EXPECT_EQ(browser->action(View::SaveAllAction)->text(), QStringLiteral("Save All"));
}

TEST_F(MessageBrowserViewTest, FolderChangesReachBothBrowsersAndARefusalIsTold)
{
    View *first = openBrowser();
    View *second = openBrowser();
    ASSERT_TRUE(first && second);
    clickFolder(first, QStringLiteral("Messages"));
    clickFolder(second, QStringLiteral("Messages"));

    ModalDialogHelper create;
    answerName(create, QStringLiteral("Projects"));
    // Only the first browser acts here and in the steps below; the second has to learn of each
    // change from the bus.
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("newMessageFolderAction")));
    ASSERT_TRUE(create.waitUntilDone());
    for (View *browser : {first, second})
        EXPECT_EQ(folders(browser), (QStringList{"Inbox", "Sent", "Projects"}));

    clickFolder(first, QStringLiteral("Projects"));
    ModalDialogHelper rename;
    answerName(rename, QStringLiteral("Plans"));
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("editMessageFolderAction")));
    ASSERT_TRUE(rename.waitUntilDone());
    for (View *browser : {first, second})
        EXPECT_EQ(folders(browser), (QStringList{"Inbox", "Sent", "Plans"}));

    ModalDialogHelper remove;
    remove.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteMessageFolderAction")));
    ASSERT_TRUE(remove.waitUntilDone());
    ASSERT_EQ(remove.seen().size(), 1);
    EXPECT_EQ(remove.seen()[0].title, QStringLiteral("Delete Message"));
    for (View *browser : {first, second})
        EXPECT_EQ(folders(browser), (QStringList{"Inbox", "Sent"}));
    // The deleted folder was the selected one, so there is nothing left for the action to delete,
    // as in the MessageFolderDeleted row of the mode table.
    EXPECT_FALSE(first->action(View::DeleteMessageFolderAction)->isEnabled());

    // The Inbox holds messages: the refusal is told in both browsers, and
    // the folder stays.
    clickFolder(first, QStringLiteral("Inbox"));
    ModalDialogHelper refused;
    // Three boxes in turn: the question whether to delete, then the refusal as each of the two
    // browsers tells it.
    refused.pressButton(QDialogButtonBox::Ok)
        .pressButton(QDialogButtonBox::Ok)
        .pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteMessageFolderAction")));
    ASSERT_TRUE(refused.waitUntilDone());
    ASSERT_EQ(refused.seen().size(), 3);
    // Entry 0 is the question, so the refusal is found from entry 1 on.
    EXPECT_EQ(refused.seen()[1].text, QStringLiteral("You cannot delete a non-empty message folder."));
    for (View *browser : {first, second})
        EXPECT_EQ(folders(browser), (QStringList{"Inbox", "Sent"}));
}

// A listing lands only in the browser that asked, and a new message opens in
// the editor only from the browser that created it.
TEST_F(MessageBrowserViewTest, ANewMessageIsListedEverywhereAndOpenedOnceAndARefusalAddsNothing)
{
    View *first = openBrowser();
    View *second = openBrowser();
    ASSERT_TRUE(first && second);
    clickFolder(first, QStringLiteral("Messages"));
    // The second browser has not been clicked yet: the reply to the first one's listing must not
    // fill it.
    EXPECT_TRUE(subjects(second).isEmpty());
    clickFolder(second, QStringLiteral("Messages"));
    // The recorders start after both listings, one for each browser, so that the request to open
    // an editor can be traced to the window it came from.
    BusRecorder firstRequests;
    firstRequests.listenTo(first);
    BusRecorder secondRequests;
    secondRequests.listenTo(second);

    ModalDialogHelper create;
    // Two steps on one dialog, the subject and then OK; this matters for the count of steps
    // further down.
    create.typeText(QStringLiteral("Lunch")).pressButton(QStringLiteral("OK"));
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("newMessageAction")));
    ASSERT_TRUE(create.waitUntilDone());
    const auto inserts = sent<vd::InsertMessageRequest>(Opcode::InsertMessage);
    ASSERT_EQ(inserts.size(), 1U);
    EXPECT_EQ(inserts[0].message().message_user_id(), UserId);
    EXPECT_EQ(inserts[0].message().message_subject(), "Lunch");
    // The sender goes to the server and on to every reader: the logged-on
    // record holds the hashed user name, the address and the encoded
    // password, and the sender none of them.
    const vd::User &me = Registry::instance().getUser();
    // Holds the premise: if the logged-on record lacked these fields, their absence from the
    // sender would prove nothing.
    ASSERT_TRUE(me.has_user_name() && me.has_user_email_address() &&
                me.user_security_descriptor().has_password());
    // Used on the insert request and on the request that opens the editor, since the message
    // leaves the browser on both ways.
    const auto publicOnly = [&](const vd::User &sender) {
        EXPECT_EQ(sender.user_id(), UserId);
        EXPECT_EQ(sender.user_last_name(), me.user_last_name());
        EXPECT_EQ(sender.user_first_name(), me.user_first_name());
        EXPECT_FALSE(sender.has_user_name());
        EXPECT_FALSE(sender.has_user_email_address());
        EXPECT_FALSE(sender.has_user_security_descriptor());
    };
    publicOnly(inserts[0].message().message_sender());
    for (View *browser : {first, second})
        EXPECT_TRUE(subjects(browser).contains(QStringLiteral("Lunch")));
    const auto opened = requestsOf(firstRequests, Opcode::OpenMessageEditor);
    ASSERT_EQ(opened.size(), 1U);
    vd::OpenMessageRequest open;
    ASSERT_TRUE(open.ParseFromString(opened[0].request));
    // The editor is opened with the message as the server answered it, with its new id; the insert
    // request itself could not name one.
    EXPECT_NE(open.message().message_id(), 0);
    EXPECT_EQ(open.message().message_subject(), "Lunch");
    publicOnly(open.message().message_sender());
    EXPECT_TRUE(requestsOf(secondRequests, Opcode::OpenMessageEditor).empty());

    // Refused: nothing with id 0 is listed, no editor opens, the creator tells it once.
    m_server.refuse(Opcode::InsertMessage, StandInOperations::DatabaseExecuteStatement, 2);
    // Counted before the refused attempt, so that even a row without a subject would be noticed.
    const int listed = first->mainPane()->topLevelItemCount();
    ModalDialogHelper refused;
    refused.typeText(QStringLiteral("Dinner")).pressButton(QStringLiteral("OK"));
    refused.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("newMessageAction")));
    ASSERT_TRUE(refused.waitUntilDone());
    // One step each: the subject, OK, and the box that tells the refusal.
    ASSERT_EQ(refused.seen().size(), 3);
    EXPECT_TRUE(refused.seen()[2].text.contains(QStringLiteral("database execute statement error")))
        << refused.seen()[2].text.toStdString();
    for (View *browser : {first, second}) {
        EXPECT_EQ(browser->mainPane()->topLevelItemCount(), listed);
        EXPECT_FALSE(subjects(browser).contains(QStringLiteral("Dinner")));
    }
    // Still the one request from "Lunch": the recorder has not been cleared since, so a second
    // editor would make it 2.
    EXPECT_EQ(requestsOf(firstRequests, Opcode::OpenMessageEditor).size(), 1U);
}

// After a browser opened a message, which draws no reply, a message created
// elsewhere does not make it open an editor.
TEST_F(MessageBrowserViewTest, AnOpenedMessageLeavesNoMarkForAnotherWindowsReply)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    BusRecorder requests;
    requests.listenTo(browser);
    QTreeWidgetItem *own = messageItem(browser, QStringLiteral("Re: Welcome"));
    ASSERT_TRUE(own);
    clickMessage(browser, QStringLiteral("Re: Welcome"));
    // Raised as a signal in place of a real double click; the click before it has made the message
    // current.
    emit browser->mainPane()->itemDoubleClicked(own, 0);
    ASSERT_EQ(requestsOf(requests, Opcode::OpenMessageEditor).size(), 1U);

    // The reader's reply to a message, as it would insert it: with the
    // public part of its users only.
    vd::InsertMessageRequest insert;
    *insert.mutable_message() = WithPublicUsers(storedMessage(D::ReplyMessageId));
    // Without an id the server stores it as a new message and not as the one it was copied from.
    insert.mutable_message()->clear_message_id();
    insert.mutable_message()->set_message_subject("Re: Re: Welcome");
    emit m_otherWindow.deliverRequest(Opcode::InsertMessage, 1, insert.SerializeAsString());
    EXPECT_TRUE(subjects(browser).contains(QStringLiteral("Re: Re: Welcome")));
    // The count stays at the 1 from the double click. A browser that still took itself for the one
    // waiting would open an editor on this reply and make it 2.
    EXPECT_EQ(requestsOf(requests, Opcode::OpenMessageEditor).size(), 1U);
}

TEST_F(MessageBrowserViewTest, DeletionsChangeOnlyWhatTheyNameAndRefusalsAreTold)
{
    View *first = openBrowser();
    View *second = openBrowser();
    ASSERT_TRUE(first && second);
    clickFolder(first, QStringLiteral("Messages"));
    clickFolder(second, QStringLiteral("Messages"));

    // The sender removes Bo from the addressees of the forward: Jane's own
    // message stays listed everywhere.
    vd::DeleteMessageUserRequest addressee;
    // The message is one that Jane sent and that her browsers list, but the user named is Bo. A
    // browser that compared the message id alone would drop Jane's own row.
    addressee.set_message_user_message_id(D::ForwardMessageId);
    addressee.set_message_user_user_id(D::BoId);
    emit m_otherWindow.deliverRequest(Opcode::DeleteMessageUser, 1, addressee.SerializeAsString());
    EXPECT_FALSE(m_store.find<vd::Message>(StandInStore::key(D::ForwardMessageId, D::BoId)));
    for (View *browser : {first, second})
        EXPECT_EQ(subjects(browser), AllSubjects);

    // Jane deletes her copy of a received message: gone from both.
    clickMessage(first, QStringLiteral("Budget questions"));
    ModalDialogHelper own;
    own.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteMessageAction")));
    ASSERT_TRUE(own.waitUntilDone());
    // Only the first browser asked; the second drops the row because it hears of the deletion on
    // the bus.
    for (View *browser : {first, second})
        EXPECT_FALSE(subjects(browser).contains(QStringLiteral("Budget questions")));

    // A message that others answer is refused: told in both browsers, still listed.
    clickMessage(first, QStringLiteral("Re: Welcome"));
    // Put straight into the store after the message has been clicked, so neither browser knows of
    // the answer. The refusal therefore comes from the server, and the browser could not have
    // foreseen it.
    m_store.insert([this] {
        vd::Message answer = storedMessage(D::ForwardMessageId);
        answer.set_message_id(3100);
        answer.set_message_parent_id(D::ReplyMessageId);
        return answer;
    }());
    ModalDialogHelper referenced;
    // The question first, then the refusal from each of the two browsers, which is why entries 1
    // and 2 carry the same text.
    referenced.pressButton(QDialogButtonBox::Ok)
        .pressButton(QDialogButtonBox::Ok)
        .pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteMessageAction")));
    ASSERT_TRUE(referenced.waitUntilDone());
    ASSERT_EQ(referenced.seen().size(), 3);
    EXPECT_EQ(referenced.seen()[1].text, QStringLiteral("You cannot delete a referenced message."));
    EXPECT_EQ(referenced.seen()[2].text, QStringLiteral("You cannot delete a referenced message."));
    for (View *browser : {first, second})
        EXPECT_TRUE(subjects(browser).contains(QStringLiteral("Re: Welcome")));
}

// Opening an unread received message: one mark-read request, and both
// browsers show it read.
TEST_F(MessageBrowserViewTest, AReceivedMessageIsMarkedReadOnce)
{
    View *first = openBrowser();
    View *second = openBrowser();
    ASSERT_TRUE(first && second);
    clickFolder(first, QStringLiteral("Messages"));
    clickFolder(second, QStringLiteral("Messages"));
    // Bold in the subject column marks an unread message. It is asserted first, since the check
    // after the opening would mean nothing on a message already read.
    for (View *browser : {first, second})
        ASSERT_TRUE(messageItem(browser, QStringLiteral("Budget questions"))
                        ->font(MessageBrowserMainPaneTreeWidget::SubjectColumn)
                        .bold());

    vd::OpenMessageRequest open;
    *open.mutable_message() = storedMessage(D::BudgetMessageId, UserId);
    // The request goes over the bus as another window would send it, and both browsers hear it.
    emit m_otherWindow.deliverRequest(Opcode::OpenMessageReader, 1, open.SerializeAsString());
    const auto marks = sent<vd::UpdateMessageUserRequest>(Opcode::UpdateMessageUser);
    // One mark for two browsers: if each of them sent its own, there would be 2.
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].message().message_user_message_id(), D::BudgetMessageId);
    EXPECT_EQ(marks[0].message().message_user_user_id(), UserId);
    // Bit 0 of the properties is clear once the message counts as read; the other bits are not
    // looked at.
    EXPECT_EQ(marks[0].message().message_user_properties() & 1U, 0U);
    EXPECT_EQ(storedMessage(D::BudgetMessageId, UserId).message_user_properties() & 1U, 0U);
    for (View *browser : {first, second})
        EXPECT_FALSE(messageItem(browser, QStringLiteral("Budget questions"))
                         ->font(MessageBrowserMainPaneTreeWidget::SubjectColumn)
                         .bold());

    // Read already: nothing more is sent.
    *open.mutable_message() = storedMessage(D::BudgetMessageId, UserId);
    // The record was read from the store again, so it now comes with bit 0 clear, and that is what
    // keeps a second mark from being sent.
    emit m_otherWindow.deliverRequest(Opcode::OpenMessageReader, 1, open.SerializeAsString());
    EXPECT_EQ(sent<vd::UpdateMessageUserRequest>(Opcode::UpdateMessageUser).size(), 1U);
}

// Unsaved permissions before the list changes: Cancel keeps the list and the
// edit, No lets the edit go, Yes saves it.
TEST_F(MessageBrowserViewTest, ChangingFolderAsksToSaveAndCancelKeepsTheEdits)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    clickMessage(browser, QStringLiteral("Re: Welcome"));
    tickPermission(browser, QStringLiteral("Re: Welcome"));
    // Without a pending change the folder click would ask nothing, and the steps below would wait
    // for a box that never comes.
    ASSERT_TRUE(browser->mainPane()->isMessageModified());

    ModalDialogHelper cancel;
    cancel.pressButton(QDialogButtonBox::Cancel);
    clickFolder(browser, QStringLiteral("Inbox"));
    ASSERT_TRUE(cancel.waitUntilDone());
    ASSERT_EQ(cancel.seen().size(), 1);
    EXPECT_EQ(cancel.seen()[0].title, QStringLiteral("Save Permissions"));
    EXPECT_EQ(subjects(browser), AllSubjects);
    EXPECT_TRUE(browser->mainPane()->isMessageModified());
    // The click had already moved to Inbox when the question came up. Cancel has to lead the
    // selection back, or the pane would name one folder while the list shows another.
    EXPECT_EQ(browser->sidePane()->currentItem()->text(0), QStringLiteral("Messages"));

    ModalDialogHelper save;
    save.pressButton(QDialogButtonBox::Yes);
    clickFolder(browser, QStringLiteral("Inbox"));
    ASSERT_TRUE(save.waitUntilDone());
    const auto saves = sent<vd::UpdateMessageRequest>(Opcode::UpdateMessage);
    // Counted over the whole test, so 1 also shows that the cancelled attempt sent no save.
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(saves[0].message().message_id(), D::ReplyMessageId);
    EXPECT_EQ(storedMessage(D::ReplyMessageId).message_security_descriptor().permissions(),
              saves[0].message().message_security_descriptor().permissions());
    // Inbox is listed only after the save has gone through; one click leads through both.
    EXPECT_EQ(subjects(browser), (QStringList{"Budget questions", "Welcome"}));
}

// The owner's other client saves a new text of Re: Welcome after this browser
// listed it; this browser then ticks a permission and saves. The save goes
// over the message as the server holds it: the permission goes in, the other
// client's text stays.
TEST_F(MessageBrowserViewTest, APermissionSavedFromAnOlderListingKeepsATextSavedSince)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    clickMessage(browser, QStringLiteral("Re: Welcome"));

    const OtherSession otherClient(*m_account, UserId);
    vd::UpdateMessageRequest theirs;
    // A client names the sender by her public part, as the server reads it.
    *theirs.mutable_message() = WithPublicUsers(storedMessage(D::ReplyMessageId));
    theirs.mutable_message()->set_message_body("<p>Saved elsewhere.</p>");
    // Asked of the server through another session, so this browser goes on holding the message as
    // it listed it, with the old text.
    otherClient.ask<vd::UpdateMessageReply>(Opcode::UpdateMessage, theirs);
    // Read after the other client's save, so a difference later on can only come from the
    // permission ticked here.
    const std::uint32_t before = storedMessage(D::ReplyMessageId).message_security_descriptor().permissions();

    tickPermission(browser, QStringLiteral("Re: Welcome"));
    ASSERT_TRUE(WindowHarness(browser).trigger(QStringLiteral("saveAction")));
    const vd::Message stored = storedMessage(D::ReplyMessageId);
    EXPECT_EQ(stored.message_body(), "<p>Saved elsewhere.</p>");
    EXPECT_NE(stored.message_security_descriptor().permissions(), before);
    EXPECT_FALSE(browser->mainPane()->isMessageModified());
}

// The browser may be closed from outside while its save question is up (the
// desktop session ending asks every window to close); when it goes, the box
// goes with it, and the folder change stops with the window.
TEST_F(MessageBrowserViewTest, ABrowserDeletedUnderItsSaveQuestionIsLeftAlone)
{
    for (const bool root : {false, true}) {
        SCOPED_TRACE(root ? "the root" : "a folder");
        // The pointer turns null when the window is destroyed, which is how the end of the test
        // can tell; a plain pointer would be left dangling.
        const QPointer<View> browser = openBrowser();
        ASSERT_TRUE(browser);
        clickFolder(browser, QStringLiteral("Messages"));
        clickMessage(browser, QStringLiteral("Re: Welcome"));
        tickPermission(browser, QStringLiteral("Re: Welcome"));
        ASSERT_TRUE(browser->mainPane()->isMessageModified());
        const QTreeWidgetItem *inbox = folderItem(browser, QStringLiteral("Inbox"));
        ASSERT_TRUE(inbox);
        // The folder is copied out of the item now, because the item is destroyed together with
        // the browser.
        const auto folder = inbox->data(0, ItemRole::MessageFolder).value<vd::MessageFolder>();

        ModalDialogHelper helper;
        // The first step leaves the question standing and posts the close, which then arrives
        // while the question still waits for its answer. The No goes to the box that is up at that
        // time.
        helper
            .run([&browser](QWidget *) { QTimer::singleShot(0, browser, [&browser] { browser->close(); }); },
                 QStringLiteral("close the browser"))
            .pressButton(QDialogButtonBox::No);
        // Called straight, so that each way of changing the list, to the root and to a folder, is
        // tried with the window closing beneath it. Whatever follows the question in these methods
        // must not touch the browser once it is gone.
        if (root)
            browser->messagesSelected();
        else
            browser->messageFolderItemSelected(folder);
        EXPECT_TRUE(helper.waitUntilDone());
        // The close only posts the deletion. It has to run here, before the null check and before
        // the next round opens its browser.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(browser.isNull());
    }
}

// A permission save the server did not make, by Save or by Yes before the
// list changes, is told; the edits and the list stay for another try.
TEST_F(MessageBrowserViewTest, APermissionSaveTheServerDidNotMakeIsToldAndKeepsTheEdits)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    WindowHarness harness(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    clickMessage(browser, QStringLiteral("Re: Welcome"));
    tickPermission(browser, QStringLiteral("Re: Welcome"));
    const std::uint32_t before = storedMessage(D::ReplyMessageId).message_security_descriptor().permissions();
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        // Arms the failure for one request, which is why it is set again before the second attempt
        // below.
        failure.failNext(m_server, Opcode::UpdateMessage);
        ModalDialogHelper saved;
        saved.pressButton(QDialogButtonBox::Ok);
        EXPECT_TRUE(harness.trigger(QStringLiteral("saveAction")));
        ASSERT_TRUE(saved.waitUntilDone());
        ASSERT_EQ(saved.seen().size(), 1);
        EXPECT_TRUE(saved.seen()[0].text.contains(QString::fromLatin1(failure.told)))
            << saved.seen()[0].text.toStdString();
        // The edit survives the failed save. The second attempt in this round, and each later
        // round, rely on it, since the permission is ticked only once.
        EXPECT_TRUE(browser->mainPane()->isMessageModified());

        // A failure may have cost the client its session, so the client is put in order before
        // each further attempt.
        recoverFrom(failure);
        failure.failNext(m_server, Opcode::UpdateMessage);
        ModalDialogHelper asked;
        // Yes starts the save, and Ok closes the box that tells its failure. A failed save stops
        // the folder change, so the root stays listed and selected.
        asked.pressButton(QDialogButtonBox::Yes).pressButton(QDialogButtonBox::Ok);
        clickFolder(browser, QStringLiteral("Inbox"));
        ASSERT_TRUE(asked.waitUntilDone());
        ASSERT_EQ(asked.seen().size(), 2);
        EXPECT_TRUE(asked.seen()[1].text.contains(QString::fromLatin1(failure.told)));
        EXPECT_EQ(subjects(browser), AllSubjects);
        EXPECT_TRUE(browser->mainPane()->isMessageModified());
        EXPECT_EQ(browser->sidePane()->currentItem()->text(0), QStringLiteral("Messages"));
        EXPECT_EQ(storedMessage(D::ReplyMessageId).message_security_descriptor().permissions(), before);
        recoverFrom(failure);
    }
    // The same edit, carried through every failure, is saved at last; only now does the click
    // reach the Inbox.
    ModalDialogHelper save;
    save.pressButton(QDialogButtonBox::Yes);
    clickFolder(browser, QStringLiteral("Inbox"));
    ASSERT_TRUE(save.waitUntilDone());
    EXPECT_NE(storedMessage(D::ReplyMessageId).message_security_descriptor().permissions(), before);
    EXPECT_EQ(subjects(browser), (QStringList{"Budget questions", "Welcome"}));
}

// A listing that did not come, or could not be read, is told rather than
// shown as an empty folder.
TEST_F(MessageBrowserViewTest, AListingThatDidNotComeIsTold)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    for (const ServerFailure &failure : ListingFailures()) {
        // A folder's content comes from two requests, for own and for received messages. Each
        // fails once by itself, and one half alone must not pass for the whole folder.
        for (const int listing : {Opcode::SelectMessage, Opcode::SelectMessageUser}) {
            SCOPED_TRACE(std::string(failure.name) + ", " + std::to_string(listing));
            // Back to the root while nothing is armed, so that the click on Inbox is a change of
            // folder each time and meets the failure.
            clickFolder(browser, QStringLiteral("Messages"));
            failure.failNext(m_server, listing);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            clickFolder(browser, QStringLiteral("Inbox"));
            ASSERT_TRUE(helper.waitUntilDone());
            // One box, although the other of the two requests was answered as usual.
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            recoverFrom(failure);
        }
    }
}

// Sorting the list by any column, either way, changes no permission of a
// message: a reply to a received message carries that message's permissions,
// and changing folder afterwards asks nothing, since no message was changed.
TEST_F(MessageBrowserViewTest, AReplyAfterSortingCarriesThePermissionsOfTheReceivedMessage)
{
    // View, search, reply, reply to all, forward.
    constexpr std::uint32_t Word = 0x781;
    // The sender's record (0) and Jane's copy both get the word, so the reply carries the same
    // permissions whichever of the two it was made from.
    for (const std::int32_t copyOf : {0, static_cast<std::int32_t>(UserId)}) {
        vd::Message stored = storedMessage(D::WelcomeMessageId, copyOf);
        stored.mutable_message_security_descriptor()->set_permissions(Word);
        ASSERT_TRUE(m_store.update(stored).done()) << copyOf;
    }
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    QHeaderView *header = browser->mainPane()->header();
    for (int column = 0; column < MessageBrowserMainPaneTreeWidget::ColumnCount; ++column) {
        // Each column is clicked twice, since the second click on the same header turns the order
        // round.
        for (const char *order : {"first click", "second click"}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", " << order);
            // The middle of the section, away from the edges where a click would take hold of the
            // column border: a section that starts at 100 and is 80 wide is clicked at 140.
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2));
            clickMessage(browser, QStringLiteral("Welcome"));
            emit browser->mainPane()->itemDoubleClicked(messageItem(browser, QStringLiteral("Welcome")), 0);
            const std::vector<MessageReaderView *> readers = visibleWindows<MessageReaderView>();
            // Exactly one, so readers of earlier rounds must have gone; that is why the deferred
            // deletions are sent after the reply.
            ASSERT_EQ(readers.size(), 1U);
            auto *reply = readers.front()->findChild<QPushButton *>(QStringLiteral("replyButton"));
            ASSERT_TRUE(reply && reply->isEnabled());
            reply->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            const auto inserts = sent<vd::InsertMessageRequest>(Opcode::InsertMessage);
            ASSERT_FALSE(inserts.empty());
            // The last insert is this round's reply; the earlier rounds' replies are still in the
            // list.
            EXPECT_EQ(inserts.back().message().message_security_descriptor().permissions(), Word);
            EXPECT_FALSE(browser->mainPane()->isMessageModified());
            for (MessageEditorView *editor : visibleWindows<MessageEditorView>()) {
                // A changed document would make the editor ask before it closes, and no helper
                // stands ready to answer.
                editor->getEditor()->document()->setModified(false);
                editor->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // No question before the list changes.
    ModalDialogHelper none;
    clickFolder(browser, QStringLiteral("Inbox"));
    EXPECT_TRUE(none.seen().isEmpty());
    // The Inbox: the received message and the replies filed beside it, not Jane's own.
    EXPECT_TRUE(subjects(browser).contains(QStringLiteral("Welcome")));
    EXPECT_FALSE(subjects(browser).contains(QStringLiteral("Re: Welcome")));
}

} // namespace

namespace {

// Each operation refused by the server: nothing is shown as done, and the
// browser that asked tells the refusal.
TEST_F(MessageBrowserViewTest, RefusalsLeaveTheBrowserAsItWas)
{
    // The pair at the end is what refuse() is given further down: the statement error, here with
    // major code 4, and minor code 2.
    const char *const Refused = "database execute statement error (major error code 4, minor error code 2)";
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    WindowHarness harness(browser);
    // check looks at what the browser shows after the refusal, and told at the last box. A row
    // whose last box is not the refusal leaves told null.
    struct Row
    {
        const char *name;
        int refusedOpcode;
        std::function<void(ModalDialogHelper &)> act;
        const char *told; // the box's text, or null for none
        std::function<void()> check;
    };
    const Row rows[] = {
        {"new folder", Opcode::InsertMessageFolder,
         [&](ModalDialogHelper &helper) {
             answerName(helper, QStringLiteral("Projects"));
             // The second answer closes the box that tells the refusal; the first has named the
             // folder.
             helper.pressButton(QDialogButtonBox::Ok);
             EXPECT_TRUE(harness.trigger(QStringLiteral("newMessageFolderAction")));
         },
         Refused,
         [&] {
             EXPECT_EQ(folders(browser), (QStringList{"Inbox", "Sent"}));
         }},
        {"rename folder", Opcode::UpdateMessageFolder,
         [&](ModalDialogHelper &helper) {
             clickFolder(browser, QStringLiteral("Sent"));
             answerName(helper, QStringLiteral("Outbox"));
             helper.pressButton(QDialogButtonBox::Ok);
             EXPECT_TRUE(harness.trigger(QStringLiteral("editMessageFolderAction")));
         },
         Refused,
         [&] {
             EXPECT_EQ(folders(browser), (QStringList{"Inbox", "Sent"}));
         }},
        {"save permissions", Opcode::UpdateMessage,
         [&](ModalDialogHelper &helper) {
             clickMessage(browser, QStringLiteral("Re: Welcome"));
             tickPermission(browser, QStringLiteral("Re: Welcome"));
             // Queued only after the edit has been made, so that it answers the refusal of the
             // save.
             helper.pressButton(QDialogButtonBox::Ok);
             EXPECT_TRUE(harness.trigger(QStringLiteral("saveAction")));
             EXPECT_TRUE(browser->mainPane()->isMessageModified());
             EXPECT_TRUE(browser->action(View::SaveAction)->isEnabled());
             // Still unsaved when the list changes: asked, and let go.
             helper.pressButton(QDialogButtonBox::No);
             clickFolder(browser, QStringLiteral("Messages"));
         },
         nullptr, [&] { EXPECT_FALSE(browser->mainPane()->isMessageModified()); }},
        {"move a message", Opcode::UpdateMessage,
         [&](ModalDialogHelper &helper) {
             helper.pressButton(QDialogButtonBox::Ok);
             browser->moveMessage(storedMessage(D::ReplyMessageId), D::InboxFolderId);
         },
         Refused, [&] { EXPECT_EQ(subjects(browser), AllSubjects); }},
        {"delete a received message", Opcode::DeleteMessageUser,
         [&](ModalDialogHelper &helper) {
             clickMessage(browser, QStringLiteral("Welcome"));
             // The first Ok confirms the deletion, the second closes the box with the refusal.
             helper.pressButton(QDialogButtonBox::Ok).pressButton(QDialogButtonBox::Ok);
             EXPECT_TRUE(harness.trigger(QStringLiteral("deleteMessageAction")));
         },
         Refused, [&] { EXPECT_EQ(subjects(browser), AllSubjects); }},
        {"delete an own message", Opcode::DeleteMessage,
         [&](ModalDialogHelper &helper) {
             clickMessage(browser, QStringLiteral("RE: Budget questions"));
             helper.pressButton(QDialogButtonBox::Ok).pressButton(QDialogButtonBox::Ok);
             EXPECT_TRUE(harness.trigger(QStringLiteral("deleteMessageAction")));
         },
         Refused, [&] { EXPECT_EQ(subjects(browser), AllSubjects); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The root is listed before the refusal is set, so each row starts from all five messages.
        clickFolder(browser, QStringLiteral("Messages"));
        // Refusals stay for the rows after, which need none of these operations.
        m_server.refuse(row.refusedOpcode, StandInOperations::DatabaseExecuteStatement, 2);
        ModalDialogHelper helper;
        row.act(helper);
        ASSERT_TRUE(helper.waitUntilDone());
        // Run after the last box is closed, when the browser has finished with the refusal.
        row.check();
        if (row.told) {
            ASSERT_FALSE(helper.seen().isEmpty());
            // Only the last box is compared, since the boxes before it are the action's own
            // questions.
            EXPECT_TRUE(helper.seen().back().text.contains(QString::fromLatin1(row.told)))
                << helper.seen().back().text.toStdString();
        }
    }
}

// The search runs on the selected folder; its chosen messages open as a
// double click would open them.
TEST_F(MessageBrowserViewTest, SearchOpensTheMessageSearchOfTheSelectedFolder)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    clickFolder(browser, QStringLiteral("Inbox"));
    ModalDialogHelper helper;
    // The search is modal, so the trigger below returns only once the dialog has been turned away.
    helper.run([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); },
               QStringLiteral("close the search"));
    ASSERT_TRUE(WindowHarness(browser).trigger(QStringLiteral("searchMessagesAction")));
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_EQ(helper.seen()[0].className, QStringLiteral("MessageSearchDialog"));
    EXPECT_EQ(helper.seen()[0].title, QStringLiteral("Search for Messages"));
}

// With the root selected the search covers the root message folder itself:
// nothing of Jane's lies there until a message is filed in it, and a search
// that finds nothing says so.
TEST_F(MessageBrowserViewTest, SearchingTheRootSearchesTheRootFolderAndSaysWhenNothingIsFound)
{
    // An unnarrowed search of the root would find messages in the first case already, as the
    // root's listing shows all of them; an empty result shows that the folder itself was searched.
    const struct
    {
        bool welcomeInRoot;
        QStringList found;
    } cases[] = {{false, {}}, {true, {"Welcome"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.welcomeInRoot);
        if (c.welcomeInRoot) {
            // Changes Jane's copy, whose addressee row holds the folder she files it in. The
            // sender's record stays as it is.
            vd::Message filed = storedMessage(D::WelcomeMessageId, D::JaneId);
            filed.set_message_user_message_folder_id(D::JaneMessageHomeFolderId);
            ASSERT_TRUE(m_store.update(filed).done());
        }
        View *browser = openBrowser();
        ASSERT_TRUE(browser);
        clickFolder(browser, QStringLiteral("Messages"));
        ModalDialogHelper helper;
        pressSearch(helper);
        // The box stands between the press and the reading of the results only when nothing is
        // found. That makes 3 steps in the empty case and 2 in the other, and an answer too many
        // would be left waiting.
        if (c.found.isEmpty())
            helper.pressButton(QDialogButtonBox::Ok);
        QStringList listed;
        helper.run(
            [&listed](QWidget *modal) {
                const QTableWidget *results = qobject_cast<MessageSearchDialog *>(modal)->results();
                // Column 1 of the results holds the subject.
                for (int row = 0; row < results->rowCount(); ++row)
                    listed << results->item(row, 1)->text();
                qobject_cast<QDialog *>(modal)->reject();
            },
            QStringLiteral("read the results and close"));
        ASSERT_TRUE(WindowHarness(browser).trigger(QStringLiteral("searchMessagesAction")));
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(listed, c.found);
        if (c.found.isEmpty()) {
            ASSERT_EQ(helper.seen().size(), 3);
            EXPECT_EQ(helper.seen()[1].text, QStringLiteral("No messages found."));
        }
        const auto own = sent<vd::SelectMessageRequest>(Opcode::SelectMessage);
        // The list's To names are looked up by message in the background; the
        // search's own request names no message.
        const auto received = sent<vd::SelectMessageUserRequest>(Opcode::SelectMessageUser);
        // Searched from the newest request backwards: look-ups for names may have come after the
        // search, so the last request need not be the search's.
        const auto search = std::find_if(received.rbegin(), received.rend(), [](const auto &request) {
            return !request.has_message_user_message_id();
        });
        ASSERT_FALSE(own.empty());
        ASSERT_NE(search, received.rend());
        EXPECT_EQ(own.back().message_folder_id(), D::JaneMessageHomeFolderId);
        // Both halves of the search name the root folder, unlike the listing of the root, which
        // under the default option names none.
        EXPECT_EQ(search->message_user_message_folder_id(), D::JaneMessageHomeFolderId);
        browser->close();
    }
}

// A chain planted in a message record by another client (the fields are
// the client's own) is not what a message opened from the search shows: the
// reader and the editor show the chain the server's records make.
TEST_F(MessageBrowserViewTest, AMessageOpenedFromTheSearchShowsItsRealChainNotAPlantedOne)
{
    const QString planted = QStringLiteral("From: Someone Else, Subject: Not what was sent");
    // One received message and one of Jane's own, because they open in different windows, the
    // reader and the editor, and each of them shows a chain.
    const struct
    {
        const char *folder;
        const char *subject;
        std::int32_t messageId;
        std::int32_t copyOf;
        bool inReader;
        const char *realChain; // a body of the real chain
    } cases[] = {
        {"Inbox", "Welcome", D::WelcomeMessageId, UserId, true, "Two documents for you."},
        {"Sent", "Re: Welcome", D::ReplyMessageId, 0, false, "Two documents for you."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subject);
        vd::Message stored = storedMessage(c.messageId, c.copyOf);
        ASSERT_EQ(stored.message_subject(), c.subject);
        // Both stored chains get the planted line, so it would show whichever of the two a window
        // took.
        stored.set_message_chain_cache("<p>" + planted.toStdString() + "</p>");
        stored.set_message_parent_chain_cache("<p>" + planted.toStdString() + "</p>");
        ASSERT_TRUE(m_store.update(stored).done());

        View *browser = openBrowser();
        ASSERT_TRUE(browser);
        clickFolder(browser, QStringLiteral("Messages"));
        clickFolder(browser, QString::fromLatin1(c.folder));
        ModalDialogHelper helper;
        pressSearch(helper);
        helper.run(
            [&c](QWidget *modal) {
                auto *dialog = qobject_cast<MessageSearchDialog *>(modal);
                QTableWidget *results = dialog->results();
                // The row is chosen by its subject, so the test does not depend on the order in
                // which the search lists its results.
                for (int row = 0; row < results->rowCount(); ++row)
                    if (results->item(row, 1)->text() == QString::fromLatin1(c.subject))
                        results->selectRow(row);
                dialog->openButton()->click();
            },
            QStringLiteral("open the message"));
        ASSERT_TRUE(WindowHarness(browser).trigger(QStringLiteral("searchMessagesAction")));
        ASSERT_TRUE(helper.waitUntilDone());

        QWidget *opened = nullptr;
        // Which window opens depends on whose message it is: the received copy goes to the reader,
        // the own message to the editor.
        if (c.inReader) {
            const auto readers = visibleWindows<MessageReaderView>();
            ASSERT_EQ(readers.size(), 1U);
            opened = readers.front();
        } else {
            const auto editors = visibleWindows<MessageEditorView>();
            ASSERT_EQ(editors.size(), 1U);
            opened = editors.front();
        }
        // Both windows name the widget that shows the chain alike, so one look-up serves both
        // cases.
        const auto *chain = opened->findChild<TextReader *>(QStringLiteral("messageChainView"));
        ASSERT_TRUE(chain);
        const QString shown = chain->toPlainText();
        // Two checks are needed: an empty chain would pass the first alone, and a chain with the
        // planted line beside the real one would pass the second alone.
        EXPECT_FALSE(shown.contains(planted)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.realChain))) << shown.toStdString();
        opened->close();
        browser->close();
        // Both windows must be gone before the next case, which asserts that exactly one reader or
        // editor is open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// A save made in another window (the message editor) updates the message in
// every browser that lists it, and the chain shown there; a browser that
// does not list it keeps what it shows.
TEST_F(MessageBrowserViewTest, ASaveElsewhereUpdatesTheBrowsersThatListTheMessage)
{
    View *listing = openBrowser();
    View *other = openBrowser();
    ASSERT_TRUE(listing && other);
    clickFolder(listing, QStringLiteral("Messages"));
    clickFolder(other, QStringLiteral("Messages"));
    // The message saved below, "FW: Welcome", lies in Sent: the first browser lists it under the
    // root, and this one, with Inbox selected, does not.
    clickFolder(other, QStringLiteral("Inbox"));
    clickMessage(other, QStringLiteral("Welcome"));
    // Taken after a click on another message, so that there is a shown chain which a careless
    // update could replace.
    const QString shownElsewhere = other->chainViewer()->toPlainText();
    ASSERT_FALSE(shownElsewhere.isEmpty());

    // An editor's save, as it would send it: with the public part of its
    // users only.
    vd::UpdateMessageRequest save;
    *save.mutable_message() = WithPublicUsers(storedMessage(D::ForwardMessageId));
    save.mutable_message()->set_message_subject("FW: Welcome, again");
    save.mutable_message()->set_message_body("<p>Kept for the records.</p>");
    emit m_otherWindow.deliverRequest(Opcode::UpdateMessage, 1, save.SerializeAsString());

    EXPECT_TRUE(subjects(listing).contains(QStringLiteral("FW: Welcome, again")));
    // No message was clicked in this browser, so the new text comes into its pane with the save
    // itself.
    EXPECT_TRUE(listing->chainViewer()->toPlainText().contains(QStringLiteral("Kept for the records.")));
    EXPECT_EQ(other->chainViewer()->toPlainText(), shownElsewhere);
    EXPECT_EQ(subjects(other), (QStringList{"Budget questions", "Welcome"}));
}

} // namespace

namespace {

// A folder of Jane's, outside the demo data, for the rows that change one.
std::int32_t addFolder(StandInStore &store, const std::string &name)
{
    // Written straight to the store, so an open browser lists the folder only after the root is
    // clicked again; the rows that use it click "Messages" next.
    vd::MessageFolder folder;
    folder.set_message_folder_user_id(D::JaneId);
    folder.set_message_folder_parent_id(D::JaneMessageHomeFolderId);
    folder.set_message_folder_name(name);
    folder.set_message_folder_creation_date("2024-06-02 08:00:00");
    return store.insert(folder).id;
}

// What the browser shows: its folders, then its messages, an unread one
// marked with "*".
QStringList shown(View *browser)
{
    // With an unread "Lunch" in the list this gives Inbox, Sent, |, *Lunch. The bar keeps a folder
    // from being taken for a message, and the star makes a changed read mark count as a change of
    // what is shown.
    QStringList lines = MessageBrowserViewTest::folders(browser);
    lines << QStringLiteral("|");
    MessageBrowserMainPaneTreeWidget *list = browser->mainPane();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        const int column = MessageBrowserMainPaneTreeWidget::SubjectColumn;
        lines << (item->font(column).bold() ? QStringLiteral("*") : QString()) + item->text(column);
    }
    return lines;
}

// A trigger that fails is noted and the caller goes on.
void triggerIn(View *browser, const char *action)
{
    EXPECT_TRUE(WindowHarness(browser).trigger(QString::fromLatin1(action)));
}

// Every change the message browser sends, keyed by its operation: how the
// user gets there, the questions the action asks first, how it is made,
// and what shows it made.
struct BrowserChange
{
    // The operation whose answer is made to fail. The minor opcode tells a move from other updates
    // and appears in the trace only, since failures are set by major opcode.
    int major;
    int minor;
    const char *name;
    // Brings the browser to the place the action starts from. The steps are plain function
    // pointers, so their lambdas capture nothing and get the test and the browser as arguments. It
    // runs once for each browser, before the failures.
    void (*prepare)(MessageBrowserViewTest &test, View *browser);
    // Answers the action's own questions; returns how many it asks.
    int (*answer)(ModalDialogHelper &helper);
    // Only performs the action. It is run once for each failure and once more for the retry, so it
    // must work repeatedly from the state that prepare left.
    void (*make)(MessageBrowserViewTest &test, View *browser);
    // Must be false after prepare and after each failure, and true after the retry.
    bool (*changed)(View *browser);
    // The browser's own words for every failure, or null for the words of
    // the failure; and its words for a refusal as referenced, or null.
    const char *told;
    // Only the deletions have such words, since the database refuses to delete what others still
    // refer to.
    const char *referencedTold;
    // Words that name the request in every telling but a session's end, or
    // null where the shared words for a change serve.
    const char *names = nullptr;
};

// For changes made without any box: the only one to expect is the box that tells the failure.
int noQuestion(ModalDialogHelper &)
{
    return 0;
}

// For the deletions, which ask once before they send anything.
int confirm(ModalDialogHelper &helper)
{
    helper.pressButton(QDialogButtonBox::Ok);
    return 1;
}

// Whether an editor is open on the message of that subject: the new
// message opens there once the server has given it an id.
bool editorOpenOn(const char *subject)
{
    // Goes over all top-level windows, since the editor is a window of its own. The id must not be
    // 0, so an editor on a message the server never stored does not count.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<MessageEditorView *>(widget))
            if (editor->isVisible() && editor->getMessage().message_id() != 0 &&
                editor->getMessage().message_subject() == subject)
                return true;
    return false;
}

// The rows run from top to bottom against one store, so what a row has changed stays changed.
// "Welcome" is moved out of the Inbox and deleted two rows later, which works because the deletion
// starts from the root, where it is still listed. A new row must not use up what a later one
// needs.
const BrowserChange BrowserChanges[] = {
    {Opcode::InsertMessageFolder, Opcode::Default, "create a folder",
     [](MessageBrowserViewTest &, View *browser) {
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
     },
     [](ModalDialogHelper &helper) {
         MessageBrowserViewTest::answerName(helper, QStringLiteral("Receipts"));
         return 1;
     },
     [](MessageBrowserViewTest &, View *browser) { triggerIn(browser, "newMessageFolderAction"); },
     [](View *browser) {
         // The folder pane alone shows this change; no message is involved.
         return MessageBrowserViewTest::folders(browser).contains(QStringLiteral("Receipts"));
     },
     nullptr, nullptr},
    {Opcode::InsertMessage, Opcode::Default, "create a message",
     [](MessageBrowserViewTest &, View *browser) {
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
     },
     [](ModalDialogHelper &helper) {
         // The create-message dialog: the subject, then OK.
         helper.typeText(QStringLiteral("Lunch")).pressButton(QStringLiteral("OK"));
         // Both steps count, though they act on the same dialog, because theBoxAfter compares with
         // the number of steps.
         return 2;
     },
     [](MessageBrowserViewTest &, View *browser) { triggerIn(browser, "newMessageAction"); },
     [](View *) { return editorOpenOn("Lunch"); }, nullptr, nullptr},
    {Opcode::UpdateMessageFolder, Opcode::Default, "rename a folder",
     [](MessageBrowserViewTest &test, View *browser) {
         // A folder made for this row, so that Inbox and Sent keep their names for the rows that
         // follow. It is stored before the root is clicked, and so it is listed.
         addFolder(test.store(), "Drafts");
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Drafts"));
     },
     [](ModalDialogHelper &helper) {
         MessageBrowserViewTest::answerName(helper, QStringLiteral("Plans"));
         return 1;
     },
     [](MessageBrowserViewTest &, View *browser) { triggerIn(browser, "editMessageFolderAction"); },
     [](View *browser) { return MessageBrowserViewTest::folders(browser).contains(QStringLiteral("Plans")); },
     nullptr, nullptr},
    {Opcode::DeleteMessageFolder, Opcode::Default, "delete a folder",
     [](MessageBrowserViewTest &test, View *browser) {
         // A new, empty folder: the server refuses to delete one that holds messages, and the
         // retry has to succeed.
         addFolder(test.store(), "Projects");
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Projects"));
     },
     confirm,
     [](MessageBrowserViewTest &, View *browser) { triggerIn(browser, "deleteMessageFolderAction"); },
     [](View *browser) {
         return !MessageBrowserViewTest::folders(browser).contains(QStringLiteral("Projects"));
     },
     nullptr, "You cannot delete a non-empty message folder."},
    {Opcode::UpdateMessage, Opcode::MoveMessage, "move an own message",
     [](MessageBrowserViewTest &, View *browser) {
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Sent"));
     },
     noQuestion,
     [](MessageBrowserViewTest &, View *browser) {
         // The message is taken from the row as the browser holds it, as a drag would carry it,
         // and not from the store.
         browser->moveMessage(
             browser->getMessage(MessageBrowserViewTest::messageItem(browser, QStringLiteral("Re: Welcome"))),
             D::InboxFolderId);
     },
     [](View *browser) {
         // The browser lists Sent, so a message moved to the Inbox leaves the list. Under the root
         // it would stay, and the move could not be seen.
         return !MessageBrowserViewTest::subjects(browser).contains(QStringLiteral("Re: Welcome"));
     },
     nullptr, nullptr},
    {Opcode::UpdateMessageUser, Opcode::MoveMessage, "move a received message",
     [](MessageBrowserViewTest &, View *browser) {
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Inbox"));
     },
     noQuestion,
     [](MessageBrowserViewTest &, View *browser) {
         browser->moveMessage(
             browser->getMessage(MessageBrowserViewTest::messageItem(browser, QStringLiteral("Welcome"))),
             D::SentFolderId);
     },
     [](View *browser) {
         // The same test turned round: Inbox is listed, and the copy moved to Sent drops out of
         // it.
         return !MessageBrowserViewTest::subjects(browser).contains(QStringLiteral("Welcome"));
     },
     nullptr, nullptr},
    {Opcode::UpdateMessageUser, Opcode::Default, "mark a received message read",
     [](MessageBrowserViewTest &, View *browser) {
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Inbox"));
     },
     noQuestion,
     [](MessageBrowserViewTest &test, View *) {
         // Nothing is triggered in the browser here: it hears that a reader is to open the unread
         // message and sends the mark by itself. The failure thus belongs to a request the user
         // never asked for, so its telling has to name it.
         vd::OpenMessageRequest open;
         *open.mutable_message() = test.storedMessage(D::BudgetMessageId, D::JaneId);
         emit test.m_otherWindow.deliverRequest(Opcode::OpenMessageReader, 1, open.SerializeAsString());
     },
     [](View *browser) {
         // The message stays in the list either way; only its bold type goes.
         return !MessageBrowserViewTest::messageItem(browser, QStringLiteral("Budget questions"))
                     ->font(MessageBrowserMainPaneTreeWidget::SubjectColumn)
                     .bold();
     },
     nullptr, nullptr, "The message could not be marked as read"},
    {Opcode::DeleteMessageUser, Opcode::Default, "delete a received message",
     [](MessageBrowserViewTest &, View *browser) {
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
         MessageBrowserViewTest::clickMessage(browser, QStringLiteral("Welcome"));
     },
     confirm, [](MessageBrowserViewTest &, View *browser) { triggerIn(browser, "deleteMessageAction"); },
     [](View *browser) {
         return !MessageBrowserViewTest::subjects(browser).contains(QStringLiteral("Welcome"));
     },
     nullptr, "You cannot delete a referenced message."},
    {Opcode::DeleteMessage, Opcode::Default, "delete an own message",
     [](MessageBrowserViewTest &, View *browser) {
         MessageBrowserViewTest::clickFolder(browser, QStringLiteral("Messages"));
         MessageBrowserViewTest::clickMessage(browser, QStringLiteral("RE: Budget questions"));
     },
     confirm, [](MessageBrowserViewTest &, View *browser) { triggerIn(browser, "deleteMessageAction"); },
     [](View *browser) {
         return !MessageBrowserViewTest::subjects(browser).contains(QStringLiteral("RE: Budget questions"));
     },
     nullptr, "You cannot delete a referenced message."},
};

// Makes the change as the user does, answering its questions and then the
// one box that follows: the text of that box, or nothing when the action
// did not end with exactly that box.
std::optional<QString> theBoxAfter(MessageBrowserViewTest &test, const BrowserChange &row, View *browser)
{
    ModalDialogHelper helper;
    // The answers to the action's own questions are queued first and the Ok for the failure's box
    // after them, in the order in which the boxes come up.
    const int questions = row.answer(helper);
    helper.pressButton(QDialogButtonBox::Ok);
    row.make(test, browser);
    // For "create a message", which has 2 steps, 3 must be seen. A step too few means that the
    // failure was not told. Either way the failure is noted here, and the caller gets nothing
    // instead of a wrong box's text.
    if (!helper.waitUntilDone() || helper.seen().size() != questions + 1) {
        ADD_FAILURE() << helper.seen().size() << " steps, not " << questions + 1;
        return std::nullopt;
    }
    return helper.seen().back().text;
}

// Each change the server did not make, in each way it can fail: told once in
// words, nothing shown changed, and the same action made again succeeds.
TEST_F(MessageBrowserViewTest, AChangeTheServerDidNotMakeIsToldAndShowsNothingChanged)
{
    for (const BrowserChange &row : BrowserChanges) {
        SCOPED_TRACE(testing::Message() << row.name << " (" << row.major << ", " << row.minor << ")");
        const QPointer<View> browser = openBrowser();
        ASSERT_TRUE(browser);
        row.prepare(*this, browser);
        // What is shown now is the measure for every failure below; each must leave exactly this
        // behind.
        const QStringList before = shown(browser);
        // A change that already showed as made would let the retry pass without doing anything.
        ASSERT_FALSE(row.changed(browser));
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, row.major);
            const std::optional<QString> box = theBoxAfter(*this, row, browser);
            ASSERT_TRUE(box);
            // The most particular words come first. For "delete a folder" a refusal as referenced
            // must be told as a non-empty folder, while any other failure of that row is told in
            // the failure's own words.
            const char *told = IsReferencedRefusal(failure) && row.referencedTold ? row.referencedTold
                               : row.told                                         ? row.told
                                                                                  : failure.told;
            EXPECT_TRUE(box->contains(QString::fromLatin1(told))) << box->toStdString();
            // A lost session and an unreadable reply are told in general words, which do not name
            // the request.
            if (row.names && !ForgetsSession(failure) && std::string(failure.name) != "unreadable reply") {
                EXPECT_TRUE(box->contains(QString::fromLatin1(row.names))) << box->toStdString();
            }
            EXPECT_EQ(shown(browser), before);
            EXPECT_FALSE(row.changed(browser));
            // Needed after each failure, so that the next one starts from a working session.
            recoverFrom(failure);
        }
        // Only the action's own questions are answered this time, since no failure is armed and no
        // further box should follow.
        ModalDialogHelper retry;
        row.answer(retry);
        row.make(*this, browser);
        ASSERT_TRUE(retry.waitUntilDone());
        EXPECT_TRUE(row.changed(browser));
        // The retry may have opened more than the browser, as "create a message" opens an editor.
        // All but the console are closed, so that the next row starts alone.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != m_console)
                widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(browser.isNull());
    }
}

// The database's refusal of a deletion of what others still reference has
// words of its own, told in them whatever error pair comes with the record
// that says why: (0, 0), or the failure form of a failure kind beside it.
TEST_F(MessageBrowserViewTest, AReferencedRefusalIsToldInItsOwnWordsWhateverTheErrorPair)
{
    // One reply serves all the deletions here: what counts is the diagnostic record in it, which
    // says that a foreign key was violated.
    vd::UpdateMessageReply referenced;
    StandInStore::diagnose(*referenced.mutable_sql_diag_rec(), StandInStore::ForeignKeyViolation);
    // The first pair reports no error at all, so a browser that looked at the error codes alone
    // would take the deletion for done.
    const std::pair<int, int> pairs[] = {
        {0, 0},
        {StandInOperations::DatabaseExecuteStatement, 0},
        {StandInOperations::DatabaseExecuteStatement, StandInOperations::RefusedStatement},
    };
    for (const BrowserChange &row : BrowserChanges) {
        if (row.referencedTold == nullptr)
            continue;
        SCOPED_TRACE(row.name);
        const QPointer<View> browser = openBrowser();
        ASSERT_TRUE(browser);
        row.prepare(*this, browser);
        const QStringList before = shown(browser);
        for (const auto &[majorErcode, minorErcode] : pairs) {
            SCOPED_TRACE(testing::Message() << "(" << majorErcode << ", " << minorErcode << ")");
            // Stands in for one answer only, so it is set again for each pair. The store itself is
            // never asked to delete, and the row can be tried again.
            m_server.answerNext(row.major, {majorErcode, minorErcode, referenced.SerializeAsString()});
            // The whole text must be equal here, not only contain the words. Where no box came,
            // the empty string takes its place and fails the comparison.
            EXPECT_EQ(theBoxAfter(*this, row, browser).value_or(QString()),
                      QString::fromLatin1(row.referencedTold));
            EXPECT_EQ(shown(browser), before);
        }
        browser->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(browser.isNull());
    }
}

// The listings of Refresh, keyed by their operation: a part that failed is
// told, and the folders and messages shown before stay, for another try.
struct RefreshListing
{
    // The one request of the refresh that is made to fail; the others are answered as usual.
    int major;
    int minor;
    const char *folder;
};

// Folders are read with the root selected. The two message listings are tried both there and under
// Inbox, since a listing of the root is asked for differently from that of a folder.
const RefreshListing RefreshListings[] = {
    {Opcode::SelectMessageFolder, Opcode::Default, "Messages"},
    {Opcode::SelectMessage, Opcode::Default, "Messages"},
    {Opcode::SelectMessageUser, Opcode::Default, "Messages"},
    {Opcode::SelectMessage, Opcode::Default, "Inbox"},
    {Opcode::SelectMessageUser, Opcode::Default, "Inbox"},
};

TEST_F(MessageBrowserViewTest, AFailedRefreshKeepsWhatWasShownAndTellsIt)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    for (const RefreshListing &row : RefreshListings) {
        SCOPED_TRACE(testing::Message() << row.folder << " (" << row.major << ", " << row.minor << ")");
        clickFolder(browser, QString::fromLatin1(row.folder));
        const QStringList before = shown(browser);
        // An empty list would look the same whether it was kept or cleared.
        ASSERT_FALSE(subjects(browser).isEmpty());
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, row.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            triggerIn(browser, "refreshAction");
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            // Folders and messages are compared together, so a failed message listing must not
            // clear the folders either, nor the other way round.
            EXPECT_EQ(shown(browser), before);
            EXPECT_EQ(browser->sidePane()->currentItem()->text(0), QString::fromLatin1(row.folder));
            // Refresh must stay usable after a failure, since it is the way to try again.
            EXPECT_TRUE(browser->action(View::RefreshAction)->isEnabled());
            recoverFrom(failure);
        }
        // Another folder's listing that failed leaves this one shown.
        const QString other = QString::fromLatin1(row.folder) == QStringLiteral("Inbox")
                                  ? QStringLiteral("Sent")
                                  : QStringLiteral("Inbox");
        if (row.major != Opcode::SelectMessageFolder) {
            ServerFailures().front().failNext(m_server, row.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            clickFolder(browser, other);
            ASSERT_TRUE(helper.waitUntilDone());
            EXPECT_EQ(shown(browser), before);
            // The click had gone to the other folder; since its listing failed, the selection
            // returns to the folder whose messages are still shown.
            EXPECT_EQ(browser->sidePane()->currentItem()->text(0), QString::fromLatin1(row.folder));
        }
        // With nothing failing, a refresh asks and tells nothing and shows the same content, so
        // the failures before have left no trace.
        ModalDialogHelper none;
        triggerIn(browser, "refreshAction");
        EXPECT_TRUE(none.seen().isEmpty());
        EXPECT_EQ(shown(browser), before);
    }
}

// Another user's subject or name, of many lines or of one long line, shows
// its start wherever the browser shows it and says that it goes on; a box
// that shows it comes up at once. The subject of a message of 1 MB of
// one-letter lines once kept the delete box from coming up for minutes.
TEST_F(MessageBrowserViewTest, AnotherUsersTextShowsItsStartInEveryPlaceAndComesUpAtOnce)
{
    View *browser = openBrowser();
    ASSERT_TRUE(browser);
    clickFolder(browser, QStringLiteral("Messages"));
    const QString budget = QStringLiteral("Budget questions");
    const QString reply = QStringLiteral("Re: Welcome");
    // A message has a record for its sender and one for each recipient, and the browser may list
    // any of them, so the subject is changed in all.
    const auto setSubject = [this](std::int32_t messageId, const QString &subject) {
        const auto rows = store().select<vd::Message>(
            [messageId](const vd::Message &row) { return row.message_id() == messageId; });
        ASSERT_FALSE(rows.empty());
        for (vd::Message row : rows) {
            row.set_message_subject(subject.toStdString());
            ASSERT_TRUE(store().update(row).done());
        }
    };
    const auto setFolderName = [this](std::int32_t folderId, const QString &name) {
        auto folder = store().find<vd::MessageFolder>(StandInStore::key(folderId));
        ASSERT_TRUE(folder);
        folder->set_message_folder_name(name.toStdString());
        ASSERT_TRUE(store().update(*folder).done());
    };
    // Lists the root anew, so that the browser holds what the store now holds.
    const auto listAnew = [browser] {
        // The root is selected already, so the browser goes to Sent first; the way back then lists
        // the messages again.
        clickFolder(browser, QStringLiteral("Sent"));
        clickFolder(browser, QStringLiteral("Messages"));
    };
    // Clicks the item near the top of the part of it that shows: a row of
    // many lines can be taller than the pane.
    const auto clickShown = [](QTreeWidget *tree, QTreeWidgetItem *item) {
        ASSERT_TRUE(item);
        tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
        // Cut to the part inside the viewport: the middle of a row taller than the pane would lie
        // outside, and the click would miss it.
        const QRect shown = tree->visualItemRect(item) & tree->viewport()->rect();
        ASSERT_FALSE(shown.isEmpty());
        // An eighth of the visible height from the top: with 400 pixels showing, the click lands
        // 50 pixels down.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(shown.center().x(), shown.top() + shown.height() / 8));
    };
    // Each place is given a text, puts it into the store, brings it up and returns what the
    // browser shows of it; the places with a box also report how long it took. Each sets the old
    // text again before it returns, so the places can be tried with one text after another.
    const std::vector<ShownPlace> places = {
        {"the delete box of a received message",
         [&](const QString &text, qint64 &took) {
             // The listing has to be made anew between the change and the click, as the box shows
             // the subject the browser holds. Cancel leaves the message in place for the next
             // text.
             setSubject(D::BudgetMessageId, text);
             listAnew();
             clickShown(browser->mainPane(), messageItem(browser, text));
             const QString shown = InformativeTextOfTheBox(
                 [browser] { triggerIn(browser, "deleteMessageAction"); }, QMessageBox::Cancel, took);
             setSubject(D::BudgetMessageId, budget);
             return shown;
         }},
        {"the list row of a received message",
         [&](const QString &text, qint64 &) {
             setSubject(D::BudgetMessageId, text);
             listAnew();
             QTreeWidgetItem *item = messageItem(browser, text);
             // The store can be put right before the row is read: the item keeps the long subject
             // until the next listing.
             setSubject(D::BudgetMessageId, budget);
             if (item == nullptr)
                 return QString();
             // The item holds the whole subject, and messageItem finds it by that; the shortening
             // is done by the delegate when the row is drawn. So the delegate is asked what it
             // would show.
             const auto *delegate = qobject_cast<QStyledItemDelegate *>(browser->mainPane()->itemDelegate());
             return delegate->displayText(
                 item->data(MessageBrowserMainPaneTreeWidget::SubjectColumn, Qt::DisplayRole), QLocale());
         },
         outsidetext::MaxRowLines},
        {"the save box of changed messages",
         [&](const QString &text, qint64 &took) {
             setSubject(D::ReplyMessageId, text);
             listAnew();
             // The changed permission is what makes the folder click bring up the save box.
             tickPermission(browser, text);
             // Another folder is listed once the edits are let go.
             const QString shown = InformativeTextOfTheBox(
                 [browser] { clickFolder(browser, QStringLiteral("Sent")); }, QMessageBox::No, took);
             setSubject(D::ReplyMessageId, reply);
             return shown;
         }},
        {"the delete box of a message folder",
         [&](const QString &text, qint64 &took) {
             // Here the long text is the user's own folder name, which the deletion's question
             // shows in the same way as a subject.
             setFolderName(D::InboxFolderId, text);
             listAnew();
             clickShown(browser->sidePane(), folderItem(browser, text));
             const QString shown = InformativeTextOfTheBox(
                 [browser] { triggerIn(browser, "deleteMessageFolderAction"); }, QMessageBox::Cancel, took);
             setFolderName(D::InboxFolderId, QStringLiteral("Inbox"));
             return shown;
         }},
    };
    // Each box comes up well within this, under the sanitizers on a loaded
    // machine; a whole laid out would take minutes.
    ExpectEachPlaceShowsTheStart(places, 10000);
}

} // namespace
