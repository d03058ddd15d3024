// What filling the document browser's main pane with a large folder costs:
// a listing of 10,000 documents taken the browser's whole road from the
// reply (parse, duplicate test, item, icon, tool tip, record) next to a plain
// QListWidget filled with the same items from the same reply, both in shown
// windows.
#include <QApplication>
#include <QIcon>
#include <QListWidget>
#include <QMainWindow>

#include <string>

#include <benchmark/benchmark.h>

#include "core/lib/registry.h"
#include "gui/list/listitem.h"
#include "network/codes.h"
#include "product/client/view/document/browseritem.h"
#include "product/client/view/document/documentbrowserview.h"
#include "schema/metatypes.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderreply3.pb.h"

namespace {

constexpr int DocumentCount = 10000;
constexpr int FolderId = 100;

const std::string &listing()
{
    static const std::string bytes = [] {
        vuka::data::SelectDocumentReply reply;
        for (int id = 1; id <= DocumentCount; ++id) {
            vuka::data::Document *document = reply.add_document();
            document->set_document_id(id);
            document->set_document_folder_id(FolderId);
            document->set_document_name("Document " + std::to_string(id));
            document->set_document_description("About document " + std::to_string(id));
            document->set_document_body("<p>Text of document " + std::to_string(id) + "</p>");
        }
        return reply.SerializeAsString();
    }();
    return bytes;
}

// The browser opens the folder; its requests are answered in place, as the
// bus answers them inside the sending call.
void BM_BrowserFillsMainPane(benchmark::State &state)
{
    DocumentBrowserView browser;
    browser.resize(800, 600);
    browser.show();
    const std::string noFolders = vuka::data::SelectFolderReply().SerializeAsString();
    QObject::connect(&browser, &DocumentBrowserView::deliverRequest,
                     [&browser, &noFolders](int major, int minor, const std::string &request) {
                         browser.receiveReply(major, minor, request, 0, 0,
                                              major == common::Opcode::SelectDocument ? listing()
                                                                                      : noFolders);
                     });
    vuka::data::Folder folder;
    folder.set_folder_id(FolderId);
    for (auto _ : state) {
        browser.openFolder(folder);
        if (browser.mainPane()->count() != DocumentCount)
            state.SkipWithError("the main pane was not filled");
    }
}
BENCHMARK(BM_BrowserFillsMainPane)->Unit(benchmark::kMillisecond);

void BM_PlainListWidgetFill(benchmark::State &state)
{
    // In a shown window, as the browser's pane is: a view on the screen does
    // more for each row than a hidden one.
    QMainWindow window;
    auto *list = new QListWidget;
    window.setCentralWidget(list);
    window.resize(800, 600);
    window.show();
    const QIcon icon(QString::fromLatin1(browseritem::DocumentIcon));
    for (auto _ : state) {
        list->clear();
        vuka::data::SelectDocumentReply reply;
        reply.ParseFromString(listing());
        for (const vuka::data::Document &document : reply.document()) {
            auto *item = new QListWidgetItem(icon, QString::fromStdString(document.document_name()), nullptr,
                                             ItemType::Document);
            item->setToolTip(QString::fromStdString(document.document_description()));
            listitem::SetRecord(*item, ItemRole::Document, document);
            list->addItem(item);
        }
    }
}
BENCHMARK(BM_PlainListWidgetFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    schema::registerRecordMetaTypes();
    vuka::data::User user;
    user.set_user_id(42);
    user.set_user_folder_id(FolderId);
    Registry::instance().setUser(user);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
