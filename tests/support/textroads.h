// The roads by which a user takes text out of a widget that shows it: each
// entry of its context menu, the copy and cut keys, select-all and then copy.
// The door tests drive every widget kind down each road and read what came
// out; the kinds are built here once for the offscreen and the X11 tests.
#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace textroads {

// What every widget kind shows.
extern const QString Secret;

struct WidgetKind
{
    const char *name;
    std::function<QWidget *()> make;
};

// A read-only and an editable line edit, a read-only text pane, a plain-text
// pane, a selectable label and a list, each showing Secret.
const std::vector<WidgetKind> &WidgetKinds();

// Selects all the widget shows, as a program may (a list makes its item
// current); a widget that cannot be selected stays as it is.
void SelectEverything(QWidget *widget);

// The user's select-all key, and the copy or cut key, pressed on the widget.
void PressKey(QWidget *widget, QKeySequence::StandardKey key);

// The entries of the context menu a right click at the widget's centre shows
// (separators and submenus left out), by their shown text; empty when it
// shows none.
QStringList MenuEntries(QWidget *widget);

// Shows the context menu again and triggers its `index`th entry, as a click
// on it would; a disabled entry is clicked in vain, as on the screen.
void TriggerMenuEntry(QWidget *widget, int index);

} // namespace textroads
