/*
 * Turns what Qt widgets hold into the characters a reader sees, and checks how places show very
 * long texts. Labels, tool tips and box texts share one rendering step, which sends rich text
 * through a QTextDocument. InformativeTextOfTheBox reads a modal box while it is up;
 * ExpectEachPlaceShowsTheStart hands huge texts to each place and judges the result with
 * ShowsTheStartOf and a time limit.
 */
#include "shownlabeltext.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <string>

#include "gui/rules/outsidetext.h"
#include "modaldialoghelper.h"
#include "watchdog.h"

namespace {

QString shownAs(const QString &text, bool rich)
{
    if (!rich)
        return text;
    QTextDocument rendered;
    rendered.setHtml(text);
    return rendered.toPlainText();
}

// Finds the label by the object name Qt gives it inside a QMessageBox. A box without an
// informative text may have no such label, which reads as an empty string.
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

int ShownLineCount(const QString &text)
{
    // Counts breaks, not filled lines: "a\nb" gives 2, and so does "a\n".
    int count = 1;
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') ||
            c == QLatin1Char('\f') || c == QChar(0x0085) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            ++count;
    return count;
}

testing::AssertionResult ShowsTheStartOf(const QString &shown, const QString &text, int maxLines)
{
    // The start of a text whose only breaks are line feeds: up to the break
    // that would begin one line too many, or up to the length.
    qsizetype end = std::min(text.size(), outsidetext::MaxShownUnits);
    // With maxLines 3, "a\nb\nc\nd" reaches a fourth line at index 5, so end becomes 5 and
    // "a\nb\nc" is kept. Lowering end also stops the loop.
    int lines = 1;
    for (qsizetype i = 0; i < end; ++i)
        if (text.at(i) == QLatin1Char('\n') && ++lines > maxLines)
            end = i;
    // Nothing was cut, so the text cannot test the cutting.
    if (end == text.size())
        return testing::AssertionFailure() << "the text is within the bounds";
    QString read = shown;
    read.remove(QChar(0x2068)).remove(QChar(0x2069));
    // Both sides are simplified, so that line feeds and the spaces rich text shows for them
    // compare equal. The mark is added after trimming and so follows the last kept character
    // directly.
    const QString start = text.left(end).simplified() + outsidetext::CutMark;
    if (!read.simplified().contains(start))
        return testing::AssertionFailure() << "shows " << read.left(200).toStdString() << "... ("
                                           << read.size() << " units), not the text's start";
    // Counted on the text before simplified(), which would have turned the breaks into spaces.
    if (ShownLineCount(read) > maxLines)
        return testing::AssertionFailure() << "shows " << ShownLineCount(read) << " lines";
    return testing::AssertionSuccess();
}

QString InformativeTextOfTheBox(const std::function<void()> &act, QMessageBox::StandardButton answer,
                                qint64 &tookMs)
{
    QElapsedTimer clock;
    clock.start();
    QString shown;
    // A box that lays out a whole text may take minutes to come up.
    constexpr int PatientMs = 60000;
    // Set up before act(), which may not return until the modal box is answered.
    ModalDialogHelper helper(PatientMs);
    helper.run([&](QWidget *modal) {
        tookMs = clock.elapsed();
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_TRUE(box);
        shown = ShownInformativeText(*box);
        box->button(answer)->click();
    });
    act();
    EXPECT_TRUE(helper.waitUntilDone(PatientMs));
    return shown;
}

void ExpectEachPlaceShowsTheStart(const std::vector<ShownPlace> &places, qint64 atOnceMs)
{
    // The first text has 524288 line breaks and meets the line bound or the length bound,
    // whichever comes first; the second has no break, so only the length can cut it.
    const struct
    {
        const char *name;
        QString text;
    } texts[] = {
        {"1 MB of one-letter lines", QStringLiteral("a\n").repeated(512 * 1024)},
        {"1 MB on one line", QString(1024 * 1024, QLatin1Char('a'))},
    };
    for (const auto &text : texts) {
        SCOPED_TRACE(text.name);
        for (const ShownPlace &place : places) {
            SCOPED_TRACE(place.name);
            const Watchdog watchdog(std::chrono::seconds(120), std::string("showing ") + place.name);
            qint64 took = 0;
            const QString shown = place.show(text.text, took);
            EXPECT_TRUE(ShowsTheStartOf(shown, text.text, place.maxLines));
            EXPECT_LT(took, atOnceMs);
        }
    }
}
