// A window that asks for a name through Qt's static input dialog.
#include "product/client/view/inputview.h"

void InputView::rename()
{
    const QString name = QInputDialog::getText(this, QString(), QString());
    m_list->addItem(name);
}
