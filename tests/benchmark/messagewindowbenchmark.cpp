// What filling the message windows costs, each next to a plain Qt widget of
// the same kind filled with the same texts, in one run (and the list pane
// with hostile subjects next to itself with plain ones):
//   message list pane: a listing of N messages from the reply's bytes to the
//     rows painted, timed in turn with a plain tree given the same rows and
//     brought to the same order and current row; the counters are medians:
//     window_ms, plain_ms, ratio, and the heap each holds once filled
//     (window_heap_MiB, plain_heap_MiB). Its To names are looked up
//     afterwards from the event loop, timed apart ("names");
//   chain viewer: a chain of N messages shown, from the chain request to the
//     text painted, with its addressee look-ups, timed in turn with a plain
//     text browser given the same text; the same counters, the rows each
//     shows, and the window's shares alone: the look-ups (lookups_ms), the
//     chain's text made with them (chain_text_ms), admitted (admit_ms), and
//     the admitted text laid out and painted in the reader (layout_ms), next
//     to the same in the plain browser in turn (plain_layout_ms) and whether
//     the gate gave the text back as it came (admitted_unchanged).
// The stand-in answers on loopback: the chain from a prepared reply, the
// addressee look-ups from a table by message id, so that the server's own
// cost stays small.
//   <build>/tests/benchmark/message_window_benchmark --benchmark_filter=MessageListPane/
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMainWindow>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmark/sidebyside.h"
#include "core/lib/registry.h"
#include "core/proxy/messagereader.h"
#include "database/lib/dbtimestamp.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textreader.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "product/client/view/message/addresseelookups.h"
#include "product/client/view/message/messagebrowsermainpanetreewidget.h"
#include "product/client/view/message/messageformat.h"
#include "product/client/view/message/messageviewer.h"
#include "schema/metatypes.h"
#include "security/cryptographer.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "support/standinserver.h"

namespace vd = vuka::data;

namespace {

using Clock = std::chrono::steady_clock;

const StandInServer::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kSessionId = 77;
constexpr int kMe = 42;
constexpr int kFolderId = 9;
constexpr int kUserCount = 50;

vd::User user(int id)
{
    vd::User u;
    u.set_user_id(id);
    u.set_user_first_name("First" + std::to_string(id));
    u.set_user_last_name("Last" + std::to_string(id));
    u.set_user_message_folder_id(1000 + id);
    return u;
}

// Messages as a folder listing brings them: own ones and received copies,
// dates spread over a year and repeated, short bodies.
std::vector<vd::Message> makeMessages(int count)
{
    std::vector<vd::Message> messages(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        vd::Message &m = messages[static_cast<std::size_t>(i)];
        const bool received = i % 3 == 0;
        m.set_message_id(i + 1);
        m.set_message_user_id(received ? 1 + i % kUserCount : kMe);
        m.set_message_folder_id(kFolderId);
        m.set_message_parent_id(i);
        m.set_message_parent_relation(static_cast<vd::Message_rfield>(i % 4));
        m.set_message_subject("Subject of message " + std::to_string(i % 997));
        m.set_message_body("<p>Body of message " + std::to_string(i) + "</p>");
        char date[32];
        std::snprintf(date, sizeof date, "2024-%02d-%02d %02d:%02d:00", 1 + i % 12, 1 + i % 28, i % 24,
                      i % 60);
        m.set_message_creation_date(date);
        m.set_message_modification_date(date);
        m.mutable_message_security_descriptor()->set_permissions(0x781);
        *m.mutable_message_sender() = user(received ? 1 + i % kUserCount : kMe);
        m.set_message_user_is_recipient(received);
        if (received) {
            m.set_message_user_message_id(i + 1);
            m.set_message_user_user_id(kMe);
            m.set_message_user_properties(i % 2);
        }
    }
    return messages;
}

// Each message's addressees: two on TO, one on CC.
vd::SelectMessageUserReply addresseeRows(int messageId, bool withCc)
{
    vd::SelectMessageUserReply reply;
    for (int k = 0; k < 3; ++k) {
        const bool cc = k == 2;
        vd::Message *row = reply.add_message();
        row->set_message_user_message_id(messageId);
        row->set_message_user_field(cc ? vd::Message::CC : vd::Message::TO);
        *row->mutable_message_recipient() = user(1 + (messageId + k) % kUserCount);
    }
    if (!withCc)
        reply.mutable_message()->RemoveLast();
    return reply;
}

// The stand-in on loopback: the chain request gets the chain, an addressee
// look-up the rows of its message (of its field, when it names one).
class Server
{
public:
    Server()
    {
        m_server.setSessionKey(kKey);
        m_server.setSessionId(kSessionId);
        m_server.setRecording(false);
        m_server.on<vd::SelectMessageRequest, vd::SelectMessageReply>(
            common::Opcode::SelectMessage, [this](const vd::SelectMessageRequest &) { return m_chain; });
        m_server.on<vd::SelectMessageUserRequest, vd::SelectMessageUserReply>(
            common::Opcode::SelectMessageUser, [](const vd::SelectMessageUserRequest &request) {
                vd::SelectMessageUserReply all = addresseeRows(request.message_user_message_id(), true);
                if (!request.has_message_user_field())
                    return all;
                vd::SelectMessageUserReply reply;
                for (const vd::Message &row : all.message())
                    if (row.message_user_field() == request.message_user_field())
                        *reply.add_message() = row;
                return reply;
            });
        m_server.start();
        std::memcpy(Cryptographer::instance()->getEkey(), kKey.data(), kKey.size());
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        MessageDispatcher::setSessionId(kSessionId);
    }
    ~Server()
    {
        m_server.stop();
        std::memset(Cryptographer::instance()->getEkey(), 0, kKey.size());
    }

    // Set before a run only: the server's thread reads it.
    void setChain(const std::vector<vd::Message> &messages)
    {
        m_chain.Clear();
        for (const vd::Message &message : messages)
            *m_chain.add_message() = message;
    }

    const vd::SelectMessageReply &chain() const { return m_chain; }

private:
    StandInServer m_server;
    vd::SelectMessageReply m_chain;
};

Server &server()
{
    static Server instance;
    return instance;
}

// ---- Message list pane ----

const std::string &listing(int count)
{
    static std::map<int, std::string> bytes;
    std::string &entry = bytes[count];
    if (entry.empty()) {
        vd::SelectMessageReply reply;
        for (const vd::Message &message : makeMessages(count))
            *reply.add_message() = message;
        entry = reply.SerializeAsString();
    }
    return entry;
}

// The pane in a shown window, as the browser holds it.
struct ShownPane
{
    ShownPane()
    {
        window.setCentralWidget(pane);
        window.resize(1000, 700);
        window.show();
    }
    QMainWindow window;
    MessageBrowserMainPaneTreeWidget *pane = new MessageBrowserMainPaneTreeWidget(nullptr);
};

void fillPane(MessageBrowserMainPaneTreeWidget &pane, int count)
{
    pane.resetPane(kFolderId);
    vd::SelectMessageReply reply;
    reply.ParseFromString(listing(count));
    pane.addMessageItems(*reply.mutable_message());
    pane.viewport()->repaint();
}

// A plain tree in a shown window of the same size, five columns.
struct ShownTree
{
    ShownTree()
    {
        tree->setColumnCount(MessageBrowserMainPaneTreeWidget::ColumnCount);
        window.setCentralWidget(tree);
        window.resize(1000, 700);
        window.show();
    }
    QMainWindow window;
    QTreeWidget *tree = new QTreeWidget;
};

// The rows of a plain tree: the texts the pane shows (To names included),
// made before the run.
std::vector<QStringList> plainTexts(int count)
{
    std::vector<QStringList> texts;
    vd::SelectMessageReply reply;
    reply.ParseFromString(listing(count));
    const auto localDate = [](const std::string &iso) {
        return QString::fromStdString(DbTimestamp(iso).toLocalRfcString(nullptr));
    };
    for (const vd::Message &message : reply.message()) {
        const MessageReader reader(message);
        vd::Users to;
        const vd::SelectMessageUserReply rows = addresseeRows(message.message_id(), false);
        for (const vd::Message &row : rows.message())
            *to.add_user() = row.message_recipient();
        texts.push_back({FormatUserNames(to), QString::fromStdString(reader.senderDisplayNameAlphabetical()),
                         QString::fromStdString(reader.subject()), localDate(reader.creationDate()),
                         localDate(reader.modificationDate())});
    }
    return texts;
}

// The same rows in a plain tree: five texts, the icon, the record once, and
// the "Permissions" node with its nine check leaves; inserted at once and
// sorted once as the pane sorts them (Modified, descending), the last
// message of the listing made current as in the pane (with updates off, so
// that Qt does not measure every row above it for a repaint the end of the
// fill makes anyway); columns left as they are.
void fillTree(QTreeWidget &tree, int count, const std::vector<QStringList> &texts, const QIcon &icon)
{
    vd::SelectMessageReply reply;
    reply.ParseFromString(listing(count));
    QList<QTreeWidgetItem *> items;
    items.reserve(count);
    int row = 0;
    for (vd::Message &message : *reply.mutable_message()) {
        auto *item = new QTreeWidgetItem(texts[static_cast<std::size_t>(row++)]);
        item->setIcon(0, icon);
        QVariant value{QMetaType::fromType<vd::Message>()};
        static_cast<vd::Message *>(value.data())->Swap(&message);
        item->setData(0, Qt::UserRole, value);
        auto *permissions = new QTreeWidgetItem(item, QStringList(QStringLiteral("Permissions")));
        for (int leaf = 0; leaf < 9; ++leaf)
            (new QTreeWidgetItem(permissions, QStringList(QStringLiteral("Leaf %1").arg(leaf))))
                ->setCheckState(0, leaf % 2 ? Qt::Checked : Qt::Unchecked);
        items.append(item);
    }
    tree.addTopLevelItems(items);
    tree.sortItems(MessageBrowserMainPaneTreeWidget::ModifiedColumn, Qt::DescendingOrder);
    if (!items.isEmpty()) {
        tree.setUpdatesEnabled(false);
        tree.setCurrentItem(items.constLast());
        tree.setUpdatesEnabled(true);
    }
    tree.viewport()->repaint();
}

// The message ids of a tree's rows in their order, and the current row.
std::pair<std::vector<int>, int> rowsOf(const QTreeWidget &tree, int role)
{
    std::vector<int> ids;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        ids.push_back(tree.topLevelItem(i)->data(0, role).value<vd::Message>().message_id());
    return {ids, tree.indexOfTopLevelItem(tree.currentItem())};
}

// One fill timed: the widget is made and shown before, and goes once the
// heap it holds has been read.
template <typename Shown>
void measure(const std::function<void(Shown &)> &fill, std::vector<double> &times, std::vector<double> &heaps)
{
    auto shown = std::make_unique<Shown>();
    QCoreApplication::processEvents();
    const std::size_t before = sidebyside::heapInUse();
    const auto started = Clock::now();
    fill(*shown);
    const auto ended = Clock::now();
    heaps.push_back(sidebyside::heapAdded(before, sidebyside::heapInUse()));
    times.push_back(std::chrono::duration<double, std::milli>(ended - started).count());
}

// The window and the plain widget filled in turn, so that a change in the
// load of a shared machine falls on both alike; the counters are medians:
// window_ms, plain_ms, ratio (window/plain), window_heap_MiB, plain_heap_MiB.
template <typename Window, typename Plain>
void inTurn(benchmark::State &state, const std::function<void(Window &)> &window,
            const std::function<void(Plain &)> &plain)
{
    sidebyside::Turns turns;
    for (auto _ : state) {
        measure<Plain>(plain, turns.plainTimes, turns.plainHeaps);
        measure<Window>(window, turns.windowTimes, turns.windowHeaps);
        state.SetIterationTime((turns.plainTimes.back() + turns.windowTimes.back()) / 1000.0);
    }
    turns.report(state);
}

// The pane and the plain tree filled in turn. Before the run both are filled
// once and must end with the same rows in the same order and the same
// current row.
void BM_MessageListPane(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<QStringList> texts = plainTexts(count);
    const QIcon icon(QStringLiteral(":icons/32x32/mail_out.png"));
    const auto pane = [count](ShownPane &shown) { fillPane(*shown.pane, count); };
    const auto plain = [&](ShownTree &shown) { fillTree(*shown.tree, count, texts, icon); };
    {
        ShownPane shownPane;
        ShownTree shownTree;
        pane(shownPane);
        plain(shownTree);
        if (shownPane.pane->topLevelItemCount() != count)
            state.SkipWithError("the pane was not filled");
        else if (rowsOf(*shownPane.pane, MessageBrowserMainPaneTreeWidget::WorkingMessageRole) !=
                 rowsOf(*shownTree.tree, Qt::UserRole))
            state.SkipWithError("the plain tree does not end as the pane");
    }
    inTurn<ShownPane, ShownTree>(state, pane, plain);
}

// The same fill with its To names looked up to the last, one request each.
void BM_MessageListPaneNames(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    ShownPane shown;
    for (auto _ : state) {
        fillPane(*shown.pane, count);
        while (shown.pane->namesPending())
            QCoreApplication::processEvents();
        shown.pane->viewport()->repaint();
    }
}

// ---- Hostile subjects ----

// Subjects a sender chose to cost the list most, by kind.
enum HostileKind
{
    OneLetterWithManyMarks = 1, // one message's: one letter and 300,000 combining marks
    EveryOneWithMarks = 2,      // every message's: one letter and 2,000 marks
    EveryOneLong = 3,           // every message's: 20,000 letters
};

std::string hostileSubject(int kind, int index)
{
    const auto letterWithMarks = [](int marks) {
        std::string subject = "e";
        for (int i = 0; i < marks; ++i)
            subject += "\xCC\x81";
        return subject;
    };
    switch (kind) {
    case OneLetterWithManyMarks:
        return index == 0 ? letterWithMarks(300000) : std::string();
    case EveryOneWithMarks:
        return letterWithMarks(2000);
    case EveryOneLong:
        return std::string(20000, 'W');
    default:
        return std::string();
    }
}

// Ordinary words of the same size in bytes as `subject`.
std::string flatSubject(const std::string &subject)
{
    static const std::string words = "Quarterly report on the sales of the northern region ";
    std::string flat;
    while (flat.size() < subject.size())
        flat += words;
    flat.resize(subject.size());
    return flat;
}

// The listing of `count` messages with the subjects of `kind` where it gives
// one, or, when `flat`, ordinary words of the same size there; the plain
// listing's subjects elsewhere.
const std::string &hostileListing(int kind, int count, bool flat)
{
    static std::map<std::tuple<int, int, bool>, std::string> bytes;
    std::string &entry = bytes[{kind, count, flat}];
    if (entry.empty()) {
        vd::SelectMessageReply reply;
        int index = 0;
        for (vd::Message &message : makeMessages(count)) {
            const std::string subject = hostileSubject(kind, index++);
            if (!subject.empty())
                message.set_message_subject(flat ? flatSubject(subject) : subject);
            *reply.add_message() = message;
        }
        entry = reply.SerializeAsString();
    }
    return entry;
}

void fillPaneWith(MessageBrowserMainPaneTreeWidget &pane, const std::string &bytes)
{
    pane.resetPane(kFolderId);
    vd::SelectMessageReply reply;
    reply.ParseFromString(bytes);
    pane.addMessageItems(*reply.mutable_message());
    pane.viewport()->repaint();
}

// Another pane, so that inTurn tells the two fills apart.
struct ShownPlainPane : ShownPane
{
};

// The pane filled with a listing whose subjects are hostile (range 0 its
// kind, range 1 its size), in turn with the same pane filled with the same
// listing whose subjects are ordinary words of the same sizes: window_ms is
// the hostile fill, plain_ms the flat one; the other counters as for the
// list pane.
void BM_MessageListPaneHostileSubjects(benchmark::State &state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const std::string &hostile = hostileListing(kind, count, false);
    const std::string &plainListing = hostileListing(kind, count, true);
    const auto pane = [&hostile](ShownPane &shown) { fillPaneWith(*shown.pane, hostile); };
    const auto plain = [&plainListing](ShownPlainPane &shown) { fillPaneWith(*shown.pane, plainListing); };
    {
        ShownPane shown;
        pane(shown);
        if (shown.pane->topLevelItemCount() != count)
            state.SkipWithError("the pane was not filled");
    }
    inTurn<ShownPane, ShownPlainPane>(state, pane, plain);
}

// ---- Chain viewer ----

class ChainViewer : public MessageViewer
{
public:
    ChainViewer()
    {
        window.setCentralWidget(m_textReader);
        window.resize(800, 700);
        window.show();
    }
    TextReader *reader() const { return m_textReader; }
    QMainWindow window;
};

vd::Message chainHead(int count)
{
    std::vector<vd::Message> chain = makeMessages(count + 1);
    vd::Message head = chain.front();
    chain.erase(chain.begin());
    server().setChain(chain);
    return head;
}

// A plain text browser in a shown window, as the viewer's reader is.
struct ShownBrowser
{
    ShownBrowser()
    {
        window.setCentralWidget(browser);
        window.resize(800, 700);
        window.show();
    }
    QMainWindow window;
    QTextBrowser *browser = new QTextBrowser;
};

// The viewer shows the chain, look-ups included, and a plain text browser is
// given the same text at once, in turn, each in a fresh shown window; the
// counters are medians as for the list pane. Both show the chain once before
// the run, as the first text shown in a process costs both more.
void BM_ChainViewer(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const vd::Message head = chainHead(count);
    const auto viewer = [&head](ChainViewer &shown) {
        shown.displayMessageChain(head, false, false, false, false);
        shown.reader()->viewport()->repaint();
    };
    QString text;
    QString shownText;
    {
        ChainViewer shown;
        text = shown.getMessageChain(head, false, false, false, false).first;
        viewer(shown);
        shownText = shown.reader()->toPlainText();
    }
    const auto plain = [&text](ShownBrowser &shown) {
        shown.browser->setHtml(text);
        shown.browser->viewport()->repaint();
    };
    int shownRows = 0;
    {
        ChainViewer shown;
        viewer(shown);
        shownRows = shown.reader()->document()->blockCount();
    }
    {
        ShownBrowser shown;
        plain(shown);
        // The whole chain, row for row: a chain the viewer cut short or
        // flattened shows fewer.
        state.counters["window_rows"] = shownRows;
        state.counters["plain_rows"] = shown.browser->document()->blockCount();
        if (shownText.isEmpty() || shownText != shown.browser->toPlainText())
            state.SkipWithError("the viewer does not show the plain browser's text");
    }
    inTurn<ChainViewer, ShownBrowser>(state, viewer, plain);

    // The chain's TO and CC look-ups alone, made as the viewer makes them:
    // the share of the window's time that is round trips to the server.
    std::vector<double> lookUpTimes;
    for (int turn = 0; turn < 3; ++turn) {
        std::vector<int> ids;
        for (const vd::Message &message : server().chain().message())
            ids.push_back(message.message_id());
        const std::size_t chainLength = ids.size();
        const auto started = Clock::now();
        AddresseeLookUps lookUps(std::move(ids));
        for (std::size_t i = 0; i < chainLength; ++i)
            lookUps.at(i);
        lookUpTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    state.counters["lookups_ms"] = sidebyside::median(lookUpTimes);

    // The window's other shares: the chain's text made (look-ups included)
    // and the text admitted as a chain, each alone.
    std::vector<double> textTimes;
    std::vector<double> admitTimes;
    for (int turn = 0; turn < 3; ++turn) {
        ChainViewer shown;
        auto started = Clock::now();
        const QString chainText = shown.getMessageChain(head, false, false, false, false).first;
        textTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        started = Clock::now();
        const outsidehtml::AdmittedHtml admitted = outsidehtml::AdmitChain(chainText);
        admitTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        benchmark::DoNotOptimize(admitted.html().size());
    }
    state.counters["chain_text_ms"] = sidebyside::median(textTimes);
    state.counters["admit_ms"] = sidebyside::median(admitTimes);

    // The last share: the admitted chain set into the reader and painted,
    // in turn with the plain browser given the text before the gate.
    const outsidehtml::AdmittedHtml admitted = outsidehtml::AdmitChain(text);
    state.counters["admitted_unchanged"] = admitted.html() == text ? 1 : 0;
    std::vector<double> layoutTimes;
    std::vector<double> plainLayoutTimes;
    for (int turn = 0; turn < 3; ++turn) {
        {
            ShownBrowser shown;
            QCoreApplication::processEvents();
            const auto started = Clock::now();
            plain(shown);
            plainLayoutTimes.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
        ChainViewer shown;
        QCoreApplication::processEvents();
        const auto started = Clock::now();
        shown.reader()->setHtml(admitted);
        shown.reader()->viewport()->repaint();
        layoutTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    state.counters["layout_ms"] = sidebyside::median(layoutTimes);
    state.counters["plain_layout_ms"] = sidebyside::median(plainLayoutTimes);
}

BENCHMARK(BM_MessageListPane)->Arg(1000)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageListPane)->Arg(10000)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageListPaneNames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageListPaneHostileSubjects)
    ->Args({OneLetterWithManyMarks, 1000})
    ->Args({EveryOneWithMarks, 1000})
    ->Args({EveryOneLong, 1000})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainViewer)->Arg(1000)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainViewer)->Arg(10000)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    schema::registerRecordMetaTypes();
    vd::User me = user(kMe);
    me.set_user_message_folder_id(kFolderId);
    Registry::instance().setUser(me);
    server();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
