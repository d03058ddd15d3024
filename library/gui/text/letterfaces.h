// Which face of a font Qt draws a letter in: the font's own face where it
// has the letter, else the first fallback face of the machine that has it,
// else none, where Qt draws a box in the font's own face.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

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

private:
    QRawFont m_own;
    QFontMetricsF m_any;
    mutable QHash<char32_t, Drawn> m_drawn;
};
