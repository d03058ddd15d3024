#include "product/client/view/message/messagebrowsermainpanetreewidget.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMetaType>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/waitcursor.h"
#include "core/proxy/messageproxy.h"
#include "core/proxy/messagereader.h"
#include "core/proxy/messagewriter.h"
#include "database/lib/dbtimestamp.h"
#include "gui/content/iconcache.h"
#include "gui/rules/recordmime.h"
#include "gui/rules/replyfailure.h"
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
// How long one turn of the event loop may spend looking up To names: the
// list stays responsive while a large listing is named.
constexpr qint64 NamesSliceMilliseconds = 20;
// The room a typical subject needs, in average characters of the list's font.
constexpr int TypicalSubjectCharacters = 32;
// The room a name keeps in the To and From columns before the dates yield, in
// average characters: enough to tell one person from another.
constexpr int TypicalNameCharacters = 12;
// When the pane is too narrow for every column fitted to its contents, the
// columns that yield first: the names down to a name's room, the dates down to
// their headers' width.
constexpr int YieldingColumns[] = {
    MessageBrowserMainPaneTreeWidget::ToColumn,
    MessageBrowserMainPaneTreeWidget::FromColumn,
    MessageBrowserMainPaneTreeWidget::CreatedColumn,
    MessageBrowserMainPaneTreeWidget::ModifiedColumn,
};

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

// The message a value holds, read in place; null when it holds none. The
// caller keeps the value alive.
const vuka::data::Message *messageIn(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<vuka::data::Message>())
        return nullptr;
    return static_cast<const vuka::data::Message *>(value.constData());
}

std::optional<vuka::data::Message> messageIn(const QTreeWidgetItem *item, int role)
{
    const QVariant value = item->data(0, role);
    if (const vuka::data::Message *message = messageIn(value))
        return *message;
    return std::nullopt;
}

const char *ParentRelationIcon(int relation)
{
    switch (relation) {
    case vuka::data::Message::PARENT_RELATION_FORWARD:
        return ":icons/32x32/mail_forward.png";
    case vuka::data::Message::PARENT_RELATION_REPLY_ALL:
        return ":icons/32x32/mail_reply_all.png";
    case vuka::data::Message::PARENT_RELATION_REPLY:
        return ":icons/32x32/mail_reply.png";
    default:
        return ":icons/32x32/mail_out.png";
    }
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
    , m_permissionsModel(std::make_unique<QTreeWidgetItem>(0))
{
    m_permissionsModel->setText(0, Linguist::tr("Permissions"));
    m_permissionsModel->setData(0, LevelRole, PermissionsLevel);
    for (std::size_t index = 0; index < std::size(PermissionLeaves); ++index)
        for (const Qt::CheckState state : {Qt::Unchecked, Qt::Checked}) {
            auto &leaf = m_leafModels.emplace_back(std::make_unique<QTreeWidgetItem>(0));
            leaf->setText(0, Linguist::tr(PermissionLeaves[index].key));
            leaf->setData(0, LevelRole, FirstPermissionLevel + static_cast<int>(index));
            leaf->setCheckState(0, state);
        }
    m_namesTimer.setSingleShot(true);
    m_namesTimer.setInterval(0);
    connect(&m_namesTimer, &QTimer::timeout, this, &MessageBrowserMainPaneTreeWidget::nameNextItems);
    QStringList labels;
    for (const char *key : HeaderKeys)
        labels.append(Linguist::tr(key));
    setColumnCount(ColumnCount);
    setHeaderLabels(labels);
    // Fitted by fitColumns: the header's own fit to contents would give all
    // the width to the columns before the subject.
    header()->setSectionResizeMode(QHeaderView::Interactive);
    m_fitTimer.setSingleShot(true);
    m_fitTimer.setInterval(0);
    connect(&m_fitTimer, &QTimer::timeout, this, &MessageBrowserMainPaneTreeWidget::fitColumns);
    // Any change of the rows fits the columns again, once, from the event loop.
    connect(model(), &QAbstractItemModel::dataChanged, this, &MessageBrowserMainPaneTreeWidget::scheduleFit);
    connect(model(), &QAbstractItemModel::layoutChanged, this,
            &MessageBrowserMainPaneTreeWidget::scheduleFit);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &MessageBrowserMainPaneTreeWidget::scheduleFit);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &MessageBrowserMainPaneTreeWidget::scheduleFit);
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
    return QString::fromLatin1(ParentRelationIcon(relation));
}

void MessageBrowserMainPaneTreeWidget::setMessageColumns(QTreeWidgetItem *item,
                                                         const vuka::data::Message &message, bool namesNow)
{
    const MessageReader reader(message);
    // The last column first: a new item then grows its columns once.
    item->setText(ModifiedColumn, localDate(reader.modificationDate()));
    if (namesNow)
        nameItem(item, message);
    item->setText(FromColumn, QString::fromStdString(reader.senderDisplayNameAlphabetical()));
    item->setText(SubjectColumn, QString::fromStdString(reader.subject()));
    item->setIcon(0, iconcache::Icon(ParentRelationIcon(reader.parentRelation())));
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::createMessageTreeWidgetItem(const QVariant &value,
                                                                               bool isSender, bool namesNow)
{
    const vuka::data::Message &message = *messageIn(value);
    const MessageReader reader(message);
    auto *item = new QTreeWidgetItem(0);
    setMessageColumns(item, message, namesNow);
    // A message not changed since it was written has one date, read once.
    item->setText(CreatedColumn, message.message_creation_date() == message.message_modification_date()
                                     ? item->text(ModifiedColumn)
                                     : localDate(reader.creationDate()));
    if (isUnread(message))
        setUnreadFont(item, true);
    item->setData(0, LevelRole, MessageLevel);
    item->setData(0, WorkingMessageRole, value);
    item->setData(0, SavedMessageRole, value);

    // Only the sender may change what the addressees are allowed to do. A
    // copy does not carry whether its model was disabled on its own: the
    // flags are set again.
    const auto copyOf = [isSender](const QTreeWidgetItem &model) {
        auto *node = new QTreeWidgetItem(model);
        node->setFlags(isSender ? node->flags() | Qt::ItemIsEnabled : node->flags() & ~Qt::ItemIsEnabled);
        return node;
    };
    QTreeWidgetItem *permissions = copyOf(*m_permissionsModel);
    item->insertChild(0, permissions);
    // The leaves are made whole and hung under the node at once.
    QList<QTreeWidgetItem *> leaves;
    leaves.reserve(static_cast<qsizetype>(std::size(PermissionLeaves)));
    for (std::size_t index = 0; index < std::size(PermissionLeaves); ++index) {
        const bool ticked = reader.permission(PermissionLeaves[index].bit);
        leaves.append(copyOf(*m_leafModels[2 * index + (ticked ? 1 : 0)]));
    }
    permissions->addChildren(leaves);
    permissions->setExpanded(false);
    return item;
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
    return permissionWord(working) != permissionWord(saved) || top->data(0, UnsettledRole).toBool();
}

// The copies are compared where they lie: a click asks this of every item.
bool MessageBrowserMainPaneTreeWidget::isMessageModified(const QTreeWidgetItem *item) const
{
    const QTreeWidgetItem *top = getTopLevelItem(item);
    if (top == nullptr)
        return false;
    const QVariant working = top->data(0, WorkingMessageRole);
    const QVariant saved = top->data(0, SavedMessageRole);
    const vuka::data::Message *workingCopy = messageIn(working);
    const vuka::data::Message *savedCopy = messageIn(saved);
    return workingCopy != nullptr && savedCopy != nullptr &&
           (permissionWord(*workingCopy) != permissionWord(*savedCopy) ||
            top->data(0, UnsettledRole).toBool());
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
        const QTreeWidgetItem *item = topLevelItem(i);
        if (!isMessageModified(item))
            continue;
        const QVariant working = item->data(0, WorkingMessageRole);
        subjects.append(QString::fromStdString(messageIn(working)->message_subject()));
        appended = true;
    }
    return appended;
}

void MessageBrowserMainPaneTreeWidget::markUnsettled(int messageId)
{
    if (QTreeWidgetItem *item = findMessageItem(messageId))
        item->setData(0, UnsettledRole, true);
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::findMessageItem(int messageId) const
{
    return m_items.value(messageId, nullptr);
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

void MessageBrowserMainPaneTreeWidget::forgetItems()
{
    m_namesTimer.stop();
    m_unnamed.clear();
    m_items.clear();
    m_columnFit.clear();
    clear();
}

void MessageBrowserMainPaneTreeWidget::resetPane(int folderId)
{
    m_messageFolderId = folderId;
    forgetItems();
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
    const bool isSender = Registry::instance().getUser().user_id() == MessageReader(message).userId();
    QTreeWidgetItem *item = createMessageTreeWidgetItem(QVariant::fromValue(message), isSender, true);
    m_items.insert(message.message_id(), item);
    addTopLevelItem(item);
    setCurrentItem(item);
    item->setHidden(false);
}

void MessageBrowserMainPaneTreeWidget::addMessageItems(
    google::protobuf::RepeatedPtrField<vuka::data::Message> &messages)
{
    const int userId = Registry::instance().getUser().user_id();
    // A list ordered by its To names needs them to place the rows.
    const bool namesNow = isSortingEnabled() && sortColumn() == ToColumn;
    QList<QTreeWidgetItem *> fresh;
    fresh.reserve(messages.size());
    QList<int> unnamed;
    unnamed.reserve(messages.size());
    // The columns are fitted once for the whole batch, at its end.
    const bool fitAfter = !messages.empty();
    for (vuka::data::Message &message : messages) {
        const int id = message.message_id();
        if (!namesNow)
            unnamed.append(id);
        if (QTreeWidgetItem *listed = findMessageItem(id)) {
            refreshMessageItem(listed, message, namesNow);
            continue;
        }
        // The row moves into the item's value; both copies share it until an edit.
        QVariant value{QMetaType::fromType<vuka::data::Message>()};
        static_cast<vuka::data::Message *>(value.data())->Swap(&message);
        const bool isSender = userId == MessageReader(*messageIn(value)).userId();
        QTreeWidgetItem *item = createMessageTreeWidgetItem(value, isSender, namesNow);
        m_items.insert(id, item);
        fresh.append(item);
    }
    if (!fresh.isEmpty()) {
        // One insertion and one sort for the whole batch.
        setSortingEnabled(false);
        addTopLevelItems(fresh);
        setSortingEnabled(true);
        // The last message added is the current one, as when added one by
        // one. With updates on, Qt measures every row above it to repaint its
        // selection; the repaint of the whole pane that follows covers it.
        QTreeWidgetItem *last = fresh.constLast();
        const bool updates = updatesEnabled();
        setUpdatesEnabled(false);
        setCurrentItem(last);
        setUpdatesEnabled(updates);
        last->setHidden(false);
        // Laid out once, while the columns keep their widths; the fit then
        // measures the rows once, around the current message.
        executeDelayedItemsLayout();
    }
    if (fitAfter)
        fitColumns();
    m_unnamed.append(unnamed);
    if (!m_unnamed.isEmpty())
        m_namesTimer.start();
}

void MessageBrowserMainPaneTreeWidget::nameNextItems()
{
    QElapsedTimer slice;
    slice.start();
    // The columns are fitted once a slice, not once a name.
    while (!m_unnamed.isEmpty() && slice.elapsed() < NamesSliceMilliseconds) {
        QTreeWidgetItem *item = findMessageItem(m_unnamed.takeFirst());
        if (item == nullptr)
            continue;
        const QVariant working = item->data(0, WorkingMessageRole);
        const vuka::data::Message *message = messageIn(working);
        if (message == nullptr)
            continue;
        if (const auto failure = nameItem(item, *message)) {
            // The server did not answer this one: the rest are not asked
            // one by one, and say so; Refresh asks again.
            for (const int id : std::as_const(m_unnamed))
                if (QTreeWidgetItem *rest = findMessageItem(id))
                    markUnnamed(rest, *failure);
            m_unnamed.clear();
        }
    }
    fitColumns();
    if (!m_unnamed.isEmpty())
        m_namesTimer.start();
}

std::optional<commandreply::Verdict> MessageBrowserMainPaneTreeWidget::nameItem(QTreeWidgetItem *item,
                                                                             const vuka::data::Message &message)
{
    vuka::data::Users users;
    commandreply::Verdict verdict;
    {
        const utils::WaitCursor busy(true);
        verdict = LookUpMessageUsers(message.message_id(), vuka::data::Message::TO, users);
    }
    if (!verdict.done()) {
        markUnnamed(item, verdict);
        tellNamesFailure(verdict);
        return verdict;
    }
    item->setText(ToColumn, FormatUserNames(users));
    item->setToolTip(ToColumn, QString());
    return std::nullopt;
}

void MessageBrowserMainPaneTreeWidget::markUnnamed(QTreeWidgetItem *item, const commandreply::Verdict &verdict)
{
    item->setText(ToColumn, tr("ToNamesNotRead"));
    item->setToolTip(ToColumn, replyfailure::Text(verdict, replyfailure::Request::Listing));
}

void MessageBrowserMainPaneTreeWidget::tellNamesFailure(const commandreply::Verdict &verdict)
{
    if (m_namesFailureTold)
        return;
    m_namesFailureTold = true;
    QTimer::singleShot(0, this, [this] { m_namesFailureTold = false; });
    replyfailure::TellLater(this, verdict, replyfailure::Request::Listing);
}

void MessageBrowserMainPaneTreeWidget::scheduleFit()
{
    if (!m_fitTimer.isActive())
        m_fitTimer.start();
}

// Each column fitted to its contents; when the pane is too narrow for all of
// them, the subject, the column a person reads first, keeps room for a
// typical subject, and the other columns yield in turn until it has it.
void MessageBrowserMainPaneTreeWidget::fitColumns()
{
    m_fitTimer.stop();
    QHeaderView *columns = header();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const std::optional<QList<int>> contents = m_columnFit.widths(*this, option);
    int widths[ColumnCount];
    int total = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        widths[column] = std::max(columns->sectionSizeHint(column),
                                  contents ? contents->at(column) : sizeHintForColumn(column));
        total += widths[column];
    }
    const int subjectRoom =
        std::min(widths[SubjectColumn], fontMetrics().averageCharWidth() * TypicalSubjectCharacters);
    const auto yieldDownTo = [&widths](int &excess, int column, int floor) {
        const int yielded = std::clamp(widths[column] - floor, 0, std::max(0, excess));
        widths[column] -= yielded;
        excess -= yielded;
    };
    const int nameRoom = fontMetrics().averageCharWidth() * TypicalNameCharacters;
    // The To column also shows the state icon, beside the branch of the
    // message's permissions.
    const int toDecoration = indentation() + style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    int excess = total - (widths[SubjectColumn] - subjectRoom) - viewport()->width();
    for (const int column : YieldingColumns) {
        const int header = columns->sectionSizeHint(column);
        if (column == ToColumn || column == FromColumn)
            yieldDownTo(excess, column, std::max(header, (column == ToColumn ? toDecoration : 0) + nameRoom));
        else
            yieldDownTo(excess, column, header);
    }
    // The columns after the subject may run on past the pane's edge; the
    // names before it yield further only while they would push it off.
    int hiding = widths[ToColumn] + widths[FromColumn] + subjectRoom - viewport()->width();
    for (const int column : {ToColumn, FromColumn})
        yieldDownTo(hiding, column, columns->sectionSizeHint(column));
    for (int column = 0; column < ColumnCount; ++column)
        columns->resizeSection(column, widths[column]);
}

void MessageBrowserMainPaneTreeWidget::resizeEvent(QResizeEvent *event)
{
    AbstractMainPaneTreeWidget::resizeEvent(event);
    scheduleFit();
}

void MessageBrowserMainPaneTreeWidget::refreshMessageItem(QTreeWidgetItem *item,
                                                          const vuka::data::Message &message, bool namesNow)
{
    setMessageColumns(item, message, namesNow);
    QTreeWidgetItem *first = item->child(0);
    if (first != nullptr && first->data(0, LevelRole).toInt() == PermissionsLevel)
        setLeafChecks(first, message);
    const QVariant value = QVariant::fromValue(message);
    item->setData(0, WorkingMessageRole, value);
    item->setData(0, SavedMessageRole, value);
    // The server's own copy settles what it holds.
    item->setData(0, UnsettledRole, QVariant());
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(const vuka::data::Message &message)
{
    if (QTreeWidgetItem *item = findMessageItem(message.message_id()))
        refreshMessageItem(item, message, true);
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
    QTreeWidgetItem *item = m_items.take(messageId);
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
        forgetItems();
        emit resetMessageViewerPane();
        return;
    }
    QList<int> ids;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QVariant value = topLevelItem(i)->data(0, WorkingMessageRole);
        const vuka::data::Message *working = messageIn(value);
        if (working != nullptr && MessageReader(*working).folderId() == folderId)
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
    modal::execDrag(drag, Qt::MoveAction);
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
