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
// through the gate into the document editor and into the reader pane, each
// next to a flat body of the same size on the same road: editor_ratio and
// reader_ratio are body/flat, gate_ms the gate alone, import_ms the reply
// road's import of what the gate let through, heap_MiB what the
// shown body keeps and peak_MiB the highest resident memory the opening
// reached above what was resident before it.
//
// The object rows time half a megabyte of one kind of object without the
// gate next to flat paragraphs, and give what one object costs in bytes of
// flat text: the weights of the gate's structure budget.
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmark/sidebyside.h"
#include "gui/text/abstracttexteditorview.h"
#include "gui/text/documenteditor.h"
#include "gui/text/htmlbody.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textreader.h"
#include "support/hostilehtml.h"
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

void BM_HostileBodyNextToFlat(benchmark::State &state)
{
    const Case c = cases().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(c.name);
    const std::string flat = flatBody(c.body.size());
    TextReader reader(nullptr);
    reader.resize(800, 600);
    reader.show();
    sidebyside::Turns turns;
    for (auto _ : state) {
        const double flatMs = open(reader, flat);
        const double bodyMs = open(reader, c.body);
        turns.plainTimes.push_back(flatMs);
        turns.windowTimes.push_back(bodyMs);
        state.SetIterationTime((flatMs + bodyMs) / 1000.0);
    }
    turns.report(state);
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
    sidebyside::Turns turns;
    for (auto _ : state) {
        const double plainMs = openPlain(plain, body);
        const double gatedMs = open(reader, body);
        turns.plainTimes.push_back(plainMs);
        turns.windowTimes.push_back(gatedMs);
        state.SetIterationTime((plainMs + gatedMs) / 1000.0);
    }
    turns.report(state);
    // The gate alone, on the same megabyte.
    const QString html = QString::fromStdString(body);
    const auto started = Clock::now();
    benchmark::DoNotOptimize(outsidehtml::Admit(html));
    state.counters["gate_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}
BENCHMARK(BM_NormalMegabyteThroughTheGate)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    for (const auto &family : hostilehtml::Families())
        all.push_back({family.first, family.second});
    for (const writtenhtml::Body &body : writtenhtml::Bodies())
        all.push_back({std::string(body.name) + ", repeated", body.html.toStdString()});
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

void BM_SubsetSweep(benchmark::State &state, const Sweep &sweep)
{
    const std::size_t limit = outsidehtml::BodyLimit;
    const bool nestedOnly = sweep.piece.find('>') == sweep.piece.size() - 1 &&
                            sweep.piece.find("</") == std::string::npos && sweep.piece.find('<') == 0;
    std::string body;
    if (nestedOnly) {
        // Opened again and again, never closed: as deep as the limit goes.
        body = filledCounted(sweep.piece, limit - 8) + "x";
    } else if (sweep.piece.size() >= limit / 2) {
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

    double editorMs = 0, editorFlatMs = 0, readerMs = 0, readerFlatMs = 0, heapMiB = 0, peakMiB = 0;
    for (auto _ : state) {
        double ignored = 0;
        editorFlatMs = intoEditor(flat);
        editorMs = openMeasured(intoEditor, body, heapMiB, peakMiB);
        readerFlatMs = intoReader(flat);
        double readerPeak = 0;
        readerMs = openMeasured(intoReader, body, ignored, readerPeak);
        peakMiB = std::max(peakMiB, readerPeak);
        state.SetIterationTime((editorMs + editorFlatMs + readerMs + readerFlatMs) / 1000.0);
        editor->setHtml(outsidehtml::Admit(QString()));
        reader.setHtml(outsidehtml::Admit(QString()));
    }
    const QString html = QString::fromStdString(body);
    const auto started = Clock::now();
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
    state.counters["gate_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    // The reply and forward road imports the admitted body and lays nothing
    // out.
    const auto imported = Clock::now();
    benchmark::DoNotOptimize(htmlbody::Fragment(admitted));
    state.counters["import_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - imported).count();
    state.counters["KiB"] = static_cast<double>(body.size()) / 1024.0;
    state.counters["simplified"] = admitted.simplified() ? 1 : 0;
    state.counters["editor_ms"] = editorMs;
    state.counters["editor_ratio"] = editorMs / std::max(editorFlatMs, 1.0);
    state.counters["reader_ms"] = readerMs;
    state.counters["reader_ratio"] = readerMs / std::max(readerFlatMs, 1.0);
    state.counters["heap_MiB"] = heapMiB;
    state.counters["peak_MiB"] = peakMiB;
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
    {"letter of one long word", "w", 0},
    {"letter of one long block of words", "word ", 0},
};

// Pieces of one kind up to `bytes`, and how many objects they hold.
std::string objectBody(const ObjectKind &object, std::size_t bytes, int &objects)
{
    std::string body;
    objects = 0;
    while (body.size() < bytes) {
        body += object.piece;
        objects += object.objects;
    }
    return body;
}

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
        return timedOpen(reader, [&] {
            reader.setHtml(outsidehtml::Admit(QString::fromStdString(html), outsidehtml::ChainLimit));
        });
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<Sweep> all = sweeps();
    for (const Sweep &sweep : all)
        benchmark::RegisterBenchmark(("BM_SubsetSweep/" + sweep.name).c_str(), BM_SubsetSweep, sweep)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
