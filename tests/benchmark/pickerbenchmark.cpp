// What filling a picker costs: 10,000 documents listed as candidates from one
// reply of the stand-in server, and all of them moved to the chosen pane, next
// to a plain QListWidget filled with the same rows (text, icon and record).
#include <QApplication>
#include <QIcon>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "database/lib/dbid.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/selectdocumentswidget.h"
#include "gui/list/listitem.h"
#include "network/messagedispatcher.h"
#include "resources/resources.h"
#include "security/cryptographer.h"
#include "selectdocumentreply3.pb.h"
#include "support/standinserver.h"

namespace {
const StandInServer::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kFolderId = 7;

// The rows in a shuffled order, so that the panes have sorting to do.
std::vector<vuka::data::Document> makeDocuments(int count)
{
    std::vector<vuka::data::Document> documents(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        documents[static_cast<std::size_t>(i)].set_document_id(i + 1);
        documents[static_cast<std::size_t>(i)].set_document_folder_id(kFolderId);
        documents[static_cast<std::size_t>(i)].set_document_name("Document " + std::to_string(100000 + i));
    }
    std::shuffle(documents.begin(), documents.end(), std::mt19937(27));
    return documents;
}

// The session the client and the stand-in share, as after a log-on.
constexpr int kPickerSessionId = 8080;

// The stand-in answers every request with the listing of those rows.
class ListingServer
{
public:
    explicit ListingServer(const std::vector<vuka::data::Document> &documents)
    {
        vuka::data::SelectDocumentReply reply;
        for (const auto &document : documents)
            *reply.add_document() = document;
        m_server.setSessionKey(kKey);
        m_server.setSessionId(kPickerSessionId);
        m_server.setRecording(false);
        m_server.setPreparedReply({0, 0, reply.SerializeAsString()});
        m_server.start();
        std::memcpy(Cryptographer::instance()->getEkey(), kKey.data(), kKey.size());
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        // Requests go out only under a live session: its id and key.
        MessageDispatcher::setSessionId(kPickerSessionId);
    }
    ~ListingServer()
    {
        MessageDispatcher::setSessionId(DbId::m_NullId);
        std::memset(Cryptographer::instance()->getEkey(), 0, kKey.size());
    }

private:
    StandInServer m_server;
};

void plainFill(const std::vector<vuka::data::Document> &documents, const QIcon &icon, bool sorted = false)
{
    QListWidget pane;
    pane.setSortingEnabled(sorted);
    for (const auto &document : documents) {
        auto *item = new QListWidgetItem(icon, QString::fromStdString(document.document_name()), nullptr,
                                         ItemType::Document);
        listitem::SetRecord(*item, ItemRole::Document, document);
        pane.addItem(item);
    }
    benchmark::DoNotOptimize(pane.count());
}

void BM_PlainListFill(benchmark::State &state)
{
    const auto documents = makeDocuments(static_cast<int>(state.range(0)));
    const QIcon icon(QString::fromLatin1(dialogicons::DocumentEmpty));
    for (auto _ : state)
        plainFill(documents, icon);
}
BENCHMARK(BM_PlainListFill)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// For scale: the same fill into a list that keeps itself sorted, as the panes do.
void BM_PlainSortedListFill(benchmark::State &state)
{
    const auto documents = makeDocuments(static_cast<int>(state.range(0)));
    const QIcon icon(QString::fromLatin1(dialogicons::DocumentEmpty));
    for (auto _ : state)
        plainFill(documents, icon, true);
}
BENCHMARK(BM_PlainSortedListFill)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole listing as the user waits for it: request, reply, parse, fill.
void includeFolder()
{
    vuka::data::Folder folder;
    folder.set_folder_id(kFolderId);
    SelectDocumentsWidget picker(nullptr);
    picker.includeFolder(folder);
}

void BM_PickerIncludeFolder(benchmark::State &state)
{
    const auto documents = makeDocuments(static_cast<int>(state.range(0)));
    ListingServer server(documents);
    for (auto _ : state)
        includeFolder();
}
BENCHMARK(BM_PickerIncludeFolder)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The listing and the plain fill in turn, so that a change in the load of a
// shared machine falls on both alike; "picker/plain" is the ratio of their
// total times.
void BM_PickerOverPlainFill(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const auto documents = makeDocuments(static_cast<int>(state.range(0)));
    const QIcon icon(QString::fromLatin1(dialogicons::DocumentEmpty));
    ListingServer server(documents);
    Clock::duration pickerTime{};
    Clock::duration plainTime{};
    for (auto _ : state) {
        const auto started = Clock::now();
        plainFill(documents, icon);
        const auto between = Clock::now();
        includeFolder();
        pickerTime += Clock::now() - between;
        plainTime += between - started;
    }
    state.counters["picker/plain"] =
        static_cast<double>(pickerTime.count()) / static_cast<double>(plainTime.count());
}
BENCHMARK(BM_PickerOverPlainFill)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Add All over a full candidates pane.
void BM_PickerAddAll(benchmark::State &state)
{
    const auto documents = makeDocuments(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SelectDocumentsWidget picker(nullptr);
        for (const auto &document : documents)
            picker.includeDocument(document);
        state.ResumeTiming();
        picker.addAll();
        if (picker.selectedItems().size() != static_cast<int>(documents.size())) {
            state.SkipWithError("not every document was chosen");
            break;
        }
    }
}
BENCHMARK(BM_PickerAddAll)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    resources::registerClientResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
