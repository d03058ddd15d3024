// Creates the document-search editor for each criteria row.
#pragma once

#include "gui/dialog/abstractsearchdelegate.h"

class DocumentSearchDelegate : public AbstractSearchDelegate
{
    Q_OBJECT

public:
    explicit DocumentSearchDelegate(QObject *parent);
    ~DocumentSearchDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
