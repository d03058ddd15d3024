#include "gui/getfilename.h"

#include <QFileDialog>

#include "core/lib/modal.h"

namespace {

QString askForFile(QWidget *parent, const QString &caption, const QString &directory, const QString &filter,
                   QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode)
{
    auto *dialog = new QFileDialog(parent, caption, directory, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    const auto chosen = modal::execAccepted(dialog, [](QFileDialog &accepted) {
        const QStringList files = accepted.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    });
    return chosen.value_or(QString());
}

} // namespace

QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter)
{
    return askForFile(parent, caption, directory, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter)
{
    return askForFile(parent, caption, directory, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}
