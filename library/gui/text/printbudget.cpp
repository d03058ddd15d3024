#include "gui/text/printbudget.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QMarginsF>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

#include <sys/mman.h>
#include <time.h>

#include "gui/text/letterfaces.h"
#include "gui/text/textdocument.h"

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

// The text a print lays out: the whole document, or from `from` to `to`
// alone as QTextEdit copies a selection, on `page` (of no height for one
// column) within `margins`, laid out for `device` (the screen where null),
// to be `drawn` or only measured. Its parent's pictures by name are its own.
// Qt lays a document out again at each change of its width, margins or
// device, and a paragraph whole each time: the copy has no page, and so no
// layout, until all else is set.
std::unique_ptr<QTextDocument> copyOf(QTextDocument &document, QPaintDevice *device, const QSizeF &page,
                                      const QMarginsF &margins, bool drawn, int from, int to)
{
    auto copy = std::make_unique<QTextDocument>(&document);
    copy->setUndoRedoEnabled(false);
    copy->setPageSize(QSizeF(0, 0));
    if (device != nullptr)
        copy->documentLayout()->setPaintDevice(device);
    copy->setMetaInformation(QTextDocument::DocumentTitle,
                             document.metaInformation(QTextDocument::DocumentTitle));
    // Qt takes each item's font for the device anew, and looks its engines
    // up again, unless the font already has the device's resolution. A
    // format's font takes its resolution from the default font, so given at
    // the device's, each format's engines are found once, not at every item.
    copy->setDefaultFont(device != nullptr ? QFont(document.defaultFont(), device) : document.defaultFont());
    copy->setUseDesignMetrics(document.useDesignMetrics());
    copy->setDefaultTextOption(document.defaultTextOption());
    copy->setIndentWidth(document.indentWidth());
    copy->setResourceProvider(document.resourceProvider());
    const bool whole = from <= 0 && to < 0;
    QTextCursor into(copy.get());
    into.beginEditBlock();
    if (whole) {
        into.insertFragment(QTextDocumentFragment(&document));
    } else {
        const int end = document.characterCount() - 1;
        QTextCursor range(&document);
        range.setPosition(std::clamp(from, 0, end));
        range.setPosition(to < 0 ? end : std::clamp(to, 0, end), QTextCursor::KeepAnchor);
        into.insertFragment(range.selection());
    }
    into.endEditBlock();
    // The whole text keeps the look of its frame, as Qt's own copy does.
    QTextFrameFormat format = (whole ? document : *copy).rootFrame()->frameFormat();
    format.setLeftMargin(margins.left());
    format.setRightMargin(margins.right());
    format.setTopMargin(margins.top());
    format.setBottomMargin(margins.bottom());
    copy->rootFrame()->setFrameFormat(format);
    // Every paragraph is drawn once its pages are laid out, and a long one on
    // each of its pages: what the layout shaped is drawn, not shaped again
    // (a quarter of what Print Preview of Tibetan cost, a sixth of a flat
    // text's), for about 40 bytes a letter while the pages are kept.
    if (drawn)
        TextDocument::keepShapedLetters(*copy, 0);
    copy->setPageSize(page);
    return copy;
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
    // The most that frames keep of a page from the text in them, above and
    // below, nested frames with their parents'; -1 where it is not known.
    double framesKeep = 0;
    // The paragraphs of table cells wider than this as one line, which the
    // printer may not be able to measure.
    double cellLineFloor = 0;
    std::vector<QTextBlock> wideCellParagraphs;
    // The paragraphs and tables of each cell times the pages, of this
    // height, that the cell runs over.
    double pageHeight = 0;
    double cellVisits = 0;
    qint64 cells = 0;
    // The lines wider than the same, each as its paragraph and the letters
    // of it the line holds.
    struct Line
    {
        QTextBlock block;
        int from;
        int length;
    };
    std::vector<Line> wideLines;

    // What `frame` keeps of each page it runs over from the text in it, as
    // Qt pages it: its margins (Qt takes the larger for both ends), border
    // and padding; a table's spacing, border and the paddings and borders of
    // its cells besides, and its header rows, repeated at the top of each
    // page, measured in the one column from the table's top to its first
    // row of cells below them. Where that is not to be measured, -1 marks
    // the frames as unknown.
    double keptOfEachPage(const QAbstractTextDocumentLayout &layout, QTextFrame &frame, QTextTable *table)
    {
        // Lengths below nothing are taken as nothing, which keeps the more.
        const auto length = [](double value) { return std::max(value, 0.0); };
        const QTextFrameFormat format = frame.frameFormat();
        double kept = 2 * (length(std::max(format.topMargin(), format.bottomMargin())) +
                           length(format.border()) + length(format.padding()));
        if (table == nullptr)
            return kept;
        const QTextTableFormat tableFormat = table->format();
        double cells = 2 * length(tableFormat.cellPadding());
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
                const auto padding = [&](QTextFormat::Property property) {
                    return length(cell.hasProperty(property) ? cell.doubleProperty(property)
                                                             : tableFormat.cellPadding());
                };
                cells = std::max(cells, padding(QTextFormat::TableCellTopPadding) +
                                            padding(QTextFormat::TableCellBottomPadding) +
                                            length(cell.topBorder()) + length(cell.bottomBorder()));
            }
        }
        kept += 2 * (length(tableFormat.cellSpacing()) + length(tableFormat.border())) + cells;
        const int headerRows = std::min(tableFormat.headerRowCount(), table->rows() - 1);
        if (headerRows > 0) {
            // A cell of the header rows may span into the first row below.
            double header = -1;
            for (int column = 0; column < table->columns() && header < 0; ++column) {
                const QTextTableCell cell = table->cellAt(headerRows, column);
                if (cell.row() == headerRows)
                    header = layout.blockBoundingRect(cell.firstCursorPosition().block()).top() -
                             layout.frameBoundingRect(table).top();
            }
            if (!std::isfinite(header) || header < 0)
                framesKeep = -1;
            kept += std::max(header, 0.0);
        }
        return kept;
    }

    void addCellVisits(const QAbstractTextDocumentLayout &layout, const QTextTable &table)
    {
        for (int row = 0; row < table.rows(); ++row) {
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                ++cells;
                double items = 0;
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
                    ++items;
                const double top = layout.blockBoundingRect(cell.firstCursorPosition().block()).top();
                const double bottom = layout.blockBoundingRect(cell.lastCursorPosition().block()).bottom();
                const double pages = std::floor(bottom / pageHeight) - std::floor(top / pageHeight) + 1;
                cellVisits += items * std::max(pages, 1.0);
            }
        }
    }

    void add(QTextFormat::PageBreakFlags policy, bool inTable)
    {
        const int breaks = int((policy & QTextFormat::PageBreak_AlwaysBefore) != 0) +
                           int((policy & QTextFormat::PageBreak_AlwaysAfter) != 0);
        forced += breaks;
        forcedInFlow += inTable ? 0 : breaks;
    }

    void addFlow(const QAbstractTextDocumentLayout &layout, QTextFrame::iterator it, bool inTable,
                 double kept)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                frames = true;
                add(frame->frameFormat().pageBreakPolicy(), inTable);
                auto *const table = qobject_cast<QTextTable *>(frame);
                const double keeps = kept + keptOfEachPage(layout, *frame, table);
                // A floating frame goes whole to the next page, however tall.
                const bool floating = frame->frameFormat().position() != QTextFrameFormat::InFlow;
                framesKeep = framesKeep < 0 || floating ? -1 : std::max(framesKeep, keeps);
                if (table != nullptr)
                    addCellVisits(layout, *table);
                addFlow(layout, frame->begin(), inTable || table != nullptr, keeps);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QTextBlockFormat format = block.blockFormat();
            add(format.pageBreakPolicy(), inTable);
            if (const QTextLayout *layout = block.layout()) {
                if (inTable && layout->maximumWidth() > cellLineFloor)
                    wideCellParagraphs.push_back(block);
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const double height = line.height();
                    tallestLine = std::max({tallestLine, height, format.lineHeight(height, 1.0)});
                    if (line.naturalTextWidth() > cellLineFloor)
                        wideLines.push_back({block, line.textStart(), line.textLength()});
                }
            }
        }
    }
};

Breaks breaksOf(const QTextDocument &copy, double cellLineFloor, double pageHeight)
{
    Breaks breaks;
    breaks.cellLineFloor = cellLineFloor;
    breaks.pageHeight = pageHeight;
    breaks.addFlow(*copy.documentLayout(), copy.rootFrame()->begin(), false, 0);
    return breaks;
}

// A paragraph's width as one line in the printer's pixels (of its letters
// from `from`, `length` of them; all for a length below 0), measured in the
// printer's own fonts: one sized in points grows with the resolution, one
// sized in pixels keeps its pixels.
double printedLineWidth(const QTextBlock &block, const QPaintDevice &printer, int from = 0, int length = -1)
{
    const QFont defaultFont = block.document()->defaultFont();
    const int begin = block.position() + from;
    const int end = length < 0 ? INT_MAX : begin + length;
    double width = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int first = std::max(begin, fragment.position());
        const int last = std::min(end, fragment.position() + fragment.length());
        if (first >= last)
            continue;
        const QFontMetricsF metrics(fragment.charFormat().font().resolve(defaultFont), &printer);
        // In pieces, as a whole one would pass the fixed point's reach here too.
        const QString text = fragment.text().mid(first - fragment.position(), last - first);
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

// `text` in the letters Qt draws of it in a font of `capitalization`: small
// capitals are capitals in a smaller font.
QString shownCase(const QString &text, QFont::Capitalization capitalization)
{
    switch (capitalization) {
    case QFont::AllUppercase:
    case QFont::SmallCaps:
        return text.toUpper();
    case QFont::AllLowercase:
        return text.toLower();
    case QFont::MixedCase:
    case QFont::Capitalize:
        break;
    }
    return text;
}

// The letters of a text that Qt shapes in one face and one script: the font
// of the first of them, their UTF-8 bytes, and the first of them as the text
// has them, for a sample.
struct Shaped
{
    QFont font;
    qint64 bytes = 0;
    QString sample;
    qint64 sampleBytes = 0;
};

// What is measured of each face and script: a few lines of its letters, in
// pieces of a short paragraph, the faces and scripts with the most letters,
// and a few turns, no more than three once a face has taken this long (a
// flat megabyte takes the printer a second or more), and no more than the
// face's own letters would take to shape: each turn shapes its sample and as
// much flat text, so that measuring a short text costs less than printing
// it. A face of few letters weighs little either way.
constexpr qint64 SampleBytes = 8192;
constexpr qsizetype ShapedPiece = 256;
constexpr std::size_t MeasuredFaces = 8;
constexpr int MeasureTurns = 11;
constexpr qint64 MeasureBoundNs = 50'000'000;

// Words of a flat text, in which a byte is a letter.
constexpr char FlatWords[] = "ordinary words of a flat text ";

int utf8Bytes(char32_t letter)
{
    return letter < 0x80 ? 1 : letter < 0x800 ? 2 : letter < 0x10000 ? 3 : 4;
}

// Letters of a text in its runs of one face and script, as Qt shapes them:
// letters of no script of their own (spaces, digits, marks) go with the run
// they stand in.
class ShapedRuns
{
public:
    void add(const QFont &font, const LetterFaces &faces, LetterFaces::Drawn drawn, char32_t letter)
    {
        // A box is paid for as a box: what looking for its letter in every
        // face costs is not the face's.
        if (drawn == LetterFaces::Drawn::Nowhere) {
            m_boxBytes += utf8Bytes(letter);
            return;
        }
        const QChar::Script script = QChar::script(letter);
        const bool fallback = drawn == LetterFaces::Drawn::Fallback;
        const bool ofItsRun = script == QChar::Script_Common || script == QChar::Script_Inherited;
        if (m_current < 0 ||
            (!ofItsRun && (&faces != m_faces || script != m_script || fallback != m_fallback))) {
            m_faces = &faces;
            m_script = script;
            m_fallback = fallback;
            const QString key = faces.ownFace() + QChar(ushort(script)) + QLatin1Char(fallback ? 'f' : 'o');
            const auto known = m_index.constFind(key);
            if (known != m_index.cend()) {
                m_current = *known;
            } else {
                m_current = qsizetype(m_runs.size());
                m_index.insert(key, m_current);
                m_runs.push_back({font, 0, QString(), 0});
            }
        }
        Shaped &run = m_runs[std::size_t(m_current)];
        const int bytes = utf8Bytes(letter);
        run.bytes += bytes;
        // The sample holds the run's own letters and the spaces between
        // them: digits and signs among them make items of their own, whose
        // cost is not the face's.
        if (run.sampleBytes < SampleBytes && (script != QChar::Script_Common || letter == U' ')) {
            run.sample += QString::fromUcs4(&letter, 1);
            run.sampleBytes += bytes;
        }
    }

    // A paragraph is laid out on its own.
    void endParagraph() { m_current = -1; }

    std::vector<Shaped> &runs() { return m_runs; }
    qint64 boxBytes() const { return m_boxBytes; }

private:
    std::vector<Shaped> m_runs;
    qint64 m_boxBytes = 0;
    QHash<QString, qsizetype> m_index;
    qsizetype m_current = -1;
    const LetterFaces *m_faces = nullptr;
    QChar::Script m_script = QChar::Script_Unknown;
    bool m_fallback = false;
};

qint64 threadNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The thread's time shaping `text` in `metrics`' font, as the printer's
// layout shapes it: the thread's time, not the clock's, so that other work
// on the machine changes it the less. Where lines may end is left out: it
// costs the text what it costs on the screen.
qint64 shapingNs(const QString &text, const QFontMetricsF &metrics)
{
    const qint64 started = threadNs();
    metrics.horizontalAdvance(text);
    return threadNs() - started;
}

// What shaping `run`'s letters costs next to flat text of as many bytes in
// `flatFont`, piece by piece in turn, so that what else the machine does
// falls on both alike: each piece's least time over a few turns, as other
// work only ever adds to a piece's time (the middle of three turns tipped
// an English text past the edge beside a busy machine). A run of digits
// and signs alone costs what flat text does.
double costNextToFlat(const Shaped &run, const QFont &flatFont, const QPaintDevice &printer)
{
    if (run.sample.trimmed().isEmpty())
        return 1;
    const QString words = QString::fromLatin1(FlatWords);
    std::vector<std::pair<QString, QString>> pieces;
    for (qsizetype at = 0; at < run.sample.size();) {
        qsizetype end = std::min(run.sample.size(), at + ShapedPiece);
        if (end < run.sample.size() && run.sample.at(end - 1).isHighSurrogate())
            ++end;
        const QString piece = run.sample.mid(at, end - at);
        const qsizetype bytes = piece.toUtf8().size();
        pieces.emplace_back(piece, words.repeated(int(bytes / words.size()) + 1).left(bytes));
        at = end;
    }
    const QFontMetricsF flatMetrics(flatFont, &printer);
    const QFontMetricsF runMetrics(run.font, &printer);
    // The first use of a face, and of a size of it, also loads it: a first
    // turn that paid for the flat text's alone measured as little as a fifth
    // of the cost. A piece of each loads both. What else a first turn pays
    // for (the metrics of letters met first) the least over the turns leaves
    // out, and a face measured in one turn weighs a little more for it;
    // shaping the whole sample once more cost a short text of cheap letters
    // more than its layout.
    shapingNs(pieces.front().second, flatMetrics);
    shapingNs(pieces.front().first, runMetrics);
    std::vector<qint64> leastFlatNs(pieces.size(), std::numeric_limits<qint64>::max());
    std::vector<qint64> leastRunNs(pieces.size(), std::numeric_limits<qint64>::max());
    qint64 spent = 0;
    const qint64 turns =
        std::clamp<qint64>(run.bytes / (2 * std::max<qint64>(run.sampleBytes, 1)), 1, MeasureTurns);
    for (int turn = 0; turn < turns && (turn < 3 || spent < MeasureBoundNs); ++turn) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const qint64 flatNs = shapingNs(pieces[i].second, flatMetrics);
            const qint64 runNs = shapingNs(pieces[i].first, runMetrics);
            leastFlatNs[i] = std::min(leastFlatNs[i], flatNs);
            leastRunNs[i] = std::min(leastRunNs[i], runNs);
            spent += flatNs + runNs;
        }
    }
    const qint64 flatNs = std::accumulate(leastFlatNs.begin(), leastFlatNs.end(), qint64(0));
    const qint64 runNs = std::accumulate(leastRunNs.begin(), leastRunNs.end(), qint64(0));
    return double(runNs) / double(std::max<qint64>(flatNs, 1));
}

// The bytes of `shaped` weighed by what shaping each run costs on `printer`
// next to flat text in `flatFont`: the runs of most letters measured, the
// rest weighed as the costliest of them, and boxes as flat text.
double shapingWeight(ShapedRuns &shaped, const QFont &flatFont, const QPaintDevice &printer)
{
    std::vector<Shaped> &runs = shaped.runs();
    std::sort(runs.begin(), runs.end(), [](const Shaped &a, const Shaped &b) { return a.bytes > b.bytes; });
    double weight = double(shaped.boxBytes());
    double costliest = 1;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const double cost = i < MeasuredFaces ? costNextToFlat(runs[i], flatFont, printer) : costliest;
        costliest = std::max(costliest, cost);
        weight += double(runs[i].bytes) * cost;
    }
    return weight;
}

// The letters from `from` to `to` (to < 0 for the end) that no installed face
// has, in the font each is set in, the changes between a font's own face and
// a fallback face in each paragraph, the letters and UTF-8 bytes of that
// text, and its runs of one face and script.
void countFaces(const QTextDocument &document, int from, int to, Estimate &estimate, ShapedRuns &shaped)
{
    const int end = to < 0 ? INT_MAX : to;
    const QFont defaultFont = document.defaultFont();
    LetterFaces::OfFonts fonts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.position() + block.length() <= from || block.position() >= end)
            continue;
        // Spaces and boxes are drawn in the font's own face, as the first
        // letter of a paragraph is laid out after nothing; so are format
        // characters the font's own face has, a zero-width space between
        // words of a fallback face among them: each a run of its own.
        bool inFallback = false;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int first = std::max(from, fragment.position());
            const int last = std::min(end, fragment.position() + fragment.length());
            if (first >= last)
                continue;
            const auto [font, of] = fonts.of(fragment, defaultFont);
            const LetterFaces &faces = *of;
            const QString text = shownCase(fragment.text().mid(first - fragment.position(), last - first),
                                           font.capitalization());
            const QList<uint> letters = text.toUcs4();
            estimate.letters += letters.size();
            estimate.bytes += text.toUtf8().size();
            for (const char32_t letter : letters) {
                if (!LetterFaces::lookedUp(letter))
                    continue;
                const LetterFaces::Drawn drawn = faces.of(letter);
                estimate.boxes += drawn == LetterFaces::Drawn::Nowhere ? 1 : 0;
                const bool fallback = drawn == LetterFaces::Drawn::Fallback;
                estimate.faceChanges += fallback != inFallback ? 1 : 0;
                inFallback = fallback;
                shaped.add(font, faces, drawn, letter);
            }
        }
        shaped.endParagraph();
    }
}

} // namespace

Estimate Weigh(const QTextDocument &document, const QPaintDevice &printer, int from, int to)
{
    Estimate estimate;
    ShapedRuns shaped;
    countFaces(document, from, to, estimate, shaped);
    // Not where the text is refused already.
    if (estimate.boxesFit() && estimate.faceChangesFit())
        estimate.shapingWeight = shapingWeight(shaped, document.defaultFont(), printer);
    return estimate;
}

// Mapped as an allocation of that size would be, so that a limit of the
// address space or of what the system commits refuses it alike.
void CheckRoom(const qint64 bytes)
{
    const auto length = static_cast<std::size_t>(std::max<qint64>(bytes, 1));
    void *const room = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        throw std::bad_alloc();
    ::munmap(room, length);
}

// Qt's own paged layout, on a copy, tells the pages: the margins it keeps
// between blocks, the lines the paper's width breaks, what goes whole to the
// next page, tables and pictures as it lays them out, whatever pane shows the
// text. The printer's layout at its own resolution gives the exact count,
// but past its reach it would never finish; so the text is first laid out
// at the screen's resolution, where it stays far within it, and refused
// there when it plainly takes more pages than the printer's layout holds.
Printout::Printout(QTextDocument &document, const QPagedPaintDevice &printer, int sourceDpiX, int sourceDpiY,
                   int from, int to)
{
    Estimate &estimate = m_estimate;
    const double pageHeight = printer.height();
    if (pageHeight <= 0 || printer.width() <= 0 || sourceDpiX <= 0 || sourceDpiY <= 0) {
        estimate.pages = INT_MAX;
        return;
    }
    estimate = Weigh(document, printer, from, to);
    estimate.maxPages = static_cast<int>(std::min<double>(PageBound, std::floor(HeightBudget / pageHeight)));
    if (!estimate.boxesFit() || !estimate.faceChangesFit() || !estimate.shapingFits())
        return;
    CheckRoom(RoomFloor + estimate.letters * RoomPerLetter);
    // The printer's page in the screen's pixels.
    const double scaleX = printer.logicalDpiX() / double(sourceDpiX);
    const double scaleY = printer.logicalDpiY() / double(sourceDpiY);
    const double marginX = printMargin(sourceDpiX);
    const double marginY = printMargin(sourceDpiY);
    const QMarginsF margins(marginX, marginY, marginX, marginY);
    const QSizeF page(printer.width() / scaleX, pageHeight / scaleY);
    const double paperHeight = page.height() - 2 * marginY;
    if (page.width() <= 2 * marginX || paperHeight <= 0) {
        estimate.pages = INT_MAX;
        return;
    }
    {
        // The text in one column at the screen's resolution: the pages take
        // at least its height, and at most what paging adds to it.
        const std::unique_ptr<QTextDocument> copy =
            copyOf(document, nullptr, QSizeF(page.width(), -1), margins, false, from, to);
        const double height = std::max(0.0, copy->documentLayout()->documentSize().height() - 2 * marginY);
        const Breaks breaks = breaksOf(*copy, CellLineBudget / std::max(scaleX, 1.0), paperHeight);
        const int atLeast =
            std::max(pagesOf(height / (paperHeight * (1 + MetricsSlack))), breaks.forcedInFlow + 1);
        estimate.pages = atLeast;
        if (atLeast > estimate.maxPages)
            return;
        // Qt sizes a table's columns by laying each paragraph of a cell out
        // as one line; one past the budget never finishes in the printer's
        // layout, paged or not.
        for (const QTextBlock &block : breaks.wideCellParagraphs)
            estimate.widestCellLine = std::max(estimate.widestCellLine, printedLineWidth(block, printer));
        if (!estimate.cellLinesFit())
            return;
        estimate.cellVisits = breaks.cellVisits;
        estimate.cells = breaks.cells;
        if (!estimate.cellVisitsFit() || !estimate.cellsFit())
            return;
        // A line that does not wrap is as wide on paper as its letters make
        // it, whatever the paper's width.
        for (const Breaks::Line &line : breaks.wideLines)
            estimate.widestLine =
                std::max(estimate.widestLine, printedLineWidth(line.block, printer, line.from, line.length));
        if (!estimate.linesFit())
            return;
        // A page holds at least half its height of text, and a line taller
        // than a page runs on over pages: a line that goes whole to the next
        // page leaves less than itself blank. In tables, rows and the lines
        // of a row go to the next page whole as lines do, below what the
        // tables around them keep of each page; where that leaves less than
        // half a page, or is not known, only paging the text tells.
        const double framesFill =
            breaks.framesKeep < 0 ? 0 : paperHeight - breaks.tallestLine - breaks.framesKeep;
        const bool known = !breaks.frames || framesFill >= paperHeight / 2;
        const double filled =
            breaks.frames ? framesFill : std::max(paperHeight / 2, paperHeight - breaks.tallestLine);
        const double atMost = known ? std::ceil(height / filled) + breaks.forced + 1 : 0;
        estimate.pagesAtMost = pagesOf(atMost);
        if (!known || atMost * pageHeight * (1 + MetricsSlack) > LayoutReach) {
            estimate.pagesAtMost = 0;
            // Paged at the screen's resolution first, where the blank that
            // paging leaves cannot take the layout past its reach.
            copy->setPageSize(page);
            const int pages = copy->pageCount();
            if (pages > estimate.maxPages * (1 + MetricsSlack)) {
                estimate.pages = pages;
                return;
            }
        }
    }
    // Within reach: the pages as the printer's layout makes them, which
    // print. The layout only reads the printer's metrics.
    m_pages = copyOf(document, const_cast<QPagedPaintDevice *>(&printer), QSizeF(printer.width(), pageHeight),
                     margins, true, from, to)
                  .release();
    estimate.pages = m_pages->pageCount();
    m_pageNumberAt =
        QPointF(printer.width() - marginX * scaleX,
                pageHeight - marginY * scaleY + QFontMetrics(m_pages->defaultFont(), &printer).ascent() +
                    5 * printer.logicalDpiY() / 72.0);
}

Printout::Printout(Printout &&other) noexcept
    : m_estimate(other.m_estimate)
    , m_pageNumberAt(other.m_pageNumberAt)
    , m_pages(other.m_pages)
{
    other.m_pages = nullptr;
}

Printout::~Printout()
{
    delete m_pages.data();
}

// As Qt prints a text it lays out itself: each page of the range chosen,
// clipped to it, with text black on the paper, and its number at the foot.
void Printout::print(QPagedPaintDevice &printer) const
{
    if (!fits() || !m_pages)
        return;
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const QPageRanges ranges = printer.pageRanges();
    const int pages = m_pages->pageCount();
    const QSizeF body = m_pages->pageSize();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    bool started = false;
    for (int page = 1; page <= pages; ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page))
            continue;
        if (started && !printer.newPage())
            return;
        started = true;
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        context.clip = view;
        m_pages->documentLayout()->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(m_pages->defaultFont());
        const QString number = QString::number(page);
        painter.drawText(qRound(m_pageNumberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(m_pageNumberAt.y() + view.top()), number);
        painter.restore();
    }
}

} // namespace printbudget
