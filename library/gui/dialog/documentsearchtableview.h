// The criteria table of the document search: one row to start with, each row
// edited by a DocumentSearchEditor.
#pragma once

#include "gui/dialog/searchtableview.h"

class DocumentSearchTableView : public SearchTableView
{
    Q_OBJECT

public:
    explicit DocumentSearchTableView(QWidget *parent);
    ~DocumentSearchTableView() override;
};
