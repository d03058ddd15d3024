#include "product/client/view/message/messagebrowsermainpanetreewidget.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QtGlobal>

#include <iterator>
#include <optional>

#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "core/proxy/messageproxy.h"
#include "core/proxy/messagereader.h"
#include "core/proxy/messagewriter.h"
#include "database/lib/dbtimestamp.h"
#include "gui/recordmime.h"
#include "product/client/view/message/messagedrag.h"
#include "product/client/view/message/messageformat.h"
#include "schema/metatypes.h"

namespace {

constexpr char DragPixmap[] = ":icons/32x32/mail.png";
constexpr char NoTopLevelItem[] =
    "MessageBrowserMainPaneTreeWidget::getTopLevelItem: no top level item found!";
// Beyond the platform's drag distance, so that a click with a shaky hand stays a click.
constexpr int ExtraDragDistance = 25;
constexpr int UnreadProperty = 0x1;

// The permission leaves under a message's "Permissions" node, in order.
constexpr struct
{
    const char *key;
    MessageProxy::Permission bit;
} PermissionLeaves[] = {
    {QT_TRANSLATE_NOOP("Linguist", "View"), MessageProxy::PermissionViewMessageContents},
    {QT_TRANSLATE_NOOP("Linguist", "CopyToClipboard"),
     MessageProxy::PermissionCopyMessageContentsToClipboard},
    {QT_TRANSLATE_NOOP("Linguist", "ExportToTextFile"),
     MessageProxy::PermissionExportMessageContentsToTextFile},
    {QT_TRANSLATE_NOOP("Linguist", "ExportToPdfFile"),
     MessageProxy::PermissionExportMessageContentsToPdfFile},
    {QT_TRANSLATE_NOOP("Linguist", "Print"), MessageProxy::PermissionPrintMessageContents},
    {QT_TRANSLATE_NOOP("Linguist", "Search"), MessageProxy::PermissionSearchMessageContents},
    {QT_TRANSLATE_NOOP("Linguist", "Reply"), MessageProxy::PermissionReply},
    {QT_TRANSLATE_NOOP("Linguist", "ReplyAll"), MessageProxy::PermissionReplyToAll},
    {QT_TRANSLATE_NOOP("Linguist", "Forward"), MessageProxy::PermissionForwardToOthers},
};

constexpr const char *HeaderKeys[] = {
    QT_TRANSLATE_NOOP("Linguist", "To"),       QT_TRANSLATE_NOOP("Linguist", "From"),
    QT_TRANSLATE_NOOP("Linguist", "Subject"),  QT_TRANSLATE_NOOP("Linguist", "Created"),
    QT_TRANSLATE_NOOP("Linguist", "Modified"),
};

std::optional<vuka::data::Message> messageIn(const QTreeWidgetItem *item, int role)
{
    const QVariant value = item->data(0, role);
    if (!value.canConvert<vuka::data::Message>())
        return std::nullopt;
    return value.value<vuka::data::Message>();
}

std::uint32_t permissionWord(const vuka::data::Message &message)
{
    return message.message_security_descriptor().permissions();
}

bool isUnread(const vuka::data::Message &message)
{
    return message.message_user_is_recipient() && (message.message_user_properties() & UnreadProperty) != 0;
}

// Local time, year to second; empty for a date without a local time.
QString localDate(const std::string &isoText)
{
    const DbTimestamp timestamp(isoText);
    if (!timestamp.isValid())
        return QString();
    return QString::fromStdString(timestamp.toLocalRfcString(nullptr));
}

void setUnreadFont(QTreeWidgetItem *item, bool unread)
{
    for (const int column : {MessageBrowserMainPaneTreeWidget::SubjectColumn,
                             MessageBrowserMainPaneTreeWidget::ModifiedColumn}) {
        QFont font = item->font(column);
        font.setWeight(unread ? QFont::Bold : QFont::Normal);
        item->setFont(column, font);
    }
}

// The permission a leaf stands for, read from its level: sorting the list
// by a column reorders the leaves under their node. Null for any other item.
const MessageProxy::Permission *leafPermission(const QTreeWidgetItem *leaf)
{
    bool isLevel = false;
    const int level = leaf->data(0, MessageBrowserMainPaneTreeWidget::LevelRole).toInt(&isLevel);
    const int index = level - MessageBrowserMainPaneTreeWidget::FirstPermissionLevel;
    if (!isLevel || index < 0 || index >= static_cast<int>(std::size(PermissionLeaves)))
        return nullptr;
    return &PermissionLeaves[index].bit;
}

void setLeafChecks(QTreeWidgetItem *permissions, const vuka::data::Message &message)
{
    const MessageReader reader(message);
    for (int child = 0; child < permissions->childCount(); ++child) {
        QTreeWidgetItem *leaf = permissions->child(child);
        if (const MessageProxy::Permission *bit = leafPermission(leaf))
            leaf->setCheckState(0, reader.permission(*bit) ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

MessageBrowserMainPaneTreeWidget::MessageBrowserMainPaneTreeWidget(QWidget *parent)
    : AbstractMainPaneTreeWidget(parent)
    , m_messageFolderId(0)
    , m_dragStartPosition(0, 0)
{
    QStringList labels;
    for (const char *key : HeaderKeys)
        labels.append(Linguist::tr(key));
    setColumnCount(ColumnCount);
    setHeaderLabels(labels);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    setSortingEnabled(true);
    sortByColumn(ModifiedColumn, Qt::DescendingOrder);
    setAlternatingRowColors(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true);
}

QString MessageBrowserMainPaneTreeWidget::GetParentRelationIcon(int relation)
{
    switch (relation) {
    case vuka::data::Message::PARENT_RELATION_FORWARD:
        return QStringLiteral(":icons/32x32/mail_forward.png");
    case vuka::data::Message::PARENT_RELATION_REPLY_ALL:
        return QStringLiteral(":icons/32x32/mail_reply_all.png");
    case vuka::data::Message::PARENT_RELATION_REPLY:
        return QStringLiteral(":icons/32x32/mail_reply.png");
    default:
        return QStringLiteral(":icons/32x32/mail_out.png");
    }
}

void MessageBrowserMainPaneTreeWidget::setMessageColumns(QTreeWidgetItem *item,
                                                         const vuka::data::Message &message)
{
    const MessageReader reader(message);
    item->setText(ToColumn,
                  FormatUserNames(SelectMessageUsers(message, vuka::data::Message::TO, ListEveryUser)));
    item->setText(FromColumn, QString::fromStdString(reader.senderDisplayNameAlphabetical()));
    item->setText(SubjectColumn, QString::fromStdString(reader.subject()));
    item->setText(ModifiedColumn, localDate(reader.modificationDate()));
    item->setIcon(0, QIcon(GetParentRelationIcon(reader.parentRelation())));
}

void MessageBrowserMainPaneTreeWidget::createMessageTreeWidgetItem(const vuka::data::Message &message)
{
    auto *item = new QTreeWidgetItem(0);
    addTopLevelItem(item);
    setMessageColumns(item, message);
    item->setText(CreatedColumn, localDate(MessageReader(message).creationDate()));
    if (isUnread(message))
        setUnreadFont(item, true);
    item->setData(0, LevelRole, MessageLevel);
    item->setData(0, WorkingMessageRole, QVariant::fromValue(message));
    item->setData(0, SavedMessageRole, QVariant::fromValue(message));

    // Only the sender may change what the addressees are allowed to do.
    const bool isSender = Registry::instance().getUser().user_id() == MessageReader(message).userId();
    const auto setEnabled = [isSender](QTreeWidgetItem *node) {
        node->setFlags(isSender ? node->flags() | Qt::ItemIsEnabled : node->flags() & ~Qt::ItemIsEnabled);
    };
    auto *permissions = new QTreeWidgetItem(0);
    item->insertChild(0, permissions);
    permissions->setText(0, Linguist::tr("Permissions"));
    permissions->setData(0, LevelRole, PermissionsLevel);
    setEnabled(permissions);
    int level = FirstPermissionLevel;
    for (const auto &leaf : PermissionLeaves) {
        auto *child = new QTreeWidgetItem(permissions, 0);
        child->setText(0, Linguist::tr(leaf.key));
        child->setData(0, LevelRole, level++);
        setEnabled(child);
    }
    setLeafChecks(permissions, message);
    permissions->setExpanded(false);
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::getTopLevelItem(const QTreeWidgetItem *item) const
{
    bool isLevel = false;
    const int level = item != nullptr ? item->data(0, LevelRole).toInt(&isLevel) : -1;
    if (isLevel && level == MessageLevel)
        return const_cast<QTreeWidgetItem *>(item);
    if (isLevel && level == PermissionsLevel)
        return item->parent();
    if (isLevel && level >= FirstPermissionLevel && level <= LastPermissionLevel && item->parent() != nullptr)
        return item->parent()->parent();
    qWarning("%s", NoTopLevelItem);
    return nullptr;
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::getTopLevelItem(QTreeWidgetItem *item)
{
    return static_cast<const MessageBrowserMainPaneTreeWidget *>(this)->getTopLevelItem(
        static_cast<const QTreeWidgetItem *>(item));
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(const QTreeWidgetItem *item,
                                                         vuka::data::Message &working,
                                                         vuka::data::Message &saved) const
{
    const QTreeWidgetItem *top = getTopLevelItem(item);
    if (top == nullptr)
        return false;
    const auto workingCopy = messageIn(top, WorkingMessageRole);
    const auto savedCopy = messageIn(top, SavedMessageRole);
    if (!workingCopy || !savedCopy)
        return false;
    working = *workingCopy;
    saved = *savedCopy;
    return permissionWord(working) != permissionWord(saved);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(const QTreeWidgetItem *item) const
{
    vuka::data::Message working;
    vuka::data::Message saved;
    return isMessageModified(item, working, saved);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified() const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (isMessageModified(topLevelItem(i)))
            return true;
    return false;
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(QList<QString> &subjects) const
{
    bool appended = false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        vuka::data::Message working;
        vuka::data::Message saved;
        if (!isMessageModified(topLevelItem(i), working, saved))
            continue;
        subjects.append(QString::fromStdString(working.message_subject()));
        appended = true;
    }
    return appended;
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::findMessageItem(int messageId) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        const auto working = messageIn(item, WorkingMessageRole);
        if (working && working->message_id() == messageId)
            return item;
    }
    return nullptr;
}

void MessageBrowserMainPaneTreeWidget::handleOpenMessage(const vuka::data::Message &message)
{
    QTreeWidgetItem *item = findMessageItem(message.message_id());
    if (item == nullptr || !isUnread(message))
        return;
    setUnreadFont(item, false);
    for (const int role : {SavedMessageRole, WorkingMessageRole}) {
        auto copy = messageIn(item, role);
        if (!copy)
            continue;
        copy->set_message_user_properties(copy->message_user_properties() & ~UnreadProperty);
        item->setData(0, role, QVariant::fromValue(*copy));
    }
}

void MessageBrowserMainPaneTreeWidget::hidePane()
{
    hide();
}

void MessageBrowserMainPaneTreeWidget::showPane()
{
    scrollToTop();
    show();
}

void MessageBrowserMainPaneTreeWidget::resetPane(int folderId)
{
    m_messageFolderId = folderId;
    clear();
}

void MessageBrowserMainPaneTreeWidget::resetPane()
{
    resetPane(Registry::instance().getUser().user_message_folder_id());
}

void MessageBrowserMainPaneTreeWidget::editMessage()
{
    const QTreeWidgetItem *item = currentItem();
    if (item == nullptr || item->parent() != nullptr)
        return;
    if (const auto working = messageIn(item, WorkingMessageRole))
        emit editMessage(*working);
}

void MessageBrowserMainPaneTreeWidget::deleteMessage()
{
    const QTreeWidgetItem *item = currentItem();
    if (item == nullptr || item->parent() != nullptr)
        return;
    if (const auto working = messageIn(item, WorkingMessageRole))
        emit deleteMessage(*working);
}

void MessageBrowserMainPaneTreeWidget::addMessageItem(const vuka::data::Message &message)
{
    if (findMessageItem(message.message_id()) != nullptr) {
        updateMessageItem(message);
        return;
    }
    createMessageTreeWidgetItem(message);
    // Sorting may have moved it; the newest item is the last one added.
    QTreeWidgetItem *item = findMessageItem(message.message_id());
    setCurrentItem(item);
    item->setHidden(false);
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(const vuka::data::Message &message)
{
    QTreeWidgetItem *item = findMessageItem(message.message_id());
    if (item == nullptr)
        return;
    setMessageColumns(item, message);
    QTreeWidgetItem *first = item->child(0);
    if (first != nullptr && first->data(0, LevelRole).toInt() == PermissionsLevel)
        setLeafChecks(first, message);
    item->setData(0, WorkingMessageRole, QVariant::fromValue(message));
    item->setData(0, SavedMessageRole, QVariant::fromValue(message));
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(QTreeWidgetItem *item, int /*column*/)
{
    QTreeWidgetItem *top = getTopLevelItem(static_cast<const QTreeWidgetItem *>(item));
    if (top == nullptr)
        return;
    auto working = messageIn(top, WorkingMessageRole);
    if (!working)
        return;
    const QTreeWidgetItem *permissions = top->child(0);
    if (permissions == nullptr)
        return;
    MessageWriter writer(*working);
    for (int child = 0; child < permissions->childCount(); ++child) {
        const QTreeWidgetItem *leaf = permissions->child(child);
        if (const MessageProxy::Permission *bit = leafPermission(leaf))
            writer.setPermission(*bit, leaf->checkState(0) == Qt::Checked);
    }
    top->setData(0, WorkingMessageRole, QVariant::fromValue(*working));
}

void MessageBrowserMainPaneTreeWidget::moveMessageItem(const vuka::data::Message &message)
{
    const MessageReader reader(message);
    if (reader.folderId() == m_messageFolderId)
        addMessageItem(message);
    else
        removeMessageItem(reader.id());
}

void MessageBrowserMainPaneTreeWidget::removeMessageItem(int messageId)
{
    QTreeWidgetItem *item = findMessageItem(messageId);
    if (item == nullptr)
        return;
    emit resetMessageViewerPane();
    delete item;
    clearSelection();
}

void MessageBrowserMainPaneTreeWidget::removeMessageFolderMessageItems(int folderId)
{
    if (m_messageFolderId == folderId) {
        m_messageFolderId = Registry::instance().getUser().user_message_folder_id();
        clear();
        emit resetMessageViewerPane();
        return;
    }
    QList<int> ids;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const auto working = messageIn(topLevelItem(i), WorkingMessageRole);
        if (working && MessageReader(*working).folderId() == folderId)
            ids.append(working->message_id());
    }
    for (const int id : ids)
        removeMessageItem(id);
}

void MessageBrowserMainPaneTreeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->position().toPoint();
    AbstractMainPaneTreeWidget::mousePressEvent(event);
}

// The base class is left out on purpose: moving the mouse never extends the selection.
void MessageBrowserMainPaneTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int distance = (event->position().toPoint() - m_dragStartPosition).manhattanLength();
    if (distance > QApplication::startDragDistance() + ExtraDragDistance)
        performDrag();
}

std::unique_ptr<QMimeData> MessageBrowserMainPaneTreeWidget::dragData() const
{
    const QTreeWidgetItem *item = currentItem();
    if (item == nullptr || item->parent() != nullptr)
        return nullptr;
    auto working = messageIn(item, WorkingMessageRole);
    if (!working)
        return nullptr;
    // A drop needs the message's identity and folders, not its text.
    working->clear_message_body();
    working->clear_message_chain_cache();
    working->clear_message_parent_chain_cache();
    return recordmime::toMimeData(*working);
}

void MessageBrowserMainPaneTreeWidget::performDrag()
{
    std::unique_ptr<QMimeData> data = dragData();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap(QString::fromLatin1(DragPixmap)));
    drag->exec(Qt::MoveAction);
}

// The pane has no context menu; the request ends here.
void MessageBrowserMainPaneTreeWidget::contextMenuEvent(QContextMenuEvent *) {}

void MessageBrowserMainPaneTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    messagedrag::answer(event);
}

void MessageBrowserMainPaneTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    messagedrag::answer(event);
}

void MessageBrowserMainPaneTreeWidget::dropEvent(QDropEvent *event)
{
    event->ignore();
    const auto *source = qobject_cast<const QTreeWidget *>(event->source());
    if (source == nullptr || source == this || !messagedrag::isAcceptable(event))
        return;
    const auto message = recordmime::messageFrom(event->mimeData());
    if (!message || MessageReader(*message).folderId() == m_messageFolderId)
        return;
    event->acceptProposedAction();
    emit moveMessage(*message, m_messageFolderId);
}
