/*
 * Builds an editor inside its window for each test and drives it as a user would, through
 * selections, a path typed into a file dialog and mouse events sent to a viewport. The window owns
 * the editor and the action, so the fixture's plain pointers to them are good only from SetUp() to
 * TearDown().
 */
#include "editortestfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>

#include "support/modaldialoghelper.h"

void EditorTest::SetUp()
{
    m_view = std::make_unique<AbstractTextEditorView>();
    m_editor = new DocumentEditor(m_view.get());
    m_view->setCentralWidget(m_editor);
    m_exportToPdf = new QAction(m_view.get());
    m_editor->followExportToPdf(m_exportToPdf);
    // The clipboard outlives a test, so it is emptied on both sides of each one.
    QApplication::clipboard()->clear();
}

void EditorTest::TearDown()
{
    m_view.reset();
    QApplication::clipboard()->clear();
}

void EditorTest::setText(const QString &text)
{
    m_editor->setPlainText(text);
}

void EditorTest::select(int from, int to)
{
    // The caret ends at the second position: select(0, 7) anchors at 0 and leaves the caret at 7,
    // while select(3) selects nothing.
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(from);
    if (to >= 0)
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

QString EditorTest::text() const
{
    return m_editor->toPlainText();
}

void EditorTest::chooseFile(ModalDialogHelper &helper, const QString &path)
{
    helper.run(
        [path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr) << "no file dialog";
            // Typed as a whole path: selectFile() leaves the name box alone
            // once it has the focus, which depends on timing.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            // As the dialog's own button does; QFileDialog keeps accept() protected.
            static_cast<QDialog *>(dialog)->accept();
        },
        QStringLiteral("choose ") + path);
}

std::vector<unsigned int> SpyLengths(const QSignalSpy &spy)
{
    // Reads the first argument of each emission, so the signal must carry one; no emission gives
    // an empty vector.
    std::vector<unsigned int> lengths;
    for (const QList<QVariant> &arguments : spy)
        lengths.push_back(arguments.at(0).toUInt());
    return lengths;
}

void DragTheSelection(QTextEdit &widget, int position)
{
    QTextCursor inside = widget.textCursor();
    // This moves a copy of the widget's cursor, so the selection stays. The position must lie
    // within it, or the press would place the caret instead of readying a drag.
    inside.setPosition(position);
    const QPoint start = widget.cursorRect(inside).center();
    QWidget *viewport = widget.viewport();
    QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // Far enough for Qt to take the move for a drag: with a start distance of 10 it goes 50 px
    // across and 40 down.
    const QPoint away = start + QPoint(QApplication::startDragDistance() + 40, 40);
    QMouseEvent move(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, away, viewport->mapToGlobal(away), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}
