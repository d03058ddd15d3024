// The document that the windows give their text readers and editors. Every
// text document starts in the one document font, and loads only the pictures
// a shared document may name: compiled-in icons and bare file names of
// picture files in the user's picture directories (each decoded once for the
// content that names it), never a file elsewhere on this computer, and the
// one stand-in for pictures that cannot be shown.
#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

class QTextFrame;

class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextDocument(QObject *parent = nullptr);

    // The process-wide default font of every text document.
    static const QFont &defaultFont();

    // Qt shapes the letters of a paragraph anew for each paint, each caret
    // or mouse query and each printed page, unless the paragraph's layout
    // keeps them: for a long paragraph that is most of the work. The
    // paragraphs of `document` of more than `from` letters keep them, best
    // before they are laid out (each layout ends by dropping them
    // otherwise). A shown text keeps those of long paragraphs alone, which
    // it paints again and again; a printout, whose every paragraph is
    // drawn, keeps all.
    static constexpr int KeptShapingFrom = 16384;
    static void keepShapedLetters(QTextDocument &document, int from = KeptShapingFrom);

    // Where no installed face has a letter, Qt looks for it again in every
    // fallback face of the machine, letter by letter: with 240 families a
    // text of such letters took 6 to 25 times a flat one to lay out. The
    // paragraphs of `document` that show such a letter and whose other
    // letters are all in their font's own face look for none: the boxes they
    // show are the same. Nothing of the text changes, and the document stays
    // as modified as it was, with nothing to undo.
    static void drawWithoutFallbacks(QTextDocument &document);

    // True for the picture names a document may load: a compiled-in resource
    // (":/..." or "qrc:/..."), "pictures:" followed by a bare file name, or a
    // data URL.
    static bool isAllowedResource(const QUrl &name);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    // The picture a name shows, decoded once for the content that names it.
    QVariant keptPicture(const QUrl &name);

    // Decoded pictures by name, and the root frame of the content they were
    // decoded for: new content makes a new root frame.
    QHash<QUrl, QVariant> m_pictures;
    QPointer<QTextFrame> m_picturesFor;
};
