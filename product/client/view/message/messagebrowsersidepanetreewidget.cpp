/*
 * Shows the user's message folders as one level of items under a fixed root and turns clicks, menu
 * commands and drops into signals. Each item, the root included, carries its own folder message,
 * and the handlers read ids and folders back from it through folderOf. Nothing here changes a
 * folder or moves a message by itself: a handler only emits, and the tree changes when the add,
 * update, remove or reset slots are called. Those slots find items by folder id through m_index.
 */
#include "product/client/view/message/messagebrowsersidepanetreewidget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalBlocker>

#include <optional>

#include "core/lib/registry.h"
#include "core/proxy/messagereader.h"
#include "gui/content/iconcache.h"
#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "product/client/view/message/messagedrag.h"
#include "schema/metatypes.h"

namespace {

constexpr char RootIcon[] = ":icons/32x32/mails.png";
constexpr char FolderIcon[] = ":icons/32x32/folder3.png";

int rootMessageFolderId()
{
    return Registry::instance().getUser().user_message_folder_id();
}

// The folder an item carries; nothing when the item holds none.
std::optional<vuka::data::MessageFolder> folderOf(const QTreeWidgetItem *item)
{
    const QVariant value = item->data(0, ItemRole::MessageFolder);
    // Without this check a missing folder would come back as a default one with id 0, which
    // callers could not tell from a real answer.
    if (!value.canConvert<vuka::data::MessageFolder>())
        return std::nullopt;
    return value.value<vuka::data::MessageFolder>();
}

} // namespace

MessageBrowserSidePaneTreeWidget::MessageBrowserSidePaneTreeWidget(QWidget *parent)
    : AbstractSidePaneTreeWidget(parent)
    , m_rootItem(new QTreeWidgetItem(ItemType::RootMessageFolder))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setHeaderHidden(true);

    const vuka::data::User &user = Registry::instance().getUser();
    // The root gets a folder built from the user record, so that newMessage and dropEvent can
    // treat it like any other folder item.
    vuka::data::MessageFolder root;
    root.set_message_folder_id(user.user_message_folder_id());
    root.set_message_folder_user_id(user.user_id());
    root.set_message_folder_description(tr("RootMessageFolder").toStdString());

    m_rootItem->setText(0, tr("Messages"));
    m_rootItem->setData(0, ItemRole::MessageFolder, QVariant::fromValue(root));
    m_rootItem->setIcon(0, iconcache::Icon(RootIcon));
    addTopLevelItem(m_rootItem);
    m_index.follow(this);

    // The signal is named through QTreeWidget because this class's own itemClicked hides it.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) { itemClicked(item); });
}

void MessageBrowserSidePaneTreeWidget::hidePane()
{
    hide();
}

void MessageBrowserSidePaneTreeWidget::showPane()
{
    // Making the root current is not a click, so messagesSelected is not emitted here.
    setCurrentItem(m_rootItem);
    scrollToTop();
    m_rootItem->setExpanded(true);
    show();
}

void MessageBrowserSidePaneTreeWidget::resetPane()
{
    // Only the children go; m_rootItem stays valid for the slots that use it later. takeChildren
    // hands over ownership, so each child must be deleted here.
    for (QTreeWidgetItem *child : m_rootItem->takeChildren())
        delete child;
}

void MessageBrowserSidePaneTreeWidget::newMessage()
{
    // There is no type check, unlike in the edit and delete slots: a new message may also go into
    // the root folder.
    const QTreeWidgetItem *item = getSelectedTreeWidgetItem();
    if (item == nullptr)
        return;
    if (const auto folder = folderOf(item))
        emit newMessage(folder->message_folder_id());
}

void MessageBrowserSidePaneTreeWidget::itemClicked(QTreeWidgetItem *item)
{
    if (item != nullptr && item->type() == ItemType::MessageFolder) {
        if (const auto folder = folderOf(item))
            emit messageFolderItemSelected(*folder);
    } else if (item != nullptr && item->type() == ItemType::RootMessageFolder) {
        emit messagesSelected();
    }
    m_rootItem->setExpanded(true);
}

void MessageBrowserSidePaneTreeWidget::newMessageFolder()
{
    // The parent is the root whatever is selected, since the pane shows a single level.
    emit newMessageFolder(rootMessageFolderId());
}

void MessageBrowserSidePaneTreeWidget::editMessageFolder()
{
    const QTreeWidgetItem *item = getSelectedTreeWidgetItem();
    if (item == nullptr || item->type() != ItemType::MessageFolder)
        return;
    if (const auto folder = folderOf(item))
        emit editMessageFolder(*folder);
}

void MessageBrowserSidePaneTreeWidget::deleteMessageFolder()
{
    const QTreeWidgetItem *item = getSelectedTreeWidgetItem();
    if (item == nullptr || item->type() != ItemType::MessageFolder)
        return;
    if (const auto folder = folderOf(item))
        emit deleteMessageFolder(*folder);
}

void MessageBrowserSidePaneTreeWidget::addMessageFolderItem(const vuka::data::MessageFolder &folder)
{
    // With root folder 7, a folder whose parent is 12 gets no item, and later updates or removals
    // of it find nothing and return.
    if (folder.message_folder_parent_id() != rootMessageFolderId())
        return;
    auto *item = new QTreeWidgetItem(m_rootItem, ItemType::MessageFolder);
    m_index.append(folder.message_folder_id(), item);
    item->setText(0, QString::fromStdString(folder.message_folder_name()));
    item->setData(0, ItemRole::MessageFolder, QVariant::fromValue(folder));
    item->setIcon(0, iconcache::Icon(FolderIcon));
    item->setHidden(false);
}

void MessageBrowserSidePaneTreeWidget::updateMessageFolderItem(const vuka::data::MessageFolder &folder)
{
    QTreeWidgetItem *item = findFolderItem(folder.message_folder_id());
    if (item == nullptr)
        return;
    item->setText(0, QString::fromStdString(folder.message_folder_name()));
    // The stored copy must follow the text, because clicks, edits and deletions send this copy on.
    item->setData(0, ItemRole::MessageFolder, QVariant::fromValue(folder));
}

void MessageBrowserSidePaneTreeWidget::removeMessageFolderItem(int folderId)
{
    QTreeWidgetItem *item = findFolderItem(folderId);
    if (item == nullptr)
        return;
    {
        // Deleting the current item makes the view pick another one; the blocker keeps that
        // passing choice from being signalled. It ends before the root is made current, so that
        // change is signalled.
        const QSignalBlocker blocker(this);
        delete item;
    }
    setCurrentItem(m_rootItem);
}

QTreeWidgetItem *MessageBrowserSidePaneTreeWidget::findFolderItem(int folderId) const
{
    return m_index.find(folderId);
}

// The pane has no context menu; the request ends here.
void MessageBrowserSidePaneTreeWidget::contextMenuEvent(QContextMenuEvent *) {}

void MessageBrowserSidePaneTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the event is passed on, so the item under the pointer is first examined in dropEvent.
    messagedrag::answer(event);
}

void MessageBrowserSidePaneTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    messagedrag::answer(event);
}

void MessageBrowserSidePaneTreeWidget::dropEvent(QDropEvent *event)
{
    // Refused from the start, so that each early return below leaves the drop refused; only a drop
    // that passes all the checks is accepted.
    event->ignore();
    if (event->proposedAction() != Qt::MoveAction)
        return;
    const QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (item == nullptr ||
        (item->type() != ItemType::RootMessageFolder && item->type() != ItemType::MessageFolder))
        return;
    const auto message = recordmime::messageFrom(event->mimeData());
    if (!message)
        return;
    const auto target = folderOf(item);
    if (!target)
        return;
    const int targetId = target->message_folder_id();
    // A message of folder 12 dropped on folder 12 asks for nothing; dropped on a root with id 7 it
    // emits moveMessage with target 7.
    if (MessageReader(*message).folderId() == targetId)
        return;
    event->acceptProposedAction();
    emit moveMessage(*message, targetId);
}

// The navigation keys move nothing in this pane.
QModelIndex MessageBrowserSidePaneTreeWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return QModelIndex();
}
