// A window whose dialog belongs to no window.
#include "product/client/view/document/parentlessview.h"

void ParentlessView::describe()
{
    auto *dialog = new QInputDialog;
    const auto text = modal::execAccepted(dialog, [](QInputDialog &d) { return d.textValue(); });
    if (text)
        m_list->addItem(*text);
}
