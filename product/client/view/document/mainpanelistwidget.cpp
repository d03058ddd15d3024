/*
 * Shows folders, documents, keys and users as rows of a list, with the record stored in the row,
 * and turns gestures on the rows into signals. The add, update and remove methods find a row
 * through an index over item type and record id, which has to change together with the list.
 * Selection, activation, the context menu and drags read the record back from the row; no gesture
 * adds or removes a row itself. Menu actions carry an opcode as their tag, which leads back to the
 * same methods that serve the other gestures.
 */
#include "product/client/view/document/mainpanelistwidget.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/timezonedatabase.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeyvalidator.h"
#include "core/proxy/keyconditions.h"
#include "gui/content/iconcache.h"
#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "network/codes.h"
#include "product/client/view/document/browseritem.h"
#include "product/client/view/document/documentbrowserview.h"
#include "schema/metatypes.h"

namespace vd = vuka::data;
using common::Opcode;

namespace {

constexpr char CopyIcon[] = ":icons/32x32/copy.png";
constexpr char DeleteIcon[] = ":icons/32x32/folder_document_delete.png";
constexpr char RenameIcon[] = ":icons/32x32/text_field.png";
constexpr char RedescribeIcon[] = ":icons/32x32/tool_tip.png";
constexpr char KeyringIcon[] = ":icons/32x32/keys.png";

// Every condition that keeps a key from being opened now.
constexpr std::uint64_t BlockingConditions =
    KeyConditions::ConditionNotActive | KeyConditions::ConditionNotActiveMonth |
    KeyConditions::ConditionNotActiveDay | KeyConditions::ConditionNotActiveNow |
    KeyConditions::ConditionHasExpiredDate | KeyConditions::ConditionViewPermissionDenied;
// The subset of the blocking conditions that addKeyItem explains with the KeyInactive tool tip.
constexpr std::uint64_t InactiveConditions =
    KeyConditions::ConditionNotActive | KeyConditions::ConditionNotActiveMonth |
    KeyConditions::ConditionNotActiveDay | KeyConditions::ConditionNotActiveNow;
// Leaves out the drag flag; startDrag turns keys away as well, since it packs just folders and
// documents.
constexpr Qt::ItemFlags UsableKeyFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// The action becomes a child of parent, so a menu that shows it can be deleted without taking it
// along. A null icon gives a plain text entry.
QAction *newAction(QObject *parent, const char *icon, const QString &text)
{
    auto *action = icon == nullptr ? new QAction(text, parent)
                                   : new QAction(iconcache::Icon(icon), text, parent);
    action->setIconVisibleInMenu(icon != nullptr);
    return action;
}

// The role has to match the item's type, as in Folder with ItemRole::Folder, so callers check
// type() before they read.
template <typename Record>
Record recordOf(const QListWidgetItem &item, int role)
{
    return listitem::GetRecord<Record>(item, role);
}

// Bit 0 of the key's properties marks it as new: properties 3 give 3 & 1 = 1, a new key, while 2
// gives 0.
bool isNewKey(const vd::FolderKey &key)
{
    return (FolderKeyReader(key).properties() & 0x1u) != 0;
}

// A document key whose properties field is not set counts as not new.
bool isNewKey(const vd::DocumentKey &key)
{
    return key.has_document_key_properties() && (key.document_key_properties() & 0x1u) != 0;
}

// font() returns a copy, so the changed font has to be set back on the item; its family and size
// stay as they were.
void setWeight(QListWidgetItem &item, QFont::Weight weight)
{
    QFont font = item.font();
    font.setWeight(weight);
    item.setFont(font);
}

} // namespace

// The six actions are made once and reused by each context menu, which gives them their tag just
// before it is shown.
MainPaneListWidget::MainPaneListWidget(QWidget *parent)
    : AbstractMainPaneListWidget(parent)
    , m_openAction(newAction(this, nullptr, Linguist::tr("Open")))
    , m_copyAction(newAction(this, CopyIcon, Linguist::tr("Copy")))
    , m_deleteAction(newAction(this, DeleteIcon, Linguist::tr("Delete")))
    , m_renameAction(newAction(this, RenameIcon, Linguist::tr("Rename")))
    , m_redescribeAction(newAction(this, RedescribeIcon, Linguist::tr("Redescribe")))
    , m_openKeyringAction(newAction(this, KeyringIcon, tr("OpenItemKeyring")))
{
    setObjectName(QStringLiteral("mainPane"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Without sorting, rows stay in the order in which they were added.
    setSortingEnabled(false);

    // openItem has a slot without arguments and one that takes the item, so the overload has to be
    // named for the connection.
    connect(this, &QListWidget::itemActivated, this,
            qOverload<QListWidgetItem *>(&MainPaneListWidget::openItem));
    connect(this, &QListWidget::itemSelectionChanged, this, &MainPaneListWidget::itemSelectionChanged);
}

// Packs the type into the upper 32 bits and the id into the lower 32, so equal ids of different
// types do not collide: type 2 with id 7 gives 2 * 4294967296 + 7 = 8589934599. Both go through
// uint32 first, because a negative id would otherwise extend its sign over the type's half.
MainPaneListWidget::IndexKey MainPaneListWidget::indexKey(int type, int id)
{
    return (static_cast<IndexKey>(static_cast<std::uint32_t>(type)) << 32) | static_cast<std::uint32_t>(id);
}

void MainPaneListWidget::clear()
{
    // The list deletes its items when it is cleared, so the index goes first and holds no pointer
    // to a deleted row.
    m_index.clear();
    QListWidget::clear();
}

QListWidgetItem *MainPaneListWidget::findItem(int type, int id) const
{
    return m_index.value(indexKey(type, id), nullptr);
}

// Takes ownership of the item. When its type and id are already listed, the first row stays, the
// new item is deleted and false is returned, so the caller must not touch the pointer after that.
bool MainPaneListWidget::appendUnlisted(QListWidgetItem *item, int id)
{
    const IndexKey key = indexKey(item->type(), id);
    if (m_index.contains(key)) {
        delete item;
        return false;
    }
    m_index.insert(key, item);
    addItem(item);
    return true;
}

// Removes the index entry first, because its key is worked out from the item. Deleting a
// QListWidgetItem also takes it out of its list, so no row has to be removed separately.
void MainPaneListWidget::removeListed(QListWidgetItem *item)
{
    m_index.remove(indexKey(item->type(), browseritem::recordId(*item)));
    delete item;
}

// ---- Items kept up to date by the browser ----

void MainPaneListWidget::addFolderItem(const vd::Folder &folder)
{
    appendUnlisted(browseritem::makeItem(folder), browseritem::recordId(folder));
}

void MainPaneListWidget::addDocumentItem(const vd::Document &document)
{
    appendUnlisted(browseritem::makeItem(document), browseritem::recordId(document));
}

void MainPaneListWidget::takeDocumentItem(vd::Document &&document)
{
    // The id is read before the move, since the moved-from document may no longer hold it.
    const int id = browseritem::recordId(document);
    appendUnlisted(browseritem::makeItem(std::move(document)), id);
}

void MainPaneListWidget::addGroupKeyItem(const vd::GroupKey &key)
{
    appendUnlisted(browseritem::makeItem(key), browseritem::recordId(key));
}

void MainPaneListWidget::addUserItem(const vd::User &user)
{
    appendUnlisted(browseritem::makeItem(user), browseritem::recordId(user));
}

// Removes the folder's own row, the rows of documents directly in it and the rows of folders whose
// parent it is. For folder 5 that means folder_id 5, document_folder_id 5 and folder_parent_id 5;
// other rows stay.
void MainPaneListWidget::removeFolderItem(int folderId)
{
    // The rows are gathered first and deleted afterwards. Deleting inside the loop would shift the
    // rows below: with row 1 gone, the old row 2 becomes row 1 and the loop, going on at 2, would
    // miss it.
    std::vector<QListWidgetItem *> gone;
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *entry = item(row);
        if (entry->type() == ItemType::Document) {
            if (recordOf<vd::Document>(*entry, ItemRole::Document).document_folder_id() == folderId)
                gone.push_back(entry);
        } else if (entry->type() == ItemType::Folder) {
            const auto folder = recordOf<vd::Folder>(*entry, ItemRole::Folder);
            if (folder.folder_id() == folderId || folder.folder_parent_id() == folderId)
                gone.push_back(entry);
        }
    }
    for (QListWidgetItem *entry : gone)
        removeListed(entry);
    // Sent even when no row matched, so the folder's shortcut goes although this pane is showing
    // something else.
    emit removeFolderShortcutItem(folderId);
}

// Changes the name alone in the stored record, so the other fields of the row's folder survive
// whatever the incoming record holds. The shortcut signal goes out whether or not the folder is
// listed here.
void MainPaneListWidget::renameFolderItem(const vd::Folder &folder)
{
    if (QListWidgetItem *entry = findItem(ItemType::Folder, folder.folder_id())) {
        auto stored = recordOf<vd::Folder>(*entry, ItemRole::Folder);
        stored.set_folder_name(folder.folder_name());
        listitem::SetRecord(*entry, ItemRole::Folder, stored);
        entry->setText(QString::fromStdString(folder.folder_name()));
    }
    emit renameFolderShortcutItem(folder);
}

// Works like renameFolderItem, but for the description, which shows as the row's tool tip.
void MainPaneListWidget::redescribeFolderItem(const vd::Folder &folder)
{
    if (QListWidgetItem *entry = findItem(ItemType::Folder, folder.folder_id())) {
        auto stored = recordOf<vd::Folder>(*entry, ItemRole::Folder);
        stored.set_folder_description(folder.folder_description());
        listitem::SetRecord(*entry, ItemRole::Folder, stored);
        entry->setToolTip(browseritem::toolTip(folder.folder_description()));
    }
    emit redescribeFolderShortcutItem(folder);
}

void MainPaneListWidget::removeDocumentItem(int documentId)
{
    if (QListWidgetItem *entry = findItem(ItemType::Document, documentId))
        removeListed(entry);
}

// A rename names only the fields it changed: the listed record keeps the
// fields an update leaves out, its text among them.
void MainPaneListWidget::updateDocumentItem(const vd::Document &document)
{
    QListWidgetItem *entry = findItem(ItemType::Document, document.document_id());
    if (entry == nullptr)
        return;
    auto stored = recordOf<vd::Document>(*entry, ItemRole::Document);
    // MergeFrom overwrites the fields that are set in the update and keeps the rest. The row's
    // text and tool tip are then taken from the merged record, not from the update, so a rename
    // without a description does not blank the tool tip.
    stored.MergeFrom(document);
    entry->setText(QString::fromStdString(stored.document_name()));
    entry->setToolTip(browseritem::toolTip(stored.document_description()));
    listitem::SetRecord(*entry, ItemRole::Document, stored);
}

// Adds a key or refreshes the listed one by the conditions the validator finds now. An expired key
// is not listed, and loses its row if it had one; a blocked key stays visible but disabled; any
// other can be selected, and is bold while new. Calling it again for a listed key brings its flags
// and weight up to date.
template <typename Key, typename Validator>
void MainPaneListWidget::addKeyItem(const Key &key, bool isNew)
{
    const std::uint64_t conditions =
        Validator(key, TimeZoneDatabase::instance().getTimeZoneDatabase()).conditions();
    const bool expired = (conditions & KeyConditions::ConditionHasExpiredDate) != 0;
    // A fresh item is built even for a key that is already listed, because its type is needed to
    // look the key up. Until appendUnlisted takes it, this method has to delete it on the way out.
    QListWidgetItem *entry = browseritem::makeItem(key);
    QListWidgetItem *listed = findItem(entry->type(), browseritem::recordId(key));
    if (listed != nullptr) {
        // A refreshed key keeps its text, stored key and tool tip.
        delete entry;
        if (expired) {
            removeListed(listed);
            return;
        }
        entry = listed;
    } else if (expired) {
        delete entry;
        return;
    } else {
        // The lookup above found no such row, so the item is always taken here and entry stays
        // valid below.
        appendUnlisted(entry, browseritem::recordId(key));
    }

    // The row is put back to plain and disabled first, so a key that was usable before does not
    // keep its bold type or flags when it is now blocked.
    setWeight(*entry, QFont::Normal);
    entry->setFlags(Qt::NoItemFlags);
    if ((conditions & BlockingConditions) != 0) {
        // A key that is both denied and inactive shows the denial, as that test comes first. The
        // expired condition needs no branch, since such a key has already left the method.
        if ((conditions & KeyConditions::ConditionViewPermissionDenied) != 0)
            entry->setToolTip(tr("KeyViewPermissionDenied"));
        else if ((conditions & InactiveConditions) != 0)
            entry->setToolTip(tr("KeyInactive"));
        // Returning before the weight is set means a new key that is blocked is not shown in bold.
        return;
    }
    if (isNew)
        setWeight(*entry, QFont::Bold);
    entry->setFlags(UsableKeyFlags);
}

void MainPaneListWidget::addFolderKeyItem(const vd::FolderKey &key)
{
    addKeyItem<vd::FolderKey, FolderKeyValidator>(key, isNewKey(key));
}

void MainPaneListWidget::addDocumentKeyItem(const vd::DocumentKey &key)
{
    addKeyItem<vd::DocumentKey, DocumentKeyValidator>(key, isNewKey(key));
}

// Replaces the whole stored key and the bold mark, but does not run the validator: flags and tool
// tip stay as addKeyItem left them. A key that is not listed is ignored.
void MainPaneListWidget::updateDocumentKeyItem(const vd::DocumentKey &key)
{
    QListWidgetItem *entry = findItem(ItemType::DocumentKey, browseritem::recordId(key));
    if (entry == nullptr)
        return;
    setWeight(*entry, isNewKey(key) ? QFont::Bold : QFont::Normal);
    listitem::SetRecord(*entry, ItemRole::DocumentKey, key);
}

// ---- Gestures on the selected item ----

void MainPaneListWidget::itemSelectionChanged()
{
    QListWidgetItem *selected = getSelectedListWidgetItem();
    if (selected == nullptr) {
        emit noItemSelected();
        return;
    }
    switch (selected->type()) {
    case ItemType::Folder:
        emit folderItemSelected(recordOf<vd::Folder>(*selected, ItemRole::Folder));
        break;
    case ItemType::FolderKey:
        emit folderKeyItemSelected(recordOf<vd::FolderKey>(*selected, ItemRole::FolderKey));
        break;
    case ItemType::Document:
        emit documentItemSelected(recordOf<vd::Document>(*selected, ItemRole::Document));
        break;
    case ItemType::DocumentKey:
        emit documentKeyItemSelected(recordOf<vd::DocumentKey>(*selected, ItemRole::DocumentKey));
        break;
    case ItemType::GroupKey:
        emit groupKeyItemSelected(recordOf<vd::GroupKey>(*selected, ItemRole::GroupKey));
        break;
    case ItemType::User:
        emit userItemSelected(recordOf<vd::User>(*selected, ItemRole::User));
        break;
    default:
        emit noItemSelected();
        break;
    }
}

// This and the five methods after it apply a gesture to the selected item. With nothing selected
// they pass null, which the overloads taking an item ignore.
void MainPaneListWidget::openItem()
{
    openItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::copyItem()
{
    copyItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::deleteItem()
{
    deleteItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::renameItem()
{
    renameItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::redescribeItem()
{
    redescribeItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::openItemKeyring()
{
    openItemKeyring(getSelectedListWidgetItem());
}

// For containers, which are folders, folder keys, group keys and users, the shortcut signal goes
// out before the opening one. Documents and document keys get no shortcut.
void MainPaneListWidget::openItem(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    switch (item->type()) {
    case ItemType::Folder: {
        const auto folder = recordOf<vd::Folder>(*item, ItemRole::Folder);
        // The record was copied out of the row beforehand, so the second signal does not depend on
        // the row still being there after the first one's receivers have run.
        emit addFolderShortcutItem(folder);
        emit openFolder(folder);
        break;
    }
    case ItemType::FolderKey: {
        const auto key = recordOf<vd::FolderKey>(*item, ItemRole::FolderKey);
        emit addFolderKeyShortcutItem(key);
        emit openFolderKey(key);
        break;
    }
    case ItemType::Document:
        emit openDocument(recordOf<vd::Document>(*item, ItemRole::Document));
        break;
    case ItemType::DocumentKey:
        emit openDocumentKey(recordOf<vd::DocumentKey>(*item, ItemRole::DocumentKey));
        break;
    case ItemType::GroupKey: {
        const auto key = recordOf<vd::GroupKey>(*item, ItemRole::GroupKey);
        emit addGroupKeyShortcutItem(key);
        emit openGroupKey(key);
        break;
    }
    case ItemType::User: {
        const auto user = recordOf<vd::User>(*item, ItemRole::User);
        emit addUserShortcutItem(user);
        emit openUser(user);
        break;
    }
    default:
        break;
    }
}

void MainPaneListWidget::copyItem(QListWidgetItem *item)
{
    if (item != nullptr && item->type() == ItemType::Document)
        emit copyDocument(recordOf<vd::Document>(*item, ItemRole::Document));
}

void MainPaneListWidget::deleteItem(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    if (item->type() == ItemType::Folder)
        emit deleteFolder(recordOf<vd::Folder>(*item, ItemRole::Folder));
    else if (item->type() == ItemType::Document)
        emit deleteDocument(recordOf<vd::Document>(*item, ItemRole::Document));
}

void MainPaneListWidget::renameItem(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    if (item->type() == ItemType::Folder)
        emit renameFolder(recordOf<vd::Folder>(*item, ItemRole::Folder));
    else if (item->type() == ItemType::Document)
        emit renameDocument(recordOf<vd::Document>(*item, ItemRole::Document));
}

void MainPaneListWidget::redescribeItem(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    if (item->type() == ItemType::Folder)
        emit redescribeFolder(recordOf<vd::Folder>(*item, ItemRole::Folder));
    else if (item->type() == ItemType::Document)
        emit redescribeDocument(recordOf<vd::Document>(*item, ItemRole::Document));
}

void MainPaneListWidget::openItemKeyring(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    if (item->type() == ItemType::Folder)
        emit openFolderKeyring(recordOf<vd::Folder>(*item, ItemRole::Folder));
    else if (item->type() == ItemType::Document)
        emit openDocumentKeyring(recordOf<vd::Document>(*item, ItemRole::Document));
}

// ---- Context menu ----

void MainPaneListWidget::applyTag(int tag, QListWidgetItem *item)
{
    switch (tag) {
    case Opcode::RenameFolder:
    case Opcode::RenameDocument:
        renameItem(item);
        break;
    case Opcode::RedescribeFolder:
    case Opcode::RedescribeDocument:
        redescribeItem(item);
        break;
    case Opcode::OpenUser:
    case Opcode::OpenGroupKey:
    case Opcode::OpenFolder:
    case Opcode::OpenFolderKeys:
    case Opcode::OpenDocument:
    case Opcode::OpenDocumentKey:
        openItem(item);
        break;
    case Opcode::DeleteDocument:
    case Opcode::DeleteFolder:
        deleteItem(item);
        break;
    case Opcode::CopyDocument:
        copyItem(item);
        break;
    case Opcode::SelectDocumentKey:
    case Opcode::SelectFolderKey:
        openItemKeyring(item);
        break;
    default:
        break;
    }
}

// With one row selected it builds a menu for that row's type; with none, a menu of the browser's
// own actions for the blank area.
void MainPaneListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    const QList<QListWidgetItem *> selected = selectedItems();
    auto *menu = new QMenu(this);
    // Freed here unless it is shown; a shown one is freed by execMenu.
    std::unique_ptr<QMenu> unshown(menu);
    if (selected.size() == 1) {
        QListWidgetItem *entry = selected.front();
        if (entry->isHidden())
            return;
        // The actions are shared between menus, so their enabled state is set anew here and their
        // tag in add, replacing what an earlier menu left.
        for (QAction *action :
             {m_openAction, m_deleteAction, m_renameAction, m_redescribeAction, m_openKeyringAction})
            action->setEnabled(true);
        auto add = [menu](QAction *action, int tag) {
            action->setData(tag);
            menu->addAction(action);
        };
        switch (entry->type()) {
        case ItemType::Folder:
            add(m_openAction, Opcode::OpenFolder);
            menu->addSeparator();
            add(m_deleteAction, Opcode::DeleteFolder);
            menu->addSeparator();
            add(m_renameAction, Opcode::RenameFolder);
            add(m_redescribeAction, Opcode::RedescribeFolder);
            menu->addSeparator();
            add(m_openKeyringAction, Opcode::SelectFolderKey);
            break;
        case ItemType::Document:
            add(m_openAction, Opcode::OpenDocument);
            menu->addSeparator();
            add(m_copyAction, Opcode::CopyDocument);
            menu->addSeparator();
            add(m_deleteAction, Opcode::DeleteDocument);
            menu->addSeparator();
            add(m_renameAction, Opcode::RenameDocument);
            add(m_redescribeAction, Opcode::RedescribeDocument);
            menu->addSeparator();
            add(m_openKeyringAction, Opcode::SelectDocumentKey);
            break;
        case ItemType::FolderKey:
            // Without the permission to view the contents nothing is added, and the empty menu is
            // then not shown at all.
            if (FolderKeyReader(recordOf<vd::FolderKey>(*entry, ItemRole::FolderKey))
                    .permission(FolderKeyProxy::PermissionViewFolderContents))
                add(m_openAction, Opcode::OpenFolderKeys);
            break;
        case ItemType::DocumentKey:
            if (DocumentKeyReader(recordOf<vd::DocumentKey>(*entry, ItemRole::DocumentKey))
                    .permission(DocumentKeyProxy::PermissionViewDocumentContents))
                add(m_openAction, Opcode::OpenDocumentKey);
            break;
        case ItemType::GroupKey:
            add(m_openAction, Opcode::OpenGroupKey);
            break;
        case ItemType::User:
            add(m_openAction, Opcode::OpenUser);
            break;
        default:
            return;
        }
        if (menu->isEmpty())
            return;
        // Ownership passes to execMenu here; the returns above leave the menu with the unique_ptr,
        // which deletes it.
        const std::optional<QAction *> chosen = modal::execMenu(unshown.release(), event->globalPos());
        // The selection is read again instead of using entry, because the list may have changed
        // while the menu was up and entry could point to a deleted row. An empty result and a null
        // action both mean that nothing was chosen.
        if (chosen && *chosen != nullptr && selectedItems().size() == 1)
            applyTag((*chosen)->data().toInt(), selectedItems().front());
        return;
    }
    if (!selected.isEmpty())
        return;
    // The pane can also sit in a parent that is no DocumentBrowserView; the blank area then has no
    // menu.
    auto *browser = qobject_cast<DocumentBrowserView *>(m_parent);
    if (browser == nullptr)
        return;
    if (browser->pasteAction()->isEnabled()) {
        menu->addAction(browser->pasteAction());
        menu->addSeparator();
    }
    // Disabled actions are left out instead of shown grey, so the menu can end up empty and is
    // then not shown. The choice is not passed to applyTag, as these actions belong to the browser
    // and carry no tag from here.
    for (QAction *action : {browser->newFolderAction(), browser->newDocumentAction()})
        if (action->isEnabled())
            menu->addAction(action);
    if (!menu->actions().isEmpty() &&
        !(menu->actions().size() == 1 && menu->actions().front()->isSeparator()))
        modal::execMenu(unshown.release(), event->globalPos());
}

// ---- Dragging out ----

void MainPaneListWidget::mousePressEvent(QMouseEvent *event)
{
    // A press on the blank area drops the selection, so itemSelectionChanged reports that nothing
    // is selected and a context menu that follows is the one for the blank area.
    if (itemAt(event->position().toPoint()) == nullptr)
        clearSelection();
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->position().toPoint();
    QListWidget::mousePressEvent(event);
}

// Starts a drag once the pointer has gone farther than the platform's drag distance, counted as
// horizontal plus vertical steps. With a distance of 10, a move by 6 and 4 makes 10 and does
// nothing yet, while 7 and 4 makes 11 and starts it. The base class is not called, so its own drag
// handling does not run.
void MainPaneListWidget::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) == 0)
        return;
    if ((event->position().toPoint() - m_dragStartPosition).manhattanLength() <=
        QApplication::startDragDistance())
        return;
    startDrag();
}

// Packs the current item's record into a drag that offers a move and nothing else. The row is not
// removed afterwards, whatever the drop did; that is left to removeDocumentItem and
// removeFolderItem.
void MainPaneListWidget::startDrag()
{
    QListWidgetItem *entry = currentItem();
    if (entry == nullptr)
        return;
    std::unique_ptr<QMimeData> data;
    const char *pixmap = nullptr;
    if (entry->type() == ItemType::Folder) {
        data = recordmime::toMimeData(recordOf<vd::Folder>(*entry, ItemRole::Folder));
        pixmap = browseritem::FolderIcon;
    } else if (entry->type() == ItemType::Document) {
        data = recordmime::toMimeData(recordOf<vd::Document>(*entry, ItemRole::Document));
        pixmap = browseritem::DocumentIcon;
    } else {
        return;
    }
    // The source is noted in the data before the drag takes it over, because dropEvent reads it
    // back to tell where the record came from.
    browseritem::recordDragSource(*data, this);
    auto *drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap(QString::fromLatin1(pixmap)));
    modal::execDrag(drag, Qt::MoveAction);
}

// ---- Dropping in ----

bool MainPaneListWidget::dropOffered(const QDropEvent *event) const
{
    // The move action is required to match what startDrag offers, so a drag that proposes a copy
    // is refused even when it carries a folder or document.
    return event->proposedAction() == Qt::MoveAction &&
           (recordmime::offersDocument(event->mimeData()) || recordmime::offersFolder(event->mimeData()));
}

// Judges the payload alone; whether the place under the pointer fits is left to dragMoveEvent,
// which runs as the pointer moves.
void MainPaneListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (dropOffered(event))
        event->accept();
    else
        event->ignore();
}

void MainPaneListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    QListWidgetItem *target = itemAt(event->position().toPoint());
    // The blank area stands for the folder this pane shows, and a folder row for that folder; rows
    // of other types take no drop.
    if (dropOffered(event) && (target == nullptr || target->type() == ItemType::Folder))
        event->accept();
    else
        event->ignore();
}

void MainPaneListWidget::dropEvent(QDropEvent *event)
{
    // Refused from the start, so each early return below leaves the drop refused; accept() follows
    // after a move signal has gone out.
    event->ignore();
    const QObject *source = browseritem::dragSource(*event);
    // The source has to be a list widget, which may be this pane or another one. A null source
    // fails the cast and ends here too.
    if (qobject_cast<const QListWidget *>(source) == nullptr || !dropOffered(event))
        return;
    QListWidgetItem *target = itemAt(event->position().toPoint());
    // A record dragged from this pane to its own blank area would stay where it is, so nothing is
    // sent.
    if (target == nullptr && source == this)
        return;
    if (target != nullptr && target->type() != ItemType::Folder)
        return;
    // A target whose record names no folder would move into folder 0.
    const auto targetFolder =
        target == nullptr ? vd::Folder() : recordOf<vd::Folder>(*target, ItemRole::Folder);
    if (target != nullptr && (!targetFolder.has_folder_id() || targetFolder.folder_id() == 0))
        return;

    const QMimeData *data = event->mimeData();
    // Documents are tried first, so data that offers both kinds is handled as a document and does
    // not fall through to the folder part, even if the document cannot be read.
    if (recordmime::offersDocument(data)) {
        const auto document = recordmime::documentFrom(data);
        if (!document)
            return;
        // Without a target row the signal goes out with its default folder argument, so the
        // receiver settles the destination.
        if (target != nullptr)
            emit moveDocument(*document, targetFolder.folder_id());
        else
            emit moveDocument(*document);
        event->accept();
        return;
    }
    const auto folder = recordmime::folderFrom(data);
    if (!folder)
        return;
    // A folder cannot go into itself.
    if (target != nullptr && targetFolder.folder_id() == folder->folder_id())
        return;
    if (target != nullptr)
        emit moveFolder(*folder, targetFolder.folder_id());
    else
        emit moveFolder(*folder);
    event->accept();
}
