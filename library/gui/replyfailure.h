// Tells the user, in words, why a window's own request came to nothing: no
// reply, a failure kind, a reply that could not be read, or a change the
// server refused or did not do. The window keeps what the user typed.
#pragma once

#include <QString>

#include "network/commandreply.h"

class QWidget;

namespace replyfailure {

// The words for a verdict that is not done; empty for one that is.
QString Text(const commandreply::Verdict &verdict);

// A warning box with those words over `parent`; nothing for a done verdict.
// False when the box went with its window while it was up.
bool Tell(QWidget *parent, const commandreply::Verdict &verdict);

} // namespace replyfailure
