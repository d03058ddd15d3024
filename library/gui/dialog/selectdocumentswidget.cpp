#include "gui/dialog/selectdocumentswidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "core/lib/linguist.h"
#include "core/lib/mode.h"
#include "core/lib/registry.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/directselect.h"
#include "gui/listitem.h"
#include "network/codes.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

namespace {

constexpr char SpacerStyleSheet[] = "background-color: transparent; border: none;";
constexpr char EnabledProperty[] = "enabled";

bool ContainsDocument(const vuka::data::Document &document, const QList<QListWidgetItem *> &items)
{
    for (const QListWidgetItem *item : items)
        if (listitem::GetRecord<vuka::data::Document>(*item, ItemRole::Document).document_id() ==
            document.document_id())
            return true;
    return false;
}

QList<QListWidgetItem *> AllItems(const QListWidget &list)
{
    return list.findItems(QStringLiteral("*"), Qt::MatchWildcard);
}

// A disabled, see-through button as tall as a navigation button: it gives a
// label row the height of the navigation row, so that the panes line up.
// Without a border the style sheet would draw a disabled tool button black.
QToolButton *NewSpacerButton(int height)
{
    auto *button = new QToolButton;
    button->setEnabled(false);
    button->setStyleSheet(QString::fromLatin1(SpacerStyleSheet));
    button->setFixedHeight(height);
    return button;
}

} // namespace

SelectDocumentsWidget::SelectDocumentsWidget(QWidget *parent)
    : QWidget(parent)
    , m_mode(new Mode(this))
    , m_foldersListWidget(new QListWidget(this))
    , m_includePushButton(new QPushButton(Linguist::tr("Include"), this))
    , m_backToolButton(new QToolButton(this))
    , m_homeToolButton(new QToolButton(this))
    , m_forwardToolButton(new QToolButton(this))
    , m_includeAllPushButton(new QPushButton(Linguist::tr("IncludeAll"), this))
    , m_unselectedDocumentsLabel(new QLabel(tr("UnselectedDocuments"), this))
    , m_unselectedDocumentsListWidget(new QListWidget(this))
    , m_addPushButton(new QPushButton(Linguist::tr("Add"), this))
    , m_addAllPushButton(new QPushButton(Linguist::tr("AddAll"), this))
    , m_selectedDocumentsLabel(new QLabel(tr("SelectedDocuments"), this))
    , m_selectedDocumentsListWidget(new QListWidget(this))
    , m_removePushButton(new QPushButton(Linguist::tr("Remove"), this))
    , m_removeAllPushButton(new QPushButton(Linguist::tr("RemoveAll"), this))
    , m_layout(new QHBoxLayout)
    , m_userId(DbId::m_NullId)
{
    // The panes and buttons move to whichever widget the host installs the
    // layout on; the picker itself stays an invisible holder.
    setVisible(false);
    for (int &mode : m_modes)
        mode = m_mode->registerMode(-1, std::string());
    m_foldersListWidget->setObjectName(QStringLiteral("foldersListWidget"));
    m_unselectedDocumentsListWidget->setObjectName(QStringLiteral("unselectedDocumentsListWidget"));
    m_selectedDocumentsListWidget->setObjectName(QStringLiteral("selectedDocumentsListWidget"));
    initializeMode();
    initializeWindow();
    initializeLayout();
}

SelectDocumentsWidget::~SelectDocumentsWidget()
{
    if (m_layout && !m_layout->parent())
        delete m_layout;
}

void SelectDocumentsWidget::initializeMode()
{
    struct Row
    {
        int mode;
        QWidget *widget;
        bool enabled;
    };
    QPushButton *const include = m_includePushButton;
    QPushButton *const includeAll = m_includeAllPushButton;
    QPushButton *const add = m_addPushButton;
    QPushButton *const addAll = m_addAllPushButton;
    QPushButton *const remove = m_removePushButton;
    QPushButton *const removeAll = m_removeAllPushButton;
    // Mode by mode; within a mode Include, Include All, Add, Add All, Remove, Remove All.
    const Row rows[] = {
        {0, include, false},   {0, includeAll, false}, {0, add, false},     {0, addAll, false},
        {0, remove, false},    {0, removeAll, false},  {1, include, false}, {1, includeAll, false},
        {2, includeAll, true}, {2, add, false},        {2, addAll, false},  {3, include, false},
        {4, include, true},    {5, include, false},    {6, include, false}, {6, includeAll, false},
        {7, add, false},       {7, addAll, false},     {8, add, false},     {8, addAll, true},
        {9, add, false},       {10, add, true},        {11, remove, false}, {11, removeAll, false},
        {12, removeAll, true}, {13, remove, false},    {14, remove, true},
    };
    for (const Row &row : rows)
        m_mode->registerProp(m_modes[row.mode], Mode::OnEnter, row.widget, EnabledProperty, row.enabled);

    connect(this, SIGNAL(setMode(int)), m_mode, SLOT(setMode(int)));
    connect(m_mode, SIGNAL(enterMode(int)), this, SLOT(enterMode(int)));
    connect(m_mode, SIGNAL(leaveMode(int)), this, SLOT(leaveMode(int)));
    emit setMode(m_modes[0]);
}

void SelectDocumentsWidget::initializeWindow()
{
    for (QListWidget *list :
         {m_foldersListWidget, m_unselectedDocumentsListWidget, m_selectedDocumentsListWidget}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setSortingEnabled(true);
    }
    m_backToolButton->setArrowType(Qt::LeftArrow);
    m_homeToolButton->setIcon(QIcon(dialogicons::Home));
    m_forwardToolButton->setArrowType(Qt::RightArrow);
    m_includePushButton->setIcon(QIcon(dialogicons::FolderRight));
    m_includeAllPushButton->setIcon(QIcon(dialogicons::FoldersRight));
    m_addPushButton->setIcon(QIcon(dialogicons::DocumentEmptyAdd));
    m_addAllPushButton->setIcon(QIcon(dialogicons::DocumentsEmptyAdd));
    m_removePushButton->setIcon(QIcon(dialogicons::DocumentEmptyDelete));
    m_removeAllPushButton->setIcon(QIcon(dialogicons::DocumentsEmptyDelete));

    connect(m_backToolButton, SIGNAL(clicked()), this, SLOT(undoSelectFolder()));
    connect(m_homeToolButton, SIGNAL(clicked()), this, SLOT(selectHomeFolder()));
    connect(m_forwardToolButton, SIGNAL(clicked()), this, SLOT(redoSelectFolder()));
    connect(m_includePushButton, SIGNAL(clicked()), this, SLOT(include()));
    connect(m_includeAllPushButton, SIGNAL(clicked()), this, SLOT(includeAll()));
    connect(m_addPushButton, SIGNAL(clicked()), this, SLOT(add()));
    connect(m_addAllPushButton, SIGNAL(clicked()), this, SLOT(addAll()));
    connect(m_removePushButton, SIGNAL(clicked()), this, SLOT(remove()));
    connect(m_removeAllPushButton, SIGNAL(clicked()), this, SLOT(removeAll()));
    connect(m_foldersListWidget, SIGNAL(itemDoubleClicked(QListWidgetItem *)), this,
            SLOT(folderItemDoubleClicked(QListWidgetItem *)));
    connect(m_foldersListWidget, SIGNAL(itemSelectionChanged()), this,
            SLOT(foldersListWidgetItemSelectionChanged()));
    connect(m_unselectedDocumentsListWidget, SIGNAL(itemSelectionChanged()), this,
            SLOT(unselectedDocumentsListWidgetItemSelectionChanged()));
    connect(m_selectedDocumentsListWidget, SIGNAL(itemSelectionChanged()), this,
            SLOT(selectedDocumentsListWidgetItemSelectionChanged()));
}

void SelectDocumentsWidget::initializeLayout()
{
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

    auto *includeLayout = new QHBoxLayout;
    includeLayout->addWidget(m_includePushButton);
    includeLayout->addWidget(m_includeAllPushButton);
    auto *foldersLayout = new QVBoxLayout;
    foldersLayout->addLayout(navigationLayout);
    foldersLayout->addWidget(m_foldersListWidget);
    foldersLayout->addLayout(includeLayout);

    auto *unselectedLabelLayout = new QHBoxLayout;
    unselectedLabelLayout->addWidget(m_unselectedDocumentsLabel);
    unselectedLabelLayout->addWidget(NewSpacerButton(m_backToolButton->sizeHint().height()));
    auto *addLayout = new QHBoxLayout;
    addLayout->addWidget(m_addPushButton);
    addLayout->addWidget(m_addAllPushButton);
    auto *unselectedLayout = new QVBoxLayout;
    unselectedLayout->addLayout(unselectedLabelLayout);
    unselectedLayout->addWidget(m_unselectedDocumentsListWidget);
    unselectedLayout->addLayout(addLayout);

    auto *selectedLabelLayout = new QHBoxLayout;
    selectedLabelLayout->addWidget(m_selectedDocumentsLabel);
    selectedLabelLayout->addWidget(NewSpacerButton(m_backToolButton->sizeHint().height()));
    auto *removeLayout = new QHBoxLayout;
    removeLayout->addWidget(m_removePushButton);
    removeLayout->addWidget(m_removeAllPushButton);
    auto *selectedLayout = new QVBoxLayout;
    selectedLayout->addLayout(selectedLabelLayout);
    selectedLayout->addWidget(m_selectedDocumentsListWidget);
    selectedLayout->addLayout(removeLayout);

    m_layout->addLayout(foldersLayout);
    m_layout->addLayout(unselectedLayout);
    m_layout->addLayout(selectedLayout);
}

QLayout *SelectDocumentsWidget::getLayout()
{
    return m_layout;
}

void SelectDocumentsWidget::setUserId(int id)
{
    if (m_userId != id)
        m_userId = id;
}

void SelectDocumentsWidget::addDocument(const vuka::data::Document &document)
{
    if (isDocumentAdded(document))
        return;
    auto *item =
        new QListWidgetItem(QIcon(dialogicons::DocumentEmpty),
                            QString::fromStdString(document.document_name()), nullptr, ItemType::Document);
    listitem::SetRecord(*item, ItemRole::Document, document);
    m_selectedDocumentsListWidget->addItem(item);
    emit setMode(m_modes[12]);
}

bool SelectDocumentsWidget::isDocumentAdded(const vuka::data::Document &document) const
{
    return ContainsDocument(document, AllItems(*m_selectedDocumentsListWidget));
}

bool SelectDocumentsWidget::isDocumentIncluded(const vuka::data::Document &document) const
{
    return ContainsDocument(document, AllItems(*m_unselectedDocumentsListWidget));
}

void SelectDocumentsWidget::addExcludedDocument(int id)
{
    m_excludedDocuments.insert(id);
}

QList<QListWidgetItem *> SelectDocumentsWidget::selectedItems() const
{
    return AllItems(*m_selectedDocumentsListWidget);
}

vuka::data::Documents SelectDocumentsWidget::selectedDocuments() const
{
    vuka::data::Documents documents;
    for (int row = 0; row < m_selectedDocumentsListWidget->count(); ++row)
        documents.add_document()->CopyFrom(listitem::GetRecord<vuka::data::Document>(
            *m_selectedDocumentsListWidget->item(row), ItemRole::Document));
    return documents;
}

void SelectDocumentsWidget::clear()
{
    m_unselectedDocumentsListWidget->clear();
    m_foldersListWidget->clear();
}

void SelectDocumentsWidget::addFolderItem(const vuka::data::Folder &folder)
{
    auto *item = new QListWidgetItem(QIcon(dialogicons::Folder), QString::fromStdString(folder.folder_name()),
                                     nullptr, ItemType::Folder);
    listitem::SetRecord(*item, ItemRole::Folder, folder);
    m_foldersListWidget->addItem(item);
}

void SelectDocumentsWidget::selectFolder(int folderId)
{
    clear();
    vuka::data::SelectFolderRequest request;
    request.set_folder_parent_id(folderId);
    vuka::data::SelectFolderReply reply;
    if (directselect::Select(common::Opcode::SelectFolder, request, reply)) {
        for (const vuka::data::Folder &folder : reply.folder())
            addFolderItem(folder);
        m_backHistory.append(folderId);
    }
    emit setMode(m_foldersListWidget->count() > 0 ? m_modes[2] : m_modes[1]);
}

void SelectDocumentsWidget::includeFolder(const vuka::data::Folder &folder)
{
    vuka::data::SelectDocumentRequest request;
    request.set_document_folder_id(folder.folder_id());
    for (const int id : m_excludedDocuments)
        request.add_exclude_document_id(id);
    vuka::data::SelectDocumentReply reply;
    if (!directselect::Select(common::Opcode::SelectDocument, request, reply))
        return;
    for (const vuka::data::Document &document : reply.document())
        if (!isDocumentIncluded(document) && !isDocumentAdded(document))
            includeDocument(document);
}

void SelectDocumentsWidget::includeDocument(const vuka::data::Document &document)
{
    auto *item =
        new QListWidgetItem(QIcon(dialogicons::DocumentEmpty),
                            QString::fromStdString(document.document_name()), nullptr, ItemType::Document);
    listitem::SetRecord(*item, ItemRole::Document, document);
    m_unselectedDocumentsListWidget->addItem(item);
}

void SelectDocumentsWidget::init()
{
    m_backHistory.clear();
    m_forwardHistory.clear();
    const int homeFolderId = Registry::instance().getUser().user_folder_id();
    selectFolder(homeFolderId);
    vuka::data::Folder homeFolder;
    homeFolder.set_folder_id(homeFolderId);
    includeFolder(homeFolder);
}

void SelectDocumentsWidget::selectHomeFolder()
{
    init();
}

void SelectDocumentsWidget::undoSelectFolder()
{
    if (m_backHistory.size() < 2)
        return;
    const int current = m_backHistory.takeLast();
    const int previous = m_backHistory.takeLast();
    m_forwardHistory.append(current);
    selectFolder(previous);
}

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
    emit setMode(m_foldersListWidget->selectedItems().isEmpty() ? m_modes[3] : m_modes[4]);
}

void SelectDocumentsWidget::unselectedDocumentsListWidgetItemSelectionChanged()
{
    emit setMode(m_unselectedDocumentsListWidget->selectedItems().isEmpty() ? m_modes[9] : m_modes[10]);
}

void SelectDocumentsWidget::selectedDocumentsListWidgetItemSelectionChanged()
{
    emit setMode(m_selectedDocumentsListWidget->selectedItems().isEmpty() ? m_modes[13] : m_modes[14]);
}

void SelectDocumentsWidget::include()
{
    const QList<QListWidgetItem *> items = m_foldersListWidget->selectedItems();
    if (items.isEmpty())
        return;
    for (const QListWidgetItem *item : items)
        includeFolder(listitem::GetRecord<vuka::data::Folder>(*item, ItemRole::Folder));
    qDeleteAll(items);
    emit setMode(m_foldersListWidget->count() > 0 ? m_modes[5] : m_modes[6]);
    emit setMode(m_unselectedDocumentsListWidget->count() > 0 ? m_modes[8] : m_modes[7]);
}

void SelectDocumentsWidget::includeAll()
{
    m_foldersListWidget->selectAll();
    include();
}

void SelectDocumentsWidget::add()
{
    const QList<QListWidgetItem *> items = m_unselectedDocumentsListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int chosenBefore = m_selectedDocumentsListWidget->count();
    for (const QListWidgetItem *item : items)
        addDocument(listitem::GetRecord<vuka::data::Document>(*item, ItemRole::Document));
    qDeleteAll(items);
    emit setMode(m_unselectedDocumentsListWidget->count() > 0 ? m_modes[9] : m_modes[7]);
    if (m_selectedDocumentsListWidget->count() > chosenBefore)
        emit setMode(m_modes[12]);
}

void SelectDocumentsWidget::addAll()
{
    m_unselectedDocumentsListWidget->selectAll();
    add();
}

void SelectDocumentsWidget::remove()
{
    const QList<QListWidgetItem *> items = m_selectedDocumentsListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int candidatesBefore = m_unselectedDocumentsListWidget->count();
    for (const QListWidgetItem *item : items)
        includeDocument(listitem::GetRecord<vuka::data::Document>(*item, ItemRole::Document));
    qDeleteAll(items);
    emit setMode(m_selectedDocumentsListWidget->count() > 0 ? m_modes[13] : m_modes[11]);
    if (m_unselectedDocumentsListWidget->count() > candidatesBefore)
        emit setMode(m_modes[8]);
}

void SelectDocumentsWidget::removeAll()
{
    m_selectedDocumentsListWidget->selectAll();
    remove();
}

void SelectDocumentsWidget::enterMode(int mode)
{
    if (mode == m_modes[2])
        m_foldersListWidget->setFocus(Qt::OtherFocusReason);
}

void SelectDocumentsWidget::leaveMode(int) {}
