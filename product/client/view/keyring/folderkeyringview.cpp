/*
 * Ties the generic keyring window to folder keys. The base window reports a key added, updated,
 * reverted or deleted through the virtual methods, which emit this window's signals, and the
 * constructor connects these to the tree's slots. The New action runs the folder key wizard, and
 * the delete texts word the question asked before a key is removed.
 */
#include "product/client/view/keyring/folderkeyringview.h"

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/createfolderkeywizard.h"

FolderKeyringView::FolderKeyringView(int folderId, const QString &folderName, QWidget *parent)
    : KeyringWindow(folderId, folderName, parent)
    , m_newAction(createNewAction(tr("New"), tr("NewStatusTip"), tr("NewToolTip")))
{
    setObjectName(QStringLiteral("folderKeyringView"));
    // A second arg() chained here would also replace a %1 occurring in the folder's own name.
    setUpWindow(QStringLiteral("%1 Folder Keyring").arg(outsidetext::Isolated(folderName)));

    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    placeNewAction(m_newAction);

    connect(m_newAction, &QAction::triggered, this, &FolderKeyringView::newKey);
    using T = FolderKeyringPaneTreeWidget;
    connect(this, &FolderKeyringView::addFolderKey, m_tree, &T::addFolderKey);
    connect(this, &FolderKeyringView::updateFolderKey, m_tree, &T::updateFolderKey);
    connect(this, &FolderKeyringView::revertFolderKey, m_tree, &T::revertFolderKey);
    connect(this, &FolderKeyringView::deleteFolderKey, m_tree, &T::deleteFolderKey);
    // toggled also fires when code changes the check mark, so the tree follows the action however
    // it was switched.
    connect(m_viewMonthsAction, &QAction::toggled, m_tree, &T::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::toggled, m_tree, &T::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::toggled, m_tree, &T::viewPermissionsToggled);
}

FolderKeyringView::~FolderKeyringView()
{
    storeGeometry();
}

void FolderKeyringView::newKey()
{
    // The lambda lets the generic newKeys collect the keys without knowing this wizard's own
    // method for them.
    newKeys(new CreateFolderKeyWizard(m_recordId, m_recordName, this),
            [](CreateFolderKeyWizard &wizard) { return wizard.folderKeys(); });
}

QString FolderKeyringView::deleteQuestion() const
{
    return tr("DeleteFolderKeyConfirmationWindowTitle");
}

QString FolderKeyringView::deleteQuestionDetail(const QString &granteeName) const
{
    // A translation without a place marker would lose the name, as arg() then leaves the text
    // unchanged.
    return tr("DeleteFolderKeyConfirmation").arg(outsidetext::Name(granteeName, Qt::PlainText));
}
