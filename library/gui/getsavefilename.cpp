/*
 * Runs a file dialog in save mode and returns the first selected path, or an empty string when
 * there is none.
 */
#include "gui/getsavefilename.h"

#include <QFileDialog>

#include "gui/modal.h"

QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter)
{
    auto *dialog = new QFileDialog(parent, caption, directory, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, as a new export needs.
    dialog->setFileMode(QFileDialog::AnyFile);
    const auto chosen = modal::execAccepted(dialog, [](QFileDialog &accepted) {
        const QStringList files = accepted.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    });
    return chosen.value_or(QString());
}
