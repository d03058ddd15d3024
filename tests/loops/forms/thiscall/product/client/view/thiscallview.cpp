// A window that asks through a member of its own, called through this->.
#include "product/client/view/thiscallview.h"

void ThisCallView::ask()
{
    replyfailure::TellText(this, QString());
}

void ThisCallView::refresh()
{
    this->ask();
    m_list->clear();
}
