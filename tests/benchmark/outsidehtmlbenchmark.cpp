// What opening another user's body costs on the road every reader and editor
// takes (the gate, then the shown widget's parse and layout), each body timed
// in turn with a flat body of the same size on the same road, so that a
// change in the load of a shared machine falls on both alike. The counters
// are medians over the iterations: window_ms for the body, plain_ms for the
// flat body, and ratio (body/flat), which the worst bodies keep within 2.
// The normal megabyte row times a document of short paragraphs through the
// gate next to the same document set into a plain QTextEdit without it.
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmark/sidebyside.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textreader.h"
#include "support/hostilehtml.h"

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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
