// Every window kind with each dialog, box, menu or other nested loop it runs,
// against the stand-in: the window is opened, the loop is started, and while
// it runs the window ends as the product ends it (the countdown of its key,
// the manager after a deletion, or close()). The window must outlive the loop
// (hidden, its dialog gone) and be deleted only once the loop has returned;
// nothing of either may be touched afterwards: the sanitizer build reports
// any access to what went. A new loop of a window gets its row here; the
// drags, which need a real window system, are in xcb/.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "gui/dialog/folderkeydocumentsearchdialog.h"
#include "gui/list/listitem.h"
#include "gui/rules/textdoor.h"
#include "gui/text/searchdialog.h"
#include "network/codes.h"
#include "pinnedclock.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/dialog/documenteditoroptions.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/document/sessionduration.h"
#include "product/client/view/document/urllistwidget.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/documentkeysview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "product/client/view/keyring/folderkeysview.h"
#include "product/client/view/message/messagebrowserview.h"
#include "product/client/view/message/messageeditorview.h"
#include "product/client/view/message/messagereaderview.h"
#include "product/client/view/usergroup/usergroupbrowserview.h"
#include "support/client/clocktick.h"
#include "support/client/keyedplan.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/windowharness.h"
#include "view/message/messagewindowtest.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;

namespace {

enum class Window
{
    DocumentEditor,
    DocumentBrowser,
    MessageEditor,
    MessageReader,
    HomeBrowser,     // a document browser opened from the console, in Projects
    DocumentKeyring, // the keyring of Budget, on Bo's key
    UserGroupBrowser,
    MessageBrowser,
    FolderKeyring, // the keyring of Notes, on Bo's key
    DocumentKeys,  // My Document Keys, from the console
    FolderKeys,    // My Folder Keys, from the console
};

enum class Ending
{
    Countdown,
    Deletion,
    Close,
};

// Long enough that opening the window does not end it; the test's clock then
// moves past it.
constexpr int SessionSeconds = 120;

// Not an action: the browser is asked to open a key that is switched off,
// and warns.
constexpr const char *InactiveFolderKey = "an inactive folder key";
// Not an action name either: the key list's row of the key that is switched
// off is made current and opened, and the opener warns.
constexpr const char *OpenInactiveKey = "open the inactive key";
// The list's row of the active key, given a passcode in the store before the
// window lists it, is opened, and the opener asks for the passcode.
constexpr const char *OpenKeyWithPasscode = "open the key with a passcode";
// The context menu of a message window's chain view.
constexpr const char *ChainMenu = "the chain menu";
// In a browser on a folder key that holds the active document key, given a
// passcode, and the inactive one: the active key's row is double-clicked,
// and its keypad is up while Qt's item view is still below on the stack.
constexpr const char *ActivateKeyWithPasscode = "double-click the key with a passcode";
// The same browser searches its folder key and opens both results: the
// first one's keypad or box is up, and a second one waits its turn.
constexpr const char *OpenSearchResults = "open two search results";
// With a message's permissions changed, the browser is refreshed (a direct
// call: the mode table keeps the action off) and asks to save first; the
// browser is closed under that question.
constexpr const char *RefreshUnsaved = "refresh with unsaved permissions";
// The text is changed and the window closed: its close question is up when
// the tick finds the session over.
constexpr const char *CloseQuestion = "the close question";

const struct Row
{
    Window window;
    Ending ending;
    const char *action; // the object name of the action or button that opens the dialog
} rows[] = {
    {Window::DocumentEditor, Ending::Countdown, "findAction"},
    {Window::DocumentEditor, Ending::Countdown, "replaceAction"},
    {Window::DocumentEditor, Ending::Countdown, "checkSpellingAction"},
    {Window::DocumentEditor, Ending::Countdown, "insertTableAction"},
    {Window::DocumentEditor, Ending::Countdown, "insertPictureAction"},
    {Window::DocumentEditor, Ending::Countdown, "exportToTextFileAction"},
    {Window::DocumentEditor, Ending::Countdown, "exportToPdfFileAction"},
    {Window::DocumentEditor, Ending::Countdown, "optionsAction"},
    {Window::DocumentEditor, Ending::Countdown, "aboutAction"},
    {Window::DocumentEditor, Ending::Countdown, "printPreviewAction"},
    {Window::DocumentEditor, Ending::Countdown, "addUrlButton"},
    {Window::DocumentEditor, Ending::Deletion, "findAction"},
    {Window::DocumentEditor, Ending::Deletion, "replaceAction"},
    {Window::DocumentEditor, Ending::Deletion, "exportToPdfFileAction"},
    {Window::DocumentEditor, Ending::Deletion, "insertPictureAction"},
    {Window::DocumentEditor, Ending::Deletion, "printPreviewAction"},
    {Window::DocumentBrowser, Ending::Countdown, "aboutAction"},
    {Window::DocumentBrowser, Ending::Close, InactiveFolderKey},
    // Before the key lists give the folder key a passcode.
    {Window::DocumentBrowser, Ending::Countdown, ActivateKeyWithPasscode},
    {Window::DocumentBrowser, Ending::Countdown, OpenSearchResults},
    {Window::MessageEditor, Ending::Close, "findAction"},
    {Window::MessageEditor, Ending::Close, "replaceAction"},
    {Window::MessageEditor, Ending::Close, "insertTableAction"},
    {Window::MessageEditor, Ending::Close, "insertPictureAction"},
    {Window::MessageEditor, Ending::Close, "exportToTextFileAction"},
    {Window::MessageEditor, Ending::Close, "exportToPdfFileAction"},
    {Window::MessageEditor, Ending::Close, "printPreviewAction"},
    {Window::MessageEditor, Ending::Deletion, "findAction"},
    {Window::MessageEditor, Ending::Deletion, "exportToTextFileAction"},
    {Window::MessageReader, Ending::Deletion, "findAction"},
    {Window::MessageReader, Ending::Close, "aboutAction"},
    {Window::HomeBrowser, Ending::Close, "newFolderAction"},
    {Window::HomeBrowser, Ending::Close, "newDocumentAction"},
    {Window::HomeBrowser, Ending::Close, "searchAction"},
    {Window::DocumentKeyring, Ending::Close, "newAction"},
    {Window::DocumentKeyring, Ending::Close, "deleteAction"},
    {Window::DocumentKeyring, Ending::Close, "setSessionDurationAction"},
    {Window::UserGroupBrowser, Ending::Close, "newUserGroupAction"},
    {Window::UserGroupBrowser, Ending::Close, "deleteUserGroupAction"},
    {Window::MessageBrowser, Ending::Close, "newMessageAction"},
    {Window::MessageBrowser, Ending::Close, "optionsAction"},
    {Window::MessageBrowser, Ending::Close, "searchMessagesAction"},
    {Window::FolderKeyring, Ending::Close, "newAction"},
    {Window::FolderKeyring, Ending::Close, "deleteAction"},
    {Window::DocumentKeys, Ending::Close, OpenInactiveKey},
    {Window::DocumentKeys, Ending::Close, OpenKeyWithPasscode},
    {Window::DocumentKeys, Ending::Close, "aboutAction"},
    {Window::FolderKeys, Ending::Close, OpenInactiveKey},
    {Window::FolderKeys, Ending::Close, OpenKeyWithPasscode},
    {Window::FolderKeys, Ending::Close, "aboutAction"},
    {Window::MessageReader, Ending::Deletion, ChainMenu},
    {Window::MessageEditor, Ending::Deletion, ChainMenu},
    {Window::MessageBrowser, Ending::Close, RefreshUnsaved},
    {Window::DocumentEditor, Ending::Countdown, CloseQuestion},
};

bool is(const Row &row, const char *action)
{
    return std::strcmp(row.action, action) == 0;
}

const char *windowName(Window window)
{
    switch (window) {
    case Window::DocumentEditor:
        return "document editor";
    case Window::DocumentBrowser:
        return "document browser";
    case Window::MessageEditor:
        return "message editor";
    case Window::MessageReader:
        return "message reader";
    case Window::HomeBrowser:
        return "document browser of the console";
    case Window::DocumentKeyring:
        return "document keyring";
    case Window::UserGroupBrowser:
        return "user group browser";
    case Window::MessageBrowser:
        return "message browser";
    case Window::FolderKeyring:
        return "folder keyring";
    case Window::DocumentKeys:
        return "My Document Keys";
    case Window::FolderKeys:
        return "My Folder Keys";
    }
    return "";
}

const char *endingName(Ending ending)
{
    switch (ending) {
    case Ending::Countdown:
        return "the countdown";
    case Ending::Deletion:
        return "a deletion";
    case Ending::Close:
        return "close()";
    }
    return "";
}

class DialogsOfEndingWindowsTest : public MessageWindowTest
{
protected:
    // Opens the window of the row, shown and active; a window with a
    // countdown runs on the test's clock.
    QWidget *openWindow(const Row &row)
    {
        m_now.setCalendar(SessionDuration::systemNow());
        const SessionDuration::Clock clock = m_now.clock();
        switch (row.window) {
        case Window::DocumentEditor:
            return show(new DocumentEditorView(
                keyedplan::Plan("<p>one two one</p>", row.ending == Ending::Countdown ? SessionSeconds : 0),
                nullptr, clock));
        case Window::DocumentBrowser: {
            if (is(row, ActivateKeyWithPasscode) || is(row, OpenSearchResults))
                fileKeyedDocumentsInActiveFolder();
            auto *browser = new DocumentBrowserView(nullptr, clock);
            show(browser);
            browser->openFolderKey(folderKey(D::KeyActive));
            return browser;
        }
        case Window::MessageEditor:
            return open<MessageEditorView>(stored(D::ReplyMessageId));
        case Window::MessageReader:
            return open<MessageReaderView>(stored(D::WelcomeMessageId, UserId));
        case Window::HomeBrowser:
            return openHomeBrowser({QStringLiteral("Projects")});
        case Window::DocumentKeyring:
            return openKeyring<DocumentKeyringView>({QStringLiteral("Projects")}, QStringLiteral("Budget"));
        case Window::FolderKeyring:
            return openKeyring<FolderKeyringView>({}, QStringLiteral("Notes"));
        case Window::DocumentKeys:
            if (std::strcmp(row.action, OpenKeyWithPasscode) == 0)
                givePasscode<vd::DocumentKey>(D::RichardDocumentIds[D::KeyActive], [](vd::DocumentKey &key) {
                    return key.mutable_document_key_security_descriptor();
                });
            return activated(openThroughConsole<DocumentKeysView>(QStringLiteral("documentKeysAction")));
        case Window::FolderKeys:
            if (std::strcmp(row.action, OpenKeyWithPasscode) == 0)
                givePasscode<vd::FolderKey>(D::RichardFolderIds[D::KeyActive], [](vd::FolderKey &key) {
                    return key.mutable_folder_key_security_descriptor();
                });
            return activated(openThroughConsole<FolderKeysView>(QStringLiteral("folderKeysAction")));
        case Window::UserGroupBrowser:
            return activated(
                openThroughConsole<UserGroupBrowserView>(QStringLiteral("userGroupBrowserAction")));
        case Window::MessageBrowser:
            return openMessageBrowser();
        }
        return nullptr;
    }

    // Richard's documents under Jane's active and inactive keys move into the
    // folder of her active folder key, the active key with a passcode: the
    // browser on that folder key lists both keys.
    void fileKeyedDocumentsInActiveFolder()
    {
        for (const D::KeyState state : {D::KeyActive, D::KeyInactive}) {
            std::optional<vd::Document> document =
                m_store.find<vd::Document>(StandInStore::key(D::RichardDocumentIds[state]));
            ASSERT_TRUE(document);
            document->set_document_folder_id(D::RichardFolderIds[D::KeyActive]);
            ASSERT_TRUE(m_store.update(*document).done());
        }
        givePasscode<vd::DocumentKey>(D::RichardDocumentIds[D::KeyActive], [](vd::DocumentKey &key) {
            return key.mutable_document_key_security_descriptor();
        });
    }

    // Jane's key to Richard's folder in that state.
    vd::FolderKey folderKey(D::KeyState state) const
    {
        return m_store
            .select<vd::FolderKey>([state](const vd::FolderKey &k) {
                return k.folder_key_folder().folder_id() == D::RichardFolderIds[state];
            })
            .front();
    }

    static QWidget *activated(QWidget *window)
    {
        if (window)
            QApplication::setActiveWindow(window);
        return window;
    }

    // A browser from the console in its Messages folder.
    QWidget *openMessageBrowser()
    {
        auto *browser = openThroughConsole<MessageBrowserView>(QStringLiteral("messageBrowserAction"));
        if (!browser)
            return nullptr;
        activated(browser);
        QTreeWidget *side = browser->sidePane();
        const QList<QTreeWidgetItem *> found =
            side->findItems(QStringLiteral("Messages"), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty())
            QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                              side->visualItemRect(found.front()).center());
        return browser;
    }

    // A browser from the console on the Home Folder, in the folder at the
    // end of the path.
    DocumentBrowserView *openHomeBrowser(const QStringList &path)
    {
        auto *browser = openThroughConsole<DocumentBrowserView>(QStringLiteral("documentBrowserAction"));
        if (!browser)
            return nullptr;
        activated(browser);
        QListWidget *side = browser->sidePane();
        const QList<QListWidgetItem *> home =
            side->findItems(QStringLiteral("Home Folder"), Qt::MatchExactly);
        EXPECT_EQ(home.size(), 1);
        if (home.isEmpty())
            return browser;
        QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualItemRect(home.front()).center());
        QListWidget *main = browser->mainPane();
        for (const QString &name : path) {
            const QList<QListWidgetItem *> items = main->findItems(name, Qt::MatchExactly);
            EXPECT_EQ(items.size(), 1) << name.toStdString();
            if (items.isEmpty())
                break;
            main->setCurrentItem(items.front());
            emit main->itemActivated(items.front());
        }
        return browser;
    }

    // The keyring of the item, opened from a browser in the folder at the end
    // of the path, with Bo's key current.
    template <typename Keyring>
    QWidget *openKeyring(const QStringList &path, const QString &item)
    {
        DocumentBrowserView *browser = openHomeBrowser(path);
        if (!browser)
            return nullptr;
        const QList<QListWidgetItem *> found = browser->mainPane()->findItems(item, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty())
            browser->mainPane()->setCurrentItem(found.front());
        const std::vector<Keyring *> before = visibleWindows<Keyring>();
        EXPECT_TRUE(WindowHarness(browser).trigger(QStringLiteral("openKeyringAction")));
        for (Keyring *keyring : visibleWindows<Keyring>()) {
            if (std::find(before.begin(), before.end(), keyring) != before.end())
                continue;
            QTreeWidget *tree = keyring->tree();
            const QList<QTreeWidgetItem *> bo =
                tree->findItems(QStringLiteral("Jones, Bo"), Qt::MatchExactly);
            EXPECT_EQ(bo.size(), 1);
            if (!bo.isEmpty())
                tree->setCurrentItem(bo.front());
            return activated(keyring);
        }
        return nullptr;
    }

    QWidget *show(AbstractMainWindow *window)
    {
        EXPECT_TRUE(ConnectViewToComponent(m_component.get(), window));
        window->show();
        QApplication::setActiveWindow(window);
        return window;
    }

    // Ends the window as the product does in the row's situation.
    void end(const Row &row, QWidget *window)
    {
        switch (row.ending) {
        case Ending::Countdown:
            m_now += boost::posix_time::seconds(SessionSeconds);
            clocktick::Raise(m_component->getSystemConnector());
            break;
        case Ending::Deletion:
            deleted(row.window, window);
            break;
        case Ending::Close:
            window->close();
            break;
        }
    }

    // The server's answer that the window's record was deleted, as the
    // gateway puts it on the service bus: the manager closes the window.
    void deleted(Window kind, QWidget *window)
    {
        ServiceConnector *serviceBus = m_component->getServiceConnector();
        if (kind == Window::DocumentEditor) {
            vd::DeleteDocumentRequest request;
            request.set_document_id(qobject_cast<DocumentEditorView *>(window)->recordId());
            vd::DeleteDocumentReply done;
            done.set_return_code(1);
            serviceBus->receiveReply(Opcode::DeleteDocument, Opcode::Default, request.SerializeAsString(), 0,
                                     0, done.SerializeAsString());
            return;
        }
        vd::DeleteMessageRequest request;
        request.set_message_id(kind == Window::MessageEditor
                                   ? qobject_cast<MessageEditorView *>(window)->recordId()
                                   : qobject_cast<MessageReaderView *>(window)->recordId());
        vd::DeleteMessageReply done;
        done.set_return_code(1);
        serviceBus->receiveReply(Opcode::DeleteMessage, Opcode::Default, request.SerializeAsString(), 0, 0,
                                 done.SerializeAsString());
    }

    // Opens the row's dialog through its action, or its button where a dock
    // offers it only as a button.
    bool openDialog(QWidget *window, const char *name) const
    {
        if (std::strcmp(name, ChainMenu) == 0) {
            auto *chain = window->findChild<QWidget *>(QStringLiteral("messageChainView"));
            EXPECT_TRUE(chain);
            if (!chain)
                return false;
            emit chain->customContextMenuRequested(QPoint(4, 4));
            return true;
        }
        if (std::strcmp(name, ActivateKeyWithPasscode) == 0)
            return doubleClickKey(qobject_cast<DocumentBrowserView *>(window)->mainPane(),
                                  D::RichardDocumentIds[D::KeyActive]);
        if (std::strcmp(name, OpenSearchResults) == 0) {
            auto *browser = qobject_cast<DocumentBrowserView *>(window);
            emit browser->addFolderKeyShortcutItem(folderKey(D::KeyActive));
            return WindowHarness(window).trigger(QStringLiteral("searchAction"));
        }
        if (std::strcmp(name, RefreshUnsaved) == 0) {
            auto *browser = qobject_cast<MessageBrowserView *>(window);
            if (!tickFirstPermission(browser))
                return false;
            browser->viewRefresh();
            return true;
        }
        if (std::strcmp(name, CloseQuestion) == 0) {
            auto *editor = qobject_cast<DocumentEditorView *>(window);
            editor->getEditor()->moveCursor(QTextCursor::End);
            editor->getEditor()->insertPlainText(QStringLiteral(" three"));
            window->close();
            return true;
        }
        if (std::strcmp(name, InactiveFolderKey) == 0) {
            qobject_cast<DocumentBrowserView *>(window)->openFolderKey(folderKey(D::KeyInactive));
            return true;
        }
        if (std::strcmp(name, OpenInactiveKey) == 0 || std::strcmp(name, OpenKeyWithPasscode) == 0) {
            const D::KeyState state = std::strcmp(name, OpenInactiveKey) == 0 ? D::KeyInactive : D::KeyActive;
            if (auto *documentKeys = qobject_cast<DocumentKeysView *>(window))
                return openKey<DocumentKeysPaneTreeWidget>(
                    documentKeys->tree(), window, QStringLiteral("openDocumentAction"),
                    [](const vd::DocumentKey &key) { return key.document_key_document().document_id(); },
                    D::RichardDocumentIds[state]);
            return openKey<FolderKeysPaneTreeWidget>(
                qobject_cast<FolderKeysView *>(window)->tree(), window, QStringLiteral("openFolderAction"),
                [](const vd::FolderKey &key) { return key.folder_key_folder().folder_id(); },
                D::RichardFolderIds[state]);
        }
        const WindowHarness harness(window);
        const QString objectName = QString::fromLatin1(name);
        if (auto *button = window->findChild<QAbstractButton *>(objectName)) {
            EXPECT_TRUE(button->isEnabled()) << name;
            button->click();
            return true;
        }
        return harness.trigger(objectName);
    }

    // Double-clicks the row of the key to the document, as a user opens it.
    static bool doubleClickKey(QListWidget *pane, int documentId)
    {
        for (int row = 0; row < pane->count(); ++row) {
            QListWidgetItem *item = pane->item(row);
            if (item->type() != ItemType::DocumentKey ||
                listitem::GetRecord<vd::DocumentKey>(*item, ItemRole::DocumentKey)
                        .document_key_document()
                        .document_id() != documentId)
                continue;
            const QPoint at = pane->visualItemRect(item).center();
            QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
        ADD_FAILURE() << "no row of the key to " << documentId;
        return false;
    }

    // Changes the first permission of the first message listed: an unsaved
    // change the browser asks about.
    static bool tickFirstPermission(MessageBrowserView *browser)
    {
        QTreeWidget *list = browser->mainPane();
        QTreeWidgetItem *message = list->topLevelItemCount() > 0 ? list->topLevelItem(0) : nullptr;
        if (message == nullptr || message->child(0) == nullptr || message->child(0)->child(0) == nullptr) {
            ADD_FAILURE() << "no message with permissions listed";
            return false;
        }
        list->setCurrentItem(message);
        QTreeWidgetItem *leaf = message->child(0)->child(0);
        leaf->setCheckState(0, leaf->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        list->setCurrentItem(leaf);
        emit list->itemClicked(leaf, 0);
        return true;
    }

    // Makes the list's row of the key to the record current and opens it.
    template <typename Tree, typename RecordId>
    static bool openKey(Tree *tree, QWidget *window, const QString &openAction, RecordId recordId, int id)
    {
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            if (recordId(Tree::keyOf(tree->topLevelItem(row))) != id)
                continue;
            tree->setCurrentItem(tree->topLevelItem(row));
            return WindowHarness(window).trigger(openAction);
        }
        ADD_FAILURE() << "no row of the key to " << id;
        return false;
    }

    // Jane's key to the record, stored with a passcode.
    template <typename Key, typename Descriptor>
    void givePasscode(int recordId, Descriptor descriptor)
    {
        std::optional<Key> key = m_store.find<Key>(StandInStore::key(recordId, D::JaneId));
        ASSERT_TRUE(key);
        descriptor(*key)->set_password("a stored passcode");
        ASSERT_TRUE(m_store.update(*key).done());
    }

    PinnedClock m_now;
};

// Runs the action on the menu that pops up next, as the modal helper runs a
// step on a modal dialog.
class PopupWatch
{
public:
    explicit PopupWatch(std::function<void(QWidget *)> action)
        : m_action(std::move(action))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *popup = QApplication::activePopupWidget();
            if (popup == nullptr || m_seen)
                return;
            m_seen = true;
            m_timer.stop();
            m_action(popup);
        });
        m_timer.start();
    }
    bool seen() const { return m_seen; }

private:
    std::function<void(QWidget *)> m_action;
    QTimer m_timer;
    bool m_seen = false;
};

// Qt's own dialogs show what the user chose (files, printers, pages) and
// Qt's composite widgets their own values (spin boxes, combo boxes, the
// calendar): their insides are not the client's to give doors.
bool insideQtsOwn(const QWidget *widget, const QWidget *top)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QFileDialog *>(w) || qobject_cast<const QPrintDialog *>(w) ||
            qobject_cast<const QPrintPreviewDialog *>(w) || qobject_cast<const QPageSetupDialog *>(w))
            return true;
        if (w != widget && (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
                            qobject_cast<const QCalendarWidget *>(w)))
            return true;
        if (w == top)
            break;
    }
    return false;
}

// Every widget of `top` (itself included) whose text can be selected and
// that has no door, by class and object name.
std::vector<std::string> doorless(QWidget &top)
{
    QList<QWidget *> widgets = top.findChildren<QWidget *>();
    widgets.prepend(&top);
    std::vector<std::string> found;
    for (const QWidget *widget : widgets)
        if (textdoor::CanSelectText(*widget) && !insideQtsOwn(widget, &top) &&
            textdoor::DoorOf(*widget) == textdoor::Door::None)
            found.push_back(std::string(widget->metaObject()->className()) + " " +
                            widget->objectName().toStdString());
    std::sort(found.begin(), found.end());
    return found;
}

// The rows whose action is a step of their own rather than an action or a
// button: a menu, a key opened from a list, the close question.
bool ownStep(const Row &row)
{
    for (const char *step : {InactiveFolderKey, OpenInactiveKey, OpenKeyWithPasscode, ChainMenu,
                             ActivateKeyWithPasscode, OpenSearchResults, RefreshUnsaved, CloseQuestion})
        if (is(row, step))
            return true;
    return false;
}

TEST_F(DialogsOfEndingWindowsTest, EveryDialogGoesWithItsWindow)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(windowName(row.window)) + ", " + row.action + ", ended by " +
                     endingName(row.ending));
        const QPointer<QWidget> window = openWindow(row);
        ASSERT_TRUE(window);
        QPointer<QWidget> dialog;
        // Ends the window while its loop runs, and lets the loop take the
        // deletions due as it would on its next turn: the window must wait,
        // hidden, until the loop has returned.
        const auto endUnderTheLoop = [&](QWidget *shown) {
            dialog = shown;
            // A search moves the caret, which the dialog gives back when it goes.
            if (auto *search = qobject_cast<SearchDialog *>(shown)) {
                search->findChild<QLineEdit *>()->setText(QStringLiteral("one"));
                search->find();
            }
            end(row, window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window) << "deleted under its own loop";
            if (window) {
                EXPECT_FALSE(window->isVisible());
            }
        };
        ModalDialogHelper helper;
        std::optional<PopupWatch> popup;
        if (is(row, ChainMenu)) {
            popup.emplace(endUnderTheLoop);
        } else if (is(row, CloseQuestion)) {
            // The tick's close waits behind the question, which may then
            // offer only to save or to let the edits go.
            helper.run([&](QWidget *modal) {
                dialog = modal;
                end(row, window);
            });
            helper.run(
                [](QWidget *modal) {
                    auto *question = qobject_cast<QMessageBox *>(modal);
                    ASSERT_TRUE(question);
                    EXPECT_EQ(question->button(QMessageBox::Cancel), nullptr) << "the session is over";
                    question->button(QMessageBox::Discard)->click();
                },
                QStringLiteral("let the edits go"));
        } else if (is(row, RefreshUnsaved)) {
            // Closed as the desktop closes it, from outside the question; the
            // close asks about the same edits first, and No lets them go.
            helper
                .run(
                    [&](QWidget *modal) {
                        dialog = modal;
                        QTimer::singleShot(0, window, [&] { end(row, window); });
                    },
                    QStringLiteral("close the browser"))
                .pressButton(QDialogButtonBox::No);
        } else {
            if (is(row, OpenSearchResults))
                helper.run(
                    [](QWidget *modal) {
                        auto *search = qobject_cast<FolderKeyDocumentSearchDialog *>(modal);
                        ASSERT_TRUE(search);
                        QTest::mouseClick(search->searchButton(), Qt::LeftButton);
                        ASSERT_EQ(search->results()->rowCount(), 2);
                        search->results()->selectAll();
                        QTest::mouseClick(search->openButton(), Qt::LeftButton);
                    },
                    QStringLiteral("open both results"));
            helper.run(endUnderTheLoop, QStringLiteral("end the window"));
        }
        EXPECT_TRUE(openDialog(window, row.action));
        EXPECT_TRUE(helper.waitUntilDone());
        if (popup) {
            EXPECT_TRUE(popup->seen());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(dialog.isNull()) << "left over: " << (dialog ? dialog->metaObject()->className() : "");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        delete dialog;
    }
}

// Whether the widget is the window's or any of its children's, a dialog or
// menu of its own included.
bool belongsTo(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *each = widget; each != nullptr; each = each->parentWidget())
        if (each == window)
            return true;
    return false;
}

// Lets the main loop take what is due until the window is gone, or a
// second has passed.
bool goneSoon(const QPointer<QWidget> &window)
{
    for (int turn = 0; turn < 100 && window; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(10);
    }
    return window.isNull();
}

// In a browser on Richard's folder key, the key to the document of his that
// lies in that folder, marked new (never opened), is activated as a user
// does: inside the browser's exchange the editor opens with its address dock
// shown, the listing of the addresses fails, and the editor tells so in a
// box. The folder key's time runs out while that box is up: the browser, its
// item view and Qt's frames of the activation below the box all stay until
// the box and the exchange have returned, and nothing more is sent through
// the browser that ended, not even the clearing of the key's new mark.
TEST_F(DialogsOfEndingWindowsTest, ABrowserOutlivesTheBoxOfTheEditorItsKeyOpened)
{
    DocumentEditorOptions options = DocumentEditorOptions::load();
    options.urlAttachmentsDockWidgetDisplay = true;
    options.store();
    std::optional<vd::Document> document =
        m_store.find<vd::Document>(StandInStore::key(D::RichardDocumentIds[D::KeyActive]));
    ASSERT_TRUE(document);
    document->set_document_folder_id(D::RichardFolderIds[D::KeyActive]);
    ASSERT_TRUE(m_store.update(*document).done());

    const struct
    {
        const char *name;
        bool enter;
    } gestures[] = {{"double click", false}, {"Enter", true}};
    for (const auto &gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        std::optional<vd::DocumentKey> key =
            m_store.find<vd::DocumentKey>(StandInStore::key(D::RichardDocumentIds[D::KeyActive], D::JaneId));
        ASSERT_TRUE(key);
        key->set_document_key_properties(1);
        ASSERT_TRUE(m_store.update(*key).done());

        const Row row{Window::DocumentBrowser, Ending::Countdown, ""};
        auto *opened = qobject_cast<DocumentBrowserView *>(openWindow(row));
        ASSERT_NE(opened, nullptr);
        const QPointer<QWidget> browser(opened);
        QListWidget *pane = opened->mainPane();
        const std::size_t updatesBefore = bodiesSent(Opcode::UpdateDocumentKey).size();
        ListingFailures().front().failNext(m_server, Opcode::SelectDocumentWebpage);

        QPointer<QWidget> box;
        ModalDialogHelper helper;
        helper.run(
            [&](QWidget *modal) {
                box = modal;
                end(row, browser);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(browser) << "deleted under the editor's box";
                if (browser) {
                    EXPECT_FALSE(browser->isVisible());
                }
                // The editor's own key runs out as well and takes its box along.
                if (box && box->isVisible())
                    static_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
            },
            QStringLiteral("the folder key's time runs out"));
        if (gesture.enter) {
            for (int row = 0; row < pane->count(); ++row)
                if (pane->item(row)->type() == ItemType::DocumentKey)
                    pane->setCurrentRow(row);
            ASSERT_NE(pane->currentItem(), nullptr);
            pane->setFocus();
            QTest::keyClick(pane, Qt::Key_Return);
        } else {
            ASSERT_TRUE(doubleClickKey(pane, D::RichardDocumentIds[D::KeyActive]));
        }
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_TRUE(goneSoon(browser));
        EXPECT_TRUE(box.isNull());
        EXPECT_EQ(bodiesSent(Opcode::UpdateDocumentKey).size(), updatesBefore)
            << "a request went out through a window that had ended";
        // The next gesture opens a fresh editor, not this one raised.
        for (DocumentEditorView *editor : visibleWindows<DocumentEditorView>())
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every window kind, and every dialog its actions open, gives each widget
// whose text can be selected its door, so that protected text leaves only by
// the audited copy or not at all: a widget added without one is found here.
TEST_F(DialogsOfEndingWindowsTest, EveryTextSelectableWidgetHasADoor)
{
    ASSERT_TRUE(m_console);
    EXPECT_EQ(doorless(*m_console), std::vector<std::string>{});
    for (const Row &row : rows) {
        if (ownStep(row))
            continue;
        SCOPED_TRACE(std::string(windowName(row.window)) + ", " + row.action);
        const QPointer<QWidget> window = openWindow(row);
        ASSERT_TRUE(window);
        EXPECT_EQ(doorless(*window), std::vector<std::string>{});
        ModalDialogHelper helper;
        helper.run(
            [](QWidget *modal) {
                EXPECT_EQ(doorless(*modal), std::vector<std::string>{}) << modal->metaObject()->className();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            },
            QStringLiteral("walk the dialog"));
        EXPECT_TRUE(openDialog(window, row.action));
        EXPECT_TRUE(helper.waitUntilDone());
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Qt runs menus of its own that no window of ours starts, such as a scroll
// bar's: the editor's key runs out while one is up, and the editor waits,
// hidden, until the menu and the scroll bar's handling of it have returned.
TEST_F(DialogsOfEndingWindowsTest, AWindowOutlivesAMenuOfQtsOwn)
{
    const Row keyed{Window::DocumentEditor, Ending::Countdown, ""};
    auto *editor = qobject_cast<DocumentEditorView *>(openWindow(keyed));
    ASSERT_NE(editor, nullptr);
    const QPointer<QWidget> window(editor);
    QScrollBar *bar = editor->getEditor()->verticalScrollBar();
    ASSERT_NE(bar, nullptr);

    PopupWatch watch([&](QWidget *menu) {
        EXPECT_TRUE(belongsTo(menu, window));
        end(keyed, window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window) << "deleted under Qt's menu";
        if (window) {
            EXPECT_FALSE(window->isVisible());
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), bar->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(bar, &event);
    EXPECT_TRUE(watch.seen());
    EXPECT_TRUE(goneSoon(window));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The dialog that describes an address belongs to the editor, and goes with
// it when the editor's key runs out.
TEST_F(DialogsOfEndingWindowsTest, TheAddressDialogBelongsToItsEditor)
{
    const Row keyed{Window::DocumentEditor, Ending::Countdown, ""};
    auto *editor = qobject_cast<DocumentEditorView *>(openWindow(keyed));
    ASSERT_NE(editor, nullptr);
    const QPointer<QWidget> window(editor);
    auto *dock = editor->findChild<QDockWidget *>(QStringLiteral("UrlAttachmentsDockWidget"));
    ASSERT_NE(dock, nullptr);
    if (!dock->isVisible())
        dock->toggleViewAction()->trigger();
    auto *list = dock->findChild<UrlListWidget *>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    list->setCurrentRow(0);
    list->item(0)->setSelected(true);

    QPointer<QWidget> dialog;
    ModalDialogHelper helper;
    helper.run(
        [&](QWidget *modal) {
            dialog = modal;
            EXPECT_NE(modal->parentWidget(), nullptr);
            EXPECT_TRUE(belongsTo(modal, window)) << "a dialog that belongs to no window";
            end(keyed, window);
        },
        QStringLiteral("the key runs out"));
    auto *edit = dock->findChild<QAbstractButton *>(QStringLiteral("editUrlButton"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    // A dialog left behind would stay up: it is closed after a while, by a
    // timer that goes with this test.
    const QObject thisTest;
    QTimer::singleShot(2000, &thisTest, [&dialog] {
        if (dialog)
            static_cast<QDialog *>(dialog.data())->reject();
    });
    edit->click();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(goneSoon(window));
    EXPECT_TRUE(dialog.isNull());
}

// The walk finds a widget of every kind that can select text when it has no
// door, in a window as in a dialog, and passes over those that cannot.
TEST_F(DialogsOfEndingWindowsTest, AWidgetWithoutADoorIsFound)
{
    const QPointer<QWidget> window = openWindow({Window::MessageReader, Ending::Close, "aboutAction"});
    ASSERT_TRUE(window);
    ASSERT_EQ(doorless(*window), std::vector<std::string>{});
    const auto plant = [&window](QWidget *widget, const char *name) {
        widget->setParent(window);
        widget->setObjectName(QLatin1String(name));
    };
    plant(new QLineEdit, "plantedLine");
    plant(new QTextEdit, "plantedPane");
    plant(new QPlainTextEdit, "plantedPlainPane");
    auto *label = new QLabel(QStringLiteral("Budget"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    plant(label, "plantedLabel");
    plant(new QTreeWidget, "plantedTree");
    // Neither can hand text out: a password, a label that cannot be selected.
    auto *password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    plant(password, "plantedPassword");
    plant(new QLabel(QStringLiteral("Budget")), "plantedPlainLabel");
    EXPECT_EQ(doorless(*window),
              (std::vector<std::string>{"QLabel plantedLabel", "QLineEdit plantedLine",
                                        "QPlainTextEdit plantedPlainPane", "QTextEdit plantedPane",
                                        "QTreeWidget plantedTree"}));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
