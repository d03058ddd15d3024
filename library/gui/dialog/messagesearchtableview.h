// The criteria table of the message search: one row to start with, each row
// edited by a MessageSearchEditor.
#pragma once

#include "gui/dialog/searchtableview.h"

class MessageSearchTableView : public SearchTableView
{
    Q_OBJECT

public:
    explicit MessageSearchTableView(QWidget *parent);
    ~MessageSearchTableView() override;
};
