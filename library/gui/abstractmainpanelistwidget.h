// Base of the windows' main list panes; it adds nothing to AbstractPaneListWidget.
#pragma once

#include "gui/abstractpanelistwidget.h"

class AbstractMainPaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT

public:
    explicit AbstractMainPaneListWidget(QWidget *parent = nullptr);
};
