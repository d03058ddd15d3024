// Which face of a font Qt draws a letter in: the font's own face where it
// has the letter, else the first fallback face of the machine that has it
// (for a font that merges fallbacks), else none, where Qt draws a box.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

#include <array>
#include <memory>
#include <vector>

class QTextFragment;

class LetterFaces
{
public:
    enum class Drawn : quint8
    {
        Own,
        Fallback,
        Nowhere
    };

    explicit LetterFaces(const QFont &font);

    // Each letter is looked up once: Qt's look-up walks the fallback faces.
    Drawn of(char32_t letter) const;

    // The font's own face, by family and style.
    const QString &ownFace() const { return m_ownFace; }

    // The fallback faces Qt looks a letter no face has up in, each time it
    // lays the letter out with fallbacks: a face for each family of the
    // machine, up to as many as a font holds.
    static qint64 fallbacksSearched();

    // Qt looks every letter up in the faces but the ends of lines and
    // paragraphs and tabs, invisible ones too: a format character no face
    // has (a tag character, an Egyptian format control) is searched for in
    // every fallback face as a box is, though it shows as nothing.
    static bool lookedUp(char32_t letter)
    {
        return letter != U'\n' && letter != U'\r' && letter != U'\t' && letter != QChar::LineSeparator &&
               letter != QChar::ParagraphSeparator;
    }

    // The faces of each font a text is set in, made once a font.
    class OfFonts
    {
    public:
        const LetterFaces &of(const QFont &font);

        // The font a fragment is set in over `base` and its faces, looked up
        // once for each format of a document: one instance serves the
        // fragments of one document over one base font.
        struct Set
        {
            QFont font;
            const LetterFaces *faces;
        };
        Set of(const QTextFragment &fragment, const QFont &base);

    private:
        QHash<QString, std::shared_ptr<LetterFaces>> m_fonts;
        QHash<int, Set> m_formats;
    };

private:
    QRawFont m_own;
    QFontMetricsF m_any;
    bool m_merges;
    QString m_ownFace;
    // A letter of the first plane by its code, in pages of 256 made as a
    // letter of each is looked up, the rest by a hash: a body's letters are
    // looked up once each, and a font set on a few letters keeps little.
    mutable std::vector<std::unique_ptr<std::array<quint8, 256>>> m_plane;
    mutable QHash<char32_t, Drawn> m_drawn;
};
