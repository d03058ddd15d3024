// Chooses in the user picker as a person does: with the mouse on the picker's
// own panes and buttons, wherever a host installed them (the Select Users
// dialog, a key wizard's user page), so that the focus moves as it does for
// the person.
#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace userpickerdriver {

// Lists the members of every home group (Include All), clicks the first one
// offered and clicks Add. Returns that user's name; an empty text, and a
// failure, when fewer than two were offered (Add All must still have someone
// to add, as for the person who meets the fault).
QString ClickOneUserAndAdd(QWidget *host);

// The picker's button with that text key (context Linguist: "Add", "AddAll").
QAbstractButton *Button(QWidget *host, const char *key);

// Presses Return where the keyboard focus is, as a person confirming does.
void PressReturn(QWidget *host);

// How many users the picker in `host` has chosen.
int ChosenCount(QWidget *host);

} // namespace userpickerdriver
