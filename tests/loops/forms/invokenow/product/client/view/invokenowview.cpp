// A window that hands a box to invokeMethod on its own thread, which runs it
// at once, and then touches itself.
#include "product/client/view/invokenowview.h"

namespace {

void ask(QWidget *window)
{
    QMetaObject::invokeMethod(window, [window] {
        replyfailure::TellText(window, QString());
    });
}

} // namespace

void InvokeNowView::refresh()
{
    ask(this);
    m_list->clear();
}
