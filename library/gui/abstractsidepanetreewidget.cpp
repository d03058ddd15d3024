/*
 * Hands the parent to AbstractPaneTreeWidget, whose constructor does the setup.
 */
#include "gui/abstractsidepanetreewidget.h"

AbstractSidePaneTreeWidget::AbstractSidePaneTreeWidget(QWidget *parent)
    : AbstractPaneTreeWidget(parent)
{
}
