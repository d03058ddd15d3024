// One icon object per compiled-in picture, shared by every list item and
// button that shows it: an icon made from a file name reads the file to learn
// its sizes, which would dominate filling a large list or building a picker.
#pragma once

#include <QIcon>

namespace iconcache {

// The icon of the picture at `path` (a resource path), made once while the
// application lives; outside an application, made afresh.
QIcon Icon(const char *path);

} // namespace iconcache
