/*
 * Builds a modal form whose width list always follows its column count. The constructor creates
 * the controls without a parent, gives them their starting values and connects them, then places
 * them in layouts that hand them to the dialog. From then on the column spin box drives the list,
 * adding or removing rows at its end. The dialog builds no table itself: the getters expose the
 * controls, and alignmentAt() turns a combo index into a Qt flag.
 */
#include "gui/text/inserttabledialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

#include "core/lib/linguist.h"
#include "gui/rules/textdoor.h"
#include "gui/text/columnwidthdelegate.h"

namespace {

// The alignments offered, in combo order; their names are not translated.
struct AlignmentChoice
{
    const char *text;
    Qt::Alignment alignment;
};
// Both the combo entries and alignmentAt() read this table, so reordering it keeps them in step.
const std::array<AlignmentChoice, 4> AlignmentChoices = {{{"Left", Qt::AlignLeft},
                                                          {"Right", Qt::AlignRight},
                                                          {"Centered", Qt::AlignHCenter},
                                                          {"Justified", Qt::AlignJustify}}};

constexpr int InitialCellPadding = 1;
constexpr int InitialCellSpacing = 1;
constexpr int MinimumCount = 1;
// Text, since it becomes a list item's label; it lies within the delegate's bounds.
constexpr char InitialColumnWidth[] = "100";

} // namespace

InsertTableDialog::InsertTableDialog(QWidget *parent)
    : QDialog(parent)
    , m_alignmentComboBox(new QComboBox)
    , m_cellPaddingSpinBox(new QSpinBox)
    , m_cellSpacingSpinBox(new QSpinBox)
    , m_rowsSpinBox(new QSpinBox)
    , m_columnsSpinBox(new QSpinBox)
    , m_columnsListWidget(new QListWidget)
    , m_okPushButton(new QPushButton(Linguist::tr("Ok")))
    , m_cancelPushButton(new QPushButton(Linguist::tr("Cancel")))
{
    textdoor::Own(*m_columnsListWidget);
    setWindowTitle(tr("InsertTableDialogTitle"));
    initializeWidgets();
    initializeLayout();
}

// Index 2 gives Qt::AlignHCenter; 4 gives none, and so does -1, the index of a combo with nothing
// selected.
std::optional<Qt::Alignment> InsertTableDialog::alignmentAt(int index)
{
    if (index < 0 || index >= static_cast<int>(AlignmentChoices.size()))
        return std::nullopt;
    return AlignmentChoices[static_cast<std::size_t>(index)].alignment;
}

void InsertTableDialog::initializeWidgets()
{
    for (const AlignmentChoice &choice : AlignmentChoices)
        m_alignmentComboBox->addItem(QString::fromLatin1(choice.text));
    m_alignmentComboBox->setCurrentIndex(0);
    m_cellPaddingSpinBox->setValue(InitialCellPadding);
    m_cellSpacingSpinBox->setValue(InitialCellSpacing);
    m_rowsSpinBox->setMinimum(MinimumCount);
    m_rowsSpinBox->setValue(MinimumCount);
    m_columnsSpinBox->setMinimum(MinimumCount);
    m_columnsSpinBox->setValue(MinimumCount);
    // The one width that matches the starting count of one column.
    appendColumnWidth();
    // The list owns the delegate, which a view does not do by itself.
    m_columnsListWidget->setItemDelegate(new ColumnWidthDelegate(m_columnsListWidget));

    // Connected after the first width is in place; from here each change of the count resizes the
    // list.
    connect(m_columnsSpinBox, &QSpinBox::valueChanged, this, &InsertTableDialog::columnsSpinBoxValueChanged);
    connect(m_okPushButton, &QPushButton::clicked, this, &InsertTableDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &InsertTableDialog::reject);
}

void InsertTableDialog::initializeLayout()
{
    auto *form = new QFormLayout;
    form->addRow(tr("Alignment"), m_alignmentComboBox);
    form->addRow(tr("CellPadding"), m_cellPaddingSpinBox);
    form->addRow(tr("CellSpacing"), m_cellSpacingSpinBox);
    form->addRow(tr("Rows"), m_rowsSpinBox);
    form->addRow(tr("Columns"), m_columnsSpinBox);

    auto *widths = new QGroupBox(tr("ColumnWidths"));
    auto *widthsLayout = new QVBoxLayout;
    widthsLayout->addWidget(m_columnsListWidget);
    // Setting a layout reparents its widgets: the list goes to the group box, the rest to the
    // dialog, which then deletes them.
    widths->setLayout(widthsLayout);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okPushButton);
    buttons->addWidget(m_cancelPushButton);

    auto *layout = new QVBoxLayout;
    layout->addLayout(form);
    layout->addWidget(widths);
    layout->addLayout(buttons);
    setLayout(layout);
}

void InsertTableDialog::appendColumnWidth()
{
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto *item = new QListWidgetItem(QString::fromLatin1(InitialColumnWidth), m_columnsListWidget);
    // List items are not editable by default, and without this flag the delegate's spin box would
    // not open.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

// One width per column: fewer columns keep the first widths, more append 100s.
void InsertTableDialog::columnsSpinBoxValueChanged(int columns)
{
    // takeItem() gives up ownership, hence the delete. Going from 3 columns to 1 removes row 2,
    // then row 1, and row 0 keeps its edited width.
    while (m_columnsListWidget->count() > columns)
        delete m_columnsListWidget->takeItem(m_columnsListWidget->count() - 1);
    while (m_columnsListWidget->count() < columns)
        appendColumnWidth();
}

// The getters lend pointers that stay owned by the dialog's widget tree, so they must not be
// deleted or used after the dialog is gone.
QComboBox *InsertTableDialog::getAlignmentComboBox() const
{
    return m_alignmentComboBox;
}

QSpinBox *InsertTableDialog::getCellPaddingSpinBox() const
{
    return m_cellPaddingSpinBox;
}

QSpinBox *InsertTableDialog::getCellSpacingSpinBox() const
{
    return m_cellSpacingSpinBox;
}

QSpinBox *InsertTableDialog::getRowsSpinBox() const
{
    return m_rowsSpinBox;
}

QSpinBox *InsertTableDialog::getColumnsSpinBox() const
{
    return m_columnsSpinBox;
}

// Row i stands for column i, counted from 0.
QListWidget *InsertTableDialog::getColumnsListWidget() const
{
    return m_columnsListWidget;
}
