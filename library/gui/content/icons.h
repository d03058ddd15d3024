// The icon tool bar's controls over the compiled-in icon set: the group combo,
// the size combo of one group and the selection button's icon menu.
#pragma once

#include <QString>

#include "gui/content/iconcatalogue.h"

class QComboBox;
class QToolButton;

namespace content::icons {

// Appends the sixteen groups in value order: translated name, the value as
// item data. The combo is not cleared first.
void InitIconGroupComboBox(QComboBox *box);

// Refills the combo with the sizes the group offers, smallest first, and makes
// 24 px current; a value that names no group leaves it empty.
void InitIconSizeComboBox(QComboBox *box, Group group);

// Gives the button the menu of the group at the size; a pair the set does not
// offer leaves the button's menu as it is.
void InitIconSelectionToolButton(QToolButton *button, Group group, Size size);

// The menu text of an icon file: ic_alarm_add_24px.svg reads "alarm add".
QString GetIconLabel(const QString &fileName);

} // namespace content::icons
