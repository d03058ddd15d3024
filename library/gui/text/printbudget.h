// What a text would take of the printer's layout. Print, Print Preview and
// Export to PDF have Qt lay the text out again at the printer's resolution
// (1200 dpi for a PDF, 12.5 times the screen's pixels), and that layout has a
// reach: past it, lines near a page tall make it loop and the 26.6 fixed point
// it measures in wraps round, leaving blank or cut pages. The readers lay the
// text out for the printer here, and print what was laid out: Qt's own layout
// of a copy of the text, at the screen's resolution until the text is known
// to be within the reach.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QtGlobal>

#include <algorithm>

class QPagedPaintDevice;
class QPaintDevice;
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
// Qt sizes a table's columns by laying each paragraph of a cell out as one
// line, and that line's width, in the same fixed point, reaches this many
// device pixels: past it (at 1200 dpi a paragraph of about 350,000 letters
// of 10 pt in one cell) the printer's layout of the table may never end. On
// screen the same paragraph is twelve times narrower.
constexpr double CellLineReach = 1 << 25;
// The part of the reach a cell's paragraph may take, as for the height.
constexpr double CellLineBudget = CellLineReach * 3 / 4;
// A line of the text itself is measured in the same fixed point: one that
// does not wrap (a paragraph kept on one line, a long preformatted line)
// holds as much as a cell's paragraph does.
constexpr double LineBudget = CellLineBudget;

// Qt draws a page of a table's cell by going over every paragraph of the
// cell, on each page the cell runs over: a cell of many paragraphs over
// many pages costs their product. Visits of this many a byte of text cost
// about two thirds of what a Print Preview of a byte of flat text costs.
constexpr double CellVisitsPerByte = 4;
// Each cell of a table is a frame of its own that Qt lays out, sizing its
// column, and draws with its borders: in Print Preview, tables of data of
// 2,000 to 3,000 cells of 2 to 80 letters cost, for each cell, what 136 to
// 190 bytes of flat text do, besides their letters. A text's bytes and its
// cells, each weighing this many bytes, are kept within the shaping budget
// of its bytes (the floor is the boxes').
constexpr qint64 CellWeight = 192;

// Where no installed face has a letter, Qt draws a box in its place, which
// the printer records and a PDF writes as a path of its own: each costs the
// printer what this many bytes of a flat text do. A text holds as many as
// keep its print within three times what a flat text of its length costs,
// and a short one as many as a quarter of the longest body may.
constexpr qint64 BoxWeight = 6;
constexpr qint64 BoxFloorBytes = 256 * 1024;
// Where a text changes between its font's own face and a fallback face,
// within a word or at a space, Qt shapes and the printer records a run of
// its own: over a megabyte printed to Print Preview, each change cost what
// 5 to 7 letters of the same text did, in every pair of faces tried
// (Korean words in the default font or in a family of another script,
// English or Russian words in families that lack their letters). A text's
// letters and its changes, each change weighing eleven letters, are kept
// within three times its bytes (a byte of flat text is a letter): English
// words in each family tried, at the most this admits, print within three
// times a flat text, and real writing stays well within it (Korean or
// Hindi words between spaces, a change every five or six bytes of
// three-byte letters). The floor is the boxes'.
constexpr qint64 FaceChangeWeight = 11;
constexpr qint64 FaceChangeBudget = 3;

// Some faces take the printer many times what a flat text takes to shape
// (over a megabyte in Print Preview, Urdu in its Nastaliq face 13.6 times a
// flat text, Mongolian 5, Myanmar 3.5, Tibetan and Dzongkha 2.5 to 4.7),
// and which faces a machine has, and falls back on, is its own: before the
// text is laid out, each face and script of it is shaped on a sample of its
// own letters at the printer's resolution next to flat text, and its bytes
// weigh what they cost. A text's weight is kept within this many times its
// bytes (the floor is the boxes'): below the three times a flat print that
// the rest keep to, so that a face measured a little low on a busy machine
// is still refused. Measured so: real writing at most 2.1 on any set of
// fonts (Chinese in Noto Sans CJK); Myanmar 2.8 to 3.6, Tibetan and
// Dzongkha 4.8, Mongolian in a fallback face 7.9, Urdu in Nastaliq 14.5.
constexpr double ShapingBudget = 2.75;

// Qt's text layout and its PDF writer do not check every allocation they
// make: short of address space they may crash rather than fail. Before a
// text is laid out or written for the printer, the room it may take is asked
// of the system and given back at once. The room: a thread's allocation arena
// (64 MiB, which a thread of Qt's takes at its first allocation), and for each
// letter what its layout at the printer's resolution, its copy and its share
// of a page's drawing take, several times over.
constexpr qint64 RoomFloor = qint64(64) << 20;
constexpr qint64 RoomPerLetter = 128;

// Throws std::bad_alloc, as an allocation that fails does, unless `bytes` of
// address space are there to be had now; nothing of them is kept.
void CheckRoom(qint64 bytes);

struct Estimate
{
    // The pages the text would take.
    int pages = 0;
    // The most pages of this size the printer's layout holds.
    int maxPages = 0;
    // The pages, of the screen's pixels, that the text takes at most as its
    // one column tells before it is paged; 0 where only paging it tells.
    int pagesAtMost = 0;
    // The widest paragraph of a table cell, laid out as one line in the
    // printer's pixels.
    double widestCellLine = 0;
    // The widest line the text lays out in, in the printer's pixels.
    double widestLine = 0;
    bool pagesFit() const { return pages <= maxPages; }
    bool cellLinesFit() const { return widestCellLine <= CellLineBudget; }
    // The paragraphs and tables of each cell times the pages the cell runs
    // over, summed, and the cells.
    double cellVisits = 0;
    qint64 cells = 0;
    // The letters no installed face has, the changes between a font's own
    // face and a fallback face, and the letters (code points) and UTF-8
    // bytes of the text.
    qint64 boxes = 0;
    qint64 faceChanges = 0;
    qint64 letters = 0;
    qint64 bytes = 0;
    // The text's bytes, each weighed by what shaping it costs next to a
    // flat text's (a byte of flat text weighs one).
    double shapingWeight = 0;
    bool linesFit() const { return widestLine <= LineBudget; }
    bool boxesFit() const { return boxes * BoxWeight <= 2 * std::max(bytes, BoxFloorBytes); }
    bool faceChangesFit() const
    {
        return letters + faceChanges * FaceChangeWeight <= FaceChangeBudget * std::max(bytes, BoxFloorBytes);
    }
    bool cellVisitsFit() const
    {
        return cellVisits <= CellVisitsPerByte * double(std::max(bytes, BoxFloorBytes));
    }
    bool cellsFit() const
    {
        return double(bytes + cells * CellWeight) <= ShapingBudget * double(std::max(bytes, BoxFloorBytes));
    }
    bool shapingFits() const
    {
        return shapingWeight <= ShapingBudget * double(std::max(bytes, BoxFloorBytes));
    }
    bool fits() const
    {
        return pagesFit() && cellLinesFit() && cellVisitsFit() && cellsFit() && linesFit() && boxesFit() &&
               faceChangesFit() && shapingFits();
    }
};

// What the letters of `document` from `from` to `to` (character positions;
// to < 0 for the end) weigh on `printer`: their boxes, changes of face,
// letters, bytes and what shaping them costs, told before any layout of the
// text. The pages are left to the printout.
Estimate Weigh(const QTextDocument &document, const QPaintDevice &printer, int from = 0, int to = -1);

// The text of `document` from `from` to `to` (character positions; to < 0
// for the end) laid out on `printer`'s pages, whatever width the pane
// showing it has; `sourceDpi` is the screen's. Qt's own print would lay its
// copy out once in the printer's pixels at the width the text has on screen
// before it sets the paper: at 1200 dpi a shown width holds a twelfth of the
// letters a line holds on paper, and a long text run that narrow grows past
// what Qt's layout can address and never ends. These pages have the paper's
// width from the start, and print as laid out.
// Throws std::bad_alloc where the room to lay the text out is not there.
class Printout
{
public:
    Printout(QTextDocument &document, const QPagedPaintDevice &printer, int sourceDpiX, int sourceDpiY,
             int from = 0, int to = -1);
    Printout(Printout &&other) noexcept;
    Printout &operator=(Printout &&) = delete;
    ~Printout();

    const Estimate &estimate() const { return m_estimate; }
    bool fits() const { return m_estimate.fits(); }
    // Prints the pages on the printer they were laid out for, as Qt prints
    // a text, page numbers and the range chosen included; nothing when they
    // do not fit.
    void print(QPagedPaintDevice &printer) const;

private:
    Estimate m_estimate;
    QPointF m_pageNumberAt;
    // A child of the text it copies, for its pictures by name: gone with it
    // should that text go first.
    QPointer<QTextDocument> m_pages;
};

} // namespace printbudget
