/*
 * Passes the view to TextEditor and adds no behaviour here.
 */
#include "gui/text/documenteditor.h"

DocumentEditor::DocumentEditor(AbstractTextEditorView *view)
    : TextEditor(view)
{
}
