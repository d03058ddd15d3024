#include "gui/text/outsidehtmltables.h"

#include <QLatin1String>
#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace outsidehtml::detail {

namespace {

// The CSS properties Qt's rich text applies (what its HTML parser's
// applyCssDeclarations and the value extractor's box, border, font and
// background reads take, as Qt 6.4 names them), by what they cost. Any other
// declaration means nothing to it and is left out.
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

} // namespace

std::optional<Css> cssKind(QStringView name)
{
    // Every declaration of every style asks: a name of another length is
    // passed over without comparing its letters.
    static const std::vector<std::pair<QLatin1String, Css>> properties = [] {
        std::vector<std::pair<QLatin1String, Css>> all;
        for (const CssProperty &property : CssProperties)
            all.emplace_back(QLatin1String(property.name), property.kind);
        return all;
    }();
    for (const auto &[property, kind] : properties)
        if (property.size() == name.size() && name.compare(property, Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

bool isOneOf(QStringView name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&name](const char *candidate) { return name == QLatin1String(candidate); });
}

bool isReadAttribute(QStringView element, QStringView name)
{
    return std::any_of(std::begin(ReadAttributes), std::end(ReadAttributes), [&](const ReadAttribute &read) {
        return name == QLatin1String(read.name) &&
               (read.element == nullptr || element == QLatin1String(read.element));
    });
}

namespace {

Kind kindByName(const QString &name)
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

Made madeByName(const QString &name)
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
    switch (kindByName(name)) {
    case Kind::TablePart:
        return Made::Nothing;
    case Kind::Inline:
        return Made::Format;
    default:
        return Made::Block;
    }
}

struct Traits
{
    QLatin1String name;
    Kind kind;
    Made made;
};

// Every tag asks its name's kind and what it makes many times over: the
// names Qt knows are answered from a table made once of the lists above,
// each name looked for only among those of its first letter and length, as
// hashing each name costs more than the few comparisons do.
const std::vector<Traits> &knownTraits()
{
    static const std::vector<Traits> traits = [] {
        std::vector<Traits> known;
        for (const char *element : Elements) {
            const QString name = QLatin1String(element);
            known.push_back({QLatin1String(element), kindByName(name), madeByName(name)});
        }
        return known;
    }();
    return traits;
}

constexpr int Letters = 26;

// `name` is the ASCII name `known`, letter for letter.
bool sameName(QStringView name, QLatin1String known)
{
    if (name.size() != known.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i].unicode() != static_cast<unsigned char>(known[i].toLatin1()))
            return false;
    return true;
}

const Traits *knownTraitsOf(QStringView name)
{
    static const std::array<std::vector<std::size_t>, Letters> byLetter = [] {
        std::array<std::vector<std::size_t>, Letters> letters;
        for (std::size_t i = 0; i < knownTraits().size(); ++i)
            letters[static_cast<std::size_t>(knownTraits()[i].name[0].toLatin1() - 'a')].push_back(i);
        return letters;
    }();
    if (name.isEmpty() || name[0].unicode() < u'a' || name[0].unicode() > u'z')
        return nullptr;
    for (const std::size_t i : byLetter[name[0].unicode() - u'a'])
        if (sameName(name, knownTraits()[i].name))
            return &knownTraits()[i];
    return nullptr;
}

} // namespace

bool isKnownElement(QStringView name)
{
    return knownTraitsOf(name) != nullptr;
}

int knownElementIndex(QStringView name)
{
    const Traits *known = knownTraitsOf(name);
    return known != nullptr ? static_cast<int>(known - knownTraits().data()) : -1;
}

int knownElementCount()
{
    return static_cast<int>(knownTraits().size());
}

QLatin1String knownElementName(int index)
{
    return knownTraits().at(static_cast<std::size_t>(index)).name;
}

Kind kindOf(const QString &name)
{
    const Traits *known = knownTraitsOf(name);
    return known != nullptr ? known->kind : kindByName(name);
}

Made madeOf(const QString &name)
{
    const Traits *known = knownTraitsOf(name);
    return known != nullptr ? known->made : madeByName(name);
}

bool isEmptyElement(const QString &name)
{
    return isOneOf(name, {"img", "br", "hr", "meta"});
}

bool breaksLine(const QString &name)
{
    return isOneOf(name, {"p",  "div", "tr", "li", "dd",    "dt", "blockquote", "pre", "h1",     "h2",
                          "h3", "h4",  "h5", "h6", "table", "ul", "ol",         "dl",  "center", "address"});
}

bool isHidden(const QString &name)
{
    return isOneOf(name, {"head", "title", "script", "style", "link"});
}

bool isCollapsibleSpace(char32_t letter)
{
    return QChar::isSpace(letter) && letter != 0xa0 && letter != 0x2007 && letter != 0x202f &&
           letter != QChar::ParagraphSeparator;
}

QChar::Script scriptOf(char32_t letter)
{
    // Of ASCII, the letters are Latin and all else is common to scripts:
    // most text asks this of every letter.
    if (letter < 0x80) {
        const bool latin = (letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z');
        return latin ? QChar::Script_Latin : QChar::Script_Common;
    }
    return QChar::script(letter);
}

bool isMark(char32_t letter)
{
    // No letter before the first block of combining marks marks another.
    if (letter < FirstMark)
        return false;
    const QChar::Category category = QChar::category(letter);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

} // namespace outsidehtml::detail

namespace outsidehtml {

using detail::CssProperties;
using detail::CssProperty;
using detail::Elements;
using detail::ReadAttribute;
using detail::ReadAttributes;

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

} // namespace outsidehtml
