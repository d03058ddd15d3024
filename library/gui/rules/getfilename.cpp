#include "gui/rules/getfilename.h"

#include <QFileDialog>
#include <QTextBoundaryFinder>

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
    dialog->setDefaultSuffix(defaultSuffix);
    const auto chosen = modal::execAccepted(dialog, [](QFileDialog &accepted) {
        const QStringList files = accepted.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    });
    return chosen.value_or(QString());
}

// The longest start of `text` that ends at a boundary `finder` finds and
// takes at most `maxBytes` in UTF-8.
qsizetype fittingStart(const QString &text, QTextBoundaryFinder::BoundaryType type, qsizetype maxBytes)
{
    QTextBoundaryFinder finder(type, text);
    qsizetype fitting = 0;
    qsizetype bytes = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        bytes += QStringView(text).mid(fitting, end - fitting).toUtf8().size();
        if (bytes > maxBytes)
            break;
        fitting = end;
    }
    return fitting;
}

// `name` cut to at most `maxBytes` in UTF-8: after the last whole character
// with its marks that fits, or, where even the first of those does not, after
// the last whole code point.
QString fitted(const QString &name, qsizetype maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    qsizetype end = fittingStart(name, QTextBoundaryFinder::Grapheme, maxBytes);
    if (end == 0) {
        // Code points, not UTF-16 units: a surrogate pair stays whole.
        const QList<uint> codePoints = name.toUcs4();
        qsizetype bytes = 0;
        for (const uint codePoint : codePoints) {
            const auto c = static_cast<char32_t>(codePoint);
            const qsizetype length = QString::fromUcs4(&c, 1).toUtf8().size();
            if (bytes + length > maxBytes)
                break;
            bytes += length;
            end += QChar::requiresSurrogates(codePoint) ? 2 : 1;
        }
    }
    return name.left(end);
}

} // namespace

QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                        const QString &filter)
{
    return askForFile(parent, caption, directory, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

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

QString FileNameOf(const QString &name, const QString &fallback)
{
    QString fileName;
    fileName.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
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
    fileName = fileName.trimmed();
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        return fallback;
    return fileName;
}

QString FileNameOf(const QString &name, const QString &fallback, const QString &suffix)
{
    const QString dotted = QLatin1Char('.') + suffix;
    QString base = FileNameOf(name, fallback);
    QString ending = dotted;
    if (base.endsWith(dotted, Qt::CaseInsensitive)) {
        ending = base.right(dotted.size());
        base.chop(dotted.size());
    }
    return fitted(base, MaxFileNameBytes - ending.toUtf8().size()).trimmed() + ending;
}
