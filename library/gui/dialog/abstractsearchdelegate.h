// The item delegate of a criteria row: creates the row's editor (subclasses
// choose which) and copies its four values between the editor and the model.
#pragma once

#include <QStyledItemDelegate>

class AbstractSearchDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit AbstractSearchDelegate(QObject *parent);
    ~AbstractSearchDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override = 0;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    // Passes the editor's commits on as the delegate's own, on which the view
    // writes the row at once.
    void connectEditor(QWidget *editor) const;
};
