/*
 * Lists the folder keys the user holds and opens the folder of the chosen one. The base window
 * builds the actions and the tree and fetches the keys; this class supplies the texts and connects
 * the signals that carry keys and View switches to the tree. Opening needs no reply routes here,
 * since the base window creates the opener and calls it on the spot.
 */
#include "product/client/view/keyring/folderkeysview.h"

FolderKeysView::FolderKeysView(QWidget *parent)
    : KeyListWindow(parent)
{
    setObjectName(QStringLiteral("folderKeysView"));
    // The View actions' texts are this window's own.
    setUp(Texts{tr("FolderKeysViewTitle"), ":icons/32x32/folder_document_lock.png", "openFolderAction",
                tr("OpenFolder"), tr("OpenFolderStatusTip"), tr("OpenFolderToolTip"), tr("RefreshStatusTip"),
                tr("RefreshToolTip"), tr("ViewMonths"), tr("ViewMonthsStatusTip"), tr("ViewMonthsToolTip"),
                tr("ViewDays"), tr("ViewDaysStatusTip"), tr("ViewDaysToolTip"), tr("ViewPermissions"),
                tr("ViewPermissionsStatusTip"), tr("ViewPermissionsToolTip")});

    using T = FolderKeysPaneTreeWidget;
    connect(m_openAction, &QAction::triggered, this, &FolderKeysView::openFolder);
    connect(m_refreshAction, &QAction::triggered, this, &FolderKeysView::refresh);
    // triggered passes on the new check state, but only for the user's own switching. refreshKeys
    // unchecks these actions itself while it rebuilds the list, and that sends nothing to the
    // tree.
    connect(m_viewMonthsAction, &QAction::triggered, this, &FolderKeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &FolderKeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this, &FolderKeysView::viewPermissionsToggled);
    connect(this, &FolderKeysView::addFolderKey, m_tree, &T::addFolderKey);
    connect(this, &FolderKeysView::resizeColumnsToContents, m_tree, &T::resizeColumnsToContents);
    connect(this, &FolderKeysView::viewPermissionsToggled, m_tree, &T::viewPermissionsToggled);
    connect(this, &FolderKeysView::viewDaysToggled, m_tree, &T::viewDaysToggled);
    connect(this, &FolderKeysView::viewMonthsToggled, m_tree, &T::viewMonthsToggled);
    // The signals must be connected by now, or the keys of this first listing would reach no row.
    refresh();
}

FolderKeysView::~FolderKeysView()
{
    storeGeometry();
}

void FolderKeysView::openFolder()
{
    openCurrentKey();
}

void FolderKeysView::refresh()
{
    // Once a listing has succeeded, a failed refresh keeps the rows already shown.
    refreshKeys();
}
