// Base of the keyring trees: one top-level row per key with the grantee's
// name, the master Active box and the key's condition cells, and under it
// three groups of check rows (permissions, days, months) whose boxes edit
// the bits of the key being changed. Each row keeps the key last saved and
// the key being changed; the row's icon and font show their state. The
// document and folder trees give the layout and reach into their own key.
#pragma once

#include <QStringList>

#include <optional>
#include <vector>

#include "gui/abstractpanetreewidget.h"
#include "gui/list/columnfit.h"

class AbstractKeyringPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    // Item data of column 0 of a key row (and the row kind of every row in
    // the column its text sits in).
    static constexpr int KeyBaseRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int RowKindRole = Qt::UserRole + 2;
    static constexpr int KeyRowKind = 0;
    static constexpr int ActiveRowKind = 1;
    static constexpr int NameColumn = 0;
    static constexpr int ActiveColumn = 1;

    // A bit of a key's security descriptor.
    struct Bit
    {
        enum Word
        {
            Permission,
            Active
        };
        Word word;
        int bit;
    };
    // A check row: its kind, text key (shared context) and the bit it shows.
    struct CheckRow
    {
        int kind;
        const char *textKey;
        Bit bit;
    };
    // A group row and its check rows, in the column that holds their texts.
    struct Group
    {
        int kind;
        int column;
        const char *textKey;
        std::vector<CheckRow> rows;
    };
    struct Layout
    {
        std::vector<const char *> headerKeys; // shared context
        std::vector<Group> groups;            // permissions, days, months
        int activeColumn = ActiveColumn;      // the master box
        int kindRole = RowKindRole;
        // A list to read: rows can be chosen, no box can be toggled, the
        // font stays plain.
        bool readOnly = false;
    };

    // The Days group's check rows, Monday to Saturday then Sunday, and the
    // Months group's, January to December, numbered on from the first kind.
    static std::vector<CheckRow> dayRows(int firstKind);
    static std::vector<CheckRow> monthRows(int firstKind);

    static constexpr int PermissionsGroup = 0;
    static constexpr int DaysGroup = 1;
    static constexpr int MonthsGroup = 2;

    // While one lives, rows are added without fitting the columns to them
    // each time: the columns are fitted once, when the outermost batch ends.
    // Fitting reads up to a thousand rows, so fitting per row made a large
    // keyring fill quadratically.
    class Batch
    {
    public:
        explicit Batch(AbstractKeyringPaneTreeWidget &tree);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        AbstractKeyringPaneTreeWidget &m_tree;
    };

    AbstractKeyringPaneTreeWidget(const Layout &layout, QWidget *parent);
    ~AbstractKeyringPaneTreeWidget() override;

    // The first top-level row of that grantee (0: none), or null.
    QTreeWidgetItem *findKeyRow(int userId) const;

public slots:
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

protected:
    // What a tree reads and writes in its own kind of key.
    virtual int granteeId(const QTreeWidgetItem *keyRow) const = 0;
    virtual bool testBit(const QTreeWidgetItem *keyRow, Bit bit) const = 0;
    virtual void writeBit(QTreeWidgetItem *keyRow, Bit bit, bool on) = 0;
    virtual bool modified(const QTreeWidgetItem *keyRow) const = 0;
    virtual bool inactive(const QTreeWidgetItem *keyRow) const = 0;
    // The text of every column, the name first; the Active column's is
    // not shown.
    virtual QStringList columnTexts(const QTreeWidgetItem *keyRow) const = 0;

    // Builds the row of the key stored in the item as the last top-level
    // row, with its groups, font and cells.
    void appendKeyRow(QTreeWidgetItem *keyRow);
    // Shows the stored keys again: cells, boxes, icon and font; the name
    // stays.
    void refreshKeyRow(QTreeWidgetItem *keyRow);
    void deleteKeyRow(int userId);

    // A box the user toggled, by mouse or keyboard: its bit goes into the
    // key being changed.
    void keyRowChanged(QTreeWidgetItem *item, int column);

    // The keys reach every cell that holds a box or a text, whatever its
    // column: Left and Right step between a row's cells before they close or
    // open it, Up and Down enter a row at a cell that holds something, and
    // Space on a cell that holds nothing toggles the row's one box.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The nearest cell of the index's row, in the view's column order from
    // `from` on in steps of `step`, that holds a box (or, unless only boxes
    // count, a text); an invalid index for none.
    QModelIndex cellWithSomething(const QModelIndex &index, int from, int step, bool boxesOnly) const;
    // The cells (but the name), boxes, icon and font of the row, from the
    // column texts of its key.
    void showKeyRow(QTreeWidgetItem *keyRow, const QStringList &texts);
    void setCheck(QTreeWidgetItem *item, int column, bool on);
    void showState(QTreeWidgetItem *keyRow);
    void viewGroupToggled(int group, bool view);

    const Layout &m_layout;
    // The layout's group and check row texts, translated.
    QStringList m_groupTexts;
    std::vector<QStringList> m_checkTexts;
    // Set while the tree writes its own rows, so that only the user's
    // toggles count as edits.
    bool m_writing = false;
    // Open batches, and whether one of them held back a fitting.
    int m_batches = 0;
    bool m_fitPending = false;
    // The widths of the cell texts laid out so far: the keys' cells repeat
    // the same hours, regions, durations, dates and names from row to row.
    ColumnFit m_columnFit;
};

// Not null, top-level and a key row.
bool IsKeyringKeyRow(const QTreeWidgetItem *item);
// The top-level row above the item (the item itself at the top); not null.
QTreeWidgetItem *KeyringKeyRow(QTreeWidgetItem *item);
