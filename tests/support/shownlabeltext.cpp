#include "shownlabeltext.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace {

QString shownAs(const QString &text, bool rich)
{
    if (!rich)
        return text;
    QTextDocument rendered;
    rendered.setHtml(text);
    return rendered.toPlainText();
}

QString shownChildText(const QMessageBox &box, const char *name)
{
    const auto *label = box.findChild<QLabel *>(QString::fromLatin1(name));
    return label != nullptr ? ShownLabelText(*label) : QString();
}

} // namespace

QString ShownLabelText(const QLabel &label)
{
    const QString text = label.text();
    return shownAs(text, label.textFormat() == Qt::RichText ||
                             (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)));
}

QString ShownToolTip(const QString &tip)
{
    return shownAs(tip, Qt::mightBeRichText(tip));
}

QString ShownBoxText(const QMessageBox &box)
{
    return shownChildText(box, "qt_msgbox_label");
}

QString ShownInformativeText(const QMessageBox &box)
{
    return shownChildText(box, "qt_msgbox_informativelabel");
}

QStringList MarkupLikeTexts()
{
    return {
        QStringLiteral("<b>x</b>"),  QStringLiteral("R&D"),
        QStringLiteral("R &lt; D"),  QStringLiteral("<img src=file:///etc/passwd>"),
        QStringLiteral("<!-- open"), QStringLiteral("<b>Bold</b> <a href=\"https://example.org\">link</a>")};
}
