// A window that asks through a member of its own, called by its bare name.
#include "product/client/view/barecallview.h"

void BareCallView::ask()
{
    replyfailure::TellText(this, QString());
}

void BareCallView::refresh()
{
    ask();
    m_list->clear();
}
