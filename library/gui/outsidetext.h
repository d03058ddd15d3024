// Text that comes from other users or from the server (names, subjects,
// descriptions, addresses) as the windows show it: in message boxes and
// labels as the characters it holds, never as markup, and in lists and
// titles isolated from what surrounds it, so that a name's own direction
// marks can reorder only the name itself.
#pragma once

#include <QString>

class QLabel;
class QMessageBox;

namespace outsidetext {

// The label's or the box's text, shown as plain text.
void SetText(QLabel &label, const QString &text);
void SetText(QMessageBox &box, const QString &text);
// The box's informative text. It has no plain format of its own, so the text
// goes escaped into a rich-text frame.
void SetInformativeText(QMessageBox &box, const QString &text);
// A tool tip of the text: Qt takes a tip for rich text when it looks like
// markup, and then the text goes into the frame below.
QString ToolTip(const QString &text);
// The text escaped into a rich-text frame that shows it as typed, white space
// and line breaks included.
QString RichFrame(const QString &text);

// A name from a record as a list or a title shows it. Only for display: the
// isolating marks go nowhere else (not on the wire, the clipboard, a file or
// an audit record).
QString Isolated(const QString &name);

} // namespace outsidetext
