// Base of the windows' side list panes; it adds nothing to AbstractPaneListWidget.
#pragma once

#include "gui/abstractpanelistwidget.h"

class AbstractSidePaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT

public:
    explicit AbstractSidePaneListWidget(QWidget *parent = nullptr);
};
