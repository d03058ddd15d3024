#include "gui/text/htmlbody.h"

#include <QCoreApplication>

#include "gui/text/textdocument.h"

namespace {

constexpr char BodyOpening[] = "<body";
constexpr char BodyClosing[] = "</body>";

} // namespace

namespace htmlbody {

// The document loads nothing while it parses, and its own writer gives the
// markup back whole; only what lies inside its body element is kept.
QString Fragment(const outsidehtml::AdmittedHtml &html)
{
    if (html.oversized())
        return QStringLiteral("<p><i>%1</i></p>")
            .arg(QCoreApplication::translate("AbstractTextReader", "TextTooLargeToShow")
                     .arg(outsidehtml::BodyLimit)
                     .toHtmlEscaped());
    TextDocument document;
    document.setHtml(html.html());
    if (document.isEmpty())
        return QString();
    const QString written = document.toHtml();
    const qsizetype opening = written.indexOf(QLatin1String(BodyOpening));
    const qsizetype start = opening < 0 ? -1 : written.indexOf(QLatin1Char('>'), opening);
    const qsizetype end = written.lastIndexOf(QLatin1String(BodyClosing));
    if (start < 0 || end < start)
        return QString();
    return written.mid(start + 1, end - start - 1).trimmed();
}

} // namespace htmlbody
