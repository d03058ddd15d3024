// Asks the user for a file to save to or to open. Every file the client
// writes or reads on the user's behalf is chosen in Qt's own dialog (not the
// desktop's native one), so that it looks alike everywhere and a test can
// answer it as a user would, by typing a file name. The dialog is held on the
// heap and guarded: its window may close, and take it along, while it is up.
#pragma once

#include <QString>

class QWidget;

// The chosen file's path; empty when the user cancelled, or when `parent`
// closed while the dialog was up.
QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter);
// The same, with `defaultSuffix` (no dot) added to a typed name that has
// none before the dialog asks whether to replace an existing file.
QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, const QString &defaultSuffix);
// The same for an existing file to open.
QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter);

// A name from a record (a document's name, a message's subject) made one
// file name to propose in a save dialog, never a path: path separators and
// control characters become "_", format characters (the direction marks and
// overrides among them) are dropped, and so are blanks at either end. Where
// nothing is left, or only "." or "..", the name is `fallback`.
QString FileNameOf(const QString &name, const QString &fallback);
// The same with `suffix` (no dot) after it, unless it ends in it already,
// made to fit the file system: a longer name loses its end, between two
// characters and where it can between a character and the marks that go
// with it, so that the whole takes at most MaxFileNameBytes in UTF-8.
QString FileNameOf(const QString &name, const QString &fallback, const QString &suffix);

// The longest file name the file systems of this platform take, in bytes.
constexpr qsizetype MaxFileNameBytes = 255;
