// Creates the message-search editor for each criteria row.
#pragma once

#include "gui/dialog/abstractsearchdelegate.h"

class MessageSearchDelegate : public AbstractSearchDelegate
{
    Q_OBJECT

public:
    explicit MessageSearchDelegate(QObject *parent);
    ~MessageSearchDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
