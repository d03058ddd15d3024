/*
 * Fits the shared criteria table with a MessageSearchDelegate, which creates the editors for its
 * rows.
 */
#include "gui/dialog/messagesearchtableview.h"

#include "gui/dialog/messagesearchdelegate.h"

MessageSearchTableView::MessageSearchTableView(QWidget *parent)
    : SearchTableView(parent)
{
    startWith(new MessageSearchDelegate(this));
}

MessageSearchTableView::~MessageSearchTableView() = default;
