// The editor widget of the document editor window.
#pragma once

#include "gui/text/texteditor.h"

class DocumentEditor : public TextEditor
{
    Q_OBJECT

public:
    explicit DocumentEditor(AbstractTextEditorView *view);
};
