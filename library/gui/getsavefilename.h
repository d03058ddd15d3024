// Asks the user for the file an export is saved to. Every export of the
// client goes through this one save dialog: Qt's own (not the desktop's
// native one), so that it looks alike everywhere and a test can answer it as
// a user would, by typing a file name.
#pragma once

#include <QString>

class QWidget;

// The chosen file's path; empty when the user cancelled, or when `parent`
// closed while the dialog was up.
QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter);
