// Base of the rich-text editor windows. So far it carries the window base and
// the Edit menu's Undo, Redo, Cut, Copy and Paste actions, whose enabled state
// the editor widget obeys for the clipboard keys and shows in its context
// menu; the concrete window enables them by the permissions it holds.
#pragma once

#include "gui/abstractviewwindow.h"

class QAction;

class AbstractTextEditorView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit AbstractTextEditorView(QWidget *parent = nullptr);
    ~AbstractTextEditorView() override;

    QAction *getUndoAction() const;
    QAction *getRedoAction() const;
    QAction *getCutAction() const;
    QAction *getCopyAction() const;
    QAction *getPasteAction() const;

protected:
    QAction *m_undoAction;
    QAction *m_redoAction;
    QAction *m_cutAction;
    QAction *m_copyAction;
    QAction *m_pasteAction;
};
