// The size a picture of another user's text declares, read from its header
// before anything decodes it, so that the gate can weigh what showing it
// would cost. Used by the gate for outside rich text only.
#pragma once

#include <QSize>
#include <QStringView>

#include <optional>

namespace outsidepicture {

// The size of the picture a source names, as the header of its format
// declares it: of the picture a data URL carries, or of the file a
// "pictures:" name finds in the user's picture directories. Invalid when
// that is no picture Qt's readers can size from a header (an SVG costs what
// it draws, not what it declares) or no file that may be read; nothing when
// the source shows a picture shared by every document and weighs nothing: a
// compiled-in icon, a name the document refuses, or a name that finds no
// file, which shows the stand-in.
std::optional<QSize> DeclaredSize(QStringView source);

// True for a "data:" URL.
bool IsDataUrl(QStringView source);

} // namespace outsidepicture
