// A window with one guarded and two unguarded calls that can run an event
// loop, for the check that must find the two.
#include "product/client/view/unguardedview.h"

void UnguardedView::refresh()
{
    modal::exec(new QMessageBox(QMessageBox::Question, QString(), QString(), QMessageBox::Ok, this));
    m_list->clear();
}

void UnguardedView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.exec(event->globalPos());
}

void UnguardedView::openAll(const std::vector<Key> &keys)
{
    const modal::Loop turns(this);
    for (const Key &key : keys) {
        openDocumentKey(key);
        if (!turns)
            return;
    }
    m_list->setFocus();
}
