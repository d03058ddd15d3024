/*
 * Shows text as the characters it holds, by two routes: labels and a box's main text are switched
 * to plain text, while informative texts and markup-like tool tips are escaped by RichFrame().
 */
#include "gui/outsidetext.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace {

// Pre-wrap keeps runs of spaces and line breaks as typed and still wraps.
constexpr char Frame[] = "<p style=\"white-space:pre-wrap\">%1</p>";
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

} // namespace

namespace outsidetext {

void SetText(QLabel &label, const QString &text)
{
    // Qt's default, AutoText, would render a text that looks like markup.
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
}

void SetText(QMessageBox &box, const QString &text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

void SetInformativeText(QMessageBox &box, const QString &text)
{
    box.setInformativeText(text.isEmpty() ? QString() : RichFrame(text));
}

QString ToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? RichFrame(text) : text;
}

QString RichFrame(const QString &text)
{
    // The one arg() call does not scan what it inserts, so a "%1" in the text stays.
    return QString::fromLatin1(Frame).arg(text.toHtmlEscaped());
}

QString Isolated(const QString &name)
{
    return FirstStrongIsolate + name + PopDirectionalIsolate;
}

} // namespace outsidetext
