// The mechanics the document and user pickers share: a source pane (folders or
// groups), a candidates pane and a chosen pane, the buttons that move items
// between them, and the fifteen numbered modes those moves enter.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>

#include "gui/listitem.h"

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

    // The labels are the picker's own texts, over its candidates and chosen panes.
    AbstractSelectWidget(QWidget *parent, const QString &unselectedLabel, const QString &selectedLabel);

    void registerModeCells(std::initializer_list<ModeCell> cells);
    Mode *mode() const { return m_mode; }
    int modeId(int index) const { return m_modes[index]; }
    void changeMode(int index);

    // Each column holds its header already; the pane and its two buttons go
    // under it, and the columns side by side into the installed layout.
    void layOutColumns(QVBoxLayout *sourceColumn, QVBoxLayout *unselectedColumn, QVBoxLayout *selectedColumn);

    // Hands each selected source item to includeSourceItem() and deletes it;
    // false when none was selected.
    bool includeSelected();

    // Lists the candidates a source item stands for.
    virtual void includeSourceItem(const QListWidgetItem &item) = 0;
    // Moves a candidate's record to the chosen pane.
    virtual void chooseCandidate(const QListWidgetItem &item) = 0;
    // Moves a chosen record back to the candidates pane.
    virtual void offerCandidate(const QListWidgetItem &item) = 0;

    // Enter the mode that says whether a pane has a selection.
    void sourceSelectionChanged();
    void unselectedSelectionChanged();
    void selectedSelectionChanged();

    static QList<QListWidgetItem *> allItems(const QListWidget &pane);

    // Whether `pane` holds an item whose record under `role` has the identifier of `record`.
    template <typename Record, typename Id>
    static bool holds(const QListWidget &pane, int role, const Record &record, Id (Record::*id)() const)
    {
        for (const QListWidgetItem *item : allItems(pane))
            if ((listitem::GetRecord<Record>(*item, role).*id)() == (record.*id)())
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
    void registerSharedModeCells();
    // Hands each selected item of `from` to `move` and deletes it, then enters
    // `leftMode` when `from` still holds items and `emptiedMode` when not.
    bool moveSelected(QListWidget &from, const std::function<void(const QListWidgetItem &)> &move,
                      int leftMode, int emptiedMode);
    // The same, then `gainedMode` when `to` holds more items than before.
    void moveSelected(QListWidget &from, const std::function<void(const QListWidgetItem &)> &move,
                      int leftMode, int emptiedMode, const QListWidget &to, int gainedMode);

    Mode *const m_mode;
    std::array<int, ModeCount> m_modes{};
    // Owned by the host once installed; deleted here when it never was.
    QPointer<QHBoxLayout> m_layout;
};
