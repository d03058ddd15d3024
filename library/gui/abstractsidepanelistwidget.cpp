/*
 * Hands the parent to AbstractPaneListWidget, whose constructor does the setup.
 */
#include "gui/abstractsidepanelistwidget.h"

AbstractSidePaneListWidget::AbstractSidePaneListWidget(QWidget *parent)
    : AbstractPaneListWidget(parent)
{
}
