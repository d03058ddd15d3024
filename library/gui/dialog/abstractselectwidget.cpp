/*
 * Moves items from a source pane to a candidates pane, and from there to a chosen pane and back. A
 * move takes the pane's selected items, lets a step build new items from them, deletes the
 * originals and then enters a mode. The modes, addressed by an index that m_modes translates,
 * switch the buttons on and off. Whether two candidates are the same is decided by candidateId(),
 * which the concrete picker supplies along with include() and includeSourceItem().
 */
#include "gui/dialog/abstractselectwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/lib/linguist.h"
#include "core/lib/mode.h"
#include "gui/content/iconcache.h"
#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/textdoor.h"

AbstractSelectWidget::AbstractSelectWidget(QWidget *parent, const QString &unselectedLabel,
                                           const QString &selectedLabel, int candidateRole,
                                           const char *candidateIcon)
    : QWidget(parent)
    , m_sourceListWidget(new QListWidget(this))
    , m_includePushButton(new QPushButton(Linguist::tr("Include"), this))
    , m_includeAllPushButton(new QPushButton(Linguist::tr("IncludeAll"), this))
    , m_unselectedLabel(new QLabel(unselectedLabel, this))
    , m_unselectedListWidget(new QListWidget(this))
    , m_addPushButton(new QPushButton(Linguist::tr("Add"), this))
    , m_addAllPushButton(new QPushButton(Linguist::tr("AddAll"), this))
    , m_selectedLabel(new QLabel(selectedLabel, this))
    , m_selectedListWidget(new QListWidget(this))
    , m_removePushButton(new QPushButton(Linguist::tr("Remove"), this))
    , m_removeAllPushButton(new QPushButton(Linguist::tr("RemoveAll"), this))
    , m_candidateRole(candidateRole)
    , m_candidateIcon(iconcache::Icon(candidateIcon))
    , m_mode(new Mode(this))
    , m_layout(new QHBoxLayout)
{
    for (QListWidget *names : {m_sourceListWidget, m_unselectedListWidget, m_selectedListWidget})
        textdoor::Close(*names);
    // The panes and buttons move to whichever widget the host installs the
    // layout on; the picker itself stays an invisible holder.
    setVisible(false);
    // Keeps the number Mode hands back for each of the fifteen indexes. This has to come before
    // the cells are registered, since they look their mode up in m_modes.
    for (int &mode : m_modes)
        mode = m_mode->registerMode(-1, std::string());
    connect(this, SIGNAL(setMode(int)), m_mode, SLOT(setMode(int)));
    registerSharedModeCells();

    for (QListWidget *list : {m_sourceListWidget, m_unselectedListWidget, m_selectedListWidget}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setSortingEnabled(true);
        // The candidates are other users' names and documents.
        list->setItemDelegate(new IsolatingItemDelegate(list));
    }
    // Return confirms the dialog or wizard page the picker lies on: none of
    // the picker's buttons takes it, not even the one the focus moved on to
    // when the button clicked last went off.
    for (QPushButton *button : {m_includePushButton, m_includeAllPushButton, m_addPushButton,
                                m_addAllPushButton, m_removePushButton, m_removeAllPushButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // include() is virtual, so this click reaches the concrete picker's version.
    connect(m_includePushButton, SIGNAL(clicked()), this, SLOT(include()));
    connect(m_includeAllPushButton, SIGNAL(clicked()), this, SLOT(includeAll()));
    connect(m_addPushButton, SIGNAL(clicked()), this, SLOT(add()));
    connect(m_addAllPushButton, SIGNAL(clicked()), this, SLOT(addAll()));
    connect(m_removePushButton, SIGNAL(clicked()), this, SLOT(remove()));
    connect(m_removeAllPushButton, SIGNAL(clicked()), this, SLOT(removeAll()));
    // The three selection handlers are plain member functions, not slots, so they can be connected
    // by pointer but not with SLOT().
    connect(m_sourceListWidget, &QListWidget::itemSelectionChanged, this,
            &AbstractSelectWidget::sourceSelectionChanged);
    connect(m_unselectedListWidget, &QListWidget::itemSelectionChanged, this,
            &AbstractSelectWidget::unselectedSelectionChanged);
    connect(m_selectedListWidget, &QListWidget::itemSelectionChanged, this,
            &AbstractSelectWidget::selectedSelectionChanged);
}

AbstractSelectWidget::~AbstractSelectWidget()
{
    // A layout with a parent belongs to its host, and the QPointer is null if the host has already
    // destroyed it. Only a layout that was never installed is deleted here.
    if (m_layout && !m_layout->parent())
        delete m_layout;
}

QLayout *AbstractSelectWidget::getLayout()
{
    return m_layout;
}

QList<QListWidgetItem *> AbstractSelectWidget::selectedItems() const
{
    // These are all the items of the chosen pane, not just the highlighted ones. The pane still
    // owns them, and a later remove() deletes those it moves.
    return allItems(*m_selectedListWidget);
}

QList<QListWidgetItem *> AbstractSelectWidget::allItems(const QListWidget &pane)
{
    // Every item in pane order, as a wildcard search for "*" finds them, but
    // without matching a pattern against each text.
    QList<QListWidgetItem *> items;
    items.reserve(pane.count());
    for (int row = 0; row < pane.count(); ++row)
        items.append(pane.item(row));
    return items;
}

void AbstractSelectWidget::addItems(QListWidget &pane, const QList<QListWidgetItem *> &items)
{
    // The texts "b", "a", "c" give the positions 1, 0, 2, so the items are appended as a, b, c and
    // no sort follows. A pane that already holds items gets the batch at its end and is sorted
    // once.
    if (!items.isEmpty() && pane.count() == 0) {
        // Into an empty pane the batch goes in already in the pane's order.
        std::vector<std::pair<QString, QListWidgetItem *>> texts;
        texts.reserve(static_cast<std::size_t>(items.size()));
        for (QListWidgetItem *item : items)
            texts.emplace_back(item->text(), item);
        QList<QListWidgetItem *> ordered;
        ordered.reserve(items.size());
        for (const std::size_t index : orderByText(texts))
            ordered.append(texts[index].second);
        appendItems(pane, ordered, false);
        return;
    }
    appendItems(pane, items, true);
}

void AbstractSelectWidget::appendItems(QListWidget &pane, const QList<QListWidgetItem *> &items,
                                       bool sortAfter)
{
    if (items.isEmpty())
        return;
    // The earlier setting is put back at the end, so a caller that has suspended updates itself
    // keeps them suspended.
    const bool updates = pane.updatesEnabled();
    pane.setUpdatesEnabled(false);
    // With sorting on, each addItem() would look for its ordered place; with it off, the items are
    // simply appended.
    pane.setSortingEnabled(false);
    if (pane.count() == 0) {
        // Into an empty pane, one announcement of the whole batch instead of one
        // per row: the view lays every row out again for each insertion it
        // hears of. With nothing shown, selected or current before, a reset is
        // all the view needs, as for a model reset.
        {
            const QSignalBlocker quiet(pane.model());
            for (QListWidgetItem *item : items)
                pane.addItem(item);
        }
        // The view was not told of the new rows, so it has to be made to read the model afresh.
        pane.reset();
    } else {
        for (QListWidgetItem *item : items)
            pane.addItem(item);
    }
    if (sortAfter)
        pane.sortItems(Qt::AscendingOrder);
    // Sorting applies again to later insertions. Switching it on does not reorder rows already
    // there, hence the explicit sort above.
    pane.setSortingEnabled(true);
    pane.setUpdatesEnabled(updates);
}

void AbstractSelectWidget::removeItems(QListWidget &pane, const QList<QListWidgetItem *> &items)
{
    // The items must be distinct and lie in this pane: equal counts then mean the whole pane,
    // which clear() empties and frees in one go.
    if (items.size() == pane.count()) {
        pane.clear();
        return;
    }
    const bool updates = pane.updatesEnabled();
    pane.setUpdatesEnabled(false);
    // Deleting an item also takes it out of its list widget, so no separate removal is needed. The
    // caller's pointers are dangling afterwards.
    qDeleteAll(items);
    pane.setUpdatesEnabled(updates);
}

std::unordered_set<int> AbstractSelectWidget::heldIds(std::initializer_list<const QListWidget *> panes) const
{
    // Items with the same identifier leave a single entry, so the set may be smaller than the
    // panes' item count.
    std::unordered_set<int> ids;
    for (const QListWidget *pane : panes)
        for (int row = 0; row < pane->count(); ++row)
            ids.insert(candidateId(*pane->item(row)));
    return ids;
}

QListWidgetItem *AbstractSelectWidget::copyCandidate(const QListWidgetItem &item) const
{
    // The record travels as the same shared value: nothing is decoded.
    auto *copy = new QListWidgetItem(item.icon(), item.text(), nullptr, item.type());
    copy->setData(m_candidateRole, item.data(m_candidateRole));
    return copy;
}

void AbstractSelectWidget::chooseItems(const QList<QListWidgetItem *> &items)
{
    std::unordered_set<int> known = heldIds({m_selectedListWidget});
    QList<QListWidgetItem *> chosen;
    // insert() reports true only for an identifier not seen before, which also drops duplicates
    // within the batch: with 3 already chosen, items 3, 5, 5 yield one copy of 5.
    for (const QListWidgetItem *item : items)
        if (known.insert(candidateId(*item)).second)
            chosen.append(copyCandidate(*item));
    addItems(*m_selectedListWidget, chosen);
    // In add() this mode is entered here first, while the originals still exist, and again after
    // the candidates pane has entered its own mode.
    if (!chosen.isEmpty())
        changeMode(ChosenGainedMode);
}

void AbstractSelectWidget::offerItems(const QList<QListWidgetItem *> &items)
{
    QList<QListWidgetItem *> offered;
    offered.reserve(items.size());
    // There is no identifier check as in chooseItems(): each item given is copied. offerNew() for
    // its part skips records that either pane holds.
    for (const QListWidgetItem *item : items)
        offered.append(copyCandidate(*item));
    addItems(*m_unselectedListWidget, offered);
}

void AbstractSelectWidget::registerModeCells(std::initializer_list<ModeCell> cells)
{
    // cell.mode is an index into m_modes, from 0 to 14 and not checked here, not the number Mode
    // uses.
    for (const ModeCell &cell : cells)
        m_mode->registerProp(m_modes[cell.mode], Mode::OnEnter, cell.widget, cell.property, cell.value);
}

// The first number of a cell is a ModeIndex value: {3, include, false} switches Include off when
// the source pane has no selection, and {4, include, true} switches it on again. Modes 8, 10 and
// 14 have no cell here.
void AbstractSelectWidget::registerSharedModeCells()
{
    QPushButton *const include = m_includePushButton;
    QPushButton *const includeAll = m_includeAllPushButton;
    QPushButton *const add = m_addPushButton;
    QPushButton *const addAll = m_addAllPushButton;
    QPushButton *const remove = m_removePushButton;
    QPushButton *const removeAll = m_removeAllPushButton;
    // The cells of the modes both pickers share; each picker registers the
    // rest of its table. Within a mode Include, Include All, Add, Add All,
    // Remove, Remove All.
    // clang-format off
    registerModeCells({
        {0, include, false}, {0, includeAll, false}, {0, add, false}, {0, addAll, false},
        {0, remove, false},  {0, removeAll, false},
        {3, include, false},
        {4, include, true},
        {5, include, false},
        {6, include, false}, {6, includeAll, false},
        {7, add, false},     {7, addAll, false},
        {9, add, false},
        {11, remove, false}, {11, removeAll, false},
        {12, removeAll, true},
        {13, remove, false},
    });
    // clang-format on
}

void AbstractSelectWidget::changeMode(int index)
{
    // Listeners of setMode receive Mode's own number, not the index passed in.
    emit setMode(m_modes[index]);
}

void AbstractSelectWidget::setButtonIcons(const std::array<const char *, 6> &paths)
{
    QPushButton *const buttons[] = {m_includePushButton, m_includeAllPushButton, m_addPushButton,
                                    m_addAllPushButton,  m_removePushButton,     m_removeAllPushButton};
    // Pictures and buttons are paired by position, so both arrays have to keep the same order.
    for (std::size_t i = 0; i < paths.size(); ++i)
        buttons[i]->setIcon(iconcache::Icon(paths[i]));
}

void AbstractSelectWidget::layOutColumns(QVBoxLayout *sourceColumn, QVBoxLayout *unselectedColumn,
                                         QVBoxLayout *selectedColumn)
{
    // Adds to the end of the column, which puts the pane under the header and the buttons under
    // the pane. The order of the calls below sets the order of the columns.
    const auto finish = [this](QVBoxLayout *column, QListWidget *pane, QPushButton *one, QPushButton *all) {
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(one);
        buttons->addWidget(all);
        column->addWidget(pane);
        column->addLayout(buttons);
        m_layout->addLayout(column);
    };
    finish(sourceColumn, m_sourceListWidget, m_includePushButton, m_includeAllPushButton);
    finish(unselectedColumn, m_unselectedListWidget, m_addPushButton, m_addAllPushButton);
    finish(selectedColumn, m_selectedListWidget, m_removePushButton, m_removeAllPushButton);
}

void AbstractSelectWidget::sourceSelectionChanged()
{
    // Runs on each selection change the pane announces; moveSelected() blocks the announcement
    // while it deletes items and enters a mode itself.
    changeMode(m_sourceListWidget->selectedItems().isEmpty() ? SourceNoneSelectedMode
                                                             : SourceSomeSelectedMode);
}

void AbstractSelectWidget::unselectedSelectionChanged()
{
    changeMode(m_unselectedListWidget->selectedItems().isEmpty() ? CandidatesNoneSelectedMode
                                                                 : CandidatesSomeSelectedMode);
}

void AbstractSelectWidget::selectedSelectionChanged()
{
    changeMode(m_selectedListWidget->selectedItems().isEmpty() ? ChosenNoneSelectedMode
                                                               : ChosenSomeSelectedMode);
}

bool AbstractSelectWidget::moveSelected(QListWidget &from, const Move &move, int leftMode, int emptiedMode)
{
    // Taken before anything moves, because the same list is needed twice: for the step that copies
    // and for the deletion.
    const QList<QListWidgetItem *> items = from.selectedItems();
    if (items.isEmpty())
        return false;
    // The step must leave the items alive and in place: removeItems() compares their number with
    // the pane's count and then deletes them.
    move(items);
    {
        // One selection change for the batch, not one per deleted item: the
        // mode entered below says the same for the pane.
        const QSignalBlocker blocker(from);
        removeItems(from, items);
    }
    // With 2 of 5 items moved, 3 remain and leftMode is entered; with all 5 moved, emptiedMode.
    changeMode(from.count() > 0 ? leftMode : emptiedMode);
    return true;
}

void AbstractSelectWidget::moveSelected(QListWidget &from, const Move &move, int leftMode, int emptiedMode,
                                        const QListWidget &to, int gainedMode)
{
    const int countBefore = to.count();
    // The target may not grow although items left `from`, as when each of them was chosen already;
    // then gainedMode is not entered. Otherwise it comes last, after the mode of the emptied or
    // reduced pane.
    if (moveSelected(from, move, leftMode, emptiedMode) && to.count() > countBefore)
        changeMode(gainedMode);
}

bool AbstractSelectWidget::includeSelected()
{
    // No gained mode is entered on this path; the result tells the caller whether any source item
    // was included.
    return moveSelected(
        *m_sourceListWidget,
        [this](const QList<QListWidgetItem *> &items) {
            for (const QListWidgetItem *item : items)
                includeSourceItem(*item);
        },
        SourceLeftMode, SourceEmptiedMode);
}

void AbstractSelectWidget::includeAll()
{
    // Selecting announces a change, so the selection mode is entered before the move. In an empty
    // pane nothing gets selected and the move ends without a mode.
    m_sourceListWidget->selectAll();
    include();
}

void AbstractSelectWidget::add()
{
    // Of two selected candidates, one of them already chosen, both leave the candidates pane but
    // only one copy arrives. The chosen pane has still grown, so ChosenGainedMode follows.
    moveSelected(
        *m_unselectedListWidget, [this](const QList<QListWidgetItem *> &items) { chooseItems(items); },
        CandidatesNoneSelectedMode, CandidatesEmptiedMode, *m_selectedListWidget, ChosenGainedMode);
}

void AbstractSelectWidget::addAll()
{
    m_unselectedListWidget->selectAll();
    add();
}

void AbstractSelectWidget::remove()
{
    // The way back mirrors add(), with the panes and their modes exchanged.
    moveSelected(
        *m_selectedListWidget, [this](const QList<QListWidgetItem *> &items) { offerItems(items); },
        ChosenNoneSelectedMode, ChosenEmptiedMode, *m_unselectedListWidget, CandidatesGainedMode);
}

void AbstractSelectWidget::removeAll()
{
    // remove() works on the selection, so taking everything back means selecting everything first.
    m_selectedListWidget->selectAll();
    remove();
}
