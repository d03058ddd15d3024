// How the message panes answer a drag of a message: only a message that this
// process dragged, offered as a move, is taken.
#pragma once

class QDragMoveEvent;
class QDropEvent;

namespace messagedrag {

// True for a move of a message made by this process.
bool isAcceptable(const QDropEvent *event);

// Accepts the drag's move when it is acceptable, else ignores it; for
// drag-enter (a drag-move event too) and drag-move.
void answer(QDragMoveEvent *event);

} // namespace messagedrag
