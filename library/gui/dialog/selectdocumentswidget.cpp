/*
 * Walks folders by request and turns the replies into list items that carry their full records.
 * Back, Forward, Home and a double-click all end in selectFolder(), which records each folder it
 * could list at the end of m_backHistory. includeFolder() asks for the documents of one folder and
 * offers them as candidates; neither method touches the chosen pane. Most button states follow
 * from the mode that a method changes to, through the cells registered at construction. The widget
 * can be gone once a failed request has been reported, so the code after that point checks for it
 * first or touches no member.
 */
#include "gui/dialog/selectdocumentswidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/lib/modal.h"
#include "core/lib/mode.h"
#include "core/lib/registry.h"
#include "core/proxy/storedrecord.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/rules/replyfailure.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

namespace {

constexpr char SpacerStyleSheet[] = "background-color: transparent; border: none;";
// Modes 1 and 2: the folder pane was listed empty, or with folders.
constexpr int NoFolderMode = 1;
constexpr int FoldersListedMode = 2;

QListWidgetItem *NewDocumentItem(const vuka::data::Document &document, const QIcon &icon)
{
    // The type is fixed at construction, as a list item cannot change it later. The null parent
    // keeps the item out of any list until addItem() hands it over, and the list then owns it.
    auto *item = new QListWidgetItem(icon, QString::fromStdString(document.document_name()), nullptr,
                                     ItemType::Document);
    // The text is for display only. Ids and results are read back from this record, so an item
    // without it could be neither compared nor returned.
    listitem::SetRecord(*item, ItemRole::Document, document);
    return item;
}

// A disabled, see-through button as tall as a navigation button: it gives a
// label row the height of the navigation row, so that the panes line up.
// Without a border the style sheet would draw a disabled tool button black.
QToolButton *NewSpacerButton(int height)
{
    // Created without a parent; it gets one, and with it an owner, when the layout that holds it
    // is installed on a widget.
    auto *button = new QToolButton;
    button->setEnabled(false);
    button->setStyleSheet(QString::fromLatin1(SpacerStyleSheet));
    button->setFixedHeight(height);
    return button;
}

} // namespace

SelectDocumentsWidget::SelectDocumentsWidget(QWidget *parent)
    : AbstractSelectWidget(parent, tr("UnselectedDocuments"), tr("SelectedDocuments"), ItemRole::Document,
                           dialogicons::DocumentEmpty)
    , m_backToolButton(new QToolButton(this))
    , m_homeToolButton(new QToolButton(this))
    , m_forwardToolButton(new QToolButton(this))
    , m_userId(DbId::m_NullId)
{
    m_sourceListWidget->setObjectName(QStringLiteral("foldersListWidget"));
    m_unselectedListWidget->setObjectName(QStringLiteral("unselectedDocumentsListWidget"));
    m_selectedListWidget->setObjectName(QStringLiteral("selectedDocumentsListWidget"));
    initializeMode();
    initializeWindow();
    initializeLayout();
}

SelectDocumentsWidget::~SelectDocumentsWidget() = default;

// Ties the listing result to the buttons: selectFolder() enters mode 1 or 2, and the cells below
// give Include All false in mode 1 and true in mode 2. A new button that depends on a mode needs
// its cells here.
void SelectDocumentsWidget::initializeMode()
{
    // The cells beyond the shared ones, mode by mode; within a mode Include,
    // Include All, Add, Add All, Remove.
    registerModeCells({
        {1, m_includePushButton, false},
        {1, m_includeAllPushButton, false},
        {2, m_includeAllPushButton, true},
        {2, m_addPushButton, false},
        {2, m_addAllPushButton, false},
        {8, m_addPushButton, false},
        {8, m_addAllPushButton, true},
        {10, m_addPushButton, true},
        {14, m_removePushButton, true},
    });

    connect(mode(), SIGNAL(enterMode(int)), this, SLOT(enterMode(int)));
    connect(mode(), SIGNAL(leaveMode(int)), this, SLOT(leaveMode(int)));
    // Comes last, so that the cells are registered and both slots connected before the first mode
    // is entered.
    changeMode(StartMode);
}

void SelectDocumentsWidget::initializeWindow()
{
    m_backToolButton->setArrowType(Qt::LeftArrow);
    m_homeToolButton->setIcon(iconcache::Icon(dialogicons::Home));
    m_forwardToolButton->setArrowType(Qt::RightArrow);
    setButtonIcons({dialogicons::FolderRight, dialogicons::FoldersRight, dialogicons::DocumentEmptyAdd,
                    dialogicons::DocumentsEmptyAdd, dialogicons::DocumentEmptyDelete,
                    dialogicons::DocumentsEmptyDelete});

    connect(m_backToolButton, SIGNAL(clicked()), this, SLOT(undoSelectFolder()));
    connect(m_homeToolButton, SIGNAL(clicked()), this, SLOT(selectHomeFolder()));
    connect(m_forwardToolButton, SIGNAL(clicked()), this, SLOT(redoSelectFolder()));
    connect(m_sourceListWidget, SIGNAL(itemDoubleClicked(QListWidgetItem *)), this,
            SLOT(folderItemDoubleClicked(QListWidgetItem *)));
}

void SelectDocumentsWidget::initializeLayout()
{
    // Three stretches on either side and one in each gap keep the buttons together in the middle.
    // Of 80 spare pixels, about 30 go to each side and 10 to each of the two gaps.
    auto *navigationLayout = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        navigationLayout->addStretch();
    navigationLayout->addWidget(m_backToolButton);
    navigationLayout->addStretch();
    navigationLayout->addWidget(m_homeToolButton);
    navigationLayout->addStretch();
    navigationLayout->addWidget(m_forwardToolButton);
    for (int i = 0; i < 3; ++i)
        navigationLayout->addStretch();

    auto *foldersLayout = new QVBoxLayout;
    foldersLayout->addLayout(navigationLayout);

    // Each label row with a spacer as tall as the navigation row.
    QVBoxLayout *labelColumns[2] = {};
    // Index 0 is the candidate column and index 1 the chosen one, the order in which
    // layOutColumns() is given them below.
    QLabel *const labels[2] = {m_unselectedLabel, m_selectedLabel};
    for (int i = 0; i < 2; ++i) {
        auto *labelLayout = new QHBoxLayout;
        labelLayout->addWidget(labels[i]);
        labelLayout->addWidget(NewSpacerButton(m_backToolButton->sizeHint().height()));
        labelColumns[i] = new QVBoxLayout;
        labelColumns[i]->addLayout(labelLayout);
    }
    layOutColumns(foldersLayout, labelColumns[0], labelColumns[1]);
}

void SelectDocumentsWidget::setUserId(int id)
{
    if (m_userId != id)
        m_userId = id;
}

// Puts a document straight into the chosen pane, past the candidates. The document_id decides what
// is a duplicate: a second call with id 7 adds no item and changes no mode, even if the name
// differs.
void SelectDocumentsWidget::addDocument(const vuka::data::Document &document)
{
    if (isDocumentAdded(document))
        return;
    m_selectedListWidget->addItem(NewDocumentItem(document, candidateIcon()));
    changeMode(ChosenGainedMode);
}

bool SelectDocumentsWidget::isDocumentAdded(const vuka::data::Document &document) const
{
    return holds(*m_selectedListWidget, ItemRole::Document, document, &vuka::data::Document::document_id);
}

bool SelectDocumentsWidget::isDocumentIncluded(const vuka::data::Document &document) const
{
    return holds(*m_unselectedListWidget, ItemRole::Document, document, &vuka::data::Document::document_id);
}

// Counts from the next includeFolder(), which sends the ids along; candidates already listed stay.
// The set keeps an id that is added twice only once.
void SelectDocumentsWidget::addExcludedDocument(int id)
{
    m_excludedDocuments.insert(id);
}

// Copies the records in the order of the pane's rows, so the result stays valid after the picker
// is gone. With nothing chosen it is an empty message.
vuka::data::Documents SelectDocumentsWidget::selectedDocuments() const
{
    vuka::data::Documents documents;
    for (int row = 0; row < m_selectedListWidget->count(); ++row)
        documents.add_document()->CopyFrom(
            listitem::GetRecord<vuka::data::Document>(*m_selectedListWidget->item(row), ItemRole::Document));
    return documents;
}

// Empties the folders and the candidates only. The chosen documents and both histories stay, which
// lets the user collect documents from several folders.
void SelectDocumentsWidget::clear()
{
    m_unselectedListWidget->clear();
    m_sourceListWidget->clear();
}

void SelectDocumentsWidget::addFolderItem(const vuka::data::Folder &folder)
{
    auto *item = new QListWidgetItem(iconcache::Icon(dialogicons::Folder),
                                     QString::fromStdString(folder.folder_name()), nullptr, ItemType::Folder);
    listitem::SetRecord(*item, ItemRole::Folder, folder);
    m_sourceListWidget->addItem(item);
}

// A listing that failed is told: an empty list would read as an empty folder.
bool SelectDocumentsWidget::listed(const commandreply::Verdict &verdict)
{
    if (verdict.done())
        return true;
    replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
    return false;
}

// Both panes are emptied before the request, so after a failure they stay empty, the folder is not
// added to the history and NoFolderMode is entered, just as for a folder without subfolders. The
// candidates of the folder shown before are dropped too.
void SelectDocumentsWidget::selectFolder(int folderId)
{
    clear();
    vuka::data::SelectFolderRequest request;
    request.set_folder_parent_id(folderId);
    vuka::data::SelectFolderReply reply;
    // Taken before the request, because listed() may report a failure and the widget may be
    // deleted meanwhile. The check below keeps changeMode() from running on a deleted object.
    const QPointer<SelectDocumentsWidget> self(this);
    if (listed(
            network::DirectJudged(common::Opcode::SelectFolder, common::Opcode::Default, request, reply))) {
        for (const vuka::data::Folder &folder : reply.folder())
            addFolderItem(folder);
        // Recorded only once the listing has succeeded. undoSelectFolder() counts on this append,
        // as it takes the target folder off the list before coming here.
        m_backHistory.append(folderId);
    }
    if (!self)
        return;
    changeMode(m_sourceListWidget->count() > 0 ? FoldersListedMode : NoFolderMode);
}

// Adds the folder's documents to the candidates without clearing those already there, so several
// folders can be included one after another. Of the record only folder_id is read.
void SelectDocumentsWidget::includeFolder(const vuka::data::Folder &folder)
{
    vuka::data::SelectDocumentRequest request;
    request.set_document_folder_id(folder.folder_id());
    for (const int id : m_excludedDocuments)
        request.add_exclude_document_id(id);
    // Parsed into an arena: its rows are copied into the items, and the arena
    // frees the reply in a few blocks instead of row by row.
    google::protobuf::Arena arena;
    // The arena owns the reply, so it must not be deleted, and no reference to one of its rows may
    // be kept beyond this method.
    auto &reply = *google::protobuf::Arena::CreateMessage<vuka::data::SelectDocumentReply>(&arena);
    if (!listed(
            storedrecord::Direct(common::Opcode::SelectDocument, common::Opcode::Default, request, reply)))
        return;
    // The three callables give offerNew() a row's id, its text and its finished item. The text
    // arrives ready made in the last one, so the name is not converted again.
    offerNew(
        *reply.mutable_document(),
        [](const vuka::data::Document &document) { return document.document_id(); },
        [](const vuka::data::Document &document) { return QString::fromStdString(document.document_name()); },
        [this](vuka::data::Document &document, QString text) {
            auto *item = new QListWidgetItem(candidateIcon(), text, nullptr, ItemType::Document);
            item->setData(ItemRole::Document, listitem::TakeRecord(document));
            return item;
        });
}

void SelectDocumentsWidget::includeDocument(const vuka::data::Document &document)
{
    m_unselectedListWidget->addItem(NewDocumentItem(document, candidateIcon()));
}

// Starts over at the home folder and, unlike a plain selectFolder(), also offers that folder's own
// documents. The histories are emptied first, so that afterwards the home folder is the only entry
// and Back has nowhere to go.
void SelectDocumentsWidget::init()
{
    m_backHistory.clear();
    m_forwardHistory.clear();
    const int homeFolderId = Registry::instance().getUser().user_folder_id();
    // Set up before selectFolder(), which may report a failure; if the widget did not outlive
    // that, includeFolder() must not be called on it.
    const modal::Loop stays(this);
    selectFolder(homeFolderId);
    if (!stays)
        return;
    // A record with nothing but the id is enough, as includeFolder() reads no other field.
    vuka::data::Folder homeFolder;
    homeFolder.set_folder_id(homeFolderId);
    includeFolder(homeFolder);
}

void SelectDocumentsWidget::selectHomeFolder()
{
    init();
}

// The last entry is the current folder, so going back takes at least two. With 1, 5, 9 in the
// history, 9 moves to the forward list and 5 is taken off as well, because selectFolder(5) appends
// it again: the history ends as 1, 5.
void SelectDocumentsWidget::undoSelectFolder()
{
    if (m_backHistory.size() < 2)
        return;
    const int current = m_backHistory.takeLast();
    const int previous = m_backHistory.takeLast();
    m_forwardHistory.append(current);
    selectFolder(previous);
}

// The counterpart of undoSelectFolder(): with 1, 5 in the history and 9 in the forward list, 9 is
// taken and selectFolder() appends it, giving 1, 5, 9 again.
void SelectDocumentsWidget::redoSelectFolder()
{
    if (m_forwardHistory.isEmpty())
        return;
    selectFolder(m_forwardHistory.takeLast());
}

void SelectDocumentsWidget::folderItemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    selectFolder(listitem::GetRecord<vuka::data::Folder>(*item, ItemRole::Folder).folder_id());
}

void SelectDocumentsWidget::foldersListWidgetItemSelectionChanged()
{
    sourceSelectionChanged();
}

void SelectDocumentsWidget::unselectedDocumentsListWidgetItemSelectionChanged()
{
    unselectedSelectionChanged();
}

void SelectDocumentsWidget::selectedDocumentsListWidgetItemSelectionChanged()
{
    selectedSelectionChanged();
}

// The mode depends on whether there are candidates at all, not on whether new ones came. Three
// candidates and a folder that adds none still give CandidatesGainedMode.
void SelectDocumentsWidget::include()
{
    if (includeSelected())
        changeMode(m_unselectedListWidget->count() > 0 ? CandidatesGainedMode : CandidatesEmptiedMode);
}

void SelectDocumentsWidget::includeSourceItem(const QListWidgetItem &item)
{
    includeFolder(listitem::GetRecord<vuka::data::Folder>(item, ItemRole::Folder));
}

// Yields the same document_id that includeFolder() gives offerNew() for a row; the two have to
// stay the same kind of id.
int SelectDocumentsWidget::candidateId(const QListWidgetItem &item) const
{
    return recordId(item, ItemRole::Document, &vuka::data::Document::document_id);
}

// Moves the keyboard focus to the folder pane when folders were listed; an empty listing leaves
// the focus where it is. The reported number is compared through modeId(), not with the bare
// constant.
void SelectDocumentsWidget::enterMode(int mode)
{
    if (mode == modeId(FoldersListedMode))
        m_sourceListWidget->setFocus(Qt::OtherFocusReason);
}

// Leaving a mode needs no work here, but initializeMode() connects this slot by name, so it has to
// exist.
void SelectDocumentsWidget::leaveMode(int) {}
