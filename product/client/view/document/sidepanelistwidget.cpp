/*
 * Lists two fixed entries, the home folder and the home groups, followed by shortcuts to folders,
 * group keys, users and folder keys. Each entry's type says which record it carries, and tell()
 * turns an entry into signals from that type: a click announces the selection and opens the entry,
 * while reselect() only announces it. Shortcuts are found again by type and record id, which keeps
 * them unique and lets renames and removals reach them. Documents and folders dropped on a folder
 * entry leave as move signals; the list itself does not change.
 */
#include "product/client/view/document/sidepanelistwidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>

#include "consistency.h"
#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "core/proxy/folderkeyreader.h"
#include "database/lib/dbid.h"
#include "gui/content/iconcache.h"
#include "gui/rules/recordmime.h"
#include "product/client/view/document/browseritem.h"
#include "schema/metatypes.h"

namespace vd = vuka::data;

SidePaneListWidget::SidePaneListWidget(QWidget *parent)
    : AbstractSidePaneListWidget(parent)
{
    setObjectName(QStringLiteral("sidePane"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);

    vd::Folder home;
    const vd::User &user = Registry::instance().getUser();
    // The home entry carries a record with just an id, 0 if the user has no folder of their own;
    // tell() and dropEvent read it like that of any folder entry.
    home.set_folder_id(user.has_user_folder_id() ? user.user_folder_id() : 0);
    auto *homeFolder = new QListWidgetItem(iconcache::Icon(browseritem::HomeFolderIcon),
                                           Linguist::tr("HomeFolder"), this, ItemType::HomeFolder);
    listitem::SetRecord(*homeFolder, ItemRole::Folder, home);
    new QListWidgetItem(iconcache::Icon(browseritem::HomeGroupsIcon), Linguist::tr("HomeGroups"),
                        this, ItemType::HomeGroups);

    // Opening hangs on the click, not on the current item: the setCurrentItem calls below
    // highlight an entry without going through open().
    connect(this, &QListWidget::itemClicked, this, &SidePaneListWidget::open);
}

QListWidgetItem *SidePaneListWidget::getSelectedListWidgetItemType(ItemType::Value type) const
{
    QListWidgetItem *item = getSelectedListWidgetItem();
    return item != nullptr && item->type() == type ? item : nullptr;
}

// A persistent index follows its entry when rows are added or removed above it and turns invalid
// when the entry goes, which reselect() relies on.
QPersistentModelIndex SidePaneListWidget::selectedEntry() const
{
    QListWidgetItem *selected = getSelectedListWidgetItem();
    return selected == nullptr ? QPersistentModelIndex() : QPersistentModelIndex(indexFromItem(selected));
}

bool SidePaneListWidget::reselect(const QPersistentModelIndex &entry)
{
    QListWidgetItem *found = entry.isValid() ? itemFromIndex(entry) : nullptr;
    if (found == nullptr) {
        // With the entry gone nothing may stay highlighted, so both the current item and the
        // selection are dropped, and no signal is sent from here.
        setCurrentItem(nullptr);
        clearSelection();
        return false;
    }
    setCurrentItem(found);
    tell(found, false);
    return true;
}

void SidePaneListWidget::open(QListWidgetItem *item)
{
    tell(item, true);
}

void SidePaneListWidget::tell(QListWidgetItem *item, const bool opening)
{
    if (item == nullptr)
        return;
    switch (item->type()) {
    case ItemType::HomeFolder:
        emit folderShortcutItemSelected(listitem::GetRecord<vd::Folder>(*item, ItemRole::Folder));
        if (opening)
            emit openHomeFolder();
        break;
    case ItemType::Folder: {
        // Copied out before the first signal, so the second does not need the item any more, even
        // if a slot has removed it meanwhile. The cases below do the same.
        const auto folder = listitem::GetRecord<vd::Folder>(*item, ItemRole::Folder);
        emit folderShortcutItemSelected(folder);
        if (opening)
            emit openFolder(folder);
        break;
    }
    case ItemType::FolderKey: {
        const auto key = listitem::GetRecord<vd::FolderKey>(*item, ItemRole::FolderKey);
        emit folderKeyShortcutItemSelected(key);
        if (opening)
            emit openFolderKey(key);
        break;
    }
    case ItemType::HomeGroups:
        // This entry stands for no single group, so an empty key is sent in place of a record.
        emit groupKeyItemSelected(vd::GroupKey());
        if (opening)
            emit openHomeGroups();
        break;
    case ItemType::GroupKey: {
        const auto key = listitem::GetRecord<vd::GroupKey>(*item, ItemRole::GroupKey);
        emit groupKeyItemSelected(key);
        if (opening)
            emit openGroupKey(key);
        break;
    }
    case ItemType::User: {
        const auto user = listitem::GetRecord<vd::User>(*item, ItemRole::User);
        emit userItemSelected(user);
        if (opening)
            emit openUser(user);
        break;
    }
    default:
        break;
    }
}

// Walks the rows and returns the first match, or null. The type must match as well as the id,
// since a folder 7 and a user 7 may both be listed; the home folder has a type of its own and is
// never found as a folder shortcut.
QListWidgetItem *SidePaneListWidget::findShortcut(int type, int id) const
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *entry = item(row);
        if (entry->type() != type)
            continue;
        if (type == ItemType::FolderKey && !entry->data(ItemRole::FolderKey).canConvert<vd::FolderKey>())
            continue;
        if (DbId(browseritem::recordId(*entry)) == id)
            return entry;
    }
    return nullptr;
}

template <typename Record>
QListWidgetItem *SidePaneListWidget::addShortcut(const Record &record)
{
    // The entry is built first because its type steers the search. Until addItem hands it to the
    // list it belongs to this method, which must delete it when the record is already listed. The
    // entry found then keeps its old record; nothing is merged from the new one.
    QListWidgetItem *entry = browseritem::makeItem(record);
    QListWidgetItem *found = findShortcut(entry->type(), browseritem::recordId(record));
    if (found != nullptr) {
        delete entry;
        return found;
    }
    addItem(entry);
    return entry;
}

void SidePaneListWidget::addFolderShortcutItem(const vd::Folder &folder)
{
    setCurrentItem(addShortcut(folder));
}

void SidePaneListWidget::addGroupKeyShortcutItem(const vd::GroupKey &key)
{
    setCurrentItem(addShortcut(key));
}

void SidePaneListWidget::addUserShortcutItem(const vd::User &user)
{
    QListWidgetItem *entry = addShortcut(user);
    const DbId iUserId(browseritem::recordId(*entry));
    if (!BRINDLEX_CHECK(!iUserId.null()))
        return;
    setCurrentItem(entry);
}

void SidePaneListWidget::addFolderKeyShortcutItem(const vd::FolderKey &key)
{
    QListWidgetItem *entry = addShortcut(key);
    // An inactive key is listed but disabled, also when its entry was there before, and the
    // current entry stays as it was.
    if (FolderKeyReader(key).inactive()) {
        entry->setFlags(entry->flags() & ~Qt::ItemIsEnabled);
        return;
    }
    setCurrentItem(entry);
}

// Replaces the whole stored record, unlike the rename and redescribe methods, which change one
// field. A key without a shortcut is passed over.
void SidePaneListWidget::updateFolderKeyShortcutItem(const vd::FolderKey &key)
{
    if (QListWidgetItem *entry = findShortcut(ItemType::FolderKey, browseritem::recordId(key)))
        listitem::SetRecord(*entry, ItemRole::FolderKey, key);
}

void SidePaneListWidget::renameFolderShortcutItem(const vd::Folder &folder)
{
    QListWidgetItem *entry = findShortcut(ItemType::Folder, folder.folder_id());
    if (entry == nullptr)
        return;
    // Only the name is taken over, so the stored description and other fields survive whatever the
    // argument holds. The record must change along with the text, because tell() sends the record.
    auto stored = listitem::GetRecord<vd::Folder>(*entry, ItemRole::Folder);
    stored.set_folder_name(folder.folder_name());
    listitem::SetRecord(*entry, ItemRole::Folder, stored);
    entry->setText(QString::fromStdString(folder.folder_name()));
}

void SidePaneListWidget::redescribeFolderShortcutItem(const vd::Folder &folder)
{
    QListWidgetItem *entry = findShortcut(ItemType::Folder, folder.folder_id());
    if (entry == nullptr)
        return;
    auto stored = listitem::GetRecord<vd::Folder>(*entry, ItemRole::Folder);
    // As in renaming, one field is merged into the stored record, and the tooltip follows it.
    stored.set_folder_description(folder.folder_description());
    listitem::SetRecord(*entry, ItemRole::Folder, stored);
    entry->setToolTip(browseritem::toolTip(folder.folder_description()));
}

void SidePaneListWidget::removeFolderShortcutItem(int folderId)
{
    // Deleting an item also takes it out of its list, and deleting null does nothing, so a folder
    // without a shortcut needs no check.
    delete findShortcut(ItemType::Folder, folderId);
}

// Left empty so that no menu opens over this pane.
void SidePaneListWidget::contextMenuEvent(QContextMenuEvent *) {}

// Only this process's own drags, moved from the main pane of a browser.
bool SidePaneListWidget::qualifies(const QDropEvent *event) const
{
    const auto *source = qobject_cast<const QListWidget *>(browseritem::dragSource(*event));
    // A drag that proposes a copy is refused even if it carries a document or folder, as the drop
    // can only end in a move signal.
    return source != nullptr && source != this && event->proposedAction() == Qt::MoveAction &&
           (recordmime::offersDocument(event->mimeData()) || recordmime::offersFolder(event->mimeData()));
}

QListWidgetItem *SidePaneListWidget::folderEntryAt(const QPointF &position) const
{
    QListWidgetItem *entry = itemAt(position.toPoint());
    // Only these two types carry the folder record that dropEvent reads its target from; blank
    // space and other entries give null.
    if (entry == nullptr || (entry->type() != ItemType::HomeFolder && entry->type() != ItemType::Folder))
        return nullptr;
    return entry;
}

void SidePaneListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // The position is not checked yet: a widget that refuses the enter event gets no move events,
    // so a drag entering over a group entry could never reach a folder.
    if (qualifies(event))
        event->accept();
    else
        event->ignore();
}

void SidePaneListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (qualifies(event) && folderEntryAt(event->position()) != nullptr)
        event->accept();
    else
        event->ignore();
}

void SidePaneListWidget::dropEvent(QDropEvent *event)
{
    // Refused up front and accepted only once a move signal has gone out, so every early exit
    // leaves the drop refused. The base class is not called, which keeps Qt from inserting the
    // dropped data as a new row.
    event->ignore();
    QListWidgetItem *entry = qualifies(event) ? folderEntryAt(event->position()) : nullptr;
    if (entry == nullptr)
        return;
    const int target = listitem::GetRecord<vd::Folder>(*entry, ItemRole::Folder).folder_id();
    const QMimeData *data = event->mimeData();
    // A document goes before a folder when both are offered, and if it cannot be read the folder
    // is not tried. Dropped on the entry of folder 12, a document leaves as moveDocument(document,
    // 12).
    if (recordmime::offersDocument(data)) {
        if (const auto document = recordmime::documentFrom(data)) {
            emit moveDocument(*document, target);
            event->accept();
        }
    } else if (const auto folder = recordmime::folderFrom(data)) {
        emit moveFolder(*folder, target);
        event->accept();
    }
}

QModelIndex SidePaneListWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // An invalid index keeps the arrow keys from moving the current entry; they would highlight
    // one without opening it, since opening needs a click.
    return QModelIndex();
}
