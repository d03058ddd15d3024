/*
 * Turns single pieces of attribute and CSS text into values, and writes them back in a spelling
 * built from the value rather than from the letters read. A length takes two steps: readLength or
 * readAttributeLength splits it into a number and a unit, then plainLength weighs it through
 * pixelsPer against a rule, cuts it and writes it with plainNumber. The CSS helpers cut a sheet
 * into views and sort out imports, media rules and selectors. The functions share no state and
 * mostly refuse input with an empty optional. Their bool reference parameters are set to true but
 * never back to false, so a caller starts them at false and can gather several calls in one flag.
 */
#include "gui/text/outsidehtmlvalues.h"

#include <QColor>
#include <QLatin1String>
#include <QUrl>

#include <algorithm>
#include <cctype>

#include "gui/text/textdocument.h"

namespace outsidehtml::detail {

namespace {

// Units of length: what each stands for in the client's 96-dpi pixels.
// "em" and "ex" stand for what the rule in force says of them.
struct Unit
{
    const char *name;
    double pixels;
};

// The zeros of "em" and "ex" are not used as sizes: pixelsPer answers both units before it walks
// this table, which lists them so that readLength can cut them off. The point in 96.0 / 72
// matters, as whole numbers would divide to 1 instead of 1.333.
constexpr Unit Units[] = {{"px", 1},         {"pt", 96.0 / 72},  {"pc", 16}, {"in", 96},
                          {"cm", 96 / 2.54}, {"mm", 9.6 / 2.54}, {"em", 0},  {"ex", 0}};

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
        // The size is tested first, as it guards text[stop]. A ";" may stand up to nine letters
        // after the "&", so a name has at most eight letters.
        if (stop >= text.size() || text[stop].isSpace() || stop - at > LongestEntity)
            return std::nullopt;
        if (text[stop] == QLatin1Char(';'))
            break;
    }
    const QStringView name = text.mid(at + 1, stop - at - 1);
    // Set even when the entity is then refused, so `end` means something only beside a returned
    // letter.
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
    // "&#x41;" gives 65 and so "A", while "&#38;" stays as written: decoded, its "&" could join
    // the letters after it into a new entity, as "&#38;lt;" would become "&lt;".
    if (!ok || number >= 0x80 || number == u'&' || number == u'<')
        return std::nullopt;
    return QChar(char16_t(number));
}

} // namespace

std::optional<double> qtNumber(QStringView text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok || !std::isfinite(number))
        return number;
    return std::nullopt;
}

Length readLength(QStringView token, bool withUnit)
{
    Length length;
    if (token.contains(QLatin1Char('&')) || token.contains(QLatin1Char('\\')))
        return length;
    // The whole token is tried before any unit, so a bare number keeps an empty unit, which
    // pixelsPer weighs as unitless.
    if (const std::optional<double> number = qtNumber(token)) {
        length.number = *number;
        length.valid = true;
        return length;
    }
    if (!withUnit)
        return length;
    const QStringView trimmed = token.trimmed();
    // Returns true once the unit's letters match, even if no number stands before them, so the
    // search ends there. "12PX" gives 12 and "px"; "them" ends in "em", but "th" is no number, so
    // the length stays invalid. The unit is put in lower case because pixelsPer compares it
    // exactly.
    const auto cutOff = [&](QLatin1String unit) {
        if (!trimmed.endsWith(unit, Qt::CaseInsensitive))
            return false;
        if (const std::optional<double> number = qtNumber(trimmed.chopped(unit.size()))) {
            length.number = *number;
            length.unit = QString(unit).toLower();
            length.valid = true;
        }
        return true;
    };
    if (cutOff(QLatin1String("%")))
        return length;
    for (const Unit &unit : Units)
        if (cutOff(QLatin1String(unit.name)))
            return length;
    return length;
}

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

QString plainNumber(double number)
{
    QString written = QString::number(number, 'f', 4);
    // Zeros are cut only while a point is left, so 100 goes from "100.0000" over "100." to "100"
    // and keeps its own zeros. A tiny negative number such as -0.00001 shrinks to "-0", which is
    // written as "0".
    while (written.contains(QLatin1Char('.')) &&
           (written.endsWith(QLatin1Char('0')) || written.endsWith(QLatin1Char('.'))))
        written.chop(1);
    return written == QLatin1String("-0") ? QStringLiteral("0") : written;
}

std::optional<QString> plainLength(const Length &length, const LengthRule &rule, double &pixels,
                                   bool &bounded)
{
    // Cleared first, so a length that is left out adds nothing to what the caller sums.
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
    // Rounded before the bound is tested: with a bound of 10.8 and one pixel per unit, 10.6
    // becomes 11 and is then cut to 10, where rounding last would pass the bound.
    if (rule.whole)
        number = std::round(number);
    // Rounded down in hundredths, or to a whole number, so the spelling
    // stays within the bound.
    const double steps = rule.whole ? 1 : 100;
    // With a bound of 1000 and an "em" of 30 at worst, 50em would be 1500 pixels, so it is cut to
    // 33.33em, or to 33em where the rule is whole. The cut works on the size alone and copysign
    // puts the sign back, so -50em becomes -33.33em. A worst of zero does not reach the division
    // while the bound is zero or more.
    if (std::abs(number) * worst > rule.bound) {
        number = std::copysign(std::floor(rule.bound / worst * steps) / steps, number);
        bounded = true;
    }
    // Taken from the number after the cut, at the usual scale rather than the worst one, and
    // without its sign.
    pixels = std::abs(number) * pixelsPer(length.unit, rule.measures);
    return plainNumber(number) + length.unit;
}

// Unlike qtNumber, this gives nothing for a number too large for an int, and nothing for one with
// a fraction.
std::optional<int> qtWholeNumber(QStringView text)
{
    if (text.contains(QLatin1Char('&')))
        return std::nullopt;
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Only the first letter is checked for a digit, so "-5" and "inf" pass as words. A caller that
// must tell numbers apart has to try readLength first, as plainTokens does.
bool isPlainWord(QStringView word)
{
    if (word.isEmpty() || word[0].isDigit())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('-') || c == QLatin1Char('_');
    });
}

QString decodedStructure(QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return text.toString();
    QString decoded;
    decoded.reserve(text.size());
    // One pass from left to right: a decoded letter is not read again as part of another entity.
    // An "&" that is not decoded is copied alone, so an entity may still begin at the very next
    // letter.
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

// `changed` learns only of a cut to `room`. A span of 0 or less is raised to 1 without a word, and
// a room of 0 still gives "1".
QString boundedSpan(int span, int room, bool &changed)
{
    if (span > room) {
        changed = true;
        span = room;
    }
    return QString::number(std::max(1, span));
}

std::optional<QString> plainFontSize(const QString &value, bool &changed)
{
    const std::optional<int> size = qtWholeNumber(value);
    if (!size)
        return std::nullopt;
    const bool relative = value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-'));
    const int bounded = std::clamp(*size, -FontSteps, FontSteps);
    changed = changed || bounded != *size;
    // A negative number brings its own sign, so only the plus has to be put back: "+9" becomes
    // "+7" and "-9" becomes "-7". "-0" becomes "+0", which keeps it relative instead of turning it
    // into the absolute size 0.
    return (relative && bounded >= 0 ? QStringLiteral("+") : QString()) + QString::number(bounded);
}

std::optional<QString> plainColour(const QString &value)
{
    const QColor colour = QColor::fromString(value);
    if (!colour.isValid())
        return std::nullopt;
    // The short form has no place for alpha, so a colour that is not opaque is written with eight
    // digits, alpha first: "transparent" becomes "#00000000".
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Looser than isPlainWord in that a digit may come first, as in the list type "1", and stricter in
// that it takes no underscore.
bool isPlainName(QStringView value)
{
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('-');
    });
}

Length readAttributeLength(const QString &value, bool percentage)
{
    Length length = readLength(value, false);
    const QStringView trimmed = QStringView(value).trimmed();
    // "50%" fails as a bare number, then reads as 50 with the unit "%". "12px" stays invalid,
    // since no other unit is cut off here. The unit is set even if the rest is no number, so
    // `valid` has to be checked before it is used.
    if (!length.valid && percentage && trimmed.endsWith(QLatin1Char('%'))) {
        length = readLength(trimmed.chopped(1), false);
        length.unit = QStringLiteral("%");
    }
    return length;
}

std::optional<QString> plainAttributeLength(const Length &length, const LengthRule &rule, double &pixels,
                                            bool &bounded)
{
    pixels = 0;
    // An unreadable length leaves `bounded` alone: it was not cut, while plainLength does report
    // an infinite one.
    if (!length.valid)
        return std::nullopt;
    return plainLength(length, rule, pixels, bounded);
}

LineHeightKind lineHeightKind(const std::vector<QStringView> &declarations)
{
    LineHeightKind kind = LineHeightKind::Unnamed;
    // The loop runs to the end, so the last declaration of the type wins. A value other than
    // "proportional", even an empty one, counts as Height.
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

QString withoutComments(QStringView css, bool &had)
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

std::optional<QString> boundedOut(bool &bounded)
{
    bounded = true;
    return std::nullopt;
}

bool isCssSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isColourOrMark(QStringView token)
{
    if (token.compare(QLatin1String("!important"), Qt::CaseInsensitive) == 0)
        return true;
    // Needs at least one digit but does not check how many there are. The test for ASCII comes
    // before isxdigit, which is only defined for values that fit an unsigned char.
    return token.size() > 1 && token[0] == QLatin1Char('#') &&
           std::all_of(token.begin() + 1, token.end(),
                       [](QChar c) { return c.unicode() < 0x80 && std::isxdigit(c.unicode()) != 0; });
}

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a;url(x;y);"
// split at ";" gives "a", "url(x;y)" and an empty one, and empty text gives one empty part. After
// a quote or bracket that is never closed, the rest stays one part.
std::vector<QStringView> splitOutside(QStringView text, QChar separator)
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
            // Held at zero, because a stray ")" would otherwise leave the depth negative and no
            // later separator would count.
            depth = std::max(0, depth - 1);
        } else if (c == separator && depth == 0) {
            parts.push_back(text.mid(begin, at - begin));
            begin = at + 1;
        }
    }
    parts.push_back(text.mid(begin));
    return parts;
}

// There are three outcomes: nothing with no flag set means no import stands here, nothing with
// `loaded` means one that would load, and a position with `refused` is where reading goes on. For
// `@import url("a.css");` the target is stripped from url("a.css") to "a.css" in quotes and then
// to the bare name, which is what TextDocument is asked about.
std::optional<qsizetype> importEnd(QStringView sheet, qsizetype at, bool &refused, bool &loaded)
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
    // An import without ";" runs to the end of the sheet and leaves no place to go on from, so it
    // counts as loaded whatever its target is.
    if (end < 0 || TextDocument::isAllowedResource(QUrl(target.toString()))) {
        loaded = true;
        return std::nullopt;
    }
    refused = true;
    return end + 1;
}

bool qtStopsReadingAt(QStringView selectors)
{
    constexpr QLatin1String Media("@media");
    const QStringView rule = selectors.trimmed();
    if (!rule.startsWith(Media, Qt::CaseInsensitive))
        return false;
    const QStringView media = rule.mid(Media.size());
    // A letter, digit or "-" right after "@media" makes it the start of some longer name, not a
    // rule of media.
    if (!media.isEmpty() && (media[0].isLetterOrNumber() || media[0] == QLatin1Char('-')))
        return false;
    // "screen, print" passes, while "screen and (max-width:600px)" fails at its first space. An
    // empty name, as in a bare "@media" or after a trailing comma, also stops the reading.
    for (QStringView medium : media.split(QLatin1Char(','))) {
        medium = medium.trimmed();
        const bool name = !medium.isEmpty() && !medium[0].isDigit() &&
                          std::all_of(medium.begin(), medium.end(), [](QChar c) {
                              return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
                          });
        if (!name)
            return true;
    }
    return false;
}

SelectorParts selectorOf(QStringView written)
{
    // A comment stands apart as a space does.
    bool hadComments = false;
    const QString spaced = withoutComments(written, hadComments);
    // The views below look into `spaced`, which ends with this function, so each key is copied
    // into a string of its own.
    const QStringView selector = QStringView(spaced).trimmed();
    qsizetype last = selector.size();
    int brackets = 0;
    // Read from the right, so a closing bracket is met before its opening one. Combinators within
    // brackets do not count: "div > p.note[title~=x]#top" is cut after the "> ", not at the "~".
    while (last > 0) {
        const QChar c = selector[last - 1];
        if (c == QLatin1Char(']') || c == QLatin1Char(')'))
            ++brackets;
        else if (c == QLatin1Char('[') || c == QLatin1Char('('))
            --brackets;
        else if (brackets == 0 &&
                 (isCssSpace(c) || c == QLatin1Char('>') || c == QLatin1Char('+') || c == QLatin1Char('~')))
            break;
        --last;
    }
    const QStringView compound = selector.mid(last);
    const auto isNameLetter = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c.unicode() > 0x7f;
    };
    SelectorParts parts{Selector::Universal, {}};
    qsizetype at = 0;
    if (!compound.isEmpty() && (compound[0].isLetter() || compound[0] == QLatin1Char('_'))) {
        while (at < compound.size() && isNameLetter(compound[at]))
            ++at;
        parts.kind = Selector::Named;
        // Element names are put in lower case, while classes and ids below keep theirs, so whoever
        // looks keys up has to do the same.
        parts.keys << compound.left(at).toString().toLower();
    }
    // Each class and id narrows what the selector matches; an attribute or
    // a state does not here.
    while (at < compound.size()) {
        const QChar c = compound[at++];
        if (c != QLatin1Char('.') && c != QLatin1Char('#'))
            continue;
        const qsizetype begin = at;
        while (at < compound.size() && isNameLetter(compound[at]))
            ++at;
        parts.keys << QString(c) + compound.mid(begin, at - begin).toString();
    }
    // "p.note" stays Named, with the keys "p" and ".note"; ".a.b" becomes Unnamed; "*" and
    // ":hover" have no keys and stay Universal.
    if (parts.kind != Selector::Named && !parts.keys.isEmpty())
        parts.kind = Selector::Unnamed;
    return parts;
}

} // namespace outsidehtml::detail
