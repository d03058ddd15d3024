// The concrete reader (its context menu, find, and the copy key and drags
// held to the audited copy), the editor window base's clipboard actions and
// the editor's pane slots.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <vector>

#include "editortestfixture.h"
#include "gui/text/finddialog.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textreader.h"
#include "support/modaldialoghelper.h"

// A right click is the window's to answer; the reader shows no menu itself.
TEST(TextReaderTest, LeavesItsContextMenuToTheWindow)
{
    QWidget window;
    auto *reader = new TextReader(&window);
    reader->setPlainText(QStringLiteral("a received message"));
    EXPECT_EQ(reader->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(reader->focusPolicy(), Qt::ClickFocus);
    QSignalSpy requested(reader, &QWidget::customContextMenuRequested);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 4), reader->mapToGlobal(QPoint(3, 4)));
    QApplication::sendEvent(reader->viewport(), &event);
    EXPECT_EQ(requested.count(), 1);

    QSignalSpy focused(reader, &AbstractTextReader::focusIn);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(reader, &focusIn);
    EXPECT_EQ(focused.count(), 1);
}

TEST(TextReaderTest, FindsAndCopiesWithAnAuditSignal)
{
    QWidget window;
    auto *reader = new TextReader(&window);
    reader->setReadOnly(true);
    reader->setPlainText(QStringLiteral("first second third"));
    QString found;
    ModalDialogHelper helper;
    helper.run([reader, &found](QWidget *modal) {
        ASSERT_NE(qobject_cast<FindDialog *>(modal), nullptr);
        auto *edit = modal->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("second"));
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Find"))
                button->click();
        found = reader->textCursor().selectedText();
        static_cast<QDialog *>(modal)->reject();
    });
    reader->findText();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(found, QStringLiteral("second"));
    EXPECT_FALSE(reader->textCursor().hasSelection()) << "the caret is given back on close";

    reader->selectAll();
    QSignalSpy copied(reader, &AbstractTextReader::copyBytesToClipboard);
    reader->copyToClipboard();
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(copied.at(0).at(0).toUInt(), 18u);
}

// New text is laid out at the width the pane shows it at, whatever text came
// before it and whether or not it needs the scroll bar, which shows as
// needed, and it shows from its top. A long paragraph's layout keeps its
// shaped letters for the paints and caret queries to come.
TEST(TextReaderTest, NewTextIsLaidOutAtTheWidthItShowsAt)
{
    TextReader reader(nullptr);
    reader.resize(400, 300);
    reader.show();
    const QString longParagraph =
        QStringLiteral("<p>") + QStringLiteral("ordinary words ").repeated(2000) + QStringLiteral("</p>");
    const QString shortText = QStringLiteral("<p>a few words</p>");
    const struct
    {
        const char *name;
        const QString &html;
        bool scrolls;
        bool keepsLetters;
    } steps[] = {
        {"a long paragraph first", longParagraph, true, true},
        {"a short text after it", shortText, false, false},
        {"the long paragraph after a short text", longParagraph, true, true},
        {"the long paragraph again", longParagraph, true, true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        reader.verticalScrollBar()->setValue(reader.verticalScrollBar()->maximum());
        reader.setHtml(outsidehtml::Admit(step.html));
        QApplication::processEvents();
        EXPECT_EQ(reader.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(reader.verticalScrollBar()->isVisible(), step.scrolls);
        EXPECT_EQ(reader.verticalScrollBar()->value(), 0);
        const int width = reader.viewport()->width();
        EXPECT_EQ(reader.document()->pageSize().width(), width);
        const QTextLayout *layout = reader.document()->firstBlock().layout();
        ASSERT_GT(layout->lineCount(), 0);
        double widest = 0;
        for (int i = 0; i < layout->lineCount(); ++i)
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
        EXPECT_LE(widest, width);
        // Wrapped lines fill the width they were laid out at.
        if (layout->lineCount() > 1) {
            EXPECT_GT(widest, width - 100);
        }
        EXPECT_EQ(layout->cacheEnabled(), step.keepsLetters);
    }
}

TEST_F(EditorTest, WindowBaseHoldsTheFiveClipboardActionsWithoutShortcuts)
{
    const QAction *actions[] = {m_view->getUndoAction(), m_view->getRedoAction(), m_view->getCutAction(),
                                m_view->getCopyAction(), m_view->getPasteAction()};
    QStringList texts;
    for (const QAction *action : actions) {
        ASSERT_NE(action, nullptr);
        texts.append(action->text());
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(texts, (QStringList{"Undo", "Redo", "Cut", "Copy", "Paste"}));
    QStringList inEditMenu;
    for (QMenu *menu : m_view->findChildren<QMenu *>())
        if (menu->title() == QStringLiteral("Edit"))
            for (const QAction *action : menu->actions())
                inEditMenu.append(action->text());
    // The frame's Edit menu goes on with the selection and search actions.
    EXPECT_EQ(inEditMenu, texts + QStringList({"Select All", "Find", "Replace..."}));
    for (const QAction *action : m_view->findChildren<QAction *>())
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    EXPECT_TRUE(m_view->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(m_editor->parentWidget(), m_view.get());
}

TEST_F(EditorTest, PaneSlotsHideShowAndClear)
{
    setText(QStringLiteral("one two"));
    select(4, 7);
    m_view->show();
    m_editor->hidePane();
    EXPECT_FALSE(m_editor->isVisible());
    m_editor->showPane();
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_EQ(m_editor->textCursor().position(), 0);
    EXPECT_FALSE(m_editor->textCursor().hasSelection());
    m_editor->resetPane();
    EXPECT_TRUE(m_editor->document()->isEmpty());
}

namespace {

// A received text laid out in a shown window, as the chain views show it.
struct ShownReader
{
    ShownReader()
        : reader(new TextReader(&window))
    {
        reader->setReadOnly(true);
        reader->setPlainText(QStringLiteral("quoted text"));
        window.resize(300, 200);
        reader->resize(300, 200);
        window.show();
    }

    QWidget window;
    TextReader *reader;
};

} // namespace

// The copy key takes the selection out only through the audited copy, and
// only while the text may be selected (the window's copy filter is ticked).
TEST(TextReaderTest, TheCopyKeyCopiesOnlyThroughTheAuditedCopy)
{
    const struct
    {
        const char *name;
        Qt::TextInteractionFlags flags;
        QString clipboard;
        std::vector<unsigned int> copied;
    } cases[] = {
        {"selectable by mouse", Qt::TextSelectableByMouse, QStringLiteral("quoted"), {6}},
        {"selectable by mouse and keyboard",
         Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard,
         QStringLiteral("quoted"),
         {6}},
        {"not selectable", Qt::NoTextInteraction, QStringLiteral("before"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShownReader shown;
        QTextCursor cursor = shown.reader->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        shown.reader->setTextCursor(cursor);
        shown.reader->setTextInteractionFlags(c.flags);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QSignalSpy copied(shown.reader, &AbstractTextReader::copyBytesToClipboard);
        QTest::keySequence(shown.reader, QKeySequence(QKeySequence::Copy));
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
        EXPECT_EQ(SpyLengths(copied), c.copied);
        // The window's Copy action takes the same road.
        shown.reader->copyToClipboard();
        EXPECT_EQ(copied.count(), 2 * int(c.copied.size()));
    }
}

// A drag of the selection out of the read-only reader is audited as a copy
// once something other than the reader read its text (the X11 tests show
// that); a drag that nothing read, as here where no window takes it, is no
// copy and is not audited.
TEST(TextReaderTest, ADragOfTheSelectionNothingReadIsNoCopy)
{
    ShownReader shown;
    shown.reader->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QTextCursor cursor = shown.reader->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    shown.reader->setTextCursor(cursor);
    QSignalSpy copied(shown.reader, &AbstractTextReader::copyBytesToClipboard);
    DragTheSelection(*shown.reader, 3);
    EXPECT_EQ(SpyLengths(copied), std::vector<unsigned int>{});
}
