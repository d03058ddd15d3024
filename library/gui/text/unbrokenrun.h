// The letters of a block since the last place Qt's line breaking may end a
// line, as Qt's own line-boundary finder tells it: the gate for outside rich
// text cuts a run Qt cannot break, whatever its letters, where its layout
// would grow with the square of its length.
#pragma once

#include <QByteArray>
#include <QString>

namespace outsidehtml::detail {

class UnbrokenRun
{
public:
    // A letter more of the block. A glued letter stands in text that does
    // not wrap: no line ends after it. A letter that starts an item starts
    // a run of another script or direction, which Qt shapes apart. A
    // collapsed space stands for all white space Qt's parser reads as one
    // space.
    void add(char32_t letter, bool glued, bool startsItem = false);
    void addSpace(bool collapsed);
    // The block or the line ends, or a break Qt always takes: a new run
    // starts.
    void end();
    // Letters (code points) since the last break known so far, which may
    // be fewer once the finder has looked.
    qsizetype letters() const { return m_letters; }
    // Letters since the last break Qt may take, asking Qt's finder.
    qsizetype resolvedLetters();
    // Items begun since the last break known so far, and since the last
    // break Qt may take.
    qsizetype items() const { return m_items; }
    qsizetype resolvedItems();

private:
    void append(char32_t shown, char flags);

    // What came before the run, as far as a break in it may depend on it.
    QString m_before;
    QByteArray m_beforeGlued;
    QString m_run;
    // For each unit of the run, whether it is glued and whether it starts an
    // item.
    QByteArray m_glued;
    qsizetype m_letters = 0;
    qsizetype m_items = 0;
    // The last letter was a space collapsed with those before it.
    bool m_collapsing = false;
};

} // namespace outsidehtml::detail
