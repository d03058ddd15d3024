#include "gui/text/outsidehtml.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLatin1String>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "gui/text/htmlbody.h"
#include "gui/text/outsidepicture.h"
#include "gui/text/textdocument.h"

namespace {

// ---- What each dimension of a body may cost ----
//
// The gate reads a body once, as Qt's HTML parser reads it, and passes on
// what Qt reads of it, each dimension that Qt's parse and layout pay for
// bounded. A body within every bound comes back as it was, less what Qt
// does not read; past a bound only the part that passes it changes, and the
// body counts as simplified. The bounds were measured here (Qt 6.4,
// Release, one core):
//
// Nesting: the layout of a table nested in a table's cell doubles its cost
// per level (12 levels take 0.19 s, 16 levels 1.5 s): 8 levels cost about
// 12 ms. Lists, blocks and inline elements cost the layout and Qt's parser a
// walk over their ancestors each: 16 lists and 32 blocks or inline elements
// deep is more than any written text needs. An element past its depth is
// left out with all it holds, and only its text stays.
//
// Structure: Qt pays for each object it makes of a body far more than for
// a letter. Each weighs what this many bytes of flat text (paragraphs of
// 100 bytes) cost to parse and lay out, measured half a megabyte of one
// kind at a time in the editor and in the reader pane alike (medians of
// three, at a load of 6 to 20): a block 35 to 40, a line break 36 to 60, a
// list item in lists of 64 40, a cell in tables of 8 columns 100, a table
// of one cell 205 to 210, a picture in paragraphs of 10 about 57, a change
// of format 20 to 70 (a span inside a word 4), a rule 160, a row of one
// cell 105 to 121 (the row 24 of it), and an element that makes nothing
// to lay out is still a node of the parse (a megabyte of table parts
// outside a table, 150,000 of them, took 2.2 times a flat one: 17 each).
// Besides, all a table holds is laid out again for each
// table it is in (100 KB of text takes 44 ms flat, 0.74 s four tables deep,
// 2.9 s six deep): a first pass measures what each table holds, and each
// table costs it once more, a nested one doubling what the tables around it
// cost. Of a flat byte, a paragraph's share is about a quarter (its block
// weighs 16 to 66 bytes of a 100-byte paragraph), so a byte of text weighs
// 3/4. A body's text and objects together are kept within 5/4 of what a
// flat body of its length costs and a floor of a quarter of a body limit
// (256 K bytes, about 0.1 s): a megabyte costs at most about 1.5 times a
// flat one, and what people write (letters, invoices in layout tables,
// sheets of small tables, lists of hundreds of items, a few hundred KB of
// ordinary paragraphs) stays far within it. Past it, each further element
// is flattened to its text, and a break every few lines of it (each
// weighing what a line break does) keeps its parts apart.
enum class Kind
{
    Table,
    TablePart,
    List,
    Block,
    Inline
};

struct Bound
{
    Kind kind;
    int depth;
};

constexpr std::array<Bound, 4> Bounds{{
    {Kind::Table, 8},
    {Kind::List, 16},
    {Kind::Block, 32},
    {Kind::Inline, 32},
}};

enum class Made
{
    Nothing,
    Block,
    Line,
    Item,
    Cell,
    Row,
    Table,
    Picture,
    Rule,
    Format
};

struct Weight
{
    Made made;
    qint64 bytes;
};

constexpr Weight Weights[] = {
    {Made::Nothing, 16}, {Made::Block, 40},  {Made::Line, 48},     {Made::Item, 40},  {Made::Cell, 100},
    {Made::Row, 24},     {Made::Table, 200}, {Made::Picture, 100}, {Made::Rule, 160}, {Made::Format, 32},
};
constexpr qint64 CostNumerator = 5;
constexpr qint64 CostDenominator = 4;
constexpr qint64 TextNumerator = 3;
constexpr qint64 TextDenominator = 4;
constexpr qint64 CostFloor = outsidehtml::BodyLimit / 4;
constexpr qsizetype LineLength = 320;

constexpr qint64 weightOf(Made made)
{
    for (const Weight &weight : Weights)
        if (weight.made == made)
            return weight.bytes;
    return 0;
}

// Qt keeps the cells of a table in a grid of rows by columns, and a span
// widens every row of it: 250 cells spanning 10,000 columns take 26 s and
// 820 MB. A row holds at most this many columns, spans counted, and a span
// reaches no further than the table's own columns (the most cells a row of
// it holds) and rows.
constexpr int ColumnBound = 64;
// 250,000 cells in one table take 60 s and 1.4 GB; in tables of this many
// cells each a megabyte of cells lays out in about what a flat megabyte
// does. Past it, the table goes on as another of the same kind.
constexpr int TableCellRun = 2048;
// Each list item marks every item of its list again: 20,000 items take 16 s.
// A list runs this many items; once the items of the body have cost as much
// as one list of about 1,400 items, the lists it goes on as run shorter.
constexpr int ListRun = 1000;
constexpr int ListShortRun = 64;
constexpr qint64 ListBudget = 1000000;

// Lengths: Qt's layout works in fixed-point numbers and content taller than
// about 8.4 million pixels never finishes (one picture 9,000,000 px high; 85
// paragraphs of huge line height; a thousand paragraphs of a huge font).
// A length across the page (a width, a left margin, an indent) and a
// picture stay within what a photograph is, and a length that makes a line
// or a cell taller within a printed page (outsidehtml::PageHeightBound);
// each font within a poster's letters; and what they add up to stays within
// half the limit.
constexpr double LengthBound = 16384;
constexpr double FontBound = 256;
constexpr double SpacingBound = 64;
constexpr double HeightBudget = 4000000;
// How the height of text is estimated from its length: the narrowest pane
// the text shows in, a letter's width and a line's height for its font, and
// the client's font in pixels.
constexpr double NarrowestLine = outsidehtml::NarrowestText;
constexpr double LetterWidth = 0.6;
constexpr double LineSpacing = 1.2;
constexpr double DefaultFontPx = 16;
// A line as tall as the largest font makes it.
constexpr double TallestLine = FontBound * LineSpacing;
// A family's line may be taller than the client's font makes it.
constexpr double EmRoom = 1.25;
// A block indent is a step of Qt's default indent width.
constexpr double IndentStep = 40;
// A relative length is taken against a page this wide.
constexpr double PageWidth = 800;

// Pictures: each distinct data or named picture is decoded and kept (a 45-byte GIF
// declaring a 5790 x 5790 screen costs 128 MiB, and its decode about half a
// second, more than a flat megabyte's layout), so a body decodes at most
// this many pixels (64 MiB, one photograph of 4096 x 4096); a picture without a usable source, or past
// the budget, shows one shared stand-in that Qt decodes once (100,000 bare
// pictures, each loading Qt's own stand-in again, never finish). Every
// picture of a body costs the layout an object and a look-up, so a body
// shows at most this many; and the pictures of one block cost with the
// square of their number (500 in a row lay out in 41 ms, 1,000 in 158 ms,
// 2,000 in 0.62 s, 4,000 in 2.3 s; in paragraphs of ten, 4,000 take
// 0.11 s), so a block shows at most this many. Past either, a picture is
// left out.
constexpr qint64 PixelBudget = 16 * 1024 * 1024;
// Each distinct background picture makes a format of its own that Qt
// compares with every other (a megabyte of paragraphs, each with another
// background picture, took 54 to 68 s, 200 times a flat body): a body
// names at most this many, past which a background is left out.
constexpr int BackgroundBound = 64;
constexpr char StandInName[] = "standin:picture";
constexpr int PictureBound = 2000;
constexpr int BlockPictureBound = 64;

// Runs: a 500 KB word takes 51 s, its layout's cost growing with the square
// of a run without a break; one with a break opportunity every 1,024
// letters lays out like ordinary text. A letter carries at most 30 marks,
// as Unicode's stream-safe text format bounds them (UAX #15): 500,000 marks
// on one letter take 17 s.
constexpr int RunBound = 1024;
constexpr int MarkBound = 30;
// A block's layout grows faster than its length: in a pane at the narrowest
// width a megabyte of words in one block took 2.0 s where its paragraphs
// took 0.9 s, and of lines each ended by a line break 2.4 s (at a load of 30
// on 8 cores). People write such blocks (a plain-text mail with a line break
// a line, a long paragraph), and any cut would change what they wrote, so a
// block is kept whole at any length.
// The changes of format in one block cost more (spans side by side in one
// block: 2,000 in 34 ms, 4,000 in 0.14 s): a block changes format at most
// this many times, past which its elements are flattened to their text.
constexpr int BlockFormatBound = 512;
constexpr char16_t ZeroWidthSpace = 0x200b;
constexpr char LineBreak[] = "<br />";

// Styles: each font family a body names is looked up once (1 MB of spans
// each naming another family take 55 s, 2 ms a family); and every element is
// matched against every rule of the body's style sheets (30,000 rules used by
// 20,000 paragraphs take 48 s, 80 ns a match). A body names at most 32
// families, and its rules are bounded so that their matches stay within
// what about 0.2 s of them costs. Each style sheet is matched against every
// element as a rule is (a megabyte of style elements of one rule, each used
// by a paragraph, took 6 to 12 s, 15 to 28 times a flat body): a body
// holds no more sheets than rules, and a sheet past the bound is left out.
constexpr int FamilyBound = 32;
constexpr qint64 RuleMatches = 2500000;
constexpr int RuleFloor = 64;
constexpr int RuleCeiling = 1024;
// Floating pictures and tables are weighed against each line beside them.
constexpr int FloatBound = 64;

// ---- What Qt reads ----

// The CSS properties Qt's rich text applies (what its HTML parser's
// applyCssDeclarations and the value extractor's box, border, font and
// background reads take, as Qt 6.4 names them), by what they cost. Any other
// declaration means nothing to it and is left out.
enum class Css
{
    Keep,
    Vertical,
    Horizontal,
    // A width the text runs in.
    Width,
    Box,
    BorderWidth,
    Border,
    FontSize,
    LineHeight,
    Spacing,
    Indent,
    Family,
    Font,
    Picture,
    Float,
    WhiteSpace
};

struct CssProperty
{
    const char *name;
    Css kind;
};

constexpr CssProperty CssProperties[] = {
    {"background", Css::Picture},
    {"background-color", Css::Keep},
    {"background-image", Css::Picture},
    {"border", Css::Border},
    {"border-bottom", Css::Border},
    {"border-bottom-color", Css::Keep},
    {"border-bottom-style", Css::Keep},
    {"border-bottom-width", Css::BorderWidth},
    {"border-collapse", Css::Keep},
    {"border-color", Css::Keep},
    {"border-left", Css::Border},
    {"border-left-color", Css::Keep},
    {"border-left-style", Css::Keep},
    {"border-left-width", Css::BorderWidth},
    {"border-right", Css::Border},
    {"border-right-color", Css::Keep},
    {"border-right-style", Css::Keep},
    {"border-right-width", Css::BorderWidth},
    {"border-style", Css::Keep},
    {"border-top", Css::Border},
    {"border-top-color", Css::Keep},
    {"border-top-style", Css::Keep},
    {"border-top-width", Css::BorderWidth},
    {"border-width", Css::BorderWidth},
    {"color", Css::Keep},
    {"float", Css::Float},
    {"font", Css::Font},
    {"font-family", Css::Family},
    {"font-kerning", Css::Keep},
    {"font-size", Css::FontSize},
    {"font-style", Css::Keep},
    {"font-variant", Css::Keep},
    {"font-weight", Css::Keep},
    {"letter-spacing", Css::Spacing},
    {"line-height", Css::LineHeight},
    {"list-style", Css::Keep},
    {"list-style-type", Css::Keep},
    {"margin", Css::Box},
    {"margin-bottom", Css::Vertical},
    {"margin-left", Css::Horizontal},
    {"margin-right", Css::Horizontal},
    {"margin-top", Css::Vertical},
    {"padding", Css::Box},
    {"padding-bottom", Css::Vertical},
    {"padding-left", Css::Horizontal},
    {"padding-right", Css::Horizontal},
    {"padding-top", Css::Vertical},
    {"page-break-after", Css::Keep},
    {"page-break-before", Css::Keep},
    {"text-align", Css::Keep},
    {"text-decoration", Css::Keep},
    {"text-decoration-color", Css::Keep},
    {"text-indent", Css::Horizontal},
    {"text-transform", Css::Keep},
    {"text-underline-style", Css::Keep},
    {"vertical-align", Css::Keep},
    {"white-space", Css::WhiteSpace},
    {"word-spacing", Css::Spacing},
    {"-qt-block-indent", Css::Indent},
    {"-qt-fg-texture-cachekey", Css::Keep},
    {"-qt-line-height-type", Css::Keep},
    {"-qt-list-indent", Css::Indent},
    {"-qt-list-number-prefix", Css::Keep},
    {"-qt-list-number-suffix", Css::Keep},
    {"-qt-paragraph-type", Css::Keep},
    {"-qt-table-type", Css::Keep},
    {"-qt-user-state", Css::Keep},
};

// The elements Qt's rich text knows (its HTML parser's element table; "qt"
// is its own name for a body). It reads a tag of any other name as an
// inline element that does nothing but hold its text and take styles, so
// the gate leaves such tags out, or writes one that carries a style as a
// span.
constexpr const char *Elements[] = {
    "a",      "address", "b",     "big",    "blockquote", "body", "br",   "caption", "center", "cite",
    "code",   "dd",      "dfn",   "div",    "dl",         "dt",   "em",   "font",    "h1",     "h2",
    "h3",     "h4",      "h5",    "h6",     "head",       "hr",   "html", "i",       "img",    "kbd",
    "li",     "link",    "meta",  "nobr",   "ol",         "p",    "pre",  "qt",      "s",      "samp",
    "script", "small",   "span",  "strong", "style",      "sub",  "sup",  "table",   "tbody",  "td",
    "tfoot",  "th",      "thead", "title",  "tr",         "tt",   "u",    "ul",      "var",
};

// The attributes Qt's HTML parser reads (its applyAttributes, and the style
// sheets' selectors for "class"): of every element where the element is
// null, else of that element only. Any other attribute is left out.
struct ReadAttribute
{
    const char *element;
    const char *name;
};

constexpr ReadAttribute ReadAttributes[] = {
    {nullptr, "align"},
    {nullptr, "class"},
    {nullptr, "dir"},
    {nullptr, "id"},
    {nullptr, "style"},
    {nullptr, "title"},
    {nullptr, "valign"},
    {"a", "href"},
    {"a", "name"},
    {"body", "background"},
    {"body", "bgcolor"},
    {"font", "color"},
    {"font", "face"},
    {"font", "size"},
    {"hr", "width"},
    {"img", "alt"},
    {"img", "height"},
    {"img", "source"},
    {"img", "src"},
    {"img", "width"},
    {"link", "href"},
    {"link", "type"},
    {"meta", "content"},
    {"meta", "name"},
    {"ol", "type"},
    {"qt", "background"},
    {"qt", "bgcolor"},
    {"table", "background"},
    {"table", "bgcolor"},
    {"table", "border"},
    {"table", "bordercolor"},
    {"table", "cellpadding"},
    {"table", "cellspacing"},
    {"table", "height"},
    {"table", "width"},
    {"td", "background"},
    {"td", "bgcolor"},
    {"td", "colspan"},
    {"td", "rowspan"},
    {"td", "width"},
    {"th", "background"},
    {"th", "bgcolor"},
    {"th", "colspan"},
    {"th", "rowspan"},
    {"th", "width"},
    {"tr", "background"},
    {"tr", "bgcolor"},
    {"ul", "type"},
};

std::optional<Css> cssKind(QStringView name)
{
    for (const CssProperty &property : CssProperties)
        if (name.compare(QLatin1String(property.name), Qt::CaseInsensitive) == 0)
            return property.kind;
    return std::nullopt;
}

bool isOneOf(QStringView name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&name](const char *candidate) { return name == QLatin1String(candidate); });
}

bool isKnownElement(QStringView name)
{
    return std::any_of(std::begin(Elements), std::end(Elements),
                       [&name](const char *known) { return name == QLatin1String(known); });
}

bool isReadAttribute(QStringView element, QStringView name)
{
    return std::any_of(std::begin(ReadAttributes), std::end(ReadAttributes), [&](const ReadAttribute &read) {
        return name == QLatin1String(read.name) &&
               (read.element == nullptr || element == QLatin1String(read.element));
    });
}

// Qt decodes the entities of text and of attribute values before it reads
// them as CSS or as numbers. The gate decodes those that stand for the
// letters CSS and lengths are made of (a number below 128 other than "&"
// and "<", or a quote), so that it reads them as Qt does; it leaves the rest
// as they were, for Qt to decode the same way.
std::optional<QChar> structuralEntity(QStringView text, qsizetype at, qsizetype &end)
{
    // Qt reads an entity up to ";" within nine letters, and no space.
    constexpr qsizetype LongestEntity = 9;
    qsizetype stop = at + 1;
    for (;; ++stop) {
        if (stop >= text.size() || text[stop].isSpace() || stop - at > LongestEntity)
            return std::nullopt;
        if (text[stop] == QLatin1Char(';'))
            break;
    }
    const QStringView name = text.mid(at + 1, stop - at - 1);
    end = stop + 1;
    if (name == QLatin1String("quot") || name == QLatin1String("QUOT"))
        return QChar(u'"');
    if (name == QLatin1String("apos"))
        return QChar(u'\'');
    if (name.size() < 2 || name[0] != QLatin1Char('#'))
        return std::nullopt;
    const bool hex = name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X');
    bool ok = false;
    const uint number = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok || number >= 0x80 || number == u'&' || number == u'<')
        return std::nullopt;
    return QChar(char16_t(number));
}

QString decodedStructure(QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        if (text[at] == QLatin1Char('&')) {
            if (const std::optional<QChar> letter = structuralEntity(text, at, end)) {
                decoded += *letter;
                at = end;
                continue;
            }
        }
        decoded += text[at++];
    }
    return decoded;
}

Kind kindOf(const QString &name)
{
    if (name == QLatin1String("table"))
        return Kind::Table;
    if (isOneOf(name, {"tr", "td", "th", "thead", "tbody", "tfoot", "caption"}))
        return Kind::TablePart;
    if (isOneOf(name, {"ul", "ol", "dl"}))
        return Kind::List;
    if (isOneOf(name, {"html", "head", "body", "p", "div", "blockquote", "center", "pre", "li", "dd", "dt",
                       "h1", "h2", "h3", "h4", "h5", "h6", "address"}))
        return Kind::Block;
    return Kind::Inline;
}

// The object Qt makes of an element.
Made madeOf(const QString &name)
{
    if (name == QLatin1String("table"))
        return Made::Table;
    if (isOneOf(name, {"td", "th"}))
        return Made::Cell;
    if (name == QLatin1String("tr"))
        return Made::Row;
    if (name == QLatin1String("li"))
        return Made::Item;
    if (name == QLatin1String("br"))
        return Made::Line;
    if (name == QLatin1String("img"))
        return Made::Picture;
    if (name == QLatin1String("hr"))
        return Made::Rule;
    if (isOneOf(name, {"html", "head", "title", "style", "script", "meta"}))
        return Made::Nothing;
    // Qt lays an address out in the line, as a change of format.
    if (name == QLatin1String("address"))
        return Made::Format;
    switch (kindOf(name)) {
    case Kind::TablePart:
        return Made::Nothing;
    case Kind::Inline:
        return Made::Format;
    default:
        return Made::Block;
    }
}

// Elements that hold nothing: the parser closes them at once.
bool isEmptyElement(const QString &name)
{
    return isOneOf(name, {"img", "br", "hr", "meta"});
}

// A dropped tag that ended a line or a cell leaves a break or a space, so
// the words on either side of it stay apart.
bool breaksLine(const QString &name)
{
    return isOneOf(name, {"p",  "div", "tr", "li", "dd",    "dt", "blockquote", "pre", "h1",     "h2",
                          "h3", "h4",  "h5", "h6", "table", "ul", "ol",         "dl",  "center", "address"});
}

// Elements whose text Qt does not show.
bool isHidden(const QString &name)
{
    return isOneOf(name, {"head", "title", "script", "style"});
}

// How the text of an element breaks into lines.
enum class Wrap
{
    Normal,
    // At its line ends only.
    Pre,
    // Only where a tag breaks it.
    None
};

// Where Qt's line breaking may end a line in text of this kind: at spaces
// where text wraps, between ideographs and in scripts that break by
// dictionary, and after hyphens.
bool isBreakOpportunity(char32_t letter, Wrap wrap)
{
    if (wrap == Wrap::None)
        return false;
    if (letter == U'\n')
        return true;
    if (wrap == Wrap::Pre)
        return false;
    if (letter == 0xa0 || letter == 0x2007 || letter == 0x202f)
        return false;
    if (QChar::isSpace(letter) || letter == ZeroWidthSpace || letter == U'-')
        return true;
    return (letter >= 0x0e00 && letter < 0x0f00) || (letter >= 0x1000 && letter < 0x10a0) ||
           (letter >= 0x1780 && letter < 0x1800) || (letter >= 0x2e80 && letter < 0xa000) ||
           (letter >= 0xf900 && letter < 0xfb00) || (letter >= 0xff00 && letter < 0xfff0) ||
           (letter >= 0x20000 && letter < 0x40000);
}

bool isMark(char32_t letter)
{
    const QChar::Category category = QChar::category(letter);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// ---- Lengths ----
//
// Qt reads a number of an attribute with QString::toDouble or toInt, and
// one of CSS the same way once it has cut off "px", "em", "ex" or "pt",
// from whatever token the value is (a word or a quoted text as well): so it
// reads space around it, a sign, an exponent, "inf" and "nan", and what an
// entity stood for. The gate reads each with the very same functions, and
// as broadly (any unit it knows cut off, a percentage), and passes on no
// number as it was written: it writes its own plain spelling of the value
// it measured and bounded (digits, a point, and a unit in lower case), so
// what Qt reads is what the gate measured. A number it cannot read, one
// that is infinite or not a number, or one Qt's reading of the plain
// spelling would not match, is left out.

// A number and the unit written after it.
struct Length
{
    double number = 0;
    QString unit;
    bool valid = false;
};

// Units of length: what each stands for in the client's 96-dpi pixels.
// "em" and "ex" stand for what the rule in force says of them.
struct Unit
{
    const char *name;
    double pixels;
};

constexpr Unit Units[] = {{"px", 1},         {"pt", 96.0 / 72},  {"pc", 16}, {"in", 96},
                          {"cm", 96 / 2.54}, {"mm", 9.6 / 2.54}, {"em", 0},  {"ex", 0}};

// Qt's reading of a number: toDouble's, which also gives infinity for a
// number too large, while it says it could not read it.
std::optional<double> qtNumber(QStringView text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok || !std::isfinite(number))
        return number;
    return std::nullopt;
}

// `token` as a number, with a unit when `withUnit`. An entity or an escape
// the gate did not decode is not read.
Length readLength(QStringView token, bool withUnit = true)
{
    Length length;
    if (token.contains(QLatin1Char('&')) || token.contains(QLatin1Char('\\')))
        return length;
    if (const std::optional<double> number = qtNumber(token)) {
        length.number = *number;
        length.valid = true;
        return length;
    }
    if (!withUnit)
        return length;
    const QStringView trimmed = token.trimmed();
    const auto cutOff = [&](const QString &unit) {
        if (!trimmed.endsWith(unit, Qt::CaseInsensitive))
            return false;
        if (const std::optional<double> number = qtNumber(trimmed.chopped(unit.size()))) {
            length.number = *number;
            length.unit = unit.toLower();
            length.valid = true;
        }
        return true;
    };
    if (cutOff(QStringLiteral("%")))
        return length;
    for (const Unit &unit : Units)
        if (cutOff(QString::fromLatin1(unit.name)))
            return length;
    return length;
}

// What a number of each kind stands for, in pixels.
struct Scale
{
    double percent;
    double unitless;
    double em;
};

// How the lengths of one value are bounded: no single one past `bound`
// pixels at the `worst` it may stand for, weighed for the height at what it
// `measures`. A length that adds to a height is never negative.
struct LengthRule
{
    double bound;
    Scale measures;
    Scale worst;
    bool mayBeNegative;
    // Qt rounds it to a whole number.
    bool whole = false;
};

// The kind of line height named beside a line height.
enum class LineHeightKind
{
    Unnamed,
    Proportional,
    Height
};

// What a number or a percentage of an attribute's length stands for.
constexpr Scale AttributeScale{PageWidth / 100, 1, 1};
// The steps a font element's size goes up or down.
constexpr int FontSteps = 7;

double pixelsPer(const QString &unit, const Scale &scale)
{
    if (unit.isEmpty())
        return scale.unitless;
    if (unit == QLatin1String("%"))
        return scale.percent;
    if (unit == QLatin1String("em"))
        return scale.em;
    // An "ex" is at most an "em".
    if (unit == QLatin1String("ex"))
        return scale.em;
    for (const Unit &known : Units)
        if (unit == QLatin1String(known.name))
            return known.pixels;
    return 1;
}

// A number as the gate writes it: digits and a point, at most four places.
QString plainNumber(double number)
{
    QString written = QString::number(number, 'f', 4);
    while (written.contains(QLatin1Char('.')) &&
           (written.endsWith(QLatin1Char('0')) || written.endsWith(QLatin1Char('.'))))
        written.chop(1);
    return written == QLatin1String("-0") ? QStringLiteral("0") : written;
}

// `length` bounded by `rule` and written plainly, or nothing when it is
// infinite or not a number (`bounded` learns so, and that it was cut).
// `pixels` learns what it measures.
std::optional<QString> plainLength(const Length &length, const LengthRule &rule, double &pixels,
                                   bool &bounded)
{
    pixels = 0;
    if (!std::isfinite(length.number)) {
        bounded = true;
        return std::nullopt;
    }
    double number = length.number;
    if (number < 0 && !rule.mayBeNegative) {
        number = 0;
        bounded = true;
    }
    const double worst = pixelsPer(length.unit, rule.worst);
    if (rule.whole)
        number = std::round(number);
    // Rounded down in hundredths, or to a whole number, so the spelling
    // stays within the bound.
    const double steps = rule.whole ? 1 : 100;
    if (std::abs(number) * worst > rule.bound) {
        number = std::copysign(std::floor(rule.bound / worst * steps) / steps, number);
        bounded = true;
    }
    pixels = std::abs(number) * pixelsPer(length.unit, rule.measures);
    return plainNumber(number) + length.unit;
}

// A whole number as Qt reads one (QString::toInt), or nothing.
std::optional<int> qtWholeNumber(QStringView text)
{
    if (text.contains(QLatin1Char('&')))
        return std::nullopt;
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// A word of CSS that Qt reads as a name, never as a number.
bool isPlainWord(QStringView word)
{
    if (word.isEmpty() || word[0].isDigit())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('-') || c == QLatin1Char('_');
    });
}

// ---- Measurements of the first pass ----

struct Measured
{
    // Where each element starts, and how many characters it spans.
    QHash<qsizetype, qsizetype> extents;
    // Where each table starts, and how many rows it has.
    QHash<qsizetype, int> rows;
    // Where each table starts, and the most cells a row of it holds.
    QHash<qsizetype, int> columns;
    qsizetype elements = 0;
    // Where each element starts, and the line ends it holds (line breaks,
    // and the lines of text that keeps them); the body's line ends.
    QHash<qsizetype, qsizetype> lineEnds;
    qsizetype allLineEnds = 0;
    // A style sheet sets how text wraps: an element it may reach is taken
    // not to wrap.
    bool sheetSetsWrap = false;
};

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
    // The line ends of the body before it opened.
    qsizetype lineEndsBefore = 0;
};

// How an element's text wraps and keeps its space and lines, as a
// white-space declaration sets it.
void applyWhiteSpace(Element &element, QStringView value)
{
    const QString wrap = value.trimmed().toString().toLower();
    if (wrap == QLatin1String("pre"))
        element.wrap = Wrap::Pre;
    else if (wrap == QLatin1String("nowrap"))
        element.wrap = Wrap::None;
    else if (wrap == QLatin1String("normal") || wrap == QLatin1String("pre-wrap"))
        element.wrap = Wrap::Normal;
    if (isOneOf(wrap, {"normal", "pre", "nowrap", "pre-wrap", "pre-line"})) {
        element.keepsSpace = isOneOf(wrap, {"pre", "pre-wrap"});
        element.linesAreBlocks = isOneOf(wrap, {"pre", "pre-wrap", "pre-line"});
    }
}

struct Attribute
{
    QString name;
    // As Qt reads it, its structure's entities decoded.
    QString value;
    bool hasValue;
    // In single quotes, where Qt decodes no entity.
    bool literal = false;
};

// The scanner reads tags exactly where Qt's HTML parser reads them, and keeps
// the chain of open elements as that parser builds it (where it cannot tell,
// it keeps more open, never fewer). It passes over the text once and looks
// at no more than the bounded chain per tag.
class Gate
{
public:
    // With `measured` (what a first pass measured) the gate admits; without,
    // the pass measures.
    Gate(const QString &html, const Measured *measured)
        : m_text(html)
        , m_length(html.size())
        , m_sizes(measured)
        , m_cost(qint64(m_length) * TextNumerator / TextDenominator)
    {
        if (m_sizes)
            m_ruleBound = static_cast<int>(std::clamp<qint64>(
                RuleMatches / std::max<qint64>(1, m_sizes->elements), RuleFloor, RuleCeiling));
    }

    QString run()
    {
        while (m_pos < m_length) {
            if (m_text.at(m_pos) == QLatin1Char('<'))
                tag();
            else
                letter();
        }
        setChain({});
        m_measured.allLineEnds = m_lineEnds;
        if (!m_changed)
            return m_text;
        copyUpTo(m_length);
        return m_out;
    }

    // Past a bound the text was changed: what shows is not what was
    // written.
    bool simplified() const { return m_simplified; }
    const Measured &measured() const { return m_measured; }

private:
    bool admitting() const { return m_sizes != nullptr; }

    // ---- Text ----

    // One letter, or the entity that stands for it.
    void letter()
    {
        const qsizetype begin = m_pos;
        const char32_t read = m_text.at(m_pos) == QLatin1Char('&') ? entity() : codePoint();
        if (!m_chain.empty() && m_chain.back().hidden)
            return;
        const bool lineBlock = read == U'\n' && !m_chain.empty() && m_chain.back().linesAreBlocks;
        if (!admitting()) {
            m_lineEnds += lineBlock ? 1 : 0;
            return;
        }
        if (lineBlock) {
            newLineBlock(begin);
            return;
        }
        if (isMark(read)) {
            if (++m_marks > MarkBound)
                cut(begin, m_pos, QString());
            return;
        }
        m_marks = 0;
        const Wrap wrap = m_chain.empty() ? Wrap::Normal : m_chain.back().wrap;
        if (isBreakOpportunity(read, wrap)) {
            m_run = 0;
            return;
        }
        if (++m_run <= RunBound)
            return;
        cut(begin, begin,
            wrap == Wrap::Normal ? QString(QChar(ZeroWidthSpace)) : QString::fromLatin1(LineBreak));
        m_run = 1;
    }

    // Where text keeps its lines, each line end starts a block, which costs
    // what a paragraph does; past the budget it is flattened as a tag is.
    void newLineBlock(qsizetype begin)
    {
        m_run = 0;
        m_marks = 0;
        if (m_cost + weightOf(Made::Block) <= costBudget()) {
            m_cost += weightOf(Made::Block);
            startBlock();
            return;
        }
        cut(begin, m_pos, separator(begin, QStringLiteral("p")));
    }

    char32_t codePoint()
    {
        const QChar c = m_text.at(m_pos++);
        if (c.isHighSurrogate() && m_pos < m_length && m_text.at(m_pos).isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_text.at(m_pos++));
        return c.unicode();
    }

    // Qt reads "&#...;" as the letter it numbers and a name as one letter.
    char32_t entity()
    {
        constexpr qsizetype LongestEntity = 10;
        const qsizetype begin = ++m_pos;
        qsizetype end = begin;
        while (end < m_length && end - begin < LongestEntity &&
               (m_text.at(end).isLetterOrNumber() || m_text.at(end) == QLatin1Char('#')))
            ++end;
        if (end == begin)
            return U'&';
        const QStringView name = QStringView(m_text).mid(begin, end - begin);
        m_pos = end < m_length && m_text.at(end) == QLatin1Char(';') ? end + 1 : end;
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            bool ok = false;
            const uint number = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            return ok && number < 0x110000 ? char32_t(number) : U'?';
        }
        return name == QLatin1String("nbsp") ? char32_t(0xa0) : U'x';
    }

    // ---- Tags ----

    void tag()
    {
        const qsizetype start = m_pos;
        ++m_pos;
        eatSpace();
        if (m_pos < m_length && m_text.at(m_pos) == QLatin1Char('!')) {
            declaration(start);
            return;
        }
        if (m_pos < m_length && m_text.at(m_pos) == QLatin1Char('/')) {
            ++m_pos;
            const QString name = word().toLower().trimmed();
            skipPast(QLatin1Char('>'));
            closeTag(start, name);
            return;
        }
        const QString name = word().toLower();
        std::vector<Attribute> attributes;
        if (m_pos < m_length && m_text.at(m_pos).isSpace())
            readAttributes(attributes);
        bool closed = false;
        m_unreadTail = false;
        while (m_pos < m_length && m_text.at(m_pos) != QLatin1Char('>')) {
            if (m_text.at(m_pos) == QLatin1Char('/'))
                closed = true;
            else if (!m_text.at(m_pos).isSpace())
                m_unreadTail = true;
            ++m_pos;
        }
        if (m_pos < m_length)
            ++m_pos;
        openTag(start, name, closed, attributes);
        if (name == QLatin1String("style") && !closed)
            styleSheet();
    }

    // A comment runs to "-->" and any other declaration to the next ">".
    void declaration(qsizetype start)
    {
        ++m_pos;
        if (m_pos + 1 < m_length && m_text.at(m_pos) == QLatin1Char('-') &&
            m_text.at(m_pos + 1) == QLatin1Char('-')) {
            const qsizetype end = m_text.indexOf(QLatin1String("-->"), m_pos + 2);
            m_pos = end >= 0 ? end + 3 : m_length;
        } else {
            skipPast(QLatin1Char('>'));
        }
        if (m_flattening)
            drop(start, QString());
        else if (admitting())
            leaveOutDeclaration(start);
    }

    // Qt reads nothing of a comment or a declaration but passes over the
    // space after it where it does not keep space. Where the gate cannot
    // tell, the space stays after an empty declaration, which Qt reads as it
    // reads the one it stands for.
    void leaveOutDeclaration(qsizetype start)
    {
        qsizetype end = m_pos;
        while (end < m_length && m_text.at(end).isSpace() && m_text.at(end) != QChar::ParagraphSeparator)
            ++end;
        if (end == m_pos) {
            rewrite(start, m_pos, QString());
            return;
        }
        // A style sheet read so far may set how an element keeps space.
        const bool keepsSpace =
            m_editorText || (!m_chain.empty() && (m_sheetSetsSpace || m_chain.back().keepsSpace ||
                                                  m_chain.back().wrap == Wrap::Pre));
        if (keepsSpace) {
            rewrite(start, m_pos, QStringLiteral("<!>"));
            return;
        }
        rewrite(start, end, QString());
        m_pos = end;
    }

    void openTag(qsizetype start, const QString &name, bool closed, const std::vector<Attribute> &attributes)
    {
        if (name.isEmpty())
            return;
        const bool empty = closed || isEmptyElement(name);
        if (admitting() && endsRun(name))
            m_run = 0;
        if (!admitting() && madeOf(name) == Made::Line)
            ++m_lineEnds;
        if (m_flattening) {
            if (name == m_flattenedName && !empty)
                ++m_flattenedDepth;
            if (!empty)
                m_flattenedNames.insert(name);
            if (isEmptyElement(name)) {
                // What a picture costs does not depend on where it stands.
                Element picture{name, kindOf(name), start, start, QString(), 0, 0, Wrap::Normal, false};
                bool bounded = false;
                if (admitting())
                    if (const std::optional<QString> admitted =
                            admitTag(picture, attributes, closed, bounded))
                        drop(start, *admitted);
                return;
            }
            drop(start, separator(start, name));
            return;
        }
        if (!admitting())
            ++m_measured.elements;

        std::vector<Element> chain = m_chain;
        QString split;
        if (admitting())
            split = splitRun(chain, name);
        const bool madeUpTable = placeInChain(chain, name, start);
        Element element{name, kindOf(name), start, start, QString(), 0, 0, Wrap::Normal, false};
        if (!chain.empty()) {
            element.wrap = chain.back().wrap;
            element.hidden = chain.back().hidden;
            element.keepsSpace = chain.back().keepsSpace;
            element.linesAreBlocks = chain.back().linesAreBlocks;
        }
        element.lineEndsBefore = m_lineEnds;
        element.hidden = element.hidden || isHidden(name);
        if (name == QLatin1String("pre"))
            element.wrap = Wrap::Pre;
        else if (name == QLatin1String("nobr"))
            element.wrap = Wrap::None;
        if (isOneOf(name, {"pre", "nobr"}))
            element.keepsSpace = element.linesAreBlocks = name == QLatin1String("pre");
        // The first pass reads how the text of each element keeps its lines,
        // to count them; the second reads it with the rest of the style.
        if (!admitting())
            readWhiteSpace(element, attributes);
        const bool table = madeUpTable || name == QLatin1String("table");
        const bool roomInRow = !admitting() || rowHasRoom(chain, name);
        if (!empty)
            chain.push_back(element);
        // Every element is matched against each style sheet besides its
        // rules: sheets are bounded as rules are.
        const bool sheetFits =
            !admitting() || name != QLatin1String("style") || empty || ++m_sheets <= m_ruleBound;
        // An inline element closed in its tag holds nothing to format.
        const Made made = empty && madeOf(name) == Made::Format ? Made::Nothing : madeOf(name);
        const bool formatFits = !admitting() || made != Made::Format || m_blockFormats < BlockFormatBound;
        const bool fits = withinBounds(chain) && roomInRow && sheetFits && formatFits;
        // A table weighs two to the power of its depth, the new one counted.
        const auto depth = std::count_if(chain.begin(), chain.end(),
                                         [](const Element &open) { return open.kind == Kind::Table; }) +
                           (name == QLatin1String("table") && empty ? 1 : 0);
        if (!empty)
            chain.pop_back();
        // What a table holds is laid out once more for each table it is in:
        // the new one doubles the cost of all it holds.
        const qint64 nesting = table && fits ? qint64(1) << (depth - 1) : 0;
        const qint64 cost = !admitting() ? 0
                                         : (made == Made::Picture ? 0 : weightOf(made)) +
                                               (madeUpTable ? weightOf(Made::Table) : 0) +
                                               nesting * tableExtent(start, madeUpTable);
        if (!fits || m_cost + cost > costBudget()) {
            m_flattening = true;
            m_flattenedName = name;
            m_flattenedDepth = empty ? 0 : 1;
            m_flattenedNames.clear();
            drop(start, split + separator(start, name));
            if (m_flattenedDepth == 0)
                m_flattening = false;
            return;
        }
        m_cost += cost;
        if (made == Made::Format)
            ++m_blockFormats;
        count(chain, name);

        std::optional<QString> admitted;
        bool bounded = false;
        m_placing = &chain;
        if (admitting()) {
            admitted = admitTag(element, attributes, closed, bounded);
            readMeta(name, attributes);
        }
        m_placing = nullptr;
        element.opening = admitted ? *admitted : m_text.mid(start, m_pos - start);
        // What Qt does not read goes without a word: the body is as Qt
        // shows it.
        if (!split.isEmpty() || bounded)
            drop(start, split + element.opening);
        else if (admitted)
            rewrite(start, m_pos, element.opening);
        if (!empty)
            chain.push_back(std::move(element));
        setChain(std::move(chain));
        if (makesBlock(name))
            startBlock();
    }

    // What a flat body as long as this one costs, past which its structure
    // is flattened.
    qint64 costBudget() const { return qint64(m_length) * CostNumerator / CostDenominator + CostFloor; }

    // A kept tag of these names ends a block and starts another.
    static bool makesBlock(const QString &name)
    {
        const Made made = madeOf(name);
        return made == Made::Block || made == Made::Item || made == Made::Cell || made == Made::Rule;
    }

    // A tag of these names ends a run of letters, where it is kept (a new
    // block or line) and where it is dropped (a space or a break); a change
    // of format does neither.
    static bool endsRun(const QString &name)
    {
        const Made made = madeOf(name);
        return made != Made::Format && made != Made::Nothing && made != Made::Picture;
    }

    void startBlock()
    {
        m_blockPictures = 0;
        m_blockFormats = 0;
    }

    // What the table opened at `start` holds. One made up here where the
    // first pass made up none (structure before it was flattened) holds
    // all that follows, as nothing the body closes ends it.
    qint64 tableExtent(qsizetype start, bool madeUp) const
    {
        if (madeUp && !m_sizes->rows.contains(start))
            return m_length - start;
        return m_sizes->extents.value(start, m_length - start);
    }

    // Qt reads the text that follows "<meta name=qrichtext content=1>" as
    // its own editor wrote it, keeping its space.
    void readMeta(const QString &name, const std::vector<Attribute> &attributes)
    {
        if (name != QLatin1String("meta"))
            return;
        bool richText = false;
        for (const Attribute &attribute : attributes) {
            if (attribute.name == QLatin1String("name") && attribute.value == QLatin1String("qrichtext"))
                richText = true;
            if (attribute.name == QLatin1String("content") && attribute.value == QLatin1String("1") &&
                richText)
                m_editorText = true;
        }
    }

    // What closes `open` in the text the gate writes: nothing for a tag Qt
    // does not know that was left out, a span's close for one written as a
    // span.
    static QString closing(const Element &open)
    {
        if (isKnownElement(open.name))
            return QStringLiteral("</%1>").arg(open.name);
        return open.opening.isEmpty() ? QString() : QStringLiteral("</span>");
    }

    void closeTag(qsizetype start, const QString &name)
    {
        if (admitting() && endsRun(name))
            m_run = 0;
        // A close of a line break is read as one more.
        if (!admitting() && madeOf(name) == Made::Line)
            ++m_lineEnds;
        if (m_flattening) {
            if (name == m_flattenedName) {
                drop(start, separator(start, name));
                if (--m_flattenedDepth == 0)
                    m_flattening = false;
                return;
            }
            // A close of an element outside the flattened part ends it, as
            // it would have closed everything the part held.
            if (m_flattenedNames.contains(name) || nearest(m_chain, name) < 0) {
                drop(start, separator(start, name));
                return;
            }
            m_flattening = false;
        }
        if (admitting() && makesBlock(name))
            startBlock();
        // A close of a line break is read as one more.
        if (admitting() && madeOf(name) == Made::Line)
            m_cost += weightOf(Made::Line);
        // A close of an empty element closes nothing else.
        if (name.isEmpty() || isEmptyElement(name))
            return;
        const qsizetype found = nearest(m_chain, name);
        // The close of a tag Qt does not know closes all that was opened
        // in it: the elements the gate wrote are closed by name instead.
        if (admitting() && !isKnownElement(name)) {
            QString closes;
            for (qsizetype open = static_cast<qsizetype>(m_chain.size()) - 1; found >= 0 && open >= found;
                 --open)
                closes += closing(m_chain[static_cast<std::size_t>(open)]);
            rewrite(start, m_pos, closes);
        }
        if (found >= 0)
            setChain({m_chain.begin(), m_chain.begin() + found});
    }

    // Where Qt's parser puts a new element: a cell goes into the nearest row
    // and a row into the nearest table, each made up when there is none; a
    // paragraph or a list item does not nest in itself; the parts of tables
    // and definition lists leave what they may not stand in. True when it
    // made up a table.
    static bool placeInChain(std::vector<Element> &chain, const QString &name, qsizetype start)
    {
        bool madeUpTable = false;
        const auto madeUp = [&chain, start](const char *made, Kind kind) {
            Element element{QLatin1String(made), kind, start, start, QString(), 0, 0, Wrap::Normal, false};
            if (!chain.empty()) {
                element.wrap = chain.back().wrap;
                element.hidden = chain.back().hidden;
            }
            chain.push_back(std::move(element));
        };
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (nearest(chain, QStringLiteral("tr")) < 0) {
                madeUp("table", Kind::Table);
                madeUp("tr", Kind::TablePart);
                chain.back().count = 0;
                madeUpTable = true;
            }
        } else if (name == QLatin1String("tr")) {
            if (nearest(chain, QStringLiteral("table")) < 0) {
                madeUp("table", Kind::Table);
                madeUpTable = true;
            }
        }
        if (!chain.empty() && chain.back().name == name && isOneOf(name, {"p", "li"}))
            chain.pop_back();
        if (isOneOf(name, {"td", "th"}))
            popTo(chain, {"tr"});
        else if (name == QLatin1String("tr"))
            popTo(chain, {"table", "thead", "tbody", "tfoot"});
        else if (isOneOf(name, {"thead", "tbody", "tfoot", "caption"}))
            popTo(chain, {"table"});
        else if (name == QLatin1String("dd"))
            popTo(chain, {"dt", "dl"});
        else if (name == QLatin1String("dt"))
            popTo(chain, {"dl"});
        else if (name == QLatin1String("body") && !chain.empty() &&
                 chain.back().name == QLatin1String("head"))
            chain.pop_back();
        return madeUpTable;
    }

    // Rows of a table and items of a list are counted where they open: a
    // cell or item closed in its own tag is one all the same.
    void count(std::vector<Element> &chain, const QString &name) const
    {
        const qsizetype table = nearest(chain, QStringLiteral("table"));
        if (table < 0)
            return;
        Element &open = chain[static_cast<std::size_t>(table)];
        if (name == QLatin1String("tr"))
            ++open.rows;
        const qsizetype row = nearest(chain, QStringLiteral("tr"));
        if (!admitting() && row >= 0 && isOneOf(name, {"td", "th"}))
            open.columns = std::max(open.columns, ++chain[static_cast<std::size_t>(row)].count);
    }

    // A table past its run of cells, or a list past its run of items, goes
    // on as another of the same kind: what closes the one and opens the
    // other, or nothing.
    QString splitRun(std::vector<Element> &chain, const QString &name)
    {
        const bool row = name == QLatin1String("tr");
        const bool item = name == QLatin1String("li");
        if (!row && !item)
            return QString();
        qsizetype found = -1;
        for (auto i = static_cast<qsizetype>(chain.size()) - 1; i >= 0 && found < 0; --i) {
            const QString &open = chain[static_cast<std::size_t>(i)].name;
            if (row ? open == QLatin1String("table") : isOneOf(open, {"ul", "ol"}))
                found = i;
        }
        if (found < 0)
            return QString();
        Element &run = chain[static_cast<std::size_t>(found)];
        if (row) {
            if (run.count < TableCellRun)
                return QString();
        } else {
            const int items = run.count + 1;
            if (items <= ListRun && (m_listCost + items <= ListBudget || items <= ListShortRun)) {
                run.count = items;
                m_listCost += items;
                return QString();
            }
        }
        Element next = run;
        next.start = m_pos;
        next.count = item ? 1 : 0;
        if (next.opening.isEmpty())
            next.opening = QStringLiteral("<%1>").arg(next.name);
        m_listCost += item ? 1 : 0;
        chain.resize(static_cast<std::size_t>(found));
        const QString split = QStringLiteral("</%1>").arg(next.name) + next.opening;
        chain.push_back(std::move(next));
        return split;
    }

    // A cell finds room in its row while the row's columns stay within the
    // bound.
    static bool rowHasRoom(const std::vector<Element> &chain, const QString &name)
    {
        if (!isOneOf(name, {"td", "th"}))
            return true;
        const qsizetype row = nearest(chain, QStringLiteral("tr"));
        return row < 0 || chain[static_cast<std::size_t>(row)].count < ColumnBound;
    }

    // ---- Attributes ----

    // How a style attribute has the element's text keep its lines.
    static void readWhiteSpace(Element &element, const std::vector<Attribute> &attributes)
    {
        for (const Attribute &attribute : attributes) {
            if (attribute.name != QLatin1String("style"))
                continue;
            for (QStringView declaration : splitOutside(attribute.value, QLatin1Char(';'))) {
                const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                if (colon >= 0 && declaration.left(colon).trimmed().compare(QLatin1String("white-space"),
                                                                            Qt::CaseInsensitive) == 0)
                    applyWhiteSpace(element, declaration.mid(colon + 1));
            }
        }
    }

    // The tag written anew when Qt would pay past a bound for what it says
    // (`bounded` learns so) or when it says what Qt does not read, or
    // nothing when it passes as written. A tag Qt does not know is written
    // as a span when it carries what Qt reads of any element, else as
    // nothing.
    std::optional<QString> admitTag(Element &element, const std::vector<Attribute> &attributes, bool closed,
                                    bool &bounded)
    {
        const QString &name = element.name;
        const bool known = isKnownElement(name);
        bool changed = false;
        bool unread = !known || m_unreadTail;
        std::vector<Attribute> kept;
        kept.reserve(attributes.size());
        const bool picture = name == QLatin1String("img");
        const bool cell = isOneOf(name, {"td", "th"});
        const qsizetype extent = m_sizes->extents.value(element.start, m_length - element.start);
        // A picture past the bounds on their number is left out: its source
        // is not weighed.
        const bool leftOut = picture && (m_pictures >= PictureBound || m_blockPictures >= BlockPictureBound);
        bool hasSource = false;
        bool standIn = false;
        double declaredHeight = -1;
        double declaredWidth = -1;
        QSize size;
        for (const Attribute &attribute : attributes) {
            const QString &key = attribute.name;
            // Qt leaves out an empty value, and reads only its own names.
            if ((attribute.hasValue && attribute.value.isEmpty()) || !isReadAttribute(name, key)) {
                unread = true;
                continue;
            }
            Attribute admitted = attribute;
            bool keep = true;
            if (key == QLatin1String("style")) {
                bool styleBounded = false;
                if (const std::optional<QString> style =
                        admitDeclarations(attribute.value, extent, &element, styleBounded)) {
                    admitted.value = *style;
                    unread = true;
                    changed = changed || styleBounded;
                }
            } else if (key == QLatin1String("class") || key == QLatin1String("id")) {
                if (m_sizes->sheetSetsWrap)
                    element.wrap = Wrap::None;
            } else if (isOneOf(key, {"width", "height"})) {
                // A picture's size Qt reads as a number, a width or a
                // table's height as a number or a percentage. A picture
                // keeps within what a photograph is: the editor writes each
                // at its own size.
                const bool height = key == QLatin1String("height");
                const LengthRule rule{height && !picture ? outsidehtml::PageHeightBound : LengthBound,
                                      AttributeScale, AttributeScale, false};
                double pixels = 0;
                const std::optional<QString> plain = plainAttributeLength(
                    readAttributeLength(attribute.value, !picture), rule, pixels, changed);
                if (!plain) {
                    keep = false;
                    unread = true;
                } else {
                    admitted.value = *plain;
                    (height ? declaredHeight : declaredWidth) = pixels;
                    if (!picture && !addHeight(height ? pixels : narrowedHeight(extent, pixels))) {
                        keep = false;
                        changed = true;
                    }
                }
            } else if (name == QLatin1String("table") &&
                       isOneOf(key, {"border", "cellspacing", "cellpadding"})) {
                const LengthRule rule{outsidehtml::PageHeightBound, AttributeScale, AttributeScale, false};
                double pixels = 0;
                const std::optional<QString> plain =
                    plainAttributeLength(readAttributeLength(attribute.value, false), rule, pixels, changed);
                const int rows = m_sizes->rows.value(element.origin, 1);
                if (!plain) {
                    keep = false;
                    unread = true;
                } else if (!addHeight(pixels * 2 * (rows + 1))) {
                    keep = false;
                    changed = true;
                } else {
                    admitted.value = *plain;
                }
            } else if (cell && isOneOf(key, {"colspan", "rowspan"})) {
                const std::optional<int> span = qtWholeNumber(attribute.value);
                if (span)
                    admitted.value = boundedSpan(
                        *span, key == QLatin1String("colspan") ? columnsLeft() : rowsLeft(), changed);
                keep = span.has_value();
            } else if (name == QLatin1String("font") && key == QLatin1String("size")) {
                const std::optional<QString> plain = plainFontSize(attribute.value, changed);
                if (plain)
                    admitted.value = *plain;
                keep = plain.has_value();
            } else if (isOneOf(key, {"bgcolor", "bordercolor", "color"})) {
                const std::optional<QString> plain = plainColour(attribute.value);
                if (plain)
                    admitted.value = *plain;
                keep = plain.has_value();
            } else if ((isOneOf(key, {"align", "valign", "dir"}) ||
                        (key == QLatin1String("type") && isOneOf(name, {"ol", "ul"}))) &&
                       !isPlainName(attribute.value)) {
                keep = false;
            } else if (picture && isOneOf(key, {"src", "source"})) {
                hasSource = true;
                if (!leftOut && !usablePicture(attribute.value, size))
                    standIn = true;
            } else if (key == QLatin1String("background")) {
                if (!usableBackground(attribute.value)) {
                    keep = false;
                    changed = true;
                }
            } else if (key == QLatin1String("face")) {
                if (!admitFamilies(attribute.value)) {
                    keep = false;
                    changed = true;
                }
            } else if (key == QLatin1String("align") && isOneOf(name, {"img", "table"}) &&
                       isOneOf(attribute.value.trimmed().toLower(), {"left", "right"})) {
                if (++m_floats > FloatBound) {
                    keep = false;
                    changed = true;
                }
            }
            // A value written otherwise than it came is written anew.
            if (!keep || admitted.value != attribute.value) {
                unread = true;
                admitted.hasValue = true;
            }
            if (keep)
                kept.push_back(std::move(admitted));
        }
        if (cell)
            countCell(kept);
        if (picture) {
            // Past the bound a picture is left out: even the stand-in costs
            // the layout an object.
            if (leftOut || m_cost + weightOf(Made::Picture) > costBudget()) {
                bounded = true;
                return QString();
            }
            ++m_pictures;
            ++m_blockPictures;
            m_cost += weightOf(Made::Picture);
            if (!hasSource)
                standIn = true;
            // A picture given only a width keeps its proportions; one of
            // unknown proportions is taken to be square.
            double height = std::max(0, size.height());
            if (declaredHeight >= 0)
                height = declaredHeight;
            else if (declaredWidth >= 0)
                height = size.isValid() ? declaredWidth * size.height() / size.width() : declaredWidth;
            // No picture is larger than a photograph: one that would be,
            // sized by what it holds and the one length it was given, is
            // given the size that fits.
            double width = declaredWidth;
            if (width < 0 && size.isValid())
                width = declaredHeight >= 0 ? declaredHeight * size.width() / size.height() : size.width();
            const double fits =
                std::min({1.0, LengthBound / std::max(height, 1.0), LengthBound / std::max(width, 1.0)});
            if (!standIn && fits < 1) {
                fitSize(kept, width * fits, height * fits);
                height *= fits;
                changed = true;
            }
            if (!standIn && !addHeight(height))
                standIn = true;
            if (standIn) {
                changed = true;
                // The stand-in shows at its own size.
                kept.erase(
                    std::remove_if(
                        kept.begin(), kept.end(),
                        [](const Attribute &attribute) {
                            return isOneOf(attribute.name, {"src", "source", "width", "height", "style"});
                        }),
                    kept.end());
                kept.insert(kept.begin(),
                            Attribute{QStringLiteral("src"), outsidehtml::StandInPicture(), true});
            }
        }
        bounded = changed;
        if (!changed && !unread)
            return std::nullopt;
        if (!known && kept.empty())
            return QString();
        QString written = QLatin1Char('<') + (known ? name : QStringLiteral("span"));
        for (const Attribute &attribute : kept) {
            written += QLatin1Char(' ') + attribute.name;
            if (attribute.hasValue)
                written += QLatin1String("=\"") + quoted(attribute) + QLatin1Char('"');
        }
        written += closed ? QLatin1String(" />") : QLatin1String(">");
        return written;
    }

    // A value as it goes between double quotes, for Qt to read it as it
    // read the value where it was written.
    static QString quoted(const Attribute &attribute)
    {
        QString value = attribute.value;
        if (attribute.literal)
            value.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        return value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    }

    // A picture's size, written in place of what it had.
    static void fitSize(std::vector<Attribute> &attributes, double width, double height)
    {
        attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                        [](const Attribute &attribute) {
                                            return isOneOf(attribute.name, {"width", "height"});
                                        }),
                         attributes.end());
        attributes.push_back({QStringLiteral("width"), plainNumber(std::floor(width * 100) / 100), true});
        attributes.push_back({QStringLiteral("height"), plainNumber(std::floor(height * 100) / 100), true});
    }

    // A span as Qt reads it (at least one), within `room`.
    static QString boundedSpan(int span, int room, bool &changed)
    {
        if (span > room) {
            changed = true;
            span = room;
        }
        return QString::number(std::max(1, span));
    }

    // A size of a font element, relative after a sign, as Qt reads it.
    static std::optional<QString> plainFontSize(const QString &value, bool &changed)
    {
        const std::optional<int> size = qtWholeNumber(value);
        if (!size)
            return std::nullopt;
        const bool relative = value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-'));
        const int bounded = std::clamp(*size, -FontSteps, FontSteps);
        changed = changed || bounded != *size;
        return (relative && bounded >= 0 ? QStringLiteral("+") : QString()) + QString::number(bounded);
    }

    // A colour as Qt reads it, written as its hexadecimal name.
    static std::optional<QString> plainColour(const QString &value)
    {
        const QColor colour = QColor::fromString(value);
        if (!colour.isValid())
            return std::nullopt;
        return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    }

    // A word Qt compares with its names (an alignment, a direction, a
    // list's type).
    static bool isPlainName(QStringView value)
    {
        return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
            return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('-');
        });
    }

    // A length of an attribute: a number as Qt's toDouble reads it, and
    // where `percentage` one with "%" after it.
    static Length readAttributeLength(const QString &value, bool percentage)
    {
        Length length = readLength(value, false);
        const QStringView trimmed = QStringView(value).trimmed();
        if (!length.valid && percentage && trimmed.endsWith(QLatin1Char('%'))) {
            length = readLength(trimmed.chopped(1), false);
            length.unit = QStringLiteral("%");
        }
        return length;
    }

    static std::optional<QString> plainAttributeLength(const Length &length, const LengthRule &rule,
                                                       double &pixels, bool &bounded)
    {
        pixels = 0;
        if (!length.valid)
            return std::nullopt;
        return plainLength(length, rule, pixels, bounded);
    }

    // The columns a cell may still span in its row.
    // The columns a cell may still span in its row: no further than the
    // table's own columns, the most cells a row of it holds.
    int columnsLeft() const
    {
        const qsizetype table = nearest(placing(), QStringLiteral("table"));
        const qsizetype row = nearest(placing(), QStringLiteral("tr"));
        if (table < 0 || row < 0)
            return 1;
        const Element &open = placing()[static_cast<std::size_t>(table)];
        // A table the first pass did not see spans no further than a cell.
        const int columns = std::min(ColumnBound, m_sizes->columns.value(open.origin, 1));
        return columns - placing()[static_cast<std::size_t>(row)].count;
    }

    // The rows a cell may still span in its table.
    int rowsLeft() const
    {
        const qsizetype table = nearest(placing(), QStringLiteral("table"));
        if (table < 0)
            return 1;
        const Element &open = placing()[static_cast<std::size_t>(table)];
        return std::max(1, m_sizes->rows.value(open.origin, open.rows) - open.rows + 1);
    }

    // The chain a cell is being placed in.
    const std::vector<Element> &placing() const { return *m_placing; }

    void countCell(const std::vector<Attribute> &attributes)
    {
        std::vector<Element> &chain = *m_placing;
        int columns = 1;
        int rows = 1;
        for (const Attribute &attribute : attributes) {
            if (attribute.name == QLatin1String("colspan"))
                columns = std::max(1, attribute.value.trimmed().toInt());
            else if (attribute.name == QLatin1String("rowspan"))
                rows = std::max(1, attribute.value.trimmed().toInt());
        }
        const qsizetype row = nearest(chain, QStringLiteral("tr"));
        if (row >= 0)
            chain[static_cast<std::size_t>(row)].count += columns;
        const qsizetype table = nearest(chain, QStringLiteral("table"));
        if (table >= 0)
            chain[static_cast<std::size_t>(table)].count += columns * rows;
    }

    // ---- Pictures ----

    // Whether a picture's source can be shown within the pixel budget: a data
    // picture or a file of the user's pictures, sized from its header (the
    // document decodes each distinct one once), or a picture that every
    // document shares. A missing source is not usable.
    bool usablePicture(const QString &source, QSize &size)
    {
        const QString trimmed = source.trimmed();
        if (trimmed.isEmpty())
            return false;
        auto known = m_picturesSeen.constFind(trimmed);
        if (known == m_picturesSeen.constEnd())
            known = m_picturesSeen.insert(trimmed, weighed(trimmed));
        size = known->value_or(QSize());
        return !known->has_value() || size.isValid();
    }

    // The size of a picture not seen before, taken from the pixel budget:
    // invalid past it, nothing for a shared picture, which costs nothing.
    std::optional<QSize> weighed(const QString &source)
    {
        const std::optional<QSize> size = outsidepicture::DeclaredSize(source);
        if (!size || !size->isValid())
            return size;
        const qint64 pixels = qint64(size->width()) * size->height();
        if (size->width() > LengthBound || size->height() > LengthBound || m_pixels + pixels > PixelBudget)
            return QSize();
        m_pixels += pixels;
        return size;
    }

    // A background picture: usable, and one of the distinct ones the body
    // may name.
    bool usableBackground(const QString &source)
    {
        QSize ignored;
        const QString name = source.trimmed();
        if (!m_backgrounds.contains(name) && m_backgrounds.size() >= BackgroundBound)
            return false;
        if (!usablePicture(source, ignored))
            return false;
        m_backgrounds.insert(name);
        return true;
    }

    // ---- Styles ----

    // What may be added to the height of the body, within its budget.
    bool addHeight(double pixels)
    {
        if (m_height + pixels > HeightBudget)
            return false;
        m_height += pixels;
        return true;
    }

    // What text `extent` characters long adds to the height when it runs in
    // `width` pixels, narrower than the narrowest pane: at worst a line a
    // letter.
    static double narrowedHeight(qsizetype extent, double width)
    {
        const double letter = LetterWidth * DefaultFontPx;
        const double usable = std::max(width, letter);
        if (usable >= NarrowestLine)
            return 0;
        return double(extent) * letter / usable * DefaultFontPx * LineSpacing;
    }

    // The lines `extent` characters of text make in the narrowest pane,
    // besides the line ends they hold: `element`'s own, or the body's for a
    // style sheet.
    double lines(qsizetype extent, double fontPixels, const Element *element) const
    {
        const qsizetype ends = element ? m_sizes->lineEnds.value(element->start, 0) : m_sizes->allLineEnds;
        return 1 + double(ends) + double(extent) * fontPixels * LetterWidth / NarrowestLine;
    }

    // Font families another than those already named count, up to the bound.
    bool admitFamilies(QStringView families)
    {
        QSet<QString> named;
        for (QStringView family : families.split(QLatin1Char(','))) {
            const QString name =
                family.trimmed().toString().remove(QLatin1Char('"')).remove(QLatin1Char('\'')).toLower();
            if (!name.isEmpty() && !m_families.contains(name))
                named.insert(name);
        }
        if (m_families.size() + named.size() > FamilyBound)
            return false;
        m_families.unite(named);
        return true;
    }

    // The declarations of a style attribute or rule written anew when one of
    // them passes a bound (`bounded` learns so) or names what Qt does not
    // read, or nothing when they pass as written. `extent` is how much text
    // they style; `element` learns how its text wraps.
    std::optional<QString> admitDeclarations(QStringView css, qsizetype extent, Element *element,
                                             bool &bounded)
    {
        bool rewritten = false;
        const QString plain = withoutComments(css, rewritten);
        const std::vector<QStringView> declarations = splitOutside(plain, QLatin1Char(';'));
        m_emPixels = emPixels(declarations);
        m_lineHeightKind = lineHeightKind(declarations);
        QStringList kept;
        for (QStringView declaration : declarations) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            // Without a colon it names nothing, and Qt passes over it.
            if (colon < 0) {
                if (declaration.trimmed().isEmpty())
                    kept << declaration.toString();
                else
                    rewritten = true;
                continue;
            }
            const QStringView property = declaration.left(colon).trimmed();
            const QStringView value = declaration.mid(colon + 1).trimmed();
            const std::optional<Css> kind = cssKind(property);
            if (!kind) {
                rewritten = true;
                continue;
            }
            const std::optional<QString> admitted = admitValue(*kind, value, extent, bounded, element);
            if (!admitted) {
                rewritten = true;
                continue;
            }
            if (*admitted == value) {
                kept << declaration.toString();
                continue;
            }
            rewritten = true;
            kept << property.toString() + QLatin1Char(':') + *admitted;
        }
        if (!rewritten)
            return std::nullopt;
        return kept.join(QLatin1Char(';'));
    }

    // The kind of line height the declarations name.
    static LineHeightKind lineHeightKind(const std::vector<QStringView> &declarations)
    {
        LineHeightKind kind = LineHeightKind::Unnamed;
        for (QStringView declaration : declarations) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            if (colon < 0 || declaration.left(colon).trimmed().compare(QLatin1String("-qt-line-height-type"),
                                                                       Qt::CaseInsensitive) != 0)
                continue;
            kind = declaration.mid(colon + 1).trimmed().compare(QLatin1String("proportional"),
                                                                Qt::CaseInsensitive) == 0
                       ? LineHeightKind::Proportional
                       : LineHeightKind::Height;
        }
        return kind;
    }

    // What an "em" (and an "ex") of lengths stands for: Qt takes the height
    // of the font the same declarations set, or of the default font.
    double emPixels(const std::vector<QStringView> &declarations)
    {
        double font = 0;
        for (QStringView declaration : declarations) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            const QStringView property = declaration.left(std::max<qsizetype>(colon, 0)).trimmed();
            if (property.compare(QLatin1String("font"), Qt::CaseInsensitive) == 0)
                font = FontBound;
            if (property.compare(QLatin1String("font-size"), Qt::CaseInsensitive) != 0)
                continue;
            const Length size = readLength(declaration.mid(colon + 1).trimmed());
            if (size.valid && (size.unit == QLatin1String("px") || size.unit == QLatin1String("pt")))
                font = std::max(font, std::min(FontBound, size.number * pixelsPer(size.unit, {})));
        }
        const int pixels = static_cast<int>(std::ceil(std::max(0.0, font)));
        const auto known = m_fontHeights.constFind(pixels);
        if (known != m_fontHeights.constEnd())
            return *known;
        QFont sized;
        if (pixels > 0)
            sized.setPixelSize(pixels);
        // As Qt measures it, with room for a family of taller lines.
        const double height = std::max(double(QFontMetrics(sized).height()), pixels * LineSpacing) * EmRoom;
        m_fontHeights.insert(pixels, height);
        return height;
    }

    // CSS with a space for each comment, which Qt reads as one; `had`
    // learns whether there were any.
    static QString withoutComments(QStringView css, bool &had)
    {
        if (!css.contains(QLatin1String("/*")))
            return css.toString();
        QString plain;
        QChar quote;
        for (qsizetype at = 0; at < css.size(); ++at) {
            const QChar c = css[at];
            if (quote.isNull() && c == QLatin1Char('/') && at + 1 < css.size() &&
                css[at + 1] == QLatin1Char('*')) {
                const qsizetype end = css.indexOf(QLatin1String("*/"), at + 2);
                at = end < 0 ? css.size() : end + 1;
                plain += QLatin1Char(' ');
                had = true;
                continue;
            }
            if (!quote.isNull() && c == quote)
                quote = QChar();
            else if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\'')))
                quote = c;
            plain += c;
        }
        return plain;
    }

    // A value within its property's bounds, written plainly, or nothing
    // when it is left out (`bounded` learns whether that, or a length cut to
    // its bound, changed what shows).
    std::optional<QString> admitValue(Css kind, QStringView value, qsizetype extent, bool &bounded,
                                      Element *element)
    {
        const Scale box{PageWidth / 100, 1, m_emPixels};
        const Scale font{DefaultFontPx / 100, 1, DefaultFontPx};
        const LengthRule verticalRule{outsidehtml::PageHeightBound, box, box, false};
        const LengthRule horizontalRule{LengthBound, box, box, true};
        const auto none = [](int) -> const LengthRule * { return nullptr; };
        const auto ignore = [](int, double) {};
        switch (kind) {
        case Css::Keep:
            return plainTokens(value, none, bounded, ignore);
        case Css::Vertical:
        case Css::Horizontal:
        case Css::Width:
        case Css::Box:
        case Css::BorderWidth:
        case Css::Border: {
            // What it adds to the height, and what it takes from the width
            // the text runs in (or the width it runs in).
            double vertical = 0;
            double horizontal = 0;
            const auto ruleOf = [&](int index) {
                const bool across =
                    kind == Css::Horizontal || kind == Css::Width || (kind == Css::Box && index % 2 == 1);
                return across ? &horizontalRule : &verticalRule;
            };
            const std::optional<QString> written =
                plainTokens(value, ruleOf, bounded, [&](int index, double px) {
                    if (kind == Css::Vertical || (kind == Css::Box && index % 2 == 0))
                        vertical += px;
                    else if (kind == Css::Box || kind == Css::Horizontal)
                        horizontal += px;
                    else if (kind == Css::Width)
                        horizontal = px;
                    else
                        vertical = horizontal = std::max(vertical, 2 * px);
                });
            if (!written)
                return std::nullopt;
            const bool picture = element && element->name == QLatin1String("img");
            const double narrowed = kind == Css::Width ? (picture ? 0 : narrowedHeight(extent, horizontal))
                                                       : narrowedHeight(extent, NarrowestLine - horizontal);
            if (!addHeight(vertical + narrowed + (picture && kind == Css::Width ? horizontal : 0)))
                return boundedOut(bounded);
            return written;
        }
        case Css::FontSize:
            return boundedValue(value, {FontBound, font, font, false}, bounded,
                                [this, extent, element](double size) {
                                    return lines(extent, size, element) * size * LineSpacing;
                                });
        case Css::LineHeight: {
            // Qt reads pixels as a height, a number or a percentage as a
            // proportion of the line's own font, which may be the largest;
            // where the same declarations name the kind of height, it reads
            // any number as a height of that kind, a proportion in percent.
            const auto lines = [this, extent, element](double height) {
                return Gate::lines(extent, DefaultFontPx, element) * height;
            };
            const Scale one{1, 1, 1};
            if (m_lineHeightKind == LineHeightKind::Proportional)
                return boundedValue(value,
                                    {outsidehtml::PageHeightBound * 100 / TallestLine,
                                     {DefaultFontPx / 100, DefaultFontPx / 100, DefaultFontPx / 100},
                                     one,
                                     false},
                                    bounded, lines);
            if (m_lineHeightKind == LineHeightKind::Height)
                return boundedValue(value, {outsidehtml::PageHeightBound, one, one, false}, bounded, lines);
            const Scale measures{DefaultFontPx / 100, DefaultFontPx, m_emPixels};
            const Scale worst{TallestLine / 100, TallestLine, m_emPixels};
            return boundedValue(value, {outsidehtml::PageHeightBound, measures, worst, false}, bounded,
                                lines);
        }
        case Css::Spacing:
            return boundedValue(value, {SpacingBound, font, font, true}, bounded, [extent](double spacing) {
                return double(extent) * spacing / NarrowestLine * DefaultFontPx * LineSpacing;
            });
        case Css::Indent: {
            // Qt counts an indent in whole steps.
            const Scale steps{IndentStep, IndentStep, IndentStep};
            return boundedValue(
                value, {LengthBound, steps, steps, false, true}, bounded,
                [extent](double indent) { return narrowedHeight(extent, NarrowestLine - indent); });
        }
        case Css::Family:
            if (!admitFamilies(value))
                return boundedOut(bounded);
            return value.toString();
        case Css::Font: {
            // The size is the first length; the families follow it. A
            // weight before it is no length.
            double size = 0;
            qsizetype familiesAt = -1;
            const Scale weighed{DefaultFontPx / 100, 0, DefaultFontPx};
            const LengthRule rule{FontBound, weighed, weighed, false};
            const std::optional<QString> written = plainTokens(
                value, [&rule](int) { return &rule; }, bounded,
                [&](int, double px) { size = std::max(size, px); }, &familiesAt);
            if (!written)
                return std::nullopt;
            if (familiesAt >= 0 && !admitFamilies(QStringView(*written).mid(familiesAt)))
                return boundedOut(bounded);
            if (!addHeight(lines(extent, size, element) * size * LineSpacing))
                return boundedOut(bounded);
            return written;
        }
        case Css::Picture: {
            const qsizetype open = value.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive);
            if (open < 0)
                return plainTokens(value, none, bounded, ignore);
            const qsizetype close = value.lastIndexOf(QLatin1Char(')'));
            QString source = value.mid(open + 4, close > open ? close - open - 4 : -1).trimmed().toString();
            if (source.size() >= 2 &&
                (source.startsWith(QLatin1Char('"')) || source.startsWith(QLatin1Char('\''))))
                source = source.mid(1, source.size() - 2);
            if (!usableBackground(source))
                return boundedOut(bounded);
            return value.toString();
        }
        case Css::Float:
            if (isOneOf(value.trimmed().toString().toLower(), {"left", "right"}) && ++m_floats > FloatBound)
                return boundedOut(bounded);
            return plainTokens(value, none, bounded, ignore);
        case Css::WhiteSpace:
            if (element)
                applyWhiteSpace(*element, value);
            return plainTokens(value, none, bounded, ignore);
        }
        return std::nullopt;
    }

    // A value of lengths under one rule, when what the largest of them adds
    // to the height (`height` says) fits the budget.
    template <typename Height>
    std::optional<QString> boundedValue(QStringView value, const LengthRule &rule, bool &bounded,
                                        Height height)
    {
        double most = 0;
        const std::optional<QString> written = plainTokens(
            value, [&rule](int) { return &rule; }, bounded,
            [&most](int, double px) { most = std::max(most, px); });
        if (!written)
            return std::nullopt;
        if (!addHeight(height(most)))
            return boundedOut(bounded);
        return written;
    }

    // A value left out past a bound.
    static std::optional<QString> boundedOut(bool &bounded)
    {
        bounded = true;
        return std::nullopt;
    }

    // A value's words written again, or nothing when one of them is a word
    // the gate cannot read: each number read as Qt reads it and written
    // plainly within the rule `ruleOf` gives for its index among the value's
    // numbers (none: written plainly, unbounded); names, colours, quoted
    // texts and what stands between words as they were. `seen` learns each
    // number's index and pixels, and `afterFirst` where the words after the
    // first length with a unit begin, which are passed as they are.
    template <typename RuleOf, typename Seen>
    static std::optional<QString> plainTokens(QStringView value, RuleOf ruleOf, bool &bounded, Seen seen,
                                              qsizetype *afterFirst = nullptr)
    {
        const auto apart = [](QChar c) {
            return isCssSpace(c) || c == QLatin1Char(',') || c == QLatin1Char('/') || c == QLatin1Char('(') ||
                   c == QLatin1Char(')');
        };
        QString written;
        int index = 0;
        qsizetype at = 0;
        while (at < value.size()) {
            const QChar c = value[at];
            if (apart(c)) {
                written += c;
                ++at;
                continue;
            }
            qsizetype end = at;
            QStringView token;
            const bool quoted = c == QLatin1Char('"') || c == QLatin1Char('\'');
            if (quoted) {
                const qsizetype close = value.indexOf(c, at + 1);
                if (close < 0)
                    return std::nullopt;
                end = close + 1;
                token = value.mid(at + 1, close - at - 1);
            } else {
                while (end < value.size() && !apart(value[end]) && value[end] != QLatin1Char('"') &&
                       value[end] != QLatin1Char('\''))
                    ++end;
                token = value.mid(at, end - at);
            }
            const LengthRule *rule = ruleOf(index);
            const Length length = quoted && !rule ? Length() : readLength(token);
            // Qt reads a quoted number as a length of some properties and
            // not of others: the gate leaves it out.
            if (quoted && length.valid)
                return std::nullopt;
            if (length.valid) {
                double pixels = 0;
                std::optional<QString> plain;
                if (rule)
                    plain = plainLength(length, *rule, pixels, bounded);
                else if (std::isfinite(length.number))
                    plain = plainNumber(length.number) + length.unit;
                else
                    bounded = true;
                if (!plain)
                    return std::nullopt;
                written += *plain;
                seen(index++, pixels);
                if (afterFirst && !length.unit.isEmpty()) {
                    *afterFirst = written.size();
                    return written + value.mid(end).toString();
                }
            } else if (quoted || isPlainWord(token) || isColourOrMark(token)) {
                written += value.mid(at, end - at);
            } else {
                return std::nullopt;
            }
            at = end;
        }
        return written;
    }

    // What CSS takes for space between words.
    static bool isCssSpace(QChar c)
    {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r') || c == QLatin1Char('\f');
    }

    // A colour written "#" and hexadecimal digits, or "!important".
    static bool isColourOrMark(QStringView token)
    {
        if (token.compare(QLatin1String("!important"), Qt::CaseInsensitive) == 0)
            return true;
        return token.size() > 1 && token[0] == QLatin1Char('#') &&
               std::all_of(token.begin() + 1, token.end(),
                           [](QChar c) { return c.unicode() < 0x80 && std::isxdigit(c.unicode()) != 0; });
    }

    // Parts of `text` between separators that stand outside quotes and
    // brackets.
    static std::vector<QStringView> splitOutside(QStringView text, QChar separator)
    {
        std::vector<QStringView> parts;
        qsizetype begin = 0;
        int depth = 0;
        QChar quote;
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar c = text[at];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                depth = std::max(0, depth - 1);
            } else if (c == separator && depth == 0) {
                parts.push_back(text.mid(begin, at - begin));
                begin = at + 1;
            }
        }
        parts.push_back(text.mid(begin));
        return parts;
    }

    // The text of a style element, up to the next tag as Qt reads it: its
    // rules, each selector counted, within the body's bound, and each rule's
    // declarations within theirs, taken to style the whole body.
    void styleSheet()
    {
        const qsizetype begin = m_pos;
        const qsizetype next = m_text.indexOf(QLatin1Char('<'), m_pos);
        const qsizetype end = next < 0 ? m_length : next;
        m_pos = end;
        if (!admitting()) {
            if (QStringView(m_text)
                    .mid(begin, end - begin)
                    .contains(QLatin1String("white-space"), Qt::CaseInsensitive))
                m_measured.sheetSetsWrap = true;
            return;
        }
        // A sheet left out, or one in flattened structure, leaves no text.
        if (m_flattening) {
            if (begin < end)
                cut(begin, end, QString());
            return;
        }
        if (QStringView(m_text)
                .mid(begin, end - begin)
                .contains(QLatin1String("white-space"), Qt::CaseInsensitive))
            m_sheetSetsSpace = true;
        bool changed = false;
        bool rewritten = false;
        QString written;
        qsizetype at = 0;
        const QString decoded = decodedStructure(QStringView(m_text).mid(begin, end - begin));
        const QStringView sheet = decoded;
        while (at < sheet.size()) {
            // An import a document would not load says nothing; one it
            // would brings a sheet past the bounds, which is left out with
            // what follows.
            if (const std::optional<qsizetype> imported = importEnd(sheet, at, rewritten, changed)) {
                at = *imported;
                continue;
            }
            if (changed)
                break;
            const qsizetype open = sheet.indexOf(QLatin1Char('{'), at);
            if (open < 0) {
                written += sheet.mid(at).toString();
                break;
            }
            const qsizetype close = sheet.indexOf(QLatin1Char('}'), open);
            const qsizetype stop = close < 0 ? sheet.size() : close + 1;
            const QStringView selectors = sheet.mid(at, open - at);
            const QStringView body = sheet.mid(open + 1, (close < 0 ? sheet.size() : close) - open - 1);
            const int rules = static_cast<int>(splitOutside(selectors, QLatin1Char(',')).size());
            if (selectors.trimmed().startsWith(QLatin1Char('@')) || m_rules + rules > m_ruleBound) {
                // Past the bound, or a rule of rules, which holds more than
                // these braces: what follows is left out. Where Qt stops
                // reading the sheet there itself, nothing it reads goes.
                if (m_rules + rules <= m_ruleBound && qtStopsReadingAt(selectors))
                    rewritten = true;
                else
                    changed = true;
                break;
            }
            m_rules += rules;
            if (const std::optional<QString> admitted = admitDeclarations(body, m_length, nullptr, changed)) {
                rewritten = true;
                written += selectors.toString() + QLatin1Char('{') + *admitted + QLatin1Char('}');
            } else {
                written += sheet.mid(at, stop - at).toString();
            }
            at = stop;
        }
        if (changed)
            cut(begin, end, written);
        else if (rewritten)
            rewrite(begin, end, written);
    }

    // Where the import at the head of `sheet` from `at` ends, when there
    // is one; `refused` learns that a document would not load it, `loaded`
    // that it would (and so that the import, with all that follows, is
    // left out).
    static std::optional<qsizetype> importEnd(QStringView sheet, qsizetype at, bool &refused, bool &loaded)
    {
        while (at < sheet.size() && sheet[at].isSpace())
            ++at;
        constexpr QLatin1String Import("@import");
        if (!sheet.mid(at).startsWith(Import, Qt::CaseInsensitive))
            return std::nullopt;
        const qsizetype end = sheet.indexOf(QLatin1Char(';'), at);
        QStringView target = sheet.mid(at + Import.size(), end < 0 ? -1 : end - at - Import.size()).trimmed();
        if (target.startsWith(QLatin1String("url("), Qt::CaseInsensitive)) {
            const qsizetype close = target.indexOf(QLatin1Char(')'));
            target = target.mid(4, close < 0 ? -1 : close - 4).trimmed();
        }
        if (!target.isEmpty() && (target[0] == QLatin1Char('"') || target[0] == QLatin1Char('\''))) {
            const qsizetype close = target.indexOf(target[0], 1);
            target = target.mid(1, close < 0 ? -1 : close - 1);
        }
        if (end < 0 || TextDocument::isAllowedResource(QUrl(target.toString()))) {
            loaded = true;
            return std::nullopt;
        }
        refused = true;
        return end + 1;
    }

    // Qt reads a rule of media only as "@media" and the names of media
    // before its brace: at any other (a query such as "(max-width:600px)"
    // among them) it stops reading the sheet.
    static bool qtStopsReadingAt(QStringView selectors)
    {
        constexpr QLatin1String Media("@media");
        const QStringView rule = selectors.trimmed();
        if (!rule.startsWith(Media, Qt::CaseInsensitive))
            return false;
        const QStringView media = rule.mid(Media.size());
        if (!media.isEmpty() && (media[0].isLetterOrNumber() || media[0] == QLatin1Char('-')))
            return false;
        for (QStringView medium : media.split(QLatin1Char(','))) {
            medium = medium.trimmed();
            const bool name =
                !medium.isEmpty() && !medium[0].isDigit() &&
                std::all_of(medium.begin(), medium.end(), [](QChar c) {
                    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
                });
            if (!name)
                return true;
        }
        return false;
    }

    // ---- The chain ----

    // The chain after a tag; an element that leaves it ends here.
    void setChain(std::vector<Element> chain)
    {
        std::size_t kept = 0;
        while (kept < chain.size() && kept < m_chain.size() && chain[kept].start == m_chain[kept].start &&
               chain[kept].name == m_chain[kept].name)
            ++kept;
        if (!admitting()) {
            for (std::size_t i = kept; i < m_chain.size(); ++i) {
                const Element &left = m_chain[i];
                m_measured.extents.insert(left.start, m_pos - left.start);
                m_measured.lineEnds.insert(left.start, m_lineEnds - left.lineEndsBefore);
                if (left.kind == Kind::Table)
                    m_measured.rows.insert(left.start, std::max(1, left.rows));
                if (left.kind == Kind::Table)
                    m_measured.columns.insert(left.start, std::max(1, left.columns));
            }
        }
        m_chain = std::move(chain);
    }

    // Leaves the nearest element of those named on top, or nothing at all.
    static void popTo(std::vector<Element> &chain, std::initializer_list<const char *> names)
    {
        while (!chain.empty() && !isOneOf(chain.back().name, names))
            chain.pop_back();
    }

    static qsizetype nearest(const std::vector<Element> &chain, const QString &name)
    {
        for (auto i = static_cast<qsizetype>(chain.size()) - 1; i >= 0; --i)
            if (chain[static_cast<std::size_t>(i)].name == name)
                return i;
        return -1;
    }

    static bool withinBounds(const std::vector<Element> &chain)
    {
        for (const Bound &bound : Bounds) {
            const auto count = std::count_if(chain.begin(), chain.end(), [&bound](const Element &open) {
                return open.kind == bound.kind;
            });
            if (count > bound.depth)
                return false;
        }
        return true;
    }

    // ---- Reading ----

    // Qt's word: quoted, or up to a space, "<", ">", "=" or a "/>" that
    // something follows. In single quotes Qt decodes no entity, and a quote
    // after a backslash does not end the word; `literal` learns which.
    QString word(bool *literal = nullptr)
    {
        QString read;
        if (m_pos < m_length &&
            (m_text.at(m_pos) == QLatin1Char('"') || m_text.at(m_pos) == QLatin1Char('\''))) {
            const QChar quote = m_text.at(m_pos++);
            qsizetype end = m_text.indexOf(quote, m_pos);
            if (quote == QLatin1Char('\''))
                while (end > 0 && m_text.at(end - 1) == QLatin1Char('\\'))
                    end = m_text.indexOf(quote, end + 1);
            const qsizetype stop = end < 0 ? m_length : end;
            read = m_text.mid(m_pos, stop - m_pos);
            m_pos = end < 0 ? m_length : end + 1;
            if (literal)
                *literal = quote == QLatin1Char('\'');
            return read;
        }
        const qsizetype begin = m_pos;
        while (m_pos < m_length) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace())
                break;
            if (c == QLatin1Char('/') && m_pos + 2 < m_length && m_text.at(m_pos + 1) == QLatin1Char('>'))
                break;
            ++m_pos;
        }
        return m_text.mid(begin, m_pos - begin);
    }

    void readAttributes(std::vector<Attribute> &attributes)
    {
        while (m_pos < m_length) {
            eatSpace();
            if (m_pos >= m_length || m_text.at(m_pos) == QLatin1Char('>') ||
                m_text.at(m_pos) == QLatin1Char('/'))
                break;
            const QString key = word().toLower();
            if (key.isEmpty())
                break;
            eatSpace();
            // Qt reads an attribute without a value as "1".
            Attribute attribute{key, QStringLiteral("1"), false};
            if (m_pos < m_length && m_text.at(m_pos) == QLatin1Char('=')) {
                ++m_pos;
                eatSpace();
                attribute.value = word(&attribute.literal);
                if (!attribute.literal)
                    attribute.value = decodedStructure(attribute.value);
                attribute.hasValue = true;
            }
            attributes.push_back(std::move(attribute));
        }
    }

    void eatSpace()
    {
        while (m_pos < m_length && m_text.at(m_pos).isSpace() &&
               m_text.at(m_pos) != QChar::ParagraphSeparator)
            ++m_pos;
    }

    void skipPast(QChar c)
    {
        const qsizetype end = m_text.indexOf(c, m_pos);
        m_pos = end < 0 ? m_length : end + 1;
    }

    // ---- Writing ----

    // What stands for a dropped tag: a break where it ended a line and a
    // line's worth of text came since the last, a space elsewhere, so that
    // words stay apart and the flattened text has no more lines than a
    // flat one.
    QString separator(qsizetype start, const QString &name)
    {
        if (madeOf(name) == Made::Format)
            return QString();
        if (!breaksLine(name) || start - m_lastBreak < LineLength)
            return QStringLiteral(" ");
        m_lastBreak = start;
        m_cost += weightOf(Made::Line);
        return QString::fromLatin1(LineBreak);
    }

    // The tag from `start` to the scan position is replaced by `by`.
    void drop(qsizetype start, const QString &by) { cut(start, m_pos, by); }

    // The text from `begin` to `end` is replaced by `by`, past a bound.
    void cut(qsizetype begin, qsizetype end, const QString &by)
    {
        rewrite(begin, end, by);
        m_simplified = true;
    }

    // The text from `begin` to `end` is replaced by `by`, which Qt reads as
    // it reads the text.
    void rewrite(qsizetype begin, qsizetype end, const QString &by)
    {
        copyUpTo(begin);
        m_out += by;
        m_copied = end;
        m_changed = true;
    }

    void copyUpTo(qsizetype end)
    {
        if (!m_changed && m_out.isEmpty())
            m_out.reserve(m_length);
        m_out += QStringView(m_text).mid(m_copied, end - m_copied);
        m_copied = end;
    }

    const QString &m_text;
    const qsizetype m_length;
    qsizetype m_pos = 0;
    qsizetype m_copied = 0;
    QString m_out;
    bool m_changed = false;
    bool m_simplified = false;
    // The text is as Qt's own editor writes it.
    bool m_editorText = false;
    // The tag being read goes on past what Qt reads of it.
    bool m_unreadTail = false;
    bool m_sheetSetsSpace = false;
    const Measured *m_sizes;
    Measured m_measured;
    qint64 m_cost;
    qsizetype m_lastBreak = 0;
    qsizetype m_lineEnds = 0;
    std::vector<Element> m_chain;
    std::vector<Element> *m_placing = nullptr;
    bool m_flattening = false;
    QString m_flattenedName;
    int m_flattenedDepth = 0;
    QSet<QString> m_flattenedNames;
    // What the body has cost so far, by dimension.
    int m_run = 0;
    int m_marks = 0;
    int m_blockPictures = 0;
    int m_blockFormats = 0;
    qint64 m_listCost = 0;
    double m_height = 0;
    qint64 m_pixels = 0;
    int m_pictures = 0;
    QHash<QString, std::optional<QSize>> m_picturesSeen;
    QSet<QString> m_backgrounds;
    QSet<QString> m_families;
    int m_floats = 0;
    int m_rules = 0;
    int m_sheets = 0;
    int m_ruleBound = RuleCeiling;
    // What an "em" stands for in the declarations being read, and the
    // height of each font size that was asked for.
    double m_emPixels = DefaultFontPx * LineSpacing;
    LineHeightKind m_lineHeightKind = LineHeightKind::Unnamed;
    QHash<int, double> m_fontHeights;
};

} // namespace

namespace outsidehtml {

const QString &StandInPicture()
{
    static const QString name = QString::fromLatin1(StandInName);
    return name;
}

const QImage &StandInImage()
{
    // A light square, drawn once and shared by every document.
    static const QImage square = [] {
        constexpr int Side = 16;
        QImage drawn(Side, Side, QImage::Format_RGB32);
        drawn.fill(QColor(0xd8, 0xd8, 0xd8));
        return drawn;
    }();
    return square;
}

QStringList ElementsQtReads()
{
    QStringList names;
    for (const char *name : Elements)
        names << QLatin1String(name);
    return names;
}

QStringList AttributesQtReads(const QString &element)
{
    QStringList names;
    for (const ReadAttribute &read : ReadAttributes)
        if (read.element == nullptr || element == QLatin1String(read.element))
            names << QLatin1String(read.name);
    return names;
}

QStringList CssPropertiesQtReads()
{
    QStringList names;
    for (const CssProperty &property : CssProperties)
        names << QLatin1String(property.name);
    return names;
}

AdmittedHtml AdmitBody(const std::string &body)
{
    if (static_cast<qsizetype>(body.size()) > BodyLimit)
        return Admit(QString(), -1);
    return Admit(htmlbody::Decode(body));
}

AdmittedHtml Admit(const QString &html, qsizetype limit)
{
    // UTF-8 takes at least as many bytes as UTF-16 code units, and at most
    // three per unit: only a text between the two is measured.
    const qsizetype units = html.size();
    const bool oversized =
        limit < 0 || units > limit || (units * 3 > limit && QStringView(html).toUtf8().size() > limit);
    if (oversized)
        return AdmittedHtml(QString(), false, true);
    Gate measuring(html, nullptr);
    measuring.run();
    Gate gate(html, &measuring.measured());
    QString admitted = gate.run();
    return AdmittedHtml(std::move(admitted), gate.simplified(), false);
}

} // namespace outsidehtml
