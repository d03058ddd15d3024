// A window that runs Qt's static menu over its actions.
#include "product/client/view/staticmenuview.h"

void StaticMenuView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu::exec(actions(), event->globalPos());
    m_list->setFocus();
}
