// What opening another user's body costs on the road every reader and editor
// takes (the gate, then the shown widget's parse and layout), each body timed
// in turn with a flat body of the same size on the same road, so that a
// change in the load of a shared machine falls on both alike. The counters
// are medians over the iterations: window_ms for the body, plain_ms for the
// flat body, and ratio (body/flat), which the worst bodies keep within 2.
// The normal megabyte row times a document of short paragraphs through the
// gate next to the same document set into a plain QTextEdit without it.
//
// The sweep rows take every tag, attribute and CSS property of Qt's
// supported HTML subset at an extreme value, repeated up to the body limit,
// and each family of hostilehtml, through the gate into every layout the
// client makes of a body: the document editor and the reader pane each at
// 800 px and at the narrowest its window lets it be, the reader's own Print
// Preview (up to its pages laid out) and its own Export to PDF at 1200 dpi
// (less the time the save dialog waits for its answer), both in a process of
// their own that is cut off where they do not finish. Each is timed next to
// a flat body of the same size on the same road; where the printer budget
// refuses a body, the row says so and times the refusal. The table printed
// at the end gives each layout's time, its flat body's, the ratio and the
// peak: the highest resident memory it reached above what was resident
// before. The counters give the worst ratio of a row, its highest peak, the
// layouts refused, gate_ms the gate alone, import_ms the reply road's import
// of what the gate let through and heap_MiB what the body shown in the
// editor keeps.
//
// The object rows time half a megabyte of one kind of object without the
// gate next to flat paragraphs, and give what one object costs in bytes of
// flat text: the weights of the gate's structure budget.
//
// With --real_writing it runs none of these: it reads bodies people wrote
// from the files and folders named (tests/benchmark/realwriting.py gathers
// them from the machine's translations and manual pages) and prints a line a
// body of what the gate and the document editor made of it (see
// realWriting()).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmark/sidebyside.h"
#include "gui/text/abstracttexteditorview.h"
#include "gui/text/documenteditor.h"
#include "gui/text/htmlbody.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "support/englishtexts.h"
#include "support/hostilehtml.h"
#include "support/isolatedsettings.h"
#include "support/modaldialoghelper.h"
#include "support/residentmemory.h"
#include "support/writtenhtml.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t Megabyte = 1024 * 1024;

// Paragraphs of ordinary words up to `bytes`.
std::string flatBody(std::size_t bytes)
{
    std::string body;
    int paragraph = 0;
    while (body.size() < bytes)
        body += "<p>Paragraph " + std::to_string(++paragraph) +
                " holds a line of ordinary words that the editor lays out and the reader scrolls past.</p>";
    return body.substr(0, std::max(bytes, std::size_t(1)));
}

// Paragraphs of ordinary words `length` bytes long up to `bytes`.
std::string paragraphs(std::size_t bytes, std::size_t length)
{
    std::string body;
    const std::string words = "ordinary words ";
    while (body.size() < bytes) {
        std::string text;
        while (text.size() + words.size() < length)
            text += words;
        body += "<p>" + text + "</p>";
    }
    return body;
}

// `piece` again and again up to nearly a megabyte.
std::string filled(const std::string &piece)
{
    std::string body;
    while (body.size() + piece.size() < Megabyte)
        body += piece;
    return body;
}

struct Case
{
    const char *name;
    std::string body;
};

// The bodies the roads' tests open, and a megabyte of the worst pieces.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const hostilehtml::Body &body : hostilehtml::Bodies())
        all.push_back({body.name, body.html});
    all.push_back({"a megabyte of 30-deep table nests", filled(hostilehtml::NestedTables(30))});
    all.push_back({"a megabyte of 8-deep table nests", filled(hostilehtml::NestedTables(8))});
    all.push_back({"a megabyte of 8,000-deep inline nests", filled(hostilehtml::NestedInline(8000))});
    return all;
}

// Sets a text by `set`, then lays it out to its end.
template <typename Set>
double timedOpen(QTextEdit &edit, Set set)
{
    const auto started = Clock::now();
    set();
    edit.document()->size();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// The whole road: admitted, set, and laid out.
double open(TextReader &reader, const std::string &body)
{
    return timedOpen(reader, [&] { reader.setHtml(outsidehtml::AdmitBody(body)); });
}

double openPlain(QTextEdit &edit, const std::string &body)
{
    return timedOpen(edit, [&] { edit.setHtml(QString::fromStdString(body)); });
}

// Times `window` next to `plain` in turns, each iteration once each, and
// reports their medians.
template <typename Window, typename Plain>
void inTurns(benchmark::State &state, Window window, Plain plain)
{
    sidebyside::Turns turns;
    for (auto _ : state) {
        const double plainMs = plain();
        const double windowMs = window();
        turns.plainTimes.push_back(plainMs);
        turns.windowTimes.push_back(windowMs);
        state.SetIterationTime((plainMs + windowMs) / 1000.0);
    }
    turns.report(state);
}

void BM_HostileBodyNextToFlat(benchmark::State &state)
{
    const Case c = cases().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(c.name);
    const std::string flat = flatBody(c.body.size());
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    inTurns(
        state, [&] { return open(reader, c.body); }, [&] { return open(reader, flat); });
    state.counters["bytes"] = static_cast<double>(c.body.size());
}
BENCHMARK(BM_HostileBodyNextToFlat)
    ->DenseRange(0, 4)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_NormalMegabyteThroughTheGate(benchmark::State &state)
{
    const std::string body = flatBody(Megabyte);
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    QTextEdit plain;
    plain.resize(800, 600);
    plain.show();
    inTurns(
        state, [&] { return open(reader, body); }, [&] { return openPlain(plain, body); });
    // The gate alone, on the same megabyte.
    const QString html = QString::fromStdString(body);
    const auto started = Clock::now();
    benchmark::DoNotOptimize(outsidehtml::Admit(html));
    state.counters["gate_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}
BENCHMARK(BM_NormalMegabyteThroughTheGate)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reader pane with a body of many short paragraphs next to one
// paragraph of the same words, 200 KB each: window_ms the paragraphs,
// plain_ms the one paragraph.
void BM_ReaderPaneParagraphsNextToOne(benchmark::State &state)
{
    const std::string paragraphs = flatBody(200 * 1024);
    std::string words = paragraphs;
    for (std::size_t at = words.find("</p><p>"); at != std::string::npos; at = words.find("</p><p>", at))
        words.replace(at, 7, " ");
    const std::string one = words;
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    inTurns(
        state, [&] { return open(reader, paragraphs); }, [&] { return open(reader, one); });
}
BENCHMARK(BM_ReaderPaneParagraphsNextToOne)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The sweep of Qt's supported subset ----

// The two roads a body is shown on: the document editor in its view and
// the reader pane, each shown at the same size.
struct Roads
{
    AbstractTextEditorView view;
    DocumentEditor *editor = new DocumentEditor(&view);
    TextReader reader{nullptr};

    Roads()
    {
        view.setCentralWidget(editor);
        view.resize(800, 600);
        view.show();
        reader.resize(800, 600);
        reader.show();
    }
};

// A piece of HTML repeated up to the body limit; "{n}" in it counts the
// repetitions, so that each names another family or picture.
struct Sweep
{
    std::string name;
    std::string piece;
    // The piece is a whole page, opened as it is.
    bool whole = false;
};

std::string counted(const std::string &piece, int count)
{
    std::string text = piece;
    const std::string number = std::to_string(count);
    for (std::size_t at = text.find("{n}"); at != std::string::npos;
         at = text.find("{n}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

std::string filledCounted(const std::string &piece, std::size_t bytes)
{
    std::string body;
    for (int count = 0;; ++count) {
        const std::string next = counted(piece, count);
        if (body.size() + next.size() > bytes)
            return body;
        body += next;
    }
}

// Each attribute Qt reads, on its element, at an extreme value.
constexpr const char *Attributes[] = {
    "<a href=\"https://example.org/{n}\" name=\"n{n}\">x</a>",
    "<body bgcolor=\"#ff0000\">x</body>",
    "<font size=\"+1000\">x</font>",
    "<font face=\"Face{n}\">x</font>",
    "<font color=\"#ff0000\">x</font>",
    "<p align=\"justify\" dir=\"rtl\">x</p>",
    "<img src=\"\">",
    "<img src=\"pictures:missing{n}.png\">",
    "<img src=\"x\" width=\"9000000\" height=\"9000000\">",
    "<img src=\"x\" width=\"100000000%\">",
    "<img src=\"x\" align=\"left\">",
    "<ol type=\"A\"><li>x</li></ol>",
    "<ul type=\"square\"><li>x</li></ul>",
    "<table border=\"9000000\"><tr><td>x</td></tr></table>",
    "<table cellspacing=\"9000000\"><tr><td>x</td></tr></table>",
    "<table cellpadding=\"9000000\"><tr><td>x</td></tr></table>",
    "<table width=\"9000000\" height=\"9000000\"><tr><td>x</td></tr></table>",
    "<table bgcolor=\"red\" align=\"right\"><tr><td>x</td></tr></table>",
    "<table><tr><td colspan=\"10000\">x</td></tr></table>",
    "<table><tr><td rowspan=\"10000\">x</td></tr></table>",
    "<tr><td colspan=\"10000\">x</td></tr>",
    "<td width=\"9000000\" bgcolor=\"red\" align=\"center\" valign=\"bottom\">x</td>",
    "<th width=\"9000000\">x</th>",
    "<tr bgcolor=\"red\"><td>x</td></tr>",
    "<hr width=\"9000000\">",
};

// Each CSS property Qt reads, at an extreme value.
constexpr const char *Properties[] = {
    "background-color:red",
    "color:red",
    "text-indent:9000000px",
    "white-space:pre",
    "white-space:nowrap",
    "margin-top:9000000px",
    "margin-bottom:9000000px",
    "margin-left:9000000px",
    "margin-right:9000000px",
    "margin:9000000px",
    "padding-top:9000000px",
    "padding-bottom:9000000px",
    "padding-left:9000000px",
    "padding-right:9000000px",
    "padding:9000000px",
    "font-size:9000000px",
    "font-size:9000000%",
    "font-style:italic",
    "text-decoration:underline",
    "font-family:Face{n}",
    "font-weight:900",
    "font:bold 9000000px/9000000px Face{n}",
    "border-collapse:collapse",
    "border-color:red",
    "border-style:dotted",
    "border-width:9000000px",
    "border:9000000px solid red",
    "border-top:9000000px solid",
    "border-bottom-width:9000000px",
    "border-left-style:solid",
    "page-break-before:always",
    "page-break-after:always",
    "float:left",
    "text-transform:uppercase",
    "font-variant:small-caps",
    "word-spacing:9000000px",
    "letter-spacing:9000000px",
    "line-height:9000000px",
    "line-height:9000000%",
    "-qt-block-indent:9000000",
    "-qt-list-indent:9000000",
    "-qt-paragraph-type:empty",
    "-qt-user-state:9000000",
    "text-align:justify",
    "vertical-align:super",
    "list-style-type:upper-roman",
    "-qt-list-number-prefix:'{n}'",
    "width:9000000px",
    "height:9000000px",
    "background-image:url(x{n}.png)",
    "font-kerning:none",
};

struct RunPiece
{
    const char *name;
    const char *piece;
};

constexpr RunPiece RunPieces[] = {
    {"12-", "12-"},
    {"ideographic full stops", "\u3002"},
    {"ideographic commas", "\u3001"},
    {"prolonged sound marks", "\u30fc"},
    {"small kana", "\u30c3\u3041"},
    {"iteration marks", "\u3005"},
    {"Hangul syllables", "\uac00"},
    {"opening brackets", "\u300c"},
    {"closing brackets", "\u300d"},
    {"fullwidth exclamation marks", "\uff01"},
    {"exclamation marks after spaces", "! "},
    {"ideographs and word joiners", "\u5b57\u2060"},
    {"ideographs and zero width joiners", "\u5b57\u200d"},
    {"letters and no-break spaces", "ab\u00a0"},
    {"letters and combining marks", "a\u0301"},
    {"ideographs and combining marks", "\u5b57\u0301"},
    {"Khmer", "\u1797\u17b6\u179f\u17b6\u1781\u17d2\u1798\u17c2\u179a"},
    {"Lao", "\u0e9e\u0eb2\u0eaa\u0eb2\u0ea5\u0eb2\u0ea7"},
    {"Thai", "\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22"},
    {"Myanmar", "\u1019\u103c\u1014\u103a\u1019\u102c"},
    {"Latin and Greek, a script a letter", "a\u03b1"},
    {"Latin and Han, a script a letter", "a\u5b57"},
    {"Latin and Khmer, a script a letter", "a\u1780"},
    {"Latin and a private-use letter no face has", "a\U0010fffd"},
    {"Latin, Han and a private-use letter no face has", "a\u5b57\U0010fffd"},
    {"Latin and Cyrillic, a script a letter", "a\u0434"},
    {"hiragana and Han, a script a letter", "\u306e\u5b57"},
    {"Latin and Arabic, a script a letter", "a\u0628"},
    {"Latin and Hebrew, a script a letter", "a\u05e9"},
    {"Hebrew and digits, a direction a letter", "\u05e91"},
};

// Selectors of each kind Qt indexes a rule by (a name and a class, a name
// it shows nothing by, the body's name), each rule in a style sheet of its
// own that one paragraph uses.
constexpr const char *Selectors[] = {"p", "h5", "body"};

std::vector<Sweep> sweeps()
{
    std::vector<Sweep> all;
    for (const QString &tag : outsidehtml::ElementsQtReads()) {
        const std::string name = tag.toStdString();
        all.push_back({"<" + name + "> side by side", "<" + name + ">x{n}</" + name + ">"});
        all.push_back({"<" + name + "> nested", "<" + name + ">"});
    }
    for (const char *attribute : Attributes)
        all.push_back({attribute, attribute});
    // Each property on a paragraph, on a cell and on a picture, as Qt reads
    // some on each only.
    for (const char *property : Properties) {
        const std::string css = property;
        all.push_back({css + " on <p>", "<p style=\"" + css + "\">x{n} y</p>"});
        all.push_back({css + " on <td>",
                       "<table style=\"" + css + "\"><tr><td style=\"" + css + "\">x{n}</td></tr></table>"});
        all.push_back({css + " on <img>", "<img src=\"x\" style=\"" + css + "\">"});
        all.push_back(
            {css + " in a style sheet", "<style>.c{n} { " + css + " }</style><p class=\"c{n}\">x</p>"});
    }
    // Line breaks where they weigh least: the first lines of short
    // paragraphs.
    all.push_back({"paragraphs of 4 lines of a letter", "<p>x<br>x<br>x<br>x<br></p>"});
    all.push_back({"paragraphs of a letter ended by a line break", "<p>x<br></p>"});
    // Paragraphs of one letter, and long enough that their structure leaves
    // the most room for sheets.
    for (const char *selector : Selectors)
        for (const std::size_t letters : {std::size_t(1), std::size_t(400)}) {
            const std::string rule = std::string(selector) + ".k{n}";
            all.push_back({rule + " in a style sheet of its own, paragraphs of " + std::to_string(letters) +
                               (letters == 1 ? " letter" : " letters"),
                           "<style>" + rule + "{color:red}</style><p class=k{n}>" +
                               std::string(letters, 'x') + "</p>"});
        }
    // Runs of each kind of letter Qt's line breaking joins, and letters
    // whose script changes at every letter (Qt makes an item, and may look
    // for a font, for each), each in one paragraph as long as the body
    // limit, next to the same letters with a space after each piece.
    for (const RunPiece &run : RunPieces) {
        all.push_back({std::string("a run of ") + run.name, run.piece});
        all.push_back({std::string("a run of ") + run.name + ", with spaces", std::string(run.piece) + " "});
    }
    for (const auto &family : hostilehtml::Families())
        all.push_back({family.first, family.second});
    for (const hostilehtml::Body &body : hostilehtml::FaceChanges())
        all.push_back({body.name, body.html});
    for (const writtenhtml::Body &body : writtenhtml::Bodies())
        all.push_back({std::string(body.name) + ", repeated", body.html.toStdString()});
    for (const writtenhtml::Body &body : writtenhtml::Writings())
        all.push_back({std::string(body.name) + ", written, repeated", body.html.toStdString()});
    // Writing whose faces cost the printer most to shape, in its face and
    // in whatever face the default font falls back on.
    for (const writtenhtml::InFace &body : writtenhtml::InCostlyFaces()) {
        all.push_back(
            {std::string(body.name) + " in " + body.family + ", repeated", body.html.toStdString()});
        all.push_back(
            {std::string(body.name) + " in the default font, repeated", body.inDefaultFont.toStdString()});
    }
    // Chapters of a translated reference manual as a DocBook stylesheet
    // writes them, each a page of about 400 KB.
    for (const auto &[name, translation] :
         {std::pair{"Japanese", writtenhtml::Translation::Japanese},
          std::pair{"Simplified Chinese", writtenhtml::Translation::SimplifiedChinese},
          std::pair{"Traditional Chinese", writtenhtml::Translation::TraditionalChinese}})
        for (const auto &[sections, inLists] : {std::pair{2, false}, std::pair{3, true}})
            all.push_back({std::string("a manual chapter in ") + name + ", " + std::to_string(sections) +
                               (inLists ? " sections deep, tables in lists" : " sections deep"),
                           writtenhtml::ReferenceChapter(translation, sections, inLists).toStdString(),
                           true});
    // What people write may be one paragraph up to the body limit, which
    // the gate keeps whole.
    std::string paragraph = "<p>";
    while (paragraph.size() + 32 < outsidehtml::BodyLimit)
        paragraph += "ordinary words ";
    all.push_back({"one paragraph of a megabyte of words", paragraph + "</p>"});
    // The same paragraph kept on one line by a style sheet, as far as the
    // sheet's rule reaches it.
    for (const char *sheet : {"p{white-space:nowrap}", "p{white-space:pre}", "*{white-space:nowrap}",
                              "div p{white-space:nowrap}"}) {
        const std::string body = std::string("<style>") + sheet + "</style><div>" + paragraph;
        all.push_back({std::string("one paragraph of a megabyte of words under ") + sheet,
                       body.substr(0, outsidehtml::BodyLimit - 16) + "</p></div>"});
    }
    // Cells in a row wider than the narrowest pane squeeze the column of
    // the long one to its words; a stray cell before a letter makes a table
    // of one column around it.
    std::string words;
    while (words.size() < 550 * 1024)
        words += "ordinary words ";
    std::string cells;
    for (int cell = 0; cell < 63; ++cell)
        cells += "<td>x" + std::to_string(cell) + "</td>";
    all.push_back({"a row of 63 cells and one of 550 KB of words",
                   "<table><tr>" + cells + "<td>" + words + "</td></tr></table>", true});
    all.push_back(
        {"a row of 63 cells and 550 KB of words outside a table", cells + "<td>" + words + "</td>", true});
    std::string letter = "<td>Dear all,</td>";
    while (letter.size() < 200 * 1024)
        letter += "<p>Some words of a letter, as people write them.</p>";
    all.push_back({"a stray cell before 200 KB of paragraphs", letter, true});
    all.push_back({"a table of one cell holding 200 KB of paragraphs",
                   "<table><tr><td>" + letter.substr(18) + "</td></tr></table>", true});
    while (letter.size() + 64 < outsidehtml::BodyLimit)
        letter += "<p>Some words of a letter, as people write them.</p>";
    all.push_back({"a stray cell before a megabyte of paragraphs", letter, true});
    // An order list as people keep one: 600 rows of four columns.
    std::string orders = "<table border=\"1\">";
    for (int row = 0; row < 600; ++row)
        orders +=
            counted("<tr><td>{n}</td><td>order invoice north</td><td>paid</td><td>{n}.50</td></tr>\n", row);
    all.push_back({"an order list of 600 rows of four columns", orders + "</table>", true});
    // A mail set in a table of one cell, as newsletters lay theirs out: each
    // paragraph is laid out again for the table it is in.
    for (const char *sentence : {"Thanks, see you then.", "x"}) {
        std::string mail = "<table><tr><td>";
        const std::string paragraph = std::string("<p>") + sentence + "</p>";
        while (mail.size() + paragraph.size() + 32 < outsidehtml::BodyLimit)
            mail += paragraph;
        all.push_back({std::string("a megabyte of paragraphs \"") + sentence + "\" in a table of one cell",
                       mail + "</td></tr></table>", true});
    }
    return all;
}

// Opens `body` by `open` and reports its time and memory.
template <typename Open>
double openMeasured(Open open, const std::string &body, double &heapMiB, double &peakMiB)
{
    const std::size_t heapBefore = sidebyside::heapInUse();
    residentmemory::ResetPeak();
    const long residentBefore = residentmemory::KiB("VmRSS:");
    const double ms = open(body);
    heapMiB = sidebyside::heapAdded(heapBefore, sidebyside::heapInUse());
    peakMiB = static_cast<double>(residentmemory::KiB("VmHWM:") - residentBefore) / 1024.0;
    return ms;
}

double msSince(Clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// The layouts the client makes of a body: the document editor and the reader
// pane each at 800 px and at the narrowest its window lets it be, the pages
// of the reader's Print Preview, and the reader's Export to PDF at the
// printer's 1200 dpi.
enum Context
{
    EditorWide,
    EditorNarrowest,
    ReaderWide,
    ReaderNarrowest,
    Preview,
    Pdf,
    ContextCount
};

constexpr const char *ContextNames[ContextCount] = {"editor 800", "editor min", "reader 800",
                                                    "reader min", "preview",    "PDF 1200 dpi"};

// The width each pane was given, in pixels.
int (&paneWidths())[ContextCount]
{
    static int widths[ContextCount] = {};
    return widths;
}

// One layout of a body, or the printer budget's refusal of it.
struct Timing
{
    double ms = 0;
    // The highest resident memory it reached above what was resident before.
    double peakMiB = 0;
    bool refused = false;
    // Still laying out when its time ran out.
    bool unfinished = false;
};

struct Row
{
    std::string name;
    double kib = 0;
    bool simplified = false;
    Timing body[ContextCount];
    Timing flat[ContextCount];
};

// The rows of every sweep run, for the table at the end.
std::vector<Row> &sweepRows()
{
    static std::vector<Row> rows;
    return rows;
}

template <typename Run>
Timing measured(Run run)
{
    const residentmemory::PeakGrowth peak;
    Timing timing = run();
    timing.peakMiB = static_cast<double>(peak.kib()) / 1024.0;
    return timing;
}

// The export and the preview of a body together get this long before the
// row says they did not finish.
constexpr int PrintLimitSeconds = 60;

// Sizes the window of `pane` so that the pane is `width` px wide, or as
// narrow as it lets itself be for 0: the width it got. A pane may share its
// window with others (the editor's history and attachments), so its own
// minimum is held however wide the window's bars keep the window.
int setPaneWidth(QWidget &pane, int width)
{
    pane.setMaximumWidth(width > 0 ? QWIDGETSIZE_MAX : pane.minimumWidth());
    QWidget *window = pane.window();
    const int wanted = width > 0 ? width : pane.minimumWidth();
    window->resize(std::max(window->minimumSizeHint().width(), window->width() + wanted - pane.width()), 600);
    QApplication::processEvents();
    return pane.width();
}

// Nothing a user waits for takes this long; the helper fails a step that
// waits longer.
constexpr int DialogWaitMs = 10 * 60 * 1000;

// The reader's own Print Preview up to its pages laid out, or up to the words
// that the text is too long to print: each then shows, and is closed.
Timing previewed(TextReader &reader)
{
    Timing timing;
    ModalDialogHelper helper(DialogWaitMs);
    const auto started = Clock::now();
    helper.run(
        [&](QWidget *modal) {
            timing.ms = msSince(started);
            timing.refused = qobject_cast<QPrintPreviewDialog *>(modal) == nullptr;
            static_cast<QDialog *>(modal)->reject();
        },
        QStringLiteral("close the preview"));
    reader.printPreview(QString());
    helper.waitUntilDone(DialogWaitMs);
    return timing;
}

// The reader's own Export to PDF into `file`: the time before the save dialog
// shows (the printer budget's measure) and after it is answered (the
// printer's layout and the writing), or up to the words that the text is too
// long to print.
Timing exported(TextReader &reader, const QString &file)
{
    Timing timing;
    ModalDialogHelper helper(DialogWaitMs);
    Clock::time_point answered;
    const auto started = Clock::now();
    helper.run(
        [&](QWidget *modal) {
            timing.ms = msSince(started);
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            timing.refused = dialog == nullptr;
            // Saved as its own Save button would, or the words closed.
            if (dialog != nullptr)
                dialog->selectFile(file);
            if (dialog != nullptr)
                static_cast<QDialog *>(dialog)->accept();
            else
                static_cast<QDialog *>(modal)->reject();
            answered = Clock::now();
        },
        QStringLiteral("choose the PDF file"));
    reader.exportToPdfFile(QString());
    helper.waitUntilDone(DialogWaitMs);
    if (!timing.refused)
        timing.ms += msSince(answered);
    QFile::remove(file);
    return timing;
}

// The arguments that make the benchmark print one body and report.
constexpr char PrintArgument[] = "--print_body=";

// Shows the body in `file` in a reader pane of 800 px, as the reader window
// does, and runs its Export to PDF and then its Print Preview; writes each's
// time, peak and refusal to standard output.
int printBody(const QString &file)
{
    const IsolatedSettings settings;
    QTemporaryDir folder;
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    QFile body(file);
    if (!body.open(QIODevice::ReadOnly))
        return 1;
    open(reader, body.readAll().toStdString());
    for (const Timing &timing :
         {measured([&] { return exported(reader, folder.filePath(QStringLiteral("exported.pdf"))); }),
          measured([&] { return previewed(reader); })})
        std::printf("%f %f %d\n", timing.ms, timing.peakMiB, timing.refused ? 1 : 0);
    return 0;
}

// The export and the preview of `html` in a process of their own, so that a
// layout that never ends is cut off after the limit and the sweep goes on.
void printElsewhere(const std::string &html, const QString &file, Timing &pdf, Timing &preview)
{
    QFile body(file);
    if (body.open(QIODevice::WriteOnly | QIODevice::Truncate))
        body.write(html.data(), static_cast<qint64>(html.size()));
    body.close();
    QProcess printer;
    printer.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(PrintArgument) + file});
    pdf = preview = Timing{};
    if (!printer.waitForFinished(PrintLimitSeconds * 1000)) {
        printer.kill();
        printer.waitForFinished();
        pdf.unfinished = preview.unfinished = true;
        pdf.ms = preview.ms = PrintLimitSeconds * 1000.0;
        return;
    }
    const QList<QByteArray> lines = printer.readAllStandardOutput().split('\n');
    for (int line = 0; line < 2; ++line) {
        Timing &timing = line == 0 ? pdf : preview;
        int refused = 0;
        if (lines.size() <= line ||
            std::sscanf(lines[line].constData(), "%lf %lf %d", &timing.ms, &timing.peakMiB, &refused) != 3)
            timing.unfinished = true;
        timing.refused = refused != 0;
    }
}

constexpr double MaxRatio = 2;

double memoryBoundMiB()
{
    return static_cast<double>(hostilehtml::MemoryBoundKiB) / 1024.0;
}

// A row of the table: for each layout its time, its flat body's, the ratio
// and the peak; a ratio over 2 is marked "*", a peak over the memory bound
// "!", and a refusal by the printer budget shows the time it took.
std::string tableRow(const Row &row)
{
    char cell[96];
    std::snprintf(cell, sizeof cell, "%-48.48s %6.0f", row.name.c_str(), row.kib);
    std::string line = cell;
    for (int context = 0; context < ContextCount; ++context) {
        const Timing &body = row.body[context], &flat = row.flat[context];
        char ratio[16] = "refused";
        if (body.unfinished || flat.unfinished)
            std::snprintf(ratio, sizeof ratio, "%s", body.unfinished ? ">limit*" : "flat>lim");
        else if (!body.refused && flat.refused)
            std::snprintf(ratio, sizeof ratio, "flatref");
        else if (!body.refused)
            std::snprintf(ratio, sizeof ratio, "%.2f%c", body.ms / std::max(flat.ms, 1.0),
                          body.ms / std::max(flat.ms, 1.0) > MaxRatio ? '*' : ' ');
        std::snprintf(cell, sizeof cell, " | %7.0f %6.0f %-8s %5.0f%c", body.ms, flat.ms, ratio, body.peakMiB,
                      body.peakMiB > memoryBoundMiB() ? '!' : ' ');
        line += cell;
    }
    return line;
}

// The sweep rows as a table, and for each layout the worst ratio, the
// highest peak of a body and of its flat body, and the bodies refused.
void printSweepTable()
{
    // A sweep run again (--benchmark_repetitions) gives each layout its
    // fastest turn and its highest peak: what the load of a shared machine
    // added the least to.
    std::vector<Row> rows;
    for (const Row &row : sweepRows()) {
        const auto same =
            std::find_if(rows.begin(), rows.end(), [&row](const Row &r) { return r.name == row.name; });
        if (same == rows.end()) {
            rows.push_back(row);
            continue;
        }
        for (int context = 0; context < ContextCount; ++context)
            for (const auto side : {&Row::body, &Row::flat}) {
                Timing &kept = ((*same).*side)[context];
                const Timing &turn = (row.*side)[context];
                kept.peakMiB = std::max(kept.peakMiB, turn.peakMiB);
                if (turn.ms < kept.ms) {
                    kept.ms = turn.ms;
                    kept.refused = turn.refused;
                    kept.unfinished = turn.unfinished;
                }
            }
    }
    if (rows.empty())
        return;
    std::printf("\nEvery layout of each body next to a flat body of the same size: ms, flat ms, body/flat, "
                "peak MiB resident above what was resident before\n(panes:");
    for (int context = 0; context < Pdf; ++context)
        if (paneWidths()[context] > 0)
            std::printf(" %s %d px;", ContextNames[context], paneWidths()[context]);
    std::printf(
        " memory bound %.0f MiB;\n preview and PDF print what the reader shows at 800 px, next to the "
        "same flat body; the two cut off after %d s)\n%-48s %6s",
        memoryBoundMiB(), PrintLimitSeconds, "body", "KiB");
    for (const char *name : ContextNames)
        std::printf(" | %-30s", name);
    std::printf("\n%-48s %6s", "", "");
    for (int context = 0; context < ContextCount; ++context)
        std::printf(" | %7s %6s %-8s %5s ", "ms", "flat", "ratio", "MiB");
    std::printf("\n");
    double worst[ContextCount] = {}, peak[ContextCount] = {}, flatPeak[ContextCount] = {};
    int over = 0, refused[ContextCount] = {};
    for (const Row &row : rows) {
        std::printf("%s\n", tableRow(row).c_str());
        for (int context = 0; context < ContextCount; ++context) {
            const Timing &body = row.body[context], &flat = row.flat[context];
            peak[context] = std::max(peak[context], body.peakMiB);
            flatPeak[context] = std::max(flatPeak[context], flat.peakMiB);
            refused[context] += body.refused ? 1 : 0;
            const bool compared = !body.refused && !flat.refused && !flat.unfinished;
            const double ratio = body.unfinished ? INFINITY : body.ms / std::max(flat.ms, 1.0);
            if (compared)
                worst[context] = std::max(worst[context], ratio);
            over += compared && ratio > MaxRatio ? 1 : 0;
        }
    }
    std::printf("%-55s", "worst ratio / highest peak MiB (flat's) / refused");
    for (int context = 0; context < ContextCount; ++context)
        std::printf(" | %5.2f %5.0f (%5.0f) %4d       ", worst[context], peak[context], flatPeak[context],
                    refused[context]);
    std::printf("\n%d layouts over %.0fx their flat body\n", over, MaxRatio);
}

void BM_SubsetSweep(benchmark::State &state, const Sweep &sweep)
{
    const std::size_t limit = outsidehtml::BodyLimit;
    const bool nestedOnly = sweep.piece.find('>') == sweep.piece.size() - 1 &&
                            sweep.piece.find("</") == std::string::npos && sweep.piece.find('<') == 0;
    std::string body;
    if (nestedOnly) {
        // Opened again and again, never closed: as deep as the limit goes.
        body = filledCounted(sweep.piece, limit - 8) + "x";
    } else if (sweep.whole || sweep.piece.size() >= limit / 2) {
        body = sweep.piece;
    } else {
        body = filledCounted(sweep.piece, limit);
    }
    const std::string flat = flatBody(body.size());

    Roads roads;
    DocumentEditor *editor = roads.editor;
    TextReader &reader = roads.reader;
    const auto intoEditor = [editor](const std::string &html) {
        return timedOpen(*editor, [&] { editor->setHtml(outsidehtml::AdmitBody(html)); });
    };
    const auto intoReader = [&reader](const std::string &html) { return open(reader, html); };
    QTemporaryDir folder;

    Row row;
    row.name = sweep.name;
    double heapMiB = 0;
    for (auto _ : state) {
        // Each body in turn with its flat body on the same road, so that a
        // change in the load falls on both alike.
        const auto onScreen = [&](Context context, const auto &into, const std::string &html,
                                  Timing &timing) {
            double heap = 0;
            timing.ms = openMeasured(into, html, heap, timing.peakMiB);
            if (context == EditorWide && &html == &body)
                heapMiB = heap;
        };
        for (const Context context : {EditorWide, EditorNarrowest}) {
            paneWidths()[context] = setPaneWidth(*editor, context == EditorWide ? 800 : 0);
            onScreen(context, intoEditor, flat, row.flat[context]);
            onScreen(context, intoEditor, body, row.body[context]);
        }
        editor->setHtml(outsidehtml::Admit(QString()));
        paneWidths()[ReaderNarrowest] = setPaneWidth(reader, 0);
        onScreen(ReaderNarrowest, intoReader, flat, row.flat[ReaderNarrowest]);
        onScreen(ReaderNarrowest, intoReader, body, row.body[ReaderNarrowest]);
        paneWidths()[ReaderWide] = setPaneWidth(reader, 800);
        onScreen(ReaderWide, intoReader, flat, row.flat[ReaderWide]);
        onScreen(ReaderWide, intoReader, body, row.body[ReaderWide]);
        // The printer lays out what the reader shows at 800 px, each in a
        // process of its own, after the screen's layouts: the memory a print
        // hands back falls on no screen layout.
        printElsewhere(flat, folder.filePath(QStringLiteral("body.html")), row.flat[Pdf], row.flat[Preview]);
        printElsewhere(body, folder.filePath(QStringLiteral("body.html")), row.body[Pdf], row.body[Preview]);
        double total = 0;
        for (int context = 0; context < ContextCount; ++context)
            total += row.body[context].ms + row.flat[context].ms;
        state.SetIterationTime(total / 1000.0);
        editor->setHtml(outsidehtml::Admit(QString()));
        reader.setHtml(outsidehtml::Admit(QString()));
    }
    const QString html = QString::fromStdString(body);
    const auto started = Clock::now();
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
    state.counters["gate_ms"] = msSince(started);
    // The reply and forward road imports the admitted body and lays nothing
    // out.
    const auto imported = Clock::now();
    benchmark::DoNotOptimize(htmlbody::Fragment(admitted));
    state.counters["import_ms"] = msSince(imported);
    row.kib = static_cast<double>(body.size()) / 1024.0;
    row.simplified = admitted.simplified();
    state.counters["KiB"] = row.kib;
    state.counters["simplified"] = row.simplified ? 1 : 0;
    double worst = 0, peak = 0;
    int refused = 0;
    for (int context = 0; context < ContextCount; ++context) {
        const Timing &timing = row.body[context];
        peak = std::max(peak, timing.peakMiB);
        refused += timing.refused ? 1 : 0;
        if (!timing.refused && !row.flat[context].refused)
            worst = std::max(worst, timing.ms / std::max(row.flat[context].ms, 1.0));
    }
    state.counters["worst_ratio"] = worst;
    state.counters["refused"] = refused;
    state.counters["heap_MiB"] = heapMiB;
    state.counters["peak_MiB"] = peak;
    sweepRows().push_back(row);
    // As it comes, for a run cut short.
    std::fprintf(stderr, "row %s\n", tableRow(row).c_str());
}

// What each object Qt makes of a body costs its parse and layout, without
// the gate, in the bytes of flat text that cost as much: half a megabyte of
// one kind of object at a time, timed next to flat paragraphs of 100 bytes
// (the reference) and of 1,000 bytes, which tell a byte's cost from a
// block's. The gate's weights are these, read in the editor and the reader
// pane alike (weight_editor, weight_reader).
struct ObjectKind
{
    const char *name;
    std::string piece;
    // Objects in a piece.
    int objects;
};

const ObjectKind ObjectKinds[] = {
    {"block", "<p>x</p>", 1},
    {"line break", "x<br>", 1},
    {"short paragraph", "<p>a few words</p>\n", 1},
    {"short paragraph ended by a line break", "<p>a few words<br></p>\n", 1},
    {"paragraph of 2 short lines", "<p>a few words<br>a few words</p>\n", 1},
    {"paragraph of 4 short lines", "<p>a few words<br>a few words<br>a few words<br>a few words</p>\n", 1},
    {"list item in lists of 64", "<ul>" + hostilehtml::Repeated("<li>x</li>", 64) + "</ul>", 64},
    {"cell in tables of 8 columns",
     "<table>" + hostilehtml::Repeated("<tr>" + hostilehtml::Repeated("<td>x</td>", 8) + "</tr>", 64) +
         "</table>",
     64 * 8},
    {"table of one cell", "<table><tr><td>x</td></tr></table>", 1},
    {"picture in paragraphs of 10", "<p>" + hostilehtml::Repeated("<img src=\"a\">", 10) + "</p>", 10},
    {"format change", "<b>x</b> ", 1},
    {"row of one cell", "<table>" + hostilehtml::Repeated("<tr><td>x</td></tr>", 4) + "</table>", 4},
    {"rule", "<hr>", 1},
    {"address", "<address>x</address>", 1},
    {"span in a word", "<span style=\"color:red\">x</span>", 1},
    {"line of preformatted text", "<pre>" + hostilehtml::Repeated("    x = y;\n", 64) + "</pre>", 64},
    // Attributes as generated pages carry them by the thousand (a class, a
    // title or an id of each element's own), each row against the one
    // without them; an id is an anchor's name, which Qt keeps in a format.
    {"block with a class", "<p class=\"para\">x</p>", 1},
    {"block with a class of 100 letters", "<p class=\"" + std::string(100, 'c') + "\">x</p>", 1},
    {"block with an id of its own", "<p id=\"p{n}\">x</p>", 1},
    {"block with a title of its own", "<p title=\"t{n}\">x</p>", 1},
    {"format change with a class", "<b class=\"k\">x</b> ", 1},
    {"empty anchor with an id of its own and a class", "<a id=\"id-1.5.{n}\" class=\"indexterm\"></a>x ", 1},
    {"format change with a class in a line of preformatted text",
     "<pre>" + hostilehtml::Repeated("    <b class=\"k\">x</b> = y;\n", 64) + "</pre>", 64},
    {"cell in tables of 4 columns and 12 rows",
     "<table border=\"1\">" +
         hostilehtml::Repeated("<tr>" + hostilehtml::Repeated("<td>x</td>", 4) + "</tr>", 12) + "</table>",
     12 * 4},
    // Whole chapters of a translated manual: with no object counted, the
    // weight is the chapter's time over its flat body's.
    {"a manual chapter in Japanese, 2 sections deep",
     writtenhtml::ReferenceChapter(writtenhtml::Translation::Japanese, 2, false).toStdString(), 0},
    {"a manual chapter in Traditional Chinese, 3 sections deep, tables in lists",
     writtenhtml::ReferenceChapter(writtenhtml::Translation::TraditionalChinese, 3, true).toStdString(), 0},
    {"letter of one long word", "w", 0},
    {"letter of one long block of words", "word ", 0},
};

// Pieces of one kind up to `bytes`, and how many objects they hold.
std::string objectBody(const ObjectKind &object, std::size_t bytes, int &objects)
{
    std::string body;
    objects = 0;
    // "{n}" in a piece counts the pieces, so that each names another
    // element, as a generated page names its elements apart.
    for (int count = 0; body.size() < bytes; ++count) {
        body += counted(object.piece, count);
        objects += object.objects;
    }
    return body;
}

void BM_WhatEachObjectCosts(benchmark::State &state)
{
    const std::size_t kind = static_cast<std::size_t>(state.range(0));
    state.SetLabel(ObjectKinds[kind].name);
    constexpr std::size_t Bytes = Megabyte / 2;
    int objects = 0;
    const std::string body = objectBody(ObjectKinds[kind], Bytes, objects);
    const std::string flat = paragraphs(body.size(), 100);
    const std::string long_ = paragraphs(body.size(), 1000);
    Roads roads;
    DocumentEditor *editor = roads.editor;
    TextReader &reader = roads.reader;
    const auto raw = [](QTextEdit &edit, const std::string &html) {
        return timedOpen(edit, [&] { edit.QTextEdit::setHtml(QString::fromStdString(html)); });
    };
    for (auto _ : state) {
        double total = 0;
        for (QTextEdit *edit : {static_cast<QTextEdit *>(editor), static_cast<QTextEdit *>(&reader)}) {
            std::vector<double> flatMs, longMs, bodyMs;
            for (int turn = 0; turn < 3; ++turn) {
                flatMs.push_back(raw(*edit, flat));
                longMs.push_back(raw(*edit, long_));
                bodyMs.push_back(raw(*edit, body));
                edit->QTextEdit::setHtml(QString());
            }
            const double f = sidebyside::median(flatMs), l = sidebyside::median(longMs),
                         b = sidebyside::median(bodyMs);
            // f = bytes * perByte + blocks100 * perBlock; l likewise.
            const double bytes = static_cast<double>(body.size());
            const double blocks100 = bytes / 100, blocks1000 = bytes / 1000;
            const double perBlock = (f - l) / (blocks100 - blocks1000);
            const double perByte = (l - blocks1000 * perBlock) / bytes;
            const double flatPerByte = f / bytes;
            const char *side = edit == &reader ? "reader" : "editor";
            state.counters[std::string("flat_ms_") + side] = f;
            state.counters[std::string("body_ms_") + side] = b;
            state.counters[std::string("block_in_bytes_") + side] = perBlock / perByte;
            state.counters[std::string("weight_") + side] =
                objects ? (b - bytes * perByte) / objects / flatPerByte : b / f;
            total += f + l + b;
        }
        state.SetIterationTime(total / 1000.0);
    }
}
BENCHMARK(BM_WhatEachObjectCosts)
    ->DenseRange(0, static_cast<int>(std::size(ObjectKinds)) - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What Qt pays for an item, without the gate, in the bytes of flat text that
// cost as much: the same letters once changing at every letter (or at every
// space) and once in runs of 32 of a kind, in paragraphs that keep their
// spaces, laid out in the reader at 800 px and written to a PDF at 1200 dpi,
// next to flat paragraphs of 100 bytes. An item costs the difference of the
// two over the items more the first holds. Run under each font set, since
// which faces a letter is drawn in is what the machine has.
struct ItemKind
{
    const char *name;
    // What the letters stand in.
    const char *open;
    // Letters, each piece an item of its own where they change at every
    // one.
    std::vector<std::string> pieces;
};

const ItemKind ItemKinds[] = {
    {"a change of script, between letters", "", {"a", "\u03b1"}},
    {"a change of script and face, between letters", "", {"a", "\u5b57"}},
    {"a change of direction, between letters", "", {"a", "\u05e9"}},
    {"kana and kanji in turn, between letters", "", {"\u306e", "\u5b57"}},
    {"a change of case under small caps, between letters", "font-variant:small-caps;", {"a", "B"}},
    {"a change of a named family's face, between letters",
     "font-family:'DejaVu Sans Mono';",
     {"a", "\u01e5"}},
    {"a letter no face has, between letters", "", {"a", "\U0010fffd"}},
    {"a change of script at white space", "", {"ab ", "\u03b1\u03b2 "}},
    {"a change of face at white space, Hangul and Latin", "", {"\uac00\ub098 ", "ab "}},
};

// Words of 8 pieces, Qt's line breaking would lay out a paragraph with no
// place to break with the square of its length.
std::string itemBody(const ItemKind &kind, std::size_t bytes, bool grouped, std::size_t &words)
{
    std::string text;
    for (words = 0; text.size() < bytes; ++words) {
        for (int piece = 0; piece < 8; ++piece)
            text += kind.pieces[(grouped ? words : std::size_t(piece)) % kind.pieces.size()];
        text += ' ';
    }
    return std::string("<p style=\"white-space:pre-wrap;") + kind.open + "\">" + text + "</p>";
}

double pdfMs(const std::string &html)
{
    QTextDocument document;
    document.setHtml(QString::fromStdString(html));
    QTemporaryDir folder;
    QPdfWriter pdf(folder.filePath(QStringLiteral("items.pdf")));
    pdf.setResolution(1200);
    const auto started = Clock::now();
    document.print(&pdf);
    return msSince(started);
}

void BM_WhatEachItemCosts(benchmark::State &state)
{
    const ItemKind &kind = ItemKinds[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(kind.name);
    constexpr std::size_t Bytes = Megabyte / 4;
    std::size_t words = 0;
    const std::string changing = itemBody(kind, Bytes, false, words);
    const std::string grouped = itemBody(kind, Bytes, true, words);
    const std::string flat = paragraphs(changing.size(), 100);
    // Items more where the letters change at every piece: seven a word.
    const double items = double(words) * 7;
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    const auto shown = [&reader](const std::string &html) {
        return timedOpen(reader, [&] { reader.QTextEdit::setHtml(QString::fromStdString(html)); });
    };
    for (auto _ : state) {
        double total = 0;
        for (const bool print : {false, true}) {
            std::vector<double> flatMs, changingMs, groupedMs;
            for (int turn = 0; turn < 3; ++turn) {
                flatMs.push_back(print ? pdfMs(flat) : shown(flat));
                changingMs.push_back(print ? pdfMs(changing) : shown(changing));
                groupedMs.push_back(print ? pdfMs(grouped) : shown(grouped));
                reader.QTextEdit::setHtml(QString());
            }
            const double f = sidebyside::median(flatMs), c = sidebyside::median(changingMs),
                         g = sidebyside::median(groupedMs);
            const double flatPerByte = f / double(flat.size());
            const char *road = print ? "pdf" : "screen";
            state.counters[std::string("ratio_") + road] = c / f;
            state.counters[std::string("grouped_ratio_") + road] = g / f;
            state.counters[std::string("weight_") + road] = (c - g) / items / flatPerByte;
            total += f + c + g;
        }
        state.SetIterationTime(total / 1000.0);
    }
}
BENCHMARK(BM_WhatEachItemCosts)
    ->DenseRange(0, static_cast<int>(std::size(ItemKinds)) - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a reader pane shows of a chain: the worst families joined up to the
// chain limit.
void BM_ChainOfWorstBodies(benchmark::State &state)
{
    std::string chain;
    const auto families = hostilehtml::Families();
    for (std::size_t body = 0; chain.size() + outsidehtml::BodyLimit < outsidehtml::ChainLimit; ++body)
        chain += families[body % families.size()].second.substr(0, outsidehtml::BodyLimit - 64);
    const std::string flat = flatBody(chain.size());
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    const auto intoReader = [&reader](const std::string &html) {
        return timedOpen(reader,
                         [&] { reader.setHtml(outsidehtml::AdmitChain(QString::fromStdString(html))); });
    };
    sidebyside::Turns turns;
    double heapMiB = 0, peakMiB = 0;
    for (auto _ : state) {
        turns.plainTimes.push_back(intoReader(flat));
        turns.windowTimes.push_back(openMeasured(intoReader, chain, heapMiB, peakMiB));
        state.SetIterationTime((turns.plainTimes.back() + turns.windowTimes.back()) / 1000.0);
    }
    turns.report(state);
    state.counters["KiB"] = static_cast<double>(chain.size()) / 1024.0;
    state.counters["heap_MiB"] = heapMiB;
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_ChainOfWorstBodies)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- Real writing ----

// What the gate does to bodies people wrote, read from files: for each body
// what it changed, what of the text Qt shows differs from Qt's own parse of
// what was written, whether the editor opens it editable, and the gate and
// the document editor's open at 800 px next to a flat body of the same size.
// One tab-separated line a body on standard output, after a header line.

const char *simplificationName(outsidehtml::AdmittedHtml::Simplified simplified)
{
    switch (simplified) {
    case outsidehtml::AdmittedHtml::Simplified::No:
        return "No";
    case outsidehtml::AdmittedHtml::Simplified::Structure:
        return "Structure";
    case outsidehtml::AdmittedHtml::Simplified::RunsBroken:
        return "RunsBroken";
    case outsidehtml::AdmittedHtml::Simplified::LettersReplaced:
        return "LettersReplaced";
    }
    return "?";
}

// Lines as a reader counts them: blocks, and the line breaks within them.
qsizetype linesOf(const QString &plain)
{
    return plain.count(QLatin1Char('\n')) + 1;
}

// Where two texts first differ, or -1 where they do not.
qsizetype firstDifference(const QString &written, const QString &shown)
{
    const qsizetype common = std::min(written.size(), shown.size());
    for (qsizetype at = 0; at < common; ++at)
        if (written[at] != shown[at])
            return at;
    return written.size() == shown.size() ? -1 : common;
}

// The files named, a folder's .html files in name order.
QStringList bodyFiles(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            files << path;
            continue;
        }
        const QDir folder(path);
        for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
            files << folder.filePath(name);
    }
    return files;
}

// The document editor as its window holds it: in its view, on a text
// document of its own, its pane 800 px wide.
struct EditorRoad
{
    AbstractTextEditorView view;
    DocumentEditor *editor = new DocumentEditor(&view);

    EditorRoad()
    {
        view.setCentralWidget(editor);
        editor->setDocument(new TextDocument(&view));
        view.resize(800, 600);
        view.show();
        setPaneWidth(*editor, 800);
    }

    // Admitted and opened as a document editor window opens a body, and laid
    // out to its end.
    double open(const std::string &body)
    {
        editor->setReadOnly(false);
        return timedOpen(*editor, [&] { editor->showBody(outsidehtml::AdmitBody(body)); });
    }
};

int realWriting(const QStringList &paths, int turns, bool print)
{
    const IsolatedSettings settings;
    QTemporaryDir folder;
    EditorRoad road;
    std::printf("name\tbytes\tsimplification\tno_face\treplaced\twritten_lines\tshown_lines\twritten_blocks"
                "\tshown_blocks\tfirst_difference\teditable\tms\tflat_ms\tpdf\tpreview\n");
    std::fflush(stdout);
    for (const QString &file : bodyFiles(paths)) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        const std::string body = in.readAll().toStdString();
        const std::string flat = flatBody(body.size());
        const outsidehtml::AdmittedHtml admitted = outsidehtml::AdmitBody(body);

        // Qt's own parse of what was written, and what the editor shows.
        TextDocument written;
        written.setHtml(htmlbody::Decode(body));
        const QString writtenText = written.toPlainText();
        std::vector<double> bodyMs, flatMs;
        bool editable = false;
        QString shownText;
        int shownBlocks = 0;
        for (int turn = 0; turn < turns; ++turn) {
            flatMs.push_back(road.open(flat));
            bodyMs.push_back(road.open(body));
            editable = !road.editor->isReadOnly();
            shownText = road.editor->document()->toPlainText();
            shownBlocks = road.editor->document()->blockCount();
        }
        road.editor->showBody(outsidehtml::Admit(QString()));
        const auto replacement = QChar(QChar::ReplacementCharacter);
        const qsizetype replaced =
            std::max<qsizetype>(0, shownText.count(replacement) - writtenText.count(replacement));

        // The printer's ratios, each "refused" where the printer budget
        // refuses the body, "limit" where it did not finish.
        std::string pdf = "-", preview = "-";
        if (print) {
            Timing bodyPdf, bodyPreview, flatPdf, flatPreview;
            const QString copy = folder.filePath(QStringLiteral("body.html"));
            printElsewhere(flat, copy, flatPdf, flatPreview);
            printElsewhere(body, copy, bodyPdf, bodyPreview);
            const auto ratio = [](const Timing &body, const Timing &flat) {
                if (body.unfinished)
                    return std::string("limit");
                if (body.refused)
                    return std::string("refused");
                if (flat.unfinished || flat.refused)
                    return std::string("flat-") + (flat.refused ? "refused" : "limit");
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", body.ms / std::max(flat.ms, 1.0));
                return std::string(text);
            };
            pdf = ratio(bodyPdf, flatPdf);
            preview = ratio(bodyPreview, flatPreview);
        }
        std::printf("%s\t%zu\t%s\t%d\t%lld\t%lld\t%lld\t%d\t%d\t%lld\t%d\t%.1f\t%.1f\t%s\t%s\n",
                    qPrintable(QFileInfo(file).completeBaseName()), body.size(),
                    simplificationName(admitted.simplification()), admitted.lettersNoFaceHas() ? 1 : 0,
                    static_cast<long long>(replaced), static_cast<long long>(linesOf(writtenText)),
                    static_cast<long long>(linesOf(shownText)), written.blockCount(), shownBlocks,
                    static_cast<long long>(firstDifference(writtenText, shownText)), editable ? 1 : 0,
                    sidebyside::median(bodyMs), sidebyside::median(flatMs), pdf.c_str(), preview.c_str());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The refusals' words, as the client shows them.
    InstallEnglishTexts();
    if (argc == 2 && std::strncmp(argv[1], PrintArgument, std::strlen(PrintArgument)) == 0)
        return printBody(QString::fromLocal8Bit(argv[1] + std::strlen(PrintArgument)));
    // "--real_writing [--turns=N] [--print] <file or folder>...": the real
    // writing table's rows, in place of the benchmarks.
    if (argc >= 2 && std::strcmp(argv[1], "--real_writing") == 0) {
        int turns = 3;
        bool print = false;
        QStringList paths;
        for (int arg = 2; arg < argc; ++arg) {
            if (std::sscanf(argv[arg], "--turns=%d", &turns) == 1)
                continue;
            if (std::strcmp(argv[arg], "--print") == 0)
                print = true;
            else
                paths << QString::fromLocal8Bit(argv[arg]);
        }
        return realWriting(paths, std::max(turns, 1), print);
    }
    // "--sweep_shard=I/N" runs every Nth sweep from the Ith (from 0), so that
    // the sweep can run in N processes side by side.
    int shard = 0, shards = 1;
    for (int arg = 1; arg < argc; ++arg)
        if (std::sscanf(argv[arg], "--sweep_shard=%d/%d", &shard, &shards) == 2) {
            std::copy(argv + arg + 1, argv + argc + 1, argv + arg);
            --argc;
            break;
        }
    const std::vector<Sweep> all = sweeps();
    for (std::size_t sweep = 0; sweep < all.size(); ++sweep)
        if (shards > 0 && static_cast<int>(sweep % static_cast<std::size_t>(shards)) == shard)
            benchmark::RegisterBenchmark(("BM_SubsetSweep/" + all[sweep].name).c_str(), BM_SubsetSweep,
                                         all[sweep])
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSweepTable();
    return 0;
}
