/*
 * Passes the view to TextEditor and adds no behaviour here.
 */
#include "gui/text/messageeditor.h"

MessageEditor::MessageEditor(AbstractTextEditorView *view)
    : TextEditor(view)
{
}
