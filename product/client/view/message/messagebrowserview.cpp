/*
 * Runs the window that lists a user's message folders, the messages in them and the text of the
 * chosen message's chain. Picking a folder or the root asks the server for its parts; send() hands
 * a request out, and processReply() or processError() runs inside that same call, filling
 * m_listing and passing a verdict to m_own. The mark m_activeView tells the window that asked from
 * others that hear the same reply. Since dialogs and exchanges run nested event loops in which the
 * window can end, a modal::Loop is tested before the work goes on. Modes switch the actions on and
 * off as selection and unsaved edits change.
 */
#include "product/client/view/message/messagebrowserview.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSplitter>
#include <QToolBar>

#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/waitcursor.h"
#include "core/proxy/messagewriter.h"
#include "core/proxy/publicuser.h"
#include "core/proxy/securitydescriptorwriter.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbtimestamp.h"
#include "deletemessagefolderreply3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "gui/actionspec.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogtitle.h"
#include "gui/dialog/messagesearchdialog.h"
#include "gui/list/listitem.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/storedsave.h"
#include "gui/text/textreader.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "network/actiondeadline.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "openmessagerequest3.pb.h"
#include "product/client/dialog/createmessagedialog.h"
#include "product/client/dialog/messagebrowseroptionsdialog.h"
#include "product/client/manager/messagerequests.h"
#include "product/client/view/message/messageformat.h"
#include "product/client/view/message/messagewindow.h"
#include "schema/metatypes.h"
#include "schema/sqlstate.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserreply3.pb.h"
#include "updatemessageuserrequest3.pb.h"

namespace vd = vuka::data;
using common::Opcode;
using M = MessageBrowserView;

// Static, so all windows of this class share it: it names the one whose marked request is under
// way and is null otherwise. A reply also reaches browsers that did not ask, and comparing this
// with their own address is how they know.
MessageBrowserView *MessageBrowserView::m_activeView = nullptr;

namespace {

// Named because the action table and the confirmation box both show it.
constexpr char DeleteFolderIcon[] = ":icons/32x32/folder3_delete.png";
constexpr char DeleteMessageIcon[] = ":icons/32x32/mail_delete.png";
constexpr int DeleteMessageBoxMinimumWidth = 480;
// The read mark of an addressee's copy: bit 0 of its properties.
constexpr std::uint32_t UnreadBit = 1U;

// One row per action, in the order of ActionIndex.
const ActionSpec ActionSpecs[M::ActionCount] = {
    {"newMessageFolderAction", "NewMessageFolder", false, ":icons/32x32/folder3_add.png", nullptr,
     "NewMessageFolderToolTip"},
    {"newMessageAction", "NewMessage", false, ":icons/32x32/mail_add.png", nullptr, "NewMessageToolTip"},
    {"saveAction", "Save", true, ":icons/32x32/floppy_disk.png", "SaveStatusTip", "SaveToolTip"},
    {"saveAllAction", "SaveAll", true, ":icons/32x32/floppy_disks.png", "SaveAllStatusTip", "SaveAllToolTip"},
    {"editMessageFolderAction", "EditMessageFolder", false, ":icons/32x32/folder3_edit.png", nullptr,
     "EditMessageFolderToolTip"},
    {"editMessageAction", "EditMessage", false, ":icons/32x32/mail_edit.png", nullptr, "EditMessageToolTip"},
    {"deleteMessageFolderAction", "DeleteMessageFolder", false, DeleteFolderIcon, nullptr,
     "DeleteMessageFolderToolTip"},
    {"deleteMessageAction", "DeleteMessage", false, DeleteMessageIcon, nullptr, "DeleteMessageToolTip"},
    {"searchMessagesAction", "SearchMessages", false, ":icons/32x32/magnifying_glass.png", nullptr, nullptr},
    {"refreshAction", "Refresh", true, ":icons/32x32/refresh.png", nullptr, nullptr},
    {"viewPermissionsAction", "ViewPermissions", true, ":icons/32x32/checkbox.png", nullptr, nullptr},
    {"optionsAction", "Options", false, ":icons/32x32/window_gear.png", nullptr, nullptr},
    {"closeAction", "Close", true, nullptr, nullptr, nullptr},
    {"aboutAction", "AboutVUKA", true, nullptr, nullptr, nullptr},
};

// A cell of the mode table: what entering the mode does to the action,
// after its parent modes have done theirs.
enum Cell : char
{
    // Registers nothing for the action, so whatever the parent modes did to it stands; Off and On
    // each register an "enabled" value.
    Keep,
    Off,
    On
};

// A row names its parent by position in the same table. registerModes() walks the table once from
// the top and needs the parent's handle by then, so a parent has to stand above its children.
struct ModeRow
{
    const char *name;
    int parent; // a ModeIndex, or -1
    // Covers just the leading actions, up to View Permissions. Options, Close and About come after
    // them in ActionIndex, so no mode touches those three. A new action that a mode should switch
    // has to be placed before Options, with a cell added to each row.
    Cell cells[M::ModeColumnCount];
};

// Rows in the order of ModeIndex; columns in the order of ActionIndex up to
// View Permissions.
const ModeRow ModeTable[M::ModeCount] = {
    // New Folder, New Message, Save, Save All, Edit Folder, Edit Message, Delete Folder, Delete Message,
    // Search, Refresh, View Permissions
    {"modeStart", -1, {Off, Off, Off, Off, Off, Off, Off, Off, Off, On, On}},
    {"modeMessagesSelected", M::Start, {On, On, Keep, Keep, Off, Keep, Keep, Keep, On, On, Keep}},
    {"modeMessageFolderSelected",
     M::MessagesSelected,
     {Keep, Keep, Keep, Keep, On, Keep, On, Keep, Keep, Keep, Keep}},
    {"modeMessageFolderDeleted",
     M::MessageFolderSelected,
     {Keep, Keep, Keep, Keep, Off, Keep, Off, Keep, Off, Keep, Keep}},
    {"modeMessageSelected",
     M::MessageFolderSelected,
     {Keep, Keep, Keep, Keep, Off, On, Off, On, Keep, Off, Keep}},
    {"modeMessageModified",
     M::MessageSelected,
     {Keep, Keep, On, On, Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
    {"modeMessageReverted",
     M::MessageModified,
     {Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
    {"modeMessageDeleted",
     M::MessageSelected,
     {Keep, Keep, Off, Keep, Keep, Off, Keep, Off, Keep, Keep, Keep}},
    {"modeMessageSaved",
     M::MessageModified,
     {Keep, Keep, Off, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
    {"modeMessagesSaved", M::MessageModified, {Keep, Keep, Off, Off, Keep, Keep, Keep, Keep, Keep, On, Keep}},
};

// Gives 0 for a user without a root folder. The result serves as the parent when folders are asked
// for and as the id of the root listing.
std::int32_t rootFolderId()
{
    const vd::User &user = Registry::instance().getUser();
    return user.has_user_message_folder_id() ? user.user_message_folder_id() : 0;
}

} // namespace

// The order of the calls counts: registerModes() ties properties to the actions, so these are made
// first, and a mode has to be registered before setMode() can enter it. The panes' context menus
// further down need the finished actions too.
MessageBrowserView::MessageBrowserView(QWidget *parent)
    : AbstractBrowserView<MessageBrowserMainPaneTreeWidget, MessageBrowserSidePaneTreeWidget>(parent)
    , m_newMenu(new QMenu(Linguist::tr("New"), this))
{
    setObjectName(QStringLiteral("messageBrowserView"));
    createActions();
    registerModes();
    connectPanes();
    setMode(m_modes[Start]);

    m_splitter->addWidget(m_textReader);
    // Collapsed, the chain would be laid out in no width at all.
    m_splitter->setCollapsible(m_splitter->indexOf(m_textReader), false);
    setWindowCaption(tr("MessageBrowserWindowTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    constexpr char WindowIcon[] = ":icons/32x32/folder3_mail.png";
    setWindowIcon(iconcache::Icon(WindowIcon));
    m_textReader->setReadOnly(true);
    // Has to follow setReadOnly(), which sets interaction flags of its own that leave the text
    // selectable; the other way round those would win.
    m_textReader->setTextInteractionFlags(Qt::NoTextInteraction);
    // Restored before the splitter is divided, because the sizes below are worked out from the
    // window's width.
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultSize, DefaultPosition);
    // The message list, whose subjects a person reads first, starts with half
    // the width; the folders and the chain viewer share the rest.
    const int width = this->width();
    // The third part takes what the integer divisions drop, so the three add up to the width: 1003
    // gives 200, 501 and 302.
    m_splitter->setSizes({width / 5, width / 2, width - width / 5 - width / 2});

    // With this policy Qt builds the context menu from the widget's own actions. They are the same
    // objects as in the menus and the toolbar, so the modes switch them everywhere at once.
    m_sidePane->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sidePane->addActions({m_actions[NewMessageFolderAction], m_actions[EditMessageFolderAction],
                            m_actions[DeleteMessageFolderAction]});
    m_sidePane->setFocus();
    // A double click opens the message through messageItemDoubleClicked(); left on, it would also
    // fold or unfold the row.
    m_mainPane->setExpandsOnDoubleClick(false);
    m_mainPane->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_mainPane->addActions(
        {m_actions[SaveAction], m_actions[EditMessageAction], m_actions[DeleteMessageAction]});
}

MessageBrowserView::~MessageBrowserView()
{
    // The mark outlives the window, so one that ends during its own request has to take it down.
    // Otherwise a later window created at the same address could pass for the one that asked.
    if (m_activeView == this)
        m_activeView = nullptr;
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// Makes the actions from their table, places them in menus and toolbar, then wires them. Commands
// on a folder or a message go to a pane's overload without arguments; the overload that carries
// the folder, the message or the id is the one connectPanes() ties to this window.
void MessageBrowserView::createActions()
{
    for (int i = 0; i < ActionCount; ++i)
        m_actions[i] = ActionSpecs[i].make(staticMetaObject.className(), this);
    // The table rows of Refresh, View Permissions and Close hold null for the status tip, so the
    // three get theirs here.
    m_actions[RefreshAction]->setStatusTip(tr("ViewRefreshStatusTip"));
    m_actions[ViewPermissionsAction]->setStatusTip(tr("ViewPermissionsStatusTip"));
    // An action that is not checkable never emits toggled, so viewPermissionsToggled() would not
    // be called by it, and isChecked() in listFolder() would stay false.
    m_actions[ViewPermissionsAction]->setCheckable(true);
    m_actions[CloseAction]->setStatusTip(tr("CloseStatusTip"));

    m_newMenu->addAction(m_actions[NewMessageFolderAction]);
    m_newMenu->addAction(m_actions[NewMessageAction]);
    m_fileMenu->addMenu(m_newMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({m_actions[SaveAction], m_actions[SaveAllAction]});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actions[CloseAction]);
    m_editMenu->addActions({m_actions[EditMessageFolderAction], m_actions[EditMessageAction]});
    m_editMenu->addSeparator();
    m_editMenu->addActions({m_actions[DeleteMessageFolderAction], m_actions[DeleteMessageAction]});
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_actions[SearchMessagesAction]);
    m_viewMenu->addAction(m_actions[RefreshAction]);
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_actions[ViewPermissionsAction]);
    m_toolsMenu->addAction(m_actions[OptionsAction]);
    // Drops whatever the help menu already held, so that About is its single entry.
    m_helpMenu->clear();
    m_helpMenu->addAction(m_actions[AboutAction]);

    initializeStandardToolBar();
    // Each inner list becomes a run of buttons closed by a separator, the last one included. Close
    // and About are left out and are reached through their menus.
    const std::initializer_list<std::initializer_list<ActionIndex>> groups = {
        {NewMessageFolderAction, NewMessageAction},
        {SaveAction, SaveAllAction},
        {EditMessageFolderAction, EditMessageAction},
        {DeleteMessageFolderAction, DeleteMessageAction},
        {RefreshAction},
        {ViewPermissionsAction},
        {SearchMessagesAction},
        {OptionsAction}};
    for (const auto &group : groups) {
        for (const ActionIndex index : group)
            m_standardToolBar->addAction(m_actions[index]);
        m_standardToolBar->addSeparator();
    }

    using S = MessageBrowserSidePaneTreeWidget;
    connect(m_actions[NewMessageFolderAction], &QAction::triggered, m_sidePane,
            qOverload<>(&S::newMessageFolder));
    connect(m_actions[NewMessageAction], &QAction::triggered, m_sidePane, qOverload<>(&S::newMessage));
    connect(m_actions[SaveAction], &QAction::triggered, this, &M::saveMessage);
    connect(m_actions[SaveAllAction], &QAction::triggered, this, &M::saveAllMessages);
    connect(m_actions[EditMessageFolderAction], &QAction::triggered, m_sidePane,
            qOverload<>(&S::editMessageFolder));
    connect(m_actions[EditMessageAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MessageBrowserMainPaneTreeWidget::editMessage));
    connect(m_actions[DeleteMessageFolderAction], &QAction::triggered, m_sidePane,
            qOverload<>(&S::deleteMessageFolder));
    connect(m_actions[DeleteMessageAction], &QAction::triggered, m_mainPane,
            qOverload<>(&MessageBrowserMainPaneTreeWidget::deleteMessage));
    connect(m_actions[SearchMessagesAction], &QAction::triggered, this, &M::searchMessages);
    connect(m_actions[RefreshAction], &QAction::triggered, this, &M::viewRefresh);
    // Uses toggled, not triggered, so that a change of the check mark made by code takes effect as
    // well.
    connect(m_actions[ViewPermissionsAction], &QAction::toggled, this, &M::viewPermissionsToggled);
    connect(m_actions[OptionsAction], &QAction::triggered, this, &M::toolsOptions);
    // Goes through QWidget::close() and so through closeEvent(), which asks about unsaved edits
    // first.
    connect(m_actions[CloseAction], &QAction::triggered, this, &QWidget::close);
    connect(m_actions[AboutAction], &QAction::triggered, this, &AbstractViewWindow::helpAbout);
}

// Two passes: the first registers the modes themselves, the second what each does to the actions.
void MessageBrowserView::registerModes()
{
    for (int row = 0; row < ModeCount; ++row) {
        // The table speaks of positions, registerMode() of the handles it returned, so the parent
        // is looked up in m_modes. A negative parent is passed on as -1, for a mode without one.
        const int parent = ModeTable[row].parent < 0 ? -1 : m_modes[ModeTable[row].parent];
        m_modes[row] = registerMode(parent, ModeTable[row].name);
    }
    // An action ends up with the last value other than Keep on the way from the outermost parent
    // to the mode. For MessageSaved, Save goes Off in Start, On in MessageModified and Off again
    // in MessageSaved, while Save All goes Off, then On, and stays On.
    for (int row = 0; row < ModeCount; ++row)
        for (int column = 0; column < ModeColumnCount; ++column)
            if (ModeTable[row].cells[column] != Keep)
                registerProp(m_modes[row], Mode::OnEnter, m_actions[column], "enabled",
                             ModeTable[row].cells[column] == On);
}

// Signals of this window change the panes; signals of the panes ask this window to act. All of
// them live in the GUI thread, so the connections are direct and an emit has done its work when it
// returns. listFolder() relies on that when it adds rows right after resetMainPane: queued, the
// reset would wipe them out.
void MessageBrowserView::connectPanes()
{
    using S = MessageBrowserSidePaneTreeWidget;
    using L = MessageBrowserMainPaneTreeWidget;
    connect(this, &M::addMessageFolderItem, m_sidePane, &S::addMessageFolderItem);
    connect(this, &M::addMessageItem, m_mainPane, &L::addMessageItem);
    connect(this, &M::hidePanes, m_sidePane, &S::hidePane);
    connect(this, &M::moveMessageItem, m_mainPane, &L::moveMessageItem);
    connect(this, &M::removeMessageFolderItem, m_sidePane, &S::removeMessageFolderItem);
    connect(this, &M::removeMessageFolderMessageItems, m_mainPane, &L::removeMessageFolderMessageItems);
    connect(this, &M::removeMessageItem, m_mainPane, &L::removeMessageItem);
    connect(this, &M::resetSidePane, m_sidePane, &S::resetPane);
    connect(this, &M::resetMainPane, m_mainPane, qOverload<int>(&L::resetPane));
    connect(this, &M::resetMessageViewerPane, m_textReader, &QTextEdit::clear);
    connect(this, &M::showPanes, m_mainPane, &L::showPane);
    connect(this, &M::showPanes, m_sidePane, &S::showPane);
    connect(this, &M::updateMessageFolderItem, m_sidePane, &S::updateMessageFolderItem);
    connect(this, qOverload<const vd::Message &>(&M::updateMessageItem), m_mainPane,
            qOverload<const vd::Message &>(&L::updateMessageItem));
    connect(this, qOverload<QTreeWidgetItem *, int>(&M::updateMessageItem), m_mainPane,
            qOverload<QTreeWidgetItem *, int>(&L::updateMessageItem));

    connect(m_sidePane, qOverload<const vd::MessageFolder &>(&S::deleteMessageFolder), this,
            &M::deleteMessageFolder);
    connect(m_sidePane, qOverload<const vd::MessageFolder &>(&S::editMessageFolder), this,
            &M::editMessageFolder);
    connect(m_sidePane, &S::messageFolderItemSelected, this, &M::messageFolderItemSelected);
    connect(m_sidePane, &S::messagesSelected, this, &M::messagesSelected);
    connect(m_sidePane, &S::moveMessage, this, &M::moveMessage);
    connect(m_sidePane, qOverload<int>(&S::newMessage), this, &M::newMessage);
    connect(m_sidePane, qOverload<int>(&S::newMessageFolder), this, &M::newMessageFolder);
    connect(m_mainPane, qOverload<const vd::Message &>(&L::deleteMessage), this, &M::deleteMessage);
    connect(m_mainPane, qOverload<const vd::Message &>(&L::editMessage), this, &M::editMessage);
    // Qt calls the slots in the order they were connected. messageItemClicked() enters
    // MessageSelected, and the slot connected next then picks the mode that fits the unsaved
    // edits; swapped, a click would end in MessageSelected and that choice would be lost.
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &M::messageItemClicked);
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &M::messageItemClickedUpdateActions);
    connect(m_mainPane, &QTreeWidget::itemDoubleClicked, this, &M::messageItemDoubleClicked);
    // One signal tied to another: the pane's wish to empty the viewer goes on to m_textReader
    // through the connection made above.
    connect(m_mainPane, &L::resetMessageViewerPane, this, &M::resetMessageViewerPane);
    connect(m_mainPane, &L::updateMessage, this, &M::updateMessage);
    // The selection changes as the mouse button goes down and itemClicked comes when it is let go,
    // so a click empties the viewer first and messageItemClicked() fills it afterwards.
    connect(m_mainPane, &QTreeWidget::itemSelectionChanged, m_textReader, &QTextEdit::clear);
}

// Entering or leaving a mode needs no code of its own here: its whole effect is the properties set
// up in registerModes().
void MessageBrowserView::enterMode(int) {}

void MessageBrowserView::leaveMode(int) {}

// Takes a row at any depth and answers with the working copy, edits included, kept in the
// top-level row above it. Null, or a row without a message, gives an empty message whose id reads
// 0, so callers get a value in each case.
vd::Message MessageBrowserView::getMessage(const QTreeWidgetItem *item) const
{
    const QTreeWidgetItem *top = item ? m_mainPane->getTopLevelItem(item) : nullptr;
    if (top == nullptr)
        return vd::Message();
    const QVariant value = top->data(0, MessageBrowserMainPaneTreeWidget::WorkingMessageRole);
    return value.canConvert<vd::Message>() ? value.value<vd::Message>() : vd::Message();
}

// Goes through the top-level rows and returns the first with this id, or null if the message is
// not listed. Pass a real id: an empty message reads as 0, so 0 would match a row that holds none.
QTreeWidgetItem *MessageBrowserView::findMessageItem(int messageId) const
{
    for (int row = 0; row < m_mainPane->topLevelItemCount(); ++row)
        if (getMessage(m_mainPane->topLevelItem(row)).message_id() == messageId)
            return m_mainPane->topLevelItem(row);
    return nullptr;
}

// ---- Requests ----

void MessageBrowserView::send(Opcode majorOpcode, Opcode minorOpcode,
                              const google::protobuf::MessageLite &request, bool marked)
{
    std::string body;
    // A request that cannot be serialized is dropped before the mark is set and before anything
    // goes out; sendChange() then closes m_own without having heard a reply.
    if (!request.SerializeToString(&body))
        return;
    utils::WaitCursor cursor(true);
    // Has to be set before the emit, because the reply is handled inside it. Without the mark
    // processReply() would take the answer for another browser's and leave a listing aside.
    if (marked)
        m_activeView = this;
    emit deliverRequest(majorOpcode, minorOpcode, body);
    // The reply was handled inside the call; a request that draws none
    // leaves no mark for another reply to find.
    if (marked && m_activeView == this)
        m_activeView = nullptr;
}

void MessageBrowserView::focusList()
{
    // An empty list takes neither focus nor selection.
    if (m_mainPane->topLevelItemCount() == 0)
        return;
    m_mainPane->scrollToTop();
    m_mainPane->clearSelection();
    m_mainPane->setFocus();
}

// The listing is taken whole: the panes change only once every part of it
// has come, so that a listing that failed leaves what was shown.
bool MessageBrowserView::listFolder(int folderId, bool withFolders, int messageFolderId,
                                    bool hasMessageFolder)
{
    // Each exchange below can run an event loop in which the window ends; this tells whether it
    // still stands before the panes are touched.
    const modal::Loop self(this);
    std::optional<commandreply::Verdict> failure;
    // Keeps the first failure only, the one that stopped the listing. An empty verdict is no
    // failure: it means that the window has ended, which the tests of self catch.
    auto note = [&failure](const std::optional<commandreply::Verdict> &verdict) {
        if (verdict && !verdict->done() && !failure)
            failure = verdict;
    };
    // processReply() appends messages to m_listing, so anything left from an earlier listing would
    // be mixed into this one.
    m_listing = Listing();
    // The parts of the listing are one action: one wait for them all.
    std::optional<network::ActionDeadline> action(std::in_place);
    if (withFolders) {
        vd::SelectMessageFolderRequest folders;
        folders.set_message_folder_user_id(Registry::instance().getUser().user_id());
        folders.set_message_folder_parent_id(rootFolderId());
        note(sendChange(Opcode::SelectMessageFolder, Opcode::Default, folders));
    }
    // A user's messages come from two kinds of record: those sent, found by their sender, and the
    // copies received, found by their addressee. Both replies append to the same list, the sent
    // ones first.
    vd::SelectMessageRequest own;
    own.set_message_user_id(Registry::instance().getUser().user_id());
    vd::SelectMessageUserRequest received;
    received.set_message_user_user_id(Registry::instance().getUser().user_id());
    // Without this the requests name no folder and messageFolderId goes unused, which is how
    // messagesSelected() asks for the messages of the user whatever folder they are in.
    if (hasMessageFolder) {
        own.set_message_folder_id(messageFolderId);
        received.set_message_user_message_folder_id(messageFolderId);
    }
    // After a failure the remaining parts are not asked for, since what has come so far will be
    // dropped.
    if (self && !failure)
        note(sendChange(Opcode::SelectMessage, Opcode::Default, own));
    if (self && !failure)
        note(sendChange(Opcode::SelectMessageUser, Opcode::Default, received));
    // Ended here and not at the closing brace, so that neither the time a person takes over the
    // failure box nor the filling of the panes falls within the action.
    action.reset();
    if (!self)
        return false;
    // Taken out of the member and the member emptied before a box or a signal can run other code:
    // a listing started from there resets m_listing but cannot touch this local copy.
    Listing listing = std::move(m_listing);
    m_listing = Listing();
    if (failure) {
        // The click has already moved the selection to the folder asked for while the list still
        // shows the former one, so the selection goes back before the failure is told.
        reselectListedFolder();
        replyfailure::Tell(this, *failure, replyfailure::Request::Listing);
        return false;
    }
    if (withFolders) {
        emit resetSidePane();
        for (const vd::MessageFolder &folder : listing.folders)
            emit addMessageFolderItem(folder);
    }
    // Clears the old rows before the new ones are added; the folder pane, if it was fetched again,
    // has been rebuilt by now.
    emit resetMainPane(folderId);
    emit resetMessageViewerPane();
    m_mainPane->addMessageItems(listing.messages);
    // The check mark may be on from before, and rows added just now know nothing of it, so its
    // state is applied to them again.
    viewPermissionsToggled(m_actions[ViewPermissionsAction]->isChecked());
    // Set only after a listing that succeeded: reselectListedFolder() and
    // deleteMessageFolderReply() read these two as what is on the screen.
    m_listedFolderId = folderId;
    m_listsRoot = withFolders;
    focusList();
    return true;
}

// Puts the side pane's selection back on what the list really shows, after a listing that was
// called off or failed. It does nothing while the pane has no root row.
void MessageBrowserView::reselectListedFolder()
{
    QTreeWidgetItem *root = m_sidePane->topLevelItem(0);
    if (root == nullptr)
        return;
    // The root is the fallback too: if no child carries the listed id, for example because that
    // folder is no longer in the pane, the root gets the selection.
    QTreeWidgetItem *listed = root;
    if (!m_listsRoot)
        for (int child = 0; child < root->childCount(); ++child) {
            const QVariant value = root->child(child)->data(0, ItemRole::MessageFolder);
            if (value.canConvert<vd::MessageFolder>() &&
                value.value<vd::MessageFolder>().message_folder_id() == m_listedFolderId)
                listed = root->child(child);
        }
    m_sidePane->setCurrentItem(listed);
}

void MessageBrowserView::messagesSelected()
{
    // In activation mode 1 the root shows only the messages lying in the root folder itself; in
    // the others the requests name no folder and ask for all of the user's messages.
    const bool rootOnly = MessageBrowserOptionsDialog::GetActivationMode() == 1;
    // The question comes first; each request then shows the busy cursor.
    const modal::Loop question(this);
    if (!saveModifiedMessages()) {
        // saveModifiedMessages() also answers false when the window ended under its question; then
        // the panes must not be touched.
        if (question)
            reselectListedFolder();
        return;
    }
    // The mode changes only with the list, so a failed listing leaves the actions fitting what is
    // still shown.
    if (listFolder(rootFolderId(), true, rootFolderId(), rootOnly))
        setMode(m_modes[MessagesSelected]);
}

void MessageBrowserView::messageFolderItemSelected(const vd::MessageFolder &folder)
{
    const modal::Loop question(this);
    if (!saveModifiedMessages()) {
        if (question)
            reselectListedFolder();
        return;
    }
    // The folders are not fetched again, so the side pane and its selection stay as they are. The
    // id is passed twice: once as the name of the listing, once as the filter of both requests.
    if (listFolder(folder.message_folder_id(), false, folder.message_folder_id(), true))
        setMode(m_modes[MessageFolderSelected]);
}

void MessageBrowserView::newMessageFolder(int parentFolderId)
{
    auto *dialog = new QInputDialog(this);
    dialog->setWindowTitle(tr("NewMessageFolderInputDialog"));
    dialog->setLabelText(tr("MessageFolderName"));
    dialogtitle::KeepWhole(*dialog);
    const auto name =
        modal::execAccepted(dialog, [](QInputDialog &accepted) { return accepted.textValue(); });
    // An accepted but empty name counts like a cancelled dialog: nothing is sent.
    if (!name || name->isEmpty())
        return;
    vd::InsertMessageFolderRequest request;
    vd::MessageFolder *folder = request.mutable_message_folder();
    folder->set_message_folder_user_id(Registry::instance().getUser().user_id());
    folder->set_message_folder_parent_id(parentFolderId);
    folder->set_message_folder_name(name->toStdString());
    folder->set_message_folder_description(std::string());
    folder->set_message_folder_properties(0);
    // Universal time in whole seconds, not the local time of this computer.
    folder->set_message_folder_creation_date(
        DbTimestamp(boost::posix_time::second_clock::universal_time()).toDbString());
    SecurityDescriptorWriter(*folder->mutable_message_folder_security_descriptor(),
                             SecurityDescriptorWriter::InitializationNeverExpires);
    // Set after the writer has filled the descriptor, so that nothing it puts there can replace
    // this value.
    folder->mutable_message_folder_security_descriptor()->set_active(1);
    // The tree is not touched here. insertMessageFolderReply() adds the folder once the server has
    // given it an id.
    sendTold(Opcode::InsertMessageFolder, Opcode::Default, request);
}

void MessageBrowserView::editMessageFolder(const vd::MessageFolder &folder)
{
    auto *dialog = new QInputDialog(this);
    dialog->setWindowTitle(tr("EditMessageFolderInputDialog"));
    dialog->setLabelText(tr("MessageFolderName"));
    dialogtitle::KeepWhole(*dialog);
    dialog->setTextValue(QString::fromStdString(folder.message_folder_name()));
    const auto name =
        modal::execAccepted(dialog, [](QInputDialog &accepted) { return accepted.textValue(); });
    if (!name || name->isEmpty())
        return;
    // Only the id and the new name travel. On success processReply() hands this same message to
    // updateMessageFolderItem, so the pane must not take the fields left unset for new values.
    vd::UpdateMessageFolderRequest request;
    request.mutable_message_folder()->set_message_folder_id(folder.message_folder_id());
    request.mutable_message_folder()->set_message_folder_name(name->toStdString());
    sendTold(Opcode::UpdateMessageFolder, Opcode::Default, request);
}

void MessageBrowserView::deleteMessageFolder(const vd::MessageFolder &folder)
{
    auto *box =
        new QMessageBox(QMessageBox::Question, tr("DeleteMessageFolderDialogTitle"),
                        tr("DeleteMessageFolderDialogText"), QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setWindowIcon(iconcache::Icon(DeleteFolderIcon));
    outsidetext::SetInformativeText(*box, QString::fromStdString(folder.message_folder_name()));
    // Return pressed without reading deletes nothing.
    box->setDefaultButton(QMessageBox::Cancel);
    // modal::exec() gives an optional, and one without a value compares unequal to Ok, so a box
    // that ended without an answer counts as Cancel.
    if (modal::exec(box) != QMessageBox::Ok)
        return;
    vd::DeleteMessageFolderRequest request;
    request.set_message_folder_id(folder.message_folder_id());
    // A folder that still holds something is refused with this state, and
    // deleteMessageFolderReply() tells that in its own words. Naming the state here keeps
    // sendTold() from showing a second box.
    sendTold(Opcode::DeleteMessageFolder, Opcode::Default, request, sqlstate::ForeignKeyViolation);
}

// The sender travels with every copy of the message, to the server and to
// its readers: the logged-on user's public fields only.
void MessageBrowserView::newMessage(int folderId)
{
    vd::InsertMessageRequest request;
    vd::Message *message = request.mutable_message();
    MessageWriter writer(*message, PublicUser(Registry::instance().getUser()));
    writer.setFolderId(folderId);
    // The dialog gets a pointer into the request, so the request has to live, unmoved, until the
    // dialog is done; what the dialog writes there is what is sent.
    if (modal::exec(new CreateMessageDialog(message, this)) != QDialog::Accepted)
        return;
    sendTold(Opcode::InsertMessage, Opcode::Default, request);
}

// The managers open the window; the request draws no reply.
void MessageBrowserView::editMessage(const vd::Message &message)
{
    vd::OpenMessageRequest request;
    *request.mutable_message() = message;
    // A received copy opens in the reader, the user's own message in the editor. This uses send()
    // directly because sendChange() would judge a reply that never comes.
    send(messagerequests::IsReceived(message) ? Opcode::OpenMessageReader : Opcode::OpenMessageEditor,
         Opcode::Default, request);
}

void MessageBrowserView::updateMessage(const vd::Message &message)
{
    displayMessageChain(message, false, false, false, false);
}

void MessageBrowserView::moveMessage(const vd::Message &message, int folderId)
{
    // For a received message only this user's copy changes its folder, not the message itself, so
    // the sender and other addressees keep it where they have it.
    if (messagerequests::IsReceived(message)) {
        vd::UpdateMessageUserRequest request;
        vd::Message *moved = request.mutable_message();
        // The id goes in twice: the addressee's record is named by message_user_message_id with
        // the user, while updateMessageUserReply() finds the row to move by message_id.
        moved->set_message_id(message.message_id());
        moved->set_message_user_message_id(message.message_id());
        moved->set_message_user_user_id(Registry::instance().getUser().user_id());
        moved->set_message_user_message_folder_id(folderId);
        sendTold(Opcode::UpdateMessageUser, Opcode::MoveMessage, request);
    } else {
        vd::UpdateMessageRequest request;
        request.mutable_message()->set_message_id(message.message_id());
        request.mutable_message()->set_message_folder_id(folderId);
        // MoveMessage tells updateMessageReply() that the message holds just an id and a folder.
        // Under Default it would be handed to the list as a complete saved message.
        sendTold(Opcode::UpdateMessage, Opcode::MoveMessage, request);
    }
}

void MessageBrowserView::deleteMessage(const vd::Message &message)
{
    auto *box = new QMessageBox(QMessageBox::Question, tr("DeleteMessageDialogTitle"),
                                tr("DeleteMessageDialogText"), QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setWindowIcon(iconcache::Icon(DeleteMessageIcon));
    box->setMinimumWidth(DeleteMessageBoxMinimumWidth);
    outsidetext::SetInformativeText(*box, QString::fromStdString(message.message_subject()));
    box->setDefaultButton(QMessageBox::Cancel);
    if (modal::exec(box) != QMessageBox::Ok)
        return;
    // Deleting a received message removes this user's copy, named by user and message together;
    // deleting one's own removes the message itself.
    if (messagerequests::IsReceived(message)) {
        vd::DeleteMessageUserRequest request;
        request.set_message_user_user_id(Registry::instance().getUser().user_id());
        request.set_message_user_message_id(message.message_id());
        sendTold(Opcode::DeleteMessageUser, Opcode::Default, request, sqlstate::ForeignKeyViolation);
    } else {
        // The sender is named too: the audit record of the deletion needs it.
        vd::DeleteMessageRequest request;
        request.set_message_id(message.message_id());
        request.set_message_user_id(Registry::instance().getUser().user_id());
        request.set_message_subject(message.message_subject());
        sendTold(Opcode::DeleteMessage, Opcode::Default, request, sqlstate::ForeignKeyViolation);
    }
}

void MessageBrowserView::saveMessage()
{
    // The current row may be a child of the message's row, and the message is kept in the
    // top-level one.
    QTreeWidgetItem *current = m_mainPane->currentItem();
    QTreeWidgetItem *top = current ? m_mainPane->getTopLevelItem(current) : nullptr;
    if (top == nullptr)
        return;
    vd::Message working;
    vd::Message saved;
    // Fills in the edited copy and the copy it was made on. Nothing is sent for an unchanged row,
    // nor for a received message, which saveModifiedMessages() skips as well.
    if (!m_mainPane->isMessageModified(top, working, saved) || messagerequests::IsReceived(working))
        return;
    // Written over the copy the server holds now, read in the same action;
    // one that cannot be read, or is gone, is told, and the edit stays.
    const modal::Loop self(this);
    storedsave::Save save(this);
    const std::optional<vd::Message> stored = messagerequests::StoredCopy(save, working);
    // Stops if the window ended during the read or if there is no stored copy to write over; in
    // the latter case the edit stays in its row.
    if (!self || !stored)
        return;
    const auto verdict = saveOverStored(saved, working, *stored);
    if (verdict && !verdict->done())
        replyfailure::Tell(this, *verdict, replyfailure::Request::Named(Opcode::UpdateMessage));
}

// The base of the merge is the copy the edit was made on, and every copy sent
// whose answer never came, any of which the server may hold as well.
std::optional<commandreply::Verdict> MessageBrowserView::saveOverStored(const vd::Message &saved,
                                                                        const vd::Message &working,
                                                                        const vd::Message &stored)
{
    // Say a message reads A, an edit to B is sent and the answer is lost. The server now holds A
    // or B. If the user goes on to C, A is the saved copy and B is found here, so both count as
    // the base; with A alone, a stored B could pass for a change made by someone else.
    const auto unanswered = m_unanswered.find(working.message_id());
    vd::UpdateMessageRequest request;
    *request.mutable_message() = WithPublicUsers(messagerequests::OverStored(
        saved, working, stored,
        unanswered != m_unanswered.end() ? unanswered->second : std::vector<vd::Message>()));
    const auto verdict = sendChange(Opcode::UpdateMessage, Opcode::Default, request);
    // Records the request as it was sent, after the merge, for that is what the server may hold.
    // An answer that settles the save drops the whole record for this message; a plain refusal
    // leaves it as it was, since earlier copies are still in doubt.
    if (verdict && verdict->mayBeDone()) {
        m_unanswered[working.message_id()].push_back(request.message());
        // The server may hold the change: the message stays unsaved, the
        // change taken back included.
        m_mainPane->markUnsettled(working.message_id());
    } else if (verdict && verdict->done())
        m_unanswered.erase(working.message_id());
    return verdict;
}

// Sends one request and returns what the reply handlers heard. An empty result means only that the
// window has ended and must not be used further; a refusal or a missing reply comes back as a
// verdict that is not done().
std::optional<commandreply::Verdict>
MessageBrowserView::sendChange(Opcode majorOpcode, Opcode minorOpcode,
                               const google::protobuf::MessageLite &request)
{
    // The window may end under the exchange; it lives on, hidden, until the
    // loops return, and its Loop says so.
    const modal::Loop exchange(this);
    // Opened before send(), because processReply() or processError() calls m_own.hear() while
    // send() is still running.
    m_own.start();
    send(majorOpcode, minorOpcode, request);
    const commandreply::Verdict verdict = m_own.finish();
    if (!exchange)
        return std::nullopt;
    return verdict;
}

void MessageBrowserView::sendTold(Opcode majorOpcode, Opcode minorOpcode,
                                  const google::protobuf::MessageLite &request, std::int32_t toldState)
{
    // Tells a failure, except a refusal with toldState, for which the reply handler has already
    // shown a box; 0 switches the exception off. Deleting a folder that is not empty thus brings
    // up the handler's box alone, while a lost reply to the same request is told here.
    const auto verdict = sendChange(majorOpcode, minorOpcode, request);
    if (verdict && !verdict->done() && !(toldState != 0 && verdict->refusedWith(toldState)))
        replyfailure::Tell(this, *verdict, replyfailure::Request::Named(majorOpcode, minorOpcode));
}

template <typename Reply>
commandreply::Verdict MessageBrowserView::judged(const std::string &body, Reply &reply,
                                                 const common::Ercode majorErcode,
                                                 const common::Ercode minorErcode)
{
    // Judges the error pair and the body together and fills in reply on the way. The verdict goes
    // to m_own even in a browser that did not ask; only one between start() and finish() keeps it.
    const commandreply::Verdict verdict = commandreply::Judge(majorErcode, minorErcode, body, reply);
    m_own.hear(verdict);
    return verdict;
}

template <typename Reply>
bool MessageBrowserView::heard(const std::string &body, Reply &reply)
{
    return judged(body, reply).done();
}

// For a verdict reached elsewhere, such as the one on a message listing, which is judged against
// its request as well.
bool MessageBrowserView::heard(const commandreply::Verdict &verdict)
{
    m_own.hear(verdict);
    return verdict.done();
}

// An insert is done only with the id the server gave the new record.
template <typename Reply>
bool MessageBrowserView::heardWithId(const std::string &body, Reply &reply, std::int32_t (Reply::*id)() const)
{
    // A reply that reports success but carries id 0 is turned into NotDone. This happens before
    // hear(), so the handler skips the record and sendTold() in the asking window tells a failure,
    // both from the same verdict.
    commandreply::Verdict verdict = commandreply::Judge(body, reply);
    if (verdict.done() && (reply.*id)() == 0)
        verdict.outcome = commandreply::Outcome::NotDone;
    m_own.hear(verdict);
    return verdict.done();
}

void MessageBrowserView::saveAllMessages()
{
    // Save All asks the same question as closing or changing the list. The answer is not needed,
    // as nothing is waiting to go on.
    saveModifiedMessages();
}

// Yes saves, No lets the edits go, Cancel keeps them and the list as it is.
bool MessageBrowserView::saveModifiedMessages()
{
    // Returns true if the caller may go on and replace the list or close, which includes the case
    // of no edits at all. False means stay, but also that the window may have ended, so callers
    // with more to do test their own Loop.
    QList<QString> subjects;
    if (!m_mainPane->isMessageModified(subjects))
        return true;
    auto *box = new QMessageBox(QMessageBox::Question, tr("SaveModifiedPermissionsConfirmationWindowTitle"),
                                tr("SaveModifiedPermissionsConfirmation"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    outsidetext::SetInformativeText(*box, subjects.join(QLatin1Char('\n')));
    box->setDefaultButton(QMessageBox::Cancel);
    const auto answer = modal::exec(box);
    // A box that ended without an answer is treated as Cancel, so no edit is lost by it.
    if (!answer || *answer == QMessageBox::Cancel)
        return false;
    if (*answer == QMessageBox::No) {
        // The rows are not put back here: callers that list anew or close let go of them together
        // with the list.
        setMode(m_modes[MessageReverted]);
        return true;
    }
    // Each edit with the copy it was made on.
    std::vector<std::pair<vd::Message, vd::Message>> modified;
    // The edits are gathered before the first request goes out, because the replies are handled
    // inside the requests and update the very rows this loop walks over.
    for (int row = 0; row < m_mainPane->topLevelItemCount(); ++row) {
        vd::Message working;
        vd::Message saved;
        if (m_mainPane->isMessageModified(m_mainPane->topLevelItem(row), working, saved) &&
            !messagerequests::IsReceived(working))
            modified.emplace_back(saved, working);
    }
    // A save the server did not make keeps every edit and the list as it is.
    // The saves, and the reads they are written over, are one action: one
    // wait for them all.
    const modal::Loop turns(this);
    storedsave::Save save(this);
    // Saves one after another and stops at the first that fails. Those before it stay saved; the
    // false result makes the caller leave the list, so the remaining edits can be saved later.
    for (const auto &[saved, working] : modified) {
        const std::optional<vd::Message> stored = messagerequests::StoredCopy(save, working);
        if (!turns || !stored)
            return false;
        const auto verdict = saveOverStored(saved, working, *stored);
        // An empty verdict means the window ended during the save, so nothing is told.
        if (!turns || !verdict)
            return false;
        if (!verdict->done()) {
            replyfailure::Tell(this, *verdict, replyfailure::Request::Named(Opcode::UpdateMessage));
            return false;
        }
    }
    return true;
}

void MessageBrowserView::searchMessages()
{
    const QTreeWidgetItem *selected = m_sidePane->getSelectedTreeWidgetItem();
    if (selected == nullptr)
        return;
    const QVariant value = selected->data(0, ItemRole::MessageFolder);
    // Without a folder in the selected row there is no id for the dialog to start from, so no
    // search is offered.
    if (!value.canConvert<vd::MessageFolder>())
        return;
    const auto found = modal::execAccepted(
        new MessageSearchDialog(value.value<vd::MessageFolder>().message_folder_id(), this),
        [](MessageSearchDialog &dialog) { return dialog.selectedMessages(); });
    // Each chosen message is opened in a window of its own kind, reader or editor; the list in
    // this window stays as it is.
    if (found)
        for (const vd::Message &message : found->message())
            editMessage(message);
}

void MessageBrowserView::messageItemClicked(QTreeWidgetItem *item, int)
{
    // A click on a child row counts as a click on its message.
    QTreeWidgetItem *top = m_mainPane->getTopLevelItem(item);
    if (top == nullptr)
        return;
    utils::WaitCursor cursor(true);
    emit updateMessageItem(top, 0);
    // Read after the signal above, so the copy is the row's state once the pane has dealt with the
    // click.
    m_currentMessage = getMessage(top);
    // The message shown so far goes before the look-up: while it runs, and
    // after one that fails, the pane shows nothing of another message.
    m_textReader->clear();
    commandreply::Verdict read;
    const auto chain = getMessageChain(m_currentMessage, false, false, false, false, &read);
    ShowMessageChain(*m_textReader, chain.first);
    // A chain that was not read is not handed on: the window that opens the
    // message reads its own.
    if (read.done()) {
        // Which half is kept follows the window that will open. A received message takes the
        // first, the text shown here; the user's own message takes the second as the chain of its
        // parent. It is stored in m_currentMessage alone, not in the row, and reaches the window
        // through messageItemDoubleClicked().
        if (messagerequests::IsReceived(m_currentMessage))
            m_currentMessage.set_message_chain_cache(chain.first.toStdString());
        else
            m_currentMessage.set_message_parent_chain_cache(chain.second.toStdString());
    }
    setMode(m_modes[MessageSelected]);
}

void MessageBrowserView::messageItemClickedUpdateActions(QTreeWidgetItem *item, int)
{
    // With A edited and B not, a click on A gives MessageModified, where Save and Save All are on;
    // a click on B gives MessageSaved, where Save is off and Save All stays on. With no edits
    // left, MessagesSaved turns both off and Refresh on.
    if (!m_mainPane->isMessageModified())
        setMode(m_modes[MessagesSaved]);
    else if (m_mainPane->isMessageModified(m_mainPane->getTopLevelItem(item)))
        setMode(m_modes[MessageModified]);
    else
        setMode(m_modes[MessageSaved]);
}

void MessageBrowserView::messageItemDoubleClicked(QTreeWidgetItem *, int)
{
    // Uses m_currentMessage and not the row's copy: the first click of the pair has already run
    // messageItemClicked(), which put the chain it read into it.
    editMessage(m_currentMessage);
}

void MessageBrowserView::viewRefresh()
{
    // The save question may come first, and the window can end under it.
    const modal::Loop question(this);
    // Refreshing is the same as picking the selected row again, so it brings the same question
    // about unsaved edits. With nothing selected the panes are only shown and nothing is asked of
    // the server.
    const QTreeWidgetItem *selected = m_sidePane->getSelectedTreeWidgetItem();
    if (selected == nullptr) {
        emit showPanes();
    } else if (selected->type() == ItemType::MessageFolder) {
        const QVariant value = selected->data(0, ItemRole::MessageFolder);
        if (value.canConvert<vd::MessageFolder>())
            messageFolderItemSelected(value.value<vd::MessageFolder>());
    } else if (selected->type() == ItemType::RootMessageFolder) {
        messagesSelected();
    }
    if (question)
        m_mainPane->setFocus();
}

void MessageBrowserView::viewPermissionsToggled(bool on)
{
    if (on)
        m_mainPane->expandAll();
    else
        m_mainPane->collapseAll();
}

void MessageBrowserView::toolsOptions()
{
    // Nothing needs applying afterwards: messagesSelected() reads the activation mode anew each
    // time, so a change shows with the next listing of the root.
    modal::exec(new MessageBrowserOptionsDialog(this));
}

// Marks a received message as read and returns true only when the server did it and the list shows
// it. False covers the rest: the user's own message, one without properties, one already read, a
// failure that has been told, and a window that ended meanwhile.
bool MessageBrowserView::handleOpenMessage(const vd::Message &message)
{
    if (!messagerequests::IsReceived(message) || !message.has_message_user_properties() ||
        (message.message_user_properties() & UnreadBit) == 0)
        return false;
    vd::UpdateMessageUserRequest request;
    vd::Message *read = request.mutable_message();
    read->set_message_id(message.message_id());
    read->set_message_user_message_id(message.message_id());
    read->set_message_user_user_id(Registry::instance().getUser().user_id());
    // Clears bit 0 and keeps the other bits: 5 is sent as 4. A message with 4 is already read and
    // was turned away above.
    read->set_message_user_properties(message.message_user_properties() & ~UnreadBit);
    // Shown read only once the server has it read: a mark it did not make
    // would come back unread at the next listing.
    const auto verdict = sendChange(Opcode::UpdateMessageUser, Opcode::Default, request);
    if (!verdict)
        return false;
    if (!verdict->done()) {
        replyfailure::Tell(this, *verdict, replyfailure::Request::MarkRead);
        return false;
    }
    // Has to be done here, because updateMessageUserReply() changes the list only for moves.
    showMessageRead(message);
    return true;
}

void MessageBrowserView::showMessageRead(const vd::Message &message)
{
    m_mainPane->handleOpenMessage(message);
}

// What the close question would name.
bool MessageBrowserView::holdsUnsavedEdits() const
{
    QList<QString> subjects;
    return m_mainPane->isMessageModified(subjects);
}

void MessageBrowserView::closeEvent(QCloseEvent *event)
{
    // Cancel and a save that failed both keep the window open with its edits.
    if (!saveModifiedMessages()) {
        event->ignore();
        return;
    }
    AbstractBrowserView::closeEvent(event);
}

// ---- Replies ----

void MessageBrowserView::tellRefusal(const char *textKey)
{
    // Runs an event loop in which the window can end. The delete handlers therefore call it as
    // their last step, and processReply() and processError() test their Loop before doing more.
    modal::exec(new QMessageBox(QMessageBox::Information, QCoreApplication::applicationName(), tr(textKey),
                                QMessageBox::Ok, this));
}

void MessageBrowserView::processReply(const Opcode majorOpcode, const Opcode minorOpcode,
                                      const std::string &request, const std::string &reply)
{
    // Read at the start, since handling the reply can run another exchange that changes the mark.
    // A browser without it still applies inserts, updates and deletions to its own panes, but
    // leaves listing replies alone.
    const bool marked = m_activeView == this;
    const modal::Loop stays(this);
    switch (static_cast<int>(majorOpcode)) {
    case Opcode::DeleteMessageFolder:
    case Opcode::DeleteMessage:
    case Opcode::DeleteMessageUser:
        deleteReply(majorOpcode, request, common::Ercode::NoEr, common::Ercode::NoEr, reply);
        break;
    case Opcode::InsertMessageFolder:
        insertMessageFolderReply(request, reply);
        break;
    case Opcode::InsertMessage:
        insertMessageReply(request, reply, marked);
        break;
    case Opcode::SelectMessageFolder: {
        vd::SelectMessageFolderReply folders;
        // The mark is tested first, so a listing asked for by another browser is neither judged
        // nor stored here. Folders come in one reply and are assigned; messages come in two and
        // are added.
        if (marked && heard(reply, folders))
            m_listing.folders.assign(folders.message_folder().begin(), folders.message_folder().end());
        break;
    }
    case Opcode::SelectMessage: {
        // A listed message without a sender is none the server stores: the
        // listing is unreadable, not shown with it.
        vd::SelectMessageReply messages;
        if (marked && heard(storedrecord::JudgeSent<vd::SelectMessageRequest>(
                          common::Ercode::NoEr, common::Ercode::NoEr, request, reply, messages)))
            for (vd::Message &message : *messages.mutable_message())
                m_listing.messages.Add(std::move(message));
        break;
    }
    case Opcode::SelectMessageUser: {
        vd::SelectMessageUserRequest asked;
        vd::SelectMessageUserReply messages;
        if (marked && asked.ParseFromString(request) && heard(reply, messages))
            for (vd::Message &message : *messages.mutable_message())
                m_listing.messages.Add(std::move(message));
        break;
    }
    case Opcode::UpdateMessageFolder: {
        vd::UpdateMessageFolderRequest asked;
        vd::UpdateMessageFolderReply answer;
        // What the pane gets is the folder as it was asked for, in each browser the reply reaches,
        // whether or not it sent the request.
        if (asked.ParseFromString(request) && heard(reply, answer))
            emit updateMessageFolderItem(asked.message_folder());
        break;
    }
    case Opcode::UpdateMessage:
        updateMessageReply(minorOpcode, request, reply);
        break;
    case Opcode::UpdateMessageUser:
        updateMessageUserReply(minorOpcode, request, reply);
        break;
    default:
        break;
    }
    // An ended window lets go of the mark as it is deleted.
    if (!stays)
        return;
    if (m_activeView == this)
        m_activeView = nullptr;
}

// The new folder is listed only with the id the server gave it; the browser
// that asked tells a failure in the shared words, since after a lost reply
// the folder may well have been made.
void MessageBrowserView::insertMessageFolderReply(const std::string &request, const std::string &reply)
{
    vd::InsertMessageFolderRequest asked;
    vd::InsertMessageFolderReply answer;
    if (!asked.ParseFromString(request) ||
        !heardWithId(reply, answer, &vd::InsertMessageFolderReply::message_folder_id))
        return;
    // The listed folder is put together from the request and the id in the reply.
    vd::MessageFolder folder = asked.message_folder();
    folder.set_message_folder_id(answer.message_folder_id());
    emit addMessageFolderItem(folder);
}

// The new message is listed, and opened in the editor by the browser that
// created it, only with the id the server gave it.
void MessageBrowserView::insertMessageReply(const std::string &request, const std::string &reply, bool marked)
{
    vd::InsertMessageRequest asked;
    vd::InsertMessageReply answer;
    if (!asked.ParseFromString(request) || !heardWithId(reply, answer, &vd::InsertMessageReply::message_id))
        return;
    vd::Message message = asked.message();
    message.set_message_id(answer.message_id());
    emit addMessageItem(message);
    // Other browsers list the new message too, but only the one that created it goes on to open
    // it.
    if (!marked)
        return;
    vd::OpenMessageRequest open;
    *open.mutable_message() = message;
    // This runs inside the handling of the insert's reply. Unmarked, it leaves the outer request's
    // mark alone, and send() in place of sendChange() keeps m_own, still open for the insert, from
    // being started again.
    send(Opcode::OpenMessageEditor, Opcode::Default, open, false);
}

void MessageBrowserView::deleteMessageFolderReply(const std::string &request,
                                                  const common::Ercode majorErcode,
                                                  const common::Ercode minorErcode, const std::string &reply)
{
    vd::DeleteMessageFolderRequest asked;
    vd::DeleteMessageFolderReply answer;
    // Judged before the request is parsed, so that the asking window gets its verdict even if the
    // request cannot be read back.
    const commandreply::Verdict verdict = judged(reply, answer, majorErcode, minorErcode);
    if (!asked.ParseFromString(request))
        return;
    if (verdict.done()) {
        emit removeMessageFolderItem(asked.message_folder_id());
        emit removeMessageFolderMessageItems(asked.message_folder_id());
        // The actions change only if the deleted folder is the one on show. A browser showing the
        // root, or another folder, keeps its mode and just loses the rows.
        if (!m_listsRoot && m_listedFolderId == asked.message_folder_id())
            setMode(m_modes[MessageFolderDeleted]);
    } else if (verdict.refusedWith(sqlstate::ForeignKeyViolation)) {
        tellRefusal("CannotDeleteNonEmptyMessageFolder");
    }
}

void MessageBrowserView::deleteMessageReply(const std::string &request, const common::Ercode majorErcode,
                                            const common::Ercode minorErcode, const std::string &reply)
{
    vd::DeleteMessageRequest asked;
    vd::DeleteMessageReply answer;
    const commandreply::Verdict verdict = judged(reply, answer, majorErcode, minorErcode);
    if (!asked.ParseFromString(request))
        return;
    if (!verdict.done()) {
        if (verdict.refusedWith(sqlstate::ForeignKeyViolation))
            tellRefusal("CannotDeleteReferencedMessage");
        return;
    }
    // A browser that does not list the message has no row to remove and keeps its mode.
    if (findMessageItem(asked.message_id()) == nullptr)
        return;
    emit removeMessageItem(asked.message_id());
    setMode(m_modes[MessageDeleted]);
}

// Only the user's own copy of a received message leaves the list: a row the
// sender removed for another addressee leaves the sender's message listed.
void MessageBrowserView::deleteMessageUserReply(const std::string &request, const common::Ercode majorErcode,
                                                const common::Ercode minorErcode, const std::string &reply)
{
    vd::DeleteMessageUserRequest asked;
    vd::DeleteMessageUserReply answer;
    const commandreply::Verdict verdict = judged(reply, answer, majorErcode, minorErcode);
    if (!asked.ParseFromString(request))
        return;
    if (verdict.done()) {
        const int messageId = asked.message_user_message_id();
        const QTreeWidgetItem *item = findMessageItem(messageId);
        // The sender's message and an addressee's copy share one message id, so the id alone does
        // not say whose row is gone; the user and the kind of the listed message are checked as
        // well.
        if (asked.message_user_user_id() != Registry::instance().getUser().user_id() || item == nullptr ||
            !messagerequests::IsReceived(getMessage(item)))
            return;
        emit removeMessageItem(messageId);
        setMode(m_modes[MessageDeleted]);
    } else if (verdict.refusedWith(sqlstate::ForeignKeyViolation)) {
        tellRefusal("CannotDeleteReferencedMessage");
    }
}

// Picks the mode after a save. If A and B were edited and A is now saved, Save All stays on for B;
// Save goes off if A is the current row and stays on if B is. With no current row the mode remains
// MessageModified.
void MessageBrowserView::enterSavedMode()
{
    if (!m_mainPane->isMessageModified()) {
        setMode(m_modes[MessagesSaved]);
        return;
    }
    setMode(m_modes[MessageModified]);
    QTreeWidgetItem *current = m_mainPane->currentItem();
    QTreeWidgetItem *top = current ? m_mainPane->getTopLevelItem(current) : nullptr;
    if (top != nullptr && !m_mainPane->isMessageModified(top))
        setMode(m_modes[MessageSaved]);
}

// A save changes a browser only where it lists the message; a move only
// what the browser lists, with the message as this browser knows it.
void MessageBrowserView::updateMessageReply(Opcode minorOpcode, const std::string &request,
                                            const std::string &reply)
{
    vd::UpdateMessageRequest asked;
    vd::UpdateMessageReply answer;
    // The verdict is heard before the request is parsed, so the window that asked learns the
    // outcome in either case.
    if (!heard(reply, answer) || !asked.ParseFromString(request))
        return;
    const vd::Message &message = asked.message();
    QTreeWidgetItem *item = findMessageItem(message.message_id());
    if (minorOpcode == Opcode::MoveMessage) {
        if (item == nullptr)
            return;
        // The request for a move carries only id and folder, so the rest, unsaved edits included,
        // comes from the row's working copy.
        vd::Message moved = getMessage(item);
        moved.set_message_folder_id(message.message_folder_id());
        emit moveMessageItem(moved);
        return;
    }
    if (item == nullptr)
        return;
    // Hands the list the message as it was sent, merged in saveOverStored(), so the row shows what
    // the server was given and not just what was typed here.
    emit updateMessageItem(message);
    // Emptied before the chain is looked up, so that no outdated text stands there while the read
    // runs or after it fails.
    m_textReader->clear();
    ShowMessageChain(*m_textReader, getMessageChain(message, false, false, false, false).first);
    enterSavedMode();
}

void MessageBrowserView::updateMessageUserReply(Opcode minorOpcode, const std::string &request,
                                                const std::string &reply)
{
    vd::UpdateMessageUserRequest asked;
    vd::UpdateMessageUserReply answer;
    // Marking a message read arrives with another minor opcode and stops here, once its verdict
    // has been heard; handleOpenMessage() shows that change itself.
    if (!heard(reply, answer) || minorOpcode != Opcode::MoveMessage || !asked.ParseFromString(request))
        return;
    QTreeWidgetItem *item = findMessageItem(asked.message().message_id());
    if (item == nullptr)
        return;
    vd::Message moved = getMessage(item);
    // Only the addressee's own folder changes; message_folder_id, which moves of a sent message
    // set, keeps its value.
    moved.set_message_user_message_folder_id(asked.message().message_user_message_folder_id());
    emit moveMessageItem(moved);
}

void MessageBrowserView::processError(const Opcode majorOpcode, const Opcode, const std::string &request,
                                      const common::Ercode majorErcode, const common::Ercode minorErcode,
                                      const std::string &reply)
{
    const int major = majorOpcode;
    const modal::Loop stays(this);
    // A deletion the database refused is told in its own words by every
    // browser, as under (0, 0). Any other error pair decides whatever the
    // reply message; only the browser that waits for its own request keeps
    // the verdict, and tells it in the shared words.
    if (major == Opcode::DeleteMessageFolder || major == Opcode::DeleteMessage ||
        major == Opcode::DeleteMessageUser) {
        deleteReply(majorOpcode, request, majorErcode, minorErcode, reply);
        if (!stays)
            return;
    } else {
        m_own.hear(commandreply::Judge<vd::UpdateMessageReply>(majorErcode, minorErcode, reply));
    }
    if (!stays)
        return;
    if (m_activeView == this)
        m_activeView = nullptr;
}

void MessageBrowserView::deleteReply(const Opcode majorOpcode, const std::string &request,
                                     const common::Ercode majorErcode, const common::Ercode minorErcode,
                                     const std::string &reply)
{
    // Shared by both ways in: processReply() passes the pair (NoEr, NoEr) and processError() the
    // pair it was given, so a refused deletion ends in the same handler and the same words.
    switch (static_cast<int>(majorOpcode)) {
    case Opcode::DeleteMessageFolder:
        deleteMessageFolderReply(request, majorErcode, minorErcode, reply);
        break;
    case Opcode::DeleteMessage:
        deleteMessageReply(request, majorErcode, minorErcode, reply);
        break;
    case Opcode::DeleteMessageUser:
        deleteMessageUserReply(request, majorErcode, minorErcode, reply);
        break;
    default:
        break;
    }
}
