#include "gui/text/letterfaces.h"

#include <QFontDatabase>

#include <algorithm>

LetterFaces::LetterFaces(const QFont &font)
    : m_own(QRawFont::fromFont(font))
    , m_any(font)
{
}

LetterFaces::Drawn LetterFaces::of(char32_t letter) const
{
    const auto known = m_drawn.constFind(letter);
    if (known != m_drawn.cend())
        return *known;
    Drawn drawn = Drawn::Own;
    if (!m_own.supportsCharacter(letter))
        drawn = m_any.inFontUcs4(uint(letter)) ? Drawn::Fallback : Drawn::Nowhere;
    m_drawn.insert(letter, drawn);
    return drawn;
}

const LetterFaces &LetterFaces::OfFonts::of(const QFont &font)
{
    std::shared_ptr<LetterFaces> &faces = m_fonts[font.key()];
    if (!faces)
        faces = std::make_shared<LetterFaces>(font);
    return *faces;
}

qint64 LetterFaces::fallbacksSearched()
{
    // Qt's font of many faces holds at most this many.
    constexpr qint64 FacesOfAFont = 256;
    return std::min<qint64>(QFontDatabase::families().size(), FacesOfAFont);
}
