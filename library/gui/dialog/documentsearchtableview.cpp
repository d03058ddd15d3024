/*
 * Gives the document search's criteria table its delegate, which the view owns as parent.
 */
#include "gui/dialog/documentsearchtableview.h"

#include "gui/dialog/documentsearchdelegate.h"

DocumentSearchTableView::DocumentSearchTableView(QWidget *parent)
    : SearchTableView(parent)
{
    startWith(new DocumentSearchDelegate(this));
}

DocumentSearchTableView::~DocumentSearchTableView() = default;
