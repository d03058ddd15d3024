// Takes the README's pictures of the client as a user sees it: the log-on
// dialog, the user picker with a few users, the console logged on to an
// in-process stand-in server with real audit lines in its log pane, and each
// key condition page in a plain wizard. It needs a
// display (Xvfb will do): each widget grabs itself once shown and exposed.
// Writes log-on-dialog.png, user-picker.png, console.png, message-views.png
// (the message panes and chain viewer in a plain window), document-editor.png
// (the editor widget in a plain editor window, with a table, lists, a picture
// and an icon), one <page>-page.png a key condition page, and
// document-search.png, document-key-search.png and message-search.png (the
// search dialogs with their results), user-group-browser.png (My Groups),
// message-browser.png (and message-browser-default-size.png,
// create-message-dialog.png),
// document-editor-window.png,
// document-editor-revisions.png and document-editor-options.png (a demo
// document opened from the browser with its URL attachments, its revision
// history, and the editor's options), document-editor-simplified.png (that
// document with tables nested too deep, as it opens simplified),
// document-editor-run-out-question.png and document-editor-run-out.png (a
// key's session that ran out over an edit), among others, into the folder
// it is
// given; exits with 1 when a step or a picture fails.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QWizard>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <ace/Log_Record.h>

#include "client/pinnedclock.h"
#include "core/lib/linguist.h"
#include "core/lib/spellchecker.h"
#include "core/lib/timezonedatabase.h"
#include "core/lib/utils.h"
#include "gui/dialog/folderdocumentsearchdialog.h"
#include "gui/dialog/folderkeydocumentsearchdialog.h"
#include "gui/dialog/messagesearchdialog.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/text/documenteditor.h"
#include "gui/text/inserttabledialog.h"
#include "gui/text/picturedirectoriesdialog.h"
#include "gui/text/textreader.h"
#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/applicationconstants.h"
#include "product/client/dialog/documenteditoroptionsdialog.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/consoleview.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/keyring/keyringview.h"
#include "product/client/view/message/messagebrowsermainpanetreewidget.h"
#include "product/client/view/message/messagebrowsersidepanetreewidget.h"
#include "product/client/view/message/messagebrowserview.h"
#include "product/client/view/message/messageeditorview.h"
#include "product/client/view/message/messagereaderview.h"
#include "product/client/view/message/messageviewer.h"
#include "product/client/view/message/messagewindow.h"
#include "product/client/view/usergroup/usergroupbrowserview.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/createfolderkeywizard.h"
#include "product/client/wizard/resetpasswordwizard.h"
#include "product/client/wizard/restoredocumentwizard.h"
#include "product/client/wizard/selectactivedayswizardpage.h"
#include "product/client/wizard/selectactivehourswizardpage.h"
#include "product/client/wizard/selectactivemonthswizardpage.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectdocumentkeypermissionswizardpage.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "product/client/wizard/selectexpirationdatewizardpage.h"
#include "product/client/wizard/selectfolderkeypermissionswizardpage.h"
#include "product/client/wizard/selectfolderkeyuserwizardpage.h"
#include "product/client/wizard/selectpasscodewizardpage.h"
#include "product/client/wizard/selectrevisionwizardpage.h"
#include "product/client/wizard/selectsessiondurationwizardpage.h"
#include "product/client/wizard/setactivehourswizard.h"
#include "product/client/wizard/setexpirationdatewizard.h"
#include "product/client/wizard/setpasscodewizard.h"
#include "product/client/wizard/setrevisionwizard.h"
#include "product/client/wizard/setsessiondurationwizard.h"
#include "resources/resources.h"
#include "schema/metatypes.h"
#include "security/crypto.h"
#include "security/pkikeysettings.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "support/acelogrecorder.h"
#include "support/client/clocktick.h"
#include "support/client/editorframewindow.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/standin.h"
#include "support/standindemodata.h"
#include "support/standinoperations.h"
#include "support/testkeys.h"

namespace {

const StandInDemoData::Account &Jane = StandInDemoData::account(StandInDemoData::JaneId);
constexpr char ServerName[] = "127.0.0.1";
constexpr int TimeoutMs = 10000;
constexpr int SettleMs = 300; // lets the last layout and paint run before a grab
const QSize WizardSize(900, 640);

constexpr int StaffGroupId = StandInDemoData::StaffGroupId;
constexpr int HomeFolderId = StandInDemoData::JaneHomeFolderId;

// A refused document listing, so that the log pane shows a failure too; the
// revision look-up lists a document's whole history; every other document
// selection is the store's.
void refuseDocumentZero(StandInServer &server, const StandInStore &store)
{
    server.setHandler(common::Opcode::SelectDocument, [&store](const std::string &body,
                                                               const StandInServer::Received &received) {
        vuka::data::SelectDocumentRequest request;
        const bool revisions = received.field(StandInServer::MinorOpcode) == common::Opcode::SelectRevisions;
        if (!request.ParseFromString(body) ||
            (!revisions && request.has_document_id() && request.document_id() == 0))
            return StandInServer::Reply{common::Ercode::ServiceBadDocumentId, 1, std::string()};
        vuka::data::SelectDocumentReply reply;
        for (const vuka::data::Document &document :
             request.select_deleted_documents()
                 ? store.selectDeletedDocuments(request, received.sessionUserId)
             : revisions ? store.revisions(request.document_id())
                         : store.selectDocuments(request))
            *reply.add_document() = document;
        return StandInServer::Reply{0, 0, reply.SerializeAsString()};
    });
}

// Start-up as the program does it: style, texts, zones, spelling, record types.
class ProgramStartUp
{
public:
    bool run()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        resources::registerClientResources();
        if (!m_translator.load(application::TranslationFile))
            return false;
        QCoreApplication::installTranslator(&m_translator);
        try {
            TimeZoneDatabase::instance().loadFromFile(
                utils::CopyResourceToTempororyFile(application::TimeZoneTable, m_zoneFile).toStdString());
        } catch (const std::exception &error) {
            std::fprintf(stderr, "cannot load the time-zone table: %s\n", error.what());
            return false;
        }
        SpellChecker::instance().setDictionaryFile(
            utils::CopyResourceToTempororyFile(application::SpellCheckDictionary, m_dictionaryFile)
                .toStdString());
        SpellChecker::instance().setAffixFile(
            utils::CopyResourceToTempororyFile(application::SpellCheckAffixFile, m_affixFile).toStdString());
        SpellChecker::instance().reset();
        schema::registerRecordMetaTypes();
        return true;
    }

private:
    QTranslator m_translator;
    QTemporaryFile m_zoneFile;
    QTemporaryFile m_dictionaryFile;
    QTemporaryFile m_affixFile;
};

// The client hands its audit records to the system log, which ends each one;
// here they go to the standard error, one record a line.
class AuditLines : public AceLogRecorder
{
public:
    void log(ACE_Log_Record &record) override { std::fprintf(stderr, "%s\n", record.msg_data()); }
};

class Shooter
{
public:
    explicit Shooter(const QDir &folder)
        : m_folder(folder)
    {
    }

    // Waits until the window is on the screen and painted, then saves it.
    bool take(QWidget *widget, const QString &name)
    {
        QWidget *window = widget->window();
        if (!QTest::qWaitForWindowExposed(window, TimeoutMs)) {
            std::fprintf(stderr, "%s was never exposed\n", qPrintable(name));
            m_ok = false;
            return false;
        }
        QTest::qWait(SettleMs);
        const QString path = m_folder.filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            m_ok = false;
            return false;
        }
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
        return true;
    }

    bool fail(const char *what)
    {
        std::fprintf(stderr, "%s\n", what);
        m_ok = false;
        return false;
    }

    bool ok() const { return m_ok; }

private:
    QDir m_folder;
    bool m_ok = true;
};

// The console's own actions, by the key of their text.
QAction *actionNamed(QWidget *window, const char *key)
{
    const QString text = AbstractConsoleView::tr(key);
    for (QAction *action : window->findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

QAbstractButton *buttonNamed(QWidget *dialog, const char *key)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->text() == Linguist::tr(key))
            return button;
    return nullptr;
}

// Logs on through the console's own action and dialog, typing as a user
// would, and pictures the dialog just before OK.
bool logOn(ConsoleView *console, int port, Shooter &shooter)
{
    QAction *logOnAction = actionNamed(console, "LogOn");
    if (!logOnAction)
        return shooter.fail("the console has no log-on action");
    ModalDialogHelper helper(TimeoutMs);
    helper.typeText(QString::fromLatin1(Jane.userName), QStringLiteral("userNameLineEdit"))
        .typeText(QString::fromLatin1(Jane.password), QStringLiteral("userPasswordLineEdit"))
        .run(
            [&](QWidget *dialog) {
                auto *serverName = dialog->findChild<QLineEdit *>(QStringLiteral("serverNameLineEdit"));
                auto *serverPort = dialog->findChild<QSpinBox *>();
                if (!serverName || !serverName->isVisible() || !serverPort) {
                    shooter.fail("the log-on dialog shows no server fields");
                    return;
                }
                serverName->clear();
                QTest::keyClicks(serverName, QString::fromLatin1(ServerName));
                serverPort->setValue(port);
                shooter.take(dialog, QStringLiteral("log-on-dialog"));
            },
            QStringLiteral("name the server and take the picture"))
        .pressButton(Linguist::tr("Ok"));
    logOnAction->trigger();
    if (!helper.waitUntilDone(TimeoutMs))
        return shooter.fail("the log-on dialog did not take every step");
    if (console->getMode() != console->loggedOnMode())
        return shooter.fail("the console did not log on");
    return true;
}

// With View Log on, the console's own road to the server carries three
// selections; the audit hook writes their records into the pane.
bool fillLogPane(ConsoleView *console, Shooter &shooter)
{
    QAction *viewLog = actionNamed(console, "ViewLog");
    if (!viewLog || !viewLog->isEnabled())
        return shooter.fail("View Log is not there or not enabled");
    viewLog->trigger();

    vuka::data::SelectUserRequest users;
    users.set_user_group_id(StaffGroupId);
    vuka::data::SelectFolderRequest folders;
    folders.set_folder_id(HomeFolderId);
    vuka::data::SelectDocumentRequest documents;
    documents.set_document_id(0);
    emit console->deliverRequest(common::Opcode::SelectUser, 1, users.SerializeAsString());
    emit console->deliverRequest(common::Opcode::SelectFolder, 1, folders.SerializeAsString());
    emit console->deliverRequest(common::Opcode::SelectDocument, 1, documents.SerializeAsString());
    return true;
}

// The picker over the console, with the Staff group's members as candidates
// and two demo users chosen.
bool pictureUserPicker(ConsoleView *console, const StandInStore &store, Shooter &shooter)
{
    SelectUsersDialog picker(console);
    for (const int chosen : {StandInDemoData::AnnId, StandInDemoData::BoId})
        picker.addUser(*store.find<vuka::data::User>(StandInStore::key(chosen)));
    picker.init();
    auto *groups = picker.findChild<QListWidget *>(QStringLiteral("userGroupsListWidget"));
    const QList<QListWidgetItem *> staff =
        groups ? groups->findItems(QStringLiteral("Staff"), Qt::MatchExactly) : QList<QListWidgetItem *>();
    QAbstractButton *include = buttonNamed(&picker, "Include");
    if (staff.size() != 1 || !include)
        return shooter.fail("the picker lists no Staff group");
    staff.first()->setSelected(true);
    include->click();
    picker.show();
    const bool taken = shooter.take(&picker, QStringLiteral("user-picker"));
    picker.close();
    return taken;
}

// ---- Search dialogs ----

// Runs the search of a shown dialog and pictures it with its results.
template <typename Dialog>
bool pictureSearch(Dialog &dialog, const QString &name, Shooter &shooter)
{
    dialog.resize(760, 520);
    dialog.show();
    dialog.searchButton()->click();
    if (dialog.results()->rowCount() == 0)
        return shooter.fail(qPrintable(name + QStringLiteral(" lists no results")));
    dialog.results()->selectRow(0);
    const bool taken = shooter.take(&dialog, name);
    dialog.close();
    return taken;
}

// The folder search over the Projects folder and its subfolders, the key
// search below Richard's home folder, and the message search of Jane's inbox.
bool pictureSearchDialogs(ConsoleView *console, const StandInStore &store, Shooter &shooter)
{
    const auto projects =
        store.find<vuka::data::Folder>(StandInStore::key(StandInDemoData::ProjectsFolderId));
    const auto richard =
        store.find<vuka::data::Folder>(StandInStore::key(StandInDemoData::RichardHomeFolderId));
    if (!projects || !richard)
        return shooter.fail("the store holds no folders to search");
    FolderDocumentSearchDialog documents(*projects, console);
    documents.searchSubfoldersBox()->setChecked(true);
    vuka::data::FolderKey key;
    *key.mutable_folder_key_folder() = *richard;
    FolderKeyDocumentSearchDialog documentKeys(key, console);
    documentKeys.searchSubfoldersBox()->setChecked(true);
    MessageSearchDialog messages(StandInDemoData::InboxFolderId, console);
    const bool documentsTaken = pictureSearch(documents, QStringLiteral("document-search"), shooter);
    const bool keysTaken = pictureSearch(documentKeys, QStringLiteral("document-key-search"), shooter);
    return pictureSearch(messages, QStringLiteral("message-search"), shooter) && documentsTaken && keysTaken;
}

// The chain viewer as the message browser will hold it: its reader widget.
class ChainView : public MessageViewer
{
public:
    TextReader *reader() const { return m_textReader; }
};

// The message folder pane, the message list and the chain viewer side by
// side in a plain window, filled from Jane's folders and messages in the
// stand-in's store; the list shows all her messages with her answer to all
// selected and its permissions open, and the viewer that answer's chain.
bool pictureMessageViews(const StandInStore &store, Shooter &shooter)
{
    const int rootFolderId = StandInDemoData::JaneMessageHomeFolderId;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Messages"));
    auto *splitter = new QSplitter(&window);
    auto *folders = new MessageBrowserSidePaneTreeWidget(splitter);
    auto *list = new MessageBrowserMainPaneTreeWidget(splitter);
    ChainView chain;
    splitter->addWidget(folders);
    splitter->addWidget(list);
    splitter->addWidget(chain.reader());
    splitter->setSizes({150, 720, 380});
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(splitter);

    for (const auto &folder :
         store.select<vuka::data::MessageFolder>([&](const vuka::data::MessageFolder &f) {
             return f.message_folder_parent_id() == rootFolderId;
         }))
        folders->addMessageFolderItem(folder);
    folders->showPane();

    // "Messages" selected: the list shows every message Jane sent or received.
    list->resetPane(rootFolderId);
    const auto inbox = store.select<vuka::data::Message>([](const vuka::data::Message &m) {
        return m.message_user_is_recipient() && m.message_user_user_id() == StandInDemoData::JaneId;
    });
    const auto sent = store.select<vuka::data::Message>([](const vuka::data::Message &m) {
        return !m.message_user_is_recipient() && m.message_user_id() == StandInDemoData::JaneId;
    });
    for (const auto &message : inbox)
        list->addMessageItem(message);
    for (const auto &message : sent)
        list->addMessageItem(message);
    if (list->topLevelItemCount() < 4 || folders->topLevelItem(0)->childCount() < 2)
        return shooter.fail("the message panes hold too little of the demo data");

    // The answer to all is selected, its permissions open, and its chain is
    // the one in the viewer, as a click on it would show.
    QTreeWidgetItem *answerItem = nullptr;
    for (int row = 0; row < list->topLevelItemCount() && !answerItem; ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        const QVariant saved = item->data(0, MessageBrowserMainPaneTreeWidget::SavedMessageRole);
        if (saved.value<vuka::data::Message>().message_id() == StandInDemoData::BudgetReplyMessageId)
            answerItem = item;
    }
    if (!answerItem)
        return shooter.fail("the message list holds no answer to all");
    list->setCurrentItem(answerItem);
    answerItem->setExpanded(true);
    if (answerItem->childCount() > 0)
        answerItem->child(0)->setExpanded(true);
    const auto answer =
        answerItem->data(0, MessageBrowserMainPaneTreeWidget::SavedMessageRole).value<vuka::data::Message>();
    chain.displayMessageChain(answer, false, false, false, false);
    if (chain.reader()->toPlainText().isEmpty())
        return shooter.fail("the chain viewer shows nothing");

    window.resize(1270, 560);
    window.show();
    return shooter.take(&window, QStringLiteral("message-views"));
}

// Each key condition page in a plain wizard, as its wizards will host it, in
// the state that shows what it holds.
bool pictureKeyConditionPages(ConsoleView *console, Shooter &shooter)
{
    const auto shoot = [&](QWizard &wizard, const QString &name) {
        wizard.resize(WizardSize);
        wizard.show();
        return shooter.take(&wizard, name);
    };
    const auto button = [](QWidget *page, const QString &text) -> QAbstractButton * {
        for (QAbstractButton *candidate : page->findChildren<QAbstractButton *>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    };

    {
        // The revision list, then the permissions it leaves for an earlier revision.
        QWizard wizard(console);
        auto *revision = new SelectRevisionWizardPage(&wizard, StandInDemoData::PlanDocumentId);
        wizard.addPage(revision);
        auto *permissions = new SelectDocumentKeyPermissionsWizardPage(&wizard);
        wizard.addPage(permissions);
        wizard.show();
        QAbstractButton *previous = button(revision, SelectRevisionWizardPage::tr("PreviousRevision"));
        if (!previous)
            return shooter.fail("the revision page has no previous-revision choice");
        previous->click();
        if (!revision->revisionHistoryListWidgetItem())
            return shooter.fail("the revision page lists no revision");
        shoot(wizard, QStringLiteral("revision-page"));
        wizard.next();
        shoot(wizard, QStringLiteral("document-key-permissions-page"));
    }
    {
        QWizard wizard(console);
        wizard.addPage(new SelectFolderKeyPermissionsWizardPage(&wizard));
        shoot(wizard, QStringLiteral("folder-key-permissions-page"));
    }
    {
        QWizard wizard(console);
        wizard.addPage(new SelectActiveStatusWizardPage(&wizard));
        wizard.addPage(new SelectActiveMonthsWizardPage(&wizard));
        wizard.addPage(new SelectActiveDaysWizardPage(&wizard));
        shoot(wizard, QStringLiteral("active-status-page"));
        wizard.next();
        shoot(wizard, QStringLiteral("active-months-page"));
        wizard.next();
        shoot(wizard, QStringLiteral("active-days-page"));
    }
    {
        QWizard wizard(console);
        auto *hours = new SelectActiveHoursWizardPage(&wizard);
        wizard.addPage(hours);
        wizard.show();
        QAbstractButton *restricted = button(hours, SelectActiveHoursWizardPage::tr("RestrictedHours"));
        if (!restricted)
            return shooter.fail("the active hours page has no restricted choice");
        restricted->click();
        shoot(wizard, QStringLiteral("active-hours-page"));
    }
    {
        QWizard wizard(console);
        auto *duration = new SelectSessionDurationWizardPage(&wizard);
        wizard.addPage(duration);
        wizard.show();
        if (QAbstractButton *restricted =
                button(duration, SelectSessionDurationWizardPage::tr("RestrictedDuration")))
            restricted->click();
        shoot(wizard, QStringLiteral("session-duration-page"));
    }
    {
        QWizard wizard(console);
        wizard.addPage(new SelectExpirationDateWizardPage(&wizard));
        shoot(wizard, QStringLiteral("expiration-date-page"));
    }
    {
        QWizard wizard(console);
        auto *passcode = new SelectPasscodeWizardPage(&wizard);
        wizard.addPage(passcode);
        wizard.show();
        // The keypad steps start with the event loop.
        QTest::qWait(SettleMs);
        QAbstractButton *choice = button(passcode, SelectPasscodeWizardPage::tr("Passcode"));
        if (!choice)
            return shooter.fail("the passcode page has no passcode choice");
        choice->click();
        QTest::qWait(SettleMs);
        for (const char *key : {"P04BL", "P02BL", "P07BL"})
            if (QAbstractButton *digit = button(passcode, Linguist::tr(key)))
                digit->click();
        shoot(wizard, QStringLiteral("passcode-page"));
    }
    return true;
}

QListWidgetItem *itemNamed(QListWidget *pane, const char *text)
{
    const QList<QListWidgetItem *> found = pane->findItems(QString::fromLatin1(text), Qt::MatchExactly);
    return found.size() == 1 ? found.first() : nullptr;
}

// Triggers the console's action of that object name and returns the last
// window of that class among the top-level widgets; null (and a failure
// told) when the action is missing or off or no window opened.
template <typename Window>
Window *openFromConsole(ConsoleView *console, const char *actionName, Shooter &shooter)
{
    QAction *action = console->findChild<QAction *>(QString::fromLatin1(actionName));
    if (!action || !action->isEnabled()) {
        shooter.fail(qPrintable(QStringLiteral("the console has no enabled %1").arg(actionName)));
        return nullptr;
    }
    action->trigger();
    Window *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *candidate = qobject_cast<Window *>(widget))
            window = candidate;
    if (!window)
        shooter.fail(qPrintable(QStringLiteral("%1 opened no window").arg(actionName)));
    return window;
}

// A browser opened through the console's action, sized for the pictures and
// made the active window; null (and a failure) when none opened.
DocumentBrowserView *openDocumentBrowser(ConsoleView *console, Shooter &shooter)
{
    auto *browser = openFromConsole<DocumentBrowserView>(console, "documentBrowserAction", shooter);
    if (!browser)
        return nullptr;
    browser->resize(900, 560);
    QApplication::setActiveWindow(browser);
    return browser;
}

// A browser opened from the console and walked as a user would: into the
// Staff group, Richard's keys and back to the home folder, then into one of
// Richard's folder keys, so that the shortcuts hold a folder, a group, a
// user and a key.
bool pictureDocumentBrowser(ConsoleView *console, Shooter &shooter)
{
    DocumentBrowserView *browser = openDocumentBrowser(console, shooter);
    if (!browser)
        return false;
    SidePaneListWidget *side = browser->sidePane();
    MainPaneListWidget *main = browser->mainPane();

    const auto open = [&](QListWidget *pane, const char *text) {
        QListWidgetItem *item = itemNamed(pane, text);
        if (!item)
            return shooter.fail(
                qPrintable(QStringLiteral("no item %1 to open").arg(QString::fromLatin1(text))));
        if (pane == side) {
            // A click selects the entry, then opens it.
            side->setCurrentItem(item);
            side->open(item);
        } else
            main->openItem(item);
        return true;
    };
    bool walked = open(side, "Home Groups") && open(main, "Staff") && open(main, "Roe, Richard");
    walked = walked && shooter.take(browser, QStringLiteral("document-browser-keys"));
    walked = walked && open(side, "Home Folder") && open(main, "Projects") && open(side, "Home Folder");
    if (walked) {
        main->setCurrentItem(itemNamed(main, "Ideas"));
        walked = shooter.take(browser, QStringLiteral("document-browser"));
    }
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return walked;
}

// The browser's commands on the home folder: the rename dialog with a new
// name typed, a delete confirmation and the server's refusal of a folder that
// still holds items, and the listing after a copied document was pasted.
bool pictureBrowserCommands(ConsoleView *console, Shooter &shooter)
{
    DocumentBrowserView *browser = openDocumentBrowser(console, shooter);
    if (!browser)
        return false;
    QListWidgetItem *home = itemNamed(browser->sidePane(), "Home Folder");
    if (!home)
        return shooter.fail("the browser has no Home Folder entry");
    browser->sidePane()->setCurrentItem(home);
    browser->sidePane()->open(home);
    MainPaneListWidget *main = browser->mainPane();
    const auto trigger = [&](const char *item, const char *action) {
        main->setCurrentItem(itemNamed(main, item));
        auto *found = browser->findChild<QAction *>(QString::fromLatin1(action));
        if (!found || !found->isEnabled())
            return shooter.fail(
                qPrintable(QStringLiteral("%1 is not enabled").arg(QString::fromLatin1(action))));
        found->trigger();
        return true;
    };

    ModalDialogHelper helper(TimeoutMs);
    helper
        .run(
            [&](QWidget *dialog) {
                auto *edit = dialog->findChild<QLineEdit *>();
                if (edit) {
                    edit->selectAll();
                    QTest::keyClicks(edit, QStringLiteral("Journal"));
                }
                shooter.take(dialog, QStringLiteral("document-browser-rename"));
            },
            QStringLiteral("type the new name and take the picture"))
        .pressButton(QDialogButtonBox::Cancel)
        .run([&](QWidget *box) { shooter.take(box, QStringLiteral("document-browser-delete")); },
             QStringLiteral("take the confirmation"))
        .pressButton(QDialogButtonBox::Ok)
        .run([&](QWidget *box) { shooter.take(box, QStringLiteral("document-browser-refusal")); },
             QStringLiteral("take the refusal"))
        .pressButton(QDialogButtonBox::Ok);
    bool taken = trigger("Notes", "renameAction") && trigger("Projects", "deleteAction");
    taken = helper.waitUntilDone(TimeoutMs) && taken;
    if (!taken)
        shooter.fail("the rename and delete dialogs did not take every step");
    if (taken && trigger("Ideas", "copyAction")) {
        main->clearSelection();
        if (!browser->pasteAction()->isEnabled())
            taken = shooter.fail("Paste is not enabled after Copy");
        browser->pasteAction()->trigger();
        taken = taken && shooter.take(browser, QStringLiteral("document-browser-pasted"));
    }
    QApplication::clipboard()->clear();
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

// ---- The document editor window ----

// The demo document "Plan" opened from the browser's Projects folder, as a
// double click opens it; null when none opened.
DocumentEditorView *openPlan(DocumentBrowserView *browser, Shooter &shooter)
{
    QApplication::setActiveWindow(browser);
    browser->openHomeFolder();
    vuka::data::Folder projects;
    projects.set_folder_id(StandInDemoData::ProjectsFolderId);
    browser->openFolder(projects);
    QListWidgetItem *plan = itemNamed(browser->mainPane(), "Plan");
    if (!plan) {
        shooter.fail("the browser lists no Plan");
        return nullptr;
    }
    browser->mainPane()->openItem(plan);
    DocumentEditorView *editor = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *candidate = qobject_cast<DocumentEditorView *>(widget))
            editor = candidate;
    if (!editor)
        shooter.fail("the browser opened no document editor");
    return editor;
}

// The demo plan opened from a browser as a user opens it, with a word made
// bold and the caret in it, the icon tool bar and the URL attachments shown; then the editor's
// options dialog as its Options action opens it.
bool pictureDocumentEditorWindow(ConsoleView *console, Shooter &shooter)
{
    DocumentBrowserView *browser = openDocumentBrowser(console, shooter);
    if (!browser)
        return false;
    DocumentEditorView *editor = openPlan(browser, shooter);
    bool taken = editor != nullptr;
    if (editor) {
        editor->resize(960, 640);
        editor->findChild<QToolBar *>(QStringLiteral("IconToolBar"))->show();
        // The URL attachments dock, filled from the stand-in as it shows.
        if (auto *urls = editor->findChild<QDockWidget *>(QStringLiteral("UrlAttachmentsDockWidget"))) {
            urls->toggleViewAction()->trigger();
            // One address clicked, so that its description shows below the list.
            auto *list = urls->findChild<QListWidget *>();
            if (list && list->count() > 0) {
                list->setCurrentRow(list->count() - 1);
                emit list->itemClicked(list->currentItem());
            }
        }
        QTextEdit *text = editor->getEditor();
        text->moveCursor(QTextCursor::End);
        text->insertPlainText(QStringLiteral(" Next: review the budget with the team."));
        QTextCursor word = text->document()->find(QStringLiteral("budget"));
        text->setTextCursor(word);
        editor->findChild<QAction *>(QStringLiteral("boldAction"))->trigger();
        word.clearSelection();
        text->setTextCursor(word);
        QApplication::setActiveWindow(editor);
        taken = shooter.take(editor, QStringLiteral("document-editor-window"));

        // The revision history with the first revision shown, then closed
        // again, which brings the edited text back.
        if (auto *history = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"))) {
            history->toggleViewAction()->trigger();
            auto *revisions = qobject_cast<QListWidget *>(history->widget());
            if (revisions && revisions->count() > 0) {
                revisions->setCurrentRow(0);
                emit revisions->itemClicked(revisions->item(0));
            }
            taken = shooter.take(editor, QStringLiteral("document-editor-revisions")) && taken;
            history->toggleViewAction()->trigger();
        }

        DocumentEditorOptionsDialog options;
        options.show();
        taken = shooter.take(&options, QStringLiteral("document-editor-options")) && taken;
        options.close();
        text->document()->setModified(false);
        editor->close();
    }
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

// document-editor-run-out-question.png and document-editor-run-out.png:
// Richard's document opened through Jane's key, whose session of two minutes
// runs out over an edit. The close question says that the key's session
// ended; Save is refused by the server, and the window stays for the edit
// with the same words in its foot and the countdown ended.
bool pictureKeySessionRunOut(ApplicationComponent &component, StandInServer &server,
                             const StandInStore &store, Shooter &shooter)
{
    const int keyed = StandInDemoData::RichardDocumentIds[StandInDemoData::KeyActive];
    const std::vector<vuka::data::DocumentKey> keys =
        store.select<vuka::data::DocumentKey>([keyed](const vuka::data::DocumentKey &key) {
            return key.document_key_document().document_id() == keyed &&
                   key.document_key_user().user_id() == StandInDemoData::JaneId;
        });
    if (keys.empty())
        return shooter.fail("the store holds no key of Jane's to Richard's document");
    // As the editor's manager hands it over: the key's conditions on the
    // document.
    vuka::data::Document document = keys.front().document_key_document();
    *document.mutable_document_security_descriptor() = keys.front().document_key_security_descriptor();
    document.mutable_document_security_descriptor()->set_session_duration(120);
    PinnedClock now;
    const QPointer<DocumentEditorView> editor = new DocumentEditorView(document, nullptr, now.clock());
    if (!ConnectViewToComponent(&component, editor))
        return shooter.fail("the editor could not be joined to the bus");
    editor->resize(960, 480);
    editor->show();
    QApplication::setActiveWindow(editor);
    QTextEdit *text = editor->getEditor();
    text->moveCursor(QTextCursor::End);
    text->insertPlainText(QStringLiteral(" Agreed with Richard on Monday."));

    server.answerNext(StandInOperations::UpdateDocument,
                      {StandInOperations::DatabaseExecuteStatement, 2, std::string()});
    ModalDialogHelper helper(TimeoutMs);
    helper
        .run([&](QWidget *box) { shooter.take(box, QStringLiteral("document-editor-run-out-question")); },
             QStringLiteral("take the close question"))
        .pressButton(QDialogButtonBox::Save)
        .pressButton(QDialogButtonBox::Ok);
    now += boost::posix_time::seconds(90);
    clocktick::Raise(component.getSystemConnector());
    bool taken = helper.waitUntilDone(TimeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!editor)
        return shooter.fail("the editor did not stay for its edit at the run-out");
    if (!taken)
        shooter.fail("the run-out's question and the refused save did not take every step");
    taken = shooter.take(editor, QStringLiteral("document-editor-run-out")) && taken;
    // The edit is let go, so that the window closes without asking.
    text->document()->setModified(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

// document-editor-simplified.png: "Plan" as another user might have written
// it, with tables nested deeper than the client lays out, opened with the
// note in its status bar that says the text was simplified.
bool pictureSimplifiedDocument(ConsoleView *console, StandInStore &store, Shooter &shooter)
{
    auto plan = store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::PlanDocumentId));
    if (!plan)
        return shooter.fail("the store holds no Plan");
    const vuka::data::Document demo = *plan;
    plan->set_document_body("<p>Figures by quarter, as the team nested them:</p>" +
                            hostilehtml::NestedTables(12));
    if (!store.update(*plan).done())
        return shooter.fail("the store did not take the nested Plan");
    DocumentBrowserView *browser = openDocumentBrowser(console, shooter);
    if (!browser)
        return false;
    DocumentEditorView *editor = openPlan(browser, shooter);
    bool taken = editor != nullptr;
    if (editor) {
        editor->resize(960, 480);
        QApplication::setActiveWindow(editor);
        taken = shooter.take(editor, QStringLiteral("document-editor-simplified"));
        editor->close();
    }
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pictures after this one show the demo's own Plan.
    return store.update(demo).done() && taken;
}

// The wizards that grant new keys: introduction, the user page with the
// stand-in's users chosen, and the confirmation that lists them.
bool pictureCreateKeyWizards(ConsoleView *console, Shooter &shooter)
{
    const auto walk = [&](QWizard &wizard, KeyUserWizardPage *users, const QString &name) {
        wizard.resize(WizardSize);
        wizard.show();
        shooter.take(&wizard, name + QStringLiteral("-introduction"));
        while (wizard.currentPage() != users && wizard.currentPage() != nullptr) {
            const int before = wizard.currentId();
            wizard.next();
            if (wizard.currentId() == before)
                return shooter.fail("a create key wizard stopped before its user page");
        }
        users->m_selectUsersWidget->includeAll();
        users->m_selectUsersWidget->addAll();
        shooter.take(&wizard, name + QStringLiteral("-users"));
        wizard.next();
        return shooter.take(&wizard, name + QStringLiteral("-confirmation"));
    };
    bool walked = true;
    {
        CreateDocumentKeyWizard wizard(StandInDemoData::PlanDocumentId, QStringLiteral("Plan"), console);
        walked = walk(wizard, wizard.getSelectDocumentKeyUserWizardPage(),
                      QStringLiteral("create-document-key-wizard")) &&
                 walked;
    }
    {
        CreateFolderKeyWizard wizard(StandInDemoData::ProjectsFolderId, QStringLiteral("Projects"), console);
        walked = walk(wizard, wizard.getSelectFolderKeyUserWizardPage(),
                      QStringLiteral("create-folder-key-wizard")) &&
                 walked;
    }
    return walked;
}

// The wizards that change one condition of a key: each one's introduction and
// its confirmation of the default choice (an earlier revision for the plan).
bool pictureKeyAttributeWizards(ConsoleView *console, Shooter &shooter)
{
    const QString document = QStringLiteral("Plan");
    const QString grantee = QStringLiteral("Ann Smith");
    const auto shootBoth = [&](QWizard &wizard, const QString &name) {
        wizard.resize(WizardSize);
        wizard.show();
        shooter.take(&wizard, name + QStringLiteral("-introduction"));
        wizard.next();
        wizard.next();
        return shooter.take(&wizard, name + QStringLiteral("-confirmation"));
    };
    {
        SetActiveHoursWizard wizard(document, grantee, console);
        shootBoth(wizard, QStringLiteral("set-active-hours-wizard"));
    }
    {
        SetExpirationDateWizard wizard(document, grantee, console);
        shootBoth(wizard, QStringLiteral("set-expiration-date-wizard"));
    }
    {
        SetPasscodeWizard wizard(document, grantee, console);
        shootBoth(wizard, QStringLiteral("set-passcode-wizard"));
    }
    {
        SetSessionDurationWizard wizard(document, grantee, console);
        shootBoth(wizard, QStringLiteral("set-session-duration-wizard"));
    }
    {
        SetRevisionWizard wizard(document, grantee, console, StandInDemoData::PlanDocumentId);
        wizard.resize(WizardSize);
        wizard.show();
        shooter.take(&wizard, QStringLiteral("set-revision-wizard-introduction"));
        wizard.next();
        for (QAbstractButton *candidate : wizard.currentPage()->findChildren<QAbstractButton *>())
            if (candidate->text() == SelectRevisionWizardPage::tr("PreviousRevision"))
                candidate->click();
        wizard.next();
        shooter.take(&wizard, QStringLiteral("set-revision-wizard-confirmation"));
    }
    return true;
}

// ---- The console's tools: picture directories, user options, password change, document restore ----

QAction *toolNamed(ConsoleView *console, const char *objectName)
{
    return console->findChild<QAction *>(QString::fromLatin1(objectName));
}

bool pictureAccountTools(ConsoleView *console, Shooter &shooter)
{
    {
        ModalDialogHelper helper(TimeoutMs);
        helper
            .run([&](QWidget *dialog) {
                QListWidget *list = static_cast<PictureDirectoriesDialog *>(dialog)->getDirectoryListWidget();
                list->addItems({QDir::homePath() + QStringLiteral("/Documents/Scans"),
                                QDir::homePath() + QStringLiteral("/Projects/Figures")});
                dialog->resize(640, 320);
                shooter.take(dialog, QStringLiteral("picture-directories-dialog"));
            })
            .pressButton(Linguist::tr("Cancel"));
        toolNamed(console, "pictureDirectoriesAction")->trigger();
        if (!helper.waitUntilDone(TimeoutMs))
            return shooter.fail("the picture directories dialog did not take every step");
    }
    {
        ModalDialogHelper helper(TimeoutMs);
        helper
            .run([&](QWidget *dialog) {
                shooter.take(dialog, QStringLiteral("user-options-dialog"));
                QTimer::singleShot(0,
                                   dialog->findChild<QPushButton *>(QStringLiteral("multiFactorPushButton")),
                                   &QPushButton::click);
            })
            .run([&](QWidget *box) { shooter.take(box, QStringLiteral("user-options-enable-multi-factor")); })
            .pressButton(QDialogButtonBox::Cancel)
            .pressButton(QDialogButtonBox::Cancel);
        toolNamed(console, "optionsAction")->trigger();
        if (!helper.waitUntilDone(TimeoutMs))
            return shooter.fail("the user options dialog did not take every step");
    }
    {
        ResetPasswordWizard wizard(console);
        wizard.resize(WizardSize);
        wizard.show();
        shooter.take(&wizard, QStringLiteral("reset-password-wizard-introduction"));
        wizard.next();
        wizard.findChild<QLineEdit *>(QStringLiteral("userNameLineEdit"))
            ->setText(QString::fromLatin1(Jane.userName));
        wizard.findChild<QLineEdit *>(QStringLiteral("currentPasswordLineEdit"))
            ->setText(QString::fromLatin1(Jane.password));
        shooter.take(&wizard, QStringLiteral("reset-password-wizard-authenticate"));
        wizard.next();
        wizard.findChild<QLineEdit *>(QStringLiteral("newPasswordLineEdit"))
            ->setText(QStringLiteral("abcdef1"));
        shooter.take(&wizard, QStringLiteral("reset-password-wizard-rules-yellow"));
        wizard.findChild<QLineEdit *>(QStringLiteral("newPasswordLineEdit"))
            ->setText(QStringLiteral("Abcdef1!"));
        wizard.findChild<QLineEdit *>(QStringLiteral("confirmPasswordLineEdit"))
            ->setText(QStringLiteral("Abcdef1!"));
        shooter.take(&wizard, QStringLiteral("reset-password-wizard-rules-green"));
        wizard.next();
        if (wizard.currentId() != 3)
            return shooter.fail("the password change did not reach its confirmation");
        shooter.take(&wizard, QStringLiteral("reset-password-wizard-confirmation"));
    }
    {
        RestoreDocumentWizard wizard(console);
        wizard.show();
        shooter.take(&wizard, QStringLiteral("restore-document-wizard-introduction"));
        wizard.next();
        auto *table = wizard.findChild<QTableWidget *>(QStringLiteral("documentsTableWidget"));
        for (int row = 0; table && row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == QStringLiteral("Travel notes")) {
                table->selectRow(row);
                emit table->itemClicked(table->item(row, 0));
            }
        if (!table || table->rowCount() == 0)
            return shooter.fail("the restore wizard lists no deleted document");
        shooter.take(&wizard, QStringLiteral("restore-document-wizard-select-document"));
        wizard.findChild<QRadioButton *>(QStringLiteral("selectedFolderRadioButton"))->setChecked(true);
        wizard.next();
        shooter.take(&wizard, QStringLiteral("restore-document-wizard-select-folder"));
        wizard.next();
        shooter.take(&wizard, QStringLiteral("restore-document-wizard-confirmation"));
    }
    return true;
}

bool logOff(ConsoleView *console, Shooter &shooter)
{
    QAction *logOffAction = actionNamed(console, "LogOff");
    if (!logOffAction)
        return shooter.fail("the console has no log-off action");
    ModalDialogHelper helper(TimeoutMs);
    helper.pressButton(QDialogButtonBox::Yes);
    logOffAction->trigger();
    if (!helper.waitUntilDone(TimeoutMs))
        return shooter.fail("the log-off was not confirmed");
    return console->getMode() == console->loggedOffMode() || shooter.fail("the console did not log off");
}

// A small landscape drawn here, so the picture comes from a picture folder
// as a user's would.
bool drawLandscape(const QString &path)
{
    QImage image(160, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 60);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(190, 220, 245));
    painter.fillRect(0, 0, 160, 60, sky);
    painter.fillRect(0, 60, 160, 40, QColor(90, 150, 70));
    painter.setBrush(QColor(250, 210, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(120, 25), 12, 12);
    painter.setBrush(QColor(110, 110, 120));
    painter.drawPolygon(QPolygon({QPoint(10, 60), QPoint(55, 15), QPoint(100, 60)}));
    painter.end();
    return image.save(path, "PNG");
}

// The editor in a plain editor window, filled through its own operations: a
// table from the Insert Table dialog, two lists, a picture by its bare name
// in the picture folders, and an icon by its resource path.
bool pictureDocumentEditor(Shooter &shooter)
{
    QTemporaryDir pictures;
    const QString landscape = QStringLiteral("landscape.png");
    if (!drawLandscape(QDir(pictures.path()).filePath(landscape)))
        return shooter.fail("cannot draw the landscape");
    QDir::addSearchPath(QStringLiteral("pictures"), pictures.path());

    EditorFrameWindow window;
    window.setWindowTitle(QStringLiteral("Document Editor"));
    DocumentEditor *editor = window.getEditor();
    window.resize(960, 700);
    editor->setHtml(
        outsidehtml::Admit(QStringLiteral("<h2>Site visit</h2><p>Notes from the <b>north field</b> survey, "
                                          "with the <i>readings</i> and the <u>next steps</u>.</p>")));
    editor->moveCursor(QTextCursor::End);
    editor->insertTextListDecimal();
    editor->insertPlainText(QStringLiteral("Check the fence line"));
    editor->textCursor().insertBlock();
    editor->insertPlainText(QStringLiteral("Measure the soil"));
    editor->textCursor().insertBlock();
    editor->formatTextListDisc(true);
    editor->insertPlainText(QStringLiteral("Photos attached below"));
    editor->textCursor().insertBlock();
    editor->unformatTextList();

    ModalDialogHelper helper(TimeoutMs);
    helper.run(
        [](QWidget *modal) {
            auto *dialog = qobject_cast<InsertTableDialog *>(modal);
            if (!dialog)
                return;
            dialog->getRowsSpinBox()->setValue(3);
            dialog->getColumnsSpinBox()->setValue(3);
            dialog->getCellPaddingSpinBox()->setValue(4);
            dialog->accept();
        },
        QStringLiteral("a table of three by three"));
    editor->insertTable();
    if (!helper.waitUntilDone(TimeoutMs))
        return shooter.fail("the table dialog did not take its step");
    QTextTable *table = nullptr;
    for (QTextBlock block = editor->document()->begin(); block.isValid() && !table; block = block.next())
        table = QTextCursor(block).currentTable();
    if (!table)
        return shooter.fail("no table was inserted");
    const char *cells[3][3] = {
        {"Plot", "Reading", "Note"}, {"A1", "6.8 pH", "dry"}, {"B2", "7.1 pH", "wet after rain"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            table->cellAt(row, column)
                .firstCursorPosition()
                .insertText(QString::fromLatin1(cells[row][column]));

    editor->moveCursor(QTextCursor::End);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("pictures:") + landscape);
    editor->textCursor().insertImage(picture);
    editor->insertPlainText(QStringLiteral(" "));
    editor->insertIcon(QStringLiteral(":/content/icons/default/maps/svg/production/24px/ic_place_24px.svg"));
    editor->insertPlainText(QStringLiteral(" filed under Survey"));
    editor->insertHorizontalRuler();
    editor->moveCursor(QTextCursor::Start);

    window.show();
    return shooter.take(&window, QStringLiteral("document-editor"));
}

// ---- The keyrings ----

// Both keyrings of Jane's, opened from the browser's Open Keyring action,
// with their groups shown and one box cleared, so that an edited key shows.
bool pictureKeyrings(ConsoleView *console, Shooter &shooter)
{
    DocumentBrowserView *browser = openDocumentBrowser(console, shooter);
    if (!browser)
        return false;
    SidePaneListWidget *side = browser->sidePane();
    MainPaneListWidget *main = browser->mainPane();
    QAction *keyringAction = browser->findChild<QAction *>(QStringLiteral("openKeyringAction"));

    const auto picture = [&](const QStringList &path, const QString &name) -> bool {
        QListWidgetItem *home = itemNamed(side, "Home Folder");
        if (!home || !keyringAction)
            return shooter.fail("the browser has no Home Folder or Open Keyring");
        side->setCurrentItem(home);
        side->open(home);
        for (const QString &step : path) {
            QListWidgetItem *item = itemNamed(main, qPrintable(step));
            if (!item)
                return false;
            main->setCurrentItem(item);
            if (&step != &path.back())
                main->openItem(item);
        }
        if (!keyringAction->isEnabled())
            return shooter.fail("Open Keyring is off for a folder or document of the user's own");
        keyringAction->trigger();
        KeyringView *keyring = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<KeyringView *>(widget))
                if (candidate->isVisible())
                    keyring = candidate;
        auto *tree = keyring ? keyring->findChild<QTreeWidget *>() : nullptr;
        if (!tree || tree->topLevelItemCount() == 0)
            return shooter.fail("no keyring with keys opened");
        keyring->resize(1000, 640);
        for (const char *view : {"viewPermissionsAction", "viewDaysAction"})
            if (QAction *action = keyring->findChild<QAction *>(QString::fromLatin1(view)))
                action->setChecked(true);
        // Saturday of the last key cleared: its row shows the edit.
        QTreeWidgetItem *last = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QTreeWidgetItem *saturday = last->child(1)->child(5);
        tree->setCurrentItem(saturday, 1);
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
        const bool taken = shooter.take(keyring, name);
        if (QAction *revertAll = keyring->findChild<QAction *>(QStringLiteral("revertAllAction")))
            revertAll->trigger();
        keyring->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return taken;
    };
    const bool taken =
        picture({QStringLiteral("Notes")}, QStringLiteral("folder-keyring")) &&
        picture({QStringLiteral("Projects"), QStringLiteral("Budget")}, QStringLiteral("document-keyring"));
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

// The My Groups window opened from the console, on the Reviewers with a
// member selected.
bool pictureUserGroupBrowser(ConsoleView *console, Shooter &shooter)
{
    auto *window = openFromConsole<UserGroupBrowserView>(console, "userGroupBrowserAction", shooter);
    if (!window)
        return false;
    window->resize(900, 560);
    QApplication::setActiveWindow(window);
    QListWidgetItem *member = itemNamed(window->mainPane(), "Smith, Ann");
    bool taken = member != nullptr;
    if (taken) {
        window->mainPane()->setCurrentItem(member);
        taken = shooter.take(window, QStringLiteral("user-group-browser"));
    } else {
        shooter.fail("the Reviewers are not listed with their members");
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

// ---- The key lists ----

// My Document Keyring and My Folder Keyring from the console's actions, with
// the permissions of each key shown.
bool pictureKeyLists(ConsoleView *console, Shooter &shooter)
{
    bool taken = true;
    for (const auto &[actionName, picture] :
         {std::pair{"documentKeysAction", "document-keys"}, std::pair{"folderKeysAction", "folder-keys"}}) {
        QAction *action = console->findChild<QAction *>(QString::fromLatin1(actionName));
        if (!action || !action->isEnabled())
            return shooter.fail("the console has no enabled key list action");
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        action->trigger();
        QWidget *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                window = widget;
        auto *tree = window ? window->findChild<QTreeWidget *>() : nullptr;
        if (!tree || tree->topLevelItemCount() == 0)
            return shooter.fail("a key list opened empty");
        window->resize(1000, 640);
        if (QAction *permissions = window->findChild<QAction *>(QStringLiteral("viewPermissionsAction")))
            permissions->trigger();
        taken = shooter.take(window, QString::fromLatin1(picture)) && taken;
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return taken;
}

// The message browser opened from the console: every message of the user
// listed from the root, one clicked and shown with its chain; at the size it
// opens with, and wider.
bool pictureMessageBrowser(ConsoleView *console, Shooter &shooter)
{
    auto *window = openFromConsole<MessageBrowserView>(console, "messageBrowserAction", shooter);
    if (!window)
        return false;
    QApplication::setActiveWindow(window);
    window->sidePane()->setCurrentItem(window->sidePane()->topLevelItem(0));
    window->sidePane()->itemClicked(window->sidePane()->topLevelItem(0));
    MessageBrowserMainPaneTreeWidget *list = window->mainPane();
    bool taken = list->topLevelItemCount() > 0;
    if (taken) {
        QTreeWidgetItem *first = list->topLevelItem(0);
        list->setCurrentItem(first);
        emit list->itemClicked(first, 0);
        taken = shooter.take(window, QStringLiteral("message-browser-default-size"));
        window->resize(1200, 640);
        taken = shooter.take(window, QStringLiteral("message-browser")) && taken;
        // The Create Message dialog at the size it opens with, its tabs whole.
        ModalDialogHelper helper(TimeoutMs);
        helper
            .run([&](QWidget *dialog) { shooter.take(dialog, QStringLiteral("create-message-dialog")); },
                 QStringLiteral("take the Create Message dialog"))
            .pressButton(QStringLiteral("Cancel"));
        auto *newMessage = window->findChild<QAction *>(QStringLiteral("newMessageAction"));
        if (newMessage && newMessage->isEnabled())
            newMessage->trigger();
        taken = helper.waitUntilDone(TimeoutMs) && taken;
    } else {
        shooter.fail("the message browser lists no messages");
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

// ---- The message reader and editor windows ----

// The welcome message opened from the message browser as Jane reads it, the
// copy filter ticked; then her reply as the reader opens it in the editor,
// with a line typed and a document attached.
bool pictureMessageWindows(ConsoleView *console, Shooter &shooter)
{
    auto *browser = openFromConsole<MessageBrowserView>(console, "messageBrowserAction", shooter);
    if (!browser)
        return false;
    QApplication::setActiveWindow(browser);
    browser->sidePane()->setCurrentItem(browser->sidePane()->topLevelItem(0));
    browser->sidePane()->itemClicked(browser->sidePane()->topLevelItem(0));
    QTreeWidgetItem *welcome = nullptr;
    MessageBrowserMainPaneTreeWidget *list = browser->mainPane();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->text(MessageBrowserMainPaneTreeWidget::SubjectColumn) == "Welcome")
            welcome = list->topLevelItem(row);
    bool taken = welcome != nullptr;
    if (!welcome)
        shooter.fail("the message browser lists no Welcome");
    MessageReaderView *reader = nullptr;
    if (welcome) {
        browser->editMessage(browser->getMessage(welcome));
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<MessageReaderView *>(widget);
                candidate && candidate->isVisible())
                reader = candidate;
        if (!reader)
            taken = shooter.fail("the browser opened no message reader");
    }
    if (reader) {
        reader->resize(960, 640);
        QApplication::setActiveWindow(reader);
        reader->findChild<QCheckBox *>(QStringLiteral("copiedToClipboardFilter"))->setChecked(true);
        taken = shooter.take(reader, QStringLiteral("message-reader")) && taken;
        reader->findChild<QPushButton *>(QStringLiteral("replyButton"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageEditorView *editor = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<MessageEditorView *>(widget);
                candidate && candidate->isVisible())
                editor = candidate;
        if (!editor)
            taken = shooter.fail("the reply opened no message editor");
        if (editor) {
            editor->resize(1100, 720);
            editor->getEditor()->insertPlainText(QStringLiteral("Thank you, both documents arrived."));
            vuka::data::Document plan;
            plan.set_document_id(StandInDemoData::PlanDocumentId);
            plan.set_document_name("Plan");
            messagewindow::AddDocumentItem(*editor->findChild<QListWidget *>(QStringLiteral("documentsList")),
                                           plan);
            QApplication::setActiveWindow(editor);
            taken = shooter.take(editor, QStringLiteral("message-editor")) && taken;
            editor->getEditor()->document()->setModified(false);
            editor->findChild<QListWidget *>(QStringLiteral("documentsList"))->clear();
            editor->close();
        }
    }
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

int takePictures(const QDir &folder)
{
    ProgramStartUp startUp;
    if (!startUp.run()) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }

    // Fresh keys, named in the environment as a user would name them.
    QTemporaryDir keyFolder;
    const TestKeys keys = TestKeys::generate(keyFolder.path());
    setenv(PkiKeySettings::ClientPrivateKeyFileVariable, qPrintable(keys.clientPrivateKeyFile), 1);
    setenv(PkiKeySettings::ServerPublicKeyFileVariable, qPrintable(keys.serverPublicKeyFile), 1);
    setenv(PkiKeySettings::ClientPrivateKeyPassphraseVariable, keys.passphrase.c_str(), 1);

    StandIn standIn(
        keys, [](const std::string &name) { return HashUserName(name); },
        [](const std::string &password) { return HashPassword(password); });
    StandInServer &server = standIn.server();
    refuseDocumentZero(server, standIn.store());

    const AuditLines auditLines;
    Shooter shooter(folder);
    {
        ApplicationComponent component;
        ConsoleView *console = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<ConsoleView *>(widget))
                console = candidate;
        if (!console) {
            std::fprintf(stderr, "no console\n");
            return 1;
        }
        console->show();
        if (logOn(console, server.port(), shooter) && fillLogPane(console, shooter)) {
            shooter.take(console, QStringLiteral("console"));
            pictureUserPicker(console, standIn.store(), shooter);
            pictureMessageViews(standIn.store(), shooter);
            pictureKeyConditionPages(console, shooter);
            pictureDocumentBrowser(console, shooter);
            pictureDocumentEditorWindow(console, shooter);
            pictureSimplifiedDocument(console, standIn.store(), shooter);
            pictureKeySessionRunOut(component, server, standIn.store(), shooter);
            pictureKeyAttributeWizards(console, shooter);
            pictureCreateKeyWizards(console, shooter);
            pictureSearchDialogs(console, standIn.store(), shooter);
            pictureKeyrings(console, shooter);
            pictureKeyLists(console, shooter);
            pictureBrowserCommands(console, shooter);
            pictureUserGroupBrowser(console, shooter);
            pictureMessageBrowser(console, shooter);
            pictureAccountTools(console, shooter);
            pictureMessageWindows(console, shooter);
            logOff(console, shooter);
        }
        console->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    server.stop();
    pictureDocumentEditor(shooter);
    return shooter.ok() ? 0 : 1;
}

} // namespace

// Under a display Qt talks to D-Bus, whose library keeps buffers to the end of
// the process; sanitized builds would count them as leaks of this program.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

int main(int argc, char *argv[])
{
    // The console keeps its geometry in the settings: a private folder keeps
    // the user's own settings out of it.
    QStandardPaths::setTestModeEnabled(true);
    utils::ProvideRuntimeDirectory();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(application::OrganizationName);
    QCoreApplication::setApplicationName(QStringLiteral("BrindlexScreenshots"));
    QCoreApplication::setApplicationVersion(application::ApplicationVersion);
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: brindlex_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    if (!QDir().mkpath(folder.absolutePath())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(arguments[1]));
        return 1;
    }
    try {
        return takePictures(folder);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "brindlex_screenshots: %s\n", error.what());
        return 1;
    }
}
