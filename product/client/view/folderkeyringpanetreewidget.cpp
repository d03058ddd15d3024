/*
 * Describes what a folder key's row looks like and supplies its texts, while the keyring tree it
 * derives from builds, edits and finds the rows. The public methods pass a key or user id straight
 * to that base under folder key names. The free functions at the end do the same for callers that
 * hold only a tree item.
 */
#include "product/client/view/folderkeyringpanetreewidget.h"

namespace {

using Tree = AbstractKeyringPaneTreeWidget;
using Bit = Tree::Bit;

// Columns, groups and check rows of a folder key row, with the row kinds
// and the bit each check row shows.
const Tree::Layout RowLayout{
    {"User", "Active", "Hours", "Region", "Duration", "Expiration"},
    {
        {2,
         Tree::NameColumn,
         "Permissions",
         {
             {3, "View", Bit{Bit::Permission, FolderKeyProxy::PermissionViewFolderContents}},
             {4, "Search", Bit{Bit::Permission, FolderKeyProxy::PermissionSearchFolderContents}},
         }},
        {5, Tree::ActiveColumn, "Days", Tree::dayRows(6)},
        {13, Tree::ActiveColumn, "Months", Tree::monthRows(14)},
    }};

} // namespace

// Row kinds in RowLayout must not overlap, since an edited box is traced back to its bit by kind.
// Days take 6 to 12 and months 14 to 25, with 5 and 13 for their group rows.
FolderKeyringPaneTreeWidget::FolderKeyringPaneTreeWidget(QWidget *parent)
    : KeyringPaneTree(RowLayout, parent)
{
}

FolderKeyringPaneTreeWidget::~FolderKeyringPaneTreeWidget() = default;

void FolderKeyringPaneTreeWidget::addFolderKey(const vuka::data::FolderKey &folderKey)
{
    addKey(folderKey);
}

void FolderKeyringPaneTreeWidget::updateFolderKey(const vuka::data::FolderKey &folderKey)
{
    updateKey(folderKey);
}

// Reverting is an ordinary update, with the base key handed in as the new state.
void FolderKeyringPaneTreeWidget::revertFolderKey(const vuka::data::FolderKey &folderKeyBase)
{
    updateKey(folderKeyBase);
}

void FolderKeyringPaneTreeWidget::deleteFolderKey(int userId)
{
    deleteKeyRow(userId);
}

void FolderKeyringPaneTreeWidget::folderKeyChanged(QTreeWidgetItem *item, int column)
{
    keyRowChanged(item, column);
}

QStringList FolderKeyringPaneTreeWidget::cellTexts(const QTreeWidgetItem *keyRow) const
{
    const vuka::data::FolderKey key = currentKey(keyRow);
    const FolderKeyReader reader(key);
    // The order is that of the headers from "Hours" to "Expiration"; "User" and "Active" are not
    // filled from here.
    return {QString::fromStdString(reader.activeHoursDisplay()),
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

QTreeWidgetItem *GetFolderKeyTreeWidgetItem(QTreeWidgetItem *item)
{
    return KeyringKeyRow(item);
}
