// Text that comes from other users or from the server (names, subjects,
// descriptions, addresses) as the windows show it: in message boxes and
// labels as the characters it holds, never as markup, and in lists and
// titles isolated from what surrounds it, so that a name's own direction
// marks can reorder only the name itself.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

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
// an audit record). The name's own embedding and override marks are dropped,
// and so are isolate marks that do not pair up inside it, since either could
// carry its direction past the isolate onto the text after it.
QString Isolated(const QString &name);
// A name from a record as a sentence of the client's own words holds it (a
// box, a label, a status line, a tool tip, a title, a wizard page): isolated
// as above, so that its direction marks cannot reorder the rest of the
// sentence, and escaped where the sentence is shown as rich text, so that its
// markup shows as typed. Fill the sentence with QString::arg's one-pass form
// (all arguments in one call), so that a "%1" in a name stays as typed. An
// empty name stays empty.
QString Name(const QString &name, Qt::TextFormat shownAs);
// Names as a list shows them in one line, each isolated on its own, so that
// no name can reorder its neighbours.
QString IsolatedNames(const QStringList &names, const QString &separator);

} // namespace outsidetext
