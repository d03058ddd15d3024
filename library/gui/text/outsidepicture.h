// The size a picture of another user's text declares, read from its header
// before anything decodes it, so that the gate can weigh what showing it
// would cost. Used by the gate for outside rich text only.
#pragma once

#include <QSize>
#include <QStringView>

namespace outsidepicture {

// The size of the picture a data URL carries, as the header of its format
// declares it; invalid when the URL carries no picture that Qt's readers can
// size from a header (an SVG costs what it draws, not what it declares).
QSize DeclaredSize(QStringView dataUrl);

// True for a "data:" URL.
bool IsDataUrl(QStringView source);

} // namespace outsidepicture
