// A window that warns through Qt's own static box, then touches itself.
#include "product/client/view/staticboxview.h"

void StaticBoxView::refresh()
{
    QMessageBox::warning(this, QString(), QString());
    m_list->clear();
}
