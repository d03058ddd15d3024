/*
 * Shows the keys granted on a folder as editable rows, passing the calls for folder keys on to the
 * generic keyring pane. The slots add, replace and remove rows, and columnTexts supplies a row's
 * cells from the key stored in it. rowLayout describes the groups below a key row and also serves
 * the read-only list of folder keys, so a change to it alters both panes.
 */
#include "product/client/view/keyring/folderkeyringpanetreewidget.h"

namespace {

using Tree = AbstractKeyringPaneTreeWidget;
using Bit = Tree::Bit;

// Counted from 0, Active is header 1, the cell columnTexts leaves empty; names and texts must keep
// the same order.
const Tree::Layout FolderKeyringRowLayout =
    FolderKeyringPaneTreeWidget::rowLayout({"User", "Active", "Hours", "Region", "Duration", "Expiration"},
                                           Tree::ActiveColumn, Tree::RowKindRole, false);

} // namespace

FolderKeyringPaneTreeWidget::FolderKeyringPaneTreeWidget(QWidget *parent)
    : KeyringPaneTree(FolderKeyringRowLayout, parent)
{
}

FolderKeyringPaneTreeWidget::~FolderKeyringPaneTreeWidget() = default;

// The groups and check rows of a folder key row, with the row kinds and the
// bit each check row shows; the Days and Months sit in the Active column.
AbstractKeyringPaneTreeWidget::Layout
FolderKeyringPaneTreeWidget::rowLayout(std::vector<const char *> headerKeys, int activeColumn, int kindRole,
                                       bool readOnly)
{
    // The row kinds run on without a gap: Permissions is 2 with check rows 3 and 4, Days is 5 with
    // its seven rows from 6 to 12, and Months is 13 with its rows from 14. A further permission
    // therefore cannot simply take 5, which is in use.
    return Layout{
        std::move(headerKeys),
        {
            {2,
             NameColumn,
             "Permissions",
             {
                 {3, "View", Bit{Bit::Permission, FolderKeyProxy::PermissionViewFolderContents}},
                 {4, "Search", Bit{Bit::Permission, FolderKeyProxy::PermissionSearchFolderContents}},
             }},
            {5, activeColumn, "Days", dayRows(6)},
            {13, activeColumn, "Months", monthRows(14)},
        },
        activeColumn,
        kindRole,
        readOnly};
}

void FolderKeyringPaneTreeWidget::addFolderKey(const vuka::data::FolderKey &folderKey)
{
    addKey(folderKey);
}

void FolderKeyringPaneTreeWidget::updateFolderKey(const vuka::data::FolderKey &folderKey)
{
    updateKey(folderKey);
}

void FolderKeyringPaneTreeWidget::revertFolderKey(const vuka::data::FolderKey &folderKeyBase)
{
    // Works just like an update: the caller passes in the saved key, and the row is not asked for
    // its own base key.
    updateKey(folderKeyBase);
}

void FolderKeyringPaneTreeWidget::deleteFolderKey(int userId)
{
    // The grantee's user ID is enough to find the row, as the folder is the same for the whole
    // pane.
    deleteKeyRow(userId);
}

void FolderKeyringPaneTreeWidget::folderKeyChanged(QTreeWidgetItem *item, int column)
{
    keyRowChanged(item, column);
}

QStringList FolderKeyringPaneTreeWidget::columnTexts(const QTreeWidgetItem *keyRow) const
{
    // Keep this a named local: key is a reference obtained from it, and the reader works on that
    // key.
    const HeldKeyringKey<vuka::data::FolderKey> held(keyRow, KeyRole);
    const vuka::data::FolderKey &key = held.key();
    const FolderKeyReader reader(key);
    return {QString::fromStdString(reader.userDisplayNameAlphabetical()),
            QString(),
            QString::fromStdString(reader.activeHoursDisplay()),
            QString::fromStdString(reader.activeRegion()),
            QString::fromStdString(reader.sessionDurationDisplay()),
            QString::fromStdString(reader.expirationDateDisplay())};
}

vuka::data::FolderKey GetFolderKey(QTreeWidgetItem *item)
{
    return FolderKeyringPaneTreeWidget::currentKey(item);
}

vuka::data::FolderKey GetFolderKeyBase(QTreeWidgetItem *item)
{
    return FolderKeyringPaneTreeWidget::baseKey(item);
}

bool IsFolderKeyTreeWidgetItem(const QTreeWidgetItem *item)
{
    return IsKeyringKeyRow(item);
}

// Leads from a row inside a group to the key row above it.
QTreeWidgetItem *GetFolderKeyTreeWidgetItem(QTreeWidgetItem *item)
{
    return KeyringKeyRow(item);
}
