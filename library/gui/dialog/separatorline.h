// The raised horizontal line that the dialogs put above their button rows.
#pragma once

#include <QFrame>

namespace dialoglayout {

constexpr int SeparatorMinimumHeight = 10;

// A new line without parent; the layout it is added to gives it one.
inline QFrame *NewSeparatorLine(int minimumHeight = SeparatorMinimumHeight)
{
    auto *line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    if (minimumHeight > 0)
        line->setMinimumHeight(minimumHeight);
    return line;
}

} // namespace dialoglayout
