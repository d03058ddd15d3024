// The editor widget of the message editor window.
#pragma once

#include "gui/text/texteditor.h"

class MessageEditor : public TextEditor
{
    Q_OBJECT

public:
    explicit MessageEditor(AbstractTextEditorView *view);
};
