// A window that tells a failure in its own words, then touches itself.
#include "product/client/view/telltextview.h"

void TellTextView::refresh()
{
    replyfailure::TellText(this, QString());
    m_list->clear();
}
