#include "gui/dialog/dialogtitle.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace dialogtitle {

void KeepWhole(QDialog &dialog)
{
    // The title bar's font is the window manager's; the application's own is
    // the nearest the program knows.
    const int width =
        QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle()) + TitleBarRoom;
    // The label across the top of the dialog carries the width, which the
    // layout then gives the dialog.
    if (auto *label = dialog.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        label->setMinimumWidth(std::max(label->minimumWidth(), width));
    else
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
}

} // namespace dialogtitle
