/*
 * Hands the parent to the base tree pane, nothing more.
 */
#include "gui/abstractmainpanetreewidget.h"

AbstractMainPaneTreeWidget::AbstractMainPaneTreeWidget(QWidget *parent)
    : AbstractPaneTreeWidget(parent)
{
}
