// What of HTML and CSS Qt's rich text reads (its elements, the attributes
// it reads of each and the CSS properties it applies) and what each costs
// its layout: the tables the gate for outside rich text keeps to.
#pragma once

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

#include "gui/text/outsidehtmlbudget.h"

namespace outsidehtml::detail {

// What a CSS property Qt applies does to a layout, which says how the gate
// bounds its value.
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

// How the text of an element breaks into lines.
enum class Wrap
{
    Normal,
    // At its line ends only.
    Pre,
    // Only where a tag breaks it.
    None
};

// The kind of the CSS property `name`, or nothing where Qt does not apply it.
std::optional<Css> cssKind(QStringView name);

// `name` is one of `names`.
bool isOneOf(QStringView name, std::initializer_list<const char *> names);

// An element Qt's rich text knows.
bool isKnownElement(QStringView name);

// Where an element Qt knows stands among them all (from 0 to
// knownElementCount()), or -1; and the name that stands there.
int knownElementIndex(QStringView name);
int knownElementCount();
QLatin1String knownElementName(int index);

// An attribute Qt reads of `element`.
bool isReadAttribute(QStringView element, QStringView name);

// What an element counts in, of the depths a body is bounded in.
Kind kindOf(const QString &name);

// The object Qt makes of an element.
Made madeOf(const QString &name);

// Elements that hold nothing: the parser closes them at once.
bool isEmptyElement(const QString &name);

// A dropped tag that ended a line or a cell leaves a break or a space, so
// the words on either side of it stay apart.
bool breaksLine(const QString &name);

// Elements whose text Qt does not show: a link holds all that follows it,
// up to its close or its parent's, unseen.
bool isHidden(const QString &name);

// White space Qt's parser reads as one space where text wraps; the spaces
// that glue words stay as they are.
bool isCollapsibleSpace(char32_t letter);

// A letter that marks the letter before it; none comes before this one.
bool isMark(char32_t letter);
constexpr char32_t FirstMark = 0x300;

// The script of a letter, as Qt tells it.
QChar::Script scriptOf(char32_t letter);

} // namespace outsidehtml::detail
