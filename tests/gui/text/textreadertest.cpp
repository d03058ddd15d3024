// The concrete reader, the editor window base's clipboard actions and the
// editor's pane slots.
#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "editortestfixture.h"
#include "gui/text/finddialog.h"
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
