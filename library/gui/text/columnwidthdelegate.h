// Edits a column width of the insert-table dialog's width list in a spin box
// bounded to 20 .. 1000.
#pragma once

#include <QStyledItemDelegate>

class ColumnWidthDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ColumnWidthDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

public slots:
    void commitAndCloseEditor();
};
