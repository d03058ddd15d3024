// Base of the windows' side tree panes; it adds nothing to AbstractPaneTreeWidget.
#pragma once

#include "gui/abstractpanetreewidget.h"

class AbstractSidePaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    explicit AbstractSidePaneTreeWidget(QWidget *parent = nullptr);
};
