/*
 * Keeps a flag on a text document that what it shows differs from the text as written, with an
 * optional function that reads the latter. The flag lives in a child object of the document, made
 * at the first simplified text and reused after. A content change clears it unless the document is
 * held, so note a text after setting it.
 */
#include "gui/text/simplifiedtext.h"

#include <QTextDocument>

#include <utility>

#include "gui/text/outsidehtml.h"
#include "gui/text/shownonlytext.h"

SimplifiedText::SimplifiedText(QTextDocument &document)
    : QObject(&document)
    , m_document(document)
{
    connect(&m_document, &QTextDocument::contentsChanged, this, &SimplifiedText::changed);
}

SimplifiedText *SimplifiedText::of(const QTextDocument &document)
{
    return document.findChild<SimplifiedText *>(QString(), Qt::FindDirectChildrenOnly);
}

SimplifiedText &SimplifiedText::on(QTextDocument &document)
{
    SimplifiedText *note = of(document);
    return note != nullptr ? *note : *new SimplifiedText(document);
}

void SimplifiedText::Note(QTextDocument &document, const outsidehtml::AdmittedHtml &html)
{
    if (!html.simplified()) {
        // A plain text creates no note; an existing one is switched off but stays connected for
        // later texts.
        if (SimplifiedText *note = of(document)) {
            note->m_shows = false;
            note->m_written = nullptr;
        }
        return;
    }
    SimplifiedText &note = on(document);
    note.m_shows = true;
    // The plain text is worked out at each call, not here.
    note.m_written = [stored = html.stored()] { return outsidehtml::PlainText(stored); };
}

void SimplifiedText::NoteJoined(QTextDocument &document, WrittenText written)
{
    SimplifiedText &note = on(document);
    note.m_shows = true;
    note.m_written = std::move(written);
}

bool SimplifiedText::Shows(const QTextDocument &document)
{
    const SimplifiedText *note = of(document);
    return note != nullptr && note->m_shows;
}

SimplifiedText::WrittenText SimplifiedText::Written(const QTextDocument &document)
{
    const SimplifiedText *note = of(document);
    // The result can be empty even while the note shows, after NoteJoined without a reader; test
    // it before calling, as an empty std::function throws.
    if (note == nullptr || !note->m_shows)
        return nullptr;
    return note->m_written;
}

// Any other text the document takes ends the note; a text held to what it
// shows takes every change back, and stays what it was.
void SimplifiedText::changed()
{
    if (ShownOnlyText::Holds(m_document))
        return;
    m_shows = false;
    // Also frees the body the reader captured.
    m_written = nullptr;
}
