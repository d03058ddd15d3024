#include "gui/text/admissionnotice.h"

#include <QCoreApplication>

namespace {

constexpr char Context[] = "AbstractTextEditorView";

} // namespace

namespace admissionnotice {

QString Simplified()
{
    return QCoreApplication::translate(Context, "TextSimplifiedNotice");
}

QString Of(const outsidehtml::AdmittedHtml &html)
{
    if (html.oversized())
        return QCoreApplication::translate(Context, "TextTooLargeNotice").arg(outsidehtml::BodyLimit);
    return html.simplified() ? Simplified() : QString();
}

} // namespace admissionnotice
