// The words that tell a reader that a text is not shown as it was written:
// the gate simplified its structure to open it, or it was too large to open.
// Every editor and reader that shows a body says them in these words.
#pragma once

#include <QString>

#include "gui/text/outsidehtml.h"

namespace admissionnotice {

// The notice of a text whose structure was simplified.
QString Simplified();
// The notice for `html`; empty for a text shown as written.
QString Of(const outsidehtml::AdmittedHtml &html);
// The notice of a text simplified for `why`; empty for one shown as written.
QString Of(outsidehtml::AdmittedHtml::Simplified why);

} // namespace admissionnotice
