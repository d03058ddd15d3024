/*
 * Shows one received message with its chain, attachments and answer buttons, and carries out what
 * the user does with them. The constructor builds the menus and tool bar around m_message, asks
 * the server for the other addressees, and puts the chain into the text reader. Changing a filter
 * box rebuilds the chain and then switches the matching actions. Those actions signal the reader,
 * and the byte counts it reports back leave as audit requests. An answer is inserted on the server
 * while m_own waits for the verdict, and the insert's reply asks for the editor before this window
 * closes. A double-clicked attachment is opened through m_keyOpening with one of the user's keys.
 */
#include "product/client/view/message/messagereaderview.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/waitcursor.h"
#include "core/proxy/messageproxy.h"
#include "core/proxy/messagereader.h"
#include "core/proxy/messagewriter.h"
#include "core/proxy/publicuser.h"
#include "gui/actionspec.h"
#include "gui/content/iconcache.h"
#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/textdoor.h"
#include "gui/text/textreader.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "network/actiondeadline.h"
#include "network/messagedispatcher.h"
#include "openmessagerequest3.pb.h"
#include "product/client/view/keyring/documentkeyopening.h"
#include "product/client/view/message/messageformat.h"
#include "product/client/view/message/messagewindow.h"

namespace vd = vuka::data;
using common::Opcode;

namespace {

constexpr char PrintIcon[] = ":icons/32x32/printer.png";
constexpr char ReaderCopyIcon[] = ":icons/32x32/copy.png";
constexpr char FindIcon[] = ":icons/32x32/magnifying_glass.png";

// Builds one addressee row of a new message. The caller passes the same date for the rows of one
// answer, so they carry one creation time even if building them crosses a second.
vd::Message addresseeRow(std::int32_t userId, vd::Message_ufield field, std::int32_t folderId,
                         const std::string &date)
{
    vd::Message row;
    row.set_message_user_user_id(userId);
    row.set_message_user_field(field);
    row.set_message_user_message_folder_id(folderId);
    row.set_message_user_properties(0);
    row.set_message_user_creation_date(date);
    return row;
}

} // namespace

// The buttons, lines and list take m_addresseeToolBar as their parent. C++ initialises members in
// the order the class declares them, not in the order of this list, so the tool bar has to stay
// declared before them.
MessageReaderView::MessageReaderView(const vd::Message &message, QWidget *parent)
    : AbstractViewWindow(parent)
    , m_message(message)
    , m_addresseeToolBar(new QToolBar(this))
    , m_replyPushButton(new QPushButton(tr("ReplyTo"), m_addresseeToolBar))
    , m_replyLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_replyToAllPushButton(new QPushButton(tr("ReplyToAll"), m_addresseeToolBar))
    , m_replyToAllLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_forwardPushButton(new QPushButton(tr("ForwardTo"), m_addresseeToolBar))
    , m_subjectLabel(new QLabel(tr("Subject"), m_addresseeToolBar))
    , m_subjectLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_documentsListWidget(new QListWidget(m_addresseeToolBar))
{
    for (QWidget *shown : std::initializer_list<QWidget *>{m_replyLineEdit, m_replyToAllLineEdit,
                                                           m_subjectLineEdit, m_documentsListWidget})
        textdoor::Close(*shown);
    setObjectName(QStringLiteral("messageReaderView"));
    m_textReader->setObjectName(QStringLiteral("messageChainView"));
    m_textReader->setContextMenuPolicy(Qt::CustomContextMenu);
    m_addresseeToolBar->setObjectName(QStringLiteral("addresseeToolBar"));
    m_replyPushButton->setObjectName(QStringLiteral("replyButton"));
    m_replyLineEdit->setObjectName(QStringLiteral("replyLine"));
    m_replyToAllPushButton->setObjectName(QStringLiteral("replyToAllButton"));
    m_replyToAllLineEdit->setObjectName(QStringLiteral("replyToAllLine"));
    m_forwardPushButton->setObjectName(QStringLiteral("forwardButton"));
    m_subjectLineEdit->setObjectName(QStringLiteral("subjectLine"));
    m_documentsListWidget->setObjectName(QStringLiteral("documentsList"));
    // The attachments are shown by their documents' names.
    m_documentsListWidget->setItemDelegate(new IsolatingItemDelegate(m_documentsListWidget));
    m_copiedToClipboardCheckBox->setObjectName(QStringLiteral("copiedToClipboardFilter"));
    m_exportedToTextFileCheckBox->setObjectName(QStringLiteral("exportedToTextFileFilter"));
    m_exportedToPdfFileCheckBox->setObjectName(QStringLiteral("exportedToPdfFileFilter"));
    m_printedCheckBox->setObjectName(QStringLiteral("printedFilter"));

    // The actions come first: the menu steps below insert separators before them, and
    // connectSignals() connects them. Moved after those steps, they would be used before
    // createActions() has set the members.
    createActions();
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    // createActions() adds to the file, edit and help menus only, so the view and tools menus
    // would open empty here.
    m_viewMenuAction->setVisible(false);
    m_toolsMenuAction->setVisible(false);
    m_standardToolBar->hide();
    initializeAddresseeToolBar();
    initializeMessageReader();
    initializeDocumentsListWidget();
    connectSignals();
    // openDocument() only starts an opening. Its replies arrive later through the window's reply
    // routing, and this hands the ones named in Requests to m_keyOpening, which would otherwise
    // not hear how its own requests ended.
    for (const auto &[major, minor] : DocumentKeyOpening::Requests)
        routeReply(major, minor, [this](auto... reply) { m_keyOpening.hear(reply...); });
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultSize, DefaultPosition);
}

MessageReaderView::~MessageReaderView()
{
    // Uses the same key as the restore at the end of the constructor, so the next reader window
    // opens with this one's geometry. Change both together.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

const vd::Message &MessageReaderView::getMessage() const
{
    // The reference is to the window's own copy and lives no longer than the window. After
    // construction it no longer carries a chain cache, since initializeMessageReader() clears that
    // field.
    return m_message;
}

int MessageReaderView::recordId() const
{
    return m_message.message_id();
}

// ---- Construction ----

// The window's actions, each with the menu it joins, in menu order.
void MessageReaderView::createActions()
{
    // Each row pairs the member to fill with its action and menu. The row order is the menu order,
    // and the separators set later depend on it: a new export row, for instance, belongs between
    // the text file and print rows to fall in the right group.
    const struct
    {
        QAction *MessageReaderView::*member;
        ActionSpec action;
        QMenu *menu;
    } rows[] = {
        {&MessageReaderView::m_closeAction,
         {"closeAction", "Close", true, nullptr, nullptr, nullptr},
         m_fileMenu},
        {&MessageReaderView::m_exportToTextFileAction,
         {"exportToTextFileAction", "ExportToTextFile", false, nullptr, nullptr, nullptr},
         m_fileMenu},
        {&MessageReaderView::m_exportToPdfFileAction,
         {"exportToPdfFileAction", "ExportToPdfFile", false, nullptr, nullptr, nullptr},
         m_fileMenu},
        {&MessageReaderView::m_printAction,
         {"printAction", "Print", true, PrintIcon, nullptr, nullptr},
         m_fileMenu},
        {&MessageReaderView::m_printPreviewAction,
         {"printPreviewAction", "PrintPreview", true, nullptr, nullptr, nullptr},
         m_fileMenu},
        {&MessageReaderView::m_copyAction,
         {"copyAction", "Copy", true, ReaderCopyIcon, nullptr, nullptr},
         m_editMenu},
        {&MessageReaderView::m_selectAllAction,
         {"selectAllAction", "SelectAll", true, nullptr, nullptr, nullptr},
         m_editMenu},
        {&MessageReaderView::m_findAction,
         {"findAction", "Find", true, FindIcon, nullptr, nullptr},
         m_editMenu},
        {&MessageReaderView::m_aboutAction,
         {"aboutAction", "AboutVUKA", true, nullptr, nullptr, nullptr},
         m_helpMenu},
    };
    // The member pointer lets one loop both fill the menu and set the window's field. An action
    // left out of the table keeps its field unset, and the steps that follow use these fields
    // without a check.
    for (const auto &row : rows) {
        QAction *action = row.action.make(staticMetaObject.className(), this);
        row.menu->addAction(action);
        this->*row.member = action;
    }
}

// Runs during construction and asks the server for the addressees in place, so the window does not
// appear until that look-up has ended or failed.
void MessageReaderView::initializeWindow()
{
    auto *central = new QWidget(this);
    auto *box = new QVBoxLayout(central);
    box->addWidget(m_textReader);
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_filterContentsLabel);
    filters->addWidget(m_copiedToClipboardCheckBox);
    filters->addWidget(m_exportedToTextFileCheckBox);
    filters->addWidget(m_exportedToPdfFileCheckBox);
    filters->addWidget(m_printedCheckBox);
    filters->addStretch();
    // The mixin made the label and the boxes without a parent. Nesting their row in the box layout
    // of the central widget gives them one, so Qt deletes them with the window and the mixin's
    // destructor leaves them alone.
    box->addLayout(filters);
    setCentralWidget(central);

    setWindowCaption(outsidetext::Isolated(QString::fromStdString(m_message.message_subject())),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    constexpr char WindowIcon[] = ":icons/32x32/mail.png";
    setWindowIcon(iconcache::Icon(WindowIcon));

    // The permissions come with the received message and are read once, here. The buttons are the
    // only place where they hold back an answer; answer() copies them but does not test them.
    const MessageReader reader(m_message);
    m_replyPushButton->setEnabled(reader.permission(MessageProxy::PermissionReply));
    m_replyToAllPushButton->setEnabled(reader.permission(MessageProxy::PermissionReplyToAll));
    m_forwardPushButton->setEnabled(reader.permission(MessageProxy::PermissionForwardToOthers));

    // Read-only lines that hand nothing out: they show the sender's name and
    // the subject bounded, as every other place shows them.
    m_replyLineEdit->setText(
        outsidetext::Bounded(QString::fromStdString(reader.senderDisplayNameAlphabetical())));
    // The names are read now only to fill the line. answer() reads the lists again before it uses
    // them, so this result is not kept. A failure stands in the line as a placeholder at once,
    // while the message about it waits until the window is shown.
    std::vector<vd::User> others;
    const commandreply::Verdict verdict = lookUpOtherAddressees(others);
    showReplyToAll(verdict, others);
    if (!verdict.done())
        messagewindow::TellWhenShown(this, verdict);

    m_subjectLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_subjectLineEdit->setText(outsidetext::Bounded(QString::fromStdString(m_message.message_subject())));
    // The lines only display: answer() takes its addressees and subject from m_message and the
    // look-up, so text typed here would have no effect.
    for (QLineEdit *line : {m_replyLineEdit, m_replyToAllLineEdit, m_subjectLineEdit})
        line->setReadOnly(true);
}

void MessageReaderView::initializeFileMenu()
{
    // insertSeparator() puts the separator before the given action, so the menu reads Close, then
    // the two exports, then print and print preview.
    m_fileMenu->insertSeparator(m_exportToTextFileAction);
    m_fileMenu->insertSeparator(m_printAction);
    // The filter boxes start unchecked, and a box sends stateChanged only when its state changes.
    // The matching off state therefore has to be set by hand here; the filter slots keep it in
    // step afterwards.
    for (QAction *action :
         {m_exportToTextFileAction, m_exportToPdfFileAction, m_printAction, m_printPreviewAction})
        action->setEnabled(false);
}

void MessageReaderView::initializeEditMenu()
{
    m_editMenu->insertSeparator(m_selectAllAction);
    m_editMenu->insertSeparator(m_findAction);
    // Selecting and copying start off for the same reason as the exports: the copy filter starts
    // unchecked. Find takes nothing out of the chain and stays enabled.
    m_selectAllAction->setEnabled(false);
    m_copyAction->setEnabled(false);
}

void MessageReaderView::initializeAddresseeToolBar()
{
    m_documentsListWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    auto *grid = new QGridLayout;
    grid->addWidget(m_replyPushButton, 0, 0);
    grid->addWidget(m_replyLineEdit, 0, 1);
    grid->addWidget(m_replyToAllPushButton, 1, 0);
    grid->addWidget(m_replyToAllLineEdit, 1, 1);
    grid->addWidget(m_forwardPushButton, 2, 0);
    grid->addWidget(m_subjectLabel, 3, 0);
    grid->addWidget(m_subjectLineEdit, 3, 1);
    // A tool bar sets its items in a single line, so the grid of buttons and lines and the
    // attachment list are wrapped in one widget that the tool bar holds as one item.
    auto *widget = new QWidget(m_addresseeToolBar);
    auto *row = new QHBoxLayout(widget);
    row->addLayout(grid);
    row->addWidget(m_documentsListWidget);
    m_addresseeToolBar->addWidget(widget);
    m_addresseeToolBar->setWindowTitle(tr("AddresseeToolbar"));
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, m_addresseeToolBar);
}

// A chain the browser already built serves once.
void MessageReaderView::initializeMessageReader()
{
    // A cached chain spares the building of one when the window opens. It is tested by presence,
    // not by content, so a cache that is present but empty is shown as an empty chain.
    if (m_message.has_message_chain_cache()) {
        m_textReader->clear();
        // No bodies as written are passed, because the cache holds only the finished blocks. Where
        // the gate simplified a body, such a chain cannot be taken out. Checking a filter box
        // replaces it with one from displayOwnChain() before the matching action is enabled.
        ShowMessageChain(*m_textReader, QString::fromStdString(m_message.message_chain_cache()));
        // The text was already copied into a QString, so clearing the field changes nothing on
        // screen. It keeps the chain from travelling on with m_message, which is also the source
        // of the audit requests and of getMessage().
        m_message.clear_message_chain_cache();
        return;
    }
    displayOwnChain();
}

void MessageReaderView::initializeDocumentsListWidget()
{
    // The items filled in here are read back with ItemDocument() when one is double-clicked, so
    // both calls have to agree on how an item holds its document.
    messagewindow::FillDocumentsList(this, *m_documentsListWidget, m_message.message_id());
}

void MessageReaderView::connectSignals()
{
    const struct
    {
        QCheckBox *box;
        void (MessageReaderView::*slot)(int);
    } filters[] = {
        {m_copiedToClipboardCheckBox, &MessageReaderView::filterEditCopyStateChanged},
        {m_exportedToTextFileCheckBox, &MessageReaderView::filterExportToTextFileStateChanged},
        {m_exportedToPdfFileCheckBox, &MessageReaderView::filterExportToPdfFileStateChanged},
        {m_printedCheckBox, &MessageReaderView::filterPrintStateChanged},
    };
    // Qt calls slots in the order they were connected. The common slot comes first and rebuilds
    // the chain for the new states; only then does the box's own slot enable or disable its
    // actions, so they act on the rebuilt chain.
    for (const auto &filter : filters) {
        connect(filter.box, &QCheckBox::stateChanged, this, &MessageReaderView::filterStateChanged);
        connect(filter.box, &QCheckBox::stateChanged, this, filter.slot);
    }
    connect(m_textReader, &QWidget::customContextMenuRequested, this,
            &MessageReaderView::messageReaderContextMenuEvent);

    TextReader *chain = m_textReader;
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_exportToTextFileAction, &QAction::triggered, this, &MessageReaderView::exportMessageToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &MessageReaderView::exportMessageToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &MessageReaderView::printMessage);
    connect(m_printPreviewAction, &QAction::triggered, this, &MessageReaderView::printPreviewMessage);
    // An action reaches the reader in two steps: its slot adds the subject and emits one of these
    // signals, and the signal is tied to the reader's slot. Copying goes the same way without a
    // subject.
    connect(this, &MessageReaderView::exportToTextFile, chain, &TextReader::exportToTextFile);
    connect(this, &MessageReaderView::exportToPdfFile, chain, &TextReader::exportToPdfFile);
    connect(this, &MessageReaderView::print, chain, &TextReader::print);
    connect(this, &MessageReaderView::printPreview, chain, &TextReader::printPreview);
    chain->followExportToPdf(m_exportToPdfFileAction);
    connect(this, &MessageReaderView::copyToClipboard, chain, &TextReader::copyToClipboard);
    // The way back: the reader reports how many bytes left by each road, and the slots here turn
    // the number into an audit request. Without these connections the export would still run, but
    // nothing would be logged.
    connect(chain, &TextReader::exportBytesToTextFile, this, &MessageReaderView::exportBytesToTextFile);
    connect(chain, &TextReader::exportBytesToPdfFile, this, &MessageReaderView::exportBytesToPdfFile);
    connect(chain, &TextReader::printBytes, this, &MessageReaderView::printBytes);
    connect(chain, &TextReader::copyBytesToClipboard, this, &MessageReaderView::copyBytesToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &MessageReaderView::copyMessageToClipboard);
    connect(m_selectAllAction, &QAction::triggered, chain, &TextReader::selectAll);
    connect(m_findAction, &QAction::triggered, chain, &TextReader::findText);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);

    connect(m_replyPushButton, &QPushButton::clicked, this, &MessageReaderView::replyTo);
    connect(m_replyToAllPushButton, &QPushButton::clicked, this, &MessageReaderView::replyToAll);
    connect(m_forwardPushButton, &QPushButton::clicked, this, &MessageReaderView::forwardTo);
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this,
            &MessageReaderView::documentItemDoubleClicked);
}

void MessageReaderView::displayOwnChain()
{
    // The four states are plain bools in the order copy, text file, PDF file, print. The compiler
    // would not notice two of them swapped, and the chain would then be filtered by the wrong
    // permission.
    displayMessageChain(m_message, m_copiedToClipboardCheckBox->isChecked(),
                        m_exportedToTextFileCheckBox->isChecked(), m_exportedToPdfFileCheckBox->isChecked(),
                        m_printedCheckBox->isChecked());
}

// Collects the TO and then the CC addressees except the user himself. With TO 5 and 7, CC 9 and
// user 7, the result is 5 and 9. The sender is not left out here; answer() sees to that.
commandreply::Verdict MessageReaderView::lookUpOtherAddressees(std::vector<vd::User> &others) const
{
    // LookUpMessageUsers() shows no busy cursor of its own, so it is set here for both requests.
    const utils::WaitCursor busy(true);
    // Both lists are one action: one wait, and the second is not asked once
    // the first failed.
    const network::ActionDeadline action;
    const int self = Registry::instance().getUser().user_id();
    commandreply::Verdict verdict;
    std::vector<vd::User> found;
    for (const vd::Message_ufield field : {vd::Message::TO, vd::Message::CC}) {
        vd::Users addressees;
        verdict = LookUpMessageUsers(m_message.message_id(), field, addressees);
        if (!verdict.done())
            return verdict;
        for (const vd::User &user : addressees.user())
            if (user.user_id() != self)
                found.push_back(user);
    }
    // The caller's list is written only when both look-ups are done. After a failure it is left as
    // it was, so half a list is not taken for the whole.
    others = std::move(found);
    return verdict;
}

void MessageReaderView::showReplyToAll(const commandreply::Verdict &verdict,
                                       const std::vector<vd::User> &others)
{
    if (!verdict.done()) {
        // A line edit shows its placeholder only while it has no text, so names from an earlier
        // look-up have to go before the reason can be seen.
        m_replyToAllLineEdit->clear();
        m_replyToAllLineEdit->setPlaceholderText(replyfailure::Text(verdict, replyfailure::Request::Listing));
        return;
    }
    // The sender is named first, as he gets the TO row in answer(), and the others follow in the
    // order of the look-up. The user himself is missing from the others, so the line shows whom
    // the answer will reach.
    vd::Users reached;
    *reached.add_user() = m_message.message_sender();
    for (const vd::User &user : others)
        *reached.add_user() = user;
    m_replyToAllLineEdit->setPlaceholderText(QString());
    m_replyToAllLineEdit->setText(FormatUserNames(reached));
}

// ---- Reply, reply to all, forward ----

void MessageReaderView::replyTo()
{
    answer(Answer::Reply);
}

void MessageReaderView::replyToAll()
{
    answer(Answer::ReplyToAll);
}

void MessageReaderView::forwardTo()
{
    answer(Answer::Forward);
}

// The new message is made on the server at once; the editor opens it when
// the insert's reply reaches this window. Records leave with the users'
// names and ids only.
void MessageReaderView::answer(Answer kind)
{
    const MessageReader received(m_message);
    vd::InsertMessageRequest request;
    vd::Message *created = request.mutable_message();
    const vd::User author = PublicUser(Registry::instance().getUser());
    {
        MessageWriter writer(*created, author);
        writer.setUserId(author.user_id());
        writer.setParentId(received.id());
        writer.setParentRelation(kind == Answer::Reply        ? vd::Message::PARENT_RELATION_REPLY
                                 : kind == Answer::ReplyToAll ? vd::Message::PARENT_RELATION_REPLY_ALL
                                                              : vd::Message::PARENT_RELATION_FORWARD);
        // The same subject rule serves a forward too. The prefix is added each time: "Plan"
        // becomes "RE: Plan", and answering that gives "RE: RE: Plan".
        writer.setSubject(FormatMessageReplySubject(m_message).toStdString());
        writer.setFolderId(received.folderId());
        // The new message inherits the received message's permissions one by one. The loop counts
        // through the enumerators, so it relies on their values being consecutive between these
        // two; a permission placed outside that range would not be copied.
        for (int bit = MessageProxy::PermissionViewMessageContents;
             bit <= MessageProxy::PermissionForwardToOthers; ++bit) {
            const auto permission = static_cast<MessageProxy::Permission>(bit);
            writer.setPermission(permission, received.permission(permission));
        }
    }

    // An answer to all is made only to every addressee: the lists are read
    // again, and a list that could not be read makes no answer.
    std::vector<vd::User> others;
    if (kind == Answer::ReplyToAll) {
        const commandreply::Verdict verdict = lookUpOtherAddressees(others);
        // The line is brought up to date with what was just read, so on success it names the same
        // people the rows below are made for, even if the lists changed since the window opened.
        showReplyToAll(verdict, others);
        if (!verdict.done()) {
            replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
            return;
        }
    }

    const std::string now = messagewindow::Now();
    // A reply gets one TO row, for the sender. A forward gets no row at all: its addressees are
    // left to be chosen in the editor.
    if (kind == Answer::Reply) {
        *request.add_message_user() =
            addresseeRow(received.userId(), vd::Message::TO, received.senderMessageFolderId(), now);
    } else if (kind == Answer::ReplyToAll) {
        // The sender becomes the TO addressee and the others become CC, whichever field they stood
        // in before. With sender 4, TO 4 and 7, CC 9 and user 7, the rows are 4 as TO and 9 as CC.
        const vd::User &sender = m_message.message_sender();
        *request.add_message_user() =
            addresseeRow(sender.user_id(), vd::Message::TO, sender.user_message_folder_id(), now);
        // The sender has a row already, whatever line he also stood on.
        for (const vd::User &user : others)
            if (user.user_id() != sender.user_id())
                *request.add_message_user() =
                    addresseeRow(user.user_id(), vd::Message::CC, user.user_message_folder_id(), now);
    }

    std::string body;
    if (request.SerializeToString(&body)) {
        const modal::Loop self(this);
        // The wait has to start before the request goes out, because the reply arrives inside
        // sendRequest(): handleInsertMessage() then passes its verdict to m_own, and finish()
        // returns it below. By that time the request for the editor has been sent as well, so the
        // reader may close.
        m_own.start();
        sendRequest(Opcode::InsertMessage, body);
        if (!self)
            return;
        // A refused answer keeps the reader, so that the user can try again.
        if (const commandreply::Verdict verdict = m_own.finish(); !verdict.done()) {
            replyfailure::Tell(this, verdict, replyfailure::Request::Named(Opcode::InsertMessage));
            return;
        }
    }
    close();
}

// No event loop runs here: the reply is delivered inside the request, and
// the window may not change under the caller.
void MessageReaderView::processReply(const Opcode majorOpcode, const Opcode minorOpcode,
                                     const std::string &request, const std::string &reply)
{
    // A reply without error codes goes to the same handler as a failed one, with NoEr for both
    // codes, so that Judge() decides on either from one place. Other opcodes belong to the base
    // class.
    if (majorOpcode == Opcode::InsertMessage)
        handleInsertMessage(request, common::Ercode::NoEr, common::Ercode::NoEr, reply);
    else
        AbstractViewWindow::processReply(majorOpcode, minorOpcode, request, reply);
}

void MessageReaderView::processError(const Opcode majorOpcode, const Opcode minorOpcode,
                                     const std::string &request, const common::Ercode majorErcode,
                                     const common::Ercode minorErcode, const std::string &reply)
{
    // A refused insert has to reach the handler too: answer() is waiting for a verdict, and the
    // base class would not pass it to m_own.
    if (majorOpcode == Opcode::InsertMessage)
        handleInsertMessage(request, majorErcode, minorErcode, reply);
    else
        AbstractViewWindow::processError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void MessageReaderView::handleInsertMessage(const std::string &request, const common::Ercode majorErcode,
                                            const common::Ercode minorErcode, const std::string &reply)
{
    vd::InsertMessageReply answer;
    const commandreply::Verdict verdict = commandreply::Judge(majorErcode, minorErcode, reply, answer);
    // The verdict is passed on before any of the early returns, since answer() needs it even when
    // this window goes on to open no editor.
    m_own.hear(verdict);
    // Only the active window asks for the editor, so the reply to an insert does not bring one up
    // from a reader the user has turned away from.
    if (!verdict.done() || !isActiveWindow())
        return;
    vd::InsertMessageRequest inserted;
    // The id names the message the editor is to open. Protobuf reads an absent number as 0, so 0
    // means that the reply named no message.
    if (!inserted.ParseFromString(request) || answer.message_id() == 0)
        return;
    // The editor gets the message as it was sent, with its subject, parent and permissions, and
    // only the new id is added. The original request is parsed for this because the one built in
    // answer() is local to that method.
    vd::OpenMessageRequest open;
    *open.mutable_message() = inserted.message();
    open.mutable_message()->set_message_id(answer.message_id());
    std::string body;
    if (open.SerializeToString(&body))
        sendRequest(Opcode::OpenMessageEditor, body);
}

void MessageReaderView::sendRequest(Opcode majorOpcode, const std::string &body)
{
    // The insert, the editor request and the audits all leave through here with Default as their
    // minor opcode, which is why processReply() can tell them apart by the major one alone.
    emit deliverRequest(majorOpcode, Opcode::Default, body);
}

void MessageReaderView::sendAudit(Opcode majorOpcode, unsigned int length)
{
    // AuditBody() may give no body, and then nothing is sent. The audit is sent without waiting:
    // no verdict on it is kept here.
    if (const auto body = messagewindow::AuditBody(majorOpcode, m_message, length))
        sendRequest(majorOpcode, *body);
}

// ---- Attachments ----

void MessageReaderView::documentItemDoubleClicked(QListWidgetItem *item)
{
    if (item != nullptr)
        openDocument(messagewindow::ItemDocument(*item));
}

// Any key the user holds for the document opens it; one that passes its
// conditions now is preferred, and the opener tells why another does not.
void MessageReaderView::openDocument(const vd::Document &document)
{
    std::vector<vd::DocumentKey> keys;
    const commandreply::Verdict verdict = messagewindow::SelectDocumentKeys(
        document.document_id(), Registry::instance().getUser().user_id(), keys);
    // Keys that were not listed are not missing: the user is told why, not
    // denied.
    if (!verdict.done()) {
        replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
        return;
    }
    // The look-up was done and the list is empty, so the user really holds no key for this
    // document. That is told apart from the failed look-up above, which ends with a different
    // message.
    if (keys.empty()) {
        const QString name = QString::fromStdString(document.document_name());
        // The box is a child of this window. If the window is destroyed while the box is open, Qt
        // deletes the box with it, which would go wrong for a box made on the stack.
        auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok, this);
        outsidetext::SetText(
            *box, tr("HandleSelectDocumentKeyFailureText").arg(outsidetext::Name(name, Qt::PlainText)));
        outsidetext::SetInformativeText(
            *box,
            tr("HandleSelectDocumentKeyFailureInformativeText").arg(outsidetext::Name(name, Qt::PlainText)));
        box->setDefaultButton(QMessageBox::Ok);
        modal::exec(box);
        return;
    }
    // Takes the first usable key in list order. If the second and third of three keys are usable,
    // the second is chosen; if none is, the first goes to the opener. The list is not empty at
    // this point, so begin() is valid.
    auto chosen = std::find_if(keys.begin(), keys.end(), messagewindow::IsUsable);
    if (chosen == keys.end())
        chosen = keys.begin();
    m_keyOpening.open(*this, *chosen);
}

// ---- Export, print and the clipboard ----

void MessageReaderView::exportMessageToTextFile()
{
    // The reader gets the subject in full, unlike the subject line, which shows it bounded. The
    // other export and print slots do the same.
    emit exportToTextFile(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::exportMessageToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::printMessage()
{
    emit print(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::printPreviewMessage()
{
    emit printPreview(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::copyMessageToClipboard()
{
    emit copyToClipboard();
}

void MessageReaderView::exportBytesToTextFile(unsigned int length)
{
    // These four slots differ only in the opcode, which tells the server by which road the bytes
    // left. Each has to stay connected to the reader's signal for that same road.
    sendAudit(Opcode::LogEventExportMessageToTextFile, length);
}

void MessageReaderView::exportBytesToPdfFile(unsigned int length)
{
    sendAudit(Opcode::LogEventExportMessageToPdfFile, length);
}

void MessageReaderView::printBytes(unsigned int length)
{
    sendAudit(Opcode::LogEventPrintMessage, length);
}

void MessageReaderView::copyBytesToClipboard(unsigned int length)
{
    sendAudit(Opcode::LogEventCopyMessageToClipboard, length);
}

void MessageReaderView::messageReaderContextMenuEvent(const QPoint &position)
{
    // The context menu is given the very actions of the edit menu, so a copy filter that is off
    // disables them in both places.
    messagewindow::ExecChainContextMenu(this, *m_textReader, position, m_copyAction, m_selectAllAction,
                                        m_findAction);
}

// ---- The chain filters ----

void MessageReaderView::filterStateChanged(int)
{
    // The new state is not needed: the chain depends on all four boxes together, and
    // displayOwnChain() reads them afresh. The first change also replaces a chain that came from
    // the cache.
    displayOwnChain();
}

void MessageReaderView::filterEditCopyStateChanged(int state)
{
    // The reader's chain may be selected with the mouse only.
    constexpr Qt::TextInteractionFlags SelectableChain = Qt::TextSelectableByMouse;
    // Only a full check counts as on. The flags given here replace the mixin's NoTextInteraction
    // while the filter is on; enabling the actions alone would leave a chain in which the mouse
    // can select nothing.
    messagewindow::ApplyCopyFilter(state == Qt::Checked, *m_textReader, SelectableChain,
                                   {m_selectAllAction, m_copyAction});
}

void MessageReaderView::filterExportToTextFileStateChanged(int state)
{
    messagewindow::ApplyFilter(state == Qt::Checked, {m_exportToTextFileAction});
}

void MessageReaderView::filterExportToPdfFileStateChanged(int state)
{
    messagewindow::ApplyFilter(state == Qt::Checked, {m_exportToPdfFileAction});
}

void MessageReaderView::filterPrintStateChanged(int state)
{
    // The preview goes with printing under one box.
    messagewindow::ApplyFilter(state == Qt::Checked, {m_printAction, m_printPreviewAction});
}
