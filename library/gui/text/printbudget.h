// What a text would take of the printer's layout. Print, Print Preview and
// Export to PDF have Qt lay the text out again at the printer's resolution
// (1200 dpi for a PDF, 12.5 times the screen's pixels), and that layout has a
// reach: past it, lines near a page tall make it loop and the 26.6 fixed point
// it measures in wraps round, leaving blank or cut pages. The readers ask here
// first; the answer comes from the layout the screen already has, not from
// laying the text out at the printer's resolution.
#pragma once

class QPagedPaintDevice;
class QTextDocument;

namespace printbudget {

// Qt's printer layout is sound up to this many device pixels of text: lines
// near a page tall make it loop once this much text stands before them, and
// at four times it the fixed point wraps round.
constexpr double LayoutReach = 1 << 23;
// The part of the reach a text may take, leaving room for where the printer's
// fonts and line breaks differ from the screen's.
constexpr double HeightBudget = LayoutReach * 3 / 4;
// Pages at most, whatever their size, so that printing ends in bounded time.
constexpr int PageBound = 500;

struct Estimate
{
    // The pages the text would take, as near as the screen's layout tells.
    int pages = 0;
    // The most pages of this size the printer's layout holds.
    int maxPages = 0;
    bool fits() const { return pages <= maxPages; }
};

// The text of `document` from `from` to `to` (character positions; to < 0
// for the end) as `printer`'s pages would hold it, measured from the screen
// layout the document has at `sourceDpi`.
Estimate Measure(const QTextDocument &document, const QPagedPaintDevice &printer, int sourceDpiX,
                 int sourceDpiY, int from = 0, int to = -1);

} // namespace printbudget
