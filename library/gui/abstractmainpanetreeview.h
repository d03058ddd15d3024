// Base of the windows' main tree-view panes; it adds nothing to AbstractPaneTreeView.
#pragma once

#include "gui/abstractpanetreeview.h"

class AbstractMainPaneTreeView : public AbstractPaneTreeView
{
    Q_OBJECT

public:
    explicit AbstractMainPaneTreeView(QWidget *parent = nullptr);
};
