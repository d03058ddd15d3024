/*
 * Settles how a dragged message is answered: answer accepts or ignores the event by isAcceptable,
 * which wants a proposed move and an offered message together.
 */
#include "product/client/view/message/messagedrag.h"

#include <QDragMoveEvent>
#include <QDropEvent>

#include "gui/rules/recordmime.h"

namespace messagedrag {

bool isAcceptable(const QDropEvent *event)
{
    return event->proposedAction() == Qt::MoveAction && recordmime::offersMessage(event->mimeData());
}

void answer(QDragMoveEvent *event)
{
    if (isAcceptable(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace messagedrag
