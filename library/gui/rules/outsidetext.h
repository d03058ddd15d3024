// Text that comes from other users or from the server (names, subjects,
// descriptions, addresses) as the windows show it: in message boxes and
// labels as the characters it holds, never as markup, and in lists and
// titles isolated from what surrounds it, so that a name's own direction
// marks can reorder only the name itself. Wherever it is shown it is bounded,
// so that what Qt pays to lay it out stays small whatever a sender chose.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QLabel;
class QMessageBox;

namespace outsidetext {

// What of one name, subject or description is shown: at most this many UTF-16
// units, marks included, in at most this many lines, and at most this many
// marks on one character. A box or a tip lays out every line it is given, and
// a text of many short lines costs as much as one long one; a few dozen lines
// are what a reader takes in anyway. Laying out a run of combining marks
// costs more than in proportion to its length, and no script stacks more
// marks on a character than a few; Unicode's stream-safe text format bounds
// the run at 30.
constexpr qsizetype MaxShownUnits = 1024;
constexpr int MaxShownLines = 32;
// A row of a list, an item of a tree or a row of a picker shows fewer: one
// text of many lines would make its row taller than the pane and push the
// rows around it out of sight, and the start says which row it is.
constexpr int MaxRowLines = 3;
constexpr int MaxMarksPerCharacter = 30;
// Ends a text that was cut short.
constexpr QChar CutMark(0x2026);

// The text as it may be shown: the marks past MaxMarksPerCharacter on one
// character left out, and a text still longer than MaxShownUnits, or of more
// than MaxShownLines lines, cut between two characters (before the line break
// that would begin one line too many) and ended by CutMark. Each of Unicode's
// mandatory line breaks counts, as rich text shows them: a line feed, a
// carriage return (a second break before a line feed), a vertical tab, a form
// feed, the next-line character and the line and paragraph separators. A text within the bounds
// is returned as it is. Each helper below but RichFrame shows its text
// through it. A row passes MaxRowLines as `maxLines`.
QString Bounded(const QString &text, int maxLines = MaxShownLines);
// One of Unicode's mandatory line breaks, each of which the bounds count.
bool IsLineBreak(QChar c);

// The label's or the box's text, shown as plain text, bounded.
void SetText(QLabel &label, const QString &text);
void SetText(QMessageBox &box, const QString &text);
// The box's informative text, bounded. It has no plain format of its own, so
// the text goes escaped into a rich-text frame.
void SetInformativeText(QMessageBox &box, const QString &text);
// A tool tip of the text, bounded: Qt takes a tip for rich text when it looks
// like markup, and then the text goes into the frame below.
QString ToolTip(const QString &text);
// The text escaped into a rich-text frame that shows it as typed, white space
// and line breaks included.
QString RichFrame(const QString &text);

// A name from a record as a list or a title shows it, bounded. Only for display: the
// isolating marks go nowhere else (not on the wire, the clipboard, a file or
// an audit record). The name's own embedding and override marks are dropped,
// and so are isolate marks that do not pair up inside it, since either could
// carry its direction past the isolate onto the text after it.
QString Isolated(const QString &name);
// A name as a row of a list, a tree or a picker shows it: isolated as above,
// in at most MaxRowLines lines. Every row of another user's text is shown
// through it.
QString IsolatedRow(const QString &name);
// A name from a record as a sentence of the client's own words holds it (a
// box, a label, a status line, a tool tip, a title, a wizard page): isolated
// as above, so that its direction marks cannot reorder the rest of the
// sentence, and escaped where the sentence is shown as rich text, so that its
// markup shows as typed. Fill the sentence with QString::arg's one-pass form
// (all arguments in one call), so that a "%1" in a name stays as typed. An
// empty name stays empty.
QString Name(const QString &name, Qt::TextFormat shownAs);
// Names as a list shows them in one line, each isolated on its own, so that
// no name can reorder its neighbours. The line as a whole is held to the
// bounds of one text: the first name always shows, and the names after the
// last that fits are left out, the separator and CutMark in their place. A
// row of names passes MaxRowLines as `maxLines`.
QString IsolatedNames(const QStringList &names, const QString &separator, int maxLines = MaxShownLines);

} // namespace outsidetext
