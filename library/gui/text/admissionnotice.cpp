/*
 * Turns a text's admission result into translated words: size is judged first, then the reason for
 * simplification picks the notice.
 */
#include "gui/text/admissionnotice.h"

#include <QCoreApplication>

namespace {

// Translations are looked up under this context; where none is found, Qt returns the key itself as
// the words.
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
    return Of(html.simplification());
}

QString Of(outsidehtml::AdmittedHtml::Simplified why)
{
    switch (why) {
    case outsidehtml::AdmittedHtml::Simplified::No:
        return QString();
    case outsidehtml::AdmittedHtml::Simplified::RunsBroken:
        return QCoreApplication::translate(Context, "TextRunsBrokenNotice");
    case outsidehtml::AdmittedHtml::Simplified::LettersReplaced:
        return QCoreApplication::translate(Context, "TextLettersReplacedNotice");
    case outsidehtml::AdmittedHtml::Simplified::Structure:
        // Structure, like a value without a case here, gets the general notice below the switch.
        break;
    }
    return Simplified();
}

} // namespace admissionnotice
