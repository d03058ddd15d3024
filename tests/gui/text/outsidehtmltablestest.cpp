// What the gate for outside rich text knows of Qt's elements, properties and
// letters, answered by its quick look-ups as by the lists and Qt's own
// character tables they stand for.
#include "gui/text/outsidehtmltables.h"

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "gui/text/outsidehtml.h"

namespace {

namespace tables = outsidehtml::detail;
using tables::Css;
using tables::Kind;
using tables::Made;

TEST(OutsideHtmlTablesTest, EveryElementQtReadsIsKnownByItsOwnPlace)
{
    const QStringList names = outsidehtml::ElementsQtReads();
    ASSERT_EQ(names.size(), tables::knownElementCount());
    QSet<int> places;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(tables::isKnownElement(name));
        const int place = tables::knownElementIndex(name);
        ASSERT_GE(place, 0);
        ASSERT_LT(place, tables::knownElementCount());
        EXPECT_EQ(QString(tables::knownElementName(place)), name);
        places.insert(place);
    }
    EXPECT_EQ(places.size(), names.size());
}

TEST(OutsideHtmlTablesTest, NamesQtDoesNotKnowAreNotFound)
{
    // Near misses of known names: another case, a letter more or less, a
    // number past the headings, a first letter outside a to z.
    for (const char *name :
         {"", "Table", "TD", "tabl", "tables", "h7", "1", "-p", "{", "\xc3\xa9m", "x", "z"}) {
        SCOPED_TRACE(name);
        const QString text = QString::fromUtf8(name);
        EXPECT_FALSE(tables::isKnownElement(text));
        EXPECT_EQ(tables::knownElementIndex(text), -1);
    }
}

TEST(OutsideHtmlTablesTest, WhatAnElementMakesAndCountsIn)
{
    const struct
    {
        const char *name;
        Made made;
        Kind kind;
    } cases[] = {
        {"table", Made::Table, Kind::Table},
        {"td", Made::Cell, Kind::TablePart},
        {"th", Made::Cell, Kind::TablePart},
        {"tr", Made::Row, Kind::TablePart},
        {"tbody", Made::Nothing, Kind::TablePart},
        {"li", Made::Item, Kind::Block},
        {"br", Made::Line, Kind::Inline},
        {"img", Made::Picture, Kind::Inline},
        {"hr", Made::Rule, Kind::Inline},
        {"p", Made::Block, Kind::Block},
        {"h6", Made::Block, Kind::Block},
        {"ul", Made::Block, Kind::List},
        {"style", Made::Nothing, Kind::Inline},
        {"address", Made::Format, Kind::Block},
        {"b", Made::Format, Kind::Inline},
        {"span", Made::Format, Kind::Inline},
        // A name Qt does not know is read as an inline element.
        {"blink", Made::Format, Kind::Inline},
        {"", Made::Format, Kind::Inline},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tables::madeOf(QString::fromLatin1(c.name)), c.made);
        EXPECT_EQ(tables::kindOf(QString::fromLatin1(c.name)), c.kind);
    }
}

TEST(OutsideHtmlTablesTest, EveryPropertyQtAppliesIsFoundInAnyCase)
{
    for (const QString &name : outsidehtml::CssPropertiesQtReads()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(tables::cssKind(name).has_value());
        EXPECT_EQ(tables::cssKind(name.toUpper()), tables::cssKind(name));
        // A letter more or less names nothing Qt applies.
        for (const QString &near : {name.chopped(1), name + QLatin1Char('x')})
            if (!outsidehtml::CssPropertiesQtReads().contains(near)) {
                EXPECT_FALSE(tables::cssKind(near).has_value()) << near.toStdString();
            }
    }
    EXPECT_EQ(tables::cssKind(u"margin-top"), Css::Vertical);
    EXPECT_EQ(tables::cssKind(u"Font-Size"), Css::FontSize);
    EXPECT_FALSE(tables::cssKind(u"").has_value());
    EXPECT_FALSE(tables::cssKind(u"position").has_value());
}

// The quick answers for the letters most text is made of are Qt's own.
TEST(OutsideHtmlTablesTest, ScriptsAndMarksOfTheFirstLettersAreQtsOwn)
{
    for (char32_t letter = 0; letter < 0x800; ++letter) {
        SCOPED_TRACE(static_cast<unsigned>(letter));
        EXPECT_EQ(tables::scriptOf(letter), QChar::script(letter));
        const QChar::Category category = QChar::category(letter);
        EXPECT_EQ(tables::isMark(letter), category == QChar::Mark_NonSpacing ||
                                              category == QChar::Mark_SpacingCombining ||
                                              category == QChar::Mark_Enclosing);
    }
    EXPECT_TRUE(tables::isMark(tables::FirstMark));
    EXPECT_FALSE(tables::isMark(tables::FirstMark - 1));
}

} // namespace
