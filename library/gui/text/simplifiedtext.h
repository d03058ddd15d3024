// What a text document shows of a body the gate simplified: not the body, so
// nothing of what shows leaves the client as the document. A road that takes
// the whole text out hands out the text of the body as stored, where the
// document knows it, read through the gate as showing it is; a road that
// takes a part of it out cannot tell which part of the body that was, and
// hands out nothing. Kept on the document, which a window may
// swap for another (a revision), and gone with its next text.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QTextDocument;

namespace outsidehtml {
class AdmittedHtml;
} // namespace outsidehtml

class SimplifiedText : public QObject
{
    Q_OBJECT

public:
    // Notes what `document` shows now of `html`, as the gate let it in: a
    // text the gate simplified keeps the body as it came.
    static void Note(QTextDocument &document, const outsidehtml::AdmittedHtml &html);
    // Notes that `document` shows text joined of bodies the gate let in one
    // by one (a message chain), one of which it simplified: no one stored
    // body stands behind what shows.
    static void NoteJoined(QTextDocument &document);

    // Whether `document` shows a text other than the body as stored.
    static bool Shows(const QTextDocument &document);
    // The body as stored; none where the document shows no simplified text
    // or knows no one body.
    static std::optional<QString> Stored(const QTextDocument &document);

private:
    explicit SimplifiedText(QTextDocument &document);
    static SimplifiedText *of(const QTextDocument &document);
    static SimplifiedText &on(QTextDocument &document);

    void changed();

    QTextDocument &m_document;
    bool m_shows = false;
    std::optional<QString> m_stored;
};
