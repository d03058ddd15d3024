// The values of a body as the gate for outside rich text reads and writes
// them: lengths, numbers, colours, names and selectors, each read as Qt 6.4
// reads it and written in the gate's own plain spelling.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cmath>
#include <optional>
#include <vector>

#include "gui/text/outsidehtmlbudget.h"

namespace outsidehtml::detail {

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

// Qt's reading of a number: toDouble's, which also gives infinity for a
// number too large, while it says it could not read it.
std::optional<double> qtNumber(QStringView text);

// `token` as a number, with a unit when `withUnit`. An entity or an escape
// the gate did not decode is not read.
Length readLength(QStringView token, bool withUnit = true);

double pixelsPer(const QString &unit, const Scale &scale);

// A number as the gate writes it: digits and a point, at most four places.
QString plainNumber(double number);

// `length` bounded by `rule` and written plainly, or nothing when it is
// infinite or not a number (`bounded` learns so, and that it was cut).
// `pixels` learns what it measures.
std::optional<QString> plainLength(const Length &length, const LengthRule &rule, double &pixels,
                                   bool &bounded);

// A whole number as Qt reads one (QString::toInt), or nothing.
std::optional<int> qtWholeNumber(QStringView text);

// A word of CSS that Qt reads as a name, never as a number.
bool isPlainWord(QStringView word);

QString decodedStructure(QStringView text);

// A span as Qt reads it (at least one), within `room`.
QString boundedSpan(int span, int room, bool &changed);

// A size of a font element, relative after a sign, as Qt reads it.
std::optional<QString> plainFontSize(const QString &value, bool &changed);

// A colour as Qt reads it, written as its hexadecimal name.
std::optional<QString> plainColour(const QString &value);

// A word Qt compares with its names (an alignment, a direction, a
// list's type).
bool isPlainName(QStringView value);

// A length of an attribute: a number as Qt's toDouble reads it, and
// where `percentage` one with "%" after it.
Length readAttributeLength(const QString &value, bool percentage);

std::optional<QString> plainAttributeLength(const Length &length, const LengthRule &rule, double &pixels,
                                            bool &bounded);

// The kind of line height the declarations name.
LineHeightKind lineHeightKind(const std::vector<QStringView> &declarations);

// CSS with a space for each comment, which Qt reads as one; `had`
// learns whether there were any.
QString withoutComments(QStringView css, bool &had);

// A value left out past a bound.
std::optional<QString> boundedOut(bool &bounded);

// What CSS takes for space between words.
bool isCssSpace(QChar c);

// A colour written "#" and hexadecimal digits, or "!important".
bool isColourOrMark(QStringView token);

// Parts of `text` between separators that stand outside quotes and
// brackets.
std::vector<QStringView> splitOutside(QStringView text, QChar separator);

// Where the import at the head of `sheet` from `at` ends, when there
// is one; `refused` learns that a document would not load it, `loaded`
// that it would (and so that the import, with all that follows, is
// left out).
std::optional<qsizetype> importEnd(QStringView sheet, qsizetype at, bool &refused, bool &loaded);

// Qt reads a rule of media only as "@media" and the names of media
// before its brace: at any other (a query such as "(max-width:600px)"
// among them) it stops reading the sheet.
bool qtStopsReadingAt(QStringView selectors);

// One selector of a rule, by the part of it right of its last combinator,
// which Qt looks a rule up by and matches each element against first: its
// kind, and what an element must be to match it, each as a key: its name,
// "." and each class, "#" and its id.
struct SelectorParts
{
    Selector kind;
    QStringList keys;
};
SelectorParts selectorOf(QStringView selector);

// A value's words written again, or nothing when one of them is a word
// the gate cannot read: each number read as Qt reads it and written
// plainly within the rule `ruleOf` gives for its index among the value's
// numbers (none: written plainly, unbounded); names, colours, quoted
// texts and what stands between words as they were. `seen` learns each
// number's index and pixels, and `afterFirst` where the words after the
// first length with a unit begin, which are passed as they are.
template <typename RuleOf, typename Seen>
std::optional<QString> plainTokens(QStringView value, RuleOf ruleOf, bool &bounded, Seen seen,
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

} // namespace outsidehtml::detail
