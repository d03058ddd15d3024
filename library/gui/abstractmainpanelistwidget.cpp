/*
 * Hands the parent to the base list pane, nothing more.
 */
#include "gui/abstractmainpanelistwidget.h"

AbstractMainPaneListWidget::AbstractMainPaneListWidget(QWidget *parent)
    : AbstractPaneListWidget(parent)
{
}
