#include "gui/text/outsidehtmlreader.h"

#include <QLatin1String>

#include <algorithm>

#include "gui/text/outsidehtmlvalues.h"

namespace outsidehtml::detail {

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

void readWhiteSpace(Element &element, const std::vector<Attribute> &attributes)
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

Wrap narrower(Wrap one, Wrap other)
{
    if (one == Wrap::None || other == Wrap::None)
        return Wrap::None;
    return one == Wrap::Pre || other == Wrap::Pre ? Wrap::Pre : Wrap::Normal;
}

SheetSpace SheetSpace::with(const SheetSpace &other) const
{
    SheetSpace both{narrower(wrap, other.wrap), linesAreBlocks || other.linesAreBlocks, families,
                    smallCaps || other.smallCaps, std::max(caseShown, other.caseShown)};
    for (const QString &family : other.families)
        if (!both.families.contains(family))
            both.families.push_back(family);
    return both;
}

QStringList familyList(QStringView families)
{
    QStringList named;
    for (QStringView family : families.split(QLatin1Char(','))) {
        QString name = family.trimmed().toString();
        name.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        name.remove(QLatin1String("!important"), Qt::CaseInsensitive);
        if (!name.trimmed().isEmpty())
            named.push_back(name.trimmed());
    }
    return named;
}

QStringView shorthandFamilies(QStringView font)
{
    // The families follow the size, the first word that starts with a digit
    // or a point.
    const QStringView value = font.trimmed();
    for (qsizetype at = 0; at < value.size(); ++at) {
        const bool wordStarts = at == 0 || value.at(at - 1).isSpace();
        if (wordStarts && (value.at(at).isDigit() || value.at(at) == QLatin1Char('.'))) {
            const qsizetype end = value.indexOf(QLatin1Char(' '), at);
            return end < 0 ? QStringView() : value.mid(end).trimmed();
        }
    }
    return {};
}

bool setsSmallCaps(QStringView value)
{
    return value.contains(QLatin1String("small-caps"), Qt::CaseInsensitive);
}

CaseShown caseShownBy(QStringView value)
{
    if (value.contains(QLatin1String("uppercase"), Qt::CaseInsensitive))
        return CaseShown::Upper;
    if (value.contains(QLatin1String("lowercase"), Qt::CaseInsensitive))
        return CaseShown::Lower;
    return CaseShown::AsWritten;
}

char32_t drawnCase(char32_t letter, CaseShown shown)
{
    switch (shown) {
    case CaseShown::Upper:
        return QChar::toUpper(letter);
    case CaseShown::Lower:
        return QChar::toLower(letter);
    case CaseShown::AsWritten:
        break;
    }
    return letter;
}

namespace {

// What a rule's declarations let text wrap, and whether they keep its lines:
// each white-space among them as Qt reads it, taken the narrower for a value
// it may not read; and the fonts they name.
SheetSpace declaredWrap(QStringView declarations)
{
    SheetSpace space;
    for (QStringView declaration : splitOutside(declarations, QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QStringView property = declaration.left(colon).trimmed();
        const QStringView declared = declaration.mid(colon + 1);
        if (property.compare(QLatin1String("font-family"), Qt::CaseInsensitive) == 0)
            space.families.push_back(declared.trimmed().toString());
        if (property.compare(QLatin1String("font"), Qt::CaseInsensitive) == 0 &&
            !shorthandFamilies(declared).isEmpty())
            space.families.push_back(shorthandFamilies(declared).toString());
        if (isOneOf(property.toString().toLower(), {"font-variant", "font"}) && setsSmallCaps(declared))
            space.smallCaps = true;
        if (property.compare(QLatin1String("text-transform"), Qt::CaseInsensitive) == 0)
            space.caseShown = std::max(space.caseShown, caseShownBy(declared));
        if (property.compare(QLatin1String("white-space"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = declaration.mid(colon + 1).trimmed().toString().toLower();
        value.remove(QLatin1String("!important"));
        value = value.trimmed();
        if (isOneOf(value, {"pre", "pre-wrap", "pre-line"}))
            space.linesAreBlocks = true;
        if (value == QLatin1String("pre"))
            space.wrap = narrower(space.wrap, Wrap::Pre);
        else if (!isOneOf(value, {"normal", "pre-wrap", "pre-line"}))
            space.wrap = narrower(space.wrap, Wrap::None);
    }
    return space;
}

} // namespace

void readSheetWraps(QStringView sheet, SheetWraps &wraps)
{
    bool hadComments = false;
    const QString plain = withoutComments(decodedStructure(sheet), hadComments);
    const QStringView text = plain;
    qsizetype at = 0;
    // The first close after the open brace, looked for once for all the
    // braces opened before it.
    qsizetype close = -1;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0)
            return;
        if (close <= open) {
            close = text.indexOf(QLatin1Char('}'), open + 1);
            if (close < 0)
                close = text.size();
        }
        // A rule of rules (media) holds rules in its braces: they are read
        // as rules of the sheet.
        const qsizetype next = text.indexOf(QLatin1Char('{'), open + 1);
        if (next >= 0 && next < close) {
            at = open + 1;
            continue;
        }
        QStringView selectors = text.mid(at, open - at);
        const qsizetype ended = selectors.lastIndexOf(QLatin1Char('}'));
        if (ended >= 0)
            selectors = selectors.mid(ended + 1);
        const SheetSpace space = declaredWrap(text.mid(open + 1, close - open - 1));
        if (space.wrap != Wrap::Normal || space.linesAreBlocks || !space.families.isEmpty() ||
            space.smallCaps || space.caseShown != CaseShown::AsWritten) {
            for (QStringView selector : splitOutside(selectors, QLatin1Char(','))) {
                const SelectorParts parts = selectorOf(selector);
                const QString key = parts.keys.isEmpty() ? QStringLiteral("*") : parts.keys.first();
                wraps.insert(key, wraps.value(key).with(space));
            }
        }
        at = close + 1;
    }
}

SheetSpace sheetWrap(const SheetWraps &wraps, const QString &name, const std::vector<Attribute> &attributes)
{
    if (wraps.isEmpty())
        return {};
    const auto reached = [&wraps](const QString &key) { return wraps.value(key); };
    SheetSpace space = reached(QStringLiteral("*")).with(reached(name));
    // A tag Qt does not know may be written as a span.
    if (!isKnownElement(name))
        space = space.with(reached(QStringLiteral("span")));
    for (const Attribute &attribute : attributes) {
        if (attribute.name == QLatin1String("id"))
            space = space.with(reached(QLatin1Char('#') + attribute.value));
        else if (attribute.name == QLatin1String("class"))
            for (const QString &each :
                 attribute.value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                space = space.with(reached(QLatin1Char('.') + each));
    }
    return space;
}

bool placeInChain(std::vector<Element> &chain, const QString &name, qsizetype start)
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
    else if (name == QLatin1String("body") && !chain.empty() && chain.back().name == QLatin1String("head"))
        chain.pop_back();
    return madeUpTable;
}

void popTo(std::vector<Element> &chain, std::initializer_list<const char *> names)
{
    while (!chain.empty() && !isOneOf(chain.back().name, names))
        chain.pop_back();
}

qsizetype nearest(const std::vector<Element> &chain, const QString &name)
{
    for (auto i = static_cast<qsizetype>(chain.size()) - 1; i >= 0; --i)
        if (chain[static_cast<std::size_t>(i)].name == name)
            return i;
    return -1;
}

bool withinBounds(const std::vector<Element> &chain)
{
    for (const Bound &bound : Bounds) {
        const auto count = std::count_if(chain.begin(), chain.end(),
                                         [&bound](const Element &open) { return open.kind == bound.kind; });
        if (count > bound.depth)
            return false;
    }
    return true;
}

char32_t BodyReader::codePoint()
{
    const QChar c = m_text.at(m_pos++);
    if (c.isHighSurrogate() && m_pos < m_length && m_text.at(m_pos).isLowSurrogate())
        return QChar::surrogateToUcs4(c, m_text.at(m_pos++));
    return c.unicode();
}

char32_t BodyReader::entity()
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

QString BodyReader::word(bool *literal)
{
    QString read;
    if (m_pos < m_length && (m_text.at(m_pos) == QLatin1Char('"') || m_text.at(m_pos) == QLatin1Char('\''))) {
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

void BodyReader::readAttributes(std::vector<Attribute> &attributes)
{
    while (m_pos < m_length) {
        eatSpace();
        if (m_pos >= m_length || m_text.at(m_pos) == QLatin1Char('>') || m_text.at(m_pos) == QLatin1Char('/'))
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

void BodyReader::eatSpace()
{
    while (m_pos < m_length && m_text.at(m_pos).isSpace() && m_text.at(m_pos) != QChar::ParagraphSeparator)
        ++m_pos;
}

void BodyReader::skipPast(QChar c)
{
    const qsizetype end = m_text.indexOf(c, m_pos);
    m_pos = end < 0 ? m_length : end + 1;
}

} // namespace outsidehtml::detail
