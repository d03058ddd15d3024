// A window that warns through a helper of its own, which warns through
// another helper, which shows the box.
#include "product/client/view/transitiveview.h"

namespace {

void warnAboutKey(QWidget *window)
{
    keywarning::AboutKey(window, 1);
}

} // namespace

void TransitiveView::open()
{
    warnAboutKey(this);
    m_list->clear();
}
