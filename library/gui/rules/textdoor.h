// The one rule for every widget whose text can be selected (line edits, text
// panes, selectable labels, item views): the text leaves it only by the door
// the widget was given, and never by the X11 PRIMARY selection, which Qt
// fills whenever text is selected. Windows and dialogs give each such widget
// its door where they build it; a test walks every window kind and fails on
// a widget that has none. Whatever its door, a text pane is kept from
// pasting an offer with nothing in it, which Qt 6.4's panes do not survive.
#pragma once

class QWidget;

namespace textdoor {

enum class Door
{
    // Not given a door.
    None,
    // Protected or outside text (a body, a subject, a name from a record, an
    // audit line): nothing leaves, not by any key Qt binds to a copy (copy,
    // cut, a line's delete to its end or whole, which copy first), the
    // context menu, a drag or the selection. Panes and labels cannot be selected at
    // all; a line edit keeps its selection for editing, and what selecting
    // offers PRIMARY is emptied at once.
    Closed,
    // What the user types into it (credentials, settings, search terms, the
    // name of a new record): Qt's own copy and paste.
    Own,
    // The rich-text readers and editors: their audited copy under the
    // record's permission is the only door (gui/text/abstracttextreader.h).
    Audited,
};

void Close(QWidget &widget);
void Own(QWidget &widget);
void Audit(QWidget &widget);

Door DoorOf(const QWidget &widget);

// Whether text could be selected in the widget now or once its window lets
// it: a line edit that shows what it holds, a text pane, a label with
// selectable text, an item view (its copy key takes the current item's text).
bool CanSelectText(const QWidget &widget);

} // namespace textdoor
