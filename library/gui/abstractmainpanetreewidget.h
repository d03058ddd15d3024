// Base of the windows' main tree panes; it adds nothing to AbstractPaneTreeWidget.
#pragma once

#include "gui/abstractpanetreewidget.h"

class AbstractMainPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    explicit AbstractMainPaneTreeWidget(QWidget *parent = nullptr);
};
