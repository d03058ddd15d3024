// The width a small dialog needs to show its own title: a window manager
// puts the title beside the window's icon and buttons, and cuts what does not
// fit. Qt's message boxes allow for it themselves; input dialogs do not.
#pragma once

class QDialog;

namespace dialogtitle {

// The room beside the title text that a title bar takes for the window's
// icon and its buttons.
constexpr int TitleBarRoom = 160;

// Makes the dialog at least as wide as its title (as set now) and that room.
// Called once the dialog's label text is set: a dialog whose layout fixes its
// size (an input dialog's does) takes its width from its contents.
void KeepWhole(QDialog &dialog);

} // namespace dialogtitle
