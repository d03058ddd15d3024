#include "gui/text/abstracttexteditorview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include "core/lib/linguist.h"
#include "gui/text/texticons.h"

// The actions carry no keyboard shortcuts: the standard clipboard keys reach
// the focused editor, which lets them through only while these are enabled.
AbstractTextEditorView::AbstractTextEditorView(QWidget *parent)
    : AbstractViewWindow(parent)
    , m_undoAction(addAction(m_editMenu, m_editMenu, QIcon(texticons::Undo), Linguist::tr("Undo"), QString()))
    , m_redoAction(addAction(m_editMenu, m_editMenu, QIcon(texticons::Redo), Linguist::tr("Redo"), QString()))
    , m_cutAction(addAction(m_editMenu, m_editMenu, QIcon(texticons::Cut), Linguist::tr("Cut"), QString()))
    , m_copyAction(addAction(m_editMenu, m_editMenu, QIcon(texticons::Copy), Linguist::tr("Copy"), QString()))
    , m_pasteAction(
          addAction(m_editMenu, m_editMenu, QIcon(texticons::Paste), Linguist::tr("Paste"), QString()))
{
}

AbstractTextEditorView::~AbstractTextEditorView() = default;

QAction *AbstractTextEditorView::getUndoAction() const
{
    return m_undoAction;
}

QAction *AbstractTextEditorView::getRedoAction() const
{
    return m_redoAction;
}

QAction *AbstractTextEditorView::getCutAction() const
{
    return m_cutAction;
}

QAction *AbstractTextEditorView::getCopyAction() const
{
    return m_copyAction;
}

QAction *AbstractTextEditorView::getPasteAction() const
{
    return m_pasteAction;
}
