// The doors as another program on the display sees them: a second X client
// (x11peer) reads the clipboard and the X11 selection after every road a
// user has, and reads a drag as a drop target does, while it runs and at the
// drop. Protected text reaches it only through an audited copy, and a drag
// that handed text over is audited once, also when the window ended under
// the drag.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDrag>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "endingeditortest.h"
#include "gui/textdoor.h"
#include "support/client/busrecorder.h"
#include "support/textroads.h"

#include "logeventcopydocumenttoclipboardrequest3.pb.h"

namespace {

constexpr int PeerWaitMs = 20000;
const QString Before = QStringLiteral("before");
// Where the other program's drop target lies, clear of the client's windows.
const QRect TargetArea(900, 100, 300, 300);

// One line the other program printed: "text <hex>" is text, "none" none.
std::optional<QString> textOf(const QByteArray &line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() == 2 && words.at(0) == "text")
        return QString::fromUtf8(QByteArray::fromHex(words.at(1)));
    return std::nullopt;
}

// The other program, run beside this one; this one's loop runs while it
// waits, so that the client answers what the other program asks.
class Peer
{
public:
    explicit Peer(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(X11PEER_PROGRAM));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
    }

    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(PeerWaitMs);
        }
    }

    // The next line it prints that begins with `word`, or nothing when it
    // prints none in time.
    std::optional<QByteArray> lineStarting(const QByteArray &word)
    {
        const QDeadlineTimer deadline(PeerWaitMs);
        for (;;) {
            m_output += m_process.readAllStandardOutput();
            while (m_output.contains('\n')) {
                const qsizetype end = m_output.indexOf('\n');
                const QByteArray line = m_output.left(end);
                m_output.remove(0, end + 1);
                if (line.startsWith(word))
                    return line.mid(word.size()).trimmed();
            }
            if (deadline.hasExpired() ||
                (m_process.state() == QProcess::NotRunning && m_process.bytesAvailable() == 0))
                return std::nullopt;
            QTest::qWait(10);
        }
    }

    // Every line it printed until it ended.
    QList<QByteArray> rest()
    {
        QList<QByteArray> lines;
        while (const std::optional<QByteArray> line = lineStarting(QByteArray()))
            lines.append(*line);
        return lines;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

struct Selections
{
    std::optional<QString> clipboard;
    std::optional<QString> primary;
};

// The clipboard and the X11 selection as the other program reads them.
Selections readByPeer()
{
    Peer peer({QStringLiteral("read"), QStringLiteral("CLIPBOARD"), QStringLiteral("PRIMARY")});
    const QList<QByteArray> lines = peer.rest();
    if (lines.size() != 2) {
        ADD_FAILURE() << "the other program read nothing";
        return {};
    }
    return {textOf(lines.at(0)), textOf(lines.at(1))};
}

bool holdsSecret(const std::optional<QString> &text)
{
    return text && (text->contains(QStringLiteral("secret")) || text->contains(QStringLiteral("words")));
}

class TextDoorRoadsTest : public EndingEditorTest
{
protected:
    void SetUp() override
    {
        EndingEditorTest::SetUp();
        ASSERT_TRUE(QApplication::clipboard()->supportsSelection()) << "needs an X11 display";
    }

    void TearDown() override
    {
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        QApplication::clipboard()->clear(QClipboard::Selection);
        EndingEditorTest::TearDown();
    }

    static void resetSelections()
    {
        QApplication::clipboard()->setText(Before, QClipboard::Clipboard);
        QApplication::clipboard()->setText(Before, QClipboard::Selection);
    }
};

// The copy audits a window sent, by their sizes.
std::vector<int> copyAudits(const BusRecorder &requests)
{
    std::vector<int> sizes;
    for (const BusRecorder::Heard &heard : requests.heard()) {
        if (heard.kind != "request" || heard.majorOpcode != common::Opcode::LogEventCopyDocumentToClipboard)
            continue;
        vuka::data::LogEventCopyDocumentToClipboardRequest body;
        EXPECT_TRUE(body.ParseFromString(heard.request));
        sizes.push_back(body.size());
    }
    return sizes;
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, const QPoint &global,
               Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses on `at` in `source` and moves away, which starts a drag of what is
// selected there; inside the drag the pointer goes to the other program's
// target, `during` runs once it has read what is dragged, and the button is
// released there unless `during` ended the drag. Returns, when the press, the
// move and the release are all over, what the target read during the drag;
// nothing when no drag started.
std::optional<QString> dragToPeer(QWidget *source, const QPoint &at, Peer &target,
                                  const std::function<void()> &during)
{
    const QPoint global = TargetArea.center();
    bool done = false;
    std::optional<QString> read;
    QTimer::singleShot(200, [&] {
        QPointer<QWidget> receiver(source);
        for (int step = 0; step < 3 && receiver; ++step) {
            sendMouse(receiver, QEvent::MouseMove, receiver->mapFromGlobal(global), global, Qt::NoButton,
                      Qt::LeftButton);
            QTest::qWait(50);
        }
        // With no drag there is nothing for the target to read.
        const auto dragRuns = [&receiver] {
            return receiver && receiver->window()->findChild<QDrag *>() != nullptr;
        };
        if (!dragRuns()) {
            done = true;
            return;
        }
        if (const std::optional<QByteArray> line = target.lineStarting("during")) {
            read = textOf(*line);
            if (during)
                during();
        }
        if (dragRuns()) {
            sendMouse(receiver, QEvent::MouseMove, receiver->mapFromGlobal(global), global, Qt::NoButton,
                      Qt::LeftButton);
            QTest::qWait(50);
            sendMouse(receiver, QEvent::MouseButtonRelease, receiver->mapFromGlobal(global), global,
                      Qt::LeftButton, Qt::NoButton);
        }
        done = true;
    });
    const QPointer<QWidget> guard(source);
    sendMouse(source, QEvent::MouseButtonPress, at, source->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton);
    const QPoint away = at + QPoint(QApplication::startDragDistance() * 3, 0);
    sendMouse(source, QEvent::MouseMove, away, source->mapToGlobal(away), Qt::NoButton, Qt::LeftButton);
    // A drag that never started leaves the timer to fire here.
    const QDeadlineTimer deadline(PeerWaitMs);
    while (!done && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_TRUE(done);
    if (guard)
        sendMouse(guard, QEvent::MouseButtonRelease, away, guard->mapToGlobal(away), Qt::LeftButton,
                  Qt::NoButton);
    QApplication::processEvents();
    return read;
}

} // namespace

// Every road a user has, on every widget kind, read by the other program:
// behind a closed door nothing of the text reaches the clipboard or the X11
// selection, whatever the menu offers; the user's own text reaches it as Qt
// hands it over, which shows that the roads and the reading are real.
TEST_F(TextDoorRoadsTest, AnotherProgramReadsNothingOfAClosedWidget)
{
    enum class Door
    {
        Closed,
        Own
    };
    for (const Door door : {Door::Closed, Door::Own}) {
        for (const textroads::WidgetKind &kind : textroads::WidgetKinds()) {
            const std::string doorName = door == Door::Closed ? "closed " : "own ";
            SCOPED_TRACE(doorName + kind.name);
            const struct
            {
                std::string name;
                std::function<void(QWidget *)> road;
            } roads[] = {
                {"copy key",
                 [](QWidget *w) {
                     textroads::SelectEverything(w);
                     textroads::PressKey(w, QKeySequence::Copy);
                 }},
                {"cut key",
                 [](QWidget *w) {
                     textroads::SelectEverything(w);
                     textroads::PressKey(w, QKeySequence::Cut);
                 }},
                {"select-all key, then copy key",
                 [](QWidget *w) {
                     textroads::PressKey(w, QKeySequence::SelectAll);
                     textroads::PressKey(w, QKeySequence::Copy);
                 }},
            };
            bool anyOut = false;
            const auto check = [&](const std::string &road, const std::function<void(QWidget *)> &take) {
                SCOPED_TRACE(road);
                std::unique_ptr<QWidget> widget(kind.make());
                if (door == Door::Closed)
                    textdoor::Close(*widget);
                else
                    textdoor::Own(*widget);
                widget->setGeometry(620, 120, 300, 100);
                widget->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
                widget->activateWindow();
                widget->setFocus();
                resetSelections();
                take(widget.get());
                const Selections read = readByPeer();
                if (door == Door::Closed) {
                    EXPECT_FALSE(holdsSecret(read.clipboard))
                        << read.clipboard.value_or(QString()).toStdString();
                    EXPECT_FALSE(holdsSecret(read.primary)) << read.primary.value_or(QString()).toStdString();
                }
                anyOut = anyOut || holdsSecret(read.clipboard) || holdsSecret(read.primary);
            };
            for (const auto &road : roads)
                check(road.name, road.road);
            std::unique_ptr<QWidget> probe(kind.make());
            if (door == Door::Closed)
                textdoor::Close(*probe);
            else
                textdoor::Own(*probe);
            probe->show();
            const QStringList entries = textroads::MenuEntries(probe.get());
            probe.reset();
            for (int i = 0; i < entries.size(); ++i)
                check("menu entry " + entries.at(i).toStdString(), [i](QWidget *w) {
                    textroads::SelectEverything(w);
                    textroads::TriggerMenuEntry(w, i);
                });
            if (door == Door::Own) {
                EXPECT_TRUE(anyOut) << "no road took the user's own text out";
            }
        }
    }
}

// The audited door as the other program sees it: in the editor window,
// every entry of the editor's context menu and every key hands the selection
// to the clipboard only through the audited copy or cut, each with one copy
// audit, and selecting offers the X11 selection nothing.
TEST_F(TextDoorRoadsTest, AnAuditedEditorHandsOutOnlyWithItsAudit)
{
    const QString text = QStringLiteral("one two three");
    const QString selected = QStringLiteral("one two");
    QPointer<DocumentEditorView> editor = openEditor();
    ASSERT_TRUE(editor);
    DocumentEditor *pane = editor->getEditor();
    BusRecorder requests;
    requests.listenTo(editor.data());
    const auto select = [pane, &selected] {
        QTextCursor selection(pane->document());
        selection.setPosition(0);
        selection.setPosition(static_cast<int>(selected.size()), QTextCursor::KeepAnchor);
        pane->setTextCursor(selection);
    };
    struct Road
    {
        std::string name;
        std::function<void()> take;
        bool handsOut;
    };
    std::vector<Road> roads = {
        {"copy key", [&] { textroads::PressKey(pane, QKeySequence::Copy); }, true},
        {"cut key", [&] { textroads::PressKey(pane, QKeySequence::Cut); }, true},
        {"select-all key, then copy key",
         [&] {
             textroads::PressKey(pane, QKeySequence::SelectAll);
             textroads::PressKey(pane, QKeySequence::Copy);
         },
         true},
    };
    pane->setPlainText(text);
    select();
    const QStringList entries = textroads::MenuEntries(pane->viewport());
    ASSERT_TRUE(entries.contains(editor->getCopyAction()->text())) << entries.join(u' ').toStdString();
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = entries.at(i);
        const bool takesOut =
            entry == editor->getCutAction()->text() || entry == editor->getCopyAction()->text();
        roads.push_back({"menu entry " + entry.toStdString(),
                         [&pane, i] { textroads::TriggerMenuEntry(pane->viewport(), i); }, takesOut});
    }
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        pane->setPlainText(text);
        pane->setFocus();
        select();
        resetSelections();
        requests.clear();
        road.take();
        const Selections read = readByPeer();
        const QString expected = road.name.find("select-all") != std::string::npos ? text : selected;
        EXPECT_EQ(read.clipboard, std::optional<QString>(road.handsOut ? expected : Before));
        EXPECT_FALSE(holdsSecret(read.primary)) << read.primary.value_or(QString()).toStdString();
        EXPECT_EQ(copyAudits(requests),
                  road.handsOut ? std::vector<int>{static_cast<int>(expected.size())} : std::vector<int>{});
    }
    pane->document()->setModified(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A drag of an editor's text read by the other program while the drag runs
// and at the drop: the copy is audited once, also when the key's session
// ends the window while the drag runs, after the text was read.
TEST_F(TextDoorRoadsTest, ADragReadByAnotherProgramIsAuditedOnce)
{
    const QString dragged = QStringLiteral("one two");
    const struct
    {
        const char *name;
        bool windowEnds;
    } cases[] = {
        {"dropped on the other program", false},
        {"the window ends during the drag", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<DocumentEditorView> editor = openEditor();
        ASSERT_TRUE(editor);
        BusRecorder requests;
        requests.listenTo(editor.data());
        DocumentEditor *text = editor->getEditor();
        QTextCursor selection(text->document());
        selection.setPosition(0);
        selection.setPosition(static_cast<int>(dragged.size()), QTextCursor::KeepAnchor);
        text->setTextCursor(selection);
        QTextCursor inside(text->document());
        inside.setPosition(2);
        const QPoint at = text->cursorRect(inside).center();

        Peer target({QStringLiteral("target"), QString::number(TargetArea.x()),
                     QString::number(TargetArea.y()), QString::number(TargetArea.width()),
                     QString::number(TargetArea.height())});
        ASSERT_TRUE(target.lineStarting("ready").has_value());
        bool ended = false;
        const std::optional<QString> readDuring = dragToPeer(text->viewport(), at, target, [&] {
            if (!c.windowEnds)
                return;
            ended = true;
            tick(editor);
        });
        EXPECT_EQ(readDuring, std::optional<QString>(dragged));
        const QList<QByteArray> after = target.rest();
        if (c.windowEnds) {
            EXPECT_TRUE(ended) << "the other program read nothing during the drag";
            EXPECT_EQ(after, QList<QByteArray>{"leave"}) << after.join(' ').toStdString();
        } else {
            ASSERT_FALSE(after.isEmpty()) << "no drop";
            EXPECT_EQ(textOf(after.first().mid(QByteArrayLiteral("drop ").size())),
                      std::optional<QString>(dragged))
                << after.first().toStdString();
            EXPECT_EQ(text->toPlainText().left(dragged.size()), dragged) << "a copy keeps the text";
        }
        EXPECT_EQ(copyAudits(requests), std::vector<int>{static_cast<int>(dragged.size())});
        if (editor) {
            editor->getEditor()->document()->setModified(false);
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
    }
}

// A drag out of each widget kind, aimed at the other program's drop target:
// behind a closed door no drag starts, and the target reads nothing while
// the button is held or at its release; the user's own line hands its text
// over, which shows that the drag and the reading are real.
TEST_F(TextDoorRoadsTest, AClosedWidgetGivesADropTargetNothing)
{
    const struct
    {
        const char *name;
        void (*door)(QWidget &);
        std::optional<QString> read;
    } doors[] = {
        {"closed", textdoor::Close, std::nullopt},
        {"own", textdoor::Own, textroads::Secret},
    };
    for (const auto &door : doors) {
        for (const textroads::WidgetKind &kind : textroads::WidgetKinds()) {
            SCOPED_TRACE(std::string(door.name) + " " + kind.name);
            std::unique_ptr<QWidget> widget(kind.make());
            auto *line = qobject_cast<QLineEdit *>(widget.get());
            // Only a line edit drags as the user's own text; the other kinds
            // are shown for what a closed door does to them.
            if (door.door == textdoor::Own && !line)
                continue;
            if (line)
                line->setDragEnabled(true);
            door.door(*widget);
            widget->setGeometry(20, 660, 400, 120);
            widget->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
            textroads::SelectEverything(widget.get());
            QWidget *source = widget.get();
            if (auto *area = qobject_cast<QAbstractScrollArea *>(source))
                source = area->viewport();
            const QPoint at(source->width() / 8, source->height() / 2);
            Peer target({QStringLiteral("target"), QString::number(TargetArea.x()),
                         QString::number(TargetArea.y()), QString::number(TargetArea.width()),
                         QString::number(TargetArea.height())});
            ASSERT_TRUE(target.lineStarting("ready").has_value());
            EXPECT_EQ(dragToPeer(source, at, target, nullptr), door.read);
        }
    }
}
