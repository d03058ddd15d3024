// The gate for outside rich text: what it lets through unchanged, what it
// flattens and what it refuses, read back through Qt's own parser.
#include <QTextDocument>

#include <string>

#include <gtest/gtest.h>

#include "gui/text/outsidehtml.h"
#include "gui/text/textdocument.h"
#include "support/hostilehtml.h"

namespace {

QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

// Tables nested `depth` deep, each cell naming its level before the next.
QString nestedTables(int depth)
{
    QString html;
    for (int level = 1; level <= depth; ++level)
        html += QStringLiteral("<table><tr><td>level%1 ").arg(level);
    return html + repeated("</td></tr></table>", depth);
}

// Paragraphs of words, `count` times 1,000 characters.
QString pages(int count)
{
    return repeated("<p>Some ordinary words that a reader would scroll past.</p>", count * 1000 / 60 + 1);
}

QString nested(const char *name, int depth, const QString &inner = QStringLiteral("deep"))
{
    const QString open = QStringLiteral("<%1>").arg(QLatin1String(name));
    const QString close = QStringLiteral("</%1>").arg(QLatin1String(name));
    return open.repeated(depth) + inner + close.repeated(depth);
}

// How deep Qt nests the tables of what the gate let through.
int shownTableDepth(const outsidehtml::AdmittedHtml &admitted)
{
    TextDocument document;
    document.setHtml(admitted.html());
    return hostilehtml::TableDepth(document.rootFrame());
}

QString shownText(const outsidehtml::AdmittedHtml &admitted)
{
    TextDocument document;
    document.setHtml(admitted.html());
    return document.toPlainText();
}

// A body, and whether the gate flattens it: one that it does not comes
// through unchanged. Either way Qt nests no table deeper than the bound.
struct Case
{
    const char *name;
    QString html;
    bool simplified;
};

void expectAdmitted(const Case &c)
{
    SCOPED_TRACE(c.name);
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(c.html);
    EXPECT_FALSE(admitted.oversized());
    EXPECT_EQ(admitted.simplified(), c.simplified);
    if (!c.simplified) {
        EXPECT_EQ(admitted.html(), c.html);
    }
    EXPECT_LE(shownTableDepth(admitted), 8);
}

class OutsideHtmlTest : public ::testing::Test
{
};

TEST_F(OutsideHtmlTest, BoundsAreKeptAtTheirEdgeAndFlattenedPastIt)
{
    const Case cases[] = {
        // Beside enough text that what the tables hold is no matter.
        {"8 tables", nestedTables(8) + pages(100), false},
        {"9 tables", nestedTables(9) + pages(100), true},
        {"30 tables", nestedTables(30), true},
        {"16 lists", nested("ul", 16), false},
        {"17 lists", nested("ul", 17), true},
        {"32 blocks", nested("div", 32), false},
        {"33 blocks", nested("div", 33), true},
        {"32 inline", nested("span", 32), false},
        {"33 inline", nested("span", 33), true},
        {"4,000 inline", nested("b", 4000), true},
        // Siblings do not nest, however many there are.
        // Tables side by side add up, each costing what 256 characters do.
        {"a table a page", repeated("<table><tr><td>x</td></tr></table>", 100) + pages(100), false},
        {"tables without text", repeated("<table><tr><td>x</td></tr></table>", 100), true},
        // All a table holds is laid out again for each table around it: the
        // text may cost twice its length and a few pages more.
        {"a page in a table", nested("table", 1, pages(1)), false},
        {"a page in 2 tables", nested("table", 2, pages(1)), true},
        {"pages in 1 table", nested("table", 1, pages(32)), false},
        {"pages in 2 tables", nested("table", 2, pages(32)), true},
        {"tables made up for cells", repeated("<td>x</td></tr></table>", 100), true},
        {"4,000 sibling spans", repeated("<span>x</span>", 4000), false},
        {"open cells and rows", QStringLiteral("<table>") + repeated("<tr><td>c<td>d", 200), false},
        // Elements that hold nothing, or are closed in their tag, nest nothing.
        {"4,000 breaks and pictures", repeated("<b>x</b><br><img src=\"a.png\"><hr>", 4000), false},
        {"4,000 closed spans", repeated("<span/>x", 4000), false},
        // Closes that close nothing leave the depth as it is.
        {"stray closes", repeated("</td></table>", 100) + nested("span", 32), false},
        // A paragraph or list item does not nest in its like.
        {"open paragraphs", repeated("<p>para", 200), false},
        {"open list items", QStringLiteral("<ul>") + repeated("<li>item", 200) + QStringLiteral("</ul>"),
         false},
        // Tags in any case count.
        {"upper-case tables", nestedTables(30).toUpper(), true},
        {"quoted names", repeated("<\"table\"><tr><td>", 30), true},
        // Cells and rows never nest without a table.
        {"cells without tables", repeated("<span><td>", 30) + pages(1), false},
    };
    for (const Case &c : cases)
        expectAdmitted(c);
}

// What lies past a bound is there as text: every word, in its order.
TEST_F(OutsideHtmlTest, FlattenedStructureKeepsItsText)
{
    const outsidehtml::AdmittedHtml tables =
        outsidehtml::Admit(nestedTables(30) + QStringLiteral("<p>after</p>"));
    ASSERT_TRUE(tables.simplified());
    QString words = shownText(tables).simplified();
    for (int level = 1; level <= 30; ++level) {
        SCOPED_TRACE(level);
        const QString word = QStringLiteral("level%1").arg(level);
        ASSERT_TRUE(words.contains(word));
        words = words.mid(words.indexOf(word) + word.size());
    }
    EXPECT_TRUE(words.contains(QStringLiteral("after")));
    // Once the flattened part is closed, what follows keeps its structure.
    const outsidehtml::AdmittedHtml spans =
        outsidehtml::Admit(nested("span", 40, QStringLiteral("inner")) +
                           QStringLiteral("<table><tr><td>cell</td></tr></table>"));
    EXPECT_TRUE(shownText(spans).contains(QStringLiteral("inner")));
    EXPECT_EQ(shownTableDepth(spans), 1);
}

// The body limit is the one the editors save under, in UTF-8 bytes.
TEST_F(OutsideHtmlTest, SizeLimitIsTheBodyLimitInUtf8Bytes)
{
    struct SizeCase
    {
        const char *name;
        QString html;
        bool oversized;
    };
    const QString twoByte = QString(QChar(0xe9));
    const SizeCase cases[] = {
        {"exactly the limit", QString(outsidehtml::BodyLimit, QLatin1Char('a')), false},
        {"one byte over", QString(outsidehtml::BodyLimit + 1, QLatin1Char('a')), true},
        {"the limit in two-byte letters", twoByte.repeated(outsidehtml::BodyLimit / 2), false},
        {"one two-byte letter over", twoByte.repeated(outsidehtml::BodyLimit / 2) + QLatin1Char('a'), true},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(c.html);
        EXPECT_EQ(admitted.oversized(), c.oversized);
        EXPECT_EQ(admitted.html().isEmpty(), c.oversized);
    }
    EXPECT_FALSE(outsidehtml::AdmitBody(std::string(outsidehtml::BodyLimit, 'a')).oversized());
    EXPECT_TRUE(outsidehtml::AdmitBody(std::string(outsidehtml::BodyLimit + 1, 'a')).oversized());
}

// What the editors write, they read back exactly: a body saved by this
// client passes unchanged, character for character.
TEST_F(OutsideHtmlTest, TextTheEditorsWritePassesUnchanged)
{
    TextDocument written;
    written.setHtml(
        QStringLiteral("<h2>Plan</h2><p>Some <b>bold</b>, <i>italic</i> and <span "
                       "style=\"color:#ff0000\">red</span> text.</p>"
                       "<ul><li>one<ul><li>two</li></ul></li></ul>"
                       "<table border=\"1\"><tr><td>a<table><tr><td>b</td></tr></table></td>"
                       "<td>c</td></tr></table><hr><p><img src=\"pictures:cat.png\"> &amp; &lt;tag&gt;</p>"
                       "<!-- a note --><p>end</p>"));
    const QString html = written.toHtml();
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
    EXPECT_FALSE(admitted.simplified());
    EXPECT_EQ(admitted.html(), html);
}

// Text that only looks like markup, or markup Qt reads as one tag, is read
// as Qt reads it: a comment or a quoted value hides no structure from the
// gate, and no structure from the gate hides in them.
TEST_F(OutsideHtmlTest, TagsAreReadWhereQtReadsThem)
{
    const Case cases[] = {
        {"tables in a comment", QStringLiteral("<!--") + nestedTables(30) + QStringLiteral("-->"), false},
        {"tables in a quoted value",
         QStringLiteral("<span title=\"") + nestedTables(30) + QStringLiteral("\">x</span>"), false},
        {"a declaration ends at its first >", QStringLiteral("<!-x>") + nestedTables(30), true},
        {"an unclosed comment hides the rest", QStringLiteral("<!-->") + nestedTables(30), false},
        {"a < in a tag is part of it", repeated("<span x<b>", 40), true},
        {"tables after spaces", repeated("< table><tr><td>", 30), true},
    };
    for (const Case &c : cases)
        expectAdmitted(c);
}

} // namespace
