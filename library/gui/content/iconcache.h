// One icon object per compiled-in picture, shared by every list item and
// button that shows it: an icon made from a file name reads the file to learn
// its sizes, which would dominate filling a large list or building a picker.
#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QStyle>

class QDialogButtonBox;

namespace iconcache {

// The icon of the picture at `path` (a resource path), made once while the
// application lives; outside an application, made afresh.
QIcon Icon(const char *path);
QIcon Icon(const QString &path);

// A swatch of `colour` filling `size`, made once in the same way: each icon
// object has pixmaps cached under keys of its own, so icons made anew with
// every window fill the pixmap cache with copies.
QIcon Swatch(const QColor &colour, const QSize &size);

// The style's standard icon `which` for a widget laid out like `widget`,
// made once per style class in the same way. The style makes a new icon
// each time it is asked, as Qt does for every tool bar's extension button.
QIcon Standard(QStyle::StandardPixmap which, const QWidget *widget);

// The box's standard buttons that the style gives icons show the shared
// icons of Standard instead: the box asks the style for new ones in every
// dialog, whose pixmaps the style caches under new keys each time.
void ShareButtonIcons(QDialogButtonBox &box);

} // namespace iconcache
