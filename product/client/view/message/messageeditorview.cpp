/*
 * Runs the window in which a message is written: its body, subject, addressees and attached
 * documents, with the chain of the message it answers below. Changes go out through sendChange,
 * and the reply comes back through processReply or processError while that call is still under
 * way, so handleChange has updated the window before the caller reads the verdict. m_message is
 * the copy last known to be stored; edits live in m_bodyText until a save succeeds. Menu actions
 * reach the body or the chain through signals wired anew when the focus moves. Dialogs and
 * requests may end the window, hence the checks of self.
 */
#include "product/client/view/message/messageeditorview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStringConverter>
#include <QStringDecoder>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/utils.h"
#include "core/lib/waitcursor.h"
#include "core/proxy/publicuser.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbid.h"
#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/selectdocumentsdialog.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/documentopening.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/textdoor.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/shownonlytext.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "network/actiondeadline.h"
#include "network/actionrequests.h"
#include "network/directexchange.h"
#include "network/messagedispatcher.h"
#include "product/client/manager/messagerequests.h"
#include "product/client/view/message/messageformat.h"
#include "product/client/view/message/messagewindow.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/keygrants.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "schema/sqlstate.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"

namespace vd = vuka::data;
using common::Opcode;

namespace {

constexpr char AttachDocumentIcon[] = ":icons/32x32/document_empty_add.png";
constexpr char VerifyIcon[] = ":icons/32x32/document_empty_keys_ok.png";
constexpr char AttachIcon[] = ":icons/32x32/document_attachment_add.png";
constexpr char DetachIcon[] = ":icons/32x32/document_attachment_delete.png";
constexpr char NameSeparator[] = "; ";
// What the user may do with the chain while its copy filter is ticked: select by mouse or
// keyboard. Copying works on a selection, so a reader without these flags gives the clipboard
// nothing to take.
constexpr Qt::TextInteractionFlags SelectableChain = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

// The one order for the sorted user lists in addUsers. The standard set operations and
// std::binary_search give wrong results on ranges sorted by another rule than the one passed to
// them, so sorting and searching must share this function.
bool byId(const vd::User &left, const vd::User &right)
{
    return left.user_id() < right.user_id();
}

std::vector<vd::User> sortedById(const vd::Users &users)
{
    std::vector<vd::User> sorted(users.user().begin(), users.user().end());
    std::stable_sort(sorted.begin(), sorted.end(), byId);
    return sorted;
}

// The verdict on a reply to one of the requests this window makes or follows.
std::optional<commandreply::Verdict> judge(const int majorOpcode, const int minorOpcode,
                                           const common::Ercode majorErcode, const common::Ercode minorErcode,
                                           const std::string &request, const std::string &reply)
{
    // Each case names the type its opcode's reply is parsed as. Without a verdict handleChange is
    // not called, so a new request sent through sendChange needs a case here, or the waiting
    // caller would not hear its answer.
    switch (majorOpcode) {
    case Opcode::SelectDocument:
        // The document editor manager opens an attachment; the window that
        // asked tells why none opened.
        if (minorOpcode == Opcode::OpenDocument)
            return documentopening::Judge(Opcode::SelectDocument, majorErcode, minorErcode, request, reply);
        // A document selected for another purpose than opening does not concern this window.
        return std::nullopt;
    case Opcode::UpdateMessage:
        return commandreply::Judge<vd::UpdateMessageReply>(majorErcode, minorErcode, reply);
    case Opcode::DeleteMessageDocument:
        return commandreply::Judge<vd::DeleteMessageDocumentReply>(majorErcode, minorErcode, reply);
    case Opcode::InsertMessageDocument:
        return commandreply::Judge<vd::InsertMessageDocumentReply>(majorErcode, minorErcode, reply);
    case Opcode::InsertMessageUser:
        return commandreply::Judge<vd::InsertMessageUserReply>(majorErcode, minorErcode, reply);
    case Opcode::DeleteMessageUser:
        return commandreply::Judge<vd::DeleteMessageUserReply>(majorErcode, minorErcode, reply);
    case Opcode::DeleteMessage:
        return commandreply::Judge<vd::DeleteMessageReply>(majorErcode, minorErcode, reply);
    case Opcode::InsertDocumentKey:
        return commandreply::Judge<vd::InsertDocumentKeyReply>(majorErcode, minorErcode, reply);
    default:
        return std::nullopt;
    }
}

// The order is shared: readAddressees fills its result by it, and addresseeLines() returns the To,
// Cc and Bcc lines the same way. Reordering one without the other would show addressees in the
// wrong line.
constexpr std::array<vd::Message_ufield, 3> AddresseeFields = {vd::Message::TO, vd::Message::CC,
                                                               vd::Message::BCC};

// The message's To, Cc and Bcc addressees, in that order, as the server
// holds them; the verdict on the first look-up that failed, when one did.
std::optional<commandreply::Verdict> readAddressees(const vd::Message &message,
                                                    std::array<vd::Users, 3> &addressees)
{
    const utils::WaitCursor busy(true);
    // The three lists are one action: one wait for them all.
    const network::ActionDeadline action;
    // Stops at the first list that fails, so the later ones stay unread. Callers use the result
    // only when no verdict comes back: To read and Cc failed counts as nothing read.
    for (std::size_t i = 0; i < AddresseeFields.size(); ++i) {
        const commandreply::Verdict verdict =
            LookUpMessageUsers(message.message_id(), AddresseeFields[i], addressees[i]);
        if (!verdict.done())
            return verdict;
    }
    return std::nullopt;
}

// The first change that was not done, or nothing.
std::optional<commandreply::Verdict> firstFailure(const std::vector<commandreply::Verdict> &verdicts)
{
    for (const commandreply::Verdict &verdict : verdicts)
        if (!verdict.done())
            return verdict;
    return std::nullopt;
}

} // namespace

// One mark shared by all editor windows: at most one of them is the active view at a time, and
// null means none is.
MessageEditorView *MessageEditorView::m_activeView = nullptr;

// Builds the whole window from the given copy and reads what it lacks from the server. This runs
// before the window is visible, so a failed read of the addressees or the chain is handed to
// messagewindow::TellWhenShown instead of opening a box here.
MessageEditorView::MessageEditorView(const vd::Message &message, QWidget *parent)
    : TextEditorView<MessageEditor>(parent)
    , m_message(message)
    , m_ownBodies(message.message_body())
    , m_attachMenu(new QMenu(tr("Attach"), this))
    , m_attachDocumentAction(new QAction(iconcache::Icon(AttachDocumentIcon), tr("AttachDocument"), this))
    , m_verifyDocumentKeysAction(new QAction(iconcache::Icon(VerifyIcon), tr("VerifyDocumentKeys"), this))
    , m_addresseeToolBar(new QToolBar(this))
    , m_sendPushButton(new QPushButton(tr("Send"), m_addresseeToolBar))
    , m_discardPushButton(new QPushButton(tr("Discard"), m_addresseeToolBar))
    , m_toPushButton(new QPushButton(tr("To"), m_addresseeToolBar))
    , m_toLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_ccPushButton(new QPushButton(tr("Cc"), m_addresseeToolBar))
    , m_ccLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_bccPushButton(new QPushButton(tr("Bcc"), m_addresseeToolBar))
    , m_bccLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_subjectPushButton(new QPushButton(tr("Subject"), m_addresseeToolBar))
    , m_subjectLineEdit(new QLineEdit(m_addresseeToolBar))
    , m_documentsListWidget(new QListWidget(m_addresseeToolBar))
    , m_attachToolButton(new QToolButton)
    , m_detachToolButton(new QToolButton)
    , m_verifyToolButton(new QToolButton)
{
    for (QWidget *shown : std::initializer_list<QWidget *>{m_toLineEdit, m_ccLineEdit, m_bccLineEdit,
                                                           m_subjectLineEdit, m_documentsListWidget})
        textdoor::Close(*shown);
    setObjectName(QStringLiteral("messageEditorView"));
    m_editor->setObjectName(QStringLiteral("messageEditor"));
    m_textReader->setObjectName(QStringLiteral("messageChainView"));
    // With this policy Qt emits customContextMenuRequested instead of opening the reader's
    // standard menu; messageReaderContextMenuEvent answers the signal with the window's own menu.
    m_textReader->setContextMenuPolicy(Qt::CustomContextMenu);
    m_attachDocumentAction->setObjectName(QStringLiteral("attachDocumentAction"));
    m_verifyDocumentKeysAction->setObjectName(QStringLiteral("verifyDocumentKeysAction"));
    m_addresseeToolBar->setObjectName(QStringLiteral("addresseeToolBar"));
    m_sendPushButton->setObjectName(QStringLiteral("sendButton"));
    m_discardPushButton->setObjectName(QStringLiteral("discardButton"));
    m_toPushButton->setObjectName(QStringLiteral("toButton"));
    m_toLineEdit->setObjectName(QStringLiteral("toLine"));
    m_ccPushButton->setObjectName(QStringLiteral("ccButton"));
    m_ccLineEdit->setObjectName(QStringLiteral("ccLine"));
    m_bccPushButton->setObjectName(QStringLiteral("bccButton"));
    m_bccLineEdit->setObjectName(QStringLiteral("bccLine"));
    m_subjectPushButton->setObjectName(QStringLiteral("subjectButton"));
    m_subjectLineEdit->setObjectName(QStringLiteral("subjectLine"));
    m_documentsListWidget->setObjectName(QStringLiteral("documentsList"));
    // The attachments are shown by their documents' names.
    m_documentsListWidget->setItemDelegate(new IsolatingItemDelegate(m_documentsListWidget));
    m_attachToolButton->setObjectName(QStringLiteral("attachButton"));
    m_detachToolButton->setObjectName(QStringLiteral("detachButton"));
    m_verifyToolButton->setObjectName(QStringLiteral("verifyButton"));
    m_copiedToClipboardCheckBox->setObjectName(QStringLiteral("copiedToClipboardFilter"));
    m_exportedToTextFileCheckBox->setObjectName(QStringLiteral("exportedToTextFileFilter"));
    m_exportedToPdfFileCheckBox->setObjectName(QStringLiteral("exportedToPdfFileFilter"));
    m_printedCheckBox->setObjectName(QStringLiteral("printedFilter"));

    m_attachMenu->addAction(m_attachDocumentAction);
    m_toolsMenu->addAction(m_verifyDocumentKeysAction);

    // The signals come first, so that the texts set by the steps below already reach their slots.
    // The document is an exception: initializeMessageEditor creates it, and connects it there, so
    // no earlier step may use m_bodyText.
    connectSignals();
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    m_viewMenuAction->setVisible(false);
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    m_toolsMenu->insertSeparator(m_verifyDocumentKeysAction);
    initializeStandardToolBar();
    initializeFormattingToolBar();
    initializeIconToolBar();
    initializeAddresseeToolBar();
    initializeMessageEditor();
    initializeDocumentsListWidget();
    initializeMessageReader();
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultSize, DefaultPosition);
}

MessageEditorView::~MessageEditorView()
{
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
    // The mark never outlives its window, so no later window takes it for its own.
    if (m_activeView == this)
        m_activeView = nullptr;
}

// Gives the stored state, not the text being typed: the window's own successful saves and other
// windows' changes of folder or permissions reach it through handleUpdateMessage. The reference
// lasts no longer than the window.
const vd::Message &MessageEditorView::getMessage() const
{
    return m_message;
}

int MessageEditorView::recordId() const
{
    return m_message.message_id();
}

bool MessageEditorView::isActiveView() const
{
    return m_activeView == this;
}

// Switching off clears the mark only when this window holds it. Every reply ends with
// setActiveView(false) in each window it is delivered to, and without the comparison one window
// would drop another's mark.
void MessageEditorView::setActiveView(bool active)
{
    if (active)
        m_activeView = this;
    else if (m_activeView == this)
        m_activeView = nullptr;
}

// ---- Construction ----

void MessageEditorView::connectSignals()
{
    for (QLineEdit *line : {m_toLineEdit, m_ccLineEdit, m_bccLineEdit})
        connect(line, &QLineEdit::textChanged, this, &MessageEditorView::addressLineEditTextChanged);
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this, &MessageEditorView::openDocument);
    connect(m_textReader, &QWidget::customContextMenuRequested, this,
            &MessageEditorView::messageReaderContextMenuEvent);
    // Only an answer has a chain to filter and to focus. For a message without a parent these
    // connections are left out, so the filter boxes stay disabled and the menu actions stay wired
    // to the body, as initializeWindow leaves them.
    if (m_message.message_parent_id() != DbId::m_NullId) {
        const struct
        {
            QCheckBox *box;
            void (MessageEditorView::*slot)(int);
        } filters[] = {
            {m_copiedToClipboardCheckBox, &MessageEditorView::filterEditCopyStateChanged},
            {m_exportedToTextFileCheckBox, &MessageEditorView::filterExportToTextFileStateChanged},
            {m_exportedToPdfFileCheckBox, &MessageEditorView::filterExportToPdfFileStateChanged},
            {m_printedCheckBox, &MessageEditorView::filterPrintStateChanged},
        };
        // Qt calls slots in the order they were connected, so the chain is filtered anew before
        // the actions follow the box. Ticking the print box first shows the chain with that filter
        // applied, and then enables printing of it.
        for (const auto &filter : filters) {
            connect(filter.box, &QCheckBox::stateChanged, this, &MessageEditorView::filterStateChanged);
            connect(filter.box, &QCheckBox::stateChanged, this, filter.slot);
        }
        connect(m_editor, &AbstractTextReader::focusIn, this, &MessageEditorView::focusInTextEditor);
        connect(m_textReader, &AbstractTextReader::focusIn, this, &MessageEditorView::focusInMessageReader);
    }
    connect(m_saveAction, &QAction::triggered, this, &MessageEditorView::saveMessage);
    // Exporting, printing and the clipboard take two steps. The action's slot emits a signal of
    // this window, such as exportToTextFile, which is connected to whichever pane has the focus;
    // that pane does the work and reports the length through a signal like exportBytesToTextFile,
    // which ends in sendAudit.
    connect(m_exportToTextFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &MessageEditorView::printMessage);
    connect(m_printPreviewAction, &QAction::triggered, this, &MessageEditorView::printPreviewMessage);
    // Both panes report to the same slots, so an export or a copy from the chain is audited under
    // this window's message too.
    for (AbstractTextReader *reader : {static_cast<AbstractTextReader *>(m_editor),
                                       static_cast<AbstractTextReader *>(m_textReader.data())}) {
        connect(reader, &AbstractTextReader::exportBytesToTextFile, this,
                &MessageEditorView::exportBytesToTextFile);
        connect(reader, &AbstractTextReader::exportBytesToPdfFile, this,
                &MessageEditorView::exportBytesToPdfFile);
        connect(reader, &AbstractTextReader::printBytes, this, &MessageEditorView::printBytes);
        connect(reader, &AbstractTextReader::copyBytesToClipboard, this,
                &MessageEditorView::copyBytesToClipboard);
    }
    connect(m_cutAction, &QAction::triggered, this, &MessageEditorView::cutMessageToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &MessageEditorView::copyMessageToClipboard);
    connect(m_pasteAction, &QAction::triggered, this, &MessageEditorView::pasteMessageFromClipboard);
    connect(m_editor, &AbstractTextEditor::cutBytesToClipboard, this,
            &MessageEditorView::cutBytesToClipboard);
    connect(m_editor, &AbstractTextEditor::pasteBytesFromClipboard, this,
            &MessageEditorView::pasteBytesFromClipboard);
    connect(m_sendPushButton, &QPushButton::clicked, this, &MessageEditorView::send);
    connect(m_discardPushButton, &QPushButton::clicked, this, &MessageEditorView::discard);
    connect(m_toPushButton, &QPushButton::clicked, this, &MessageEditorView::addUsersTo);
    connect(m_ccPushButton, &QPushButton::clicked, this, &MessageEditorView::addUsersCc);
    connect(m_bccPushButton, &QPushButton::clicked, this, &MessageEditorView::addUsersBcc);
    connect(m_subjectPushButton, &QPushButton::clicked, this, &MessageEditorView::editSubject);
    connect(m_attachDocumentAction, &QAction::triggered, this, &MessageEditorView::attachDocument);
    // The lambda fixes the argument at 0. Connected directly, the signal's checked flag would be
    // passed as quiet, and the meaning of the call would hang on the action's state.
    connect(m_verifyDocumentKeysAction, &QAction::triggered, this, [this] { verifyDocumentKeys(0); });
    connect(m_attachToolButton, &QToolButton::clicked, this, &MessageEditorView::attachDocument);
    connect(m_detachToolButton, &QToolButton::clicked, this, &MessageEditorView::detachDocument);
    connect(m_verifyToolButton, &QToolButton::clicked, this, [this] { verifyDocumentKeys(0); });
}

void MessageEditorView::initializeWindow()
{
    modificationChanged(false);
    constexpr char WindowIcon[] = ":icons/32x32/mail_edit.png";
    setWindowIcon(iconcache::Icon(WindowIcon));

    auto *central = new QWidget(this);
    auto *box = new QVBoxLayout(central);
    box->addWidget(m_editor);
    box->addWidget(m_textReader);
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_filterContentsLabel);
    filters->addWidget(m_copiedToClipboardCheckBox);
    filters->addWidget(m_exportedToTextFileCheckBox);
    filters->addWidget(m_exportedToPdfFileCheckBox);
    filters->addWidget(m_printedCheckBox);
    filters->addStretch();
    box->addLayout(filters);
    setCentralWidget(central);

    // Names are not typed here. The lines show rows held by the server, and users are added or
    // taken off through the picker that the button beside each line opens.
    for (QLineEdit *line : addresseeLines())
        line->setReadOnly(true);
    std::array<vd::Users, 3> addressees;
    if (const auto failure = readAddressees(m_message, addressees)) {
        // Unknown, not empty: the lines say why, and the box once the window shows.
        for (QLineEdit *line : addresseeLines())
            line->setPlaceholderText(replyfailure::Text(*failure, replyfailure::Request::Listing));
        messagewindow::TellWhenShown(this, *failure);
    } else {
        showAddressees(addressees);
    }
    m_subjectLineEdit->setReadOnly(true);
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    // Called by hand because QLineEdit emits textChanged only when the text really changes: with
    // no addressees, or after a failed read, no signal would come and the Send button would stay
    // enabled.
    addressLineEditTextChanged(QString());
    focusInTextEditor();
}

void MessageEditorView::initializeFileMenu()
{
    // The base method must run first: the two insertions below are placed relative to the Save
    // action in the menu. The menu goes in before Save and the separator then directly before
    // Save, which gives Attach, separator, Save.
    AbstractTextEditorView::initializeFileMenu();
    m_fileMenu->insertMenu(m_saveAction, m_attachMenu);
    m_fileMenu->insertSeparator(m_saveAction);
}

void MessageEditorView::initializeEditMenu()
{
    AbstractTextEditorView::initializeEditMenu();
}

void MessageEditorView::initializeAddresseeToolBar()
{
    m_sendPushButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_documentsListWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_documentsListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // A sorted list moves its rows when an item is added, so a row number is no lasting name for
    // an attachment. The handlers below look items up by document id instead.
    m_documentsListWidget->setSortingEnabled(true);
    m_attachToolButton->setIcon(iconcache::Icon(AttachIcon));
    m_attachToolButton->setToolTip(tr("AddDocument"));
    m_detachToolButton->setIcon(iconcache::Icon(DetachIcon));
    m_detachToolButton->setToolTip(tr("RemoveDocument"));
    m_verifyToolButton->setIcon(iconcache::Icon(VerifyIcon));
    m_verifyToolButton->setToolTip(tr("VerifyDocuments"));

    auto *widget = new QWidget(m_addresseeToolBar);
    auto *row = new QHBoxLayout(widget);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_sendPushButton);
    buttons->addWidget(m_discardPushButton);
    row->addLayout(buttons);
    auto *grid = new QGridLayout;
    const std::array<std::pair<QPushButton *, QLineEdit *>, 4> lines = {
        {{m_toPushButton, m_toLineEdit},
         {m_ccPushButton, m_ccLineEdit},
         {m_bccPushButton, m_bccLineEdit},
         {m_subjectPushButton, m_subjectLineEdit}}};
    // Row i of the grid pairs a button with its line: To in row 0, Cc in 1, Bcc in 2 and Subject
    // in 3.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        grid->addWidget(lines[i].first, i, 1);
        grid->addWidget(lines[i].second, i, 2);
    }
    row->addLayout(grid);
    auto *attachments = new QHBoxLayout;
    attachments->addWidget(m_documentsListWidget);
    auto *tools = new QVBoxLayout;
    tools->addStretch();
    tools->addWidget(m_attachToolButton);
    tools->addWidget(m_detachToolButton);
    tools->addStretch();
    tools->addWidget(m_verifyToolButton);
    attachments->addLayout(tools);
    row->addLayout(attachments);

    m_addresseeToolBar->setWindowTitle(tr("AddresseeToolbar"));
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    m_addresseeToolBar->addWidget(widget);
    // Both insertions are relative to the standard tool bar, which must already be in the window.
    // The addressees go before it, and the break then pushes the standard bar onto a row of its
    // own beneath them.
    insertToolBar(m_standardToolBar, m_addresseeToolBar);
    insertToolBarBreak(m_standardToolBar);
}

void MessageEditorView::initializeMessageEditor()
{
    m_bodyText = new TextDocument(this);
    m_editor->setDocument(m_bodyText);
    // What is shown is the admitted form of the body, which may differ from the stored bytes.
    // m_message keeps the stored ones, and bodyBytes returns those as long as the user has edited
    // nothing.
    const outsidehtml::AdmittedHtml body = outsidehtml::AdmitBody(m_message.message_body());
    m_editor->showBody(body);
    noteAdmission(body);
    forbidWhatTheShownTextRefuses();
    // Filling the document may mark it modified. The flag is cleared before the signal is
    // connected, so that loading does not count as an edit and an untouched message closes without
    // a question.
    m_bodyText->setModified(false);
    m_editor->setFocus(Qt::OtherFocusReason);
    connect(m_bodyText, &QTextDocument::modificationChanged, this, &MessageEditorView::modificationChanged);
    modificationChanged(false);
}

void MessageEditorView::initializeDocumentsListWidget()
{
    messagewindow::FillDocumentsList(this, *m_documentsListWidget, m_message.message_id());
}

// A chain the browser already built serves once and is never sent back.
void MessageEditorView::initializeMessageReader()
{
    // Presence is asked, not content: a cached chain that is empty still counts as built and
    // spares the request to the server.
    if (m_message.has_message_parent_chain_cache()) {
        m_textReader->clear();
        ShowMessageChain(*m_textReader, QString::fromStdString(m_message.message_parent_chain_cache()));
        m_message.clear_message_parent_chain_cache();
        return;
    }
    displayMessageParentChain();
}

// A chain that could not be filtered is not shown: the filters would
// otherwise let the unfiltered text (the browser's cache) out. One that could
// not be read says why in its place, and in a box: it is unknown, not empty.
void MessageEditorView::displayMessageParentChain()
{
    // Removes the reason shown for an earlier failure. The placeholder appears whenever the reader
    // is empty, so a reason left behind would be read as the cause of a later, truly empty chain.
    m_textReader->setPlaceholderText(QString());
    // Without a parent, or with a relation of 0, there is no chain: the reader is emptied and no
    // request goes out.
    if (!m_message.has_message_parent_id() || !m_message.has_message_parent_relation() ||
        m_message.message_parent_relation() == 0) {
        m_textReader->clear();
        return;
    }
    vd::SelectMessageRequest request;
    request.set_message_id(m_message.message_parent_id());
    vd::SelectMessageReply reply;
    commandreply::Verdict verdict;
    {
        // The inner block ends the wait cursor with the read, before a failure can open a box.
        utils::WaitCursor busy(true);
        verdict = storedrecord::Direct(Opcode::SelectMessage, Opcode::Default, request, reply);
    }
    // The reader is cleared on any other outcome than exactly one message, since the chain shown
    // so far was made with the filters' former states. A box is opened only when the read itself
    // failed; a successful reply with no message leaves the reader empty.
    if (!verdict.done() || reply.message_size() != 1) {
        m_textReader->clear();
        if (!verdict.done())
            tellChainUnread(verdict);
        return;
    }
    displayMessageChain(reply.message(0), m_copiedToClipboardCheckBox->isChecked(),
                        m_exportedToTextFileCheckBox->isChecked(), m_exportedToPdfFileCheckBox->isChecked(),
                        m_printedCheckBox->isChecked());
}

void MessageEditorView::tellChainUnread(const commandreply::Verdict &verdict)
{
    m_textReader->setPlaceholderText(replyfailure::Text(verdict, replyfailure::Request::Listing));
    // Read as the window opens, the chain is told once the window shows.
    if (!isVisible()) {
        messagewindow::TellWhenShown(this, verdict);
        return;
    }
    replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
}

// ---- Caption, subject, saving, sending, discarding, closing ----

void MessageEditorView::modificationChanged(bool modified)
{
    // Uses m_message alone, not the document, so initializeWindow can call it before the document
    // exists. It serves as the slot for the document's signal and is also called directly where
    // the subject may have changed while the flag has not.
    const QString subject = outsidetext::Isolated(QString::fromStdString(m_message.message_subject()));
    constexpr char ModifiedMark[] = "*";
    setWindowCaption(
        QStringLiteral("%1%2").arg(subject, modified ? QString::fromLatin1(ModifiedMark) : QString()),
        QString::fromStdString(MessageDispatcher::getServerName()), QString());
}

std::optional<std::string> MessageEditorView::bodyBytes()
{
    // A body the user did not edit keeps its stored bytes: the widget holds
    // it as Qt writes it back, or, where the gate changed or replaced it,
    // not the body at all.
    if (!holdsUnsavedEdits())
        return m_message.message_body();
    // The limit counts bytes of UTF-8 HTML, not characters the user sees: an accented letter such
    // as é takes two bytes, and the markup counts too. A short but richly formatted text can
    // therefore exceed it.
    const QByteArray html = m_bodyText->toHtml().toUtf8();
    if (html.size() <= messagewindow::MaximumBodyBytes)
        return html.toStdString();
    QString text = tr("MessageContainsExcessCharacters");
    // A translation may leave out the number, and QString::arg logs a warning when it finds no
    // place for it. Where there is one it shows the excess: a body 10 bytes over the limit gives
    // 10.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(html.size() - messagewindow::MaximumBodyBytes);
    modal::exec(new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this));
    return std::nullopt;
}

// Written over the copy the server holds now, read in the same action: a
// copy that cannot be read, or is gone, is told and nothing is written. A
// body saved elsewhere since is written over only when the user says so: a
// message keeps no earlier text, so the other one would be lost.
bool MessageEditorView::sendUpdate(const vd::Message &message)
{
    // The order of a save is: read the stored copy, lay the user's changes over it, ask if
    // another's text would be lost, send, and judge the answer. True comes back only when the
    // server made the update. m_message is not set here but in handleUpdateMessage, while the
    // request is out, so a refused save leaves it as it was.
    const modal::Loop self(this);
    storedsave::Save save(this);
    // The right that refuses the read refuses the write: told as a save's.
    save.tellRefusalAs([this](const commandreply::Verdict &refused) {
        replyfailure::Tell(this, refused, replyfailure::Request::SaveMessage);
    });
    const std::optional<vd::Message> stored = messagerequests::StoredCopy(save, message);
    if (!self || !stored)
        return false;
    const QString subject = QString::fromStdString(stored->message_subject());
    vd::UpdateMessageRequest request;
    *request.mutable_message() =
        WithPublicUsers(messagerequests::OverStored(m_message, message, *stored, m_unanswered));
    // The body written is this window's only where its own text is laid;
    // otherwise the stored one stays, whoever saved it.
    const bool ownBody = request.message().message_body() == message.message_body();
    // Asked before read() below, which takes the stored body into the same record. Example: the
    // window opened on text A and now holds C; if the server meanwhile holds B from elsewhere,
    // writing C would lose B, so the user is asked.
    const bool overElsewhere =
        ownBody && m_ownBodies.savedElsewhere(stored->message_body(), message.message_body());
    // The read settles which of the texts sent the server holds.
    m_ownBodies.read(stored->message_body());
    if (overElsewhere) {
        auto *question =
            new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(),
                            tr("MessageSavedElsewhere").arg(outsidetext::Name(subject, Qt::PlainText)),
                            QMessageBox::Yes | QMessageBox::No, this);
        question->setDefaultButton(QMessageBox::No);
        const std::optional<int> answer = save.ask(question);
        if (!self)
            return false;
        // Two outcomes end here. An answer of No is confirmed with a message that the other text
        // was kept; no answer at all compares unequal to Yes as well, and ends without a word.
        if (answer != QMessageBox::Yes) {
            if (answer)
                save.tell(tr("MessageKeptElsewhereText").arg(outsidetext::Name(subject, Qt::PlainText)));
            return false;
        }
    }
    std::string body;
    if (!request.SerializeToString(&body))
        return false;
    // When this returns a verdict, the reply has already passed through handleUpdateMessage: after
    // a success m_message, the subject line and the modified flag are up to date.
    const auto verdict = sendChange(Opcode::UpdateMessage, body);
    if (!verdict)
        return false;
    if (ownBody)
        m_ownBodies.answered(request.message().message_body(), *verdict);
    if (verdict->mayBeDone()) {
        m_unanswered.push_back(request.message());
        // The server may hold the text whose answer never came: no text the
        // user goes back to is known to be the stored one.
        if (ownBody)
            storedsave::KeepUnsaved(*m_bodyText);
    }
    // Comes after the bookkeeping above, because an update without an answer is not done either
    // and must still be remembered for the next save.
    if (!verdict->done()) {
        replyfailure::Tell(this, *verdict, replyfailure::Request::SaveMessage);
        return false;
    }
    // A confirmed update settles what the server holds, so the earlier ones without an answer no
    // longer matter to OverStored.
    m_unanswered.clear();
    // Has to follow the request: handleUpdateMessage has just cleared the modified flag, and
    // setting it earlier would be undone.
    if (!ownBody && !ShownOnlyText::Holds(*m_bodyText)) {
        // The server kept a text this window does not show: what it shows
        // is not saved, and saving it asks as any body saved elsewhere does.
        m_bodyText->setModified(true);
    }
    if (overElsewhere)
        save.tell(tr("MessageSavedOverElsewhere").arg(outsidetext::Name(subject, Qt::PlainText)));
    return true;
}

std::optional<commandreply::Verdict>
MessageEditorView::sendChange(Opcode majorOpcode, const std::string &body, Opcode minorOpcode)
{
    const modal::Loop self(this);
    // The wait must begin before the signal is emitted. The reply is delivered to processReply or
    // processError during the emit, where handleChange passes the verdict to m_own, and finish()
    // collects it directly afterwards.
    m_own.start();
    emit deliverRequest(majorOpcode, minorOpcode, body);
    // The window may have ended while the request was out. Then m_own is gone with it, and callers
    // take the missing verdict as the sign to return without touching a member.
    if (!self)
        return std::nullopt;
    return m_own.finish();
}

void MessageEditorView::saveMessage()
{
    save();
}

bool MessageEditorView::save()
{
    // Nothing comes back for a body over the size limit, which the user has been told of by then.
    // The save stops before any request is sent.
    const auto body = bodyBytes();
    if (!body)
        return false;
    // A copy is changed, not m_message itself: sendUpdate compares the two to find what the user
    // edited, and after a refusal m_message must still describe the stored message.
    vd::Message saved = m_message;
    saved.set_message_body(*body);
    return sendUpdate(saved);
}

void MessageEditorView::editSubject()
{
    auto *dialog = new QInputDialog(this);
    dialog->setWindowTitle(tr("EditMessageInputDialog"));
    dialog->setLabelText(tr("MessageSubject:"));
    dialog->setTextEchoMode(QLineEdit::Normal);
    dialog->setTextValue(m_subjectLineEdit->text());
    // An answer's subject quotes the received message's, so the dialog's
    // line is closed as the window's subject line is.
    if (auto *line = dialog->findChild<QLineEdit *>())
        textdoor::Close(*line);
    const modal::Loop self(this);
    const auto answer =
        modal::execAccepted(dialog, [](QInputDialog &accepted) { return accepted.textValue(); });
    if (!self || !answer)
        return;
    // A subject of nothing but spaces is trimmed to an empty one, which counts as no change: the
    // old subject stays.
    const QString subject = answer->trimmed();
    if (subject.isEmpty())
        return;
    // Saving a new subject saves the body along with it. An edited body over the size limit
    // therefore stops the change of subject too.
    const auto body = bodyBytes();
    if (!body)
        return;
    vd::Message saved = m_message;
    saved.set_message_subject(subject.toStdString());
    saved.set_message_body(*body);
    // The subject line is not set here. handleUpdateMessage sets it once the server has made the
    // update, so after a refusal it still shows the old subject.
    sendUpdate(saved);
}

// Closes only once the server has stored the message: a refused update
// leaves the window open, whether or not the body was changed.
void MessageEditorView::send()
{
    // The second condition is not implied by the first. A save can succeed while the server kept a
    // body this window does not show; the text is then marked modified again, and the window stays
    // open.
    if (save() && !holdsUnsavedEdits())
        close();
}

void MessageEditorView::discard()
{
    // An empty body has nothing to lose, so the message is deleted without a question. Otherwise a
    // box that is closed without an answer counts as Cancel.
    if (!m_bodyText->isEmpty()) {
        auto *box =
            new QMessageBox(QMessageBox::Question, tr("DeleteMessageDialogTitle"),
                            tr("DeleteMessageDialogText"), QMessageBox::Ok | QMessageBox::Cancel, this);
        constexpr char DeleteMessageIcon[] = ":icons/32x32/mail_delete.png";
        box->setWindowIcon(iconcache::Icon(DeleteMessageIcon));
        outsidetext::SetInformativeText(*box, QString::fromStdString(m_message.message_subject()));
        box->setDefaultButton(QMessageBox::Cancel);
        const modal::Loop self(this);
        if (modal::exec(box).value_or(QMessageBox::Cancel) != QMessageBox::Ok || !self)
            return;
    }
    vd::DeleteMessageRequest request;
    request.set_message_id(m_message.message_id());
    // The owner too: the audit record of the deletion names him.
    request.set_message_user_id(m_message.message_user_id());
    request.set_message_subject(m_message.message_subject());
    std::string body;
    if (!request.SerializeToString(&body))
        return;
    // The window closes on the deletion without asking to save; a deletion
    // the server did not make leaves the body as unsaved as it was.
    const bool modified = m_bodyText->isModified();
    m_bodyText->setModified(false);
    // For the time of the deletion this window is the active view; the reply or error that comes
    // back takes the mark away again.
    setActiveView(true);
    const auto verdict = sendChange(Opcode::DeleteMessage, body);
    if (!verdict || verdict->done())
        return;
    // Only a deletion that was not made gets here, with the window still open. Giving the flag
    // back its old value makes a later close ask about the text again, if it would have asked
    // before.
    m_bodyText->setModified(modified);
    constexpr int StatusMessageMs = 4000;
    // The database keeps a message that other rows still refer to. This expected refusal gets a
    // passing note in the status bar; other failures open a box.
    if (verdict->sqlstate == sqlstate::ForeignKeyViolation)
        statusBar()->showMessage(tr("DeleteMessageWarning"), StatusMessageMs);
    else
        replyfailure::Tell(this, *verdict, replyfailure::Request::Named(Opcode::DeleteMessage));
}

bool MessageEditorView::holdsUnsavedEdits() const
{
    return ShownOnlyText::HoldsEdits(*m_bodyText);
}

void MessageEditorView::closeEvent(QCloseEvent *event)
{
    const modal::Loop self(this);
    // Runs before the question about unsaved text. The 1 leaves out the message that all is in
    // order, but missing keys are still asked about, and granting them may open a wizard. send()
    // comes through here as well, since close() raises this event.
    verifyDocumentKeys(1);
    if (!self)
        return;
    if (!holdsUnsavedEdits()) {
        event->accept();
        return;
    }
    auto *question = new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(), QString(),
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    outsidetext::SetText(
        *question, QStringLiteral("%1 %2%3").arg(
                       tr("DoYouWantToSaveChangesYouMadeTo"),
                       outsidetext::Name(QString::fromStdString(m_message.message_subject()), Qt::PlainText),
                       tr("QuestionMark")));
    question->setDefaultButton(QMessageBox::Save);
    const auto answer = modal::exec(question);
    // A box closed without an answer keeps the window open, the same as Cancel.
    if (!self || !answer) {
        event->ignore();
        return;
    }
    switch (*answer) {
    case QMessageBox::Save:
        // The slot returns nothing, so success is read from the document: a refused save, or a
        // question answered with No, leaves unsaved edits and the window stays.
        saveMessage();
        if (self && !holdsUnsavedEdits())
            event->accept();
        else
            event->ignore();
        break;
    case QMessageBox::Discard:
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

// ---- Replies ----

void MessageEditorView::processReply(const Opcode majorOpcode, const Opcode minorOpcode,
                                     const std::string &request, const std::string &reply)
{
    // The error pair is zero here, but the verdict may still be a refusal, because the reply's
    // body is judged too. Replies this window does not follow give no verdict and change nothing.
    if (const auto verdict =
            judge(majorOpcode, minorOpcode, common::Ercode::NoEr, common::Ercode::NoEr, request, reply))
        handleChange(majorOpcode, request, *verdict);
    // The mark lasts until the first reply or error delivered after it was set, whatever its
    // opcode, so it has to be set anew for each request.
    setActiveView(false);
}

void MessageEditorView::processError(const Opcode majorOpcode, const Opcode minorOpcode,
                                     const std::string &request, const common::Ercode majorErcode,
                                     const common::Ercode minorErcode, const std::string &reply)
{
    if (const auto verdict = judge(majorOpcode, minorOpcode, majorErcode, minorErcode, request, reply))
        handleChange(majorOpcode, request, *verdict);
    setActiveView(false);
}

// Every editor follows what the server did; only the one that asked hears
// the verdict, and tells it once its request has come back.
void MessageEditorView::handleChange(Opcode majorOpcode, const std::string &request,
                                     const commandreply::Verdict &verdict)
{
    m_own.hear(verdict);
    const int major = majorOpcode;
    // The attachment list is handled from opposite sides. A removal takes the item away only once
    // it is done, while an attachment is listed before it is sent and has to be taken away when it
    // is refused. Changes of addressees have no handler here: addUsers writes the line from the
    // verdicts.
    if (major == Opcode::UpdateMessage && verdict.done())
        handleUpdateMessage(request);
    else if (major == Opcode::DeleteMessageDocument && verdict.done())
        handleDeleteMessageDocument(request);
    else if (major == Opcode::InsertMessageDocument && !verdict.done())
        handleInsertMessageDocumentRefusal(request);
}

// Only this window's own save is taken as saved: another window's update of
// the same message (a move, new permissions) carries other fields, which the
// copy takes so that the next save does not undo them.
void MessageEditorView::handleUpdateMessage(const std::string &request)
{
    vd::UpdateMessageRequest update;
    // Replies reach this window for other messages too; the echoed request tells by its id whether
    // this one is meant.
    if (!update.ParseFromString(request) || update.message().message_id() != m_message.message_id())
        return;
    const vd::Message &stored = update.message();
    // Another window's update is taken field by field, and only where the field is present: one
    // that carries no folder leaves the folder known here. Subject and body are not taken, so the
    // text being edited stays.
    if (!m_own.awaiting()) {
        if (stored.has_message_folder_id())
            m_message.set_message_folder_id(stored.message_folder_id());
        if (stored.has_message_security_descriptor())
            *m_message.mutable_message_security_descriptor() = stored.message_security_descriptor();
        return;
    }
    m_message.set_message_subject(stored.message_subject());
    m_message.set_message_body(stored.message_body());
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    if (m_bodyText->isModified())
        m_bodyText->setModified(false);
    // Clearing the flag updates the caption only when it was set. After a change of subject alone
    // the flag was already false, no signal comes, and the caption would keep the old subject
    // without this call.
    modificationChanged(false);
}

// ---- Addressees ----

void MessageEditorView::addressLineEditTextChanged(const QString &)
{
    m_sendPushButton->setEnabled(!m_toLineEdit->text().isEmpty() || !m_ccLineEdit->text().isEmpty() ||
                                 !m_bccLineEdit->text().isEmpty());
}

void MessageEditorView::addUsersTo()
{
    addUsersToLine(m_toLineEdit, vd::Message::TO);
}

void MessageEditorView::addUsersCc()
{
    addUsersToLine(m_ccLineEdit, vd::Message::CC);
}

void MessageEditorView::addUsersBcc()
{
    addUsersToLine(m_bccLineEdit, vd::Message::BCC);
}

void MessageEditorView::addUsersToLine(QLineEdit *line, vd::Message_ufield field)
{
    const modal::Loop self(this);
    QString text;
    // The order matters: addUsers runs its dialogs first, and self is asked after them, before the
    // line is touched.
    if (addUsers(m_message, text, field) && self)
        line->setText(text);
}

std::array<QLineEdit *, 3> MessageEditorView::addresseeLines() const
{
    return {m_toLineEdit, m_ccLineEdit, m_bccLineEdit};
}

void MessageEditorView::showAddressees(const std::array<vd::Users, 3> &addressees)
{
    const std::array<QLineEdit *, 3> lines = addresseeLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A failed read left its reason in the placeholder. It is removed here, so that a line
        // without addressees reads as empty and not as unknown.
        lines[i]->setPlaceholderText(QString());
        lines[i]->setText(FormatUserNames(addressees[i]));
    }
}

// The picker starts from the addressees the server holds: from lists that
// could not be read it would add again those already there.
bool MessageEditorView::addUsers(const vd::Message &message, QString &text, vd::Message_ufield field)
{
    const std::array<vd::Message_ufield, 3> &fields = AddresseeFields;
    std::array<vd::Users, 3> current;
    if (const auto failure = readAddressees(message, current)) {
        replyfailure::Tell(this, *failure, replyfailure::Request::Listing);
        return false;
    }
    showAddressees(current);

    auto *dialog = new SelectUsersDialog(this);
    // Users of the chosen field start out selected, and those of the other two are kept out of the
    // picker, so that nobody is chosen for two lines of the same message.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (const vd::User &user : current[i].user()) {
            if (fields[i] == field)
                dialog->addUser(user);
            else
                dialog->addExcludedUser(user.user_id());
        }
    }
    dialog->init();
    const modal::Loop self(this);
    const auto chosen =
        modal::execAccepted(dialog, [](SelectUsersDialog &accepted) { return accepted.selectedUsers(); });
    if (!chosen || !self)
        return false;

    const std::vector<vd::User> selected = sortedById(*chosen);
    // The field's value serves as an index here, which holds only while TO, CC and BCC are
    // numbered by their places in AddresseeFields.
    const std::vector<vd::User> present = sortedById(current[static_cast<std::size_t>(field)]);
    // Both lists are sorted by id, as the set operations require. Example: with present users 2,
    // 5, 7 and selected users 5, 7, 9, kept becomes 5 and 7, added becomes 9, and removed becomes
    // 2. Only added and removed cause requests.
    std::vector<vd::User> kept;
    std::set_intersection(selected.begin(), selected.end(), present.begin(), present.end(),
                          std::back_inserter(kept), byId);
    std::vector<vd::User> added;
    std::set_difference(selected.begin(), selected.end(), kept.begin(), kept.end(), std::back_inserter(added),
                        byId);
    std::vector<vd::User> removed;
    std::set_difference(present.begin(), present.end(), kept.begin(), kept.end(), std::back_inserter(removed),
                        byId);
    // The rows added and taken off are one action: one wait for them all,
    // and none asked after the server failed one.
    std::vector<commandreply::Verdict> insertions;
    std::vector<commandreply::Verdict> removals;
    {
        network::ActionRequests action;
        insertions = insertUsers(message, added, field, action);
        if (!self)
            return false;
        removals = deleteUsers(message, removed, action);
        if (!self)
            return false;
    }

    // The line shows the server's rows: the chosen users it holds, in the
    // picker's order, then those it kept although they were taken off.
    std::vector<vd::User> notAdded;
    // Fewer verdicts than users come back when the action stopped early, and a user without one
    // counts as not added. Example: three users are added, the second fails and the third is not
    // sent; verdicts has two entries, and both the second and the third land in notAdded.
    for (std::size_t i = 0; i < added.size(); ++i)
        if (i >= insertions.size() || !insertions[i].done())
            notAdded.push_back(added[i]);
    QStringList names;
    auto name = [&names](const vd::User &user) {
        names.append(utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(),
                                                user.user_last_name()));
    };
    // Walks the picker's result rather than the sorted copy, which keeps the order the user saw.
    // The search in notAdded is valid because that list was filled from added, and so is still
    // ordered by id.
    for (const vd::User &user : chosen->user())
        if (!std::binary_search(notAdded.begin(), notAdded.end(), user, byId))
            name(user);
    for (std::size_t i = 0; i < removed.size(); ++i)
        if (i >= removals.size() || !removals[i].done())
            name(removed[i]);
    text = names.join(QString::fromLatin1(NameSeparator));

    // One box at most is shown, for the first failed insertion or else the first failed removal.
    // The text is already set, so the line still shows the server's rows after a failure, unless
    // Tell returns false or the window has ended.
    if (const auto failure = firstFailure(insertions))
        return replyfailure::Tell(this, *failure, replyfailure::Request::Named(Opcode::InsertMessageUser)) &&
               self;
    if (const auto failure = firstFailure(removals))
        return replyfailure::Tell(this, *failure, replyfailure::Request::Named(Opcode::DeleteMessageUser)) &&
               self;
    return true;
}

// The row carries the users as others may see them: never the logged-on
// user's user name, password or other secrets from the registry.
std::vector<commandreply::Verdict> MessageEditorView::insertUsers(const vd::Message &message,
                                                                  const std::vector<vd::User> &users,
                                                                  vd::Message_ufield field,
                                                                  network::ActionRequests &action)
{
    std::vector<commandreply::Verdict> verdicts;
    for (const vd::User &user : users) {
        // Returning early gives a shorter list than users. addUsers relies on this and treats the
        // missing tail as not done.
        if (!action.goOn())
            return verdicts;
        vd::InsertMessageUserRequest request;
        vd::Message *row = request.mutable_message();
        *row = message;
        // The row starts as a copy of the whole message; the built chains are display text and
        // would only make each request larger.
        row->clear_message_chain_cache();
        row->clear_message_parent_chain_cache();
        *row->mutable_message_recipient() = PublicUser(user);
        *row->mutable_message_sender() = PublicUser(Registry::instance().getUser());
        row->set_message_user_message_id(message.message_id());
        row->set_message_user_user_id(user.user_id());
        // The row is filed in the recipient's own folder, not in the folder the copied message
        // lies in for its sender.
        row->set_message_user_message_folder_id(user.user_message_folder_id());
        row->set_message_user_field(field);
        row->set_message_user_properties(0);
        row->set_message_user_creation_date(messagewindow::Now());
        std::string body;
        if (!request.SerializeToString(&body)) {
            // A blank verdict keeps the two lists in step: entry i must belong to user i, because
            // addUsers pairs them by index.
            verdicts.emplace_back();
            continue;
        }
        const auto verdict = sendChange(Opcode::InsertMessageUser, body);
        if (!verdict)
            return verdicts;
        verdicts.push_back(*verdict);
        action.take(*verdict);
    }
    return verdicts;
}

std::vector<commandreply::Verdict> MessageEditorView::deleteUsers(const vd::Message &message,
                                                                  const std::vector<vd::User> &users,
                                                                  network::ActionRequests &action)
{
    std::vector<commandreply::Verdict> verdicts;
    for (const vd::User &user : users) {
        if (!action.goOn())
            return verdicts;
        vd::DeleteMessageUserRequest request;
        // The request names the message and the user, but not the field. It fits the picker's rule
        // that a user stands in one of the three lines only.
        request.set_message_user_message_id(message.message_id());
        request.set_message_user_user_id(user.user_id());
        std::string body;
        if (!request.SerializeToString(&body)) {
            // As in insertUsers, a placeholder entry keeps the verdicts aligned with the users.
            verdicts.emplace_back();
            continue;
        }
        const auto verdict = sendChange(Opcode::DeleteMessageUser, body);
        if (!verdict)
            return verdicts;
        verdicts.push_back(*verdict);
        action.take(*verdict);
    }
    return verdicts;
}

// ---- Attachments and key verification ----

void MessageEditorView::attachDocument()
{
    auto *dialog = new SelectDocumentsDialog(this);
    dialog->setUserId(Registry::instance().getUser().user_id());
    // Documents already attached are kept out of the picker, so one cannot be attached twice. The
    // removal handler counts on this, as it stops at the first item with the id.
    for (int row = 0; row < m_documentsListWidget->count(); ++row)
        dialog->addExcludedDocument(
            messagewindow::ItemDocument(*m_documentsListWidget->item(row)).document_id());
    dialog->init();
    const modal::Loop self(this);
    const auto chosen = modal::execAccepted(
        dialog, [](SelectDocumentsDialog &accepted) { return accepted.selectedDocuments(); });
    if (!chosen || !self)
        return;
    std::optional<commandreply::Verdict> failure;
    // The words name every document that was not attached: several are
    // picked at once.
    QStringList refused;
    {
        // The surrounding block ends the wait cursor and the action before the failure is told
        // below, so neither spans the time a box stays open.
        utils::WaitCursor busy(true);
        // One action: one wait for every attachment, and none sent after the
        // server failed one; the documents not sent are not listed.
        network::ActionRequests action;
        for (const vd::Document &document : chosen->document()) {
            if (!action.goOn())
                break;
            vd::InsertMessageDocumentRequest request;
            vd::MessageDocument *row = request.mutable_message_document();
            row->set_message_document_message_id(m_message.message_id());
            row->set_message_document_document_id(document.document_id());
            row->set_message_document_properties(0);
            row->set_message_document_creation_date(messagewindow::Now());
            std::string body;
            if (!request.SerializeToString(&body))
                continue;
            // The item is listed before the request goes out. If the server refuses,
            // handleInsertMessageDocumentRefusal takes it off again while sendChange is still
            // running; adding it afterwards would leave a refused attachment in the list.
            messagewindow::AddDocumentItem(*m_documentsListWidget, document);
            const auto verdict = sendChange(Opcode::InsertMessageDocument, body);
            if (!verdict)
                return;
            if (verdict->done())
                continue;
            // The box gives the reason of the first failure, while refused collects the names of
            // all the documents that failed.
            if (!failure)
                failure = verdict;
            refused.append(QString::fromStdString(document.document_name()));
            action.take(*verdict);
        }
    }
    if (failure)
        replyfailure::Tell(this, *failure, replyfailure::Request::Named(Opcode::InsertMessageDocument),
                           replyfailure::LostRight::Unknown, refused);
}

void MessageEditorView::detachDocument()
{
    // The list allows a single selection, so there is one item at most: the loop handles it and
    // returns, and with nothing selected it does nothing.
    const QList<QListWidgetItem *> selected = m_documentsListWidget->selectedItems();
    for (const QListWidgetItem *item : selected) {
        vd::DeleteMessageDocumentRequest request;
        request.set_message_document_message_id(m_message.message_id());
        request.set_message_document_document_id(messagewindow::ItemDocument(*item).document_id());
        std::string body;
        if (!request.SerializeToString(&body))
            return;
        // On success the reply's handler deletes the list item during this call, so item points to
        // freed memory afterwards and must not be used below.
        const auto verdict = sendChange(Opcode::DeleteMessageDocument, body);
        if (verdict && !verdict->done())
            replyfailure::Tell(this, *verdict, replyfailure::Request::Named(Opcode::DeleteMessageDocument));
        return;
    }
}

void MessageEditorView::handleDeleteMessageDocument(const std::string &request)
{
    vd::DeleteMessageDocumentRequest deleted;
    if (!deleted.ParseFromString(request) || deleted.message_document_message_id() != m_message.message_id())
        return;
    for (int row = 0; row < m_documentsListWidget->count(); ++row)
        if (messagewindow::ItemDocument(*m_documentsListWidget->item(row)).document_id() ==
            deleted.message_document_document_id()) {
            // takeItem only releases the item from the list; ownership passes to the caller, so it
            // is deleted here. The search must stop now, because the rows after it have moved up
            // by one.
            delete m_documentsListWidget->takeItem(row);
            return;
        }
}

// The list shows what the server holds: an attachment it refused goes.
void MessageEditorView::handleInsertMessageDocumentRefusal(const std::string &request)
{
    vd::InsertMessageDocumentRequest inserted;
    if (!inserted.ParseFromString(request) ||
        inserted.message_document().message_document_message_id() != m_message.message_id())
        return;
    // The item is removed by the same code as after a deletion: the ids are packed into a deletion
    // request, which is only read here and not sent.
    vd::DeleteMessageDocumentRequest asDeleted;
    asDeleted.set_message_document_message_id(inserted.message_document().message_document_message_id());
    asDeleted.set_message_document_document_id(inserted.message_document().message_document_document_id());
    handleDeleteMessageDocument(asDeleted.SerializeAsString());
}

void MessageEditorView::openDocument(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    vd::SelectDocumentRequest request;
    request.set_document_id(messagewindow::ItemDocument(*item).document_id());
    std::string body;
    if (!request.SerializeToString(&body))
        return;
    // The minor opcode asks for more than the record: it marks the request as one to open the
    // document, and judge() gives a verdict only on a SelectDocument reply that carries it.
    const auto verdict = sendChange(Opcode::SelectDocument, body, Opcode::OpenDocument);
    if (verdict && !verdict->done())
        replyfailure::Tell(this, *verdict, replyfailure::Request::Opening);
}

void MessageEditorView::verifyDocumentKeys(int quiet)
{
    // Without attachments there is nothing to verify, and no box claims that all keys are in
    // order, even when the user asked for the check.
    if (m_documentsListWidget->count() == 0)
        return;
    const modal::Loop self(this);
    bool incomplete = false;
    // The count is read again on each pass, and self before it, because a box, a wizard or a
    // request inside the loop lets other events in: attachments may go, and so may the window.
    for (int row = 0; self && row < m_documentsListWidget->count(); ++row) {
        const vd::Document document = messagewindow::ItemDocument(*m_documentsListWidget->item(row));
        vd::Users missing;
        const commandreply::Verdict read = messageeditorview::GetMessageUsersWithoutDocumentKeyForDocument(
            m_message.message_id(), document.document_id(), missing);
        if (!read.done()) {
            // Not read is neither granted nor missing: the verification
            // stops and says why.
            replyfailure::Tell(this, read, replyfailure::Request::Listing);
            return;
        }
        if (missing.user_size() == 0)
            continue;
        // Stays set even when the keys are granted in the same run. With three attachments, one of
        // them lacking a key, the closing message does not appear; it takes another verification
        // that finds nothing missing.
        incomplete = true;
        const QString name = QString::fromStdString(document.document_name());
        auto *question = new QMessageBox(
            QMessageBox::Question, tr("CreateDocumentKeysForMessageUsersConfirmationWindowTitle"),
            tr("CreateDocumentKeysForMessageUsersConfirmation"), QMessageBox::Yes | QMessageBox::No, this);
        question->setWindowIcon(iconcache::Icon(VerifyIcon));
        outsidetext::SetInformativeText(*question, name);
        question->setDefaultButton(QMessageBox::No);
        // No, or a box closed without an answer, skips this document alone; the next one is still
        // checked.
        if (modal::exec(question).value_or(QMessageBox::No) != QMessageBox::Yes || !self)
            continue;
        auto *wizard = new CreateDocumentKeyWizard(document.document_id(), name, this);
        // The wizard opens with the users who lack the key already chosen.
        for (const vd::User &user : missing.user())
            wizard->getSelectDocumentKeyUserWizardPage()->m_selectUsersWidget->addUser(user);
        // Each key the server did not grant is told, and the wizard comes
        // back with its choices for another try where one may help; the
        // grantees who got theirs are not sent again. Verify finds a key
        // still missing again.
        QSet<int> granted;
        // Both variables live outside the callbacks, because the wizard may be accepted several
        // times. ended records that the work has to stop: the window has gone, the request could
        // not be built or got no verdict, or Tell returned false.
        bool ended = false;
        const auto grant = [&](const vd::DocumentKey &key) -> std::optional<commandreply::Verdict> {
            vd::InsertDocumentKeyRequest request;
            *request.mutable_document_key() = key;
            std::string body;
            const auto verdict =
                request.SerializeToString(&body) ? sendChange(Opcode::InsertDocumentKey, body) : std::nullopt;
            if (!verdict || !self ||
                (!verdict->done() &&
                 !replyfailure::Tell(this, *verdict,
                                     replyfailure::Request::Named(Opcode::InsertDocumentKey)))) {
                ended = true;
                return std::nullopt;
            }
            return verdict;
        };
        modal::execCarryingOut(wizard, [&](CreateDocumentKeyWizard &accepted) {
            return keygrants::Grant(
                accepted.documentKeys(), granted,
                [](const vd::DocumentKey &key) { return key.document_key_user().user_id(); }, grant);
        });
        // Ends the whole verification, not just this document: after a stop no further attachment
        // is asked about.
        if (ended || !self)
            return;
    }
    // Shown only when the user asked for the check, the window still stands and no document lacked
    // a key.
    if (self && quiet == 0 && !incomplete)
        modal::exec(new QMessageBox(QMessageBox::Information, tr("AllDocumentKeysVerifiedWindowTitle"),
                                    tr("AllDocumentKeysVerified"), QMessageBox::Ok, this));
}

// ---- Export, print and the clipboard ----

void MessageEditorView::exportMessageToTextFile()
{
    emit exportToTextFile(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::exportMessageToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::printMessage()
{
    emit print(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::printPreviewMessage()
{
    emit printPreview(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::cutMessageToClipboard()
{
    emit cutToClipboard();
}

void MessageEditorView::copyMessageToClipboard()
{
    emit copyToClipboard();
}

void MessageEditorView::pasteMessageFromClipboard()
{
    emit pasteFromClipboard();
}

void MessageEditorView::sendRequest(Opcode majorOpcode, const std::string &body)
{
    // Sends without m_own.start(), so nobody waits for a verdict. It suits the audit records,
    // whose outcome does not change the window.
    emit deliverRequest(majorOpcode, Opcode::Default, body);
}

void MessageEditorView::sendAudit(Opcode majorOpcode, unsigned int length)
{
    // No request goes out when AuditBody has nothing to send for this event and length.
    if (const auto body = messagewindow::AuditBody(majorOpcode, m_message, length))
        sendRequest(majorOpcode, *body);
}

void MessageEditorView::exportBytesToTextFile(unsigned int length)
{
    sendAudit(Opcode::LogEventExportMessageToTextFile, length);
}

void MessageEditorView::exportBytesToPdfFile(unsigned int length)
{
    sendAudit(Opcode::LogEventExportMessageToPdfFile, length);
}

void MessageEditorView::printBytes(unsigned int length)
{
    sendAudit(Opcode::LogEventPrintMessage, length);
}

// A cut is audited as a copy.
void MessageEditorView::cutBytesToClipboard(unsigned int length)
{
    copyBytesToClipboard(length);
}

void MessageEditorView::copyBytesToClipboard(unsigned int length)
{
    sendAudit(Opcode::LogEventCopyMessageToClipboard, length);
}

void MessageEditorView::pasteBytesFromClipboard(unsigned int length)
{
    sendAudit(Opcode::LogEventPasteMessageFromClipboard, length);
}

void MessageEditorView::messageReaderContextMenuEvent(const QPoint &position)
{
    // The menu is given the window's own action objects, so an action that a filter has disabled
    // is disabled in the chain's menu as well.
    messagewindow::ExecChainContextMenu(this, *m_textReader, position, m_copyAction, m_selectAllAction,
                                        m_findAction);
}

// ---- Focus and the chain filters ----

void MessageEditorView::connectTextEditor(bool connected)
{
    // Removes the connections of both panes, not just the chain's. Without it each return of the
    // focus would connect the body once more, and one click on Export would then export twice.
    connectMessageReader(false);
    if (!connected)
        return;
    connect(this, &MessageEditorView::exportToTextFile, m_editor, &MessageEditor::exportToTextFile);
    connect(this, &MessageEditorView::exportToPdfFile, m_editor, &MessageEditor::exportToPdfFile);
    connect(this, &MessageEditorView::print, m_editor, &MessageEditor::print);
    connect(this, &MessageEditorView::printPreview, m_editor, &MessageEditor::printPreview);
    m_editor->followExportToPdf(m_exportToPdfFileAction);
    connect(this, &MessageEditorView::cutToClipboard, m_editor, &MessageEditor::cutToClipboard);
    connect(this, &MessageEditorView::copyToClipboard, m_editor, &MessageEditor::copyToClipboard);
    connect(this, &MessageEditorView::pasteFromClipboard, m_editor, &MessageEditor::pasteFromClipboard);
    connect(m_selectAllAction, &QAction::triggered, m_editor, &MessageEditor::selectAll);
    connect(m_findAction, &QAction::triggered, m_editor, &MessageEditor::findText);
    connect(m_replaceAction, &QAction::triggered, m_editor, &MessageEditor::replaceText);
}

void MessageEditorView::connectMessageReader(bool connected)
{
    // A null receiver disconnects every listener of the signal, whoever made the connection. These
    // signals therefore carry nothing but the focused pane's connections; a lasting one made
    // elsewhere would be lost at the next change of focus.
    disconnect(this, &MessageEditorView::exportToTextFile, nullptr, nullptr);
    disconnect(this, &MessageEditorView::exportToPdfFile, nullptr, nullptr);
    disconnect(this, &MessageEditorView::print, nullptr, nullptr);
    disconnect(this, &MessageEditorView::printPreview, nullptr, nullptr);
    disconnect(this, &MessageEditorView::cutToClipboard, nullptr, nullptr);
    disconnect(this, &MessageEditorView::copyToClipboard, nullptr, nullptr);
    disconnect(this, &MessageEditorView::pasteFromClipboard, nullptr, nullptr);
    // The same holds for these three actions: all receivers of triggered are dropped, so they must
    // not be given other permanent slots.
    for (QAction *action : {m_selectAllAction, m_findAction, m_replaceAction})
        disconnect(action, &QAction::triggered, nullptr, nullptr);
    if (!connected)
        return;
    // The chain is read-only, so cutting, pasting and replacing are left unconnected, and those
    // signals reach nobody while it has the focus.
    TextReader *chain = m_textReader;
    connect(this, &MessageEditorView::exportToTextFile, chain, &TextReader::exportToTextFile);
    connect(this, &MessageEditorView::exportToPdfFile, chain, &TextReader::exportToPdfFile);
    connect(this, &MessageEditorView::print, chain, &TextReader::print);
    connect(this, &MessageEditorView::printPreview, chain, &TextReader::printPreview);
    chain->followExportToPdf(m_exportToPdfFileAction);
    connect(this, &MessageEditorView::copyToClipboard, chain, &TextReader::copyToClipboard);
    connect(m_selectAllAction, &QAction::triggered, chain, &TextReader::selectAll);
    connect(m_findAction, &QAction::triggered, chain, &TextReader::findText);
}

// The Copy action now serves the body; the chain gets its selection back
// from its filter when it is focused again.
void MessageEditorView::focusInTextEditor(QFocusEvent *)
{
    // Besides answering the focus signal, this is called once while the window is built. That call
    // gives the body its first connections, which a message without a parent keeps, since no focus
    // signal is connected for it.
    setActionsEnabled(true);
    for (QWidget *filter : std::initializer_list<QWidget *>{
             m_filterContentsLabel, m_copiedToClipboardCheckBox, m_exportedToTextFileCheckBox,
             m_exportedToPdfFileCheckBox, m_printedCheckBox})
        filter->setEnabled(false);
    m_textReader->setTextInteractionFlags(Qt::NoTextInteraction);
    connectTextEditor(true);
}

void MessageEditorView::focusInMessageReader(QFocusEvent *)
{
    // Starts from everything off and opens only what suits the chain. The order matters: run
    // later, this call would also close Find and the actions that the filters allow.
    setActionsEnabled(false);
    for (QWidget *filter : std::initializer_list<QWidget *>{
             m_filterContentsLabel, m_copiedToClipboardCheckBox, m_exportedToTextFileCheckBox,
             m_exportedToPdfFileCheckBox, m_printedCheckBox})
        filter->setEnabled(true);
    m_findAction->setEnabled(true);
    connectMessageReader(true);
    // Comes last, so that the filter boxes decide which of the actions switched off above become
    // usable for the chain.
    filterMessageReader();
}

void MessageEditorView::filterMessageReader()
{
    filterEditCopyStateChanged(m_copiedToClipboardCheckBox->checkState());
    filterExportToTextFileStateChanged(m_exportedToTextFileCheckBox->checkState());
    filterExportToPdfFileStateChanged(m_exportedToPdfFileCheckBox->checkState());
    filterPrintStateChanged(m_printedCheckBox->checkState());
}

void MessageEditorView::filterStateChanged(int)
{
    // The parent is read from the server again on each change of a box, and filtered by all four
    // boxes at once; the new state itself is not needed here.
    displayMessageParentChain();
}

void MessageEditorView::filterEditCopyStateChanged(int state)
{
    // Only a full tick counts. The copy filter governs the reader as well as the actions: without
    // it the chain's text cannot be selected, and the actions for selecting all and copying are
    // closed with it.
    messagewindow::ApplyCopyFilter(state == Qt::Checked, *m_textReader, SelectableChain,
                                   {m_selectAllAction, m_copyAction});
}

void MessageEditorView::filterExportToTextFileStateChanged(int state)
{
    messagewindow::ApplyFilter(state == Qt::Checked, {m_exportToTextFileAction});
}

void MessageEditorView::filterExportToPdfFileStateChanged(int state)
{
    messagewindow::ApplyFilter(state == Qt::Checked, {m_exportToPdfFileAction});
}

void MessageEditorView::filterPrintStateChanged(int state)
{
    // The preview follows the same box as printing, since Qt's preview window can print what it
    // shows.
    messagewindow::ApplyFilter(state == Qt::Checked, {m_printAction, m_printPreviewAction});
}
