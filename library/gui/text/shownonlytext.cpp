#include "gui/text/shownonlytext.h"

#include <QTextDocument>

// The undo history starts with the shown text, so that whatever a change
// did, undoing it leads back there.
ShownOnlyText::ShownOnlyText(QTextDocument &document, bool standIn)
    : QObject(&document)
    , m_document(document)
    , m_shown(document.toHtml())
    , m_standIn(standIn)
{
    m_document.setUndoRedoEnabled(true);
    m_document.clearUndoRedoStacks();
    m_document.setModified(false);
    connect(&m_document, &QTextDocument::contentsChanged, this, &ShownOnlyText::changed);
}

void ShownOnlyText::Hold(QTextDocument &document, bool standIn)
{
    Release(document);
    new ShownOnlyText(document, standIn);
}

void ShownOnlyText::Release(QTextDocument &document)
{
    delete of(document);
}

ShownOnlyText *ShownOnlyText::of(const QTextDocument &document)
{
    return document.findChild<ShownOnlyText *>(QString(), Qt::FindDirectChildrenOnly);
}

bool ShownOnlyText::Holds(const QTextDocument &document)
{
    return of(document) != nullptr;
}

bool ShownOnlyText::StandsIn(const QTextDocument &document)
{
    const ShownOnlyText *held = of(document);
    return held != nullptr && held->m_standIn;
}

bool ShownOnlyText::HoldsEdits(const QTextDocument &document)
{
    return document.isModified() && !Holds(document);
}

// Taken back once control is back in the event loop: whoever made the change
// may still hold a part of the document it made (a table, a list) until then.
// Meanwhile the text counts as holding no edits, so nothing saves it.
void ShownOnlyText::changed()
{
    if (m_takingBack || m_takeBackQueued)
        return;
    m_takeBackQueued = true;
    QMetaObject::invokeMethod(this, &ShownOnlyText::takeBack, Qt::QueuedConnection);
}

void ShownOnlyText::takeBack()
{
    m_takeBackQueued = false;
    m_takingBack = true;
    while (m_document.isModified() && m_document.isUndoAvailable())
        m_document.undo();
    if (m_document.isModified() || m_document.toHtml() != m_shown)
        m_document.setHtml(m_shown);
    m_document.clearUndoRedoStacks();
    m_document.setModified(false);
    m_takingBack = false;
}
