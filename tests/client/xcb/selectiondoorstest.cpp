// The doors the X11 window system adds to the text widgets: the PRIMARY
// selection that selecting fills, the middle-click paste that reads it, and
// drags to other windows. Protected text leaves only by the audited copy (a
// drag out counts as one), and text that enters is audited as a paste.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gui/rules/textdoor.h"
#include "gui/text/abstracttexteditorview.h"
#include "gui/text/documenteditor.h"
#include "gui/text/textreader.h"

namespace {

const QString Secret = QStringLiteral("secret words here");

std::vector<unsigned int> lengths(const QSignalSpy &spy)
{
    std::vector<unsigned int> found;
    for (const QList<QVariant> &arguments : spy)
        found.push_back(arguments.at(0).toUInt());
    return found;
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Where the character at `position` of the widget's text sits in its viewport.
QPoint pointAt(QTextEdit *widget, int position)
{
    QTextCursor cursor(widget->document());
    cursor.setPosition(position);
    return widget->cursorRect(cursor).center();
}

class SelectionDoorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QApplication::clipboard()->supportsSelection()) << "needs an X11 display";
        m_view = std::make_unique<AbstractTextEditorView>();
        m_editor = new DocumentEditor(m_view.get());
        m_view->setCentralWidget(m_editor);
        m_view->setGeometry(20, 40, 500, 300);
        m_editor->setPlainText(Secret);

        m_reader = std::make_unique<TextReader>(nullptr);
        m_reader->setReadOnly(true);
        // As a window sets a reader whose text may be copied.
        m_reader->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_reader->setGeometry(20, 420, 500, 200);
        m_reader->setPlainText(Secret);

        m_target = std::make_unique<QLineEdit>();
        m_target->setGeometry(620, 40, 300, 40);

        for (QWidget *window : {static_cast<QWidget *>(m_view.get()), static_cast<QWidget *>(m_reader.get()),
                                static_cast<QWidget *>(m_target.get())}) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        QApplication::clipboard()->clear(QClipboard::Selection);
    }

    void TearDown() override
    {
        m_target.reset();
        m_reader.reset();
        m_view.reset();
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        QApplication::clipboard()->clear(QClipboard::Selection);
    }

    std::unique_ptr<AbstractTextEditorView> m_view;
    DocumentEditor *m_editor = nullptr;
    std::unique_ptr<TextReader> m_reader;
    std::unique_ptr<QLineEdit> m_target;
};

// Drags the selection of `source` from its first character to `global`, and
// drops it there. The drag runs its own loop, so the drop is sent from it.
void dragSelectionTo(QTextEdit *source, int selectionStart, const QPoint &global)
{
    QWidget *viewport = source->viewport();
    const QPoint start = pointAt(source, selectionStart + 1);
    bool dropped = false;
    QTimer::singleShot(200, [&] {
        QWidget *under = QApplication::widgetAt(global);
        QWidget *receiver = under ? under : viewport;
        const QPoint local = receiver->mapFromGlobal(global);
        for (int step = 0; step < 3; ++step) {
            QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(receiver, &move);
            QTest::qWait(50);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(receiver, &release);
        dropped = true;
    });
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    const QPoint away = start + QPoint(QApplication::startDragDistance() * 3, 0);
    sendMouse(viewport, QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton);
    // The drag is over when the move returns; a drag that never started
    // leaves the timer to fire here.
    QTRY_VERIFY_WITH_TIMEOUT(dropped, 5000);
    sendMouse(viewport, QEvent::MouseButtonRelease, away, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

} // namespace

// However the text gets selected, by the mouse or by the select-all key, the
// X11 selection is offered nothing: only the audited copy takes it out.
TEST_F(SelectionDoorsTest, SelectingTextPutsNothingOnTheX11Selection)
{
    const std::function<void(QTextEdit *)> gestures[] = {
        [](QTextEdit *w) {
            sendMouse(w->viewport(), QEvent::MouseButtonPress, pointAt(w, 0), Qt::LeftButton, Qt::LeftButton);
            sendMouse(w->viewport(), QEvent::MouseMove, pointAt(w, 6), Qt::NoButton, Qt::LeftButton);
            sendMouse(w->viewport(), QEvent::MouseButtonRelease, pointAt(w, 6), Qt::LeftButton, Qt::NoButton);
        },
        [](QTextEdit *w) { QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, pointAt(w, 2)); },
        [](QTextEdit *w) { QTest::keySequence(w, QKeySequence(QKeySequence::SelectAll)); },
    };
    const char *gestureNames[] = {"mouse drag", "double click", "select-all key"};
    const struct
    {
        const char *name;
        AbstractTextReader *widget;
    } widgets[] = {{"editor", m_editor}, {"reader", m_reader.get()}};
    for (const auto &w : widgets) {
        for (std::size_t g = 0; g < std::size(gestures); ++g) {
            SCOPED_TRACE(std::string(w.name) + ", " + gestureNames[g]);
            QApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Selection);
            w.widget->activateWindow();
            w.widget->setFocus();
            w.widget->setTextCursor(QTextCursor(w.widget->document()));
            QSignalSpy copied(w.widget, &AbstractTextReader::copyBytesToClipboard);
            gestures[g](w.widget);
            QApplication::processEvents();
            const QString selected = w.widget->textCursor().selectedText();
            ASSERT_FALSE(selected.isEmpty()) << "the gesture selected nothing";
            EXPECT_FALSE(QApplication::clipboard()->text(QClipboard::Selection).contains(selected));
            EXPECT_TRUE(copied.isEmpty());

            // The audited copy still takes the same selection out.
            QTest::keySequence(w.widget, QKeySequence(QKeySequence::Copy));
            EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), selected);
            EXPECT_EQ(lengths(copied), std::vector<unsigned int>{static_cast<unsigned int>(selected.size())});
        }
    }
}

// A middle click pastes the X11 selection as the paste action would: only
// while Paste is on, and audited as a paste.
TEST_F(SelectionDoorsTest, MiddleClickPastesOnlyWhilePasteIsOnAndIsAudited)
{
    const QString outside = QStringLiteral("outside");
    for (const bool pasteEnabled : {false, true}) {
        SCOPED_TRACE(pasteEnabled ? "Paste on" : "Paste off");
        m_editor->setPlainText(QStringLiteral("abc"));
        m_view->getPasteAction()->setEnabled(pasteEnabled);
        QApplication::clipboard()->setText(outside, QClipboard::Selection);
        QSignalSpy pasted(m_editor, &AbstractTextEditor::pasteBytesFromClipboard);
        const QPoint end = pointAt(m_editor, 3);
        sendMouse(m_editor->viewport(), QEvent::MouseButtonPress, end, Qt::MiddleButton, Qt::MiddleButton);
        sendMouse(m_editor->viewport(), QEvent::MouseButtonRelease, end, Qt::MiddleButton, Qt::NoButton);
        QApplication::processEvents();
        EXPECT_EQ(m_editor->toPlainText().contains(outside), pasteEnabled)
            << m_editor->toPlainText().toStdString();
        EXPECT_EQ(lengths(pasted), pasteEnabled
                                       ? std::vector<unsigned int>{static_cast<unsigned int>(outside.size())}
                                       : std::vector<unsigned int>{});
    }
}

// A drag that leaves the widget is audited as a copy, from an editor as from
// a reader; one that ends inside the editor moves the text and is neither a
// copy nor a paste.
TEST_F(SelectionDoorsTest, ADragIsAuditedAsACopyWhenItLeavesTheWidget)
{
    enum class Drop
    {
        OnTheOtherWindow,
        InsideTheEditor
    };
    const struct
    {
        const char *name;
        AbstractTextReader *source;
        Drop drop;
        std::vector<unsigned int> copied;
        QString target;
    } cases[] = {
        {"editor to another window", m_editor, Drop::OnTheOtherWindow, {6}, QStringLiteral("secret")},
        {"reader to another window", m_reader.get(), Drop::OnTheOtherWindow, {6}, QStringLiteral("secret")},
        {"inside the editor", m_editor, Drop::InsideTheEditor, {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_editor->setPlainText(Secret);
        m_target->clear();
        QTextCursor selection(c.source->document());
        selection.setPosition(0);
        selection.setPosition(6, QTextCursor::KeepAnchor);
        c.source->setTextCursor(selection);
        QSignalSpy copied(c.source, &AbstractTextReader::copyBytesToClipboard);
        QSignalSpy pasted(m_editor, &AbstractTextEditor::pasteBytesFromClipboard);

        const QPoint global = c.drop == Drop::OnTheOtherWindow
                                  ? m_target->mapToGlobal(m_target->rect().center())
                                  : m_editor->viewport()->mapToGlobal(pointAt(m_editor, Secret.size()));
        dragSelectionTo(c.source, 0, global);

        EXPECT_EQ(lengths(copied), c.copied);
        EXPECT_TRUE(pasted.isEmpty());
        EXPECT_EQ(m_target->text(), c.target);
        if (c.drop == Drop::InsideTheEditor) {
            // The words moved within the text; none was lost or doubled.
            QString sorted = m_editor->toPlainText().remove(QLatin1Char(' '));
            QString expected = QString(Secret).remove(QLatin1Char(' '));
            std::sort(sorted.begin(), sorted.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(sorted, expected);
            EXPECT_NE(m_editor->toPlainText(), Secret);
        }
    }
}

// The line edits and panes that show protected text outside the rich-text
// readers (a message's subject, the console's log) are closed: selecting in
// them, by the mouse or the keys, offers the X11 selection nothing, and the
// copy key takes nothing out. A line edit keeps its selection (it may be
// edited); a pane cannot be selected at all.
TEST_F(SelectionDoorsTest, ClosedLinesAndPanesOfferTheX11SelectionNothing)
{
    QLineEdit line(Secret);
    line.setReadOnly(true);
    textdoor::Close(line);
    line.setGeometry(620, 120, 300, 40);
    QTextEdit pane;
    pane.setPlainText(Secret);
    textdoor::Close(pane);
    // As the console makes its log pane read-only after setting it up.
    pane.setReadOnly(true);
    pane.setGeometry(620, 220, 300, 100);
    for (QWidget *window : {static_cast<QWidget *>(&line), static_cast<QWidget *>(&pane)}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // From just inside the frame to past the first word.
    const QPoint lineFirst(4, line.height() / 2);
    const QPoint lineSixth(lineFirst.x() + line.fontMetrics().horizontalAdvance(QStringLiteral("secret ")),
                           line.height() / 2);
    const struct
    {
        const char *name;
        QWidget *widget;
        std::function<void()> gesture;
    } cases[] = {
        {"line, mouse drag", &line,
         [&] {
             sendMouse(&line, QEvent::MouseButtonPress, lineFirst, Qt::LeftButton, Qt::LeftButton);
             sendMouse(&line, QEvent::MouseMove, lineSixth, Qt::NoButton, Qt::LeftButton);
             sendMouse(&line, QEvent::MouseButtonRelease, lineSixth, Qt::LeftButton, Qt::NoButton);
         }},
        {"line, double click", &line, [&] { QTest::mouseDClick(&line, Qt::LeftButton, {}, lineFirst); }},
        {"line, select-all key", &line,
         [&] { QTest::keySequence(&line, QKeySequence(QKeySequence::SelectAll)); }},
        {"pane, mouse drag", &pane,
         [&] {
             sendMouse(pane.viewport(), QEvent::MouseButtonPress, pointAt(&pane, 0), Qt::LeftButton,
                       Qt::LeftButton);
             sendMouse(pane.viewport(), QEvent::MouseMove, pointAt(&pane, 6), Qt::NoButton, Qt::LeftButton);
             sendMouse(pane.viewport(), QEvent::MouseButtonRelease, pointAt(&pane, 6), Qt::LeftButton,
                       Qt::NoButton);
         }},
        {"pane, double click", &pane,
         [&] { QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, pointAt(&pane, 2)); }},
        {"pane, select-all key", &pane,
         [&] { QTest::keySequence(&pane, QKeySequence(QKeySequence::SelectAll)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        line.deselect();
        pane.setTextCursor(QTextCursor(pane.document()));
        QApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Selection);
        QApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
        c.widget->activateWindow();
        c.widget->setFocus();
        c.gesture();
        QApplication::processEvents();
        const QString primary = QApplication::clipboard()->text(QClipboard::Selection);
        EXPECT_FALSE(primary.contains(QStringLiteral("secret"))) << primary.toStdString();
        EXPECT_FALSE(primary.contains(QStringLiteral("words"))) << primary.toStdString();
        if (c.widget == &line)
            EXPECT_FALSE(line.selectedText().isEmpty()) << "the gesture selected nothing";
        else
            EXPECT_FALSE(pane.textCursor().hasSelection());
        QTest::keySequence(c.widget, QKeySequence(QKeySequence::Copy));
        EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("before"));
    }
}
