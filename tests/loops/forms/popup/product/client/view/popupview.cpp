// A window that pops a menu up and goes on.
#include "product/client/view/popupview.h"

void PopupView::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
    m_list->setFocus();
}
