#include "gui/text/printbudget.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace printbudget {

namespace {

// The margin QTextDocument::print gives the text on every side of a page.
double printMargin(int dpi)
{
    return int((2 / 2.54) * dpi);
}

// How much taller or shorter the screen's fonts may set a text than the
// printer's: the screen rounds each line up to a whole pixel and hints its
// letters (up to 3% either way, over fonts from 7 to 13 points).
constexpr double MetricsSlack = 0.1;

// Letters measured at a time, well within what one measure can hold.
constexpr qsizetype MeasuredPiece = 4096;

int pagesOf(double pages)
{
    return static_cast<int>(std::clamp<double>(std::ceil(pages), 1, INT_MAX));
}

// The text a print lays out, `width` pixels wide from the start: the whole
// document, or from `from` to `to` alone as QTextEdit copies a selection.
// Its parent's pictures by name are its own.
std::unique_ptr<QTextDocument> copyOf(QTextDocument &document, double width, int from, int to)
{
    std::unique_ptr<QTextDocument> copy;
    if (from <= 0 && to < 0) {
        copy.reset(document.clone(&document));
        copy->setTextWidth(width);
        return copy;
    }
    copy = std::make_unique<QTextDocument>(&document);
    copy->setMetaInformation(QTextDocument::DocumentTitle,
                             document.metaInformation(QTextDocument::DocumentTitle));
    copy->setDefaultFont(document.defaultFont());
    copy->setUseDesignMetrics(document.useDesignMetrics());
    copy->setTextWidth(width);
    const int end = document.characterCount() - 1;
    QTextCursor range(&document);
    range.setPosition(std::clamp(from, 0, end));
    range.setPosition(to < 0 ? end : std::clamp(to, 0, end), QTextCursor::KeepAnchor);
    QTextCursor(copy.get()).insertFragment(range.selection());
    return copy;
}

// The margins QTextDocument::print gives the text, in place of its own.
void setPrintMargins(QTextDocument &copy, double x, double y)
{
    QTextFrameFormat format = copy.rootFrame()->frameFormat();
    format.setLeftMargin(x);
    format.setRightMargin(x);
    format.setTopMargin(y);
    format.setBottomMargin(y);
    copy.rootFrame()->setFrameFormat(format);
}

// What paging adds to a text laid out in one column: each forced page break
// starts a page, and what does not fit at the foot of a page goes whole to
// the next, leaving the rest of the page blank: a line, a table's row, a
// floating picture.
struct Breaks
{
    // Forced page breaks, and those of them outside tables: the cells of a
    // row break side by side, not one after another.
    int forced = 0;
    int forcedInFlow = 0;
    double tallestLine = 0;
    bool frames = false;
    // The paragraphs of table cells wider than this as one line, which the
    // printer may not be able to measure.
    double cellLineFloor = 0;
    std::vector<QTextBlock> wideCellParagraphs;

    void add(QTextFormat::PageBreakFlags policy, bool inTable)
    {
        const int breaks = int((policy & QTextFormat::PageBreak_AlwaysBefore) != 0) +
                           int((policy & QTextFormat::PageBreak_AlwaysAfter) != 0);
        forced += breaks;
        forcedInFlow += inTable ? 0 : breaks;
    }

    void addFlow(QTextFrame::iterator it, bool inTable)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                frames = true;
                add(frame->frameFormat().pageBreakPolicy(), inTable);
                addFlow(frame->begin(), inTable || qobject_cast<QTextTable *>(frame) != nullptr);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QTextBlockFormat format = block.blockFormat();
            add(format.pageBreakPolicy(), inTable);
            if (const QTextLayout *layout = block.layout()) {
                if (inTable && layout->maximumWidth() > cellLineFloor)
                    wideCellParagraphs.push_back(block);
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const double height = layout->lineAt(i).height();
                    tallestLine = std::max({tallestLine, height, format.lineHeight(height, 1.0)});
                }
            }
        }
    }
};

Breaks breaksOf(const QTextDocument &copy, double cellLineFloor)
{
    Breaks breaks;
    breaks.cellLineFloor = cellLineFloor;
    breaks.addFlow(copy.rootFrame()->begin(), false);
    return breaks;
}

// A paragraph's width as one line in the printer's pixels, measured in the
// printer's own fonts: one sized in points grows with the resolution, one
// sized in pixels keeps its pixels.
double printedLineWidth(const QTextBlock &block, const QPaintDevice &printer)
{
    const QFont defaultFont = block.document()->defaultFont();
    double width = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QFontMetricsF metrics(fragment.charFormat().font().resolve(defaultFont), &printer);
        // In pieces, as a whole one would pass the fixed point's reach here too.
        const QString text = fragment.text();
        for (qsizetype at = 0; at < text.size();) {
            qsizetype end = std::min(text.size(), at + MeasuredPiece);
            if (end < text.size() && text.at(end - 1).isHighSurrogate())
                ++end;
            width += metrics.horizontalAdvance(text.mid(at, end - at));
            at = end;
        }
    }
    return width;
}

} // namespace

// Qt's own paged layout, on a copy, tells the pages: the margins it keeps
// between blocks, the lines the paper's width breaks, what goes whole to the
// next page, tables and pictures as it lays them out, whatever pane shows the
// text. The printer's layout at its own resolution gives the exact count,
// but past its reach it would never finish; so the text is first laid out
// at the screen's resolution, where it stays far within it, and refused
// there when it plainly takes more pages than the printer's layout holds.
Estimate Measure(QTextDocument &document, const QPagedPaintDevice &printer, int sourceDpiX, int sourceDpiY,
                 int from, int to)
{
    Estimate estimate;
    const double pageHeight = printer.height();
    if (pageHeight <= 0 || printer.width() <= 0 || sourceDpiX <= 0 || sourceDpiY <= 0) {
        estimate.pages = INT_MAX;
        return estimate;
    }
    estimate.maxPages = static_cast<int>(std::min<double>(PageBound, std::floor(HeightBudget / pageHeight)));
    // The printer's page in the screen's pixels.
    const double scaleX = printer.logicalDpiX() / double(sourceDpiX);
    const double scaleY = printer.logicalDpiY() / double(sourceDpiY);
    const double marginX = printMargin(sourceDpiX);
    const double marginY = printMargin(sourceDpiY);
    const QSizeF page(printer.width() * sourceDpiX / double(printer.logicalDpiX()), pageHeight / scaleY);
    const double paperHeight = page.height() - 2 * marginY;
    if (page.width() <= 2 * marginX || paperHeight <= 0) {
        estimate.pages = INT_MAX;
        return estimate;
    }
    {
        // The text in one column at the screen's resolution: the pages take
        // at least its height, and at most what paging adds to it.
        const std::unique_ptr<QTextDocument> copy = copyOf(document, page.width(), from, to);
        setPrintMargins(*copy, marginX, marginY);
        const double height = std::max(0.0, copy->documentLayout()->documentSize().height() - 2 * marginY);
        const Breaks breaks = breaksOf(*copy, CellLineBudget / std::max(scaleX, 1.0));
        const int atLeast =
            std::max(pagesOf(height / (paperHeight * (1 + MetricsSlack))), breaks.forcedInFlow + 1);
        estimate.pages = atLeast;
        if (atLeast > estimate.maxPages)
            return estimate;
        // Qt sizes a table's columns by laying each paragraph of a cell out
        // as one line; one past the budget never finishes in the printer's
        // layout, paged or not.
        for (const QTextBlock &block : breaks.wideCellParagraphs)
            estimate.widestCellLine = std::max(estimate.widestCellLine, printedLineWidth(block, printer));
        if (!estimate.cellLinesFit())
            return estimate;
        // A page holds at least half its height of text, and a line taller
        // than a page runs on over pages.
        const double filled =
            breaks.frames ? paperHeight / 2 : std::max(paperHeight / 2, paperHeight - breaks.tallestLine);
        const double atMost = std::ceil(height / filled) + breaks.forced + 1;
        if (breaks.frames || atMost * pageHeight * (1 + MetricsSlack) > LayoutReach) {
            // Paged at the screen's resolution first, where the blank that
            // paging leaves cannot take the layout past its reach; tables
            // repeat their header rows on every page.
            copy->setPageSize(page);
            const int pages = copy->pageCount();
            if (pages > estimate.maxPages * (1 + MetricsSlack)) {
                estimate.pages = pages;
                return estimate;
            }
        }
    }
    // Within reach: the pages as the printer's layout makes them. It only
    // reads the printer's metrics.
    const std::unique_ptr<QTextDocument> copy = copyOf(document, printer.width(), from, to);
    copy->documentLayout()->setPaintDevice(const_cast<QPagedPaintDevice *>(&printer));
    setPrintMargins(*copy, marginX, marginY);
    copy->setPageSize(QSizeF(printer.width(), pageHeight));
    estimate.pages = copy->pageCount();
    return estimate;
}

void Print(QTextDocument &document, QPagedPaintDevice &printer, int from, int to)
{
    copyOf(document, printer.width(), from, to)->print(&printer);
}

} // namespace printbudget
