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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "endingeditortest.h"
#include "gui/rules/textdoor.h"
#include "peer.h"
#include "support/client/busrecorder.h"
#include "support/modaldialoghelper.h"
#include "support/standindemodata.h"
#include "support/textroads.h"

#include "document3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"

namespace {

using namespace peer;

const QString Before = QStringLiteral("before");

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

    // Selects the text's first letters and gives the point inside them that
    // a drag of the selection starts from.
    static QPoint selectTheFirst(DocumentEditor &text, int letters)
    {
        QTextCursor selection(text.document());
        selection.setPosition(0);
        selection.setPosition(letters, QTextCursor::KeepAnchor);
        text.setTextCursor(selection);
        QTextCursor inside(text.document());
        inside.setPosition(2);
        return text.cursorRect(inside).center();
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

// A drag of an editor's text read by the other program, while the drag runs
// and at the drop, or only at the drop as most programs read it, after the
// drag is over: the copy is audited once, also when the key's session ends
// the window while the drag runs, after the text was read, or once the drag
// is over.
TEST_F(TextDoorRoadsTest, ADragReadByAnotherProgramIsAuditedOnce)
{
    const QString dragged = QStringLiteral("one two");
    enum class Ends
    {
        Not,
        DuringTheDrag,
        AfterTheDrop,
    };
    const struct
    {
        const char *name;
        bool readsOnlyAtTheDrop;
        Ends windowEnds;
    } cases[] = {
        {"read on the way and at the drop", false, Ends::Not},
        {"read on the way, the window ends during the drag", false, Ends::DuringTheDrag},
        {"read only at the drop", true, Ends::Not},
        {"read only at the drop, the key runs out once the drag is over", true, Ends::AfterTheDrop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<DocumentEditorView> editor = openEditor();
        ASSERT_TRUE(editor);
        BusRecorder requests;
        requests.listenTo(editor.data());
        DocumentEditor *text = editor->getEditor();
        const QPoint at = selectTheFirst(*text, static_cast<int>(dragged.size()));

        Peer target(Peer::targetArguments(c.readsOnlyAtTheDrop));
        ASSERT_TRUE(target.lineStarting("ready").has_value());
        bool ended = false;
        const std::optional<QString> readDuring = dragToPeer(text->viewport(), at, target, [&] {
            if (c.windowEnds != Ends::DuringTheDrag)
                return;
            ended = true;
            tick(editor);
        });
        EXPECT_EQ(readDuring, c.readsOnlyAtTheDrop ? std::nullopt : std::optional<QString>(dragged));
        const QList<QByteArray> after = target.rest();
        if (c.windowEnds == Ends::DuringTheDrag) {
            EXPECT_TRUE(ended) << "the other program read nothing during the drag";
            EXPECT_EQ(after, QList<QByteArray>{"leave"}) << after.join(' ').toStdString();
        } else {
            ASSERT_FALSE(after.isEmpty()) << "no drop";
            EXPECT_EQ(textOf(after.first().mid(QByteArrayLiteral("drop ").size())),
                      std::optional<QString>(dragged))
                << after.first().toStdString();
            ASSERT_TRUE(editor);
            EXPECT_EQ(text->toPlainText().left(dragged.size()), dragged) << "a copy keeps the text";
        }
        if (c.windowEnds == Ends::AfterTheDrop) {
            tick(editor);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(editor.isNull()) << "the key's time did not end the window";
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

// A drag of an editor's text at the key's run-out hands the other program
// nothing, however the window goes on: the close question comes up inside
// the drag and the user lets go over the other program while it is up, as a
// release does wherever the pointer is; or the save the question sent is not
// made and the window stays for its edits while the drag would go on; or the
// drag was let go before the run-out and the other program reads it only
// after. The other program reads at the drop or later, as most do. Nothing
// is audited as copied either.
TEST_F(TextDoorRoadsTest, ADragAtTheKeysRunOutHandsOutNothing)
{
    const QString dragged = QStringLiteral("one two");
    enum class Form
    {
        LetGoUnderTheQuestion,
        KeptAfterASaveNotMade,
        ReadAfterTheRunOut,
    };
    const struct
    {
        const char *name;
        Form form;
        const char *heard; // what the other program says after the drag began
    } forms[] = {
        {"let go over the other program under the close question", Form::LetGoUnderTheQuestion, "leave"},
        {"the save not made, the window kept", Form::KeptAfterASaveNotMade, "leave"},
        {"let go before the run-out, read after it", Form::ReadAfterTheRunOut, "drop none"},
    };
    const std::string body = "<p>one two three four five six</p>";
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        // The server holds the text the window opened, so the save asks
        // nothing about a version saved elsewhere; nobody answers the save.
        vuka::data::Document stored;
        stored.set_document_id(StandInDemoData::PlanDocumentId);
        stored.set_document_body(body);
        m_store.amend(stored);
        QPointer<DocumentEditorView> editor = openEditor();
        ASSERT_TRUE(editor);
        BusRecorder requests;
        requests.listenTo(editor.data());
        DocumentEditor *text = editor->getEditor();
        // An edit, so that the run-out asks before the window goes.
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" seven"));
        const QPoint at = selectTheFirst(*text, static_cast<int>(dragged.size()));

        Peer target(form.form == Form::ReadAfterTheRunOut ? Peer::targetReadingWhenTold()
                                                          : Peer::targetArguments(true));
        ASSERT_TRUE(target.lineStarting("ready").has_value());
        QList<QByteArray> heard;
        ModalDialogHelper helper;
        if (form.form == Form::LetGoUnderTheQuestion) {
            helper
                .run(
                    [&](QWidget *) {
                        QWidget *viewport = text->viewport();
                        const QPoint global = TargetArea.center();
                        sendMouse(viewport, QEvent::MouseMove, viewport->mapFromGlobal(global), global,
                                  Qt::NoButton, Qt::LeftButton);
                        QTest::qWait(50);
                        sendMouse(viewport, QEvent::MouseButtonRelease, viewport->mapFromGlobal(global),
                                  global, Qt::LeftButton, Qt::NoButton);
                        // The other program ends at a drop or when the drag leaves it.
                        heard = target.rest();
                    },
                    QStringLiteral("let go over the other program"))
                .pressButton(QDialogButtonBox::Discard);
        } else {
            helper.pressButton(QDialogButtonBox::Save).pressButton(QDialogButtonBox::Ok);
        }
        bool ranOut = false;
        const auto runOut = [&] {
            ranOut = true;
            tick(editor);
        };
        if (form.form == Form::ReadAfterTheRunOut) {
            dragToPeer(text->viewport(), at, target, nullptr);
            ASSERT_TRUE(target.lineStarting("dropped").has_value());
            runOut();
            ASSERT_TRUE(helper.waitUntilDone());
            target.tell("read");
        } else {
            dragToPeer(text->viewport(), at, target, runOut);
            EXPECT_TRUE(ranOut) << "the other program heard of no drag";
            EXPECT_TRUE(helper.waitUntilDone());
        }
        heard += target.rest();
        EXPECT_EQ(heard.join(' ').toStdString(), form.heard);
        EXPECT_EQ(copyAudits(requests), std::vector<int>{});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(editor.isNull(), form.form == Form::LetGoUnderTheQuestion);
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

// A drag of an editor's text is audited as a copy exactly when something
// other than the editor's own drop read its text: read by the other program
// on the way, it is audited also when it ends back in the editor or is
// cancelled; read by nobody, it is not, however it ends.
TEST_F(TextDoorRoadsTest, ADragIsAuditedExactlyWhenAnotherProgramReadIt)
{
    enum class End
    {
        DroppedAtHome,
        CancelledOverTheBareScreen,
    };
    const QString dragged = QStringLiteral("one two");
    const std::vector<int> once{static_cast<int>(dragged.size())};
    const struct
    {
        const char *name;
        bool overTheOtherProgram;
        End end;
        std::vector<int> audits;
    } cases[] = {
        {"read on the way, dropped at home", true, End::DroppedAtHome, once},
        {"read on the way, cancelled over the bare screen", true, End::CancelledOverTheBareScreen, once},
        {"read by nobody, cancelled over the bare screen", false, End::CancelledOverTheBareScreen, {}},
        {"read by nobody, dropped at home", false, End::DroppedAtHome, {}},
    };
    // Below the other program's target, clear of every window.
    const QPoint bare(TargetArea.center().x(), TargetArea.bottom() + 300);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<DocumentEditorView> editor = openEditor();
        ASSERT_TRUE(editor);
        BusRecorder requests;
        requests.listenTo(editor.data());
        DocumentEditor *text = editor->getEditor();
        const QPoint at = selectTheFirst(*text, static_cast<int>(dragged.size()));
        QTextCursor last(text->document());
        last.movePosition(QTextCursor::End);
        const QPoint home = text->viewport()->mapToGlobal(text->cursorRect(last).center());

        std::optional<Peer> target;
        if (c.overTheOtherProgram) {
            target.emplace(Peer::targetArguments());
            ASSERT_TRUE(target->lineStarting("ready").has_value());
        }
        bool read = false;
        const bool ran = dragFrom(text->viewport(), at, [&](QWidget *mouse) {
            const QPointer<QWidget> receiver(mouse);
            const auto moveTo = [&receiver](const QPoint &global) {
                for (int step = 0; step < 3 && receiver; ++step) {
                    sendMouse(receiver, QEvent::MouseMove, receiver->mapFromGlobal(global), global,
                              Qt::NoButton, Qt::LeftButton);
                    QTest::qWait(50);
                }
            };
            if (target) {
                moveTo(TargetArea.center());
                read = target->lineStarting("during").has_value();
            }
            if (c.end == End::DroppedAtHome) {
                moveTo(home);
                if (receiver)
                    sendMouse(receiver, QEvent::MouseButtonRelease, receiver->mapFromGlobal(home), home,
                              Qt::LeftButton, Qt::NoButton);
            } else {
                moveTo(bare);
                if (receiver)
                    QTest::keyClick(receiver, Qt::Key_Escape);
            }
        });
        EXPECT_TRUE(ran) << "no drag started";
        EXPECT_EQ(read, c.overTheOtherProgram) << "the other program read nothing on the way";
        EXPECT_EQ(copyAudits(requests), c.audits);
        if (editor) {
            editor->getEditor()->document()->setModified(false);
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
    }
}

namespace {

// Every key sequence Qt binds to a standard key on this platform, and the
// keys the line edit documents for X11 besides (its delete to the end of the
// line and of the whole line among them), each once.
std::vector<QKeySequence> everyBoundKey()
{
    std::vector<QKeySequence> keys;
    const auto add = [&keys](const QKeySequence &key) {
        if (!key.isEmpty() && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    };
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < standard.keyCount(); ++i)
        for (const QKeySequence &key :
             QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standard.value(i))))
            add(key);
    for (const char *key : {"Ctrl+K",
                            "Ctrl+U",
                            "Ctrl+Insert",
                            "Shift+Delete",
                            "Shift+Insert",
                            "Ctrl+Shift+Insert",
                            "Ctrl+A",
                            "Ctrl+C",
                            "Ctrl+X",
                            "Ctrl+V",
                            "Ctrl+Z",
                            "Ctrl+Y",
                            "Ctrl+Backspace",
                            "Ctrl+Delete",
                            "Ctrl+W",
                            "Ctrl+E",
                            "Ctrl+H",
                            "Ctrl+D",
                            "F16",
                            "F18",
                            "F20"})
        add(QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText));
    return keys;
}

// Puts the widget back as its kind was made, showing Secret.
void refill(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->setText(textroads::Secret);
    else if (auto *pane = qobject_cast<QTextEdit *>(widget))
        pane->setPlainText(textroads::Secret);
    else if (auto *plainPane = qobject_cast<QPlainTextEdit *>(widget))
        plainPane->setPlainText(textroads::Secret);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(textroads::Secret);
    else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        list->clear();
        list->addItem(textroads::Secret);
    }
}

bool everythingSelected(QWidget *widget)
{
    textroads::SelectEverything(widget);
    return true;
}

// The caret before the first letter, where a delete to the end of the line
// takes everything; false for a widget with no caret.
bool caretAtStart(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->setCursorPosition(0);
    else if (auto *pane = qobject_cast<QTextEdit *>(widget))
        pane->moveCursor(QTextCursor::Start);
    else if (auto *plainPane = qobject_cast<QPlainTextEdit *>(widget))
        plainPane->moveCursor(QTextCursor::Start);
    else
        return false;
    return true;
}

} // namespace

// Every key Qt binds, pressed on every closed widget kind with everything
// selected and with the caret at the start where it has one, read by the
// other program: the clipboard keeps what it held, and the X11 selection
// holds nothing of the widget (the door may empty it). The user's own
// editable line hands its text out by some of the same keys, which shows
// that the keys are real.
TEST_F(TextDoorRoadsTest, NoKeyQtBindsTakesTextOutOfAClosedWidget)
{
    const std::vector<QKeySequence> keys = everyBoundKey();
    ASSERT_NE(std::find(keys.begin(), keys.end(), QKeySequence(Qt::CTRL | Qt::Key_K)), keys.end());
    const struct
    {
        const char *name;
        bool (*prepare)(QWidget *);
    } starts[] = {
        {"everything selected", everythingSelected},
        {"caret at the start", caretAtStart},
    };
    Peer server({QStringLiteral("serve")});
    const auto sweep = [&](QWidget *widget, const std::function<void(const Selections &)> &judge) {
        widget->setGeometry(620, 120, 300, 100);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        for (const auto &start : starts) {
            for (const QKeySequence &key : keys) {
                SCOPED_TRACE(std::string(start.name) + ", " + key.toString().toStdString());
                if (!widget->isVisible())
                    widget->show();
                widget->activateWindow();
                widget->setFocus();
                refill(widget);
                if (!start.prepare(widget))
                    break;
                resetSelections();
                QTest::keySequence(widget, key);
                QApplication::processEvents();
                judge(readByPeer(&server));
            }
        }
    };
    for (const textroads::WidgetKind &kind : textroads::WidgetKinds()) {
        SCOPED_TRACE(std::string("closed ") + kind.name);
        std::unique_ptr<QWidget> widget(kind.make());
        textdoor::Close(*widget);
        sweep(widget.get(), [](const Selections &read) {
            EXPECT_EQ(read.clipboard, std::optional<QString>(Before));
            EXPECT_FALSE(holdsSecret(read.primary)) << read.primary.value_or(QString()).toStdString();
        });
    }
    auto own = std::make_unique<QLineEdit>(textroads::Secret);
    textdoor::Own(*own);
    bool anyOut = false;
    sweep(own.get(), [&anyOut](const Selections &read) { anyOut = anyOut || holdsSecret(read.clipboard); });
    EXPECT_TRUE(anyOut) << "no key took the user's own text out";
}

// A paste that finds an offer with nothing in it (the closed doors' usual
// offer to the X11 selection) by any road, into every kind of editable pane
// under each door: nothing is pasted and the client goes on.
TEST_F(TextDoorRoadsTest, PastingAnEmptyOfferIntoAnEditablePaneDoesNothing)
{
    const struct
    {
        const char *name;
        std::function<void(QWidget *)> paste;
    } roads[] = {
        {"middle click",
         [](QWidget *pane) {
             QWidget *viewport = static_cast<QAbstractScrollArea *>(pane)->viewport();
             const QPoint at = viewport->rect().center();
             sendMouse(viewport, QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::MiddleButton,
                       Qt::MiddleButton);
             sendMouse(viewport, QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::MiddleButton,
                       Qt::NoButton);
         }},
        {"Ctrl+Shift+Insert",
         [](QWidget *pane) {
             QTest::keyClick(pane, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"Shift+Insert", [](QWidget *pane) { QTest::keyClick(pane, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"paste key", [](QWidget *pane) { QTest::keySequence(pane, QKeySequence(QKeySequence::Paste)); }},
    };
    const struct
    {
        const char *name;
        std::function<QWidget *()> make;
    } panes[] = {
        {"own rich-text pane",
         [] {
             auto *pane = new QTextEdit;
             textdoor::Own(*pane);
             return pane;
         }},
        {"own plain-text pane",
         [] {
             auto *pane = new QPlainTextEdit;
             textdoor::Own(*pane);
             return pane;
         }},
        {"closed plain-text pane",
         [] {
             auto *pane = new QPlainTextEdit;
             textdoor::Close(*pane);
             return pane;
         }},
        {"closed rich-text pane",
         [] {
             auto *pane = new QTextEdit;
             textdoor::Close(*pane);
             return pane;
         }},
    };
    for (const auto &kind : panes) {
        std::unique_ptr<QWidget> pane(kind.make());
        pane->setGeometry(620, 120, 300, 100);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        for (const auto &road : roads) {
            SCOPED_TRACE(std::string(kind.name) + ", " + road.name);
            refill(pane.get());
            pane->activateWindow();
            pane->setFocus();
            QApplication::clipboard()->setMimeData(new QMimeData, QClipboard::Clipboard);
            QApplication::clipboard()->setMimeData(new QMimeData, QClipboard::Selection);
            road.paste(pane.get());
            QApplication::processEvents();
            const QString text = qobject_cast<QTextEdit *>(pane.get())
                                     ? static_cast<QTextEdit *>(pane.get())->toPlainText()
                                     : static_cast<QPlainTextEdit *>(pane.get())->toPlainText();
            EXPECT_EQ(text, textroads::Secret);
        }
    }
}

// A window that its key's run-out kept for its edits (the save at the
// run-out was refused: nothing on this window's bus answers it) hands the
// other program nothing: no key, no entry of its context menu, no drag, no
// X11 selection, and audits no copy.
TEST_F(TextDoorRoadsTest, AWindowKeptAfterItsKeysRunOutHandsAnotherProgramNothing)
{
    QPointer<DocumentEditorView> editor = openEditor();
    ASSERT_TRUE(editor);
    // The server holds the text the window opened, so the save asks nothing first.
    vuka::data::Document stored;
    stored.set_document_id(editor->recordId());
    stored.set_document_body(editor->getDocument().document_body());
    m_store.amend(stored);
    DocumentEditor *pane = editor->getEditor();
    pane->moveCursor(QTextCursor::End);
    pane->insertPlainText(QStringLiteral(" seven"));
    {
        ModalDialogHelper keep;
        keep.pressButton(QDialogButtonBox::Save).pressButton(QDialogButtonBox::Ok);
        tick(editor);
        ASSERT_TRUE(keep.waitUntilDone());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(pane->document()->isModified());
    BusRecorder requests;
    requests.listenTo(editor.data());
    const QString text = pane->toPlainText();
    const auto selectAll = [pane] {
        QTextCursor all(pane->document());
        all.select(QTextCursor::Document);
        pane->setTextCursor(all);
    };
    struct Road
    {
        std::string name;
        std::function<void()> take;
    };
    std::vector<Road> roads = {
        {"copy key", [&] { textroads::PressKey(pane, QKeySequence::Copy); }},
        {"cut key", [&] { textroads::PressKey(pane, QKeySequence::Cut); }},
        {"select-all key, then copy key",
         [&] {
             textroads::PressKey(pane, QKeySequence::SelectAll);
             textroads::PressKey(pane, QKeySequence::Copy);
         }},
    };
    selectAll();
    const QStringList entries = textroads::MenuEntries(pane->viewport());
    for (int i = 0; i < entries.size(); ++i)
        roads.push_back({"menu entry " + entries.at(i).toStdString(),
                         [&pane, i] { textroads::TriggerMenuEntry(pane->viewport(), i); }});
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        pane->setFocus();
        selectAll();
        resetSelections();
        road.take();
        const Selections read = readByPeer();
        EXPECT_EQ(read.clipboard, std::optional<QString>(Before));
        EXPECT_FALSE(read.primary && read.primary->contains(QStringLiteral("seven")))
            << read.primary->toStdString();
        EXPECT_EQ(pane->toPlainText(), text);
    }
    {
        SCOPED_TRACE("a drag");
        selectAll();
        QTextCursor inside(pane->document());
        inside.setPosition(2);
        Peer target(Peer::targetArguments());
        ASSERT_TRUE(target.lineStarting("ready").has_value());
        EXPECT_EQ(dragToPeer(pane->viewport(), pane->cursorRect(inside).center(), target, nullptr),
                  std::nullopt);
    }
    EXPECT_EQ(copyAudits(requests), std::vector<int>{});
    pane->document()->setModified(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
