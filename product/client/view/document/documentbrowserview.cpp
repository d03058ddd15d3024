/*
 * Runs a browser window with a side pane of shortcuts and a main pane of listed items. Menu and
 * pane signals lead to methods that build a protobuf request and send it through sendCommand or a
 * listing call; the reply enters receiveReply while that call still waits, and the verdict heard
 * there is what the call returns. Records of a listing are held in m_arrived and shown together
 * once the whole opening succeeded. Exchanges and boxes can run nested event loops in which the
 * window ends, so several methods check a modal::Loop before they go on.
 */
#include "product/client/view/document/documentbrowserview.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/proxy/documentkeyopener.h"
#include "core/proxy/documentwriter.h"
#include "core/proxy/folderkeyopener.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderwriter.h"
#include "core/proxy/groupkeyreader.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "gui/actionspec.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogtitle.h"
#include "gui/dialog/folderdocumentsearchdialog.h"
#include "gui/dialog/folderkeydocumentsearchdialog.h"
#include "gui/list/listitem.h"
#include "gui/rules/documentopening.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/recordmime.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/storedsave.h"
#include "gui/rules/textdoor.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "network/actiondeadline.h"
#include "network/codes.h"
#include "network/message.h"
#include "network/messagedispatcher.h"
#include "product/client/dialog/createdocumentdialog.h"
#include "product/client/dialog/createfolderdialog.h"
#include "schema/metatypes.h"
#include "schema/sqlstate.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace vd = vuka::data;
using common::Opcode;

namespace {

// One row per action, in the order of ActionIndex.
const ActionSpec ActionSpecs[DocumentBrowserView::ActionCount] = {
    {"newFolderAction", "NewFolder", false, ":icons/32x32/folder_add.png", "NewFolderStatusTip",
     "NewFolderToolTip"},
    {"newDocumentAction", "NewDocument", false, ":icons/32x32/document_empty_add.png", "NewDocumentStatusTip",
     "NewDocumentToolTip"},
    {"openAction", "OpenItem", false, nullptr, "OpenItemStatusTip", nullptr},
    {"copyAction", "CopyItem", false, ":icons/32x32/copy.png", "CopyItemStatusTip", "CopyItemToolTip"},
    {"pasteAction", "PasteItem", false, ":icons/32x32/clipboard_paste.png", "PasteItemStatusTip",
     "PasteItemToolTip"},
    {"deleteAction", "DeleteItem", false, ":icons/32x32/folder_document_delete.png", "DeleteItemStatusTip",
     "DeleteItemToolTip"},
    {"renameAction", "RenameItem", false, ":icons/32x32/text_field.png", "RenameItemStatusTip",
     "RenameItemToolTip"},
    {"redescribeAction", "RedescribeItem", false, ":icons/32x32/tool_tip.png", "RedescribeItemStatusTip",
     "RedescribeItemToolTip"},
    {"openKeyringAction", "OpenItemKeyring", false, ":icons/32x32/keys.png", "OpenItemKeyringStatusTip",
     "OpenItemKeyringToolTip"},
    {"searchAction", "FolderDocumentSearchItem", false, ":icons/32x32/magnifying_glass.png",
     "FolderDocumentSearchStatusTip", "FolderDocumentSearchToolTip"},
    {"closeAction", "Close", true, nullptr, "CloseStatusTip", nullptr},
    {"aboutAction", "AboutVUKA", true, nullptr, nullptr, nullptr},
};

// A cell of the action-state table: leave, off, on, on when the clipboard
// holds a document, on when the key grants the folder search.
enum Cell : char
{
    // The action is not touched, so what an earlier trigger set stays in force. That is how New
    // Document stays on when a document is selected in a folder whose shortcut turned it on.
    Keep,
    Off,
    On,
    Clip,
    // The answer comes in as the searchGranted argument of applyActionStates, so the caller of a
    // trigger whose row has this cell must work it out and pass it.
    Search
};

// Rows in the order of StateTrigger; columns in the order of ActionIndex
// up to SearchAction. With nothing selected Paste goes off first; it and
// Search then follow the current folder in noItemSelected().
const Cell ActionStates[][DocumentBrowserView::StateColumnCount] = {
    // New Folder, New Document, Open, Copy, Paste, Delete, Rename, Redescribe, Open Keyring, Search
    {On, On, On, Off, Off, On, On, On, On, Off},                    // folder item selected
    {Keep, Keep, On, On, Off, On, On, On, On, Off},                 // document item selected
    {Off, Off, On, Off, Off, Off, Off, Off, Off, Off},              // group key selected
    {Off, Off, On, Off, Off, Off, Off, Off, Off, Off},              // user selected
    {Off, Off, On, Off, Off, Off, Off, Off, Off, Search},           // folder key item selected
    {Off, Off, On, Off, Off, Off, Off, Off, Off, Off},              // document key item selected
    {On, On, Off, Off, Clip, Off, Off, Off, Off, On},               // folder shortcut selected
    {Off, Off, Off, Off, Off, Off, Off, Off, Off, Search},          // folder key shortcut selected
    {Keep, Keep, Off, Off, Off, Off, Off, Off, Off, Keep},          // nothing selected
    {On, On, Off, Keep, Keep, Off, Off, Off, Off, Keep},            // home folder opened
    {Off, Off, Off, Keep, Keep, Off, Off, Off, Off, Keep},          // home groups opened
    {Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Search}, // folder key opened
    {Keep, Keep, Keep, Keep, Clip, Keep, Keep, Keep, Keep, Keep},   // clipboard changed
};
// Catches a row added or removed without a change of the number, but not two rows in the wrong
// order, which must be compared with StateTrigger by eye. A row that is one cell short also
// compiles: C++ fills the missing cell with 0, which is Keep.
static_assert(sizeof(ActionStates) / sizeof(ActionStates[0]) == 13, "one row per trigger");

// The rename and redescribe dialogs, in the order of TextEdit: the dialog's
// title and label, and the title and text of the warning for an empty text.
struct TextEditSpec
{
    const char *title;
    const char *label;
    const char *emptyTitle;
    const char *emptyText;
};

// These are translation keys, not finished texts. QT_TRANSLATE_NOOP only marks them for the
// translation tools under the DocumentBrowserView context; askText looks them up with tr() when a
// dialog opens, so the language in use at that moment counts.
const TextEditSpec TextEdits[] = {
    {QT_TRANSLATE_NOOP("DocumentBrowserView", "RenameFolderDialogWindowTitle"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "NewFolderName:"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "RenameFolder"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "FolderNameIsEmptyWarning")},
    {QT_TRANSLATE_NOOP("DocumentBrowserView", "RedescribeFolderDialogWindowTitle"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "NewFolderDescription:"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "RedescribeFolder"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "FolderDescriptionIsEmptyWarning")},
    {QT_TRANSLATE_NOOP("DocumentBrowserView", "RenameDocumentDialogWindowTitle"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "NewDocumentName:"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "RenameDocument"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "DocumentNameIsEmptyWarning")},
    {QT_TRANSLATE_NOOP("DocumentBrowserView", "RedescribeDocumentDialogWindowTitle"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "NewDocumentDescription:"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "RedescribeDocument"),
     QT_TRANSLATE_NOOP("DocumentBrowserView", "DocumentDescriptionIsEmptyWarning")},
};
constexpr char EditIcon[] = ":icons/32x32/edit.png";

// The delete confirmations, in the order of DeleteConfirmation.
struct DeleteSpec
{
    const char *title;
    const char *icon;
    const char *text;
};

// Indexed by confirmDelete with the enum value. Title and text are translation keys that are
// looked up when the box is built; the icon is a resource path and is used as it stands.
const DeleteSpec Deletes[] = {
    {QT_TRANSLATE_NOOP("DocumentBrowserView", "DeleteFolderWindowTitle"), ":icons/32x32/folder3_delete.png",
     QT_TRANSLATE_NOOP("DocumentBrowserView", "DeleteFolderConfirmation")},
    {QT_TRANSLATE_NOOP("DocumentBrowserView", "DeleteDocumentWindowTitle"),
     ":icons/32x32/document_empty_delete.png",
     QT_TRANSLATE_NOOP("DocumentBrowserView", "DeleteDocumentConfirmation")},
};

// A pasted document's name: the copied name and the time of the paste.
constexpr char PastedNameFormat[] = "%1 - Copy (%2)";
// The milliseconds keep two quick pastes of one document apart: "Plan - Copy (14:05:09.123)" and
// "Plan - Copy (14:05:09.640)" differ, where whole seconds would give the same name twice and the
// server could refuse the second as a duplicate.
constexpr char PastedTimeFormat[] = "hh:mm:ss.zzz";
// The longest document name the server stores, in UTF-16 code units.
constexpr int MaxDocumentNameLength = 63;

using Verdict = DocumentBrowserView::Verdict;

// Narrows the server's answer to the cases the reply handlers treat differently. A foreign key
// violation means that some other row still refers to the record, as with a folder that is not
// empty. Whatever fits no case, an unreadable reply included, becomes Refused; the handlers show
// no box for it, because sendCommand tells the sender.
Verdict verdictOf(const commandreply::Verdict &verdict)
{
    if (verdict.done())
        return Verdict::Done;
    if (verdict.refusedWith(sqlstate::UniqueViolation))
        return Verdict::Duplicate;
    if (verdict.refusedWith(sqlstate::ForeignKeyViolation))
        return Verdict::StillReferenced;
    return Verdict::Refused;
}

// The echoed request and the reply of a command, and the verdict on it, with
// the error pair; nothing when the request does not parse. The browser that
// sent the command hears the whole verdict.
template <typename Request, typename Reply>
std::optional<Verdict> parseCommand(const DocumentBrowserView::CommandReply &in, Request &request,
                                    Reply &reply, commandreply::Awaited &own)
{
    // The echoed request is parsed as well as the reply because the handlers take from it what
    // they show: for a new folder the name and the parent come from the request and the id from
    // the reply. Without a readable request there is nothing to apply, so the handlers stop on the
    // empty result.
    if (!request.ParseFromString(in.requestBody))
        return std::nullopt;
    const commandreply::Verdict verdict =
        commandreply::Judge(in.majorErcode, in.minorErcode, in.replyBody, reply);
    own.hear(verdict);
    return verdictOf(verdict);
}

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

bool grantsSearch(const vd::FolderKey &key)
{
    // The one test behind the Search cells of the action table, used for a key selected in either
    // pane and for a key that was opened.
    return FolderKeyReader(key).permission(FolderKeyProxy::PermissionSearchFolderContents);
}

} // namespace

DocumentBrowserView::DocumentBrowserView(QWidget *parent, SessionDuration::Clock clock)
    : AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>(parent)
    , m_newMenu(new QMenu(Linguist::tr("New"), this))
{
    setObjectName(QStringLiteral("documentBrowserView"));
    // Has to run before the connections below: the slots they attach index m_actions, which is
    // filled here. It also fills m_newMenu, which is why that menu is made in the initializer
    // list.
    createActions();
    m_sessionDuration = std::make_unique<SessionDuration>(this, std::move(clock));

    setWindowCaption(tr("DocumentBrowserWindowTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    constexpr char WindowIcon[] = ":icons/32x32/folder_document.png";
    setWindowIcon(iconcache::Icon(WindowIcon));
    // The clipboard is shared with other windows and programs, so the Paste action has to follow
    // changes this browser did not make itself.
    connect(QApplication::clipboard(), &QClipboard::changed, this, &DocumentBrowserView::clipboardChanged);
    // The window's own signals, wired from here on, carry results outward: reply handlers emit
    // them and the panes change their items. The opposite direction, from a user's act in a pane
    // to a method of this window, is wired in connectPanes.
    connect(this, &DocumentBrowserView::addFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::addFolderKeyShortcutItem);
    connect(this, &DocumentBrowserView::updateFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::updateFolderKeyShortcutItem);
    connect(this, &DocumentBrowserView::addFolderItem, m_mainPane, &MainPaneListWidget::addFolderItem);
    connect(this, &DocumentBrowserView::removeFolderItem, m_mainPane, &MainPaneListWidget::removeFolderItem);
    connect(this, &DocumentBrowserView::renameFolderItem, m_mainPane, &MainPaneListWidget::renameFolderItem);
    connect(this, &DocumentBrowserView::redescribeFolderItem, m_mainPane,
            &MainPaneListWidget::redescribeFolderItem);
    connect(this, &DocumentBrowserView::addDocumentItem, m_mainPane, &MainPaneListWidget::addDocumentItem);
    connect(this, &DocumentBrowserView::removeDocumentItem, m_mainPane,
            &MainPaneListWidget::removeDocumentItem);
    connect(this, &DocumentBrowserView::updateDocumentItem, m_mainPane,
            &MainPaneListWidget::updateDocumentItem);
    connect(this, &DocumentBrowserView::addGroupKeyItem, m_mainPane, &MainPaneListWidget::addGroupKeyItem);
    connect(this, &DocumentBrowserView::addUserItem, m_mainPane, &MainPaneListWidget::addUserItem);
    connect(this, &DocumentBrowserView::addFolderKeyItem, m_mainPane, &MainPaneListWidget::addFolderKeyItem);
    connect(this, &DocumentBrowserView::addDocumentKeyItem, m_mainPane,
            &MainPaneListWidget::addDocumentKeyItem);
    connect(this, &DocumentBrowserView::updateDocumentKeyItem, m_mainPane,
            &MainPaneListWidget::updateDocumentKeyItem);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultSize, DefaultPosition);

    connectPanes();
}

DocumentBrowserView::~DocumentBrowserView()
{
    // Uses the same Settings::ClassName the constructor restores with; the two calls have to stay
    // alike for the geometry to be found again.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void DocumentBrowserView::createActions()
{
    for (int i = 0; i < ActionCount; ++i) {
        m_actions[i] = ActionSpecs[i].make(staticMetaObject.className(), this);
        // With nothing selected and no folder open, no other action has anything to work on.
        // keepShown returns the table's actions to this same state when an opening fails before
        // anything was shown.
        m_actions[i]->setEnabled(i == CloseAction || i == AboutAction);
    }
    // The close action's status tip is this window's own text.
    m_actions[CloseAction]->setStatusTip(tr("CloseStatusTip"));

    m_newMenu->addAction(m_actions[NewFolderAction]);
    m_newMenu->addAction(m_actions[NewDocumentAction]);
    m_fileMenu->addMenu(m_newMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actions[OpenAction]);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actions[CloseAction]);

    // Menus and tool bars both take actions through QWidget::addAction, so one helper serves both.
    // Only addSeparator belongs to the two classes themselves, hence the casts; a widget of a
    // third kind would get its actions without a separator.
    const auto addGroup = [](QWidget *bar, std::initializer_list<QAction *> actions, bool separatorAfter) {
        for (QAction *action : actions)
            bar->addAction(action);
        if (separatorAfter) {
            if (auto *menu = qobject_cast<QMenu *>(bar))
                menu->addSeparator();
            else if (auto *toolBar = qobject_cast<QToolBar *>(bar))
                toolBar->addSeparator();
        }
    };
    addGroup(m_editMenu, {m_actions[CopyAction], m_actions[PasteAction]}, true);
    addGroup(m_editMenu, {m_actions[DeleteAction]}, true);
    addGroup(m_editMenu, {m_actions[RenameAction], m_actions[RedescribeAction]}, true);
    addGroup(m_editMenu, {m_actions[OpenKeyringAction]}, true);
    addGroup(m_editMenu, {m_actions[SearchAction]}, false);
    // Removes whatever the base class put into the menu, so that this window's own About action is
    // the only entry.
    m_helpMenu->clear();
    m_helpMenu->addAction(m_actions[AboutAction]);
    m_viewMenuAction->setVisible(false);
    m_toolsMenuAction->setVisible(false);

    initializeStandardToolBar();
    addGroup(m_standardToolBar, {m_actions[NewFolderAction], m_actions[NewDocumentAction]}, true);
    addGroup(m_standardToolBar, {m_actions[CopyAction], m_actions[PasteAction]}, true);
    addGroup(m_standardToolBar, {m_actions[DeleteAction]}, true);
    addGroup(m_standardToolBar, {m_actions[RenameAction], m_actions[RedescribeAction]}, true);
    addGroup(m_standardToolBar, {m_actions[OpenKeyringAction]}, true);
    addGroup(m_standardToolBar, {m_actions[SearchAction]}, false);

    connect(m_actions[NewFolderAction], &QAction::triggered, this, &DocumentBrowserView::newFolder);
    connect(m_actions[NewDocumentAction], &QAction::triggered, this, &DocumentBrowserView::newDocument);
    // Actions on a listed item go to the main pane's overloads without arguments, which
    // qOverload<> picks out. The record to work on then comes back through pane signals such as
    // renameFolder, wired in connectPanes. New, Paste and Search go straight to this window,
    // because they read the side pane's selection themselves.
    connect(m_actions[OpenAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::openItem));
    connect(m_actions[CloseAction], &QAction::triggered, this, &QWidget::close);
    connect(m_actions[CopyAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::copyItem));
    connect(m_actions[PasteAction], &QAction::triggered, this, &DocumentBrowserView::pasteItem);
    connect(m_actions[DeleteAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::deleteItem));
    connect(m_actions[RenameAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::renameItem));
    connect(m_actions[RedescribeAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::redescribeItem));
    connect(m_actions[OpenKeyringAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::openItemKeyring));
    connect(m_actions[SearchAction], &QAction::triggered, this, &DocumentBrowserView::folderDocumentSearch);
    connect(m_actions[AboutAction], &QAction::triggered, this, &AbstractViewWindow::helpAbout);
}

// Three groups of connections: side pane to window, main pane to window, and main pane straight to
// side pane for changes to the shortcuts. The slots for "selected" signals only set action states,
// while those for "open", "move", "delete", "rename" and "redescribe" lead to requests to the
// server.
void DocumentBrowserView::connectPanes()
{
    using B = DocumentBrowserView;
    using S = SidePaneListWidget;
    using M = MainPaneListWidget;
    connect(m_sidePane, &S::folderShortcutItemSelected, this, &B::folderShortcutItemSelected);
    connect(m_sidePane, &S::folderKeyShortcutItemSelected, this, &B::folderKeyShortcutItemSelected);
    connect(m_sidePane, &S::groupKeyItemSelected, this, &B::groupKeyItemSelected);
    connect(m_sidePane, &S::userItemSelected, this, &B::userItemSelected);
    connect(m_sidePane, &S::openHomeFolder, this, &B::openHomeFolder);
    connect(m_sidePane, &S::openHomeGroups, this, &B::openHomeGroups);
    connect(m_sidePane, &S::openGroupKey, this, &B::openGroupKey);
    connect(m_sidePane, &S::openFolder, this, &B::openFolder);
    connect(m_sidePane, &S::openUser, this, &B::openUser);
    connect(m_sidePane, &S::openFolderKey, this, &B::openFolderKey);
    connect(m_sidePane, &S::moveDocument, this, qOverload<const vd::Document &, int>(&B::moveDocument));
    connect(m_sidePane, &S::moveFolder, this, qOverload<const vd::Folder &, int>(&B::moveFolder));

    connect(m_mainPane, &M::noItemSelected, this, &B::noItemSelected);
    connect(m_mainPane, &M::folderItemSelected, this, &B::folderItemSelected);
    connect(m_mainPane, &M::documentItemSelected, this, &B::documentItemSelected);
    connect(m_mainPane, &M::groupKeyItemSelected, this, &B::groupKeyItemSelected);
    connect(m_mainPane, &M::userItemSelected, this, &B::userItemSelected);
    connect(m_mainPane, &M::folderKeyItemSelected, this, &B::folderKeyItemSelected);
    connect(m_mainPane, &M::documentKeyItemSelected, this, &B::documentKeyItemSelected);
    // The moves exist in two forms, so qOverload has to name the one meant on both sides. The form
    // with an int gives the target folder's id; the form without it moves the item to the folder
    // selected in the side pane.
    connect(m_mainPane, qOverload<const vd::Folder &>(&M::moveFolder), this,
            qOverload<const vd::Folder &>(&B::moveFolder));
    connect(m_mainPane, qOverload<const vd::Folder &, int>(&M::moveFolder), this,
            qOverload<const vd::Folder &, int>(&B::moveFolder));
    connect(m_mainPane, qOverload<const vd::Document &>(&M::moveDocument), this,
            qOverload<const vd::Document &>(&B::moveDocument));
    connect(m_mainPane, qOverload<const vd::Document &, int>(&M::moveDocument), this,
            qOverload<const vd::Document &, int>(&B::moveDocument));
    connect(m_mainPane, &M::openFolder, this, &B::openFolder);
    connect(m_mainPane, &M::openFolderKeyring, this, &B::openFolderKeyring);
    connect(m_mainPane, &M::openDocumentKeyring, this, &B::openDocumentKeyring);
    connect(m_mainPane, &M::openDocument, this, &B::openDocument);
    connect(m_mainPane, &M::copyDocument, this, &B::copyDocument);
    connect(m_mainPane, &M::deleteFolder, this, &B::deleteFolder);
    connect(m_mainPane, &M::deleteDocument, this, &B::deleteDocument);
    connect(m_mainPane, &M::renameFolder, this, &B::renameFolder);
    connect(m_mainPane, &M::renameDocument, this, &B::renameDocument);
    connect(m_mainPane, &M::redescribeFolder, this, &B::redescribeFolder);
    connect(m_mainPane, &M::redescribeDocument, this, &B::redescribeDocument);
    connect(m_mainPane, &M::openGroupKey, this, &B::openGroupKey);
    connect(m_mainPane, &M::openUser, this, &B::openUser);
    connect(m_mainPane, &M::openFolderKey, this, &B::openFolderKey);
    connect(m_mainPane, &M::openDocumentKey, this, &B::openDocumentKey);

    connect(m_mainPane, &M::addFolderShortcutItem, m_sidePane, &S::addFolderShortcutItem);
    connect(m_mainPane, &M::addGroupKeyShortcutItem, m_sidePane, &S::addGroupKeyShortcutItem);
    connect(m_mainPane, &M::addUserShortcutItem, m_sidePane, &S::addUserShortcutItem);
    connect(m_mainPane, &M::addFolderKeyShortcutItem, m_sidePane, &S::addFolderKeyShortcutItem);
    connect(m_mainPane, &M::renameFolderShortcutItem, m_sidePane, &S::renameFolderShortcutItem);
    connect(m_mainPane, &M::redescribeFolderShortcutItem, m_sidePane, &S::redescribeFolderShortcutItem);
    connect(m_mainPane, &M::removeFolderShortcutItem, m_sidePane, &S::removeFolderShortcutItem);
}

std::optional<vd::Folder> DocumentBrowserView::currentFolder() const
{
    // The current folder is the side pane's selection, not a property of what the main pane lists.
    // With a key, a group or a user selected there is no current folder, and creating, pasting and
    // moving to it then do nothing. The record is returned by value, so a caller can hold it while
    // a dialog is open and the selection changes.
    QListWidgetItem *selected = m_sidePane->getSelectedListWidgetItem();
    if (selected == nullptr ||
        (selected->type() != ItemType::HomeFolder && selected->type() != ItemType::Folder))
        return std::nullopt;
    return listitem::GetRecord<vd::Folder>(*selected, ItemRole::Folder);
}

std::optional<int> DocumentBrowserView::currentFolderId() const
{
    // An empty result compares unequal to every int, so insertReplied can compare it directly with
    // a parent id. Methods that dereference the result have to test it first.
    if (const auto folder = currentFolder())
        return folder->folder_id();
    return std::nullopt;
}

// ---- Action states ----

bool DocumentBrowserView::clipboardOffersDocument() const
{
    return recordmime::offersDocument(QApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

void DocumentBrowserView::applyActionStates(StateTrigger trigger, bool searchGranted)
{
    // The column number is also the index into m_actions, so the table's actions must come first
    // in ActionIndex. Close and About lie past StateColumnCount and are not changed here. For a
    // selected document key the row switches Open on and the other table actions off. Only Search
    // cells read searchGranted.
    for (int column = 0; column < StateColumnCount; ++column) {
        switch (ActionStates[trigger][column]) {
        case Keep:
            break;
        case Off:
            m_actions[column]->setEnabled(false);
            break;
        case On:
            m_actions[column]->setEnabled(true);
            break;
        case Clip:
            m_actions[column]->setEnabled(clipboardOffersDocument());
            break;
        case Search:
            m_actions[column]->setEnabled(searchGranted);
            break;
        }
    }
}

void DocumentBrowserView::noItemSelected()
{
    applyActionStates(NoItemSelected);
    // The table row cannot know whether the side pane has a folder selected, so this is settled
    // after it. Search is set both ways; Paste only needs raising, since the row has just switched
    // it off.
    const bool hasFolder = currentFolder().has_value();
    m_actions[SearchAction]->setEnabled(hasFolder);
    if (hasFolder)
        m_actions[PasteAction]->setEnabled(clipboardOffersDocument());
}

void DocumentBrowserView::folderItemSelected(const vd::Folder &)
{
    applyActionStates(FolderItemSelected);
}

void DocumentBrowserView::documentItemSelected(const vd::Document &)
{
    applyActionStates(DocumentItemSelected);
}

void DocumentBrowserView::groupKeyItemSelected(const vd::GroupKey &)
{
    applyActionStates(GroupKeyItemSelected);
}

void DocumentBrowserView::userItemSelected(const vd::User &)
{
    applyActionStates(UserItemSelected);
}

void DocumentBrowserView::folderKeyItemSelected(const vd::FolderKey &key)
{
    applyActionStates(FolderKeyItemSelected, grantsSearch(key));
}

void DocumentBrowserView::documentKeyItemSelected(const vd::DocumentKey &)
{
    applyActionStates(DocumentKeyItemSelected);
}

void DocumentBrowserView::folderShortcutItemSelected(const vd::Folder &)
{
    applyActionStates(FolderShortcutItemSelected);
}

void DocumentBrowserView::folderKeyShortcutItemSelected(const vd::FolderKey &key)
{
    applyActionStates(FolderKeyShortcutItemSelected, grantsSearch(key));
}

void DocumentBrowserView::clipboardChanged(QClipboard::Mode mode)
{
    // The signal is also sent for the mouse selection and the find buffer on platforms that have
    // them. Copy and Paste here use the Clipboard mode alone, so changes of the others have no
    // bearing on the action.
    if (mode == QClipboard::Clipboard)
        applyActionStates(ClipboardChanged);
}

// ---- Navigation and listings ----

void DocumentBrowserView::clearMainPane()
{
    // The list is hidden while it empties, so that the steps in between are not painted.
    m_mainPane->hide();
    m_mainPane->clear();
    m_mainPane->show();
}

std::optional<commandreply::Verdict> DocumentBrowserView::deliverAwaited(commandreply::Awaited &awaited,
                                                                         Opcode majorOpcode,
                                                                         Opcode minorOpcode,
                                                                         const std::string &body)
{
    // The window may end under the exchange; it lives on, hidden, until the
    // loops return, and its Loop says so.
    const modal::Loop exchange(this);
    // The wait must begin before the request is sent, because the reply arrives inside the emit:
    // receiveReply runs there and passes its verdict to this same Awaited. finish() then returns
    // what was heard. An empty result tells the caller that the window has ended, and that it
    // should stop without a message.
    awaited.start();
    emit deliverRequest(majorOpcode, minorOpcode, body);
    const commandreply::Verdict verdict = awaited.finish();
    if (!exchange)
        return std::nullopt;
    return verdict;
}

// Serializes and sends a change, waits for its verdict and tells a refusal. True means that the
// server did it and the window is still there. False also covers a request that did not serialize
// and a window that ended during the exchange, so callers do nothing further to the window after
// it.
bool DocumentBrowserView::sendCommand(Opcode majorOpcode, Opcode minorOpcode,
                                      const google::protobuf::MessageLite &request)
{
    std::string body;
    if (!request.SerializeToString(&body))
        return false;
    // Cleared for each command. During the exchange a reply handler may explain a refusal in its
    // own words, such as a duplicate name, and showRefusal then sets the flag; the general message
    // below is left out, so the user gets one box for one refusal.
    m_ownTold = false;
    const std::optional<commandreply::Verdict> verdict =
        deliverAwaited(m_own, majorOpcode, minorOpcode, body);
    if (!verdict)
        return false;
    if (verdict->done())
        return true;
    if (!m_ownTold)
        replyfailure::Tell(this, *verdict, replyfailure::Request::Named(majorOpcode, minorOpcode));
    return false;
}

bool DocumentBrowserView::sendListing(Opcode majorOpcode, Opcode minorOpcode,
                                      const google::protobuf::MessageLite &request)
{
    std::string body;
    // Serializing is kept apart from delivery because the key openers hand over a finished body
    // and go to deliverListing directly. A request that does not serialize ends here and nothing
    // is sent.
    return request.SerializeToString(&body) && deliverListing(majorOpcode, minorOpcode, body);
}

// A listing that did not come, or could not be read, is told: the pane is
// not what the folder holds.
bool DocumentBrowserView::deliverListing(Opcode majorOpcode, Opcode minorOpcode, const std::string &body,
                                         replyfailure::Request words)
{
    const std::optional<commandreply::Verdict> verdict =
        deliverAwaited(m_listing, majorOpcode, minorOpcode, body);
    if (!verdict)
        return false;
    if (verdict->done())
        return true;
    // A folder whose listing is more than the client can hold says so: no
    // other try can read it.
    const std::uint64_t tooLarge = Message::lastTooLargeLength();
    // Three things must come together: a folder is being listed, the reply could not be read, and
    // a message over the size limit was seen. The name and the size go into one arg() call, so a
    // "%2" in a folder's name is not taken for a marker. The size is put into readable units:
    // 10485760 bytes appear as 10.00 MiB in an English locale.
    if (m_listedFolder && verdict->outcome == commandreply::Outcome::Unreadable && tooLarge != 0) {
        replyfailure::TellText(this, tr("FolderTooLargeToList")
                                         .arg(outsidetext::Isolated(*m_listedFolder),
                                              QLocale().formattedDataSize(static_cast<qint64>(tooLarge))));
        return false;
    }
    replyfailure::Tell(this, *verdict, words);
    return false;
}

bool DocumentBrowserView::openListings(std::initializer_list<Listing> listings)
{
    // A failed listing is told in a box, under which the window can end.
    // The listings are one action: one wait for them all.
    const modal::Loop turns(this);
    // Lives until the function returns, so it spans the whole loop; declared inside the loop, each
    // listing would start a wait of its own.
    const network::ActionDeadline action;
    for (const Listing &listing : listings) {
        // The first failure stops the opening. If the subfolders of a folder came but its
        // documents did not, the subfolders already held are dropped by keepShown, and the pane
        // keeps its old content instead of showing half a folder. When the window ended under the
        // box, turns is false and the panes are left alone.
        if (!sendListing(listing.majorOpcode, listing.minorOpcode, listing.request)) {
            if (turns)
                keepShown();
            return false;
        }
    }
    showOpened();
    return true;
}

void DocumentBrowserView::showOpened()
{
    // Runs before the new content is shown. openFolderKey gives the timer the new key's duration
    // only after this, and has to keep that order.
    m_sessionDuration->reset();
    clearMainPane();
    // The held closures are taken into a local before they run, so that m_arrived can be filled or
    // cleared again meanwhile without disturbing the vector being walked. They run in the order in
    // which the replies came.
    const std::vector<std::function<void()>> arrived = std::move(m_arrived);
    m_arrived.clear();
    for (const std::function<void()> &show : arrived)
        show();
    // Noted only after a successful opening: this is the entry keepShown goes back to when a later
    // one fails.
    m_shown = m_sidePane->selectedEntry();
}

void DocumentBrowserView::keepShown()
{
    // Replies held for the failed opening have to go, or the next opening would show them among
    // its own records. The side pane's selection is then set back to the entry whose content the
    // main pane still shows.
    m_arrived.clear();
    // With nothing shown the actions are as when the window opened.
    if (!m_sidePane->reselect(m_shown))
        for (int column = 0; column < StateColumnCount; ++column)
            m_actions[column]->setEnabled(false);
    m_mainPane->itemSelectionChanged();
}

void DocumentBrowserView::openHomeFolder()
{
    // Setting the id alone is enough: both requests of listFolder are built from it, and the empty
    // name makes listFolder use the words for the home folder. A user without a home folder gives
    // 0. The action row is applied only when the listing came, because a failed opening keeps the
    // former view.
    vd::Folder home;
    const vd::User &user = Registry::instance().getUser();
    home.set_folder_id(user.has_user_folder_id() ? user.user_folder_id() : 0);
    if (listFolder(home))
        applyActionStates(OpenHomeFolder);
}

void DocumentBrowserView::openFolder(const vd::Folder &folder)
{
    listFolder(folder);
}

bool DocumentBrowserView::listFolder(const vd::Folder &folder)
{
    vd::SelectFolderRequest folders;
    folders.set_folder_parent_id(folder.folder_id());
    vd::SelectDocumentRequest documents;
    documents.set_document_folder_id(folder.folder_id());
    // The home folder's record carries no name of its own.
    const std::optional<QString> listed = std::exchange(
        m_listedFolder, folder.folder_name().empty() ? Linguist::tr("HomeFolder")
                                                     : QString::fromStdString(folder.folder_name()));
    // One opening with two requests. Subfolders are asked for first and therefore stand before the
    // documents. Both go through openListings, so the pane changes only when both came.
    const bool opened = openListings({Listing(Opcode::SelectFolder, Opcode::OpenFolder, folders),
                                      Listing(Opcode::SelectDocument, Opcode::OpenFolder, documents)});
    // Put back rather than cleared: a box shown under openListings runs an event loop in which
    // another folder may be opened, and the outer call has to find its own folder's name again for
    // its message.
    m_listedFolder = listed;
    return opened;
}

void DocumentBrowserView::openHomeGroups()
{
    vd::SelectGroupKeyRequest request;
    // The groups are found by the group keys issued to the logged-on user, so the items listed are
    // keys, not groups.
    request.set_group_key_user_id(Registry::instance().getUser().user_id());
    if (openListings({Listing(Opcode::SelectGroupKey, Opcode::Default, request)}))
        applyActionStates(OpenHomeGroups);
}

void DocumentBrowserView::openGroupKey(const vd::GroupKey &key)
{
    vd::SelectUserRequest request;
    // The key names the group and the request asks for the users in it. The records come back as
    // User items, which openUser can open in turn.
    request.set_user_group_id(GroupKeyReader(key).groupId());
    openListings({Listing(Opcode::SelectUser, Opcode::Default, request)});
}

void DocumentBrowserView::openUser(const vd::User &user)
{
    // Opens what another user shares with the one logged on. The user id in both requests is that
    // of the logged-on user, who holds the keys; the folder id is the home folder of the user
    // being opened. If user 4 opens user 9, whose home folder is 20, the requests ask for keys
    // held by 4 to folders and documents in folder 20.
    vd::SelectFolderKeyRequest folderKeys;
    folderKeys.set_folder_parent_id(user.user_folder_id());
    folderKeys.set_folder_key_user_id(Registry::instance().getUser().user_id());
    vd::SelectDocumentKeyRequest documentKeys;
    documentKeys.set_document_key_user_id(Registry::instance().getUser().user_id());
    documentKeys.set_document_folder_id(user.user_folder_id());
    openListings({Listing(Opcode::SelectFolderKey, Opcode::BrowseFolderKeys, folderKeys),
                  Listing(Opcode::SelectDocumentKey, Opcode::BrowseDocumentKeys, documentKeys)});
}

void DocumentBrowserView::openFolderKey(const vd::FolderKey &key)
{
    // The opener may show a warning or the keypad; the window can close
    // while they are up, and then nothing more is sent.
    const modal::Loop opener(this);
    bool listed = false;
    // The opener decides whether the key may be used and, if so, calls back with a finished
    // request body. The two flags answer different questions: opened says that the opener let the
    // key through, listed that the server's reply came. The callback writes to a local by
    // reference, so it must run before openThrough returns.
    const bool opened =
        FolderKeyOpener(key).openThrough(this, FolderKeyOpener::Target::ListInWindow,
                                         [this, &listed](int major, int minor, const std::string &body) {
                                             listed = deliverListing(major, minor, body);
                                         });
    if (!opener)
        return;
    // A key the opener refused (after its warning) lists nothing, and a
    // listing that did not come was told: the window keeps what it showed.
    if (!opened || !listed) {
        keepShown();
        return;
    }
    // The first exchange left the folder keys in m_arrived without showing them. The opening below
    // adds the document keys, and showOpened then shows both together. If the second listing
    // fails, keepShown drops the folder keys as well.
    const FolderKeyReader reader(key);
    vd::SelectDocumentKeyRequest documentKeys;
    documentKeys.set_document_key_user_id(Registry::instance().getUser().user_id());
    documentKeys.set_document_folder_id(reader.folderId());
    if (!openListings({Listing(Opcode::SelectDocumentKey, Opcode::BrowseDocumentKeys, documentKeys)}))
        return;
    const int seconds = reader.sessionDuration();
    // Zero and negative durations become 0 before the cast. Without the test, -1 would turn into
    // 4294967295 seconds as a 32-bit unsigned number.
    m_sessionDuration->initializeStatus(seconds > 0 ? static_cast<unsigned int>(seconds) : 0U);
    applyActionStates(OpenFolderKey, grantsSearch(key));
}

void DocumentBrowserView::openDocument(const vd::Document &document)
{
    // Asks by id, so the document is read anew instead of opened from the listed copy. The request
    // goes to deliverListing and not through openListings, because the main pane has to keep its
    // listing while the document opens in a window of its own.
    vd::SelectDocumentRequest request;
    request.set_document_id(document.document_id());
    std::string body;
    if (request.SerializeToString(&body))
        deliverListing(Opcode::SelectDocument, Opcode::OpenDocument, body, replyfailure::Request::Opening);
}

// The key's document and the clearing of its new mark are each told when
// they fail; a key whose document did not open is not marked opened.
void DocumentBrowserView::openDocumentKey(const vd::DocumentKey &key)
{
    // Carries the result of the first request to the second. The opener calls back once for the
    // key's document and may call again for the update of the key. This counts on the document
    // being asked for first: in the other order the flag would still be false and the update would
    // be dropped.
    bool opened = false;
    DocumentKeyOpener(key).openThrough(this, [this, &opened](int major, int minor, const std::string &body) {
        // Clearing the key's new mark on the way is a change.
        if (major == Opcode::UpdateDocumentKey) {
            if (opened)
                deliverListing(major, minor, body, replyfailure::Request::Named(major, minor));
            return;
        }
        opened = deliverListing(major, minor, body, replyfailure::Request::Opening);
    });
}

void DocumentBrowserView::openFolderKeyring(const vd::Folder &folder)
{
    vd::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(folder.folder_id());
    request.set_folder_key_folder_name(folder.folder_name());
    // Sent as a single listing outside openListings, so neither the main pane nor the entry noted
    // in m_shown changes.
    sendListing(Opcode::SelectFolderKey, Opcode::OpenFolderKeyring, request);
}

void DocumentBrowserView::openDocumentKeyring(const vd::Document &document)
{
    vd::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(document.document_id());
    request.set_document_key_document_name(document.document_name());
    sendListing(Opcode::SelectDocumentKey, Opcode::OpenDocumentKeyring, request);
}

// A folder's documents, or the document keys below a folder key, by the side
// pane's selection; the chosen results are opened here.
void DocumentBrowserView::folderDocumentSearch()
{
    QListWidgetItem *selected = m_sidePane->getSelectedListWidgetItem();
    if (selected == nullptr)
        return;
    // The home entry holds a Folder record too, so both types share this branch. A selected group
    // or user matches neither branch, and the search ends without a dialog.
    if (selected->type() == ItemType::HomeFolder || selected->type() == ItemType::Folder) {
        const auto folder = listitem::GetRecord<vd::Folder>(*selected, ItemRole::Folder);
        const auto documents = modal::execAccepted(
            new FolderDocumentSearchDialog(folder, this),
            [](FolderDocumentSearchDialog &dialog) { return dialog.selectedDocuments(); });
        if (!documents)
            return;
        // Each opening is an exchange whose reply may show a box.
        const modal::Loop turns(this);
        // The chosen documents were copied out of the dialog, so the loop does not depend on it.
        // They are opened one after the other, and a document that fails does not stop those after
        // it; only the end of the window does.
        for (const vd::Document &document : documents->document()) {
            openDocument(document);
            if (!turns)
                return;
        }
    } else if (selected->type() == ItemType::FolderKey) {
        const auto key = listitem::GetRecord<vd::FolderKey>(*selected, ItemRole::FolderKey);
        const auto keys = modal::execAccepted(
            new FolderKeyDocumentSearchDialog(key, this),
            [](FolderKeyDocumentSearchDialog &dialog) { return dialog.selectedDocumentKeys(); });
        if (!keys)
            return;
        // Each key may show a box or the keypad, under which the window can end.
        const modal::Loop turns(this);
        for (const vd::DocumentKey &documentKey : keys->document_key()) {
            openDocumentKey(documentKey);
            if (!turns)
                return;
        }
    }
}

// ---- Creating ----

void DocumentBrowserView::newFolder()
{
    // Read once, before the dialog opens, and used to the end. A selection that changes while the
    // dialog is up can therefore not send the new folder somewhere else.
    const auto parent = currentFolder();
    if (!parent)
        return;
    const Typed typed{Opcode::InsertFolder, Opcode::Default, parent->folder_id()};
    const QStringList initial = typedOr(typed, {QString(), QString()});
    auto *dialog = new CreateFolderDialog(this);
    dialog->setTexts(initial.value(0), initial.value(1));
    // A blank name is refused while the dialog stays open.
    dialog->setBlankNameWarning(tr("FolderNameIsEmptyWarning"));
    const auto answer = modal::execAccepted(dialog, [](CreateFolderDialog &accepted) {
        return std::make_pair(accepted.getFolderName(), accepted.getFolderDescription());
    });
    if (!answer)
        return;
    // Kept until the server has accepted the folder. If "Reports" is refused in folder 7, the next
    // New Folder dialog for folder 7 starts with "Reports" and its description again, while the
    // one for folder 8 starts blank. Success erases the entry, and so the next dialog is blank
    // again.
    m_typed[typed] = QStringList{answer->first, answer->second};
    vd::InsertFolderRequest request;
    vd::Folder *folder = request.mutable_folder();
    // A temporary whose constructor prepares the new record. It comes before the setters below, so
    // that the owner, the parent and the user's texts are written last and stand.
    FolderWriter(*folder, FolderProxy::InitializationNeverExpires);
    folder->set_folder_user_id(Registry::instance().getUser().user_id());
    folder->set_folder_parent_id(parent->folder_id());
    folder->set_folder_name(answer->first.toStdString());
    folder->set_folder_description(answer->second.toStdString());
    if (sendCommand(Opcode::InsertFolder, Opcode::Default, request))
        m_typed.erase(typed);
}

void DocumentBrowserView::newDocument()
{
    const auto parent = currentFolder();
    if (!parent)
        return;
    // The opcode is part of the key, so texts typed for a new document and for a new folder in the
    // same parent are kept apart. The remaining steps follow newFolder: prepare the record, set
    // owner, parent and texts, send, and forget the typed texts on success.
    const Typed typed{Opcode::InsertDocument, Opcode::Default, parent->folder_id()};
    const QStringList initial = typedOr(typed, {QString(), QString()});
    auto *dialog = new CreateDocumentDialog(this);
    dialog->setTexts(initial.value(0), initial.value(1));
    // A blank name is refused while the dialog stays open.
    dialog->setBlankNameWarning(tr("DocumentNameIsEmptyWarning"));
    const auto answer = modal::execAccepted(dialog, [](CreateDocumentDialog &accepted) {
        return std::make_pair(accepted.getDocumentName(), accepted.getDocumentDescription());
    });
    if (!answer)
        return;
    m_typed[typed] = QStringList{answer->first, answer->second};
    vd::InsertDocumentRequest request;
    vd::Document *document = request.mutable_document();
    DocumentWriter(*document, DocumentProxy::InitializationNeverExpires);
    document->set_document_user_id(Registry::instance().getUser().user_id());
    document->set_document_folder_id(parent->folder_id());
    document->set_document_name(answer->first.toStdString());
    document->set_document_description(answer->second.toStdString());
    if (sendCommand(Opcode::InsertDocument, Opcode::Default, request))
        m_typed.erase(typed);
}

// ---- Deleting, renaming and redescribing ----

bool DocumentBrowserView::confirmDelete(DeleteConfirmation which, const std::string &name)
{
    const DeleteSpec &texts = Deletes[which];
    auto *box = new QMessageBox(QMessageBox::Question, tr(texts.title), tr(texts.text),
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setWindowIcon(iconcache::Icon(texts.icon));
    outsidetext::SetInformativeText(*box, fromStd(name));
    // With Cancel as the default, pressing Enter deletes nothing. Only an explicit Ok makes the
    // function return true; closing the box counts as a no.
    box->setDefaultButton(QMessageBox::Cancel);
    return modal::exec(box) == QMessageBox::Ok;
}

void DocumentBrowserView::deleteFolder(const vd::Folder &folder)
{
    if (!confirmDelete(DeleteFolderConfirmation, folder.folder_name()))
        return;
    // The name goes along for the audit record of the deletion.
    vd::DeleteFolderRequest request;
    request.set_folder_id(folder.folder_id());
    request.set_folder_name(folder.folder_name());
    // The item is not removed here. deleteFolderReplyHandler does that when the reply says the
    // folder is gone, in this browser and in others that receive the reply, so a refused deletion
    // leaves the list as it was.
    sendCommand(Opcode::DeleteFolder, Opcode::Default, request);
}

void DocumentBrowserView::deleteDocument(const vd::Document &document)
{
    if (!confirmDelete(DeleteDocumentConfirmation, document.document_name()))
        return;
    vd::DeleteDocumentRequest request;
    request.set_document_id(document.document_id());
    request.set_document_name(document.document_name());
    // commandReplyHandler acts on a document deletion only under the Default minor code; sent with
    // another, the deleted document would stay listed.
    sendCommand(Opcode::DeleteDocument, Opcode::Default, request);
}

QStringList DocumentBrowserView::typedOr(const Typed &typed, const QStringList &current) const
{
    // Text from an attempt that did not succeed wins over the current text. Both lists need the
    // same layout: two entries for the create dialogs and one for the edit dialogs, which read
    // entry 0 without a check.
    const auto kept = m_typed.find(typed);
    return kept != m_typed.end() ? kept->second : current;
}

std::optional<std::string> DocumentBrowserView::askText(TextEdit edit, const QString &initial)
{
    // Texts and warning come from the table row for the edit, so the four edits share this one
    // dialog. The result is empty when the user cancels and when the text is blank.
    const TextEditSpec &texts = TextEdits[edit];
    auto *dialog = new QInputDialog(this);
    dialog->setWindowIcon(iconcache::Icon(EditIcon));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(QLineEdit::Normal);
    dialog->setWindowTitle(tr(texts.title));
    dialog->setLabelText(tr(texts.label));
    dialogtitle::KeepWhole(*dialog);
    // The text is set before the dialog's line edit is looked up below. QInputDialog creates its
    // input widget lazily, so the search belongs after the setup, and its result is tested for
    // null.
    dialog->setTextValue(initial);
    // The name or description of the user's own folder or document.
    if (auto *line = dialog->findChild<QLineEdit *>())
        textdoor::Own(*line);
    const auto text =
        modal::execAccepted(dialog, [](QInputDialog &accepted) { return accepted.textValue(); });
    if (!text)
        return std::nullopt;
    // Blanks at both ends are dropped before the test: "  Plan  " becomes "Plan", and three spaces
    // count as empty and bring the warning. This holds for descriptions as well, so an edit cannot
    // empty a description.
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) {
        modal::exec(new QMessageBox(QMessageBox::Warning, tr(texts.emptyTitle), tr(texts.emptyText),
                                    QMessageBox::Ok, this));
        return std::nullopt;
    }
    return trimmed.toStdString();
}

// This slot and the three after it differ only in the TextEdit value they pass. It selects the
// dialog's texts, the minor opcode and the field that changes.
void DocumentBrowserView::renameFolder(const vd::Folder &folder)
{
    editFolder(RenameFolderEdit, folder);
}

void DocumentBrowserView::redescribeFolder(const vd::Folder &folder)
{
    editFolder(RedescribeFolderEdit, folder);
}

void DocumentBrowserView::renameDocument(const vd::Document &document)
{
    editDocument(RenameDocumentEdit, document);
}

void DocumentBrowserView::redescribeDocument(const vd::Document &document)
{
    editDocument(RedescribeDocumentEdit, document);
}

// Folder updates carry the id and the changed field only.
void DocumentBrowserView::editFolder(TextEdit edit, const vd::Folder &folder)
{
    const bool renaming = edit == RenameFolderEdit;
    const Opcode minor = renaming ? Opcode::RenameFolder : Opcode::RedescribeFolder;
    const Typed typed{Opcode::UpdateFolder, minor, folder.folder_id()};
    // Offers the text of a failed attempt at this same edit of this same folder, or else the
    // listed one. The minor opcode in the key keeps a typed name from turning up in the
    // description dialog.
    const auto text = askText(
        edit, typedOr(typed, {fromStd(renaming ? folder.folder_name() : folder.folder_description())})[0]);
    if (!text)
        return;
    m_typed[typed] = QStringList{fromStd(*text)};
    vd::UpdateFolderRequest request;
    vd::Folder &changed = *request.mutable_folder();
    changed.set_folder_id(folder.folder_id());
    // Which field is set matters on the way back too: updateFolderReplyHandler reads the echoed
    // request and changes the listed item only if the matching field is present.
    if (renaming)
        changed.set_folder_name(*text);
    else
        changed.set_folder_description(*text);
    if (sendCommand(Opcode::UpdateFolder, minor, request))
        m_typed.erase(typed);
}

// A rename carries the id and the name; a redescription the whole record,
// its text as the server holds it now: a server that stores the record it
// receives keeps the text, and the listed record the reply merges into
// takes it too.
void DocumentBrowserView::editDocument(TextEdit edit, const vd::Document &document)
{
    const bool renaming = edit == RenameDocumentEdit;
    const Opcode minor = renaming ? Opcode::RenameDocument : Opcode::RedescribeDocument;
    // Keyed by the document's id rather than by its folder, so the typed text is offered again
    // even after the document was moved.
    const Typed typed{Opcode::UpdateDocument, minor, document.document_id()};
    const auto text = askText(edit, typedOr(typed, {fromStd(renaming ? document.document_name()
                                                                     : document.document_description())})[0]);
    if (!text)
        return;
    // Kept before the body is read, which can fail too.
    m_typed[typed] = QStringList{fromStd(*text)};
    // The read and the update are one action: one wait for both.
    storedsave::Save save(this);
    vd::UpdateDocumentRequest request;
    vd::Document &changed = *request.mutable_document();
    if (renaming) {
        changed.set_document_id(document.document_id());
        changed.set_document_name(*text);
    } else {
        // Fetched only for a redescription. A rename sends two fields and no body, so it needs no
        // read before the update.
        const auto current = withCurrentBody(save, document);
        if (!current)
            return;
        changed = *current;
        // Has to follow the assignment above, which replaces the whole record, the old description
        // included.
        changed.set_document_description(*text);
    }
    if (sendCommand(Opcode::UpdateDocument, minor, request))
        m_typed.erase(typed);
}

// The listing may be older than the body: another session, or an editor
// whose save this browser never heard, may have saved since. A whole record
// sent with the listed body would put the old text back, so the body is read
// by id just before.
std::optional<vd::Document> DocumentBrowserView::withCurrentBody(storedsave::Save &save,
                                                                 const vd::Document &listed)
{
    vd::SelectDocumentRequest request;
    request.set_document_id(listed.document_id());
    // Reads the one document by its id. The predicate accepts a record only if it carries the id
    // that was asked for, so the body of another document cannot end up in the update.
    const auto stored = save.read(
        Opcode::SelectDocument, request, &vd::SelectDocumentReply::document,
        [&](const vd::Document &d) { return d.document_id() == listed.document_id(); },
        tr("DocumentDoesNotExist"));
    if (!stored)
        return std::nullopt;
    // Starts from the listed record and takes body and format from the server's. The two belong
    // together: a body stored under the format of an older version could not be read correctly.
    vd::Document current = listed;
    current.set_document_body(stored->document_body());
    current.set_document_body_format(stored->document_body_format());
    return current;
}

// ---- Clipboard and moves ----

void DocumentBrowserView::copyDocument(const vd::Document &document)
{
    // release() gives up the unique_ptr because QClipboard takes ownership of the mime data.
    // Setting it also raises the clipboard's changed signal, on which open browsers look at their
    // Paste action again.
    QApplication::clipboard()->setMimeData(recordmime::toMimeData(document).release(), QClipboard::Clipboard);
}

// A new document in the current folder with the copied one's content and
// security, named after it and the time of the paste.
void DocumentBrowserView::pasteItem()
{
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data == nullptr || data->data(QString::fromLatin1(recordmime::DocumentFormat)).isEmpty())
        return;
    // The record is parsed into an object of its own at once. The mime data belongs to the
    // clipboard and can be replaced as soon as an event loop runs, which happens during the
    // exchange at the end.
    const auto copied = recordmime::documentFrom(data);
    const auto folderId = currentFolderId();
    // Something readable to paste and a real folder to put it in are both needed. The test for an
    // empty optional must come before the dereference.
    if (!copied || !folderId || *folderId == DbId::m_NullId)
        return;
    // Both values go into a single arg() call, which replaces the markers in one pass. With two
    // chained calls, a document named "Rate %2" would have the time written into its own name as
    // well.
    const QString name =
        QString::fromLatin1(PastedNameFormat)
            .arg(fromStd(copied->document_name()),
                 QDateTime::currentDateTime().toString(QString::fromLatin1(PastedTimeFormat)));
    // The addition takes 22 units: 9 for " - Copy (", 12 for the time and 1 for the closing
    // bracket. A copied name of 41 units therefore just fits into 63, and one of 42 is not pasted.
    if (name.size() > MaxDocumentNameLength)
        return;

    vd::InsertDocumentRequest request;
    // Built field by field instead of by copying the record, because the id must stay unset for a
    // new document, and owner, folder, name and dates are new as well.
    vd::Document &pasted = *request.mutable_document();
    // The copy belongs to whoever pastes it: the clipboard may hold a record
    // another user copied in this session, and its owner is not ours to give.
    pasted.set_document_user_id(Registry::instance().getUser().user_id());
    pasted.set_document_folder_id(*folderId);
    pasted.set_document_name(name.toStdString());
    pasted.set_document_description(copied->document_description());
    pasted.set_document_properties(copied->document_properties());
    pasted.set_document_body(copied->document_body());
    pasted.set_document_body_format(copied->document_body_format());
    // Taken once in UTC and used for both dates, so a fresh copy has the same creation and
    // modification time.
    const std::string now = DbTimestamp(boost::posix_time::microsec_clock::universal_time()).toDbString();
    pasted.set_document_creation_date(now);
    pasted.set_document_modification_date(now);
    const vd::SecurityDescriptor &from = copied->document_security_descriptor();
    // A new field of the security descriptor has to be added to this list as well; otherwise a
    // pasted document would lose that setting without a sign.
    vd::SecurityDescriptor &to = *pasted.mutable_document_security_descriptor();
    to.set_active(from.active());
    to.set_active_region(from.active_region());
    to.set_active_from(from.active_from());
    to.set_active_to(from.active_to());
    to.set_audits(from.audits());
    to.set_password(from.password());
    to.set_permissions(from.permissions());
    to.set_session_duration(from.session_duration());
    to.set_expiration_date(from.expiration_date());
    to.set_expiration_action(from.expiration_action());
    sendCommand(Opcode::InsertDocument, Opcode::Default, request);
}

bool DocumentBrowserView::isSameOrBelow(int folderId, int ancestorId) const
{
    // The parents this window knows: its listed folders and its shortcuts.
    QHash<int, int> parents;
    const auto learn = [&parents](const QListWidget &pane) {
        for (int row = 0; row < pane.count(); ++row) {
            const QListWidgetItem *entry = pane.item(row);
            if (entry->type() != ItemType::Folder)
                continue;
            const auto folder = listitem::GetRecord<vd::Folder>(*entry, ItemRole::Folder);
            // A record without a parent adds no link, so a walk that reaches this folder ends
            // there.
            if (folder.has_folder_parent_id())
                parents.insert(folder.folder_id(), folder.folder_parent_id());
        }
    };
    // When a folder stands in both panes, the side pane's parent counts, because the later insert
    // replaces the earlier one.
    learn(*m_mainPane);
    learn(*m_sidePane);
    // A bounded walk: a cycle in what was listed must not hang the window.
    for (int id = folderId, steps = 0; steps <= parents.size(); ++steps) {
        // With links 5 to 3 and 3 to 1, asking whether 5 is below 1 looks at 5, 3 and 1 and finds
        // it; asking whether 1 is below 5 stops at 1, which has no known parent. Two links allow
        // three looks, just enough for the longest chain. Links 5 to 3 and 3 to 5 with ancestor 9
        // end after those three looks with false.
        if (id == ancestorId)
            return true;
        if (!parents.contains(id))
            return false;
        id = parents.value(id);
    }
    return false;
}

void DocumentBrowserView::moveFolder(const vd::Folder &folder)
{
    // The target is the folder selected in the side pane; without one, nothing is sent.
    if (const auto target = currentFolder())
        moveFolder(folder, target->folder_id());
}

// Moving folder 3 onto itself asks isSameOrBelow(3, 3), and moving it into its subfolder 5 asks
// isSameOrBelow(5, 3). Both are true, so no request goes out. The order of the arguments matters:
// the target comes first, the moved folder second.
void DocumentBrowserView::moveFolder(const vd::Folder &folder, int parentId)
{
    // No folder 0, and no folder into itself or below itself.
    if (parentId == 0 || isSameOrBelow(parentId, folder.folder_id()))
        return;
    vd::UpdateFolderRequest request;
    *request.mutable_folder() = folder;
    // Set after the whole record was copied in. The reply handler reads the new parent from this
    // echoed request, and folderMoved decides by it which browsers gain the item and which lose
    // it.
    request.mutable_folder()->set_folder_parent_id(parentId);
    sendCommand(Opcode::UpdateFolder, Opcode::MoveFolder, request);
}

void DocumentBrowserView::moveDocument(const vd::Document &document)
{
    if (const auto target = currentFolder())
        moveDocument(document, target->folder_id());
}

void DocumentBrowserView::moveDocument(const vd::Document &document, int folderId)
{
    if (folderId == 0)
        return;
    // The read and the move are one action: one wait for both.
    storedsave::Save save(this);
    // A move sends the whole record, as a redescription does, so it too needs the body the server
    // holds now. Without it the move is given up before anything changes.
    const auto current = withCurrentBody(save, document);
    if (!current)
        return;
    vd::UpdateDocumentRequest request;
    *request.mutable_document() = *current;
    request.mutable_document()->set_document_folder_id(folderId);
    // The minor opcode is what makes updateDocumentReplyHandler call documentMoved; under another
    // code the lists would keep the document in its old place.
    sendCommand(Opcode::UpdateDocument, Opcode::MoveDocument, request);
}

// ---- Bus ----

void DocumentBrowserView::receiveRequest(const Opcode, const Opcode, const std::string &) {}

void DocumentBrowserView::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                                       const std::string &event)
{
    // Clock events drive the session timer of an opened folder key. Other events are ignored.
    if (majorEvcode == common::Evcode::ClockTimeout)
        m_sessionDuration->timeoutEventHandler(minorEvcode, event);
}

// Sorts replies in a fixed order: commands, then errors, then the update of an opened key, then
// listings. Commands have to come first because their handlers deal with refusals themselves;
// behind the error test, a duplicate name would be heard as a failed listing and the waiting
// sendCommand would hear nothing.
void DocumentBrowserView::receiveReply(const Opcode majorOpcode, const Opcode minorOpcode,
                                       const std::string &request, const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string &reply)
{
    // Commands change every browser that shows what they changed, once the
    // server did them; the browser that sent one tells why it did not.
    if (commandReplyHandler(majorOpcode, minorOpcode, {request, majorErcode, minorErcode, reply}))
        return;
    if (majorErcode != 0 || minorErcode != 0) {
        // What is left at this point concerns m_listing. Passing the error pair on lets the
        // waiting deliverListing return and tell the failure.
        m_listing.hear(commandreply::JudgePair(majorErcode, minorErcode));
        return;
    }
    // An opened key is shown as opened in every browser that lists it, once
    // the server took the change.
    if (majorOpcode == Opcode::UpdateDocumentKey && minorOpcode == Opcode::OpenDocumentKey) {
        const commandreply::Verdict verdict = commandreply::Judge<vd::UpdateDocumentKeyReply>(reply);
        m_listing.hear(verdict);
        vd::UpdateDocumentKeyRequest update;
        // The key is taken from the echoed request, so that must parse as well. The signal goes
        // out only when the server's verdict was good.
        if (verdict.done() && update.ParseFromString(request))
            emit updateDocumentKeyItem(update.document_key());
        return;
    }
    // Listings go to the window that asked for them, which is the active
    // window when a person asked; the reply arrives inside the sending call,
    // so no event loop needs to run to tell which one that is.
    if (m_listing.awaiting())
        listingReplyHandler(majorOpcode, minorOpcode, request, reply);
}

namespace {

// Holds every record of the reply's repeated field, to be passed in reply
// order once the opening's last listing came; nothing when the reply does not
// parse, carries a refusal or, for a read held to its request (`Request`),
// lists a record the request did not ask for. Returns the verdict.
template <typename Reply, typename Request = void, typename Records, typename Emit>
commandreply::Verdict holdRecords(const std::string &request, const std::string &body,
                                  std::vector<std::function<void()>> &arrived, Records records,
                                  Emit emitRecord)
{
    // Shared because the closure outlives this call: it waits in m_arrived until showOpened runs,
    // and std::function needs something it can copy. The records stay alive as long as the closure
    // does.
    auto reply = std::make_shared<Reply>();
    commandreply::Verdict verdict;
    // Without a Request type the body alone is judged. With one, the listing is also held to the
    // request that was sent, so records that do not belong to it make the verdict fail and nothing
    // is held.
    if constexpr (std::is_void_v<Request>)
        verdict = commandreply::Judge(body, *reply);
    else
        verdict = storedrecord::JudgeSent<Request>(common::Ercode::NoEr, common::Ercode::NoEr, request, body,
                                                   *reply);
    // Nothing is emitted yet, because the pane still shows the former listing. A bad verdict adds
    // no closure, and the caller's wait ends in a failure that drops the others.
    if (verdict.done())
        arrived.push_back([reply, records, emitRecord] {
            // The reference is const or not, depending on what the accessor returns. The document
            // listing uses the mutable field, so its records can be moved into the items without a
            // copy; that is sound because showOpened runs a closure once.
            for (auto &record : records(*reply))
                emitRecord(record);
        });
    return verdict;
}

} // namespace

// Picks the message classes by the pair of opcodes. Replies that fill the main pane are judged and
// their records held; replies that open a document or a keyring are judged only, and nothing of
// them is held. A new kind of listing needs a branch here, or it would count as successful and
// show nothing.
void DocumentBrowserView::listingReplyHandler(Opcode majorOpcode, Opcode minorOpcode,
                                              const std::string &request, const std::string &reply)
{
    const int major = majorOpcode;
    const int minor = minorOpcode;
    // A reply that is none of the listings (the opening of a key on the way)
    // says nothing about them.
    commandreply::Verdict verdict = commandreply::JudgePair(common::Ercode::NoEr, common::Ercode::NoEr);
    if (major == Opcode::SelectFolder && minor == Opcode::OpenFolder)
        verdict = holdRecords<vd::SelectFolderReply>(
            request, reply, m_arrived,
            [](const vd::SelectFolderReply &r) -> const auto & { return r.folder(); },
            [this](const vd::Folder &r) { emit addFolderItem(r); });
    else if (major == Opcode::SelectDocument && minor == Opcode::OpenFolder)
        verdict = holdRecords<vd::SelectDocumentReply, vd::SelectDocumentRequest>(
            request, reply, m_arrived,
            [](vd::SelectDocumentReply & r) -> auto & { return *r.mutable_document(); },
            [this](vd::Document &r) { m_mainPane->takeDocumentItem(std::move(r)); });
    else if (major == Opcode::SelectGroupKey && minor == Opcode::Default)
        verdict = holdRecords<vd::SelectGroupKeyReply>(
            request, reply, m_arrived,
            [](const vd::SelectGroupKeyReply &r) -> const auto & { return r.group_key(); },
            [this](const vd::GroupKey &r) { emit addGroupKeyItem(r); });
    else if (major == Opcode::SelectUser && minor == Opcode::Default)
        verdict = holdRecords<vd::SelectUserReply>(
            request, reply, m_arrived, [](const vd::SelectUserReply &r) -> const auto & { return r.user(); },
            [this](const vd::User &r) { emit addUserItem(r); });
    else if (major == Opcode::SelectFolderKey && minor == Opcode::BrowseFolderKeys)
        verdict = holdRecords<vd::SelectFolderKeyReply, vd::SelectFolderKeyRequest>(
            request, reply, m_arrived,
            [](const vd::SelectFolderKeyReply &r) -> const auto & { return r.folder_key(); },
            [this](const vd::FolderKey &r) {
                // The same fresh record goes to both panes: as a new item in the main one, and to
                // the shortcut of that key in the side one, so that the two do not differ.
                emit addFolderKeyItem(r);
                emit updateFolderKeyShortcutItem(r);
            });
    else if (major == Opcode::SelectDocumentKey && minor == Opcode::BrowseDocumentKeys)
        verdict = holdRecords<vd::SelectDocumentKeyReply, vd::SelectDocumentKeyRequest>(
            request, reply, m_arrived,
            [](const vd::SelectDocumentKeyReply &r) -> const auto & { return r.document_key(); },
            [this](const vd::DocumentKey &r) { emit addDocumentKeyItem(r); });
    // The windows these open come from their managers; the browser that
    // asked tells why none came.
    else if ((major == Opcode::SelectDocument || major == Opcode::SelectDocumentKey) &&
             minor == Opcode::OpenDocument)
        verdict =
            documentopening::Judge(majorOpcode, common::Ercode::NoEr, common::Ercode::NoEr, request, reply);
    else if (major == Opcode::SelectFolderKey && minor == Opcode::OpenFolderKeyring)
        verdict =
            storedrecord::JudgeSent<vd::SelectFolderKeyRequest, vd::SelectFolderKeyReply>(request, reply);
    else if (major == Opcode::SelectDocumentKey && minor == Opcode::OpenDocumentKeyring)
        verdict =
            storedrecord::JudgeSent<vd::SelectDocumentKeyRequest, vd::SelectDocumentKeyReply>(request, reply);
    // Heard after the records are held, so that a good verdict means they are ready for
    // showOpened.
    m_listing.hear(verdict);
}

// ---- Command replies ----

bool DocumentBrowserView::commandReplyHandler(Opcode majorOpcode, Opcode minorOpcode,
                                              const CommandReply &reply)
{
    // The result says whether the reply belongs to a command, not whether the command succeeded. A
    // new command needs a case here; without it, receiveReply would treat the reply as a listing
    // and m_own would not hear its verdict.
    switch (majorOpcode) {
    case Opcode::InsertFolder:
        insertFolderReplyHandler(reply);
        return true;
    case Opcode::InsertDocument:
        insertDocumentReplyHandler(reply);
        return true;
    case Opcode::DeleteFolder:
        deleteFolderReplyHandler(reply);
        return true;
    case Opcode::DeleteDocument:
        // Only a deletion under the Default code removes items. The case still returns true for
        // other minor codes, so such a reply is not taken for a listing further on.
        if (minorOpcode == Opcode::Default)
            deleteDocumentReplyHandler(reply);
        return true;
    case Opcode::UpdateFolder:
        updateFolderReplyHandler(minorOpcode, reply);
        return true;
    case Opcode::UpdateDocument:
        updateDocumentReplyHandler(minorOpcode, reply);
        return true;
    default:
        return false;
    }
}

void DocumentBrowserView::showRefusal(const QString &text)
{
    // The sender's own words for the refusal; it says nothing more.
    if (m_own.awaiting())
        m_ownTold = true;
    auto *box = new QMessageBox(QMessageBox::Information, QApplication::applicationName(), QString(),
                                QMessageBox::Ok, this);
    // The text names the user's folder or document.
    outsidetext::SetText(*box, text);
    modal::exec(box);
}

void DocumentBrowserView::insertReplied(Verdict verdict, int parentId, std::int32_t newId,
                                        const QString &duplicateText, const std::function<void()> &add)
{
    // The item is added only where the parent is the current folder: after a folder was created in
    // folder 7, a browser on folder 7 gets the new item and one on folder 9 does not. The other
    // refusals get no box here, since sendCommand tells them.
    if (verdict == Verdict::Done) {
        // An item without the id the server gave could be neither opened nor changed.
        if (currentFolderId() == parentId && newId != 0)
            add();
    } else if (verdict == Verdict::Duplicate) {
        showRefusal(duplicateText);
    }
}

void DocumentBrowserView::insertFolderReplyHandler(const CommandReply &in)
{
    vd::InsertFolderRequest request;
    vd::InsertFolderReply reply;
    const auto verdict = parseCommand(in, request, reply, m_own);
    if (!verdict)
        return;
    // The item is built from the echoed request, which holds the parent and the texts as they were
    // sent. The reply supplies the id, which is written in just before the item is added; the
    // lambda may capture by reference because insertReplied runs it before returning.
    vd::Folder &folder = *request.mutable_folder();
    insertReplied(
        *verdict, folder.folder_parent_id(), reply.folder_id(),
        tr("FolderAlreadyExists").arg(outsidetext::Name(fromStd(folder.folder_name()), Qt::PlainText)), [&] {
            folder.set_folder_id(reply.folder_id());
            emit addFolderItem(folder);
        });
}

void DocumentBrowserView::insertDocumentReplyHandler(const CommandReply &in)
{
    vd::InsertDocumentRequest request;
    vd::InsertDocumentReply reply;
    const auto verdict = parseCommand(in, request, reply, m_own);
    if (!verdict)
        return;
    // Serves pasted documents as well as new ones, since both are sent under the same pair of
    // opcodes. A paste into the folder on show therefore appears in the list by this path.
    vd::Document &document = *request.mutable_document();
    insertReplied(
        *verdict, document.document_folder_id(), reply.document_id(),
        tr("DocumentAlreadyExists").arg(outsidetext::Name(fromStd(document.document_name()), Qt::PlainText)),
        [&] {
            document.set_document_id(reply.document_id());
            emit addDocumentItem(document);
        });
}

void DocumentBrowserView::deleteFolderReplyHandler(const CommandReply &in)
{
    vd::DeleteFolderRequest request;
    vd::DeleteFolderReply reply;
    const auto verdict = parseCommand(in, request, reply, m_own);
    if (!verdict)
        return;
    // For a folder, the foreign key violation means that something still lies in it, hence the
    // words about a folder that is not empty. Other refusals are left to sendCommand.
    switch (*verdict) {
    case Verdict::Done:
        emit removeFolderItem(request.folder_id());
        break;
    case Verdict::StillReferenced:
        showRefusal(tr("CannotDeleteNonEmptyFolder"));
        break;
    default:
        break;
    }
}

// A document the server kept (a key or a message still names it) stays listed.
void DocumentBrowserView::deleteDocumentReplyHandler(const CommandReply &in)
{
    vd::DeleteDocumentRequest request;
    vd::DeleteDocumentReply reply;
    // The optional is compared directly: a request that did not parse is empty, compares unequal
    // to Done, and removes nothing.
    if (parseCommand(in, request, reply, m_own) == Verdict::Done)
        emit removeDocumentItem(request.document_id());
}

void DocumentBrowserView::updateFolderReplyHandler(Opcode minorOpcode, const CommandReply &in)
{
    vd::UpdateFolderRequest request;
    vd::UpdateFolderReply reply;
    const auto verdict = parseCommand(in, request, reply, m_own);
    if (!verdict)
        return;
    const vd::Folder &folder = request.folder();
    // The request names the changed folder; what is done with it depends on the minor code. The
    // presence tests keep a request without a name or description from blanking the listed item.
    switch (*verdict) {
    case Verdict::Done:
        if (minorOpcode == Opcode::RenameFolder && folder.has_folder_name())
            emit renameFolderItem(folder);
        else if (minorOpcode == Opcode::RedescribeFolder && folder.has_folder_description())
            emit redescribeFolderItem(folder);
        else if (minorOpcode == Opcode::MoveFolder)
            folderMoved(folder);
        break;
    case Verdict::Duplicate:
        // For a rename the name shown is the new one that was refused. For a move, whose request
        // carries the whole record, it is the folder's own name, which already exists in the
        // target.
        showRefusal(
            tr("FolderAlreadyExists").arg(outsidetext::Name(fromStd(folder.folder_name()), Qt::PlainText)));
        break;
    default:
        break;
    }
}

void DocumentBrowserView::updateDocumentReplyHandler(Opcode minorOpcode, const CommandReply &in)
{
    vd::UpdateDocumentRequest request;
    vd::UpdateDocumentReply reply;
    const auto verdict = parseCommand(in, request, reply, m_own);
    if (!verdict)
        return;
    const vd::Document &document = request.document();
    switch (*verdict) {
    case Verdict::Done:
        // Sent for every minor code, so a save made in an editor refreshes the listed item too.
        // For a move this comes first, and documentMoved then settles whether the document still
        // belongs in this list.
        emit updateDocumentItem(document);
        if (minorOpcode == Opcode::MoveDocument)
            documentMoved(document);
        break;
    case Verdict::Duplicate:
        // The editor tells its own save's refusal: one box, in the window
        // the user saved from.
        if (minorOpcode == Opcode::Default || minorOpcode == Opcode::SaveAndClose)
            break;
        showRefusal(tr("DocumentAlreadyExists")
                        .arg(outsidetext::Name(fromStd(document.document_name()), Qt::PlainText)));
        break;
    default:
        break;
    }
}

// A moved folder leaves the browsers that list it and joins those that show
// its new parent; the browser showing the folder itself keeps its view.
void DocumentBrowserView::folderMoved(const vd::Folder &folder)
{
    // Take folder 5, moved to folder 8. A browser on 8 adds the item, a browser on 5 returns early
    // and keeps its view, and the rest are told to remove item 5, which matters for the one on the
    // old parent. The test for a current folder has to come before the dereference.
    const auto current = currentFolderId();
    if (!current || *current == folder.folder_id())
        return;
    if (*current == folder.folder_parent_id())
        emit addFolderItem(folder);
    else
        emit removeFolderItem(folder.folder_id());
}

void DocumentBrowserView::documentMoved(const vd::Document &document)
{
    // Works like folderMoved, but without the test for the item itself, since a document cannot be
    // the current folder. A browser without a current folder, such as one on a key or a group, is
    // left as it is.
    const auto current = currentFolderId();
    if (!current)
        return;
    if (*current == document.document_folder_id())
        emit addDocumentItem(document);
    else
        emit removeDocumentItem(document.document_id());
}
