#include "gui/text/printbudget.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>

namespace printbudget {

namespace {

// The margin QTextDocument::print gives the text on every side of a page.
double printMargin(int dpi)
{
    return int((2 / 2.54) * dpi);
}

// Letters measured at a time, well within what one measure can hold.
constexpr qsizetype MeasuredPiece = 4096;

// A run of text that fills its lines to within rounding takes no further line.
constexpr double RunSlack = 1e-6;

// The text's lines as they stack on paper: on pages as the printer's layout
// breaks them, or, for a table cell, as one column whose height is wanted.
class Column
{
public:
    // A page height of 0 stacks one column without pages.
    explicit Column(double pageHeight = 0)
        : m_pageHeight(pageHeight)
    {
    }

    // A line does not break: one that does not fit goes whole to the next
    // page, and only one taller than a page runs on over pages.
    void line(double height)
    {
        if (m_pageHeight > 0 && m_y > 0 && m_y + height > m_pageHeight) {
            ++m_fullPages;
            m_y = 0;
        }
        space(height);
    }

    void space(double height)
    {
        m_y += std::max(height, 0.0);
        if (m_pageHeight > 0 && m_y > m_pageHeight) {
            const double over = std::floor(m_y / m_pageHeight);
            m_fullPages += over;
            m_y -= over * m_pageHeight;
        }
    }

    double height() const { return m_y; }
    double pages() const { return m_fullPages + (m_y > 0 || m_fullPages == 0 ? 1 : 0); }

private:
    double m_pageHeight;
    double m_y = 0;
    double m_fullPages = 0;
};

class Measurer
{
public:
    Measurer(const QTextDocument &document, const QPaintDevice &printer, double widthRatio,
             double deviceScaleX, int from, int to)
        : m_layout(*document.documentLayout())
        , m_defaultFont(document.defaultFont())
        , m_printer(printer)
        , m_widthRatio(widthRatio)
        , m_deviceScaleX(deviceScaleX)
        , m_from(from)
        , m_to(to)
    {
    }

    double widestCellLine() const { return m_widestCellLine; }

    void flow(QTextFrame::iterator it, const QTextFrame::iterator &end, Column &column) const
    {
        for (; it != end; ++it) {
            if (QTextFrame *frame = it.currentFrame())
                this->frame(*frame, column);
            else
                block(it.currentBlock(), column);
        }
    }

private:
    // The block's text, run into the paper's text width (the screen's,
    // narrowed or widened as the paper's is to the screen's): each run up to
    // a forced line break takes as many paper lines as its text needs, each
    // as tall as the block's tallest line with its line height applied.
    void block(const QTextBlock &block, Column &column) const
    {
        if (block.position() + block.length() <= m_from || (m_to >= 0 && block.position() > m_to))
            return;
        const QTextBlockFormat format = block.blockFormat();
        column.space(format.topMargin());
        const QTextLayout *layout = block.layout();
        if (m_cellDepth > 0 && layout != nullptr)
            m_widestCellLine = std::max(m_widestCellLine, cellLineWidth(block, *layout));
        if (layout == nullptr || layout->lineCount() == 0) {
            column.line(m_layout.blockBoundingRect(block).height());
        } else {
            const QString text = block.text();
            double lineHeight = 0;
            double paperLines = 0;
            double run = 0;
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                lineHeight = std::max(lineHeight, format.lineHeight(line.height(), 1.0));
                const double width = line.width() * m_widthRatio;
                run += width > 0 && m_widthRatio < 1 ? line.naturalTextWidth() / width : 1.0;
                const int last = line.textStart() + line.textLength() - 1;
                const bool forced = last >= 0 && last < text.size() && text.at(last) == QChar::LineSeparator;
                if (forced || i + 1 == layout->lineCount()) {
                    paperLines += std::max(1.0, std::ceil(run - RunSlack));
                    run = 0;
                }
            }
            for (double n = 0; n < paperLines; ++n)
                column.line(lineHeight);
        }
        column.space(format.bottomMargin());
    }

    // The block's width as one line on paper: the screen layout's, scaled to
    // the printer's pixels, and where that passes the budget, its letters
    // measured in the printer's own fonts (one sized in pixels keeps them).
    double cellLineWidth(const QTextBlock &block, const QTextLayout &layout) const
    {
        const double scaled = layout.maximumWidth() * std::max(m_deviceScaleX, 1.0);
        if (scaled <= CellLineBudget)
            return scaled;
        double width = 0;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFontMetricsF metrics(fragment.charFormat().font().resolve(m_defaultFont), &m_printer);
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

    // A table row goes on a page whole, as a line does, as tall as its
    // tallest cell; other frames run on in the flow.
    void frame(QTextFrame &frame, Column &column) const
    {
        const QTextFrameFormat format = frame.frameFormat();
        const double edge = format.border() + format.padding();
        column.space(format.topMargin() + edge);
        if (auto *table = qobject_cast<QTextTable *>(&frame)) {
            const QTextTableFormat tableFormat = table->format();
            const double rowEdge = tableFormat.cellSpacing() + 2 * tableFormat.cellPadding();
            for (int row = 0; row < table->rows(); ++row) {
                double tallest = 0;
                for (int col = 0; col < table->columns(); ++col) {
                    const QTextTableCell cell = table->cellAt(row, col);
                    if (cell.row() != row || cell.column() != col)
                        continue;
                    Column cellColumn;
                    ++m_cellDepth;
                    flow(cell.begin(), cell.end(), cellColumn);
                    --m_cellDepth;
                    tallest = std::max(tallest, cellColumn.height());
                }
                if (tallest > 0)
                    column.line(tallest + rowEdge);
            }
        } else {
            flow(frame.begin(), frame.end(), column);
        }
        column.space(format.bottomMargin() + edge);
    }

    const QAbstractTextDocumentLayout &m_layout;
    const QFont m_defaultFont;
    const QPaintDevice &m_printer;
    double m_widthRatio;
    double m_deviceScaleX;
    int m_from;
    int m_to;
    mutable int m_cellDepth = 0;
    mutable double m_widestCellLine = 0;
};

} // namespace

Estimate Measure(const QTextDocument &document, const QPagedPaintDevice &printer, int sourceDpiX,
                 int sourceDpiY, int from, int to)
{
    Estimate estimate;
    const double pageHeight = printer.height();
    if (pageHeight <= 0 || sourceDpiX <= 0 || sourceDpiY <= 0) {
        estimate.pages = INT_MAX;
        return estimate;
    }
    estimate.maxPages = static_cast<int>(std::min<double>(PageBound, std::floor(HeightBudget / pageHeight)));
    // Where the screen has laid out only what it showed, the rest is laid out now.
    (void)document.documentLayout()->documentSize();
    // The printer's page in the screen's pixels, less the margins the print
    // gives it in place of the document's own.
    const double scaleX = printer.logicalDpiX() / double(sourceDpiX);
    const double scaleY = printer.logicalDpiY() / double(sourceDpiY);
    const double paperWidth = printer.width() / scaleX - 2 * printMargin(sourceDpiX);
    const double paperHeight = pageHeight / scaleY - 2 * printMargin(sourceDpiY);
    const double screenWidth = document.textWidth() - 2 * document.documentMargin();
    if (paperWidth <= 0 || paperHeight <= 0) {
        estimate.pages = INT_MAX;
        return estimate;
    }
    const double widthRatio = screenWidth > 0 ? paperWidth / screenWidth : 1.0;
    Column pages(paperHeight);
    const Measurer measurer(document, printer, widthRatio, scaleX, from, to);
    measurer.flow(document.rootFrame()->begin(), document.rootFrame()->end(), pages);
    estimate.pages = static_cast<int>(std::min<double>(INT_MAX, pages.pages()));
    estimate.widestCellLine = measurer.widestCellLine();
    return estimate;
}

} // namespace printbudget
