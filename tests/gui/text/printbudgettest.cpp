// The pages a text would take on the printer, told from the screen's layout,
// against the pages Qt's printer layout makes of it.
#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <time.h>

#include "gui/text/letterfaces.h"
#include "gui/text/printbudget.h"
#include "gui/text/textdocument.h"
#include "support/pdffile.h"
#include "support/writtenhtml.h"

namespace {

// Qt's own print of the text from `from` to `to`, as QTextEdit prints it,
// with the paper's width from the start: the pages the budget is held to.
void printedByQt(QTextDocument &document, QPrinter &printer, int from = 0, int to = -1)
{
    std::unique_ptr<QTextDocument> copy;
    if (from <= 0 && to < 0) {
        copy.reset(document.clone(&document));
    } else {
        copy = std::make_unique<QTextDocument>(&document);
        copy->setDefaultFont(document.defaultFont());
        QTextCursor range(&document);
        range.setPosition(from);
        range.setPosition(to < 0 ? document.characterCount() - 1 : to, QTextCursor::KeepAnchor);
        QTextCursor(copy.get()).insertFragment(range.selection());
    }
    copy->setTextWidth(printer.width());
    copy->print(&printer);
}

QString repeated(const QString &html, int count)
{
    return html.repeated(count);
}

// A text shown in a reader pane `width` pixels wide.
struct Pane
{
    explicit Pane(const QString &html, int width = 800)
    {
        edit.setDocument(new TextDocument(&edit));
        edit.resize(width, 600);
        edit.show();
        edit.setHtml(html);
    }

    printbudget::Estimate measure(const QPrinter &printer, int from = 0, int to = -1)
    {
        return printbudget::Printout(*edit.document(), printer, edit.logicalDpiX(), edit.logicalDpiY(), from,
                                     to)
            .estimate();
    }

    QTextEdit edit;
};

// What the budget tells of `html` shown at 800 px, from its start to
// `selectionEnd` (-1: the whole text), for a PDF at 1200 dpi.
printbudget::Estimate pdfEstimate(const QString &html, int selectionEnd)
{
    Pane pane(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return pane.measure(printer, 0, selectionEnd);
}

// The narrowest a reader pane goes, and a common one.
constexpr int PaneWidths[] = {224, 800};

// The time this thread has run, which other work on the machine changes
// the less.
qint64 threadNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A text printed whole or up to `selectionEnd` (-1: the whole text), and
// whether the budget lets it print.
struct FitCase
{
    const char *name;
    QString html;
    int selectionEnd;
    bool fits;
};

// The budget's verdict on each case, whole and by the count of faces that
// `fitsBy` judges.
template <typename Cases>
void expectFaceVerdicts(const Cases &cases, bool (printbudget::Estimate::*fitsBy)() const)
{
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const printbudget::Estimate estimate = pdfEstimate(c.html, c.selectionEnd);
        EXPECT_EQ((estimate.*fitsBy)(), c.fits)
            << estimate.boxes << " boxes and " << estimate.faceChanges << " changes of face in "
            << estimate.letters << " letters, " << estimate.bytes << " bytes";
        EXPECT_EQ(estimate.fits(), c.fits);
    }
}

} // namespace

// Within what the budget allows, the estimate never falls short of the pages
// printed, so no text past the printer's layout gets through, and overshoots
// by little, so a text well within it is not refused; nor does it depend on
// how wide the pane that shows the text is. Margins between blocks (Qt keeps
// the larger of two that meet), line heights, lines the paper's width breaks
// anew, forced line and page breaks, white space a style sheet keeps, lists,
// table rows as tall as their tallest cell, pictures, and a selection alone.
// Where the text's one column bounds its pages before they are laid out, the
// bound holds them too: text in tables, below what nested tables, cells and
// header rows keep of each page; where tables keep too much of a page, or
// float, the text is paged first.
TEST(PrintBudgetTest, EstimateHoldsThePrintedPages)
{
    const QString prose = QStringLiteral("<p>") + QStringLiteral("lorem ipsum dolor sit amet ").repeated(20) +
                          QStringLiteral("</p>");
    // A hundred bytes a paragraph, as a message of short lines has them.
    const QString shortParagraph = QStringLiteral("<p>") +
                                   QStringLiteral("lorem ipsum dolor sit amet ").repeated(4).left(93) +
                                   QStringLiteral("</p>");
    const QString words = QStringLiteral("lorem ipsum dolor sit amet ").repeated(10);
    const struct Case
    {
        const char *name;
        QString html;
        bool selection; // the second half of the text alone
        // Whether the text's one column bounds its pages before they are
        // laid out (no paging at the screen's resolution first), where it
        // matters.
        enum
        {
            Either,
            OneColumn,
            Paging
        } bound = Either;
    } cases[] = {
        {"prose", repeated(prose, 100), false},
        {"prose, a selection", repeated(prose, 100), true},
        {"paragraphs of a hundred bytes", repeated(shortParagraph, 400), false},
        {"paragraphs of a few words", repeated(QStringLiteral("<p>lorem ipsum dolor</p>"), 600), false},
        {"short preformatted lines",
         QStringLiteral("<pre>") + QStringLiteral("line\n").repeated(2000) + QStringLiteral("</pre>"), false},
        {"long preformatted lines",
         QStringLiteral("<pre>") + (words + QStringLiteral("\n")).repeated(150) + QStringLiteral("</pre>"),
         false},
        {"forced line breaks", repeated(QStringLiteral("a few words<br>"), 2000), false},
        {"white space kept by a sheet",
         QStringLiteral("<style>p { white-space: pre-wrap }</style>") +
             repeated(QStringLiteral("<p>a\nb\nc\n") + words + QStringLiteral("</p>"), 150),
         false},
        {"lines kept whole by a sheet",
         QStringLiteral("<style>p { white-space: nowrap }</style>") +
             repeated(QStringLiteral("<p>") + words + QStringLiteral("</p>"), 300),
         false},
        {"headings with their margins",
         repeated(QStringLiteral("<h1>Heading</h1><p>lorem ipsum dolor sit amet</p><h3>Part</h3>"), 150),
         false},
        {"blocks with margins of their own",
         repeated(QStringLiteral("<p style=\"margin-top:20px; margin-bottom:30px\">lorem ipsum</p>"), 300),
         false},
        {"a list",
         QStringLiteral("<ul>") + repeated(QStringLiteral("<li>lorem ipsum dolor</li>"), 800) +
             QStringLiteral("</ul>"),
         false},
        {"nested lists",
         QStringLiteral("<ol>") +
             repeated(QStringLiteral("<li>one two<ul><li>three four five</li><li>six</li></ul></li>"), 300) +
             QStringLiteral("</ol>"),
         false},
        {"lines a third of a page", repeated(QStringLiteral("<p style=\"line-height:300px\">x</p>"), 60),
         false},
        {"lines near a page tall", repeated(QStringLiteral("<p style=\"line-height:900px\">x</p>"), 20),
         false},
        {"lines longer than a page", repeated(QStringLiteral("<p style=\"line-height:16000px\">x</p>"), 2),
         false},
        {"page breaks after",
         repeated(QStringLiteral("<p style=\"page-break-after:always\">x</p><p>y</p>"), 30), false},
        {"page breaks before",
         repeated(QStringLiteral("<p>x</p><p style=\"page-break-before:always\">y</p>"), 30), false},
        // The cells of a row break side by side, not one after another:
        // 480 breaks print on 340 pages.
        {"page breaks in the cells of a row",
         QStringLiteral("<table>") +
             repeated(
                 QStringLiteral("<tr>") +
                     repeated(QStringLiteral("<td><p style=\"page-break-before:always\">x</p></td>"), 3) +
                     QStringLiteral("</tr>"),
                 160) +
             QStringLiteral("</table>"),
         false},
        {"pictures", repeated(QStringLiteral("<p>a <img width=\"300\" height=\"400\" src=\"x\"> b</p>"), 40),
         false},
        {"a table of three columns",
         QStringLiteral("<table border=1>") +
             repeated(QStringLiteral("<tr><td>") + QStringLiteral("lorem ipsum dolor ").repeated(8) +
                          QStringLiteral("</td><td>b</td><td>c<br>d<br>e</td></tr>"),
                      150) +
             QStringLiteral("</table>"),
         false},
        {"tables with cell padding, one after another",
         repeated(QStringLiteral("<table border=\"4\" cellpadding=\"8\" cellspacing=\"6\"><tr><td>") + words +
                      QStringLiteral("</td><td>b</td></tr></table>"),
                  60),
         false, Case::OneColumn},
        // Text in tables: a stray cell makes one around what follows it;
        // rows, and the lines of a row, go to the next page whole, below
        // what the tables around them keep of each page.
        {"a stray cell before paragraphs",
         QStringLiteral("<td>Dear all,</td>") + repeated(shortParagraph, 200), false, Case::OneColumn},
        {"paragraphs in a table of one cell",
         QStringLiteral("<table><tr><td>") + repeated(shortParagraph, 200) +
             QStringLiteral("</td></tr></table>"),
         false, Case::OneColumn},
        {"paragraphs in nested tables with borders, padding and spacing",
         repeated(QStringLiteral("<table border=\"4\" cellpadding=\"12\" cellspacing=\"8\"><tr><td>"), 3) +
             repeated(shortParagraph, 200) + repeated(QStringLiteral("</td></tr></table>"), 3),
         false, Case::OneColumn},
        {"cells with padding and borders of their own",
         QStringLiteral("<table>") +
             repeated(QStringLiteral("<tr><td style=\"padding:40px; border:6px solid black\">") +
                          repeated(shortParagraph, 12) + QStringLiteral("</td></tr>"),
                      20) +
             QStringLiteral("</table>"),
         false, Case::OneColumn},
        {"rows near a page tall",
         QStringLiteral("<table border=1>") +
             repeated(QStringLiteral("<tr><td>") + QStringLiteral("x<br>").repeated(50) +
                          QStringLiteral("</td></tr>"),
                      20) +
             QStringLiteral("</table>"),
         false, Case::OneColumn},
        {"header rows repeated on each page",
         QStringLiteral("<table border=1><thead><tr><td>Head<br>of the table</td><td>b</td></tr></thead>") +
             repeated(QStringLiteral("<tr><td>") + words + QStringLiteral("</td><td>b</td></tr>"), 100) +
             QStringLiteral("</table>"),
         false, Case::OneColumn},
        {"a header cell spanning the first row below",
         QStringLiteral("<table border=1><thead><tr><td rowspan=\"2\">Head</td><td>b</td></tr></thead>") +
             repeated(QStringLiteral("<tr><td>") + words + QStringLiteral("</td><td>b</td></tr>"), 100) +
             QStringLiteral("</table>"),
         false},
        {"nested tables keeping most of each page",
         repeated(QStringLiteral("<table border=\"10\" cellpadding=\"60\" cellspacing=\"20\"><tr><td>"), 3) +
             repeated(shortParagraph, 30) + repeated(QStringLiteral("</td></tr></table>"), 3),
         false, Case::Paging},
        {"floating pictures",
         repeated(QStringLiteral("<p><img style=\"float:left\" width=\"300\" height=\"600\" src=\"x\">a</p>"),
                  12),
         false},
        {"floating tables",
         repeated(QStringLiteral("<table style=\"float:left\" border=\"1\" width=\"90%\"><tr><td>") +
                      QStringLiteral("x<br>").repeated(32) + QStringLiteral("</td></tr></table>a"),
                  12),
         false, Case::Paging},
        {"header rows near half a page",
         QStringLiteral("<table border=1><thead><tr><td>") + QStringLiteral("x<br>").repeated(30) +
             QStringLiteral("</td></tr></thead>") + repeated(QStringLiteral("<tr><td>x</td></tr>"), 150) +
             QStringLiteral("</table>"),
         false, Case::Paging},
        {"lines near a page tall in cells",
         QStringLiteral("<table>") +
             repeated(QStringLiteral("<tr><td><p style=\"line-height:900px\">x</p></td></tr>"), 20) +
             QStringLiteral("</table>"),
         false, Case::Paging},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));
        if (c.selection)
            printer.setPrintRange(QPrinter::Selection);
        std::vector<printbudget::Estimate> estimates;
        int from = 0;
        int to = -1;
        for (const int width : PaneWidths) {
            Pane pane(c.html, width);
            if (c.selection) {
                QTextCursor cursor(pane.edit.document());
                cursor.setPosition(pane.edit.document()->characterCount() / 2);
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
                from = cursor.selectionStart();
                to = cursor.selectionEnd();
            }
            estimates.push_back(pane.measure(printer, from, to));
        }
        // What the pane shows does not change what is printed.
        Pane pane(c.html);
        printedByQt(*pane.edit.document(), printer, from, to);
        const int printed = pdffile::Pages(printer.outputFileName());
        ASSERT_GT(printed, 0);
        for (std::size_t i = 0; i < estimates.size(); ++i) {
            SCOPED_TRACE(PaneWidths[i]);
            EXPECT_GE(estimates[i].pages, printed);
            EXPECT_LE(estimates[i].pages, printed + printed / 20 + 1);
            EXPECT_TRUE(estimates[i].fits());
            // The printer's fonts set a text up to a tenth taller than the
            // screen's.
            if (estimates[i].pagesAtMost > 0) {
                EXPECT_LE(printed, estimates[i].pagesAtMost * 1.1);
            }
            if (c.bound != Case::Either) {
                EXPECT_EQ(estimates[i].pagesAtMost > 0, c.bound == Case::OneColumn);
            }
        }
    }
}

// The pages laid out print as Qt prints the text itself: the same lines on
// the same pages, each numbered at its foot, the selection alone or the
// pages chosen alone; a paragraph over many pages too, whose letters are
// shaped once for them all.
TEST(PrintBudgetTest, PrintsThePagesQtWouldPrint)
{
    const QString words = QStringLiteral("lorem ipsum dolor sit amet ");
    const QString prose = repeated(QStringLiteral("<p>") + words.repeated(20) + QStringLiteral("</p>"), 60);
    const struct
    {
        const char *name;
        QString html;
        bool selection; // the second half of the text alone
        int firstPage;  // with the last, 0 for every page
        int lastPage;
    } cases[] = {
        {"prose", prose, false, 0, 0},
        {"a paragraph over many pages", QStringLiteral("<p>") + words.repeated(2000) + QStringLiteral("</p>"),
         false, 0, 0},
        {"a selection", prose, true, 0, 0},
        {"pages chosen", prose, false, 2, 3},
        {"a table and a list",
         QStringLiteral("<table border=1>") +
             repeated(QStringLiteral("<tr><td>") + words.repeated(6) + QStringLiteral("</td><td>b</td></tr>"),
                      80) +
             QStringLiteral("</table><ul>") +
             repeated(QStringLiteral("<li>") + words + QStringLiteral("</li>"), 80) + QStringLiteral("</ul>"),
         false, 0, 0},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Pane pane(c.html);
        int from = 0;
        int to = -1;
        if (c.selection) {
            from = pane.edit.document()->characterCount() / 2;
            to = pane.edit.document()->characterCount() - 1;
        }
        QString texts[2];
        for (int byQt = 0; byQt < 2; ++byQt) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(QStringLiteral("%1.pdf").arg(byQt)));
            if (c.firstPage > 0)
                printer.setFromTo(c.firstPage, c.lastPage);
            if (byQt == 1) {
                printedByQt(*pane.edit.document(), printer, from, to);
            } else {
                const printbudget::Printout printout(*pane.edit.document(), printer, pane.edit.logicalDpiX(),
                                                     pane.edit.logicalDpiY(), from, to);
                ASSERT_TRUE(printout.fits());
                printout.print(printer);
            }
            texts[byQt] = pdffile::Text(printer.outputFileName());
        }
        const int pages = int(texts[1].count(QLatin1Char('\f')));
        EXPECT_GE(pages, c.firstPage > 0 ? c.lastPage - c.firstPage + 1 : 2);
        if (c.firstPage > 0) {
            EXPECT_EQ(pages, c.lastPage - c.firstPage + 1);
        }
        EXPECT_EQ(texts[0], texts[1]);
    }
}

// Pages laid out for a text may outlast it, as a preview's may outlast the
// window that showed the text; they go with it (a second delete fails the
// test under the address sanitizer).
TEST(PrintBudgetTest, PagesLaidOutMayOutliveTheirText)
{
    auto edit = std::make_unique<QTextEdit>();
    edit->setPlainText(QStringLiteral("a few words"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    std::optional<printbudget::Printout> printout;
    printout.emplace(*edit->document(), printer, edit->logicalDpiX(), edit->logicalDpiY());
    ASSERT_TRUE(printout->fits());
    EXPECT_EQ(printout->estimate().pages, 1);
    edit.reset();
    printout.reset();
}

// A megabyte of short paragraphs, near the body limit, prints within what
// the printer's layout holds, and is not refused at any pane width.
TEST(PrintBudgetTest, AMegabyteOfShortParagraphsIsNotRefused)
{
    const QString html =
        repeated(QStringLiteral("<p>") + QStringLiteral("lorem ipsum dolor sit amet ").repeated(4).left(93) +
                     QStringLiteral("</p>"),
                 10000);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));
    std::vector<printbudget::Estimate> estimates;
    for (const int width : PaneWidths)
        estimates.push_back(Pane(html, width).measure(printer));
    Pane pane(html);
    printedByQt(*pane.edit.document(), printer);
    const int printed = pdffile::Pages(printer.outputFileName());
    ASSERT_GT(printed, 0);
    ASSERT_LE(printed, estimates.front().maxPages);
    for (std::size_t i = 0; i < estimates.size(); ++i) {
        SCOPED_TRACE(PaneWidths[i]);
        EXPECT_GE(estimates[i].pages, printed);
        EXPECT_TRUE(estimates[i].fits()) << estimates[i].pages << " of " << estimates[i].maxPages;
    }
}

// A text that takes more pages than the printer's layout holds is refused
// before the printer lays it out (past its reach that layout never ends),
// whatever its pages are made of: lines, breaks the paper's width makes,
// forced page breaks, lines that leave the foot of each page blank.
TEST(PrintBudgetTest, TextsPastThePagesHeldAreRefused)
{
    const struct
    {
        const char *name;
        QString html;
        int atLeast; // pages, as many as there are forced pages or lines a page
    } cases[] = {
        {"short preformatted lines",
         QStringLiteral("<pre>") + QStringLiteral("x\n").repeated(40000) + QStringLiteral("</pre>"), 500},
        {"page breaks", repeated(QStringLiteral("<p style=\"page-break-after:always\">x</p>"), 600), 600},
        {"lines just over half a page tall",
         repeated(QStringLiteral("<p style=\"line-height:500px\">x</p>"), 600), 600},
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const int width : PaneWidths) {
            SCOPED_TRACE(width);
            const printbudget::Estimate estimate = Pane(c.html, width).measure(printer);
            EXPECT_FALSE(estimate.fits());
            EXPECT_GE(estimate.pages, std::min(c.atLeast, estimate.maxPages + 1));
        }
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
            printbudget::Printout(*edit.document(), printer, edit.logicalDpiX(), edit.logicalDpiY())
                .estimate();
        EXPECT_EQ(estimate.maxPages, c.held) << printer.height();
        EXPECT_EQ(estimate.pages, 1);
        EXPECT_TRUE(estimate.fits());
    }
}

// A line that does not wrap is as wide on paper as its letters make it, and
// measured in the same fixed point as a cell's paragraph: one kept on one
// line by its style or by a sheet, or a preformatted line, is measured in
// the printer's pixels and fonts. A paragraph that wraps, or a line outside
// the selection printed, does not count.
TEST(PrintBudgetTest, LinesThatDoNotWrapAreMeasuredInThePrintersFonts)
{
    const QString words = QStringLiteral("word ").repeated(20000);
    const auto paragraph = [&words](const char *style) {
        return QStringLiteral("<p style=\"%1\">%2</p>").arg(QLatin1String(style), words);
    };
    const FitCase cases[] = {
        {"a paragraph on one line in points", paragraph("white-space:nowrap; font-size:40pt"), -1, false},
        {"a paragraph on one line in pixels", paragraph("white-space:nowrap; font-size:53px"), -1, true},
        {"a paragraph a sheet keeps on one line",
         QStringLiteral("<style>p { white-space: nowrap }</style>") + paragraph("font-size:40pt"), -1, false},
        {"a preformatted line in points", QStringLiteral("<pre style=\"font-size:40pt\">%1</pre>").arg(words),
         -1, false},
        {"the paragraph wrapping", paragraph("font-size:40pt"), -1, true},
        {"a line outside the selection",
         QStringLiteral("<p>Before</p>") + paragraph("white-space:nowrap; font-size:40pt"), 6, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const printbudget::Estimate estimate = pdfEstimate(c.html, c.selectionEnd);
        EXPECT_EQ(estimate.linesFit(), c.fits) << estimate.widestLine;
        EXPECT_EQ(estimate.fits(), c.fits);
        EXPECT_TRUE(estimate.pagesFit()) << estimate.pages;
        EXPECT_TRUE(estimate.cellLinesFit()) << estimate.widestCellLine;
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
    const FitCase cases[] = {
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
        const printbudget::Estimate estimate =
            printbudget::Printout(*edit.document(), printer, edit.logicalDpiX(), edit.logicalDpiY(), 0,
                                  c.selectionEnd)
                .estimate();
        EXPECT_EQ(estimate.cellLinesFit(), c.fits) << estimate.widestCellLine;
        EXPECT_TRUE(estimate.pagesFit()) << estimate.pages;
    }
}

// Where no installed face has a letter, Qt draws a box, which the printer
// records and a PDF writes as a path of its own: the print budget pays for
// each, up to what keeps the print within three times a flat text's, and on
// any machine's fonts. Letters no face has for certain: unassigned ones.
TEST(PrintBudgetTest, LettersNoFaceHasArePaidOnThePrintersBudget)
{
    const QString unassigned = QString::fromUtf16(u"\u0378\u0379\u0380\u0381 ");
    const QString words = QStringLiteral("ordinary words between them ");
    const QString japanese = writtenhtml::RepeatedTo(writtenhtml::JapaneseProse(), 1000000);
    const FitCase cases[] = {
        {"a box every two bytes", QStringLiteral("<p>%1</p>").arg(unassigned.repeated(100000)), -1, false},
        {"a box every two bytes, a short text", QStringLiteral("<p>%1</p>").arg(unassigned.repeated(20000)),
         -1, true},
        {"boxes among words", QStringLiteral("<p>%1</p>").arg((unassigned + words).repeated(30000)), -1,
         true},
        {"boxes outside the selection",
         QStringLiteral("<p>Before</p><p>%1</p>").arg(unassigned.repeated(100000)), 6, true},
        {"Japanese prose up to the body limit", japanese, -1, true},
    };
    expectFaceVerdicts(cases, &printbudget::Estimate::boxesFit);
}

// A paragraph laid out without fallbacks, as one of boxes and its font's
// own letters is, draws a letter of a script its face lacks as a box; where
// such letters are the first Qt lays out in that font, it answers for every
// script with a stand-in that draws boxes. Shown first and printed after,
// each such letter is weighed as the box it is, and the words after it in
// the face they are drawn in. (A size of its own, so that no other test
// laid the font out before.)
TEST(PrintBudgetTest, AParagraphShownWithoutFallbacksIsWeighedAsItShows)
{
    TextDocument document;
    document.setHtml(QStringLiteral("<div style=\"font-size:23px\"><p>\u0915\u0916 \u0917</p>"
                                    "<p>Words and letters</p></div>"));
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat own;
    own.setFontStyleStrategy(QFont::NoFontMerging);
    all.mergeCharFormat(own);
    document.setTextWidth(800);
    document.size();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const printbudget::Estimate estimate = printbudget::Weigh(document, printer);
    EXPECT_EQ(estimate.boxes, 3);
    EXPECT_EQ(estimate.faceChanges, 0);
    EXPECT_GT(estimate.shapingWeight, 0);
}

// Where faces have the letters, one-letter words of a script the font lacks
// change face at every letter and every space: refused, however long the
// pages they take. Where none has, they are boxes in the font's own face
// (Droid Sans Fallback has three of Korean's syllables). English words in a
// family that lacks Latin letters change at every word and space, where the
// printer pays more for a change: refused too.
// Real writing changes far less often: Korean, its words the shortest
// between spaces, and Khmer, its words parted by zero-width spaces, print up
// to the body limit on every set of fonts.
TEST(PrintBudgetTest, ChangesOfFaceArePaidOnThePrintersBudget)
{
    const LetterFaces faces(TextDocument::defaultFont());
    const auto inFallbackFaces = [&faces](const QString &words) {
        const QList<uint> letters = QString(words).remove(QLatin1Char(' ')).toUcs4();
        return std::all_of(letters.cbegin(), letters.cend(), [&faces](uint letter) {
            return faces.of(letter) == LetterFaces::Drawn::Fallback;
        });
    };
    const QString hangulWords = QString::fromUtf16(u"\uac00 \ub098 \ub2e4 \ub77c ");
    const QString iterationMarks = QString::fromUtf16(u"\u3005 ");
    const bool hangulHasAFace = inFallbackFaces(hangulWords);
    const bool hanHasAFace = inFallbackFaces(iterationMarks);
    // Droid Sans Fallback, where installed, has spaces but no Latin letter:
    // each word is a change to a fallback face and back. Words of nine
    // letters are past the budget, words of ten at its edge.
    QFont cjkFamily = TextDocument::defaultFont();
    cjkFamily.setFamilies({QStringLiteral("Droid Sans Fallback")});
    const LetterFaces cjkFaces(cjkFamily);
    const bool latinOutsideTheFamily =
        cjkFaces.of(U'e') == LetterFaces::Drawn::Fallback && cjkFaces.of(U' ') == LetterFaces::Drawn::Own;
    const FitCase cases[] = {
        {"one-letter Korean words", QStringLiteral("<p>%1</p>").arg(hangulWords.repeated(62500)), -1,
         !hangulHasAFace},
        {"iteration marks between spaces", QStringLiteral("<p>%1</p>").arg(iterationMarks.repeated(250000)),
         -1, !hanHasAFace},
        {"one-letter Korean words, a short text", QStringLiteral("<p>%1</p>").arg(hangulWords.repeated(7000)),
         -1, true},
        {"English words in a CJK family that lacks Latin letters",
         QStringLiteral("<style>p { font-family: 'Droid Sans Fallback' }</style><p>%1</p>")
             .arg(QStringLiteral("seven eight three ").repeated(55000)),
         -1, !latinOutsideTheFamily},
        {"English words of nine letters in a CJK family that lacks Latin letters",
         QStringLiteral("<style>p { font-family: 'Droid Sans Fallback' }</style><p>%1</p>")
             .arg(QStringLiteral("wonderful political ").repeated(48000)),
         -1, !latinOutsideTheFamily},
        {"English words of ten letters in a CJK family that lacks Latin letters",
         QStringLiteral("<style>p { font-family: 'Droid Sans Fallback' }</style><p>%1</p>")
             .arg(QStringLiteral("remarkable understood ").repeated(43000)),
         -1, true},
        {"one-letter Korean words outside the selection",
         QStringLiteral("<p>Before</p><p>%1</p>").arg(hangulWords.repeated(62500)), 6, true},
        {"Korean up to the body limit",
         writtenhtml::RepeatedTo(writtenhtml::Writings().front().html, 1000000), -1, true},
        // A zero-width space is drawn in the font's own face: between words
        // of a fallback face it is a change each side, as a space is.
        {"one-letter Han words parted by zero-width spaces",
         QStringLiteral("<p>%1</p>").arg(QStringLiteral("\u5b57\u200b").repeated(170000)), -1, !hanHasAFace},
        {"Khmer parted by zero-width spaces up to the body limit",
         writtenhtml::RepeatedTo(writtenhtml::KhmerWithZeroWidthSpaces(), 1000000), -1, true},
    };
    ASSERT_EQ(QLatin1String(writtenhtml::Writings().front().name), QLatin1String("Korean"));
    expectFaceVerdicts(cases, &printbudget::Estimate::faceChangesFit);
}

// Some faces take the printer many times what a flat text takes to shape,
// and which faces a machine has, or falls back on, is its own: the budget
// measures them there, before any layout of the text. Urdu in its Nastaliq
// face is refused up to the body limit where the face is installed; a short
// note in it, or a selection outside it, prints. Real writing prints up to
// the body limit on every set of fonts. Faces near the edge are left out:
// their verdict is a measure's, which a busy machine may tip. So may it tip
// the others in the sanitizer's build, whose allocator each shaping pays
// for: with 8 to 16 of these tests at once on 8 cores, one in 8 to 16
// measured Urdu in Nastaliq at 2.4 to 2.5, or Khmer at 2.9 to 3.2. A
// verdict is measured again up to three times, and holds if one measure
// gives it.
TEST(PrintBudgetTest, CostlyFacesArePaidOnThePrintersBudget)
{
    const writtenhtml::InFace urdu = writtenhtml::InCostlyFaces().front();
    ASSERT_EQ(QLatin1String(urdu.family), QLatin1String("Noto Nastaliq Urdu"));
    const bool nastaliq = QFontDatabase::families().contains(QLatin1String(urdu.family));
    const QString urduAtTheLimit = writtenhtml::RepeatedTo(urdu.html, 1000000);
    std::vector<FitCase> cases = {
        {"Urdu in its Nastaliq face, a short note", writtenhtml::RepeatedTo(urdu.html, 16 * 1024), -1, true},
        {"Urdu in its Nastaliq face outside the selection", QStringLiteral("<p>Before</p>") + urduAtTheLimit,
         6, true},
    };
    if (nastaliq)
        cases.push_back({"Urdu in its Nastaliq face up to the body limit", urduAtTheLimit, -1, false});
    for (const writtenhtml::Body &writing : writtenhtml::Writings())
        cases.push_back({writing.name, writtenhtml::RepeatedTo(writing.html, 1000000), -1, true});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document;
        document.setHtml(c.html);
        printbudget::Estimate estimate;
        for (int measure = 0; measure < 3; ++measure) {
            estimate = printbudget::Weigh(document, printer, 0, c.selectionEnd);
            if (estimate.shapingFits() == c.fits)
                break;
        }
        EXPECT_EQ(estimate.shapingFits(), c.fits)
            << estimate.shapingWeight / double(std::max<qint64>(estimate.bytes, 1)) << " times its "
            << estimate.bytes << " bytes";
        EXPECT_EQ(estimate.fits(), c.fits);
    }
}

// Weighing the faces of a short text for print costs less than the two
// layouts a print makes of it (the screen's column and the printer's), in
// every writing and in faces whose shaping is costly: what is measured of a
// face is no more than its own letters take to shape.
TEST(PrintBudgetTest, WeighingAShortTextCostsLessThanTheLayoutsPrintMakes)
{
    std::vector<writtenhtml::Body> texts = writtenhtml::Writings();
    for (const writtenhtml::InFace &face : writtenhtml::InCostlyFaces())
        texts.push_back({face.name, face.html});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const writtenhtml::Body &text : texts) {
        SCOPED_TRACE(text.name);
        TextDocument document;
        document.setHtml(writtenhtml::RepeatedTo(text.html, 64 * 1024));
        const auto layoutNs = [&document] {
            const std::unique_ptr<QTextDocument> copy(document.clone());
            const qint64 started = threadNs();
            copy->setTextWidth(700);
            copy->documentLayout()->documentSize();
            return threadNs() - started;
        };
        // Each once first, as faces load at their first use.
        printbudget::Weigh(document, printer);
        layoutNs();
        // Other work on the machine may tip one measure.
        double ratio = std::numeric_limits<double>::infinity();
        for (int attempt = 0; attempt < 3 && ratio > 2; ++attempt) {
            const qint64 started = threadNs();
            printbudget::Weigh(document, printer);
            const qint64 weighNs = threadNs() - started;
            ratio = double(weighNs) / double(std::max<qint64>(layoutNs(), 1));
        }
        EXPECT_LE(ratio, 2);
    }
}
