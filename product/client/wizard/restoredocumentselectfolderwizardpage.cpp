/*
 * Walks the folder tree one level at a time to find a target folder for the restored document.
 * Each move goes through showFolder, which lists the folders inside one folder and changes the
 * back and forward lists only if the listing succeeded. validatePage takes the selected folder, or
 * the home folder when none is selected, checks the document's name against its content and stores
 * the folder's id and name in the wizard's properties. It needs the document property that the
 * page for choosing a document has stored before.
 */
#include "product/client/wizard/restoredocumentselectfolderwizardpage.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/content/iconcache.h"
#include "gui/list/isolatingitemdelegate.h"
#include "gui/list/listitem.h"
#include "gui/rules/textdoor.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "product/client/wizard/restoredocumentwizard.h"
#include "product/client/wizard/wizardicons.h"
#include "product/client/wizard/wizardwarning.h"
#include "schema/metatypes.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

RestoreDocumentSelectFolderWizardPage::RestoreDocumentSelectFolderWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_folderListWidget(new QListWidget(this))
    , m_backToolButton(new QToolButton(this))
    , m_homeToolButton(new QToolButton(this))
    , m_forwardToolButton(new QToolButton(this))
{
    textdoor::Close(*m_folderListWidget);
    setTitle(tr("RestoreDocumentSelectFolderWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentSelectFolderWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Folder)));
    m_folderListWidget->setObjectName(QStringLiteral("folderListWidget"));
    m_folderListWidget->setItemDelegate(new IsolatingItemDelegate(m_folderListWidget));
    m_backToolButton->setObjectName(QStringLiteral("backToolButton"));
    m_homeToolButton->setObjectName(QStringLiteral("homeToolButton"));
    m_forwardToolButton->setObjectName(QStringLiteral("forwardToolButton"));
    m_backToolButton->setArrowType(Qt::LeftArrow);
    m_homeToolButton->setIcon(iconcache::Icon(wizardicons::Home));
    m_forwardToolButton->setArrowType(Qt::RightArrow);

    auto *buttons = new QHBoxLayout;
    // With the one added in the loop, three stretches stand before the first button, one between
    // neighbours and three after the last, which centres the row.
    buttons->addStretch();
    buttons->addStretch();
    for (QToolButton *button : {m_backToolButton, m_homeToolButton, m_forwardToolButton}) {
        buttons->addStretch();
        buttons->addWidget(button);
    }
    for (int i = 0; i < 3; ++i)
        buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_folderListWidget);

    connect(m_backToolButton, &QToolButton::clicked, this,
            &RestoreDocumentSelectFolderWizardPage::undoSelectFolder);
    connect(m_homeToolButton, &QToolButton::clicked, this,
            &RestoreDocumentSelectFolderWizardPage::selectHomeFolder);
    connect(m_forwardToolButton, &QToolButton::clicked, this,
            &RestoreDocumentSelectFolderWizardPage::redoSelectFolder);
    connect(m_folderListWidget, &QListWidget::itemClicked, this,
            &RestoreDocumentSelectFolderWizardPage::folderItemClicked);
    connect(m_folderListWidget, &QListWidget::itemDoubleClicked, this,
            &RestoreDocumentSelectFolderWizardPage::folderItemDoubleClicked);
}

RestoreDocumentSelectFolderWizardPage::~RestoreDocumentSelectFolderWizardPage() = default;

// Starts over at the home folder. If the very first listing fails, m_backList stays empty and
// nothing is selected, so the page is incomplete until a listing succeeds, for example through the
// home button.
void RestoreDocumentSelectFolderWizardPage::initializePage()
{
    selectHomeFolder();
}

void RestoreDocumentSelectFolderWizardPage::showFolder(int folderId, const std::function<void()> &moveHistory)
{
    const QPointer<RestoreDocumentSelectFolderWizardPage> self(this);
    vuka::data::SelectFolderRequest request;
    request.set_folder_parent_id(folderId);
    vuka::data::SelectFolderReply reply;
    if (RestoreDocumentWizard::Listed(this, network::DirectJudged(common::Opcode::SelectFolder,
                                                                  common::Opcode::Default, request, reply))) {
        // Emptied only once the reply has come. This deletes the items, so a caller must not use
        // an item of the list after a successful call.
        m_folderListWidget->clear();
        for (const vuka::data::Folder &folder : reply.folder()) {
            auto *item =
                new QListWidgetItem(iconcache::Icon(wizardicons::Folder),
                                    QString::fromStdString(folder.folder_name()), nullptr, ItemType::Folder);
            listitem::SetRecord(*item, ItemRole::Folder, folder);
            m_folderListWidget->addItem(item);
        }
        // Reached only when no failure box was shown, so the callbacks can work on the page's
        // lists.
        moveHistory();
    }
    // The page may have ended under the box of a failed listing.
    if (self)
        emit completeChanged();
}

void RestoreDocumentSelectFolderWizardPage::selectFolder(int folderId)
{
    showFolder(folderId, [this, folderId] { m_backList.append(folderId); });
}

void RestoreDocumentSelectFolderWizardPage::selectHomeFolder()
{
    const int homeFolderId = RestoreDocumentWizard::HomeFolderId();
    // A new walk begins with one entry in the back list and none in the forward list, which is the
    // state isHomeFolderSelected looks for.
    showFolder(homeFolderId, [this, homeFolderId] {
        m_backList = {homeFolderId};
        m_forwardList.clear();
    });
}

void RestoreDocumentSelectFolderWizardPage::undoSelectFolder()
{
    // The last entry is the folder shown, so going back needs a second one. With 3, 8, 12 in the
    // back list the folders in 8 are listed, then 12 moves to the forward list and 3, 8 remain.
    if (m_backList.size() < 2)
        return;
    showFolder(m_backList.at(m_backList.size() - 2), [this] { m_forwardList.append(m_backList.takeLast()); });
}

void RestoreDocumentSelectFolderWizardPage::redoSelectFolder()
{
    if (m_forwardList.isEmpty())
        return;
    // The reverse of undoSelectFolder: with 12 last in the forward list, the folders in 12 are
    // listed and 12 returns to the end of the back list. A failed listing leaves both lists alone,
    // so the step can be tried again.
    const int folderId = m_forwardList.last();
    showFolder(folderId, [this, folderId] {
        m_forwardList.removeLast();
        m_backList.append(folderId);
    });
}

void RestoreDocumentSelectFolderWizardPage::folderItemClicked(QListWidgetItem *)
{
    // A click can change the selection, on which isComplete depends.
    emit completeChanged();
}

void RestoreDocumentSelectFolderWizardPage::folderItemDoubleClicked(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    // The record is copied out first, because a successful listing deletes the item that was
    // double-clicked.
    const vuka::data::Folder folder = listitem::GetRecord<vuka::data::Folder>(*item, ItemRole::Folder);
    selectFolder(folder.has_folder_id() ? folder.folder_id() : 0);
}

bool RestoreDocumentSelectFolderWizardPage::isHomeFolderSelected() const
{
    return m_backList.size() == 1 && m_forwardList.isEmpty();
}

bool RestoreDocumentSelectFolderWizardPage::isComplete() const
{
    // In the home folder's starting state nothing needs to be selected, as the home folder itself
    // can be the target. Otherwise one folder must be.
    return isHomeFolderSelected() || m_folderListWidget->selectedItems().size() == 1;
}

bool RestoreDocumentSelectFolderWizardPage::validatePage()
{
    QWizard *owner = wizard();
    const int homeFolderId = RestoreDocumentWizard::HomeFolderId();
    // Stays the target when no folder is selected. isComplete accepts an empty selection only in
    // the home folder's starting state, so a deeper folder that is merely shown is not taken for
    // the home folder.
    int target = homeFolderId;
    const QList<QListWidgetItem *> selected = m_folderListWidget->selectedItems();
    if (!selected.isEmpty()) {
        const QVariant value = selected.front()->data(ItemRole::Folder);
        if (!value.canConvert<vuka::data::Folder>())
            return false;
        const auto folder = value.value<vuka::data::Folder>();
        target = folder.has_folder_id() ? folder.folder_id() : 0;
    }
    const auto document =
        owner->property(RestoreDocumentWizard::DocumentProperty).value<vuka::data::Document>();
    // A look-up that failed was told, and the page stays (it may have ended
    // under the box); the folder is stored only when the page goes on.
    const std::optional<bool> taken =
        RestoreDocumentWizard::IsFolderParentOfDocumentName(this, target, document.document_name());
    if (!taken)
        return false;
    if (*taken) {
        wizardwarning::show(this, tr("FolderIsParentOfDocumentWithNameOfDocumentToBeRestored"));
        return false;
    }
    // The home folder needs no further look-up and is stored with an empty name.
    if (target == homeFolderId) {
        owner->setProperty(RestoreDocumentWizard::DocumentFolderIdProperty, homeFolderId);
        owner->setProperty(RestoreDocumentWizard::DocumentFolderNameProperty, QString());
        return true;
    }
    // Looked up anew, since the folder may have vanished after it was listed; one that is not
    // found comes back without a name. Nothing has been stored up to here, so a refusal leaves the
    // properties as they were.
    const std::optional<vuka::data::Folder> folder = RestoreDocumentWizard::GetFolder(this, target);
    if (!folder || folder->folder_name().empty())
        return false;
    owner->setProperty(RestoreDocumentWizard::DocumentFolderIdProperty, folder->folder_id());
    owner->setProperty(RestoreDocumentWizard::DocumentFolderNameProperty,
                       QString::fromStdString(folder->folder_name()));
    return true;
}
