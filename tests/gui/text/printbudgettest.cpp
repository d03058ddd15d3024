// The pages a text would take on the printer, told from the screen's layout,
// against the pages Qt's printer layout makes of it.
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "gui/text/printbudget.h"
#include "gui/text/textdocument.h"

namespace {

int pdfPages(const QString &path)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) {
        ADD_FAILURE() << "pdfinfo (poppler-utils) is not installed";
        return -1;
    }
    QProcess process;
    process.start(pdfinfo, {path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo failed: " << process.readAllStandardError().toStdString();
        return -1;
    }
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(process.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString repeated(const QString &html, int count)
{
    return html.repeated(count);
}

} // namespace

// Within what the budget allows, the estimate never falls short of the pages
// printed, so no text past the printer's layout gets through, and overshoots
// by little, so a text well within it is not refused: line heights, lines
// the paper's narrower or wider width breaks anew, forced line breaks, table
// rows as tall as their tallest cell, and a selection alone.
TEST(PrintBudgetTest, EstimateHoldsThePrintedPages)
{
    const QString prose = QStringLiteral("<p>") + QStringLiteral("lorem ipsum dolor sit amet ").repeated(20) +
                          QStringLiteral("</p>");
    const struct
    {
        const char *name;
        QString html;
        int width;      // of the window the text is laid out in on screen
        bool selection; // the second half of the text alone
    } cases[] = {
        {"prose", repeated(prose, 100), 800, false},
        {"prose in a wide window", repeated(prose, 100), 1400, false},
        {"prose, a selection", repeated(prose, 100), 800, true},
        {"short preformatted lines",
         QStringLiteral("<pre>") + QStringLiteral("line\n").repeated(2000) + QStringLiteral("</pre>"), 1400,
         false},
        {"forced line breaks", repeated(QStringLiteral("a few words<br>"), 2000), 800, false},
        {"lines a third of a page", repeated(QStringLiteral("<p style=\"line-height:300px\">x</p>"), 60), 800,
         false},
        {"lines near a page tall", repeated(QStringLiteral("<p style=\"line-height:900px\">x</p>"), 20), 800,
         false},
        {"lines longer than a page", repeated(QStringLiteral("<p style=\"line-height:16000px\">x</p>"), 2),
         800, false},
        {"a table of three columns",
         QStringLiteral("<table border=1>") +
             repeated(QStringLiteral("<tr><td>") + QStringLiteral("lorem ipsum dolor ").repeated(8) +
                          QStringLiteral("</td><td>b</td><td>c<br>d<br>e</td></tr>"),
                      150) +
             QStringLiteral("</table>"),
         800, false},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextEdit edit;
        edit.setDocument(new TextDocument(&edit));
        edit.resize(c.width, 600);
        edit.setHtml(c.html);
        int from = 0;
        int to = -1;
        if (c.selection) {
            QTextCursor cursor(edit.document());
            cursor.setPosition(edit.document()->characterCount() / 2);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            edit.setTextCursor(cursor);
            from = cursor.selectionStart();
            to = cursor.selectionEnd();
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));
        if (c.selection)
            printer.setPrintRange(QPrinter::Selection);
        const printbudget::Estimate estimate =
            printbudget::Measure(*edit.document(), printer, edit.logicalDpiX(), edit.logicalDpiY(), from, to);
        edit.print(&printer);
        const int printed = pdfPages(printer.outputFileName());
        ASSERT_GT(printed, 0);
        EXPECT_GE(estimate.pages, printed);
        EXPECT_LE(estimate.pages, printed * 3 / 2 + 1);
        EXPECT_TRUE(estimate.fits());
    }
}

// What the printer's layout holds: no more pages than its reach in device
// pixels makes of this page size, and never more than the page bound.
TEST(PrintBudgetTest, PagesHeldFollowThePageSize)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("x"));
    const struct
    {
        const char *name;
        QPageSize::PageSizeId size;
        int resolution;
        int held;
    } cases[] = {
        // Printable heights 13,699 and 19,531 device pixels: the reach decides.
        {"A4 at 1200 dpi", QPageSize::A4, 1200, 459},
        {"A3 at 1200 dpi", QPageSize::A3, 1200, 322},
        {"A4 at 600 dpi", QPageSize::A4, 600, printbudget::PageBound},
        {"A6 at 300 dpi", QPageSize::A6, 300, printbudget::PageBound},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(c.size));
        printer.setResolution(c.resolution);
        const printbudget::Estimate estimate =
            printbudget::Measure(*edit.document(), printer, edit.logicalDpiX(), edit.logicalDpiY());
        EXPECT_EQ(estimate.maxPages, c.held) << printer.height();
        EXPECT_EQ(estimate.pages, 1);
        EXPECT_TRUE(estimate.fits());
    }
}

// Qt sizes a table's columns by laying each paragraph of a cell out as one
// line, which at the printer's resolution may pass what its layout holds.
// That line is measured in the printer's pixels and fonts: a font sized in
// points grows with the resolution, one sized in pixels keeps its pixels. A
// paragraph outside a table, or a table outside the selection printed, does
// not count.
TEST(PrintBudgetTest, CellParagraphsAreMeasuredAsOneLineInThePrintersFonts)
{
    const QString words = QStringLiteral("word ").repeated(20000);
    const auto cell = [&words](const char *size) {
        return QStringLiteral("<table><tr><td style=\"font-size:%1\">%2</td></tr></table>")
            .arg(QLatin1String(size), words);
    };
    const struct
    {
        const char *name;
        QString html;
        int selectionEnd; // -1: the whole text
        bool fits;
    } cases[] = {
        {"a cell's paragraph in points", cell("40pt"), -1, false},
        {"a cell's paragraph in pixels", cell("53px"), -1, true},
        {"the paragraph outside a table", QStringLiteral("<p style=\"font-size:40pt\">%1</p>").arg(words), -1,
         true},
        {"a table outside the selection", QStringLiteral("<p>Before</p>") + cell("40pt"), 6, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextEdit edit;
        edit.setDocument(new TextDocument(&edit));
        edit.resize(800, 600);
        edit.setHtml(c.html);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const printbudget::Estimate estimate = printbudget::Measure(
            *edit.document(), printer, edit.logicalDpiX(), edit.logicalDpiY(), 0, c.selectionEnd);
        EXPECT_EQ(estimate.cellLinesFit(), c.fits) << estimate.widestCellLine;
        EXPECT_TRUE(estimate.pagesFit()) << estimate.pages;
    }
}
