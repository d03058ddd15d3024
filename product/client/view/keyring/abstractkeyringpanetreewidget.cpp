/*
 * Shows keys as a tree: a top-level row for each key, group rows below it and a check row for each
 * permission, day or month, all built from a Layout. Subclasses supply the texts and the key's
 * bits through columnTexts, testBit and writeBit. A box the user changes arrives at keyRowChanged,
 * which finds its bit by row kind and writes it to the key. The tree's own writes run inside
 * `writing`, whose flag makes keyRowChanged ignore them. Column fitting follows most changes and
 * is put off while a Batch lives.
 */
#include "product/client/view/keyring/abstractkeyringpanetreewidget.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyleOptionViewItem>

#include <algorithm>

#include "core/lib/linguist.h"
#include "core/proxy/keyproxy.h"
#include "gui/content/iconcache.h"

namespace {

constexpr char KeyIcon[] = ":icons/32x32/key.png";
constexpr char EditedKeyIcon[] = ":icons/32x32/key_edit.png";

// An unchecked box still has a valid check state; only a cell on which none was ever set has no
// box.
bool holdsBox(const QModelIndex &cell)
{
    return cell.data(Qt::CheckStateRole).isValid();
}

bool holdsSomething(const QModelIndex &cell)
{
    return holdsBox(cell) || !cell.data(Qt::DisplayRole).toString().isEmpty();
}

// Runs `body` with the flag set, so the tree's own writes are not taken
// for the user's.
template <typename Body>
void writing(bool &flag, Body body)
{
    // Putting back the former value, rather than false, lets one call run inside another without
    // ending the outer one's protection. A `return` in the body leaves only the lambda, so the
    // flag is still restored.
    const bool was = flag;
    flag = true;
    body();
    flag = was;
}

} // namespace

std::vector<AbstractKeyringPaneTreeWidget::CheckRow> AbstractKeyringPaneTreeWidget::dayRows(int firstKind)
{
    static const std::pair<const char *, KeyProxy::Active> Days[] = {
        {"Monday", KeyProxy::ActiveOnMonday},       {"Tuesday", KeyProxy::ActiveOnTuesday},
        {"Wednesday", KeyProxy::ActiveOnWednesday}, {"Thursday", KeyProxy::ActiveOnThursday},
        {"Friday", KeyProxy::ActiveOnFriday},       {"Saturday", KeyProxy::ActiveOnSaturday},
        {"Sunday", KeyProxy::ActiveOnSunday}};
    std::vector<CheckRow> rows;
    // The size before each push is the row's offset: with firstKind 6, Monday gets kind 6 and
    // Sunday 12.
    for (const auto &[text, bit] : Days)
        rows.push_back(CheckRow{firstKind + static_cast<int>(rows.size()), text, Bit{Bit::Active, bit}});
    return rows;
}

std::vector<AbstractKeyringPaneTreeWidget::CheckRow> AbstractKeyringPaneTreeWidget::monthRows(int firstKind)
{
    static const char *const Months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    std::vector<CheckRow> rows;
    for (const char *text : Months) {
        // Also the offset from January's bit, so the month values in KeyProxy must follow one
        // another. With firstKind 14, March has n = 2, kind 16 and the bit ActiveDuringJanuary +
        // 2.
        const int n = static_cast<int>(rows.size());
        rows.push_back(CheckRow{firstKind + n, text,
                                Bit{Bit::Active, static_cast<int>(KeyProxy::ActiveDuringJanuary) + n}});
    }
    return rows;
}

AbstractKeyringPaneTreeWidget::AbstractKeyringPaneTreeWidget(const Layout &layout, QWidget *parent)
    : AbstractPaneTreeWidget(parent)
    , m_layout(layout)
{
    QStringList headers;
    for (const char *key : m_layout.headerKeys)
        headers << Linguist::tr(key);
    setHeaderLabels(headers);
    // Translated once: every key row repeats them, and a shared text costs
    // a row nothing.
    for (const Group &group : m_layout.groups) {
        // m_groupTexts and m_checkTexts run parallel to the layout's groups and their rows;
        // appendKeyRow reads them with the same indexes.
        m_groupTexts.append(Linguist::tr(group.textKey));
        QStringList checks;
        for (const CheckRow &check : group.rows)
            checks.append(Linguist::tr(check.textKey));
        m_checkTexts.push_back(checks);
    }
    setAlternatingRowColors(true);
    setSortingEnabled(false);
    // A new listing makes most of the texts laid out before stale.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_columnFit.clear(); });
    connect(this, &QTreeWidget::itemExpanded, this, &AbstractKeyringPaneTreeWidget::resizeColumnsToContents);
    connect(this, &QTreeWidget::itemCollapsed, this, &AbstractKeyringPaneTreeWidget::resizeColumnsToContents);
    // Changes, not clicks: a box toggled with the keyboard edits the key as
    // a click does.
    if (!m_layout.readOnly)
        connect(this, &QTreeWidget::itemChanged, this, &AbstractKeyringPaneTreeWidget::keyRowChanged);
}

// The model goes after the tree's own members, and reports that as a reset.
AbstractKeyringPaneTreeWidget::~AbstractKeyringPaneTreeWidget()
{
    // The connected lambda clears m_columnFit, which would already be destroyed when that last
    // reset is reported.
    disconnect(model(), &QAbstractItemModel::modelAboutToBeReset, this, nullptr);
}

AbstractKeyringPaneTreeWidget::Batch::Batch(AbstractKeyringPaneTreeWidget &tree)
    : m_tree(tree)
{
    // A count rather than a flag, so batches can be nested: of two, the inner one ends at 1 and
    // does nothing, and the outer one ends at 0 and fits the columns.
    ++m_tree.m_batches;
}

AbstractKeyringPaneTreeWidget::Batch::~Batch()
{
    // Fits once however many requests were put off, and not at all when none was made.
    if (--m_tree.m_batches == 0 && m_tree.m_fitPending) {
        m_tree.m_fitPending = false;
        m_tree.resizeColumnsToContents();
    }
}

// Each column as resizeColumnToContents fits it, each distinct text laid out
// once; where the fit cannot give Qt's widths, Qt measures.
void AbstractKeyringPaneTreeWidget::resizeColumnsToContents()
{
    if (m_batches > 0) {
        m_fitPending = true;
        return;
    }
    // As resizeColumnToContents does: the header lays its sections out (the
    // last one stretched) before they are sized.
    executeDelayedItemsLayout();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const std::optional<QList<int>> contents = m_columnFit.widths(*this, option);
    if (!contents) {
        for (int column = 0; column < columnCount(); ++column)
            resizeColumnToContents(column);
        return;
    }
    QHeaderView *columns = header();
    // A column is never narrower than its header asks: contents of 40 under a header hint of 55
    // give 55. A hidden header asks for nothing.
    for (int column = 0; column < columnCount() && column < contents->size(); ++column)
        columns->resizeSection(column, std::max(contents->at(column),
                                                columns->isHidden() ? 0 : columns->sectionSizeHint(column)));
}

void AbstractKeyringPaneTreeWidget::viewPermissionsToggled(bool view)
{
    viewGroupToggled(PermissionsGroup, view);
}

void AbstractKeyringPaneTreeWidget::viewDaysToggled(bool view)
{
    viewGroupToggled(DaysGroup, view);
}

void AbstractKeyringPaneTreeWidget::viewMonthsToggled(bool view)
{
    viewGroupToggled(MonthsGroup, view);
}

// Opening a group opens the key rows as well, since it would stay out of sight below a closed one.
// Closing folds only the group rows and leaves the key rows as they are.
void AbstractKeyringPaneTreeWidget::viewGroupToggled(int group, bool view)
{
    const Group &shown = m_layout.groups.at(group);
    // Each row opened or closed asks for the columns to be fitted.
    const Batch batch(*this);
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *keyRow = topLevelItem(row);
        if (view)
            keyRow->setExpanded(true);
        for (int child = 0; child < keyRow->childCount(); ++child) {
            QTreeWidgetItem *groupRow = keyRow->child(child);
            // Group rows are recognised by their kind, which is stored in the group's own column;
            // another group's row has a different kind or none there.
            const QVariant kind = groupRow->data(shown.column, m_layout.kindRole);
            if (kind.isValid() && kind.toInt() == shown.kind)
                groupRow->setExpanded(view);
        }
    }
}

void AbstractKeyringPaneTreeWidget::appendKeyRow(QTreeWidgetItem *keyRow)
{
    // The row is built whole before it joins the tree: every text and box
    // set on a row in the tree is told to the view, some thirty per key.
    std::vector<QTreeWidgetItem *> checkRows;
    // Worked out once, used here for the name and handed to showKeyRow for the other columns.
    const QStringList texts = columnTexts(keyRow);
    writing(m_writing, [&] {
        keyRow->setText(NameColumn, texts.value(NameColumn));
        keyRow->setData(NameColumn, m_layout.kindRole, KeyRowKind);
        keyRow->setData(m_layout.activeColumn, m_layout.kindRole, ActiveRowKind);
        for (std::size_t g = 0; g < m_layout.groups.size(); ++g) {
            const Group &group = m_layout.groups[g];
            auto *groupRow = new QTreeWidgetItem(keyRow);
            groupRow->setText(group.column, m_groupTexts[g]);
            groupRow->setData(group.column, m_layout.kindRole, group.kind);
            for (std::size_t c = 0; c < group.rows.size(); ++c) {
                auto *checkRow = new QTreeWidgetItem(groupRow);
                checkRow->setText(group.column, m_checkTexts[g][c]);
                checkRow->setData(group.column, m_layout.kindRole, group.rows[c].kind);
                checkRows.push_back(checkRow);
            }
        }
    });
    // Sets the boxes, icon and font while the row is still outside the tree. showState skips the
    // column fit for such a row, which is why it is asked for at the end.
    showKeyRow(keyRow, texts);
    if (m_layout.readOnly) {
        // Rows can be chosen, the details only read.
        keyRow->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        for (int group = 0; group < keyRow->childCount(); ++group)
            keyRow->child(group)->setFlags(Qt::ItemIsEnabled);
        for (QTreeWidgetItem *checkRow : checkRows)
            checkRow->setFlags(Qt::ItemIsEnabled);
    }
    writing(m_writing, [&] { addTopLevelItem(keyRow); });
    keyRow->setHidden(false);
    resizeColumnsToContents();
}

// Returns the first row granted to that user, or null, which callers must expect.
QTreeWidgetItem *AbstractKeyringPaneTreeWidget::findKeyRow(int userId) const
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (granteeId(topLevelItem(row)) == userId)
            return topLevelItem(row);
    return nullptr;
}

void AbstractKeyringPaneTreeWidget::refreshKeyRow(QTreeWidgetItem *keyRow)
{
    showKeyRow(keyRow, columnTexts(keyRow));
}

void AbstractKeyringPaneTreeWidget::showKeyRow(QTreeWidgetItem *keyRow, const QStringList &texts)
{
    writing(m_writing, [&] {
        // The name stays as the row was built.
        for (int column = NameColumn + 1; column < texts.size(); ++column)
            if (column != m_layout.activeColumn)
                keyRow->setText(column, texts.at(column));
        // Bit 0 of the Active set is the key's main switch, shown as the box on the key row
        // itself; days and months are further bits of the same set.
        setCheck(keyRow, m_layout.activeColumn, testBit(keyRow, Bit{Bit::Active, 0}));
        for (int g = 0; g < static_cast<int>(m_layout.groups.size()) && g < keyRow->childCount(); ++g) {
            const Group &group = m_layout.groups[g];
            QTreeWidgetItem *groupRow = keyRow->child(g);
            // Rows are matched to the layout by position, and the kind confirms the match; a group
            // row of another kind is passed over rather than given the wrong boxes.
            if (groupRow->data(group.column, m_layout.kindRole).toInt() != group.kind)
                continue;
            for (int c = 0; c < static_cast<int>(group.rows.size()) && c < groupRow->childCount(); ++c)
                setCheck(groupRow->child(c), group.column, testBit(keyRow, group.rows[c].bit));
        }
    });
    showState(keyRow);
}

void AbstractKeyringPaneTreeWidget::deleteKeyRow(int userId)
{
    // Deleting a tree item also takes it and its children out of the tree. For a user without a
    // row this deletes null, which does nothing.
    delete findKeyRow(userId);
}

void AbstractKeyringPaneTreeWidget::keyRowChanged(QTreeWidgetItem *item, int column)
{
    // itemChanged also reports the tree's own writes and changes of text, icon or font, so this is
    // the first filter. Boxes are looked for only in the name and active columns.
    if (m_writing || item == nullptr || (column != NameColumn && column != m_layout.activeColumn))
        return;
    const QVariant kind = item->data(column, m_layout.kindRole);
    // A cell without a kind gives an invalid value, which toInt would turn into 0 and so into a
    // kind that might exist.
    if (kind.typeId() != QMetaType::Int)
        return;
    const int rowKind = kind.toInt();
    std::optional<Bit> bit;
    if (rowKind == ActiveRowKind && column == m_layout.activeColumn) {
        bit = Bit{Bit::Active, 0};
    } else {
        // Kind and column must both match. With dayRows(6), the Tuesday box has kind 7 and leads
        // to KeyProxy::ActiveOnTuesday. A group row matches no check row and leaves `bit` unset.
        for (const Group &group : m_layout.groups)
            for (const CheckRow &check : group.rows)
                if (check.kind == rowKind && group.column == column)
                    bit = check.bit;
    }
    if (!bit)
        return;
    QTreeWidgetItem *keyRow = KeyringKeyRow(item);
    // The bit belongs to the key, which hangs on the top-level row, however deep the box is. The
    // state is shown afterwards because the icon and font depend on the key just written.
    writeBit(keyRow, *bit, item->checkState(column) == Qt::Checked);
    showState(keyRow);
}

QModelIndex AbstractKeyringPaneTreeWidget::cellWithSomething(const QModelIndex &index, const int from,
                                                             const int step, const bool boxesOnly) const
{
    // Walks the columns as they appear on screen, which differs from their logical order once
    // sections are moved. A start outside the header, such as -1 when going left from the first
    // column, ends at once with an invalid index.
    for (int visual = from; visual >= 0 && visual < header()->count(); visual += step) {
        const int column = header()->logicalIndex(visual);
        if (isColumnHidden(column))
            continue;
        const QModelIndex cell = index.siblingAtColumn(column);
        if (boxesOnly ? holdsBox(cell) : holdsSomething(cell))
            return cell;
    }
    return QModelIndex();
}

QModelIndex AbstractKeyringPaneTreeWidget::moveCursor(const CursorAction cursorAction,
                                                      const Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (cursorAction == MoveLeft || cursorAction == MoveRight)) {
        // Visual order: Left is the other way round in a right-to-left layout.
        const int step = (cursorAction == MoveRight) != isRightToLeft() ? 1 : -1;
        const QModelIndex beside =
            cellWithSomething(current, header()->visualIndex(current.column()) + step, step, false);
        if (beside.isValid())
            return beside;
    }
    // Reached by Left and Right too when no filled cell lies beside, so Qt's own handling, such as
    // opening and closing a row, still works.
    const QModelIndex next = QTreeWidget::moveCursor(cursorAction, modifiers);
    if (!next.isValid() || holdsSomething(next))
        return next;
    // Moving down from a filled cell can land on a blank one, as group and check rows fill a
    // single column. The row's first filled cell is taken instead, or the blank one if the row
    // holds nothing.
    const QModelIndex filled = cellWithSomething(next, 0, 1, false);
    return filled.isValid() ? filled : next;
}

void AbstractKeyringPaneTreeWidget::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && current.isValid() &&
        !holdsSomething(current)) {
        // The row's one box, where the cell in hand is blank.
        const QModelIndex box = cellWithSomething(current, 0, 1, true);
        // The second search starts just after the box found; if it finds another, the choice is
        // unclear and the current cell stays. NoUpdate moves the current cell without touching the
        // selection, and the base class then handles the key on the box.
        if (box.isValid() &&
            !cellWithSomething(current, header()->visualIndex(box.column()) + 1, 1, true).isValid())
            selectionModel()->setCurrentIndex(box, QItemSelectionModel::NoUpdate);
    }
    QTreeWidget::keyPressEvent(event);
}

void AbstractKeyringPaneTreeWidget::setCheck(QTreeWidgetItem *item, int column, bool on)
{
    item->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
}

// Brings icon and font in line with the key: an edited key has its own icon, an inactive one is
// struck out and not bold. Bold text is wider, so the columns are fitted again afterwards.
void AbstractKeyringPaneTreeWidget::showState(QTreeWidgetItem *keyRow)
{
    writing(m_writing, [&] {
        if (m_layout.readOnly) {
            keyRow->setIcon(NameColumn, iconcache::Icon(KeyIcon));
            return;
        }
        keyRow->setIcon(NameColumn, iconcache::Icon(modified(keyRow) ? EditedKeyIcon : KeyIcon));
        QFont font = keyRow->font(NameColumn);
        const bool off = inactive(keyRow);
        font.setWeight(off ? QFont::Normal : QFont::Bold);
        font.setStrikeOut(off);
        keyRow->setFont(NameColumn, font);
    });
    // A row being built is fitted once it joins the tree.
    if (keyRow->treeWidget() == this)
        resizeColumnsToContents();
}

bool IsKeyringKeyRow(const QTreeWidgetItem *item)
{
    if (item == nullptr || item->parent() != nullptr)
        return false;
    // Tells a missing kind from a stored 0, as toInt returns 0 for both.
    bool isInt = false;
    const int kind =
        item->data(AbstractKeyringPaneTreeWidget::NameColumn, AbstractKeyringPaneTreeWidget::RowKindRole)
            .toInt(&isInt);
    return isInt && kind == AbstractKeyringPaneTreeWidget::KeyRowKind;
}

// Climbs to the top-level row and returns the item itself if it is one already. The item must not
// be null.
QTreeWidgetItem *KeyringKeyRow(QTreeWidgetItem *item)
{
    while (item->parent() != nullptr)
        item = item->parent();
    return item;
}
