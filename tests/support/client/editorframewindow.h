// A document editor in the editor window frame, with no document record
// behind it: the menus and tool bars made in the order the editor windows make
// them, so that it looks and behaves as their frame does.
#pragma once

#include <QTextDocument>

#include "gui/text/documenteditor.h"
#include "gui/text/texteditorview.h"

class EditorFrameWindow : public TextEditorView<DocumentEditor>
{
public:
    // The editor works on `document` when one is given (the window takes it).
    explicit EditorFrameWindow(QTextDocument *document = nullptr)
    {
        if (document) {
            document->setParent(this);
            m_editor->setDocument(document);
        }
        setCentralWidget(m_editor);
        initializeFileMenu();
        initializeEditMenu();
        initializeViewMenu();
        initializeTableMenu();
        initializeInsertMenu();
        initializeFormatMenu();
        initializeToolsMenu();
        initializeStandardToolBar();
        initializeFormattingToolBar();
        initializeIconToolBar();
    }
};
