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
// The same for an existing file to open.
QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter);
