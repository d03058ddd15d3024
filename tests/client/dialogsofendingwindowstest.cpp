// Every window kind with each dialog or box it opens, against the stand-in:
// the window is opened, the dialog is opened, and while it is up the window
// ends as the product ends it (the countdown of its key, the manager after a
// deletion, or close()). The dialog must go with its window and nothing of
// either may be touched afterwards: the sanitizer build reports any access to
// what went. A new dialog of a window gets its row here.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "gui/text/searchdialog.h"
#include "network/codes.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/document/sessionduration.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/documentkeysview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "product/client/view/keyring/folderkeysview.h"
#include "product/client/view/message/messagebrowserview.h"
#include "product/client/view/message/messageeditorview.h"
#include "product/client/view/message/messagereaderview.h"
#include "product/client/view/usergroup/usergroupbrowserview.h"
#include "support/client/clocktick.h"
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

// Every permission a document key can grant: each action of the editor is on.
constexpr unsigned AllDocumentPermissions =
    (1U << 0) | (1U << 1) | (1U << 7) | (1U << 8) | (1U << 9) | (1U << 10) | (1U << 11);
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
};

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
        m_now = SessionDuration::systemNow();
        const SessionDuration::Clock clock = [this] { return m_now; };
        switch (row.window) {
        case Window::DocumentEditor: {
            vd::Document document;
            document.set_document_id(D::PlanDocumentId);
            document.set_document_user_id(UserId);
            document.set_document_folder_id(D::ProjectsFolderId);
            document.set_document_name("Plan");
            document.set_document_body("<p>one two one</p>");
            vd::SecurityDescriptor *descriptor = document.mutable_document_security_descriptor();
            descriptor->set_permissions(AllDocumentPermissions);
            if (row.ending == Ending::Countdown)
                descriptor->set_session_duration(SessionSeconds);
            return show(new DocumentEditorView(document, nullptr, clock));
        }
        case Window::DocumentBrowser: {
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

    boost::posix_time::ptime m_now;
};

TEST_F(DialogsOfEndingWindowsTest, EveryDialogGoesWithItsWindow)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(windowName(row.window)) + ", " + row.action + ", ended by " +
                     endingName(row.ending));
        const QPointer<QWidget> window = openWindow(row);
        ASSERT_TRUE(window);
        QPointer<QWidget> dialog;
        ModalDialogHelper helper;
        helper.run(
            [&](QWidget *modal) {
                dialog = modal;
                // A search moves the caret, which the dialog gives back when it goes.
                if (auto *search = qobject_cast<SearchDialog *>(modal)) {
                    search->findChild<QLineEdit *>()->setText(QStringLiteral("one"));
                    search->find();
                }
                end(row, window);
            },
            QStringLiteral("end the window"));
        EXPECT_TRUE(openDialog(window, row.action));
        EXPECT_TRUE(helper.waitUntilDone());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(dialog.isNull()) << "left over: " << (dialog ? dialog->metaObject()->className() : "");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        delete dialog;
    }
}

} // namespace
