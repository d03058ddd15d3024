// The mechanics the document and user pickers share: a source pane (folders or
// groups), a candidates pane and a chosen pane, the buttons that move items
// between them, and the fifteen numbered modes those moves enter.
#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gui/list/listitem.h"
#include "gui/list/textorder.h"

class Mode;
class QHBoxLayout;
class QLabel;
class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

class AbstractSelectWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ModeCount = 15;

    ~AbstractSelectWidget() override;

    QLayout *getLayout();
    QList<QListWidgetItem *> selectedItems() const;

signals:
    void setMode(int mode);

public slots:
    virtual void include() = 0;
    void includeAll();
    void add();
    void addAll();
    void remove();
    void removeAll();

protected:
    // The modes both pickers give the same meaning, and mostly the same cells;
    // modes 1 and 2 say how the source pane was filled and mean what each
    // picker makes of them.
    enum ModeIndex : int
    {
        StartMode = 0,
        SourceNoneSelectedMode = 3,
        SourceSomeSelectedMode = 4,
        SourceLeftMode = 5,
        SourceEmptiedMode = 6,
        CandidatesEmptiedMode = 7,
        CandidatesGainedMode = 8,
        CandidatesNoneSelectedMode = 9,
        CandidatesSomeSelectedMode = 10,
        ChosenEmptiedMode = 11,
        ChosenGainedMode = 12,
        ChosenNoneSelectedMode = 13,
        ChosenSomeSelectedMode = 14
    };

    // One property a mode sets on entering it.
    struct ModeCell
    {
        int mode;
        QWidget *widget;
        bool value;
        const char *property = "enabled";
    };

    // The labels are the picker's own texts, over its candidates and chosen
    // panes; a candidate carries its record under `candidateRole` and shows
    // `candidateIcon`.
    AbstractSelectWidget(QWidget *parent, const QString &unselectedLabel, const QString &selectedLabel,
                         int candidateRole, const char *candidateIcon);

    void registerModeCells(std::initializer_list<ModeCell> cells);
    Mode *mode() const { return m_mode; }
    int modeId(int index) const { return m_modes[index]; }
    void changeMode(int index);

    // The pictures of Include, Include All, Add, Add All, Remove and Remove All.
    void setButtonIcons(const std::array<const char *, 6> &paths);

    // Each column holds its header already; the pane and its two buttons go
    // under it, and the columns side by side into the installed layout.
    void layOutColumns(QVBoxLayout *sourceColumn, QVBoxLayout *unselectedColumn, QVBoxLayout *selectedColumn);

    // Hands each selected source item to includeSourceItem() and deletes it;
    // false when none was selected.
    bool includeSelected();

    // Lists the candidates a source item stands for.
    virtual void includeSourceItem(const QListWidgetItem &item) = 0;
    // The identifier of a candidate's record: two items with the same one
    // stand for the same record.
    virtual int candidateId(const QListWidgetItem &item) const = 0;

    // Lists as candidates the rows that are neither candidates nor chosen
    // yet, in one batch: membership is looked up in a hash of identifiers, so
    // n rows against panes of m items cost n + m, not n times m. Into an empty
    // pane the rows are put in order before their items are made, so that
    // the items lie in memory in the order the pane holds and frees them.
    // `makeItem` takes the row and its text, and may take the row's content.
    template <typename Rows, typename IdOf, typename TextOf, typename MakeItem>
    void offerNew(Rows &rows, IdOf idOf, TextOf textOf, MakeItem makeItem)
    {
        std::unordered_set<int> known = heldIds({m_unselectedListWidget, m_selectedListWidget});
        known.reserve(known.size() + static_cast<std::size_t>(rows.size()));
        std::vector<std::pair<QString, decltype(&*rows.begin())>> fresh;
        fresh.reserve(static_cast<std::size_t>(rows.size()));
        for (auto &row : rows)
            if (known.insert(idOf(row)).second)
                fresh.emplace_back(textOf(row), &row);
        const bool inOrder = m_unselectedListWidget->count() == 0;
        std::vector<std::size_t> order;
        if (inOrder) {
            order = orderByText(fresh);
        } else {
            order.resize(fresh.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
        }
        QList<QListWidgetItem *> items;
        items.reserve(static_cast<qsizetype>(fresh.size()));
        for (const std::size_t index : order) {
            auto &[text, row] = fresh[index];
            items.append(makeItem(*row, std::move(text)));
        }
        appendItems(*m_unselectedListWidget, items, !inOrder);
    }

    // Adds the items to a pane in one batch: updates suspended, and sorted
    // once at the end instead of an ordered insertion per item.
    static void addItems(QListWidget &pane, const QList<QListWidgetItem *> &items);
    const QIcon &candidateIcon() const { return m_candidateIcon; }

    // Enter the mode that says whether a pane has a selection.
    void sourceSelectionChanged();
    void unselectedSelectionChanged();
    void selectedSelectionChanged();

    static QList<QListWidgetItem *> allItems(const QListWidget &pane);

    // The identifier of the record an item holds under `role`, read in place
    // without a copy of the record; 0 when it holds none, as for an empty record.
    template <typename Record, typename Id>
    static Id recordId(const QListWidgetItem &item, int role, Id (Record::*id)() const)
    {
        const QVariant value = item.data(role);
        if (value.metaType() != QMetaType::fromType<Record>())
            return Id();
        return (static_cast<const Record *>(value.constData())->*id)();
    }

    // Whether `pane` holds an item whose record under `role` has the identifier of `record`.
    template <typename Record, typename Id>
    static bool holds(const QListWidget &pane, int role, const Record &record, Id (Record::*id)() const)
    {
        for (int row = 0; row < pane.count(); ++row)
            if (recordId(*pane.item(row), role, id) == (record.*id)())
                return true;
        return false;
    }

    QListWidget *const m_sourceListWidget;
    QPushButton *const m_includePushButton;
    QPushButton *const m_includeAllPushButton;
    QLabel *const m_unselectedLabel;
    QListWidget *const m_unselectedListWidget;
    QPushButton *const m_addPushButton;
    QPushButton *const m_addAllPushButton;
    QLabel *const m_selectedLabel;
    QListWidget *const m_selectedListWidget;
    QPushButton *const m_removePushButton;
    QPushButton *const m_removeAllPushButton;

private:
    using Move = std::function<void(const QList<QListWidgetItem *> &)>;

    void registerSharedModeCells();
    // Hands the selected items of `from` to `move` and deletes them, then
    // enters `leftMode` when `from` still holds items and `emptiedMode` when not.
    bool moveSelected(QListWidget &from, const Move &move, int leftMode, int emptiedMode);
    // The same, then `gainedMode` when `to` holds more items than before.
    void moveSelected(QListWidget &from, const Move &move, int leftMode, int emptiedMode,
                      const QListWidget &to, int gainedMode);
    // Copies of the candidates whose records are not chosen yet go to the chosen pane.
    void chooseItems(const QList<QListWidgetItem *> &items);
    // Copies of the chosen items go back to the candidates pane.
    void offerItems(const QList<QListWidgetItem *> &items);
    QListWidgetItem *copyCandidate(const QListWidgetItem &item) const;
    std::unordered_set<int> heldIds(std::initializer_list<const QListWidget *> panes) const;
    static void removeItems(QListWidget &pane, const QList<QListWidgetItem *> &items);

    // The positions of the entries in the order the pane's own sort gives
    // their texts.
    template <typename Value>
    static std::vector<std::size_t> orderByText(const std::vector<std::pair<QString, Value>> &entries)
    {
        std::vector<QStringView> texts;
        texts.reserve(entries.size());
        for (const auto &entry : entries)
            texts.emplace_back(entry.first);
        return textorder::StableOrder(texts);
    }
    // Appends the items with updates suspended; then sorts the pane once when
    // `sortAfter`, else they are in the pane's order already.
    static void appendItems(QListWidget &pane, const QList<QListWidgetItem *> &items, bool sortAfter);

    const int m_candidateRole;
    const QIcon m_candidateIcon;
    Mode *const m_mode;
    std::array<int, ModeCount> m_modes{};
    // Owned by the host once installed; deleted here when it never was.
    QPointer<QHBoxLayout> m_layout;
};
