#include "gui/text/unbrokenrun.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace outsidehtml::detail {

namespace {

// How much of what came before a run the finder is shown: Qt's rules look
// back over a class or two and the spaces after it.
constexpr qsizetype Context = 32;

constexpr char Glued = 1;
constexpr char StartsItem = 2;

// Qt's text layout breaks Korean at spaces only, as Unicode's line breaking
// lets Korean be tailored (UAX #14, LB26 and section 8): it takes Hangul
// syllables and jamo, and the compatibility jamo of class ID, as alphabetic
// letters, where its boundary finder would break between two syllables. The
// finder is shown such a letter as a Latin one: a megabyte of syllables with
// no space took 16 to 76 times a flat body, its layout growing with the
// square of its length.
char32_t breaksAs(char32_t letter)
{
    const bool hangul = (letter >= 0xac00 && letter <= 0xd7a3) || (letter >= 0x1100 && letter <= 0x11ff) ||
                        (letter >= 0xa960 && letter <= 0xa97c) || (letter >= 0xd7b0 && letter <= 0xd7fb) ||
                        (letter >= 0x3131 && letter <= 0x318e);
    return hangul ? U'a' : letter;
}

qsizetype codePoints(QStringView text)
{
    qsizetype count = 0;
    for (const QChar unit : text)
        count += unit.isLowSurrogate() ? 0 : 1;
    return count;
}

} // namespace

void UnbrokenRun::add(char32_t letter, bool glued, bool startsItem)
{
    m_collapsing = false;
    append(letter, char((glued ? Glued : 0) | (startsItem ? StartsItem : 0)));
}

void UnbrokenRun::addSpace(bool collapsed)
{
    if (collapsed && m_collapsing)
        return;
    m_collapsing = collapsed;
    append(U' ', 0);
}

void UnbrokenRun::append(char32_t shown, char flags)
{
    const char32_t letter = breaksAs(shown);
    if (QChar::requiresSurrogates(letter)) {
        m_run += QChar(QChar::highSurrogate(letter));
        m_run += QChar(QChar::lowSurrogate(letter));
        m_glued += char(flags & Glued);
    } else {
        m_run += QChar(char16_t(letter));
    }
    m_glued += flags;
    ++m_letters;
    m_items += (flags & StartsItem) ? 1 : 0;
}

// Emptied, not freed: a run ends at every tag, and the next one would
// otherwise allocate its letters anew.
void UnbrokenRun::end()
{
    m_before.resize(0);
    m_beforeGlued.resize(0);
    m_run.resize(0);
    m_glued.resize(0);
    m_letters = 0;
    m_items = 0;
    m_collapsing = false;
}

qsizetype UnbrokenRun::resolvedLetters()
{
    if (m_run.size() < 2)
        return m_letters;
    const QString text = m_before + m_run;
    const QByteArray glued = m_beforeGlued + m_glued;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    finder.setPosition(text.size());
    // The last place in the run, after its first letter, where a line may
    // end: not after a letter of text that does not wrap.
    qsizetype at = finder.toPreviousBoundary();
    while (at > m_before.size() && (glued.at(at - 1) & Glued) != 0)
        at = finder.toPreviousBoundary();
    if (at <= m_before.size())
        return m_letters;
    const qsizetype kept = at - m_before.size();
    const qsizetype from = std::max<qsizetype>(0, at - Context);
    m_before = text.mid(from, at - from);
    m_beforeGlued = glued.mid(from, at - from);
    m_run = m_run.mid(kept);
    m_glued = m_glued.mid(kept);
    m_letters = codePoints(m_run);
    m_items =
        std::count_if(m_glued.cbegin(), m_glued.cend(), [](char flags) { return (flags & StartsItem) != 0; });
    return m_letters;
}

qsizetype UnbrokenRun::resolvedItems()
{
    resolvedLetters();
    return m_items;
}

} // namespace outsidehtml::detail
