#include "gui/text/kepttext.h"

#include <QTextDocument>

// The undo history starts empty, so that no later change merges into an
// edit made before and undoing every step leads back to the held text.
KeptText::KeptText(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
    , m_kept(document.toHtml())
    , m_modified(document.isModified())
{
    m_document.setUndoRedoEnabled(true);
    m_document.clearUndoRedoStacks();
    connect(&m_document, &QTextDocument::contentsChanged, this, &KeptText::changed);
}

void KeptText::Hold(QTextDocument &document)
{
    if (!Holds(document))
        new KeptText(document);
}

KeptText *KeptText::of(const QTextDocument &document)
{
    return document.findChild<KeptText *>(QString(), Qt::FindDirectChildrenOnly);
}

bool KeptText::Holds(const QTextDocument &document)
{
    return of(document) != nullptr;
}

QString KeptText::Html(const QTextDocument &document)
{
    const KeptText *held = of(document);
    return held != nullptr ? held->m_kept : document.toHtml();
}

// Taken back once control is back in the event loop: whoever made the change
// may still hold a part of the document it made (a table, a list) until then.
void KeptText::changed()
{
    if (m_takingBack || m_takeBackQueued)
        return;
    m_takeBackQueued = true;
    QMetaObject::invokeMethod(this, &KeptText::takeBack, Qt::QueuedConnection);
}

void KeptText::takeBack()
{
    m_takeBackQueued = false;
    m_takingBack = true;
    while (m_document.isUndoAvailable())
        m_document.undo();
    if (m_document.toHtml() != m_kept)
        m_document.setHtml(m_kept);
    m_document.clearUndoRedoStacks();
    m_document.setModified(m_modified);
    m_takingBack = false;
}
