// Reading an outside body as Qt's HTML parser reads it: its letters, tags
// and attributes, and the chain of open elements the parser builds of them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <vector>

#include "gui/text/outsidehtmltables.h"

namespace outsidehtml::detail {

// The case a text-transform shows text in: Qt draws the letters of that
// case, which a face may lack where it has those written.
enum class CaseShown : quint8
{
    AsWritten,
    Lower,
    Upper
};

// What a list item holds first: nothing read yet, a block, or text of its
// own (Qt's margins of the items after it follow from which).
enum class Opens : quint8
{
    Unread,
    WithBlock,
    WithText
};

// An element open in the chain, as the gate read and passed it on.
struct Element
{
    QString name;
    Kind kind;
    // Where the tag that opened it starts (the cell's or row's tag for a
    // table made up for it).
    qsizetype start;
    // Where the table or list it goes on from was written.
    qsizetype origin;
    // The tag as it was passed on, to open it again.
    QString opening;
    // Columns of a row, items of a list, cells of a table, and rows of a
    // table, each since the element was opened.
    int count = 0;
    int rows = 0;
    Wrap wrap = Wrap::Normal;
    bool hidden = false;
    // The most cells a row of a table held, spans not counted.
    int columns = 0;
    // Qt keeps the space in its text (white-space "pre" or "pre-wrap").
    bool keepsSpace = false;
    // Each line of its text is a block (white-space "pre", "pre-wrap" or
    // "pre-line").
    bool linesAreBlocks = false;
    // The line ends and the letters of the body before it opened.
    qsizetype lineEndsBefore = 0;
    qsizetype lettersBefore = 0;
    // Its tag carries attributes, whose lengths are weighed against what
    // it holds.
    bool attributed = false;
    // The font families its style or a font tag gives its text (none for
    // the client's font) and those a style sheet's rules may give it, each
    // as written; and whether any sets small caps.
    QString family{};
    QStringList sheetFamilies{};
    bool smallCaps = false;
    // The case its text is shown in, as a text-transform sets it.
    CaseShown caseShown = CaseShown::AsWritten;
    // For a list item: what came first in it, text or a block; and whether
    // it opened where the paragraph of the item before it was closed. For
    // an inline element in an item that nothing came first in yet: where in
    // the chain the item is (or -1).
    Opens opens = Opens::Unread;
    bool afterClosedParagraph = false;
    int unreadItemAt = -1;
};

// An attribute of a tag, as Qt reads it.
struct Attribute
{
    QString name;
    // As Qt reads it, its structure's entities decoded.
    QString value;
    bool hasValue;
    // In single quotes, where Qt decodes no entity.
    bool literal = false;
};

// How an element's text wraps and keeps its space and lines, as a
// white-space declaration sets it.
void applyWhiteSpace(Element &element, QStringView value);

// How a style attribute has the element's text keep its lines.
void readWhiteSpace(Element &element, const std::vector<Attribute> &attributes);

// The families of a font-family value, or of the font shorthand's families,
// as Qt reads them.
QStringList familyList(QStringView families);

// The families of the font shorthand `font`, after its size.
QStringView shorthandFamilies(QStringView font);

// Whether a font-variant value, or the font shorthand, sets small caps.
bool setsSmallCaps(QStringView value);

// The case a text-transform value shows text in, as Qt reads it.
CaseShown caseShownBy(QStringView value);

// `letter` as it is drawn in `shown` case.
char32_t drawnCase(char32_t letter, CaseShown shown);

// How a style sheet's white-space has text wrap and keep its lines, and
// which fonts it gives it.
struct SheetSpace
{
    Wrap wrap = Wrap::Normal;
    // Each line of the text is a block.
    bool linesAreBlocks = false;
    // The font families the rules name, and whether any sets small caps.
    QStringList families{};
    bool smallCaps = false;
    CaseShown caseShown = CaseShown::AsWritten;

    // What both have text do: the fewer places to break, and the lines
    // kept where either keeps them.
    SheetSpace with(const SheetSpace &other) const;
};

// What the rules of style sheets that set white-space may reach: by the one
// key each rule's element must have (its name, "." and a class, "#" and its
// id; "*" where a rule may reach any element), the least the rules let its
// text wrap and whether they keep its lines.
using SheetWraps = QHash<QString, SheetSpace>;

// The rules of `sheet` that set white-space so that text does not wrap,
// wraps only at its line ends, or keeps its lines, added to `wraps`.
void readSheetWraps(QStringView sheet, SheetWraps &wraps);

// How the text of the element `name` with these attributes wraps and keeps
// its lines, as far as a rule of `wraps` may reach it.
SheetSpace sheetWrap(const SheetWraps &wraps, const QString &name, const std::vector<Attribute> &attributes);

// Of two ways to wrap, the one with the fewer places to break.
Wrap narrower(Wrap one, Wrap other);

// Where Qt's parser puts a new element: a cell goes into the nearest row
// and a row into the nearest table, each made up when there is none; a
// paragraph or a list item does not nest in itself; the parts of tables
// and definition lists leave what they may not stand in. True when it
// made up a table.
bool placeInChain(std::vector<Element> &chain, const QString &name, qsizetype start);

// Leaves the nearest element of those named on top, or nothing at all.
void popTo(std::vector<Element> &chain, std::initializer_list<const char *> names);

// Where the nearest open element of the name stands, or -1.
qsizetype nearest(const std::vector<Element> &chain, const QString &name);

// The chain is as deep as each kind of element may nest, or less.
bool withinBounds(const std::vector<Element> &chain);

// The text of a body and the place being read in it, read as Qt's HTML
// parser reads it.
class BodyReader
{
protected:
    explicit BodyReader(const QString &html)
        : m_text(html)
        , m_length(html.size())
    {
    }

    // One letter, a pair of surrogates read as one.
    char32_t codePoint();

    // Qt reads "&#...;" as the letter it numbers and a name as one letter.
    char32_t entity();

    // Qt's word: quoted, or up to a space, "<", ">", "=" or a "/>" that
    // something follows. In single quotes Qt decodes no entity, and a quote
    // after a backslash does not end the word; `literal` learns which.
    QString word(bool *literal = nullptr);

    // The attributes of a tag, as Qt reads them.
    void readAttributes(std::vector<Attribute> &attributes);

    // Past the space Qt passes over inside a tag.
    void eatSpace();

    // Past the next `c`, or to the end.
    void skipPast(QChar c);

    const QString &m_text;
    const qsizetype m_length;
    qsizetype m_pos = 0;
};

} // namespace outsidehtml::detail
