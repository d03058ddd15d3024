/*
 * Lists the folder keys the user holds, one read-only row for each key added. The groups come from
 * the owner's pane through rowLayout, with two leading columns, Owner and Folder, in place of
 * User.
 */
#include "product/client/view/keyring/folderkeyspanetreewidget.h"

#include "product/client/view/keyring/folderkeyringpanetreewidget.h"

namespace {

using Tree = AbstractKeyringPaneTreeWidget;

// Index of "Active" in the headers below, counted from 0: Owner 0, Folder 1, Active 2. columnTexts
// leaves the same cell empty, so all three must move together.
constexpr int FolderKeyActiveColumn = 2;
const Tree::Layout FolderKeysRowLayout = FolderKeyringPaneTreeWidget::rowLayout(
    {"Owner", "Folder", "Active", "Hours", "Region", "Duration", "Expiration"}, FolderKeyActiveColumn,
    FolderKeysPaneTreeWidget::ListKindRole, true);

} // namespace

FolderKeysPaneTreeWidget::FolderKeysPaneTreeWidget(QWidget *parent)
    : KeyListPaneTree(FolderKeysRowLayout, parent)
{
}

FolderKeysPaneTreeWidget::~FolderKeysPaneTreeWidget() = default;

void FolderKeysPaneTreeWidget::addFolderKey(const vuka::data::FolderKey &folderKey)
{
    // Appends a row without looking for an existing one; refreshing avoids duplicates by clearing
    // the tree first.
    addKey(folderKey);
}

QStringList FolderKeysPaneTreeWidget::columnTexts(const QTreeWidgetItem *keyRow) const
{
    const HeldKeyringKey<vuka::data::FolderKey> held(keyRow, ListKeyRole);
    const vuka::data::FolderKey &key = held.key();
    const FolderKeyReader reader(key);
    return {QString::fromStdString(reader.ownerDisplayNameAlphabetical()),
            QString::fromStdString(reader.folderName()),
            QString(),
            QString::fromStdString(reader.activeHoursDisplay()),
            QString::fromStdString(reader.activeRegion()),
            QString::fromStdString(reader.sessionDurationDisplay()),
            QString::fromStdString(reader.expirationDateDisplay())};
}
