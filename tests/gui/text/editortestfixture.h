// Shared set-up of the text-widget tests: a document editor in the editor
// window base it belongs to, with the window's clipboard actions on, and
// helpers that place text and the caret and answer a file dialog.
#pragma once

#include <QSignalSpy>
#include <QString>
#include <QTextCursor>

#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "gui/text/abstracttexteditorview.h"
#include "gui/text/documenteditor.h"
#include "support/qstringprinter.h"

class ModalDialogHelper;
class QAction;
class QTextEdit;

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the document by plain text; "\n" starts a new paragraph.
    void setText(const QString &text);
    // Selects [from, to) in the editor; to < 0 puts the caret at `from`.
    void select(int from, int to = -1);
    QString text() const;

    // Queues a step that picks `path` in the next file dialog and accepts it.
    static void chooseFile(ModalDialogHelper &helper, const QString &path);

    std::unique_ptr<AbstractTextEditorView> m_view;
    DocumentEditor *m_editor = nullptr;
    // The window's Export to PDF action as the editor follows it; enabled.
    QAction *m_exportToPdf = nullptr;
};

// The lengths an audit signal carried, one per emission.
std::vector<unsigned int> SpyLengths(const QSignalSpy &spy);

// Drags the widget's selection away with the mouse, from its letter at
// `position`, and lets go: a drag that no window takes.
void DragTheSelection(QTextEdit &widget, int position);
