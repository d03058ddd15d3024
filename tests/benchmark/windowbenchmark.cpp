// What filling the client's windows costs, each next to its plain widget in
// the same run: the window takes its whole road from the server's reply
// (the stand-in answers on the loopback and the window is timed from when
// its first reply starts on its way, or the manager is handed the reply as
// the bus hands it) and the plain widget is a QTreeWidget, QListWidget or
// QTableWidget given the same rows once (the member list and the search
// results: the same texts from the same reply bytes, and no record).
// The two are timed in turn, so that a change in the load of a shared
// machine falls on both alike, each until it has painted (its show and
// its updates handled); its heap is read once it has painted, still alive.
// The counters are medians over the iterations (11 a side, at N and N/10):
//   window_ms, plain_ms and ratio (window/plain) for the fill,
//   window_heap_MiB, plain_heap_MiB and heap_ratio for what the filled
//   widget holds.
// The keystroke rows type one character at the end of a document of 100 KiB
// and of 1 MiB (the most a body may hold) in the document editor and in a
// plain QTextEdit, each timed until it has painted the character; besides,
// both_bars_ms and ratio_to_both_bars for a plain QTextEdit with both scroll
// bars always on, as the document editor has them, left to Qt's own fitting.
// Run one window to a process, as the windows share the process's caches:
//   window_benchmark --benchmark_filter=BM_UserGroupMembers/
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmark/sidebyside.h"
#include "core/lib/registry.h"
#include "database/lib/dbid.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/folderdocumentsearchdialog.h"
#include "gui/list/listitem.h"
#include "gui/text/abstracttexteditor.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "product/client/applicationcomponent.h"
#include "product/client/manager/documentkeyringmanager.h"
#include "product/client/manager/folderkeyringmanager.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/documentkeysview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "product/client/view/message/messagebrowsersidepanetreewidget.h"
#include "product/client/view/usergroup/usergroupbrowserview.h"
#include "product/client/view/usergroup/usergroupsidepanetreewidget.h"
#include "resources/resources.h"
#include "schema/metatypes.h"
#include "security/cryptographer.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "support/isolatedsettings.h"
#include "support/standinserver.h"

namespace vd = vuka::data;

namespace {

using Clock = std::chrono::steady_clock;

const StandInServer::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int kUserId = 42;
constexpr int kFolderId = 100;
constexpr int kMessageFolderId = 200;
constexpr int kDocumentId = 300;
constexpr char kKeyIcon[] = ":icons/32x32/key.png";
constexpr char kUserIcon[] = ":icons/32x32/user.png";
constexpr char kGroupIcon[] = ":icons/32x32/users_star.png";
constexpr char kFolderIcon[] = ":icons/32x32/folder3.png";

// A filled widget kept alive until its heap has been read; whatever the
// fill leaves behind goes when the holder does.
using Holder = std::shared_ptr<void>;

template <typename Widget>
Holder hold(Widget *widget)
{
    return Holder(widget, [](Widget *w) {
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

// When the stand-in's first reply of a fill started on its way, written and
// encrypted (unset: none did). A window that asks for its rows is timed from
// its reply, as the plain widget is given the rows; the stand-in answers on
// its own thread.
std::atomic<Clock::rep> firstAnswer{0};

void noteAnswer()
{
    Clock::rep unset = 0;
    firstAnswer.compare_exchange_strong(unset, Clock::now().time_since_epoch().count());
}

// The window's fill and the plain widget's, timed in turn; the heap each
// holds once filled.
void compare(benchmark::State &state, const std::function<Holder()> &window,
             const std::function<Holder()> &plain)
{
    sidebyside::Turns turns;
    const auto measure = [](const std::function<Holder()> &fill, std::vector<double> &times,
                            std::vector<double> &heaps) {
        const std::size_t before = sidebyside::heapInUse();
        firstAnswer = 0;
        auto started = Clock::now();
        Holder filled = fill();
        sidebyside::settle();
        const auto ended = Clock::now();
        if (const Clock::rep answered = firstAnswer.load(); answered != 0)
            started = Clock::time_point(Clock::duration(answered));
        // Read with the widget alive and painted, as the user has it.
        heaps.push_back(sidebyside::heapAdded(before, sidebyside::heapInUse()));
        filled.reset();
        const double ms = std::chrono::duration<double, std::milli>(ended - started).count();
        times.push_back(ms);
        return ms;
    };
    for (auto _ : state) {
        const double plainMs = measure(plain, turns.plainTimes, turns.plainHeaps);
        const double windowMs = measure(window, turns.windowTimes, turns.windowHeaps);
        state.SetIterationTime((plainMs + windowMs) / 1000.0);
    }
    turns.report(state);
}

// ---- Records ----

vd::User user(int id)
{
    vd::User u;
    u.set_user_id(id);
    u.set_user_first_name("First" + std::to_string(id));
    u.set_user_last_name("Last" + std::to_string(id));
    return u;
}

void describe(vd::SecurityDescriptor &descriptor, int i)
{
    descriptor.set_active(0x7fffu ^ static_cast<unsigned>(i % 7 << 1));
    descriptor.set_active_region("Region");
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:00:00");
    descriptor.set_permissions(0xfffu ^ static_cast<unsigned>(i % 5));
    descriptor.set_session_duration(3600);
    descriptor.set_expiration_date("2030-01-15 05:00:00");
}

vd::DocumentKey documentKey(int i)
{
    vd::DocumentKey key;
    vd::Document *document = key.mutable_document_key_document();
    document->set_document_id(kDocumentId);
    document->set_document_name("Document " + std::to_string(i));
    *key.mutable_document_key_user() = user(1000 + i);
    *key.mutable_document_key_owner() = user(kUserId);
    key.set_document_key_document_revision("2025-06-01 12:00:00");
    describe(*key.mutable_document_key_security_descriptor(), i);
    return key;
}

vd::FolderKey folderKey(int i)
{
    vd::FolderKey key;
    vd::Folder *folder = key.mutable_folder_key_folder();
    folder->set_folder_id(kFolderId);
    folder->set_folder_name("Folder " + std::to_string(i));
    *key.mutable_folder_key_user() = user(1000 + i);
    *key.mutable_folder_key_owner() = user(kUserId);
    describe(*key.mutable_folder_key_security_descriptor(), i);
    return key;
}

std::string dbTime(int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "20%02d-%02d-%02d %02d:%02d:%02d", 10 + i % 15, 1 + i % 12, 1 + i % 28,
                  i % 24, i % 60, (i * 7) % 60);
    return text;
}

// ---- The plain widgets ----

// A key row as the trees show one: the texts, an icon, the key, the master
// box and three groups of check rows; the columns fitted once.
template <typename Key>
Holder plainKeyTree(const std::vector<Key> &keys, int columns, int activeColumn)
{
    auto *window = new QMainWindow;
    auto *tree = new QTreeWidget;
    window->setCentralWidget(tree);
    tree->setColumnCount(columns);
    tree->setAlternatingRowColors(true);
    const QIcon icon = iconcache::Icon(kKeyIcon);
    static const int GroupSizes[] = {8, 7, 12};
    for (const Key &key : keys) {
        auto *row = new QTreeWidgetItem;
        for (int column = 0; column < columns; ++column)
            if (column != activeColumn)
                row->setText(column, QStringLiteral("Cell %1").arg(column));
        row->setIcon(0, icon);
        row->setData(0, Qt::UserRole, QVariant::fromValue(key));
        row->setData(0, Qt::UserRole + 1, QVariant::fromValue(key));
        row->setCheckState(activeColumn, Qt::Checked);
        for (const int size : GroupSizes) {
            auto *group = new QTreeWidgetItem(row);
            group->setText(0, QStringLiteral("Group"));
            for (int i = 0; i < size; ++i) {
                auto *check = new QTreeWidgetItem(group);
                check->setText(0, QStringLiteral("Check"));
                check->setCheckState(0, i % 2 ? Qt::Checked : Qt::Unchecked);
            }
        }
        tree->addTopLevelItem(row);
    }
    for (int column = 0; column < columns; ++column)
        tree->resizeColumnToContents(column);
    window->show();
    return hold(window);
}

// Top-level items (or the children of one root item) with a text, an icon
// and the record.
template <typename Record, typename Name>
Holder plainTree(const std::vector<Record> &records, const char *icon, int role, Name name, bool underRoot)
{
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    QTreeWidgetItem *parent = tree->invisibleRootItem();
    if (underRoot) {
        parent = new QTreeWidgetItem(tree);
        parent->setExpanded(true);
    }
    const QIcon shared = iconcache::Icon(icon);
    for (const Record &record : records) {
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, QString::fromStdString(name(record)));
        item->setIcon(0, shared);
        item->setData(0, role, QVariant::fromValue(record));
    }
    tree->show();
    return hold(tree);
}

// ---- The stand-in ----

// The session the client and the stand-in share, as after a log-on.
constexpr int kWindowSessionId = 8080;

class Server
{
public:
    Server()
    {
        m_server.setSessionKey(kKey);
        m_server.setSessionId(kWindowSessionId);
        m_server.setRecording(false);
        m_server.setSendingObserver(noteAnswer);
        m_server.start();
        std::memcpy(Cryptographer::instance()->getEkey(), kKey.data(), kKey.size());
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        // Requests go out only under a live session: its id and key.
        MessageDispatcher::setSessionId(kWindowSessionId);
    }
    ~Server()
    {
        MessageDispatcher::setSessionId(DbId::m_NullId);
        std::memset(Cryptographer::instance()->getEkey(), 0, kKey.size());
    }

    // Every request of that operation is answered with this reply.
    void answer(int majorOpcode, const google::protobuf::MessageLite &reply)
    {
        m_server.setHandler(majorOpcode,
                            [body = std::make_shared<const std::string>(reply.SerializeAsString())](
                                const std::string &, const StandInServer::Received &) {
                                return StandInServer::Reply{0, 0, *body};
                            });
    }

private:
    StandInServer m_server;
};

// ---- Keyrings and key lists ----

template <typename View>
View *openedView()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *view = qobject_cast<View *>(widget))
            return view;
    return nullptr;
}

// The keyring its manager opens on the reply to the browser's request, as
// the bus hands it over, next to a plain tree of the same keys.
template <typename Manager, typename View, typename Key>
void compareKeyring(benchmark::State &state, const std::vector<Key> &keys, common::Opcode majorOpcode,
                    common::Opcode minorOpcode, const std::string &requestBytes,
                    const std::string &replyBytes, int columns)
{
    ApplicationComponent component;
    auto *manager = new Manager(&component);
    compare(
        state,
        [&] {
            manager->processReply(majorOpcode, minorOpcode, requestBytes, replyBytes);
            auto *view = openedView<View>();
            if (view == nullptr || view->tree()->topLevelItemCount() != static_cast<int>(keys.size()))
                state.SkipWithError("the keyring was not filled");
            return hold(view);
        },
        [&] { return plainKeyTree(keys, columns, 1); });
}

void BM_DocumentKeyring(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<vd::DocumentKey> keys;
    vd::SelectDocumentKeyReply reply;
    for (int i = 0; i < count; ++i)
        keys.push_back(*reply.add_document_key() = documentKey(i));
    vd::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(kDocumentId);
    request.set_document_key_document_name("Plan");
    compareKeyring<DocumentKeyringManager, DocumentKeyringView>(
        state, keys, common::Opcode::SelectDocumentKey, common::Opcode::OpenDocumentKeyring,
        request.SerializeAsString(), reply.SerializeAsString(), 7);
}
BENCHMARK(BM_DocumentKeyring)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FolderKeyring(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<vd::FolderKey> keys;
    vd::SelectFolderKeyReply reply;
    for (int i = 0; i < count; ++i)
        keys.push_back(*reply.add_folder_key() = folderKey(i));
    vd::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(kFolderId);
    request.set_folder_key_folder_name("Projects");
    compareKeyring<FolderKeyringManager, FolderKeyringView>(
        state, keys, common::Opcode::SelectFolderKey, common::Opcode::OpenFolderKeyring,
        request.SerializeAsString(), reply.SerializeAsString(), 6);
}
BENCHMARK(BM_FolderKeyring)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DocumentKeysList(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<vd::DocumentKey> keys;
    vd::SelectDocumentKeyReply reply;
    // The keys the user holds: each granted to her.
    for (int i = 0; i < count; ++i) {
        vd::DocumentKey key = documentKey(i);
        *key.mutable_document_key_user() = user(kUserId);
        keys.push_back(*reply.add_document_key() = key);
    }
    Server server;
    server.answer(common::Opcode::SelectDocumentKey, reply);
    compare(
        state,
        [&] {
            auto *view = new DocumentKeysView;
            view->show();
            if (view->tree()->topLevelItemCount() != count)
                state.SkipWithError("the list was not filled");
            return hold(view);
        },
        [&] { return plainKeyTree(keys, 8, 3); });
}
BENCHMARK(BM_DocumentKeysList)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- User groups ----

void BM_UserGroupMembers(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    vd::SelectUserGroupReply groups;
    vd::UserGroup *group = groups.add_user_group();
    group->set_user_group_group_id(1);
    group->set_user_group_user_id(kUserId);
    group->set_user_group_name("Team");
    vd::SelectUserGroupUserReply members;
    for (int i = 0; i < count; ++i) {
        vd::UserGroupUser *member = members.add_user_group_user();
        *member->mutable_user_group() = *group;
        *member->mutable_user() = user(1000 + i);
    }
    const std::string memberBytes = members.SerializeAsString();
    Server server;
    server.answer(common::Opcode::SelectUserGroup, groups);
    server.answer(common::Opcode::SelectUserGroupUser, members);
    // The window is open on its groups, as the user has it, and the fill is
    // the group chosen: from the members' reply to the list painted. The
    // plain list waits in a shown window of its own.
    auto *view = new UserGroupBrowserView;
    view->show();
    sidebyside::settle();
    QTreeWidget *groupPane = view->sidePane();
    QTreeWidgetItem *team = groupPane->topLevelItemCount() > 0 ? groupPane->topLevelItem(0) : nullptr;
    QMainWindow plainWindow;
    auto *list = new QListWidget;
    plainWindow.setCentralWidget(list);
    plainWindow.show();
    const QIcon icon = iconcache::Icon(kUserIcon);
    sidebyside::Turns turns;
    const auto timed = [](const std::function<void()> &fill, std::vector<double> &times,
                          std::vector<double> &heaps) {
        sidebyside::settle();
        const std::size_t before = sidebyside::heapInUse();
        firstAnswer = 0;
        auto started = Clock::now();
        fill();
        sidebyside::settle();
        const auto ended = Clock::now();
        if (const Clock::rep answered = firstAnswer.load(); answered != 0)
            started = Clock::time_point(Clock::duration(answered));
        heaps.push_back(sidebyside::heapAdded(before, sidebyside::heapInUse()));
        times.push_back(std::chrono::duration<double, std::milli>(ended - started).count());
    };
    for (auto _ : state) {
        list->clear();
        timed(
            [&] {
                // The same texts from the same reply bytes, and the icon.
                vd::SelectUserGroupUserReply reply;
                reply.ParseFromString(memberBytes);
                for (const vd::UserGroupUser &member : reply.user_group_user()) {
                    const vd::User &u = member.user();
                    auto *item = new QListWidgetItem(
                        QString::fromStdString(u.user_last_name() + ", " + u.user_first_name()), list);
                    item->setIcon(icon);
                }
            },
            turns.plainTimes, turns.plainHeaps);
        groupPane->clearSelection();
        view->mainPane()->clear();
        timed([&] { groupPane->setCurrentItem(team); }, turns.windowTimes, turns.windowHeaps);
        if (view->mainPane()->count() != count)
            state.SkipWithError("the members were not listed");
        state.SetIterationTime((turns.plainTimes.back() + turns.windowTimes.back()) / 1000.0);
    }
    turns.report(state);
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    delete view;
}
BENCHMARK(BM_UserGroupMembers)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UserGroupTree(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    vd::SelectUserGroupReply reply;
    std::vector<vd::UserGroup> groups;
    for (int i = 0; i < count; ++i) {
        vd::UserGroup *group = reply.add_user_group();
        group->set_user_group_group_id(i + 1);
        group->set_user_group_user_id(kUserId);
        group->set_user_group_name("Group " + std::to_string(i));
        groups.push_back(*group);
    }
    Server server;
    server.answer(common::Opcode::SelectUserGroup, reply);
    compare(
        state,
        [&] {
            auto *tree = new UserGroupSidePaneTreeWidget;
            tree->show();
            if (tree->topLevelItemCount() != count)
                state.SkipWithError("the groups were not listed");
            return hold(tree);
        },
        [&] {
            return plainTree(
                groups, kGroupIcon, ItemRole::UserGroup,
                [](const vd::UserGroup &g) -> const std::string & { return g.user_group_name(); }, false);
        });
}
BENCHMARK(BM_UserGroupTree)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- Message folders ----

void BM_MessageFolderTree(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<vd::MessageFolder> folders;
    for (int i = 0; i < count; ++i) {
        vd::MessageFolder folder;
        folder.set_message_folder_id(kMessageFolderId + 1 + i);
        folder.set_message_folder_parent_id(kMessageFolderId);
        folder.set_message_folder_user_id(kUserId);
        folder.set_message_folder_name("Folder " + std::to_string(i));
        folders.push_back(folder);
    }
    compare(
        state,
        [&] {
            auto *tree = new MessageBrowserSidePaneTreeWidget(nullptr);
            tree->showPane();
            for (const vd::MessageFolder &folder : folders)
                tree->addMessageFolderItem(folder);
            if (tree->topLevelItem(0)->childCount() != count)
                state.SkipWithError("the folders were not listed");
            return hold(tree);
        },
        [&] {
            return plainTree(
                folders, kFolderIcon, ItemRole::MessageFolder,
                [](const vd::MessageFolder &f) -> const std::string & { return f.message_folder_name(); },
                true);
        });
}
BENCHMARK(BM_MessageFolderTree)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- Document search ----

void BM_DocumentSearchResults(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    vd::SelectDocumentReply reply;
    for (int i = 0; i < count; ++i) {
        vd::Document *document = reply.add_document();
        document->set_document_id(i + 1);
        document->set_document_folder_id(kFolderId);
        document->set_document_name("Document " + std::to_string(i));
        document->set_document_creation_date(dbTime(i));
        document->set_document_modification_date(dbTime(i + 7));
    }
    const std::string replyBytes = reply.SerializeAsString();
    Server server;
    server.answer(common::Opcode::SelectDocument, reply);
    vd::Folder folder;
    folder.set_folder_id(kFolderId);
    folder.set_folder_name("Projects");
    compare(
        state,
        [&] {
            auto *dialog = new FolderDocumentSearchDialog(folder, nullptr);
            dialog->show();
            dialog->search();
            if (dialog->results()->rowCount() != count)
                state.SkipWithError("the results were not listed");
            return hold(dialog);
        },
        [&] {
            // The same texts from the same reply bytes.
            auto *table = new QTableWidget;
            table->setColumnCount(3);
            table->show();
            vd::SelectDocumentReply parsed;
            parsed.ParseFromString(replyBytes);
            table->setRowCount(parsed.document_size());
            for (int row = 0; row < parsed.document_size(); ++row) {
                const vd::Document &document = parsed.document(row);
                table->setItem(row, 0,
                               new QTableWidgetItem(QString::fromStdString(document.document_name())));
                table->setItem(
                    row, 1, new QTableWidgetItem(QString::fromStdString(document.document_creation_date())));
                table->setItem(
                    row, 2,
                    new QTableWidgetItem(QString::fromStdString(document.document_modification_date())));
            }
            table->setSortingEnabled(true);
            table->resizeColumnsToContents();
            return hold(table);
        });
}
BENCHMARK(BM_DocumentSearchResults)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- A keystroke ----

// Paragraphs of plain words, as many as fit in the given bytes of body: a
// body over the limit would show only its stand-in words, read-only.
std::string bigBody(std::size_t bytes)
{
    std::string body;
    for (int paragraph = 1;; ++paragraph) {
        const std::string next = "<p>Paragraph " + std::to_string(paragraph) +
                                 " holds a line of ordinary words that the editor lays out and the reader "
                                 "scrolls past.</p>";
        if (body.size() + next.size() > bytes)
            return body;
        body += next;
    }
}

double typeAtEnd(QTextEdit *edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    const auto started = Clock::now();
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    // The keystroke is done for the user once the editor has painted it.
    sidebyside::settle();
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

void BM_KeystrokeAtEnd(benchmark::State &state)
{
    const std::string body = bigBody(static_cast<std::size_t>(state.range(0)) * 1024);
    vd::Document document;
    document.set_document_id(kDocumentId);
    document.set_document_folder_id(kFolderId);
    document.set_document_name("Plan");
    document.set_document_body(body);
    document.mutable_document_security_descriptor()->set_permissions(0xffffffffu);
    // A window of a size people work in; the plain editor gets the size the
    // document editor's text pane gets in it, so both lay the text out in
    // lines of the same width.
    auto *view = new DocumentEditorView(document, nullptr);
    view->resize(1200, 900);
    view->show();
    sidebyside::settle();
    QTextEdit *editor = view->getEditor();
    if (editor->isReadOnly()) {
        state.SkipWithError("the editor shows the body read-only");
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        delete view;
        return;
    }
    auto *plain = new QTextEdit;
    plain->setHtml(QString::fromStdString(body));
    plain->resize(editor->size());
    plain->show();
    // The same plain editor with both scroll bars always on, as the
    // document editor keeps them: left to Qt, the bars are fitted again at
    // each keystroke and their containers raised in turn, which repaints
    // both bars and what lies under them; the document editor fits them
    // only when the document outgrows them, and this row shows what that
    // spares it.
    auto *barred = new QTextEdit;
    barred->setHtml(QString::fromStdString(body));
    barred->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    barred->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    barred->resize(editor->size());
    barred->show();
    sidebyside::settle();
    sidebyside::Turns turns;
    std::vector<double> barredTimes;
    for (auto _ : state) {
        const double plainMs = typeAtEnd(plain);
        const double barredMs = typeAtEnd(barred);
        const double windowMs = typeAtEnd(editor);
        turns.plainTimes.push_back(plainMs);
        barredTimes.push_back(barredMs);
        turns.windowTimes.push_back(windowMs);
        state.SetIterationTime((plainMs + windowMs) / 1000.0);
    }
    turns.report(state);
    state.counters["both_bars_ms"] = sidebyside::median(barredTimes);
    state.counters["ratio_to_both_bars"] =
        sidebyside::median(turns.windowTimes) / sidebyside::median(barredTimes);
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    delete barred;
    delete plain;
    delete view;
}
BENCHMARK(BM_KeystrokeAtEnd)
    ->Arg(100)
    ->Arg(1024)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    resources::registerClientResources();
    schema::registerRecordMetaTypes();
    const IsolatedSettings settings;
    vd::User self = user(kUserId);
    self.set_user_folder_id(kFolderId);
    self.set_user_message_folder_id(kMessageFolderId);
    Registry::instance().setUser(self);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
