// What a text document shows of a body the gate simplified: not the body, so
// nothing of what shows leaves the client as the document. A road that takes
// the whole text out hands out the text as written, where the document knows
// how to read it, read through the gate as showing it is; a road that takes
// a part of it out cannot tell which part of the body that was, and hands
// out nothing. Kept on the document, which a window may swap for another (a
// revision), and gone with its next text.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTextDocument;

namespace outsidehtml {
class AdmittedHtml;
} // namespace outsidehtml

class SimplifiedText : public QObject
{
    Q_OBJECT

public:
    // Reads the plain text of what a document shows as it was written,
    // bounded as showing it was.
    using WrittenText = std::function<QString()>;

    // Notes what `document` shows now of `html`, as the gate let it in: a
    // text the gate simplified keeps the body as it came.
    static void Note(QTextDocument &document, const outsidehtml::AdmittedHtml &html);
    // Notes that `document` shows text joined of bodies the gate let in one
    // by one (a message chain), which the gate simplified whole or in part,
    // with how its text as written is read; none where no text as written
    // stands behind what shows.
    static void NoteJoined(QTextDocument &document, WrittenText written = WrittenText());

    // Whether `document` shows a text other than the text as written.
    static bool Shows(const QTextDocument &document);
    // How the text as written is read; none where the document shows no
    // simplified text or knows no text as written.
    static WrittenText Written(const QTextDocument &document);

private:
    explicit SimplifiedText(QTextDocument &document);
    static SimplifiedText *of(const QTextDocument &document);
    static SimplifiedText &on(QTextDocument &document);

    void changed();

    QTextDocument &m_document;
    bool m_shows = false;
    WrittenText m_written;
};
