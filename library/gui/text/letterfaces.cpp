#include "gui/text/letterfaces.h"

#include <QFontDatabase>
#include <QTextFragment>

#include <algorithm>

namespace {

// The font's own face is its first, whether or not it merges fallbacks: a
// font that does not answers with a stand-in that draws boxes, has no name
// and "has" every letter, once a letter of a script its face lacks was laid
// out in it.
QRawFont ownFaceOf(const QFont &font)
{
    QFont merging = font;
    merging.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::NoFontMerging));
    return QRawFont::fromFont(merging);
}

} // namespace

LetterFaces::LetterFaces(const QFont &font)
    : m_own(ownFaceOf(font))
    , m_any(font)
    , m_merges(!(font.styleStrategy() & QFont::NoFontMerging))
    // Only a face of font tables is sure to have a name: with no face at all
    // for the font, the stand-in is all there is.
    , m_ownFace(m_own.fontTable("head").isEmpty() ? font.family() + QLatin1Char('/') + font.styleName()
                                                  : m_own.familyName() + QLatin1Char('/') + m_own.styleName())
{
}

LetterFaces::Drawn LetterFaces::of(char32_t letter) const
{
    constexpr char32_t Plane = 0x10000;
    // A first-plane letter's entry is its Drawn plus one, 0 before it is
    // looked up.
    quint8 *entry = nullptr;
    if (letter < Plane) {
        if (m_plane.empty())
            m_plane.resize(Plane / 256);
        auto &page = m_plane[letter / 256];
        if (!page)
            page = std::make_unique<std::array<quint8, 256>>();
        entry = &(*page)[letter % 256];
        if (*entry != 0)
            return Drawn(*entry - 1);
    } else if (const auto known = m_drawn.constFind(letter); known != m_drawn.cend()) {
        return *known;
    }
    Drawn drawn = Drawn::Own;
    // A font that merges no fallback draws a letter its own face lacks as a
    // box, whatever other faces have it.
    if (!m_own.supportsCharacter(letter))
        drawn = m_merges && m_any.inFontUcs4(uint(letter)) ? Drawn::Fallback : Drawn::Nowhere;
    if (entry != nullptr)
        *entry = quint8(drawn) + 1;
    else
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

LetterFaces::OfFonts::Set LetterFaces::OfFonts::of(const QTextFragment &fragment, const QFont &base)
{
    const int format = fragment.charFormatIndex();
    if (const auto known = m_formats.constFind(format); known != m_formats.cend())
        return *known;
    const QFont font = fragment.charFormat().font().resolve(base);
    return *m_formats.insert(format, {font, &of(font)});
}

qint64 LetterFaces::fallbacksSearched()
{
    // Qt's font of many faces holds at most this many.
    constexpr qint64 FacesOfAFont = 256;
    return std::min<qint64>(QFontDatabase::families().size(), FacesOfAFont);
}
