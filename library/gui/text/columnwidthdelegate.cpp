/*
 * Edits a cell as a whole number in a spin box bounded to 20 to 1000, and writes it back to the
 * model once editing finishes.
 */
#include "gui/text/columnwidthdelegate.h"

#include <QSpinBox>

namespace {

constexpr int MaximumWidth = 1000;

} // namespace

ColumnWidthDelegate::ColumnWidthDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *ColumnWidthDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &) const
{
    auto *editor = new QSpinBox(parent);
    constexpr int MinimumWidth = 20;
    editor->setRange(MinimumWidth, MaximumWidth);
    connect(editor, &QSpinBox::editingFinished, this, &ColumnWidthDelegate::commitAndCloseEditor);
    return editor;
}

void ColumnWidthDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Text that is no number reads as 0, and the range lifts it to 20; 1500 becomes 1000.
    if (auto *spinBox = qobject_cast<QSpinBox *>(editor))
        spinBox->setValue(index.data(Qt::DisplayRole).toString().toInt());
}

void ColumnWidthDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    auto *spinBox = qobject_cast<QSpinBox *>(editor);
    if (!spinBox)
        return;
    // Takes in typed text the spin box has not yet turned into its value.
    spinBox->interpretText();
    model->setData(index, spinBox->value(), Qt::EditRole);
}

void ColumnWidthDelegate::commitAndCloseEditor()
{
    auto *editor = qobject_cast<QWidget *>(sender());
    if (!editor)
        return;
    // The commit goes first, since closing lets the view dispose of the editor whose value is
    // read.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
