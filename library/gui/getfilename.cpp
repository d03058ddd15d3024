/*
 * Asks for a path through one shared dialog routine, and separately turns a free-form name into
 * one that can serve as a file name. The public choosers differ only in the accept mode, file mode
 * and suffix they pass to askForFile.
 */
#include "gui/getfilename.h"

#include <QFileDialog>

#include "core/lib/modal.h"

namespace {

// Stands for each character of a name that cannot stand in a file name as it is.
constexpr QChar Replacement(u'_');

QString askForFile(QWidget *parent, const QString &caption, const QString &directory, const QString &filter,
                   QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode,
                   const QString &defaultSuffix = QString())
{
    auto *dialog = new QFileDialog(parent, caption, directory, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    // With an empty suffix Qt leaves the typed name as it is.
    dialog->setDefaultSuffix(defaultSuffix);
    const auto chosen = modal::execAccepted(dialog, [](QFileDialog &accepted) {
        const QStringList files = accepted.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    });
    // No accepted result and an empty selection both end as an empty string, so callers have one
    // case to test.
    return chosen.value_or(QString());
}

} // namespace

QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter)
{
    return askForFile(parent, caption, directory, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

// The suffix is added only to a name typed without one: with "csv", "report" becomes "report.csv".
QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter, const QString &defaultSuffix)
{
    return askForFile(parent, caption, directory, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                      defaultSuffix);
}

QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter)
{
    return askForFile(parent, caption, directory, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

// Works through the name by code point: "a/b" gives "a_b", while ".." gives the fallback. The
// fallback is returned unchanged, so it must itself be a usable name.
QString FileNameOf(const QString &name, const QString &fallback)
{
    QString fileName;
    fileName.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is judged and copied as one character; taken singly, its halves would
        // both be dropped as lone surrogates.
        const bool pair =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(name.at(i), name.at(i + 1)) : name.at(i).unicode();
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            fileName.append(Replacement);
            break;
        // Invisible, and a lone surrogate is no character at all.
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
            break;
        default:
            if (c == u'/' || c == u'\\')
                fileName.append(Replacement);
            else
                fileName.append(name.mid(i, length));
            break;
        }
        i += length;
    }
    // Trimmed after the replacements, so a leading tab has already become "_" and stays. Trimming
    // before the test makes " .. " fall back too.
    fileName = fileName.trimmed();
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        return fallback;
    return fileName;
}
