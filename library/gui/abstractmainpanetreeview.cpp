/*
 * Hands the parent to the base tree-view pane, nothing more.
 */
#include "gui/abstractmainpanetreeview.h"

AbstractMainPaneTreeView::AbstractMainPaneTreeView(QWidget *parent)
    : AbstractPaneTreeView(parent)
{
}
