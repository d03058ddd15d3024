// The gate for outside rich text: what it lets through unchanged, what it
// flattens and what it refuses, read back through Qt's own parser.
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/lib/settings.h"
#include "editortestfixture.h"
#include "gui/text/admissionnotice.h"
#include "gui/text/htmlbody.h"
#include "gui/text/inserttabledialog.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/roadtimes.h"
#include "support/watchdog.h"
#include "support/writtenhtml.h"

namespace {

QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

// `piece` `count` times, each with its own number for "%1".
QString numbered(const char *piece, int count)
{
    QString html;
    for (int number = 0; number < count; ++number)
        html += QString::fromLatin1(piece).arg(number);
    return html;
}

// Tables nested `depth` deep, each cell naming its level before the next.
QString nestedTables(int depth)
{
    QString html;
    for (int level = 1; level <= depth; ++level)
        html += QStringLiteral("<table><tr><td>level%1 ").arg(level);
    return html + repeated("</td></tr></table>", depth);
}

// 200 paragraphs of 80 words, each line 1,000 px high: at once in a pane
// 800 px wide, but lines enough past Qt's limit in one a few letters wide.
QString narrowPaneBody()
{
    return QString(QStringLiteral("<p style=\"line-height:1000px\">") +
                   QStringLiteral("words of a paragraph ").repeated(20) + QStringLiteral("</p>"))
        .repeated(200);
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

// The document Qt builds from `html`, as its own writer puts it.
QString documentHtml(const QString &html)
{
    TextDocument document;
    document.setHtml(html);
    return document.toHtml();
}

// What the gate lets through of `html` is not simplified, and Qt shows it
// as it shows `html`.
outsidehtml::AdmittedHtml expectShownAsWithoutTheGate(const QString &html)
{
    outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
    EXPECT_FALSE(admitted.simplified());
    EXPECT_EQ(documentHtml(admitted.html()), documentHtml(html));
    return admitted;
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
    // Compared whole, as a difference would print bodies of a megabyte.
    if (!c.simplified) {
        EXPECT_TRUE(documentHtml(admitted.html()) == documentHtml(c.html));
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
        // Tables side by side add up, each costing what its cell and the
        // text it holds do.
        {"a table a page", repeated("<table><tr><td>x</td></tr></table>", 100) + pages(100), false},
        {"100 tables without text", repeated("<table><tr><td>x</td></tr></table>", 100), false},
        {"2,000 tables without text", repeated("<table><tr><td>x</td></tr></table>", 2000), true},
        // All a table holds is laid out again for each table around it: the
        // text and its paragraphs may cost 5/2 of its length and a quarter
        // of a body limit more.
        {"a page in a table", nested("table", 1, pages(1)), false},
        {"a page in 2 tables", nested("table", 2, pages(1)), false},
        {"pages in 1 table", nested("table", 1, pages(200)), false},
        {"75 pages in 2 tables", nested("table", 2, pages(75)), false},
        {"140 pages in 2 tables", nested("table", 2, pages(140)), true},
        // A row of more columns than the narrowest pane holds costs more
        // only where a cell holds more than a line of it.
        {"a table of eight columns of short cells in five tables",
         repeated("<table><tr><td>", 5) + QStringLiteral("<table>") +
             repeated(
                 "<tr><td>a</td><td>b</td><td>c</td><td>d</td><td>e</td><td>f</td><td>g</td><td>h</td></tr>",
                 30) +
             QStringLiteral("</table>") + repeated("</td></tr></table>", 5),
         false},
        {"100 tables made up for cells", repeated("<td>x</td></tr></table>", 100), false},
        {"2,000 tables made up for cells", repeated("<td>x</td></tr></table>", 2000), true},
        {"500 sibling spans", repeated("<span>x</span> ", 500), false},
        {"open cells and rows", QStringLiteral("<table>") + repeated("<tr><td>c<td>d", 200), false},
        // Elements that hold nothing, or are closed in their tag, nest nothing.
        {"800 breaks and rules, 400 pictures",
         repeated("<b>x</b><br><img src=\"a.png\"><hr><b>y</b><br><hr>", 400), false},
        {"4,000 closed spans", repeated("<span/>x ", 4000), false},
        // Closes that close nothing leave the depth as it is.
        {"stray closes", repeated("</td></table>", 100) + nested("span", 32), false},
        // A paragraph or list item does not nest in its like.
        {"open paragraphs", repeated("<p>para", 200), false},
        {"open list items", QStringLiteral("<ul>") + repeated("<li>item", 200) + QStringLiteral("</ul>"),
         false},
        // Past the depth in an element Qt does not show, what shows stays
        // as it was: links nest in the one before, each hiding all it holds.
        {"33 inline in the head",
         QStringLiteral("<html><head>") + nested("span", 33) + QStringLiteral("</head><p>x</p></html>"),
         false},
        {"40 links in the head",
         QStringLiteral("<html><head>") + repeated("<link rel=\"next\" href=\"a.html\">", 40) +
             QStringLiteral("</head><body><p>x</p></body></html>"),
         false},
        {"40 links in the body",
         QStringLiteral("<p>x</p>") + repeated("<link rel=\"next\" href=\"a.html\">y", 40) +
             QStringLiteral("<p>z</p>"),
         false},
        {"33 inline beside the head",
         QStringLiteral("<html><head></head>") + nested("span", 33) + QStringLiteral("</html>"), true},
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

// A chain is admitted as the blocks the client joins: many short blocks,
// each with its labelled lines and the rule before the next, pass as written
// where the same text as one body would be flattened, and so are they read
// for their text; but rules alone earn no more than the text's length holds
// of blocks, and a chain keeps to its own size limit.
TEST_F(OutsideHtmlTest, AChainPassesAsItsBlocksAndNoFurther)
{
    QString shortBlocks;
    for (int i = 0; i < 3000; ++i) {
        if (i > 0)
            shortBlocks += QStringLiteral("<hr>");
        shortBlocks += QStringLiteral("<b>From</b>: A %1<br><b>Created</b>: <br><b>Modified</b>: <br>"
                                      "<b>Subject</b>: S<br><b>To</b>: B<br><p>Body %1</p>")
                           .arg(i);
    }
    struct ChainCase
    {
        const char *name;
        QString html;
        bool simplifiedAsChain;
    };
    const ChainCase cases[] = {
        {"many short blocks", shortBlocks, false},
        {"rules alone", QStringLiteral("<hr>").repeated(200000), true},
    };
    for (const ChainCase &c : cases) {
        SCOPED_TRACE(c.name);
        // As one body, either is flattened.
        EXPECT_TRUE(outsidehtml::Admit(c.html).simplified());
        const outsidehtml::AdmittedHtml chain = outsidehtml::AdmitChain(c.html);
        EXPECT_FALSE(chain.oversized());
        EXPECT_EQ(chain.simplified(), c.simplifiedAsChain);
        EXPECT_EQ(chain.html() == c.html, !c.simplifiedAsChain);
        // Read for its text, a chain the gate passes keeps every break Qt
        // reads in it, where read as one body its blocks run together.
        if (c.simplifiedAsChain)
            continue;
        TextDocument read;
        read.setHtml(c.html);
        EXPECT_EQ(outsidehtml::ChainPlainText(c.html), read.toPlainText());
        EXPECT_NE(outsidehtml::PlainText(c.html), read.toPlainText());
    }
    QString words = QStringLiteral("word ").repeated(outsidehtml::ChainLimit / 5);
    words += QString(outsidehtml::ChainLimit - words.size(), QLatin1Char('s'));
    EXPECT_FALSE(outsidehtml::AdmitChain(words).oversized());
    EXPECT_TRUE(outsidehtml::AdmitChain(words + QLatin1Char('s')).oversized());
}

// A chain past its limit shows the blocks from its start that fit whole and
// says how many earlier ones are not shown; a first block past the limit
// alone leaves nothing to show. The limit is in UTF-8 bytes.
TEST_F(OutsideHtmlTest, AChainPastItsLimitShowsTheBlocksThatFitAndTellsTheRest)
{
    // Four blocks fit with room to spare for the words; a fifth does not.
    const qsizetype blockBytes = outsidehtml::ChainLimit / 4 - 1000;
    const auto block = [blockBytes](const QString &word) {
        const qsizetype wordBytes = word.toUtf8().size();
        return word.repeated(blockBytes / wordBytes);
    };
    struct CutCase
    {
        const char *name;
        QString word;
        int blocks;
        int shownBlocks; // 0: nothing shown
    };
    const CutCase cases[] = {
        {"six blocks of one-byte letters", QStringLiteral("word "), 6, 4},
        {"six blocks of two-byte letters", QStringLiteral("\u00e9t\u00e9 "), 6, 4},
        {"four blocks fit whole", QStringLiteral("word "), 4, 4},
        {"one block past the limit", QStringLiteral("word "), 1, 0},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList blocks;
        for (int i = 0; i < c.blocks; ++i)
            blocks.append(c.blocks == 1 ? block(c.word).repeated(5) : block(c.word));
        const QString chain = blocks.join(QStringLiteral("<hr>"));
        const outsidehtml::AdmittedHtml admitted = outsidehtml::AdmitChain(chain);
        EXPECT_EQ(admitted.oversized(), c.shownBlocks == 0);
        if (c.shownBlocks == 0)
            continue;
        const QString shownPart = blocks.mid(0, c.shownBlocks).join(QStringLiteral("<hr>"));
        const int left = c.blocks - c.shownBlocks;
        EXPECT_EQ(admitted.html(), left == 0 ? chain : shownPart + outsidehtml::ChainCutShort(left));
        EXPECT_LE(admitted.html().toUtf8().size(), outsidehtml::ChainLimit);
    }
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
    EXPECT_EQ(documentHtml(admitted.html()), html);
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

// ---- What Qt pays for, measured on what Qt made of the admitted text ----

// Qt's layout works in fixed-point numbers and never finishes past this
// height.
constexpr double LayoutLimit = 8388608;

// The text laid out in the narrowest pane the client shows it in.
double laidOutHeight(QTextDocument &document)
{
    document.setTextWidth(outsidehtml::NarrowestText);
    return document.documentLayout()->documentSize().height();
}

double longestList(QTextDocument &document)
{
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.textList())
            longest = std::max(longest, block.textList()->count());
    return longest;
}

// The widest and the largest table, in columns and in grid cells.
void tablesOf(const QTextFrame *frame, int &columns, int &cells)
{
    for (const QTextFrame *child : frame->childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
            columns = std::max(columns, table->columns());
            cells = std::max(cells, table->columns() * table->rows());
        }
        tablesOf(child, columns, cells);
    }
}

double widestTable(QTextDocument &document)
{
    int columns = 0;
    int cells = 0;
    tablesOf(document.rootFrame(), columns, cells);
    return columns;
}

double largestTable(QTextDocument &document)
{
    int columns = 0;
    int cells = 0;
    tablesOf(document.rootFrame(), columns, cells);
    return cells;
}

// The longest run of letters (code points) in `text` between two places
// where Qt's own line breaking may end a line, the spaces a line may end
// in left out. Qt's layout breaks Korean at spaces only, taking Hangul
// syllables and jamo as letters of a word, where its finder alone would
// break between them.
int longestUnbrokenRun(const QString &text)
{
    QString tailored = text;
    for (QChar &unit : tailored) {
        const char16_t letter = unit.unicode();
        if ((letter >= 0xac00 && letter <= 0xd7a3) || (letter >= 0x1100 && letter <= 0x11ff) ||
            (letter >= 0xa960 && letter <= 0xa97c) || (letter >= 0xd7b0 && letter <= 0xd7fb) ||
            (letter >= 0x3131 && letter <= 0x318e))
            unit = QLatin1Char('a');
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, tailored);
    int longest = 0;
    qsizetype from = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        const QStringView run = QStringView(text).mid(from, at - from).trimmed();
        longest = std::max(longest, int(run.toUcs4().size()));
        from = at;
    }
    return longest;
}

// The longest such run of any block: Qt lays each block out apart.
double longestRun(QTextDocument &document)
{
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max(longest, longestUnbrokenRun(block.text()));
    return longest;
}

double mostMarks(QTextDocument &document)
{
    int most = 0;
    int marks = 0;
    for (const QChar c : document.toPlainText()) {
        marks = c.isMark() ? marks + 1 : 0;
        most = std::max(most, marks);
    }
    return most;
}

// Each fragment's formats, in the order of the text.
void forEachFormat(QTextDocument &document, const std::function<void(const QTextCharFormat &)> &visit)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            visit(fragment.fragment().charFormat());
}

double fontFamilies(QTextDocument &document)
{
    QSet<QString> families;
    forEachFormat(document, [&families](const QTextCharFormat &format) {
        for (const QString &family : format.fontFamilies().toStringList())
            families.insert(family.toLower());
    });
    return families.size();
}

// The pixels Qt decodes for the distinct pictures the text shows, each
// decoded here as Qt decodes it.
double decodedPixels(QTextDocument &document)
{
    QSet<QString> sources;
    forEachFormat(document, [&sources](const QTextCharFormat &format) {
        if (format.isImageFormat())
            sources.insert(format.toImageFormat().name());
    });
    double pixels = 0;
    for (const QString &source : sources) {
        const QImage image = document.resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
        pixels += double(image.width()) * image.height();
    }
    return pixels;
}

// Pictures that load something other than the one shared stand-in.
double picturesNotStandingIn(QTextDocument &document)
{
    int pictures = 0;
    forEachFormat(document, [&pictures](const QTextCharFormat &format) {
        if (format.isImageFormat() && format.toImageFormat().name() != outsidehtml::StandInPicture())
            ++pictures;
    });
    return pictures;
}

// The most pictures one block of the text holds.
double mostPicturesInABlock(QTextDocument &document)
{
    int most = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int pictures = 0;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat())
                pictures += fragment.fragment().length();
        most = std::max(most, pictures);
    }
    return most;
}

// The most letters a cell of a table of more than one column holds.
double mostLettersInACellOfARow(QTextDocument &document)
{
    int most = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextCursor at(block);
        const QTextTable *table = at.currentTable();
        if (table == nullptr || table->columns() < 2)
            continue;
        const QTextTableCell cell = table->cellAt(at);
        most = std::max(most, cell.lastPosition() - cell.firstPosition());
    }
    return most;
}

double blocks(QTextDocument &document)
{
    return document.blockCount();
}

// The anchor names Qt keeps, each in a format of its own.
double anchorNames(QTextDocument &document)
{
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            for (const QString &name : fragment.fragment().charFormat().anchorNames())
                names.insert(name);
    return double(names.size());
}

// The lines Qt lays out without wrapping: a block's first line, and one
// after each line break in it.
double lines(QTextDocument &document)
{
    return document.blockCount() + document.toRawText().count(QChar::LineSeparator);
}

struct Dimension
{
    const char *name;
    std::function<double(QTextDocument &)> measure;
    // What the gate lets Qt pay at most.
    double bound;
};

// Each family of cost, past its bounds: the gate simplifies it, and what
// Qt makes of what the gate let through keeps within the bound, laid out in
// the narrowest pane well short of the layout's limit, its last word kept.
TEST_F(OutsideHtmlTest, EachFamilyOfCostKeepsWithinItsBound)
{
    const Dimension dimensions[] = {
        {"a picture 9,000,000 px high", laidOutHeight, LayoutLimit / 2},
        {"85 paragraphs of huge line height", laidOutHeight, LayoutLimit / 2},
        {"1,000 paragraphs of a huge font", laidOutHeight, LayoutLimit / 2},
        {"16 GIFs declaring 5790 x 5790 screens", decodedPixels, 16 * 1024 * 1024},
        {"100,000 bare pictures", picturesNotStandingIn, 0},
        {"20,000 list items", longestList, 1000},
        {"250 cells spanning 10,000 columns", widestTable, 64},
        {"250,000 bare cells", largestTable, 4096 + 64},
        {"a 500 KB word", longestRun, 1024},
        {"a letter carrying 500,000 marks", mostMarks, 30},
        {"a megabyte of spans naming a font family each", fontFamilies, 32},
        // The rules' cost shows only in the time they take: see the
        // benchmark; here their text must come through.
        {"30,000 style rules used by 20,000 paragraphs", longestRun, 1024},
    };
    const auto families = hostilehtml::Families();
    ASSERT_EQ(families.size(), std::size(dimensions));
    for (std::size_t family = 0; family < families.size(); ++family) {
        const Dimension &dimension = dimensions[family];
        SCOPED_TRACE(dimension.name);
        ASSERT_STREQ(families[family].first, dimension.name);
        const QString html =
            QString::fromStdString(families[family].second) + QStringLiteral("<p>afterword</p>");
        const Watchdog watchdog(std::chrono::seconds(120), std::string("admitting ") + dimension.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_TRUE(admitted.simplified());
        TextDocument document;
        document.setHtml(admitted.html());
        EXPECT_LE(dimension.measure(document), dimension.bound);
        EXPECT_LT(laidOutHeight(document), LayoutLimit);
        EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("afterword")));
    }
}

// A megabyte of each shape past the bounds on structure: the gate
// simplifies it, and what Qt makes of what the gate let through keeps
// within the bound, its last word kept.
TEST_F(OutsideHtmlTest, EachShapeOfStructureKeepsWithinItsBound)
{
    const auto megabyte = [](const char *piece) {
        const QString one = QString::fromLatin1(piece);
        return one.repeated(int((outsidehtml::BodyLimit - 64) / one.size()));
    };
    // What two and a half times a flat body as long costs Qt, in bytes of
    // flat text, and what each object of a shape costs it at most
    // (measured, Qt alone and the editor and the reader alike): the gate
    // lets through no more of a shape than that pays for, about what the
    // densest text people write costs whole (a megabyte of translated
    // phrases, a paragraph each, 2.1 to 2.3 times).
    const double budget = 2.5 * double(outsidehtml::BodyLimit - 64);
    // What the gate pays to read a megabyte once more, and what its letters
    // weigh.
    const double pass = 0.5 * double(outsidehtml::BodyLimit - 64);
    const double letters = 0.75 * double(outsidehtml::BodyLimit - 64);
    const Dimension dimensions[] = {
        {"pictures in one block", mostPicturesInABlock, 64},
        // A line of a pre 26 to 30.
        {"short lines in a pre", blocks, budget / 30},
        // A paragraph 32 to 40.
        {"short paragraphs", blocks, budget / 40},
        // A paragraph of four lines, each ended by a line break, 116 to 150;
        // of one, 52 to 60: 30 a line or less.
        {"short paragraphs of short lines", lines, budget / 30},
        {"short paragraphs ended by a line break", lines, budget / 30},
        // A row of one cell 105 to 121.
        {"cells of one column", blocks, budget / 121},
        // Items each opened in the paragraph of the one before, which Qt
        // nests each in the last: they go on side by side, an item and its
        // paragraph each weighing a block, and the pass more that reads
        // them so is paid out of the budget. So are the two more that read
        // tables of one cell again as blocks, besides their letters.
        {"items each in the paragraph of the one before", blocks, (budget - pass) / 40},
        {"tables of one cell holding paragraphs", blocks, (budget - 2 * pass - letters) / 40},
        {"headings", blocks, budget / 40},
        // Cells outside any table: the table Qt makes up holds all that
        // follows in the last cell of the row, its text in a column as
        // narrow as its words, in lines of a few letters (550 KB after 63
        // cells took 3.5 times a flat body, in one cell alone 1.25).
        {"cells side by side outside a table", mostLettersInACellOfARow, 64 * 1024},
        // A row of more cells than the narrowest pane has room for narrows
        // the column of a long cell to its words (63 short cells and one of
        // 550 KB: 3.2 to 3.9 times a flat body).
        {"a long cell after a row of short ones", mostLettersInACellOfARow, 64 * 1024},
        // Qt compares each anchor name with every other: 5,000 cost what
        // twice a flat megabyte does.
        {"paragraphs with an id of their own", anchorNames, 5000},
        {"anchors with a name of their own", anchorNames, 5000},
    };
    const auto numbered = [](const char *piece) {
        QString body;
        for (int number = 0; body.size() < outsidehtml::BodyLimit - 64; ++number)
            body += QString::fromLatin1(piece).arg(number);
        return body;
    };
    const QString bodies[] = {
        QStringLiteral("<p>") + megabyte("<img src=\"pictures:a.png\">"),
        QStringLiteral("<pre>") + megabyte("ab\n") + QStringLiteral("</pre>"),
        megabyte("<p>x</p>"),
        megabyte("<p>x<br>x<br>x<br>x<br></p>"),
        megabyte("<p>x<br></p>"),
        QStringLiteral("<table>") + megabyte("<tr><td>x</td></tr>"),
        QStringLiteral("<ol>") + megabyte("<li><p>x"),
        megabyte("<table><tr><td><p>x</p><p>x</p></td></tr></table>"),
        megabyte("<h1>x</h1>"),
        numbered("<td>x%1</td>"),
        QStringLiteral("<table><tr>") + repeated("<td>x</td>", 63) + QStringLiteral("<td>") +
            megabyte("words ").left(outsidehtml::BodyLimit - 1024) + QStringLiteral("</td></tr></table>"),
        numbered("<p id=\"p%1\">x</p>"),
        numbered("<p><a name=\"a%1\"></a>x</p>"),
    };
    static_assert(std::size(bodies) == std::size(dimensions));
    for (std::size_t shape = 0; shape < std::size(bodies); ++shape) {
        const Dimension &dimension = dimensions[shape];
        SCOPED_TRACE(dimension.name);
        const Watchdog watchdog(std::chrono::seconds(120), std::string("admitting ") + dimension.name);
        const outsidehtml::AdmittedHtml admitted =
            outsidehtml::Admit(bodies[shape] + QStringLiteral("<p>afterword</p>"));
        EXPECT_TRUE(admitted.simplified());
        TextDocument document;
        document.setHtml(admitted.html());
        EXPECT_LE(dimension.measure(document), dimension.bound);
        EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("afterword")));
    }
}

// The rows of an invoice as mail lays one out, six cells each: the
// cells as such mail styles them, one by one.
QString invoiceRows(int rows)
{
    const QString cell = QStringLiteral("<td style=\"border-bottom:1px solid #eee;padding:6px 8px\">%1</td>");
    QString html;
    for (int row = 0; row < rows; ++row)
        html += QStringLiteral("<tr>") + cell.arg(QStringLiteral("SKU-%1").arg(row)) +
                cell.arg(QStringLiteral("Widget model %1, blue, size M").arg(row)) + cell.arg(row % 20 + 1) +
                cell.arg(QStringLiteral("&euro;%1.50").arg(row)) + cell.arg(QStringLiteral("21%")) +
                cell.arg(QStringLiteral("&euro;%1.00").arg(row * 3)) + QStringLiteral("</tr>\n");
    return html;
}

// The tables a document shows, outermost first.
QList<const QTextTable *> shownTables(const QTextFrame *frame)
{
    QList<const QTextTable *> tables;
    for (const QTextFrame *child : frame->childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            tables << table;
        tables << shownTables(child);
    }
    return tables;
}

// The text of a document, its white space as one space.
QString wordsOf(const QString &html)
{
    TextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

// Mail lays its text out in tables of one cell, one inside the next, and Qt
// lays out all a table holds again for each table it is in. Past the
// budget the tables of one cell go, written as blocks of their cells' style,
// and the rows they framed stay a table, every row whole; within it the
// mail passes as written.
TEST_F(OutsideHtmlTest, TablesOfOneCellGoBeforeWhatTheyFrame)
{
    const auto invoice = [](int rows) {
        return QStringLiteral("<table width=\"100%\" bgcolor=\"#f4f4f4\"><tr><td align=\"center\">\n"
                              "<table width=\"640\" bgcolor=\"#ffffff\"><tbody><tr>"
                              "<td style=\"padding:20px;color:#1a5490\">\n<p>Invoice 2024-118</p>\n"
                              "<table cellpadding=\"4\">\n") +
               invoiceRows(rows) +
               QStringLiteral("</table>\n<p>Payment due within 30 days.</p>\n</td></tr></tbody></table>\n"
                              "</td></tr></table>");
    };
    expectShownAsWithoutTheGate(invoice(40));

    constexpr int Rows = 300;
    const QString mail = invoice(Rows);
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(mail);
    EXPECT_TRUE(admitted.simplified());
    TextDocument document;
    document.setHtml(admitted.html());
    const QList<const QTextTable *> tables = shownTables(document.rootFrame());
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.front()->rows(), Rows);
    EXPECT_EQ(tables.front()->columns(), 6);
    for (int row = 0; row < Rows; ++row)
        ASSERT_EQ(tables.front()->cellAt(row, 0).firstCursorPosition().block().text(),
                  QStringLiteral("SKU-%1").arg(row));
    // The text keeps the colour its cell gave it.
    const QTextCursor due = document.find(QStringLiteral("Payment due"));
    ASSERT_FALSE(due.isNull());
    EXPECT_EQ(due.charFormat().foreground().color(), QColor(0x1a, 0x54, 0x90));
    // Each block keeps the alignment it had: a table's text takes none from
    // the cell around the table.
    TextDocument written;
    written.setHtml(mail);
    for (const char *text : {"Invoice 2024", "Payment due", "SKU-7", "Widget model 7,"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(document.find(QLatin1String(text)).blockFormat().alignment(),
                  written.find(QLatin1String(text)).blockFormat().alignment());
    }
    EXPECT_EQ(wordsOf(admitted.html()), wordsOf(mail));

    // The text read for export keeps a line a cell, in order.
    const QStringList lines = outsidehtml::PlainText(mail).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList codes;
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("SKU-")))
            codes << line;
    ASSERT_EQ(codes.size(), Rows);
    for (int row = 0; row < Rows; ++row)
        EXPECT_EQ(codes[row], QStringLiteral("SKU-%1").arg(row));
}

// Only a table of one cell that nothing but space stands beside, each part
// closed by its own tag, goes as a block: what else a table holds keeps it
// a table, flattened past the budget as all structure is. Either way every
// word shows, in the order written; a block, as aligned as it was.
TEST_F(OutsideHtmlTest, OnlyATableOfOneCellAloneGoesAsABlock)
{
    const struct
    {
        const char *name;
        const char *open;
        const char *close;
        bool goes;
    } cases[] = {
        {"written plainly", "<table><tr><td>", "</td></tr></table>", true},
        {"in capitals, a body and attributes", "<TABLE border=1><TBODY><TR bgcolor=#eee><TD valign=top>",
         "</TD></TR></TBODY></TABLE>", true},
        {"with space between its parts", "<table>\n <tr>\n  <td>", "</td>\n </tr>\n</table>", true},
        {"aligning its text", "<table><tr><td align=\"center\">", "</td></tr></table>", true},
        {"aligning its text by its style", "<table><tr><td style=\"text-align:right;color:red\">",
         "</td></tr></table>", true},
        {"its cell closed by the table", "<table><tr><td>", "</table>", false},
        {"with a caption", "<table><caption>Bill</caption><tr><td>", "</td></tr></table>", false},
        {"with text beside its cell", "<table><tr><td>", "</td>note</tr></table>", false},
        {"of a heading cell", "<table><tr><th>", "</th></tr></table>", false},
        {"with an empty row more", "<table><tr><td>", "</td></tr><tr></tr></table>", false},
    };
    constexpr int Rows = 300;
    const QString rows = QStringLiteral("<table>") + invoiceRows(Rows) + QStringLiteral("</table>");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString open = QString::fromLatin1(c.open), close = QString::fromLatin1(c.close);
        const QString mail = open + QStringLiteral("<p>framed</p>") + open + rows + close + close;
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(mail);
        EXPECT_TRUE(admitted.simplified());
        TextDocument document;
        document.setHtml(admitted.html());
        const QList<const QTextTable *> tables = shownTables(document.rootFrame());
        ASSERT_FALSE(tables.isEmpty());
        if (c.goes) {
            EXPECT_EQ(tables.size(), 1);
            EXPECT_EQ(tables.front()->rows(), Rows);
        } else {
            EXPECT_EQ(tables.front()->columns(), 1);
            EXPECT_LT(tables.back()->rows(), Rows);
        }
        EXPECT_EQ(wordsOf(admitted.html()), wordsOf(mail));
        if (!c.goes)
            continue;
        TextDocument written;
        written.setHtml(mail);
        for (const char *text : {"framed", "SKU-7"})
            EXPECT_EQ(document.find(QLatin1String(text)).blockFormat().alignment(),
                      written.find(QLatin1String(text)).blockFormat().alignment())
                << text;
    }
}

// The formats of two documents' blocks, lists and runs of text, block by
// block, as Qt lays them out (in whatever order Qt set their properties).
void expectFormatsAlike(const QTextDocument &shown, const QTextDocument &written)
{
    ASSERT_EQ(shown.blockCount(), written.blockCount());
    for (QTextBlock one = shown.begin(), other = written.begin(); one.isValid();
         one = one.next(), other = other.next()) {
        SCOPED_TRACE(one.text().toStdString());
        ASSERT_EQ(one.text(), other.text());
        EXPECT_TRUE(one.blockFormat().properties() == other.blockFormat().properties());
        ASSERT_EQ(one.textList() != nullptr, other.textList() != nullptr);
        if (one.textList()) {
            EXPECT_TRUE(one.textList()->format().properties() == other.textList()->format().properties());
        }
        QTextBlock::iterator run = one.begin(), otherRun = other.begin();
        for (; !run.atEnd() && !otherRun.atEnd(); ++run, ++otherRun) {
            EXPECT_EQ(run.fragment().text(), otherRun.fragment().text());
            EXPECT_TRUE(run.fragment().charFormat().properties() ==
                        otherRun.fragment().charFormat().properties());
        }
        EXPECT_TRUE(run.atEnd() && otherRun.atEnd());
    }
}

// Pages written by hand leave each item of a list open in a paragraph, and
// Qt nests the next item in it, one deeper each, though it shows them side
// by side. Past the depth the items go on beside each other: every line
// shows as Qt shows the page, each question an item of the one list. Where
// that shows the page as Qt does, format for format, it is not simplified;
// where the item's own text, a line break or a picture comes first, Qt gives
// the blocks about it other margins, and the item's or the paragraph's
// style, or a sheet's rule, reached the items Qt nested in it.
TEST_F(OutsideHtmlTest, ItemsLeftOpenInParagraphsGoOnBesideEachOther)
{
    constexpr int Questions = 100;
    struct Shape
    {
        const char *name;
        const char *before;
        // An item, numbered by "%1".
        const char *item;
        bool simplified;
    };
    const Shape shapes[] = {
        {"a heading, then paragraphs", "",
         "<li><a name=\"q%1\"></a><h3>Question %1</h3>\n<p>The answer to %1.\n<p>More on %1, as written.\n",
         false},
        {"a paragraph", "", "<li><p>Question %1, and its answer.\n", false},
        {"a heading, its own text, a paragraph", "", "<li><h3>Question %1</h3> Answered:\n<p>So.\n", false},
        {"the item's own text first", "", "<li>Question %1\n<p>The answer to %1.\n", true},
        {"bold text first", "", "<li><b>Question %1</b>\n<p>The answer.\n", true},
        {"a line break first", "", "<li><br>Question %1\n<p>The answer.\n", true},
        {"a picture first", "", "<li><img src=\"pictures:q.png\"> Question %1\n<p>The answer.\n", true},
        {"paragraphs of a colour", "", "<li><p style=\"color:#c00000\">Question %1.\n", true},
        {"items of a colour", "", "<li style=\"color:#c00000\"><p>Question %1.\n", true},
        {"a sheet", "<style>p{color:#c00000}</style>", "<li><p>Question %1.\n", true},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        QString page = QLatin1String(shape.before) + QStringLiteral("<h1>Questions</h1>\n<ol>\n");
        for (int question = 0; question < Questions; ++question)
            page += QString::fromLatin1(shape.item).arg(question);
        page += QStringLiteral("</ol>\n<p>Last changed in May.");
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(page);
        EXPECT_EQ(admitted.simplified(), shape.simplified);
        TextDocument document;
        document.setHtml(admitted.html());
        TextDocument written;
        written.setHtml(page);
        EXPECT_EQ(document.toPlainText(), written.toPlainText());
        const QTextList *list = document.find(QStringLiteral("Question 0")).block().textList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), Questions);
        for (int question = 0; question < Questions; ++question)
            ASSERT_EQ(document.find(QStringLiteral("Question %1").arg(question)).block().textList(), list);
        if (!shape.simplified) {
            expectFormatsAlike(document, written);
        }
    }
}

// The blocks written for tables of one cell are longer than the tags they
// stood for, and earn the body no more structure: tables of one cell past
// the budget keep fewer blocks than the same blocks, written so, would.
TEST_F(OutsideHtmlTest, WhatIsWrittenForTablesOfOneCellEarnsNothing)
{
    const QString paragraphs = QStringLiteral("<p>x</p>").repeated(3);
    const QString table = QStringLiteral("<table><tr><td style=\"color:red\">") + paragraphs +
                          QStringLiteral("</td></tr></table>");
    const QString block = QStringLiteral("<div style=\"text-align:left\"><div style=\"color:red\">") +
                          paragraphs + QStringLiteral("</div></div>");
    const int count = int((outsidehtml::BodyLimit - 64) / block.size());
    const auto blocks = [](const QString &html) {
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_TRUE(admitted.simplified());
        TextDocument document;
        document.setHtml(admitted.html());
        EXPECT_TRUE(shownTables(document.rootFrame()).isEmpty());
        return document.blockCount();
    };
    EXPECT_LT(blocks(table.repeated(count)), blocks(block.repeated(count)));
}

// Each bound holds at its edge and gives way one past it; what passes is
// the very text that came.
TEST_F(OutsideHtmlTest, EachDimensionIsKeptAtItsEdgeAndBoundedPastIt)
{
    const QString gif = QString::fromStdString(hostilehtml::HugeScreenGif(4096, 1));
    const auto families = [](int count) {
        return numbered("<span style=\"font-family:Face%1\">x</span>", count);
    };
    const auto rules = [](int count) {
        QString sheet = QStringLiteral("<style>");
        for (int rule = 0; rule < count; ++rule)
            sheet += QStringLiteral(".c%1 { color: #102030 }").arg(rule);
        return sheet + QStringLiteral("</style><p class=\"c1\">x</p>");
    };
    const auto pictures = [&gif](int count) {
        QString html;
        for (int picture = 0; picture < count; ++picture)
            html += QStringLiteral("<img src=\"%1\">").arg(gif);
        return html;
    };
    const auto backgrounds = [](int count) {
        return numbered("<p style=\"background-image:url(pictures:b%1.png)\">x</p>", count);
    };
    // Pictures in paragraphs of 50.
    const auto pictureParagraphs = [](int count) {
        QString html;
        for (int picture = 0; picture < count; picture += 50)
            html += QStringLiteral("<p>") +
                    repeated("<img src=\"pictures:a.png\">", std::min(50, count - picture)) +
                    QStringLiteral("</p>");
        return html;
    };
    // Words of 1,023 letters and a space each: 1,024 letters a word.
    const auto words = [](int count) {
        return (QString(1023, QLatin1Char('w')) + QLatin1Char(' ')).repeated(count);
    };
    const Case cases[] = {
        // Lengths, each in its own unit.
        // A picture within a photograph's size, as what runs across the
        // page; what makes a line or a cell taller within a printed page.
        {"a picture 16,384 px high", QStringLiteral("<img src=\"pictures:a.png\" height=\"16384\">"), false},
        {"a picture 16,385 px high", QStringLiteral("<img src=\"pictures:a.png\" height=\"16385\">"), true},
        {"a picture 16,385 px wide", QStringLiteral("<img src=\"pictures:a.png\" width=\"16385\">"), true},
        {"a picture of a negative height", QStringLiteral("<img src=\"pictures:a.png\" height=\"-20\">"),
         true},
        {"a picture 16,384 px high by its width",
         QStringLiteral("<img src=\"%1\" width=\"16384\">")
             .arg(QString::fromStdString(hostilehtml::HugeScreenGif(1, 3))),
         false},
        {"a table 16,384 px wide", QStringLiteral("<table width=\"16384\"><tr><td>x</td></tr></table>"),
         false},
        {"a table 2,049% wide", QStringLiteral("<table width=\"2049%\"><tr><td>x</td></tr></table>"), true},
        {"a margin of 878 px", QStringLiteral("<p style=\"margin-top:878px\">x</p>"), false},
        {"a margin of 659 pt", QStringLiteral("<p style=\"margin-top:659pt\">x</p>"), true},
        {"a left margin of 16,384 px", QStringLiteral("<p style=\"margin-left:16384px\">x</p>"), false},
        {"a left margin of 12,289 pt", QStringLiteral("<p style=\"margin-left:12289pt\">x</p>"), true},
        {"a line 878 px high", QStringLiteral("<p style=\"line-height:878px\">x</p>"), false},
        {"a line 879 px high", QStringLiteral("<p style=\"line-height:879px\">x</p>"), true},
        // A proportion of the largest font's line.
        {"lines 285% of the font", QStringLiteral("<p style=\"line-height:285%\">x</p>"), false},
        {"lines 286% of the font", QStringLiteral("<p style=\"line-height:286%\">x</p>"), true},
        {"cells padded by a page", QStringLiteral("<table cellpadding=\"878\"><tr><td>x</td></tr></table>"),
         false},
        {"cells padded past a page", QStringLiteral("<table cellpadding=\"879\"><tr><td>x</td></tr></table>"),
         true},
        {"a padding of 17,000 px", QStringLiteral("<td style=\"padding:1px 17000px\">x</td>"), true},
        {"an indent of 409 steps", QStringLiteral("<p style=\"-qt-block-indent:409\">x</p>"), false},
        {"an indent of 410 steps", QStringLiteral("<p style=\"-qt-block-indent:410\">x</p>"), true},
        {"a font of 256 px", QStringLiteral("<p style=\"font-size:256px\">x</p>"), false},
        {"a font of 193 pt", QStringLiteral("<p style=\"font-size:193pt\">x</p>"), true},
        {"a font of 257 px in a shorthand", QStringLiteral("<p style=\"font:bold 257px Arial\">x</p>"), true},
        {"letters 64 px apart", QStringLiteral("<p style=\"letter-spacing:64px\">x</p>"), false},
        {"letters 65 px apart", QStringLiteral("<p style=\"letter-spacing:65px\">x</p>"), true},
        {"cells 16,385 px apart", QStringLiteral("<table cellspacing=\"16385\"><tr><td>x</td></tr></table>"),
         true},
        // The height they add up to.
        {"4,555 margins of 878 px", repeated("<p style=\"margin-bottom:878px\">x</p>", 4555), false},
        {"4,556 margins of 878 px", repeated("<p style=\"margin-bottom:878px\">x</p>", 4556), true},
        // Pictures: sized from their headers, their pixels bounded.
        {"a data picture of 4096 x 4096", pictures(1), false},
        {"the same data picture twice", pictures(2), false},
        {"two data pictures of 4096 x 4096",
         pictures(1) + QStringLiteral("<img src=\"%1\">")
                           .arg(QString::fromStdString(hostilehtml::HugeScreenGif(4096, 2))),
         true},
        {"a picture without a source", QStringLiteral("<img>"), true},
        {"a picture whose data is no picture", QStringLiteral("<img src=\"data:image/png;base64,AAAA\">"),
         true},
        {"a data SVG", QStringLiteral("<img src=\"data:image/svg+xml,%3Csvg%20width='9'%20height='9'/%3E\">"),
         true},
        {"a background without a source",
         QStringLiteral("<table background=\" \"><tr><td>x</td></tr></table>"), true},
        {"2,000 named pictures", pictureParagraphs(2000), false},
        {"2,001 named pictures", pictureParagraphs(2001), true},
        {"64 pictures in a paragraph",
         QStringLiteral("<p>") + repeated("<img src=\"pictures:a.png\">", 64) + QStringLiteral("</p>"),
         false},
        {"65 pictures in a paragraph",
         QStringLiteral("<p>") + repeated("<img src=\"pictures:a.png\">", 65) + QStringLiteral("</p>"), true},
        {"64 floating pictures", repeated("<img src=\"pictures:a.png\" align=\"left\">", 64), false},
        {"65 floating pictures", repeated("<img src=\"pictures:a.png\" align=\"left\">", 65), true},
        // Elements that lay out nothing are nodes of the parse all the same.
        {"69,800 table parts outside a table", repeated("<tbody>", 69800) + QStringLiteral("x"), false},
        {"70,000 table parts outside a table", repeated("<tbody>", 70000) + QStringLiteral("x"), true},
        // Lists, tables and spans.
        {"1,000 items in a list",
         QStringLiteral("<ol>") + repeated("<li>x</li>", 1000) + QStringLiteral("</ol>"), false},
        {"1,001 items in a list",
         QStringLiteral("<ol>") + repeated("<li>x</li>", 1001) + QStringLiteral("</ol>"), true},
        {"64 columns",
         QStringLiteral("<table><tr>") + repeated("<td>x</td>", 64) + QStringLiteral("</tr></table>"), false},
        {"65 columns",
         QStringLiteral("<table><tr>") + repeated("<td>x</td>", 65) + QStringLiteral("</tr></table>"), true},
        {"a span of the table's columns",
         QStringLiteral(
             "<table><tr><td colspan=\"3\">x</td></tr><tr><td>a</td><td>b</td><td>c</td></tr></table>"),
         false},
        {"a span past the table's columns",
         QStringLiteral(
             "<table><tr><td colspan=\"4\">x</td></tr><tr><td>a</td><td>b</td><td>c</td></tr></table>"),
         true},
        {"a span past 64 columns",
         QStringLiteral("<table><tr><td>x</td><td colspan=\"64\">x</td></tr></table>"), true},
        {"a row span past the table's rows",
         QStringLiteral("<table><tr><td rowspan=\"3\">x</td></tr><tr><td>y</td>"
                        "</tr></table>"),
         true},
        {"a row span of the table's rows",
         QStringLiteral("<table><tr><td rowspan=\"2\">x</td></tr><tr><td>y</td>"
                        "</tr></table>"),
         false},
        // Beside enough text that the run of cells, not what they weigh,
        // is what bounds them.
        {"4,096 cells in a table",
         QStringLiteral("<table>") + repeated("<tr><td>x</td><td>y</td></tr>", 2048) +
             QStringLiteral("</table>") + pages(200),
         false},
        {"4,098 cells in a table",
         QStringLiteral("<table>") + repeated("<tr><td>x</td><td>y</td></tr>", 2049) +
             QStringLiteral("</table>") + pages(200),
         true},
        // An order list as people keep one: 600 rows of four columns.
        {"2,400 cells of data in a table",
         QStringLiteral("<table border=\"1\">") +
             numbered("<tr><td>%1</td><td>order invoice north</td><td>paid</td><td>%1.50</td></tr>\n", 600) +
             QStringLiteral("</table>"),
         false},
        // Runs and marks.
        {"a word of 1,024 letters", repeated("w", 1024), false},
        {"a word of 1,025 letters", repeated("w", 1025), true},
        {"a word of 1,025 letters as entities", repeated("&#119;", 1025), true},
        {"a line of 1,025 letters in a pre",
         QStringLiteral("<pre>") + repeated("w ", 513) + QStringLiteral("</pre>"), true},
        {"a line of 1,025 letters without wrapping",
         QStringLiteral("<nobr>") + repeated("w ", 513) + QStringLiteral("</nobr>"), true},
        {"lines in a pre", QStringLiteral("<pre>") + repeated("w w w\n", 513) + QStringLiteral("</pre>"),
         false},
        {"a paragraph of 32,768 letters", QStringLiteral("<p>") + words(32) + QStringLiteral("</p>"), false},
        {"a paragraph of 32,770 letters", QStringLiteral("<p>") + words(32) + QStringLiteral("w w</p>"),
         false},
        // Each line of a pre is a block, weighed as three quarters of a
        // paragraph, what Qt pays for it.
        {"10,500 short lines in a pre",
         QStringLiteral("<pre>") + repeated("ab\n", 10500) + QStringLiteral("</pre>"), false},
        {"10,700 short lines in a pre",
         QStringLiteral("<pre>") + repeated("ab\n", 10700) + QStringLiteral("</pre>"), true},
        // So is each line a paragraph separator ends, wherever it stands,
        // the separator's three bytes counted as a flat body's would be.
        {"13,200 short lines ended by paragraph separators", QStringLiteral("ab\u2029").repeated(13200),
         false},
        {"13,400 short lines ended by paragraph separators", QStringLiteral("ab\u2029").repeated(13400),
         true},
        // The lines a line height multiplies: line breaks and the lines of
        // text that keeps its line ends count besides the length.
        {"3,000 lines a page tall in a pre",
         QStringLiteral("<pre style=\"line-height:%1px\">").arg(outsidehtml::PageHeightBound) +
             repeated("a\n", 3000) + QStringLiteral("</pre>"),
         false},
        {"a letter with 30 marks", QStringLiteral("a") + QString(30, QChar(0x301)), false},
        {"a letter with 31 marks", QStringLiteral("a") + QString(31, QChar(0x301)), true},
        {"a letter with 31 marks as entities", QStringLiteral("a") + repeated("&#x301;", 31), true},
        // Styles.
        {"32 font families", families(32), false},
        {"33 font families", families(33), true},
        {"33 font families by name", families(32) + QStringLiteral("<font face=\"Other\">x</font>"), true},
        {"1,024 style rules", rules(1024), false},
        {"1,025 style rules", rules(1025), true},
        {"1,024 style sheets", numbered("<style>/*%1*/</style>", 1024) + QStringLiteral("<p>x</p>"), false},
        {"1,025 style sheets", numbered("<style>/*%1*/</style>", 1025) + QStringLiteral("<p>x</p>"), true},
        // Structure: what its objects weigh, within what a flat text of the
        // same length costs.
        {"10,000 short paragraphs", repeated("<p>x</p>", 10000), false},
        {"10,200 short paragraphs", repeated("<p>x</p>", 10200), true},
        {"850 tables of a cell", repeated("<table><tr><td>x</td></tr></table>", 850), false},
        {"900 tables of a cell", repeated("<table><tr><td>x</td></tr></table>", 900), true},
        {"64 background pictures", backgrounds(64), false},
        {"65 background pictures", backgrounds(65), true},
        {"a background picture without a source",
         QStringLiteral("<p style=\"background-image:url('')\">x</p>"), true},
    };
    for (const Case &c : cases)
        expectAdmitted(c);
}

// A style sheet that repeats the last one Qt reads, as each copy of one
// newsletter in a body that joins them carries it, is read once: the copies
// pass whole, as Qt shows them without the gate. Only a sheet that repeats
// the one before it goes, and only where no sheet selects an element by the
// one before it, a style element among them; one that repeats a sheet cut
// short goes as that was cut.
TEST_F(OutsideHtmlTest, AStyleSheetRepeatedIsReadOnce)
{
    const QString copy =
        QStringLiteral("<html><head><title>News</title><style type=\"text/css\">.lead { color: "
                       "#205090 }</style></head><body><p class=\"lead\">x</p></body></html>");
    const QString twoSheets = QStringLiteral("<style>.a { color: #102030 }</style><p class=\"a\">x</p>"
                                             "<style>.b { color: #302010 }</style><p class=\"b\">y</p>");
    QString longSheet = QStringLiteral("<style>");
    for (int rule = 0; rule < 1025; ++rule)
        longSheet += QStringLiteral(".c%1 { color: #102030 }").arg(rule);
    longSheet += QStringLiteral("</style><p class=\"c1\">x</p>");
    struct Repeated
    {
        Case c;
        // The style elements Qt reads of what passes.
        int sheets;
    };
    const Repeated cases[] = {
        {{"1,025 copies of a newsletter", copy.repeated(1025), false}, 1},
        {{"1,025 empty sheets", repeated("<style></style>", 1025) + QStringLiteral("<p>x</p>"), false}, 1},
        // Distinct sheets, each weighed against the body's elements: as
        // many as its account holds.
        {{"two sheets in turn, 600 times each", twoSheets.repeated(600), true}, 111},
        {{"1,025 copies of a sheet that selects by the element before",
          repeated("<style>style + p { color: #102030 }</style><p>x</p>", 1025), true},
         64},
        {{"copies of a sheet cut short", longSheet.repeated(3), true}, 1},
    };
    for (const Repeated &repeated : cases) {
        expectAdmitted(repeated.c);
        SCOPED_TRACE(repeated.c.name);
        EXPECT_EQ(outsidehtml::Admit(repeated.c.html).html().count(QStringLiteral("<style")),
                  repeated.sheets);
    }
}

// The gate follows the faces of each family a sheet's rule gives an
// element, and looks a family up once it may reach Qt: a megabyte of rules
// each naming another family is admitted about as promptly as a flat body,
// wherever its sheets stand (it took half a minute when each was looked up).
TEST_F(OutsideHtmlTest, SheetsEachNamingAnotherFamilyAreAdmittedAsPromptlyAsAFlatBody)
{
    using std::chrono::nanoseconds;
    const auto filled = [](const char *piece) {
        return numbered(piece, int((outsidehtml::BodyLimit - 1024) / (std::strlen(piece) + 8)));
    };
    const auto least = [](const QString &html) {
        nanoseconds fastest = nanoseconds::max();
        for (int turn = 0; turn < 3; ++turn) {
            const nanoseconds start = ProcessorTime();
            const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
            fastest = std::min(fastest, ProcessorTime() - start);
            EXPECT_FALSE(admitted.oversized());
        }
        return fastest;
    };
    const nanoseconds flat =
        least(filled("<p>Paragraph %1 holds a line of ordinary words that a reader scrolls past.</p>"));
    const struct
    {
        const char *name;
        QString html;
    } cases[] = {
        {"a sheet before each paragraph",
         filled("<style>.c%1 { font-family: Face%1 }</style><p class=\"c%1\">x</p>")},
        {"the font shorthand",
         filled("<style>.c%1 { font: bold 12px Face%1 }</style><p class=\"c%1\">x</p>")},
        {"one sheet after the paragraphs",
         numbered("<p class=\"c%1\">x</p>", 12000) + QStringLiteral("<style>") +
             numbered(".c%1 { font-family: Face%1 }", 12000) + QStringLiteral("</style>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog(std::chrono::seconds(240), std::string("admitting ") + c.name);
        EXPECT_LE(least(c.html), 3 * flat + RoadSlack);
    }
}

// Qt matches every element of a body against each style sheet and each
// rule it holds, so what a sheet or a rule costs grows with the elements of
// the whole body: sheets and rules weigh, by kind of selector, in the one
// account with the body's structure. At the edge a body passes whole; one
// sheet or rule past it, the sheets and rules that fit pass in order, what
// follows is left out, the structure stays, and what passes is within
// every bound.
TEST_F(OutsideHtmlTest, StyleSheetsAndRulesWeighInTheBodysAccount)
{
    // Paragraphs of a hundred letters: elements each sheet and rule is
    // matched against.
    const QString paragraphs =
        (QStringLiteral("<p class=\"w\">") + QString(99, QLatin1Char('w')) + QStringLiteral(" </p>"))
            .repeated(2000);
    struct Sheets
    {
        const char *name;
        // One sheet, or one rule, numbered by "%1".
        const char *piece;
        bool ownSheets;
        int within;
    };
    const Sheets cases[] = {
        {"sheets of a class rule", "<style>.k%1{color:red}</style><p class=\"k%1\">x</p>", true, 248},
        {"sheets of a named rule", "<style>p.k%1{color:red}</style><p class=\"k%1\">x</p>", true, 150},
        {"sheets of a rule by the body's name", "<style>body.k%1{color:red}</style><p>x</p>", true, 149},
        {"sheets of a universal rule", "<style>/*%1*/*{color:red}</style><p>x</p>", true, 107},
        {"class rules that every paragraph matches", ".w{color:red}/*%1*/", false, 184},
        {"universal rules in one sheet", "*{color:red}/*%1*/", false, 184},
        {"named rules that every paragraph matches", "p{color:red}/*%1*/", false, 197},
        // Rules no element matches weigh little: the count bounds them.
        {"rules that no element matches", "h5.k%1{color:red}", false, 1024},
    };
    const auto body = [&paragraphs](const Sheets &c, int count) {
        const QString sheets = numbered(c.piece, count);
        return (c.ownSheets ? sheets : QStringLiteral("<style>") + sheets + QStringLiteral("</style>")) +
               paragraphs;
    };
    for (const Sheets &c : cases) {
        expectAdmitted({c.name, body(c, c.within), false});
        SCOPED_TRACE(c.name);
        const QString past = body(c, c.within + 1);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(past);
        EXPECT_TRUE(admitted.simplified());
        // Qt reads the rules within the bound, and no more: the last that
        // fit may not, as each is matched against one element more.
        const QString read = admitted.html();
        EXPECT_LE(read.count(QLatin1Char('{')), c.within);
        EXPECT_GE(read.count(QLatin1Char('{')), c.within - 1);
        // What passes is within every bound, and shows as it did; the
        // empty style elements of sheets left out may go as repeats.
        const outsidehtml::AdmittedHtml again = outsidehtml::Admit(read);
        EXPECT_FALSE(again.simplified());
        EXPECT_TRUE(documentHtml(again.html()) == documentHtml(read));
        // Every paragraph stays.
        TextDocument written, shown;
        written.setHtml(past);
        shown.setHtml(read);
        EXPECT_EQ(shown.blockCount(), written.blockCount());
    }
}

// What people write, and what Qt's own writer makes of it, passes
// unsimplified and shows as Qt shows it without the gate.
TEST_F(OutsideHtmlTest, WrittenBodiesPassAsWritten)
{
    for (const writtenhtml::Body &body : writtenhtml::Bodies()) {
        expectAdmitted({body.name, body.html, false});
        const std::string rewritten = std::string(body.name) + ", as Qt writes it";
        expectAdmitted({rewritten.c_str(), documentHtml(body.html), false});
    }
}

// What people write at any length opens as it was written: a long
// paragraph or a plain-text mail of a line break a line is one block however
// long, and a pre of ordinary lines keeps them.
TEST_F(OutsideHtmlTest, LongParagraphsPassAsWritten)
{
    const auto lines = [](const char *line, const char *end, int count) {
        QString text;
        for (int number = 1; number <= count; ++number)
            text += QString::fromLatin1(line).arg(number) + QLatin1String(end);
        return text;
    };
    const QString wordsToTheLimit = QStringLiteral("word ").repeated(int((outsidehtml::BodyLimit - 64) / 5));
    const Case cases[] = {
        {"a plain-text mail of 43 KB, a line break a line",
         QStringLiteral("<p>") +
             lines("Line %1 of a mail that its program wrapped at the margin.", "<br>\n", 700) +
             QStringLiteral("</p>"),
         false},
        {"a paragraph of 40 KB",
         QStringLiteral("<p>") + QStringLiteral("words ").repeated(6800) + QStringLiteral("</p>"), false},
        {"a paragraph up to the body limit", wordsToTheLimit, false},
        {"a pre of 1,000 lines",
         QStringLiteral("<pre>") + lines("%1: a line of a log, as a program writes it", "\n", 1000) +
             QStringLiteral("</pre>"),
         false},
        // Qt makes up a table of one column around a stray cell, as wide
        // as the pane.
        {"a letter of 200 KB after a stray cell",
         QStringLiteral("<td>Dear all,</td>") +
             lines("<p>Paragraph %1 of a letter, as people write them.</p>", "\n", 3800),
         false},
    };
    for (const Case &c : cases)
        expectAdmitted(c);
}

// A run past its bound goes on in another block of the same format, each
// piece within the bound, whatever holds or wraps it: the text gains the
// block ends and nothing else.
TEST_F(OutsideHtmlTest, ALongRunGoesOnInBlocksOfItsFormat)
{
    const QString word(3000, QLatin1Char('w'));
    const struct
    {
        const char *name;
        QString html;
    } cases[] = {
        {"on its own", word},
        {"written as entities", repeated("&#119;", 3000)},
        {"in a paragraph aligned right", QStringLiteral("<p align=\"right\">%1</p>").arg(word)},
        {"in a cell", QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(word)},
        {"in a link", QStringLiteral("<a href=\"https://example.org/\">%1</a>").arg(word)},
        {"in a pre", QStringLiteral("<pre>%1</pre>").arg(word)},
        {"without wrapping", QStringLiteral("<nobr>%1</nobr>").arg(word)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(c.html);
        EXPECT_TRUE(admitted.simplified());
        TextDocument document;
        document.setHtml(admitted.html());
        QString shown;
        int pieces = 0;
        std::optional<QTextBlockFormat> first;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            ++pieces;
            shown += block.text();
            EXPECT_LE(block.text().size(), 1024);
            if (!first)
                first = block.blockFormat();
            EXPECT_EQ(block.blockFormat().alignment(), first->alignment());
            EXPECT_EQ(block.blockFormat().nonBreakableLines(), first->nonBreakableLines());
        }
        EXPECT_EQ(pieces, 3);
        EXPECT_TRUE(shown == word);
    }
}

// A run of each kind of letter that Qt's line breaking joins (by the
// Unicode rules: no break before a hyphen, a closing mark or a non-starter,
// none after an opening mark, glue or a joiner, none in a number, a script
// broken by dictionary where Qt has none) is cut like any long word: what
// reaches Qt has no run longer than the cut, as Qt's own finder reads it,
// and the text is all there. Runs Qt breaks pass as written; a script Qt
// breaks by a dictionary passes where this machine's Qt has one.
TEST_F(OutsideHtmlTest, ARunQtCannotBreakIsCutWhateverItsLetters)
{
    // The cut, and the marks that may follow the letter before it.
    constexpr int LongestRun = 1024 + 30;
    const struct
    {
        const char *name;
        const char16_t *piece;
        std::optional<bool> simplified;
    } cases[] = {
        {"digits and hyphens", u"12-", true},
        {"hyphens", u"-", true},
        {"digits and commas", u"1,", true},
        {"closing parentheses after letters", u"a)", true},
        {"ideographic full stops", u"\u3002", true},
        {"ideographic commas", u"\u3001", true},
        {"closing corner brackets", u"\u300d", true},
        {"opening corner brackets", u"\u300c", true},
        {"opening parentheses", u"(", true},
        {"opening parentheses before spaces", u"( ", true},
        {"exclamation marks after spaces", u"! ", true},
        {"fullwidth exclamation marks", u"\uff01", true},
        {"prolonged sound marks", u"\u30fc", true},
        {"small kana", u"\u30c3\u30a1", true},
        {"iteration marks", u"\u3005", true},
        {"em dashes", u"\u2014", true},
        // Symbols of the font's own face that break anywhere, as ideographs
        // do, so that the joiners change no face.
        {"symbols joined by word joiners", u"\u263a\u2060", true},
        {"symbols joined by zero width joiners", u"\u263a\u200d", true},
        {"letters glued by no-break spaces", u"ab\u00a0", true},
        {"digits and non-breaking hyphens", u"1\u2011", true},
        {"letters and combining marks", u"a\u0301", true},
        // Qt's layout breaks Korean at spaces only. One syllable, as the
        // fallback set's face has three of them: others would change face at
        // every letter, which the gate pays as items.
        {"Hangul syllables without spaces", u"\uac00", true},
        {"Khmer without spaces", u"\u1797\u17b6\u179f\u17b6\u1781\u17d2\u1798\u17c2\u179a", true},
        {"Lao without spaces", u"\u0e9e\u0eb2\u0eaa\u0eb2\u0ea5\u0eb2\u0ea7", std::nullopt},
        {"Myanmar without spaces", u"\u1019\u103c\u1014\u103a\u1019\u102c", std::nullopt},
        {"Thai without spaces", u"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22", std::nullopt},
        // Runs Qt breaks.
        {"ordinary words", u"word ", false},
        {"ideographs", u"\u5b57", false},
        {"letters and hyphens", u"ab-", false},
        {"ideographs and full stops", u"\u5b57\u3002", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString piece = QString::fromUtf16(c.piece);
        const QString text = piece.repeated(int(100000 / piece.size()));
        // Qt breaks Thai with libthai's dictionary, which alone takes over a
        // minute of processor time for such a run in the sanitised build, and
        // more when every processor is busy: the limit catches a spin, not that.
        const Watchdog watchdog(std::chrono::seconds(360), std::string("admitting ") + c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(text);
        if (c.simplified) {
            EXPECT_EQ(admitted.simplified(), *c.simplified);
        }
        TextDocument document;
        document.setHtml(admitted.html());
        const QString shown = document.toPlainText();
        EXPECT_LE(longestRun(document), LongestRun);
        // Qt's plain text gives a no-break space as a space.
        const auto letters = [](QString all) {
            return all.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')).remove(QChar(QChar::Nbsp));
        };
        EXPECT_TRUE(letters(shown) == letters(text));
    }
}

// Qt shapes each run of one script as an item of its own: a script change
// at every letter weighs in the body's account, and leaves the structure
// after it less room than the same letters of one script do; letters common
// to scripts (spaces, digits, punctuation) and marks change no script.
TEST_F(OutsideHtmlTest, ScriptChangesWeighInTheBodysAccount)
{
    using Simplified = outsidehtml::AdmittedHtml::Simplified;
    const QString paragraphs = repeated("<p>x</p>", 24000);
    const struct
    {
        const char *name;
        const char16_t *piece;
        Simplified simplified;
    } cases[] = {
        {"Latin and Greek at every letter", u"a\u03b1 ", Simplified::Structure},
        {"Latin and Han at every letter", u"a\u5b57 ", Simplified::Structure},
        {"Latin alone", u"ab ", Simplified::No},
        {"Greek alone", u"\u03b2\u03b1 ", Simplified::No},
        {"Latin with digits and marks between", u"a1\u0301b, ", Simplified::No},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString piece = QString::fromUtf16(c.piece);
        const QString html = QStringLiteral("<p>") + piece.repeated(int(210000 / piece.size())) +
                             QStringLiteral("</p>") + paragraphs + QStringLiteral("<p>afterword</p>");
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_EQ(admitted.simplification(), c.simplified);
        EXPECT_TRUE(shownText(admitted).contains(QStringLiteral("afterword")));
    }
}

// The runs Qt shapes and draws the text of `document` in, block by block,
// by Qt's own rules as its documentation gives them, that begin between two
// letters with no white space between them, or that change script or
// direction wherever they begin (a change of face alone that begins at white
// space costs Qt no more than a letter): an item is a run of one script (letters
// common to scripts and combining marks go on in the script before them) in
// one direction (strong left-to-right and right-to-left letters, and numbers
// after right-to-left text, each at a level of their own); and within it a
// run of one face, the font's own face where it has the letter, as Qt's own
// raw font of it tells, or where no face has it (a box), a fallback where
// another face has it.
qsizetype itemsOf(const QTextDocument &document)
{
    enum class Level
    {
        None,
        Left,
        Right,
        NumberInRight
    };
    enum class Face
    {
        None,
        Own,
        Fallback
    };
    const QRawFont ownFace = QRawFont::fromFont(TextDocument::defaultFont());
    const QFontMetricsF anyFace(TextDocument::defaultFont());
    qsizetype items = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QChar::Script script = QChar::Script_Common;
        Level level = Level::None;
        Face face = Face::None;
        bool afterSpace = true;
        for (const char32_t letter : block.text().toUcs4()) {
            const QChar::Script own = QChar::script(letter);
            const bool mark = QChar::isMark(letter);
            QChar::Script next = script;
            if (!mark && own != QChar::Script_Common && own != QChar::Script_Inherited)
                next = own;
            Level nextLevel = level;
            const QChar::Direction direction = QChar::direction(letter);
            if (direction == QChar::DirL)
                nextLevel = Level::Left;
            else if (direction == QChar::DirR || direction == QChar::DirAL)
                nextLevel = Level::Right;
            else if ((direction == QChar::DirEN || direction == QChar::DirAN) && level == Level::Right)
                nextLevel = Level::NumberInRight;
            else if (direction != QChar::DirEN && direction != QChar::DirAN && direction != QChar::DirNSM &&
                     direction != QChar::DirBN && level == Level::NumberInRight)
                nextLevel = Level::Right;
            Face nextFace = face;
            if (!mark && QChar::category(letter) != QChar::Other_Format && letter != QChar::LineSeparator)
                nextFace = ownFace.supportsCharacter(letter) || !anyFace.inFontUcs4(letter) ? Face::Own
                                                                                            : Face::Fallback;
            const bool space = QChar::isSpace(letter);
            const bool scriptOrLevel = (script != QChar::Script_Common && next != script) ||
                                       (level != Level::None && nextLevel != level);
            if (scriptOrLevel || (!space && !afterSpace && face != Face::None && nextFace != face))
                ++items;
            afterSpace = space;
            script = next;
            level = nextLevel;
            face = nextFace;
        }
    }
    return items;
}

// Whether no installed face has a letter of `text`, where Qt draws a box.
bool hasLetterNoFaceHas(const QString &text)
{
    const QFontMetricsF anyFace(TextDocument::defaultFont());
    const QList<uint> letters = text.toUcs4();
    return std::any_of(letters.cbegin(), letters.cend(),
                       [&anyFace](uint letter) { return !anyFace.inFontUcs4(letter); });
}

// A paragraph of `piece` repeated to about `bytes` UTF-8 bytes, and a word
// after it.

QString paragraphOf(const QString &piece, qsizetype bytes)
{
    return QStringLiteral("<p>") + piece.repeated(int(bytes / piece.toUtf8().size())) +
           QStringLiteral("</p><p>afterword</p>");
}

// Text whose script, direction or face changes at every letter makes Qt pay
// for an item or a glyph run a letter: the body holds at most one for every
// six of its bytes, past which each letter that would begin one more shows as
// the replacement character. Every other letter shows as written, in its
// place, no run longer than a run may be, and what follows comes through.
// Whether the font's own face has a letter depends on the fonts installed:
// a body whose runs are within the bound passes as written.
TEST_F(OutsideHtmlTest, AChangeOfScriptAtEveryLetterIsBoundedInItems)
{
    using Simplified = outsidehtml::AdmittedHtml::Simplified;
    constexpr qsizetype Bytes = 400000;
    constexpr qsizetype LongestRun = 1024 + 30;
    const struct
    {
        const char *name;
        const char16_t *piece;
    } cases[] = {
        {"Latin and Greek", u"a\u03b1"},
        {"Latin and Greek, with spaces", u"a\u03b1 "},
        {"Latin and Cyrillic", u"a\u0434"},
        {"Greek and Cyrillic, with spaces", u"\u03b1\u0434 "},
        {"Latin and Han", u"a\u5b57"},
        {"Latin and Han, with spaces", u"a\u5b57 "},
        {"Latin and Khmer", u"a\u1780"},
        {"katakana and small hiragana", u"\u30c3\u3041"},
        {"hiragana and Han", u"\u306e\u5b57"},
        {"Latin and Arabic", u"a\u0628"},
        {"Latin and Hebrew, with spaces", u"a\u05e9 "},
        {"Hebrew and digits", u"\u05e91"},
        {"Arabic and Arabic digits", u"\u0628\u0661 "},
        {"ideographic full stops, with spaces", u"\u3002 "},
        {"ideographic commas, with spaces", u"\u3001 "},
        {"opening corner brackets, with spaces", u"\u300c "},
        {"Latin and a private-use letter, with spaces", u"a\U0010fffd "},
        // A change of script at every space is paid; a change of face alone
        // is not.
        {"Latin and Greek words in turn", u"ab \u03b1\u03b2 "},
        {"one-letter Hangul words", u"\uac00 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString piece = QString::fromUtf16(c.piece);
        const QString html = paragraphOf(piece, Bytes);
        const Watchdog watchdog(std::chrono::seconds(120), std::string("admitting ") + c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        const qsizetype budget = html.toUtf8().size() / 6;
        TextDocument written;
        written.setHtml(html);
        TextDocument document;
        document.setHtml(admitted.html());
        // Block and line ends aside, which a cut run gains.
        const auto lettersOf = [](const QTextDocument &text) {
            QList<uint> letters;
            for (const uint letter : text.toPlainText().toUcs4())
                if (letter != '\n' && letter != QChar::ParagraphSeparator && letter != QChar::LineSeparator)
                    letters.push_back(letter);
            return letters;
        };
        // Within the items the body holds every letter shows as written,
        // though a run Qt cannot break may be cut.
        if (itemsOf(written) <= budget) {
            EXPECT_NE(admitted.simplification(), Simplified::LettersReplaced);
            EXPECT_TRUE(lettersOf(document) == lettersOf(written));
            continue;
        }
        EXPECT_EQ(admitted.simplification(), Simplified::LettersReplaced);
        // Each block may begin one more, in the face of the replacement
        // character.
        EXPECT_LE(itemsOf(document), budget + document.blockCount());
        EXPECT_LE(longestRun(document), LongestRun);
        // Letter for letter, each as written or replaced, and only past
        // the items the body holds.
        const QList<uint> shown = lettersOf(document);
        const QList<uint> letters = lettersOf(written);
        ASSERT_EQ(shown.size(), letters.size());
        qsizetype replaced = 0;
        qsizetype firstReplaced = -1;
        for (qsizetype at = 0; at < shown.size(); ++at) {
            if (shown[at] == letters[at])
                continue;
            EXPECT_EQ(shown[at], uint(QChar::ReplacementCharacter));
            if (firstReplaced < 0)
                firstReplaced = at;
            ++replaced;
        }
        EXPECT_GT(replaced, 0);
        TextDocument before;
        before.setPlainText(
            QString::fromUcs4(reinterpret_cast<const char32_t *>(letters.constData()), firstReplaced));
        // An item where no line may end weighs twice, and a change of face
        // or direction twice: both four times.
        EXPECT_GE(itemsOf(before), budget / 4 - 1);
        EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("afterword")));
        EXPECT_TRUE(admissionnotice::Of(admitted).startsWith(QStringLiteral("Simplified to open")));
    }
}

// A paint device that counts the glyph runs Qt draws on it that begin
// between two letters: each is a text item its paint engine is given, which
// a printer records and a PDF writes apart. One that begins or ends at white
// space costs Qt no more than its letters.
class GlyphRunCounter : public QPaintDevice
{
public:
    int runs() const { return m_engine.drawn; }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return INT_MAX / 4;
        case PdmWidthMM:
        case PdmHeightMM:
            return INT_MAX / 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine
    {
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            const QString text = item.text();
            if (text.isEmpty())
                return;
            if (!text.front().isSpace() && !afterSpace)
                ++drawn;
            afterSpace = text.back().isSpace();
        }
        Type type() const override { return QPaintEngine::User; }
        int drawn = 0;
        bool afterSpace = true;
    };
    mutable Engine m_engine;
};

// What Qt draws of `html` once admitted, laid out at 800 px, is at most a
// glyph run for every six of its bytes, besides one a line and one where
// Qt splits a long item, every 4,096 letters.
void expectBoundedInGlyphRuns(const QString &html)
{
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
    TextDocument document;
    document.setHtml(admitted.html());
    document.setTextWidth(800);
    GlyphRunCounter counter;
    {
        QPainter painter(&counter);
        document.drawContents(&painter);
    }
    qsizetype lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    EXPECT_LE(counter.runs(), html.toUtf8().size() / 6 + lines + document.characterCount() / 4096);
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("afterword")));
}

// Whatever letters a body holds, what Qt draws of it once admitted is at
// most a glyph run for every six of its bytes, besides one a line: counted
// where Qt hands each to the paint engine, as a printer gets it. Among them
// marks and format characters after letters of a fallback face, which Qt
// draws in the font's own face.
TEST_F(OutsideHtmlTest, WhatQtDrawsOfABodyIsBoundedInGlyphRuns)
{
    // Past the floor of a short body's budget.
    constexpr qsizetype Bytes = 300000;
    const char16_t *pieces[] = {
        u"a\u03b1",
        u"a\u03b1 ",
        u"a\u5b57",
        u"\u306e\u5b57",
        u"a\u1780 ",
        u"a\U0010fffd",
        u"a\u0628",
        u"\u05e91",
        u"\u5b57\u2060",
        u"\u5b57\u200d",
        u"\u5b57\u00ad",
        u"\u5b57\ufeff",
        u"\u5b57\u200e",
        u"\u5b57\u034f",
        u"\u5b57\ufe00",
        u"\u5b57\u0301",
        u"\u3002\u2060",
        u"\u5b57\u0301\u0302",
        u"\u0915\u093f",
        u"\u0915\u094d\u200d",
        u"\U0001f468\u200d",
        u"12-",
        u"\u3002",
        u"\u30fc",
        u"\u30c3\u3041",
        u"\u300c ",
        u"\uff01",
        u"ab\u00a0",
        u"a\u0301",
        u"a\u0434",
        u"a\u05e9 ",
        u"\u0628\u0661 ",
        u"\u1797\u17b6\u179f\u17b6\u1781\u17d2\u1798\u17c2\u179a",
        u"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22",
        u"\u1019\u103c\u1014\u103a\u1019\u102c",
    };
    for (const char16_t *piece : pieces) {
        const QString text = QString::fromUtf16(piece);
        SCOPED_TRACE(text.toUtf8().toHex(' ').toStdString());
        expectBoundedInGlyphRuns(paragraphOf(text, Bytes));
    }
}

// A zero-width space parts words as a space does: Khmer, Lao and Myanmar
// writers put one between every two words. Qt pays for a change of face at
// it what it pays at a space, on the screen no more than a flat body, so
// words parted by either are admitted alike, and real Khmer so written
// passes whole at the body limit on any fonts; on paper each change is paid
// on the printer's budget (see PrintBudgetTest).
TEST_F(OutsideHtmlTest, WordsPartedByZeroWidthSpacesWeighAsWordsPartedBySpaces)
{
    constexpr qsizetype Bytes = 600000;
    const struct
    {
        const char *name;
        QString word;
    } words[] = {
        {"Khmer words", QString::fromUtf8("\u1797\u17b6\u179f\u17b6\u1781\u17d2\u1798\u17c2\u179a")},
        {"one-letter Han words", QStringLiteral("\u5b57")},
        {"one-letter Hangul words", QStringLiteral("\uac00")},
        {"Latin words after Han", QStringLiteral("word\u5b57")},
    };
    for (const auto &row : words) {
        SCOPED_TRACE(row.name);
        // As many words either way.
        const int count = int(Bytes / (row.word.toUtf8().size() + 1));
        const auto admitted = [&row, count](QChar separator) {
            const QString html = QStringLiteral("<p>") + (row.word + separator).repeated(count) +
                                 QStringLiteral("</p><p>afterword</p>");
            const outsidehtml::AdmittedHtml gated = outsidehtml::Admit(html);
            EXPECT_TRUE(shownText(gated).endsWith(QStringLiteral("afterword")));
            return gated.simplification();
        };
        EXPECT_EQ(admitted(QChar(0x200b)), admitted(QLatin1Char(' ')));
    }
    expectAdmitted(
        {"real Khmer up to the body limit",
         writtenhtml::RepeatedTo(writtenhtml::KhmerWithZeroWidthSpaces(), outsidehtml::BodyLimit - 64),
         false});
}

// Faces a body names and small caps are followed, wherever they are set: a
// family that lacks a letter of every pair draws each pair in two faces, and
// small caps draw each lower-case letter in a smaller font, each word apart;
// each member of a family list, the ninth family a sheet names as much as
// the first eight, and the capitals a text-transform draws, where only a
// fallback face has them.
// Both are held to the glyph runs the body may hold, on any machine's fonts;
// text past the budget for small caps goes without them, every letter kept.
TEST_F(OutsideHtmlTest, FacesAndCasesABodySetsAreBoundedInGlyphRuns)
{
    constexpr qsizetype Bytes = 300000;
    // DejaVu Sans Mono lacks U+01E5, which DejaVu Sans has.
    const QString lacking = QString::fromUtf16(u"a\u01e5");
    const QString cases = QStringLiteral("aBcDeFgH");
    const QString titles = QStringLiteral("Title Case Words Under Small Caps ");
    const QString english = QStringLiteral("ordinary English words ");
    const QString lowerCase = QStringLiteral("ordinary words under small caps ");
    // A letter only DejaVu Serif has of the three, and one only DejaVu Sans
    // has, in turn: in a list that names Mono first, each is drawn by a later
    // member of the list, a face of its own.
    const QRawFont mono = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    const QRawFont serif = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Serif")));
    const QRawFont sans = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
    QString membersInTurn;
    for (char32_t letter = 0x100; letter < 0x3000 && membersInTurn.size() < 2; ++letter) {
        const bool serifOnly = serif.supportsCharacter(letter) && !sans.supportsCharacter(letter) &&
                               !mono.supportsCharacter(letter);
        const bool sansOnly = sans.supportsCharacter(letter) && !serif.supportsCharacter(letter) &&
                              !mono.supportsCharacter(letter);
        if ((membersInTurn.isEmpty() && serifOnly) || (membersInTurn.size() == 1 && sansOnly))
            membersInTurn += QString::fromUcs4(&letter, 1);
    }
    ASSERT_EQ(membersInTurn.size(), 2);
    // A lower-case letter of the client's face whose capital only a fallback
    // face has (IPA letters have such), after a letter of the face: under
    // uppercase each pair is drawn in two faces.
    const QRawFont own = QRawFont::fromFont(TextDocument::defaultFont());
    const QFontMetricsF anyFace(TextDocument::defaultFont());
    QString capitalsElsewhere = QStringLiteral("a");
    for (char32_t letter = 0x100; letter < 0x3000 && capitalsElsewhere.size() < 2; ++letter) {
        const char32_t capital = QChar::toUpper(letter);
        if (capital != letter && own.supportsCharacter(letter) && !own.supportsCharacter(capital) &&
            anyFace.inFontUcs4(capital))
            capitalsElsewhere += QString::fromUcs4(&letter, 1);
    }
    // Eight families that draw every letter as the client's font does, and a
    // ninth that lacks a letter of each pair.
    QString nineFamilies = QStringLiteral("<style>");
    for (int family = 1; family <= 9; ++family)
        nineFamilies += QStringLiteral(".f%1 { font-family: '%2' }")
                            .arg(family)
                            .arg(family == 9 ? QStringLiteral("DejaVu Sans Mono")
                                             : QStringLiteral("Face %1").arg(family));
    nineFamilies += QStringLiteral("</style><p class=\"f1 f2 f3 f4 f5 f6 f7 f8 f9\">");
    const struct
    {
        const char *name;
        QString open;
        QString piece;
    } rows[] = {
        {"small caps in a style", QStringLiteral("<p style=\"font-variant:small-caps\">"), cases},
        {"small caps in the font shorthand", QStringLiteral("<p style=\"font:small-caps 12pt serif\">"),
         cases},
        {"small caps in a sheet", QStringLiteral("<style>p { font-variant: small-caps }</style><p>"), cases},
        {"small caps by class",
         QStringLiteral("<style>.caps { font-variant: small-caps }</style><div class=\"caps\"><p>"), cases},
        {"title case under small caps", QStringLiteral("<p style=\"font-variant:small-caps\">"), titles},
        {"lower-case words under small caps", QStringLiteral("<p style=\"font-variant:small-caps\">"),
         lowerCase},
        {"lower-case words under small caps by class",
         QStringLiteral("<style>.caps { font: small-caps 12pt serif }</style><p class=\"caps\">"), lowerCase},
        {"a family lacking a letter of each pair, in a style",
         QStringLiteral("<p style=\"font-family:'DejaVu Sans Mono'\">"), lacking},
        {"a family lacking a letter of each pair, in a font tag",
         QStringLiteral("<p><font face=\"DejaVu Sans Mono\">"), lacking},
        {"a family lacking a letter of each pair, in a sheet",
         QStringLiteral("<style>p { font-family: \"DejaVu Sans Mono\", monospace }</style><p>"), lacking},
        {"a family lacking a letter of each pair, by class",
         QStringLiteral("<style>.code { font: 10pt 'DejaVu Sans Mono' }</style><p class=\"code\">"), lacking},
        {"a CJK family over English words", QStringLiteral("<p><font face=\"Droid Sans Fallback\">"),
         english},
        {"a CJK family over English words, by class",
         QStringLiteral("<style>.cjk { font-family: 'Noto Sans CJK JP' }</style><p class=\"cjk\">"), english},
        {"letters of later members of a family list in turn",
         QStringLiteral("<p style=\"font-family:'DejaVu Sans Mono', 'DejaVu Serif', 'DejaVu Sans'\">"),
         membersInTurn},
        {"a ninth family a sheet names, lacking a letter of each pair", nineFamilies, lacking},
        {"capitals the face lacks, under uppercase", QStringLiteral("<p style=\"text-transform:uppercase\">"),
         capitalsElsewhere},
        {"capitals the face lacks, under uppercase in a sheet",
         QStringLiteral("<style>p { text-transform: uppercase }</style><p>"), capitalsElsewhere},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString html = row.open + row.piece.repeated(int(Bytes / row.piece.toUtf8().size())) +
                             QStringLiteral("</p><p>afterword</p>");
        expectBoundedInGlyphRuns(html);
        if (row.piece == lacking || row.piece == english || row.piece == membersInTurn ||
            row.piece == capitalsElsewhere)
            continue;
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_EQ(admitted.simplification(), outsidehtml::AdmittedHtml::Simplified::Structure);
        TextDocument document;
        document.setHtml(admitted.html());
        EXPECT_FALSE(document.toPlainText().contains(QChar(QChar::ReplacementCharacter)));
        EXPECT_TRUE(document.toPlainText().startsWith(row.piece));
    }
}

// Where no installed face has a letter, Qt draws a box in the font's own
// face: in a paragraph with no letter in a fallback face, on the screen it
// costs what a letter of that face does, and the printer's budget pays for
// what it costs in print. Its items are held as any others, never replaced
// for the box they draw.
TEST_F(OutsideHtmlTest, LettersNoFaceHasAreHeldAsAnyOthersOnTheScreen)
{
    const QString box = QString::fromUcs4(U"\U0010fffd");
    if (!hasLetterNoFaceHas(box))
        GTEST_SKIP() << "an installed face has U+10FFFD";
    constexpr qsizetype Bytes = 400000;
    // The same bytes of Latin and another script in turn, whose changes the
    // body holds as many of.
    const auto keptOf = [](const QString &letter, const QString &filler) {
        const QString html = paragraphOf(QStringLiteral("a") + letter + filler, Bytes);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_EQ(admitted.simplification(), outsidehtml::AdmittedHtml::Simplified::LettersReplaced);
        TextDocument document;
        document.setHtml(admitted.html());
        EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("afterword")));
        return document.toPlainText().count(letter);
    };
    // U+10FFFD is four bytes of UTF-8, two alphas as many.
    const qsizetype boxes = keptOf(box, QString());
    const qsizetype alphas = keptOf(QStringLiteral("\u03b1"), QStringLiteral("\u03b1"));
    EXPECT_GT(boxes, 0);
    EXPECT_GE(boxes, alphas / 2 - 1);
}

// In a paragraph with a letter in a fallback face, Qt looks a letter no
// face has, visible or not, up in every face of the machine each time it
// lays it out: on a machine of many faces such boxes are paid for the
// faces searched, past which they show as the replacement character, and
// a fallback letter after more boxes than the body may search shows as one
// itself, so that its paragraph is laid out without fallbacks. Boxes in a paragraph with no
// fallback letter, or on a machine of few faces, pass as written.
TEST_F(OutsideHtmlTest, LettersNoFaceHasAmongFallbacksArePaidForTheFacesSearched)
{
    const QString han = QStringLiteral("\u5b57");
    const bool hanInFallback = !hasLetterNoFaceHas(han) &&
                               !QRawFont::fromFont(TextDocument::defaultFont()).supportsCharacter(han.at(0));
    const qsizetype families = QFontDatabase::families().size();
    constexpr int Boxes = 100000;
    // A private-use letter, drawn as a box, and a tag character, which shows
    // as nothing: Qt searches every face for either.
    for (const QString &box : {QString::fromUcs4(U"\U0010fffd"), QString::fromUcs4(U"\U000e0041")}) {
        SCOPED_TRACE(box.toUtf8().toHex(' ').toStdString());
        if (!hasLetterNoFaceHas(box))
            continue;
        const QString boxes = (box + QLatin1Char(' ')).repeated(Boxes);
        const struct
        {
            const char *name;
            QString paragraph;
            bool afterFallback;
            bool beforeFallback;
        } cases[] = {
            {"boxes alone", boxes, false, false},
            {"boxes after a Han letter", han + boxes, true, false},
            {"boxes before a Han letter", boxes + han, false, true},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " among " + std::to_string(families) + " families");
            const QString html = QStringLiteral("<p>") + c.paragraph + QStringLiteral("</p><p>afterword</p>");
            const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
            TextDocument document;
            document.setHtml(admitted.html());
            const QString shown = document.toPlainText();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("afterword")));
            const bool searched = hanInFallback && (c.afterFallback || c.beforeFallback);
            // The fresh machine's faces, or a fallback family's more.
            if (!searched || families <= 16) {
                EXPECT_NE(admitted.simplification(), outsidehtml::AdmittedHtml::Simplified::LettersReplaced);
                EXPECT_EQ(shown.count(box), Boxes);
                continue;
            }
            // A machine with fonts for many scripts installed.
            if (families < 100)
                continue;
            EXPECT_EQ(admitted.simplification(), outsidehtml::AdmittedHtml::Simplified::LettersReplaced);
            EXPECT_TRUE(
                admissionnotice::Of(admitted).contains(QStringLiteral("letters that no installed font has")));
            if (c.afterFallback) {
                EXPECT_TRUE(shown.startsWith(han));
                EXPECT_GT(shown.count(box), 0);
                EXPECT_LT(shown.count(box), Boxes / 2);
                EXPECT_EQ(shown.count(box) + shown.count(QChar(QChar::ReplacementCharacter)), Boxes);
            } else {
                EXPECT_EQ(shown.count(box), Boxes);
                EXPECT_FALSE(shown.contains(han));
                EXPECT_EQ(shown.count(QChar(QChar::ReplacementCharacter)), 1);
            }
        }
    }
}

// What people write in more than one script passes as written at any
// length up to the body limit: Japanese prose, kanji and kana in turn;
// Russian with English words among it; a letter in English and Greek.
TEST_F(OutsideHtmlTest, MixedScriptsAsPeopleWriteThemPassAtTheLimit)
{
    const struct
    {
        const char *name;
        QString html;
    } cases[] = {
        {"Japanese prose", writtenhtml::JapaneseProse()},
        {"Latin and Cyrillic words", writtenhtml::LatinAndCyrillicWords()},
        {"a letter in English and Greek", writtenhtml::BilingualLetter()},
    };
    for (const auto &c : cases) {
        const qsizetype bytes = c.html.toUtf8().size();
        const QString html = c.html.repeated(int((outsidehtml::BodyLimit - 64) / bytes));
        const std::string name = std::string(c.name) + " up to the body limit";
        const Watchdog watchdog(std::chrono::seconds(120), std::string("admitting ") + name);
        expectAdmitted({name.c_str(), html, false});
    }
}

// A style sheet that keeps the text of an element on one line, reaching it
// by any selector Qt matches, makes a line of a long paragraph as wide as the
// paragraph: the gate takes such text not to wrap, and cuts it as a run, so
// that no line Qt lays out on the screen or for the printer is longer than
// the run bound. A sheet that lets the text wrap changes nothing.
TEST_F(OutsideHtmlTest, AStyleSheetThatKeepsTextOnOneLineIsWeighed)
{
    const QString words = QStringLiteral("words of a long paragraph ").repeated(2000);
    const struct
    {
        const char *name;
        const char *sheet;
        const char *open;
        const char *close;
        bool simplified;
    } cases[] = {
        {"by the element's name", "p { white-space: nowrap }", "<p>", "</p>", true},
        {"by the element's name, kept as written", "p { white-space: pre }", "<p>", "</p>", true},
        {"by the name in capitals", "P { WHITE-SPACE: NOWRAP }", "<p>", "</p>", true},
        {"by every element", "* { white-space: nowrap }", "<p>", "</p>", true},
        {"by the body", "body { white-space: nowrap }", "<body><p>", "</p></body>", true},
        {"by a class", ".one { white-space: nowrap }", "<p class=\"two one\">", "</p>", true},
        {"by an id", "#here { white-space: nowrap }", "<p id=\"here\">", "</p>", true},
        {"by a name and a class", "p.one { white-space: nowrap }", "<p class=\"one\">", "</p>", true},
        {"by the element it stands in", "div p { white-space: nowrap }", "<div><p>", "</p></div>", true},
        {"on the element it stands in", "div { white-space: nowrap }", "<div><p>", "</p></div>", true},
        {"by a child of the element", "div > p { white-space: nowrap }", "<div><p>", "</p></div>", true},
        {"by an attribute", "[title] { white-space: nowrap }", "<p title=\"t\">", "</p>", true},
        {"by a state", "p:first-child { white-space: nowrap }", "<p>", "</p>", true},
        {"among other selectors", "h1, td, p { color: #102030; white-space: nowrap }", "<p>", "</p>", true},
        {"after a comment", "/* one line */ p { white-space: /* here */ nowrap }", "<p>", "</p>", true},
        {"in a rule of media", "@media screen { p { white-space: nowrap } }", "<p>", "</p>", true},
        {"as important", "p { white-space: nowrap !important }", "<p style=\"white-space: normal\">", "</p>",
         true},
        {"written with entities", "p { white&#45;space: nowrap }", "<p>", "</p>", true},
        {"with a span inside", "span { white-space: nowrap }", "<p><span>", "</span></p>", true},
        {"wrapping again", "p { white-space: normal }", "<p>", "</p>", false},
        {"wrapping and keeping space", "p { white-space: pre-wrap }", "<p>", "</p>", false},
        {"on another element", "h1 { white-space: nowrap }", "<p>", "</p>", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = QStringLiteral("<style>%1</style>").arg(QLatin1String(c.sheet)) +
                             QLatin1String(c.open) + words + QLatin1String(c.close);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_EQ(admitted.simplified(), c.simplified);
        if (!c.simplified) {
            EXPECT_TRUE(documentHtml(admitted.html()) == documentHtml(html));
            continue;
        }
        TextDocument document;
        document.setHtml(admitted.html());
        // A space where the run was cut may go with the block's start.
        const auto letters = [](QString text) {
            text.removeIf([](QChar c) { return c.isSpace(); });
            return text;
        };
        EXPECT_TRUE(letters(document.toPlainText()) == letters(words));
        document.setTextWidth(800);
        document.documentLayout()->documentSize();
        int longest = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (int i = 0; i < block.layout()->lineCount(); ++i)
                longest = std::max(longest, block.layout()->lineAt(i).textLength());
        EXPECT_LE(longest, 1024);
        EXPECT_GT(longest, 0);
    }
}

// A line height applies to each line: the lines that line breaks make, and
// those of text that keeps its line ends, count besides the letters, so
// what passes lays out within Qt's limit in the narrowest pane.
TEST_F(OutsideHtmlTest, LineEndsCountInTheHeight)
{
    // `count` lines of 1,000 px, each `line`, in the element `name`
    // styled `style`.
    const auto tall = [](const char *name, const char *style, const char *line, int count) {
        return QStringLiteral("<%1 style=\"%2line-height:1000px\">")
                   .arg(QLatin1String(name), QLatin1String(style)) +
               repeated(line, count) + QStringLiteral("</%1>").arg(QLatin1String(name));
    };
    const Case cases[] = {
        {"5,000 lines of 1,000 px in a pre", tall("pre", "", "a\n", 5000), true},
        {"5,000 line breaks of 1,000 px", tall("p", "", "a<br>", 5000), true},
        {"5,000 lines of 1,000 px kept by a style", tall("p", "white-space:pre-wrap; ", "a&#10;", 5000),
         true},
        {"5,000 lines of 1,000 px that keep their ends", tall("p", "white-space:pre-line; ", "a&#10;", 5000),
         true},
        {"5,000 lines of 1,000 px ended by paragraph separators", tall("p", "", "a&#x2029;", 5000), true},
        {"5,000 lines of 1,000 px kept by a sheet",
         QStringLiteral("<style>p { white-space: pre-wrap }</style>") + tall("p", "", "a&#10;", 5000), true},
        {"5,000 lines of 1,000 px, their height and ends set by a sheet",
         QStringLiteral("<style>p { white-space: pre-line; line-height: 1000px }</style><p>") +
             repeated("a&#10;", 5000) + QStringLiteral("</p>"),
         true},
        {"200 paragraphs of 80 words, each line 1,000 px", narrowPaneBody(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog(std::chrono::seconds(120), std::string("laying out ") + c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(c.html);
        EXPECT_EQ(admitted.simplified(), c.simplified);
        TextDocument document;
        document.setHtml(admitted.html());
        EXPECT_LT(laidOutHeight(document), LayoutLimit / 2);
    }
}

// However narrow its window or splitter, a pane keeps the width the gate
// budgets for: a body whose lines pass Qt's limit in a pane of a few
// letters lays out there at once.
TEST_F(OutsideHtmlTest, ANarrowPaneLaysOutWithinTheBudget)
{
    TextReader reader(nullptr);
    reader.resize(1, 300);
    reader.show();
    const Watchdog watchdog(std::chrono::seconds(120), "laying out a body in the narrowest pane");
    QElapsedTimer timer;
    timer.start();
    reader.setHtml(outsidehtml::Admit(narrowPaneBody()));
    QCoreApplication::processEvents();
    const double height = reader.document()->documentLayout()->documentSize().height();
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_LT(height, LayoutLimit / 2);
    EXPECT_GE(reader.viewport()->width() - 2 * reader.document()->documentMargin(),
              outsidehtml::NarrowestText);
}

// ---- What Qt reads, and nothing else ----

// Where each element stands as Qt reads it: "{open}" and "{close}" stand for
// its tags.
QString placed(const QString &element, const QString &open)
{
    struct Place
    {
        const char *element;
        const char *body;
    };
    static const Place places[] = {
        {"td",
         "<table border=\"1\"><tr>{open}cell{close}<td>next</td></tr><tr><td>a</td><td>b</td></tr></table>"},
        {"th",
         "<table border=\"1\"><tr>{open}head{close}<td>next</td></tr><tr><td>a</td><td>b</td></tr></table>"},
        {"tr", "<table border=\"1\">{open}<td>cell</td>{close}</table>"},
        {"thead", "<table>{open}<tr><td>cell</td></tr>{close}</table>"},
        {"tbody", "<table>{open}<tr><td>cell</td></tr>{close}</table>"},
        {"tfoot", "<table>{open}<tr><td>cell</td></tr>{close}</table>"},
        {"caption", "<table>{open}caption{close}<tr><td>cell</td></tr></table>"},
        {"table", "<p>before</p>{open}<tr><td>cell</td></tr>{close}<p>after</p>"},
        {"li", "<ul>{open}item{close}<li>next</li></ul>"},
        {"ol", "{open}<li>item</li>{close}"},
        {"ul", "{open}<li>item</li>{close}"},
        {"dt", "<dl>{open}term{close}<dd>said</dd></dl>"},
        {"dd", "<dl><dt>term</dt>{open}said{close}</dl>"},
        {"html", "{open}<body><p>text</p></body>{close}"},
        {"body", "<html>{open}<p>text</p>{close}</html>"},
        {"qt", "{open}<p>text</p>{close}"},
        {"head", "<html>{open}<title>Title</title>{close}<body><p>text</p></body></html>"},
        {"title", "<html><head>{open}Title{close}</head><body><p>text</p></body></html>"},
        {"style", "{open}p { color: #ff0000 }{close}<p>text</p>"},
        {"script", "<p>before</p>{open}hidden words{close}<p>after</p>"},
        {"meta", "<html><head>{open}</head><body><p>text  with   space</p></body></html>"},
        {"link", "<html><head>{open}</head><body><p>text</p></body></html>"},
        {"img", "<p>before {open} after</p>"},
        {"br", "<p>before {open} after</p>"},
        {"hr", "<p>before</p>{open}<p>after</p>"},
    };
    QString body = QStringLiteral("<p>before {open}some words{close} after</p>");
    for (const Place &place : places)
        if (element == QLatin1String(place.element))
            body = QLatin1String(place.body);
    return body.replace(QLatin1String("{open}"), open)
        .replace(QLatin1String("{close}"), QStringLiteral("</%1>").arg(element));
}

// A value of each attribute and CSS property that Qt reads as it stands.
QString readValue(const QString &name)
{
    struct Value
    {
        const char *name;
        const char *value;
    };
    static const Value values[] = {
        {"align", "center"},
        {"alt", "a picture"},
        {"background", "pictures:paper.png"},
        {"bgcolor", "#ffee00"},
        {"border", "2"},
        {"bordercolor", "#ff0000"},
        {"cellpadding", "3"},
        {"cellspacing", "4"},
        {"class", "note"},
        {"color", "#ff0000"},
        {"colspan", "2"},
        {"content", "1"},
        {"dir", "rtl"},
        {"face", "Serif, Sans"},
        {"height", "20"},
        {"href", "https://example.org/a?b=1&amp;c=2"},
        {"id", "here"},
        {"name", "qrichtext"},
        {"rowspan", "2"},
        {"size", "+2"},
        {"source", "pictures:cat.png"},
        {"src", "pictures:cat.png"},
        {"style", "color:#ff0000; margin-left:10px"},
        {"title", "A title"},
        {"type", "A"},
        {"valign", "bottom"},
        {"width", "50%"},
        // CSS properties.
        {"background-color", "#ffee00"},
        {"background-image", "url(pictures:paper.png)"},
        {"border-bottom", "2px solid #ff0000"},
        {"border-bottom-color", "#ff0000"},
        {"border-bottom-style", "dotted"},
        {"border-bottom-width", "3px"},
        {"border-collapse", "collapse"},
        {"border-color", "#00ff00"},
        {"border-left", "2px solid #ff0000"},
        {"border-left-color", "#ff0000"},
        {"border-left-style", "dashed"},
        {"border-left-width", "3px"},
        {"border-right", "2px solid #ff0000"},
        {"border-right-color", "#ff0000"},
        {"border-right-style", "double"},
        {"border-right-width", "3px"},
        {"border-style", "solid"},
        {"border-top", "2px solid #ff0000"},
        {"border-top-color", "#ff0000"},
        {"border-top-style", "groove"},
        {"border-top-width", "3px"},
        {"border-width", "3px"},
        {"float", "right"},
        {"font", "italic bold 20px Serif"},
        {"font-family", "'Courier New', monospace"},
        {"font-kerning", "none"},
        {"font-size", "20px"},
        {"font-style", "italic"},
        {"font-variant", "small-caps"},
        {"font-weight", "600"},
        {"letter-spacing", "2px"},
        {"line-height", "150%"},
        {"list-style", "upper-roman"},
        {"list-style-type", "square"},
        {"margin", "5px 6px 7px 8px"},
        {"margin-bottom", "9px"},
        {"margin-left", "9px"},
        {"margin-right", "9px"},
        {"margin-top", "9px"},
        {"padding", "5px 6px 7px 8px"},
        {"padding-bottom", "9px"},
        {"padding-left", "9px"},
        {"padding-right", "9px"},
        {"padding-top", "9px"},
        {"page-break-after", "always"},
        {"page-break-before", "always"},
        {"text-align", "right"},
        {"text-decoration", "underline overline"},
        {"text-decoration-color", "#ff0000"},
        {"text-indent", "12px"},
        {"text-transform", "uppercase"},
        {"text-underline-style", "wave"},
        {"vertical-align", "super"},
        {"white-space", "pre"},
        {"word-spacing", "3px"},
        {"-qt-block-indent", "2"},
        {"-qt-fg-texture-cachekey", "1"},
        {"-qt-line-height-type", "fixed"},
        {"-qt-list-indent", "2"},
        {"-qt-list-number-prefix", "'('"},
        {"-qt-list-number-suffix", "')'"},
        {"-qt-paragraph-type", "empty"},
        {"-qt-table-type", "frame"},
        {"-qt-user-state", "3"},
    };
    for (const Value &value : values)
        if (name == QLatin1String(value.name))
            return QLatin1String(value.value);
    return QString();
}

// Each element, attribute and CSS property Qt reads, written as Qt reads it,
// passes unsimplified and leaves the document as Qt builds it from the body.
TEST_F(OutsideHtmlTest, EverythingQtReadsShowsAsQtReadsIt)
{
    std::vector<std::pair<QString, QString>> bodies;
    for (const QString &element : outsidehtml::ElementsQtReads()) {
        // A picture without a source would show the stand-in.
        const QString named =
            element == QLatin1String("img") ? QStringLiteral("img src=\"pictures:cat.png\"") : element;
        bodies.emplace_back(element, placed(element, QStringLiteral("<%1>").arg(named)));
        for (const QString &attribute : outsidehtml::AttributesQtReads(element)) {
            // Qt reads a picture's width as a number only.
            const bool pictureWidth = element == QLatin1String("img") && attribute == QLatin1String("width");
            const QString value = pictureWidth ? QStringLiteral("30") : readValue(attribute);
            ASSERT_FALSE(value.isEmpty()) << attribute.toStdString();
            const bool source = attribute == QLatin1String("src") || attribute == QLatin1String("source");
            const QString open =
                QStringLiteral("<%1 %2=\"%3\">").arg(source ? element : named, attribute, value);
            bodies.emplace_back(open, placed(element, open));
        }
    }
    for (const QString &property : outsidehtml::CssPropertiesQtReads()) {
        const QString value = readValue(property);
        ASSERT_FALSE(value.isEmpty()) << property.toStdString();
        const QString css = property + QLatin1String(": ") + value;
        const QString styled = QStringLiteral("style=\"%1\"").arg(css);
        bodies.emplace_back(css, QStringLiteral("<table %1><tr><td %1>cell</td></tr></table>"
                                                "<ol %1><li %1>item</li></ol><p %1>a <span %1>b</span></p>"
                                                "<hr %1><p><img src=\"pictures:cat.png\" %1></p>")
                                     .arg(styled));
        bodies.emplace_back(css + QLatin1String(" in a style sheet"),
                            QStringLiteral("<style>p, td, li { %1 }</style><ol><li>item</li></ol><p>a</p>"
                                           "<table><tr><td>cell</td></tr></table>")
                                .arg(css));
    }
    for (const auto &[name, body] : bodies) {
        SCOPED_TRACE(name.toStdString());
        expectShownAsWithoutTheGate(body);
    }
}

// ---- Every number Qt reads, at its extremes ----

// The bounds the gate keeps one length within: across the page, and a font.
constexpr double AcrossBound = 16384;
constexpr double FontBound = 256;

// Every length Qt took into `document`'s formats is finite and within its
// bound, and none that makes something taller is negative; false when one
// is not, so that nothing lays out what may never finish.
bool lengthsWithinBounds(QTextDocument &document)
{
    const double page = outsidehtml::PageHeightBound;
    bool within = true;
    const auto check = [&within](const char *what, double length, double low, double high) {
        if (std::isfinite(length) && length >= low && length <= high)
            return;
        within = false;
        ADD_FAILURE() << what << " is " << length << ", not within " << low << " .. " << high;
    };
    const auto down = [&](const char *what, double length) { check(what, length, 0, page); };
    // A list item's margin across adds its list's.
    const auto across = [&](const char *what, double length) {
        check(what, length, -2 * AcrossBound, 2 * AcrossBound);
    };
    const auto width = [&](const char *what, const QTextLength &length) {
        const double bound =
            length.type() == QTextLength::PercentageLength ? AcrossBound * 100 / 800 : AcrossBound;
        check(what, length.rawValue(), 0, bound);
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        down("a block's top margin", format.topMargin());
        down("a block's bottom margin", format.bottomMargin());
        across("a block's left margin", format.leftMargin());
        across("a block's right margin", format.rightMargin());
        across("a block's first line indent", format.textIndent());
        check("a block's indent", format.indent() * 40.0, 0, AcrossBound);
        if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
            check("a block's proportional line height", format.lineHeight(), 0,
                  page / (FontBound * 1.2) * 100);
        else if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
            down("a block's line height", format.lineHeight());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat chars = fragment.fragment().charFormat();
            check("a font's points", chars.fontPointSize(), 0, FontBound * 72 / 96);
            check("a font's pixels", chars.intProperty(QTextFormat::FontPixelSize), 0, FontBound);
            // Letters 64 px apart at most, or 4 em of the client's font.
            if (chars.fontLetterSpacingType() == QFont::PercentageSpacing)
                check("letter spacing", chars.fontLetterSpacing(), -300, 500);
            else
                check("letter spacing", chars.fontLetterSpacing(), -64, 64);
            check("word spacing", chars.fontWordSpacing(), -64, 64);
            if (chars.isImageFormat()) {
                const QTextImageFormat picture = chars.toImageFormat();
                // A picture within a photograph's size.
                if (picture.hasProperty(QTextFormat::ImageWidth))
                    check("a picture's width", picture.width(), 0, AcrossBound);
                if (picture.hasProperty(QTextFormat::ImageHeight))
                    check("a picture's height", picture.height(), 0, AcrossBound);
            }
        }
    }
    std::function<void(QTextFrame *)> frames = [&](QTextFrame *frame) {
        for (QTextFrame *child : frame->childFrames()) {
            const QTextFrameFormat format = child->frameFormat();
            down("a frame's border", format.border());
            down("a frame's top margin", format.topMargin());
            down("a frame's bottom margin", format.bottomMargin());
            across("a frame's left margin", format.leftMargin());
            across("a frame's right margin", format.rightMargin());
            down("a frame's padding", format.padding());
            width("a frame's width", format.width());
            if (format.height().type() == QTextLength::FixedLength)
                down("a frame's height", format.height().rawValue());
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                const QTextTableFormat tableFormat = table->format();
                down("a table's cell spacing", tableFormat.cellSpacing());
                down("a table's cell padding", tableFormat.cellPadding());
                for (const QTextLength &column : tableFormat.columnWidthConstraints())
                    width("a column's width", column);
                for (int row = 0; row < table->rows(); ++row)
                    for (int column = 0; column < table->columns(); ++column) {
                        const QTextTableCellFormat cell =
                            table->cellAt(row, column).format().toTableCellFormat();
                        down("a cell's top padding", cell.topPadding());
                        down("a cell's bottom padding", cell.bottomPadding());
                        across("a cell's left padding", cell.leftPadding());
                        across("a cell's right padding", cell.rightPadding());
                        down("a cell's top border", cell.topBorder());
                        down("a cell's bottom border", cell.bottomBorder());
                        down("a cell's left border", cell.leftBorder());
                        down("a cell's right border", cell.rightBorder());
                    }
            }
            frames(child);
        }
    };
    frames(document.rootFrame());
    return within;
}

// Laid out in the narrowest pane: no line is taller than a page holds (a
// line height of the page's height, and the tallest font's line beside it),
// or than a photograph where it holds a picture, and the document's height
// is finite and not negative.
void expectLaidOutWithinAPage(QTextDocument &document)
{
    const double height = laidOutHeight(document);
    EXPECT_TRUE(std::isfinite(height) && height >= 0 && height < LayoutLimit) << height;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool picture = false;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            picture = picture || fragment.fragment().charFormat().isImageFormat();
        const double tallest = (picture ? AcrossBound : outsidehtml::PageHeightBound) + FontBound * 1.2;
        for (int line = 0; block.layout() && line < block.layout()->lineCount(); ++line)
            EXPECT_LE(block.layout()->lineAt(line).height(), tallest);
    }
}

// The spellings Qt reads a number in: QString::toDouble and toInt of an
// attribute, and of a CSS token once Qt's parser cut off its unit, read
// space around it, a sign, an exponent, "inf" and "nan", and what an entity
// stood for; a number too large reads as infinite.
const char *const ExtremeSpellings[] = {
    "9e6",     "9E6",      "+9e6",     "-9e6",        "1e308",      "-1e308",   "1e400",  " 9e6 ",
    "\t9e6\n", "&#57;e6",  "&#x39;e6", "&nbsp;9e6",   "9000000",    "-9000000", "9e6px",  "9e6PX",
    "9e6pt",   "9e6em",    "9e6ex",    "9e6%",        "9e6cm",      "-9e6px",   "+9e6px", "1e308px",
    "1e400px", "inf",      "-inf",     "+inf",        "INF",        "infpx",    "nan",    "NaN",
    "nanpx",   "&#110;an", "'9e6px'",  "&nbsp;9e6px", "9e6&#112;x", "9e+6px",   "9e-6",   "1e-400px",
};

// Every attribute and CSS property Qt reads, in every spelling of a number
// at its extremes: what Qt builds of what the gate lets through keeps each
// length within its bound, and lays out finite, no line past a page.
TEST_F(OutsideHtmlTest, ExtremeNumbersReachQtOnlyWithinTheirBounds)
{
    // A picture of one pixel, sized by what it holds where nothing else
    // sizes it.
    const QString onePixel = QString::fromStdString(hostilehtml::HugeScreenGif(1, 1));
    std::vector<std::pair<QString, QString>> bodies;
    for (const QString &element : outsidehtml::ElementsQtReads()) {
        const QString named =
            element == QLatin1String("img") ? QStringLiteral("img src=\"%1\"").arg(onePixel) : element;
        for (const QString &attribute : outsidehtml::AttributesQtReads(element)) {
            if (attribute == QLatin1String("style"))
                continue;
            QString body;
            for (const char *spelling : ExtremeSpellings) {
                QString value = QString::fromUtf8(spelling);
                value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
                const bool source = attribute == QLatin1String("src") || attribute == QLatin1String("source");
                body +=
                    placed(element,
                           QStringLiteral("<%1 %2=\"%3\">").arg(source ? element : named, attribute, value));
            }
            bodies.emplace_back(element + QLatin1Char(' ') + attribute, body);
        }
    }
    for (const QString &property : outsidehtml::CssPropertiesQtReads()) {
        QString styled;
        QString sheet = QStringLiteral("<style>");
        for (const char *spelling : ExtremeSpellings) {
            const QString css = property + QLatin1String(": ") + QString::fromUtf8(spelling);
            styled += QStringLiteral(
                          "<table style=\"%1\" cellpadding=\"2\"><tr><td style=\"%1\">cell</td></tr></table>"
                          "<ol style=\"%1\"><li style=\"%1\">item</li></ol>"
                          "<p style=\"%1\">a <span style=\"%1\">b</span></p><hr style=\"%1\">"
                          "<p><img src=\"%2\" style=\"%1\"></p>")
                          .arg(css, onePixel);
            sheet += QStringLiteral("p, td, li, table, img { %1 }").arg(css);
        }
        bodies.emplace_back(property, styled);
        bodies.emplace_back(property + QLatin1String(" in a style sheet"),
                            sheet +
                                QStringLiteral("</style><ol><li>item</li></ol><p>a</p>"
                                               "<table><tr><td>cell</td></tr></table><p><img src=\"%1\"></p>")
                                    .arg(onePixel));
    }
    for (const auto &[name, body] : bodies) {
        SCOPED_TRACE(name.toStdString());
        const Watchdog watchdog(std::chrono::seconds(120), "extreme numbers of " + name.toStdString());
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(body);
        ASSERT_FALSE(admitted.oversized());
        TextDocument document;
        document.setHtml(admitted.html());
        if (lengthsWithinBounds(document))
            expectLaidOutWithinAPage(document);
    }
}

// A number within its bound, in whatever spelling Qt reads, shows as Qt
// shows it without the gate, and reaches Qt only in the gate's own plain
// spelling; one Qt does not read is left out.
TEST_F(OutsideHtmlTest, NumbersWithinTheirBoundsReachQtInOnePlainSpelling)
{
    struct Spelled
    {
        const char *html;
        // What must not be in what passes.
        const char *gone;
    };
    const Spelled cases[] = {
        {"<p style=\"margin-top:1e1px\">x</p>", "e1"},
        {"<p style=\"margin-left:-1.5E1px\">x</p>", "E1"},
        {"<p style=\"margin-bottom:+12PX\">x</p>", "+"},
        {"<p style=\"line-height:1.50\">x</p>", "1.50"},
        {"<p style=\"font-size:1.2e1pt\">x</p>", "e1"},
        {"<p style=\"-qt-block-indent:2.0\">x</p>", "2.0"},
        {"<p style=\"text-indent:'2e1px'\">x</p>", "e1"},
        {"<p style=\"margin-top:.0001pt\">x</p>", ":.0"},
        {"<img src=\"pictures:a.png\" width=\" 2e1 \" height=\"+20\">", "e1"},
        {"<table cellpadding=\"&#50;\" border=\"1.50\" width=\" 5e1%\"><tr><td>x</td></tr></table>", "e1"},
        {"<table><tr><td colspan=\" +2\">x</td></tr><tr><td>a</td><td>b</td></tr></table>", "+"},
        {"<p><font size=\" +2\">x</font></p>", "+"},
        {"<p><font color=\"RED\">x</font></p>", "RED"},
        {"<table bgcolor=\"#FFEE00\"><tr><td>x</td></tr></table>", "FFEE00"},
        {"<p style=\"color:rgba(0, 0, 255, .5)\">x</p>", " .5"},
    };
    for (const Spelled &c : cases) {
        SCOPED_TRACE(c.html);
        const QString shown = expectShownAsWithoutTheGate(QLatin1String(c.html)).html();
        EXPECT_FALSE(shown.contains(QLatin1String(c.gone))) << shown.toStdString();
    }
}

// Every format Qt's own writer puts into HTML passes as Qt wrote it: what
// the gate keeps is read from the writer's output, not from its own tables.
TEST_F(OutsideHtmlTest, EveryFormatQtWritesPassesAsWritten)
{
    using Write = std::function<void(QTextCursor &)>;
    const auto characters = [](const std::function<void(QTextCharFormat &)> &set) -> Write {
        return [set](QTextCursor &cursor) {
            QTextCharFormat format;
            set(format);
            cursor.insertText(QStringLiteral("formatted words"), format);
        };
    };
    const auto block = [](const std::function<void(QTextBlockFormat &)> &set) -> Write {
        return [set](QTextCursor &cursor) {
            QTextBlockFormat format;
            set(format);
            cursor.insertBlock(format);
            cursor.insertText(QStringLiteral("a paragraph"));
        };
    };
    const auto table =
        [](const std::function<void(QTextTableFormat &, QTextTableCellFormat &)> &set) -> Write {
        return [set](QTextCursor &cursor) {
            QTextTableFormat format;
            QTextTableCellFormat cell;
            set(format, cell);
            QTextTable *written = cursor.insertTable(2, 2, format);
            written->cellAt(0, 0).setFormat(cell);
            written->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("cell"));
        };
    };
    struct Format
    {
        const char *name;
        Write write;
    };
    const Format formats[] = {
        {"family and size", characters([](QTextCharFormat &f) {
             f.setFontFamilies({QStringLiteral("Courier New"), QStringLiteral("Serif")});
             f.setFontPointSize(14);
         })},
        {"weight and italic", characters([](QTextCharFormat &f) {
             f.setFontWeight(QFont::DemiBold);
             f.setFontItalic(true);
         })},
        {"underline style and colour", characters([](QTextCharFormat &f) {
             f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
             f.setUnderlineColor(QColor(0xff, 0, 0));
         })},
        {"strike and overline", characters([](QTextCharFormat &f) {
             f.setFontStrikeOut(true);
             f.setFontOverline(true);
         })},
        {"spacing", characters([](QTextCharFormat &f) {
             f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
             f.setFontLetterSpacing(2);
             f.setFontWordSpacing(3);
         })},
        {"capitals and kerning", characters([](QTextCharFormat &f) {
             f.setFontCapitalization(QFont::SmallCaps);
             f.setFontKerning(false);
         })},
        {"raised",
         characters([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); })},
        {"colours", characters([](QTextCharFormat &f) {
             f.setForeground(QColor(0, 0x80, 0));
             f.setBackground(QColor(0xff, 0xee, 0));
         })},
        {"a link", characters([](QTextCharFormat &f) {
             f.setAnchor(true);
             f.setAnchorHref(QStringLiteral("https://example.org/?a=1&b=\"2\""));
             f.setAnchorNames({QStringLiteral("here")});
         })},
        {"alignment and margins", block([](QTextBlockFormat &f) {
             f.setAlignment(Qt::AlignJustify);
             f.setTopMargin(7);
             f.setBottomMargin(8);
             f.setLeftMargin(9);
             f.setRightMargin(10);
             f.setTextIndent(11);
             f.setIndent(2);
         })},
        {"fixed line height",
         block([](QTextBlockFormat &f) { f.setLineHeight(30, QTextBlockFormat::FixedHeight); })},
        {"proportional line height",
         block([](QTextBlockFormat &f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); })},
        {"page breaks", block([](QTextBlockFormat &f) {
             f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
         })},
        {"right to left", block([](QTextBlockFormat &f) { f.setLayoutDirection(Qt::RightToLeft); })},
        {"unbroken lines", block([](QTextBlockFormat &f) { f.setNonBreakableLines(true); })},
        {"a block background", block([](QTextBlockFormat &f) { f.setBackground(QColor(0xee, 0xee, 0xff)); })},
        {"a heading", block([](QTextBlockFormat &f) { f.setHeadingLevel(2); })},
        {"a ticked item",
         [](QTextCursor &cursor) {
             QTextBlockFormat item;
             item.setMarker(QTextBlockFormat::MarkerType::Checked);
             cursor.insertBlock(item);
             QTextListFormat list;
             list.setStyle(QTextListFormat::ListDisc);
             cursor.createList(list);
             cursor.insertText(QStringLiteral("done"));
         }},
        {"a numbered list",
         [](QTextCursor &cursor) {
             QTextListFormat list;
             list.setStyle(QTextListFormat::ListUpperRoman);
             list.setIndent(2);
             list.setNumberPrefix(QStringLiteral("("));
             list.setNumberSuffix(QStringLiteral(")"));
             cursor.insertList(list);
             cursor.insertText(QStringLiteral("first"));
         }},
        {"a rule",
         [](QTextCursor &cursor) {
             QTextBlockFormat rule;
             rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                              QTextLength(QTextLength::PercentageLength, 50));
             cursor.insertBlock(rule);
         }},
        {"a table's border, spacing and width", table([](QTextTableFormat &f, QTextTableCellFormat &) {
             f.setBorder(2);
             f.setBorderBrush(QColor(0xff, 0, 0));
             f.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
             f.setCellSpacing(3);
             f.setCellPadding(4);
             f.setWidth(QTextLength(QTextLength::PercentageLength, 80));
             f.setAlignment(Qt::AlignRight);
             f.setBackground(QColor(0xee, 0xff, 0xee));
             f.setBorderCollapse(true);
             f.setMargin(5);
         })},
        {"a cell's borders and padding", table([](QTextTableFormat &, QTextTableCellFormat &c) {
             c.setBackground(QColor(0xff, 0xee, 0xee));
             c.setTopPadding(3);
             c.setLeftPadding(4);
             c.setTopBorder(2);
             c.setTopBorderBrush(QColor(0, 0, 0xff));
             c.setTopBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
             c.setLeftBorder(1);
             c.setVerticalAlignment(QTextCharFormat::AlignBottom);
         })},
        {"a frame",
         [](QTextCursor &cursor) {
             QTextFrameFormat frame;
             frame.setBorder(2);
             frame.setMargin(6);
             frame.setPadding(3);
             frame.setWidth(QTextLength(QTextLength::FixedLength, 300));
             cursor.insertFrame(frame);
             cursor.insertText(QStringLiteral("framed"));
         }},
        {"a picture",
         [](QTextCursor &cursor) {
             QTextImageFormat picture;
             picture.setName(QStringLiteral("pictures:cat.png"));
             picture.setWidth(40);
             picture.setHeight(30);
             cursor.insertImage(picture, QTextFrameFormat::FloatRight);
         }},
    };
    for (const Format &format : formats) {
        SCOPED_TRACE(format.name);
        TextDocument written;
        QTextCursor cursor(&written);
        cursor.insertText(QStringLiteral("before "));
        format.write(cursor);
        expectShownAsWithoutTheGate(written.toHtml());
    }
}

// What Qt does not read is left out of what the gate lets through, without
// a word of the text, and leaving out what Qt ignores anyway simplifies
// nothing: the document is the one Qt builds from the body.
TEST_F(OutsideHtmlTest, WhatQtDoesNotReadIsLeftOut)
{
    struct Unread
    {
        const char *name;
        QString html;
        // What must not be in what passes.
        const char *gone;
    };
    const Unread cases[] = {
        // Elements Qt does not know: it shows their text as if their tags
        // were not there.
        {"section", QStringLiteral("<section><p>one</p></section><p>two</p>"), "section"},
        {"article", QStringLiteral("<article>one <b>two</b></article> three"), "article"},
        {"iframe", QStringLiteral("<p>a <iframe src=\"https://example.org/\">inner</iframe> b</p>"),
         "iframe"},
        {"form and input", QStringLiteral("<form action=\"x\"><input name=\"q\" value=\"v\"> text</form>"),
         "form"},
        {"input", QStringLiteral("<p>a<input type=\"text\" value=\"v\" />b</p>"), "input"},
        {"object", QStringLiteral("<object data=\"x.swf\"><param name=\"a\" value=\"b\">fallback</object>"),
         "object"},
        {"svg", QStringLiteral("<p><svg width=\"10\"><circle r=\"4\"/></svg>after</p>"), "svg"},
        {"math", QStringLiteral("<p>x <math><mi>y</mi></math> z</p>"), "math"},
        {"an office program's tags", QStringLiteral("<p>one<o:p></o:p></p><p>two<o:p>&nbsp;</o:p></p>"),
         "o:p"},
        {"an unknown close ends what it holds", QStringLiteral("<x-box><b>bold</x-box> plain"), "x-box"},
        {"an unknown element's style shows",
         QStringLiteral("<p>a <x-note style=\"color:#ff0000\">red</x-note> b</p>"), "x-note"},
        {"an unknown element's anchor and class",
         QStringLiteral(
             "<style>.c { font-weight: bold }</style><p>a <x-n id=\"here\" class=\"c\">b</x-n></p>"),
         "x-n"},
        {"a processing instruction",
         QStringLiteral("<?xml version=\"1.0\"?><html><body><p>text</p></body></html>"), "?xml"},
        {"a mail from an office program",
         QStringLiteral("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head><meta "
                        "http-equiv=Content-Type content=\"text/html; charset=utf-8\"><style><!--\n"
                        "p.MsoNormal {margin:0cm; font-size:11.0pt; font-family:\"Calibri\",sans-serif;}\n"
                        "--></style></head><body lang=DE link=\"#0563C1\" style='word-wrap:break-word'>"
                        "<div class=WordSection1><p class=MsoNormal>Hallo <b>Anna</b>,<o:p></o:p></p>"
                        "<p class=MsoNormal style='mso-margin-top-alt:auto'>Gru&szlig;<o:p>&nbsp;</o:p></p>"
                        "</div></body></html>"),
         "word-wrap"},
        // Attributes Qt does not read, or not on that element.
        {"event handlers", QStringLiteral("<p onclick=\"steal()\">a <b onmouseover=\"steal()\">b</b></p>"),
         "steal"},
        {"a picture's handler", QStringLiteral("<img src=\"pictures:cat.png\" onerror=\"steal()\">"),
         "steal"},
        {"a link's handler and target",
         QStringLiteral("<a href=\"https://example.org/\" target=\"_blank\" onfocus=\"steal()\">x</a>"),
         "steal"},
        {"data and language attributes", QStringLiteral("<p data-track=\"t1\" lang=\"de\">Wort</p>"),
         "data-track"},
        {"a width Qt reads only on some elements", QStringLiteral("<p width=\"300\">text</p>"), "width"},
        {"a list's start", QStringLiteral("<ol start=\"4\"><li>four</li></ol>"), "start"},
        {"a cell's nowrap", QStringLiteral("<table><tr><td nowrap>cell</td></tr></table>"), "nowrap"},
        {"an empty value", QStringLiteral("<p title=\"\" align=\"\">text</p>"), "title"},
        // CSS properties Qt does not read.
        {"positions", QStringLiteral("<p style=\"position:fixed; top:0; color:#ff0000\">text</p>"),
         "position"},
        {"display", QStringLiteral("<span style=\"display:none\">shown</span>"), "display"},
        {"a width in CSS", QStringLiteral("<p style=\"width:100px;font-weight:bold\">text</p>"), "width"},
        {"an office program's CSS",
         QStringLiteral(
             "<p style=\"mso-line-height-rule:exactly;font-family:&quot;Calibri&quot;,sans-serif\">x</p>"),
         "mso-"},
        {"rounded corners", QStringLiteral("<table style=\"border-radius:4px\"><tr><td>x</td></tr></table>"),
         "radius"},
        {"a style sheet's unknown properties",
         QStringLiteral(
             "<style>p { position: absolute; color: #00ff00 } td { display: none }</style><p>text</p>"),
         "position"},
        {"CSS comments", QStringLiteral("<p style=\"/* note */ color:#ff0000\">x</p>"), "note"},
        // Comments and declarations.
        {"a comment", QStringLiteral("<p>a<!-- a hidden note --> b</p>"), "hidden note"},
        {"a comment in preformatted text", QStringLiteral("<pre>a <!-- hidden note -->\n  b</pre>"),
         "hidden note"},
        {"a document type", QStringLiteral("<!DOCTYPE html><html><body><p>x</p></body></html>"), "DOCTYPE"},
        {"a comment around a style sheet",
         QStringLiteral("<style><!-- p { color: #ff0000 } --></style><p>x</p>"), "<!--"},
        // Style sheets: an import the document would not load, and what
        // follows a rule of media where Qt stops reading the sheet.
        {"an import from the web",
         QStringLiteral("<style>@import url(https://example.org/a.css);\n"
                        "@import \"https://example.org/b.css\"; p { color: #ff0000 }</style><p>x</p>"),
         "example.org"},
        {"a media query",
         QStringLiteral("<style>p { color: #ff0000 }\n@media (max-width: 600px) { p { color: #00ff00 } }\n"
                        "b { color: #0000ff }</style><p>x <b>y</b></p>"),
         "max-width"},
        {"media with a query",
         QStringLiteral(
             "<style>b { color: #0000ff }\n@media all and (max-width: 600px) { b { color: #00ff00 } }"
             "</style><p>x <b>y</b></p>"),
         "max-width"},
        // Values written back as Qt read them.
        {"a single-quoted value Qt does not decode",
         QStringLiteral("<a href='x?a=1&amp;b=\"2\"' onclick='steal()'>x</a>"), "steal"},
        {"an unquoted value", QStringLiteral("<a href=x?a=1&amp;b=2 onclick=steal()>x</a>"), "steal"},
    };
    for (const Unread &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = expectShownAsWithoutTheGate(c.html).html();
        EXPECT_FALSE(shown.contains(QLatin1String(c.gone), Qt::CaseInsensitive)) << shown.toStdString();
    }
}

// Where a bound gives way, only what passes it changes: the rest of the
// text keeps its structure and every word.
TEST_F(OutsideHtmlTest, PastABoundOnlyWhatPassesItChanges)
{
    const QString list = QStringLiteral("<ol>") + repeated("<li>item</li>", 2500) + QStringLiteral("</ol>");
    const outsidehtml::AdmittedHtml items = outsidehtml::Admit(list + QStringLiteral("<p><b>after</b></p>"));
    ASSERT_TRUE(items.simplified());
    TextDocument shown;
    shown.setHtml(items.html());
    int listed = 0;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
        listed += block.textList() && block.text() == QLatin1String("item") ? 1 : 0;
    EXPECT_EQ(listed, 2500);
    EXPECT_TRUE(items.html().endsWith(QStringLiteral("<p><b>after</b></p>")));

    // A clamped length keeps the tag's other attributes Qt reads.
    const outsidehtml::AdmittedHtml picture = outsidehtml::Admit(
        QStringLiteral("<img src=\"pictures:a.png\" width=\"20\" height=\"9000000\" onload=\"x\">"));
    EXPECT_EQ(picture.html(), QStringLiteral("<img src=\"pictures:a.png\" width=\"20\" height=\"16384\">"));

    // A page's column beside its sidebar, in a sheet: a margin that leaves
    // a long text no room in the narrowest pane goes, and only it.
    const QString page = QStringLiteral("<style>div.column{margin-left:280px;color:#0000c0} "
                                        "p.note{color:#c00000} pre{font-family:serif}</style>"
                                        "<div class=\"column\">beside</div><p class=\"note\">after</p>"
                                        "<pre>code</pre>") +
                         repeated("<p>words of the column's long text</p>", 8000);
    const outsidehtml::AdmittedHtml column = outsidehtml::Admit(page);
    EXPECT_TRUE(column.simplified());
    TextDocument laid;
    laid.setHtml(column.html());
    const QTextBlock beside = laid.begin();
    ASSERT_EQ(beside.text(), QStringLiteral("beside"));
    EXPECT_LT(beside.blockFormat().leftMargin(), outsidehtml::NarrowestText);
    const auto colour = [](const QTextBlock &block) {
        return block.begin().fragment().charFormat().foreground().color();
    };
    EXPECT_EQ(colour(beside), QColor(0x00, 0x00, 0xc0));
    const QTextBlock note = beside.next();
    ASSERT_EQ(note.text(), QStringLiteral("after"));
    EXPECT_EQ(colour(note), QColor(0xc0, 0x00, 0x00));
    const QTextBlock code = note.next();
    ASSERT_EQ(code.text(), QStringLiteral("code"));
    EXPECT_EQ(code.begin().fragment().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("serif")});
}

// Past the changes of format a block may make, the inline elements side by
// side that follow are flattened to their text: every letter stays, in its
// order, and where two of them met the text may break once a narrow line's
// worth of letters ran without a break, so that Qt lays the flattened text
// out as it does words, not as one word it must break anywhere.
TEST_F(OutsideHtmlTest, FlattenedChangesOfFormatBreakWhereTheyMet)
{
    const char *const elements[] = {"b", "span", "a", "font", "sub", "code", "nobr", "u"};
    for (const char *element : elements) {
        SCOPED_TRACE(element);
        const QString piece = QStringLiteral("<%1>%2%3</%1>").arg(QLatin1String(element));
        // The first elements keep their formats, words apart; those past
        // the bound run on as one word.
        QString html;
        for (int number = 0; number < 512; ++number)
            html += piece.arg(QStringLiteral("w")).arg(number) + QLatin1Char(' ');
        for (int number = 0; number < 2000; ++number)
            html += piece.arg(QStringLiteral("x")).arg(number);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_TRUE(admitted.simplified());
        TextDocument shown;
        shown.setHtml(admitted.html());
        TextDocument written;
        written.setHtml(html);
        EXPECT_EQ(shown.toPlainText().remove(QChar(0x200b)), written.toPlainText());
        // A line of the narrowest pane holds about 20 letters.
        EXPECT_LE(longestRun(shown), 32);
    }
}

// ---- Pages other projects wrote ----

// What a document shows, as a reader sees it: its blocks, their margins
// and their text, the lists they are items of, and its tables with their
// cells and spans.
void describe(const QTextFrame *frame, QString &shown);

void describeBlock(const QTextBlock &block, QString &shown)
{
    if (const QTextList *list = block.textList())
        shown += QStringLiteral("[item of a list %1, indent %2]")
                     .arg(list->format().style())
                     .arg(list->format().indent());
    const QTextBlockFormat format = block.blockFormat();
    shown += QStringLiteral("[margins %1 %2 %3 %4, indent %5]")
                 .arg(format.leftMargin())
                 .arg(format.topMargin())
                 .arg(format.rightMargin())
                 .arg(format.bottomMargin())
                 .arg(format.indent());
    shown += block.text() + QLatin1Char('\n');
}

void describeFrameOrTable(const QTextFrame *frame, QString &shown)
{
    const auto *table = qobject_cast<const QTextTable *>(frame);
    if (!table) {
        shown += QStringLiteral("[frame]");
        describe(frame, shown);
        shown += QStringLiteral("[end of frame]");
        return;
    }
    shown += QStringLiteral("[table of %1 x %2]").arg(table->rows()).arg(table->columns());
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            shown += QStringLiteral("[cell %1, %2 spanning %3 x %4]")
                         .arg(row)
                         .arg(column)
                         .arg(cell.rowSpan())
                         .arg(cell.columnSpan());
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame())
                    describeFrameOrTable(it.currentFrame(), shown);
                else
                    describeBlock(it.currentBlock(), shown);
            }
        }
    shown += QStringLiteral("[end of table]");
}

void describe(const QTextFrame *frame, QString &shown)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            describeFrameOrTable(it.currentFrame(), shown);
        else
            describeBlock(it.currentBlock(), shown);
    }
}

QString shownOf(const QString &html)
{
    TextDocument document;
    document.setHtml(html);
    QString shown;
    describe(document.rootFrame(), shown);
    return shown;
}

// A page as its project wrote it passes unsimplified unless the gate changed
// what it shows: a page marked simplified shows other blocks, lists, tables,
// cells or text than Qt shows without the gate.
void expectSimplifiedOnlyWhereShownOtherwise(const std::string &body, const outsidehtml::AdmittedHtml &gated)
{
    if (gated.simplified()) {
        EXPECT_FALSE(shownOf(gated.html()) == shownOf(htmlbody::Decode(body)))
            << "marked simplified, yet shows as written";
    }
}

// Pages of the shapes other projects' documents take, made for these tests:
// a generated manual with its style sheet, a reference page of navigation
// and layout tables, a converted manual with comments, meta data and a menu
// table, a page written by hand in capitals with its paragraphs and items
// left open, a head of more links than inline elements nest (Qt nests each
// in the one before until the head closes), and a site laid out in tables
// nested past the bound.
TEST_F(OutsideHtmlTest, WrittenPagesAreSimplifiedOnlyWhereTheyShowOtherwise)
{
    const struct
    {
        const char *page;
        bool simplified;
    } cases[] = {
        {"manual.html", false},      {"reference.html", false},  {"texinfo.html", false},
        {"handwritten.html", false}, {"linkedhead.html", false}, {"layouttables.html", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        QFile file(QStringLiteral(":/writtenpages/") + QLatin1String(c.page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string body = file.readAll().toStdString();
        const outsidehtml::AdmittedHtml gated = outsidehtml::AdmitBody(body);
        EXPECT_FALSE(gated.oversized());
        EXPECT_EQ(gated.simplified(), c.simplified);
        expectSimplifiedOnlyWhereShownOtherwise(body, gated);
        // What passes unsimplified, Qt reads as it reads the page.
        if (!c.simplified) {
            EXPECT_TRUE(documentHtml(gated.html()) == documentHtml(htmlbody::Decode(body)));
        }
    }
}

// The same over the HTML pages the packages of this machine installed:
// manuals and notes that other projects wrote for a browser, not for this
// gate. What it finds depends on the machine, so it runs by hand only:
//   gui_text_tests --gtest_also_run_disabled_tests --gtest_filter='*InstalledPages*'
TEST_F(OutsideHtmlTest, DISABLED_InstalledPagesAreSimplifiedOnlyWhereTheyShowOtherwise)
{
    QStringList pages;
    QDirIterator found(QStringLiteral("/usr/share"), {QStringLiteral("*.html"), QStringLiteral("*.htm")},
                       QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (found.hasNext())
        pages << found.next();
    pages.sort();
    int admitted = 0;
    QStringList simplified;
    for (const QString &path : pages) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string body = file.readAll().toStdString();
        const outsidehtml::AdmittedHtml gated = outsidehtml::AdmitBody(body);
        if (gated.oversized())
            continue;
        ++admitted;
        expectSimplifiedOnlyWhereShownOtherwise(body, gated);
        if (gated.simplified())
            simplified << path;
    }
    std::cout << admitted << " pages read, " << simplified.size() << " of them simplified:\n"
              << simplified.join(QLatin1Char('\n')).toStdString() << std::endl;
}

// ---- What this client's editor makes ----

class EditorRoundTripTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        Settings::instance().setPictureDirectories({});
    }

    void type(const QString &text)
    {
        m_editor->setFocus();
        QTest::keyClicks(m_editor, text);
    }

    void enter() { QTest::keyClick(m_editor, Qt::Key_Return); }

    // A table through Insert Table and its dialog, the caret left in its
    // first cell.
    void insertTable(int rows, int columns)
    {
        ModalDialogHelper helper;
        helper.run([rows, columns](QWidget *modal) {
            auto *dialog = qobject_cast<InsertTableDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->getRowsSpinBox()->setValue(rows);
            dialog->getColumnsSpinBox()->setValue(columns);
        });
        helper.pressButton(QStringLiteral("OK"));
        const int at = m_editor->textCursor().position();
        m_editor->insertTable();
        EXPECT_TRUE(helper.waitUntilDone());
        // Into the first cell, as a click there would put it.
        for (int position = at; position <= at + 8; ++position) {
            QTextCursor inside(m_editor->document());
            inside.setPosition(position);
            QTextTable *table = inside.currentTable();
            if (table && table->firstPosition() > at) {
                m_editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
                return;
            }
        }
        ADD_FAILURE() << "no table inserted";
    }

    // One word typed in each cell of the caret's table.
    void fillCells(const QString &word)
    {
        QTextTable *table = m_editor->textCursor().currentTable();
        ASSERT_NE(table, nullptr);
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                m_editor->setTextCursor(table->cellAt(row, column).firstCursorPosition());
                type(word + QString::number(row * table->columns() + column + 1));
            }
    }

    void insertPicture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = m_folder.filePath(QStringLiteral("picture%1.png").arg(++m_pictures));
        ASSERT_TRUE(image.save(path, "PNG"));
        ModalDialogHelper helper;
        chooseFile(helper, path);
        m_editor->insertPicture();
        EXPECT_TRUE(helper.waitUntilDone());
    }

    QTemporaryDir m_folder;
    int m_pictures = 0;
};

// Documents built with the editor's own actions open unsimplified, as the
// very document that was saved (an editor saves nothing the user did not
// edit, so the stored bytes stay as they were); and what the editor writes
// of them again opens the same way.
TEST_F(EditorRoundTripTest, WhatTheEditorMakesOpensAndSavesUnchanged)
{
    const struct
    {
        const char *name;
        std::function<void()> build;
        // How deep the tables nest that the editor built.
        int tableDepth;
        // Qt writes the document again as it wrote it before: what the
        // editor saves unedited is then byte for byte what was saved.
        bool writtenAgainAsWritten;
    } cases[] = {
        {"a 2 x 2 table in a 2 x 2 table",
         [this] {
             type(QStringLiteral("Plan"));
             enter();
             insertTable(2, 2);
             type(QStringLiteral("outer"));
             insertTable(2, 2);
             fillCells(QStringLiteral("inner"));
         },
         2, false},
        {"tables four deep",
         [this] {
             for (int level = 1; level <= 4; ++level) {
                 type(QStringLiteral("level%1").arg(level));
                 insertTable(2, 2);
             }
             fillCells(QStringLiteral("deepest"));
         },
         4, false},
        {"a long list",
         [this] {
             m_editor->insertTextListDecimal();
             for (int item = 1; item <= 300; ++item) {
                 type(QStringLiteral("item %1").arg(item));
                 enter();
             }
         },
         0, false},
        {"lists in lists",
         [this] {
             m_editor->insertTextListDisc();
             type(QStringLiteral("first"));
             for (int level = 0; level < 6; ++level) {
                 enter();
                 m_editor->insertTextListCircle();
                 type(QStringLiteral("level%1").arg(level));
             }
         },
         0, false},
        {"pictures",
         [this] {
             type(QStringLiteral("A photograph: "));
             insertPicture(1600, 1200);
             enter();
             insertTable(1, 2);
             insertPicture(40, 30);
             m_editor->insertIcon(QStringLiteral(":/texttests/star.svg"));
         },
         1, false},
        {"formats, a rule and indents",
         [this] {
             type(QStringLiteral("Heading"));
             select(0, 7);
             m_editor->formatBold(true);
             m_editor->formatFontSize(QStringLiteral("24"));
             m_editor->formatFont(QStringLiteral("Georgia"));
             m_editor->formatFontColor(QStringLiteral("#205090"));
             m_editor->moveCursor(QTextCursor::End);
             enter();
             m_editor->formatItalic(true);
             m_editor->formatUnderline(true);
             type(QStringLiteral("some words"));
             m_editor->formatIncreaseIndent();
             m_editor->formatIncreaseIndent();
             enter();
             m_editor->insertHorizontalRuler();
             type(QStringLiteral("after the rule"));
         },
         0, true},
        {"a paragraph of 40 KB",
         [this] {
             type(QStringLiteral("Notes: "));
             m_editor->textCursor().insertText(QStringLiteral("words typed on ").repeated(2700));
             type(QStringLiteral("end"));
         },
         0, true},
        {"600 lines ended by Shift+Return",
         [this] {
             for (int line = 1; line <= 600; ++line) {
                 m_editor->textCursor().insertText(
                     QStringLiteral("Line %1 of a list of things to remember, one a line").arg(line));
                 QTest::keyClick(m_editor, Qt::Key_Return, Qt::ShiftModifier);
             }
             type(QStringLiteral("last"));
         },
         0, true},
        {"one paragraph up to the body limit",
         [this] {
             type(QStringLiteral("Minutes: "));
             m_editor->textCursor().insertText(QStringLiteral("word ").repeated(200000));
         },
         0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QString());
        c.build();
        EXPECT_EQ(hostilehtml::TableDepth(m_editor->document()->rootFrame()), c.tableDepth);
        const QString written = m_editor->document()->toHtml();
        const outsidehtml::AdmittedHtml admitted = outsidehtml::AdmitBody(written.toStdString());
        EXPECT_FALSE(admitted.oversized());
        EXPECT_FALSE(admitted.simplified());
        EXPECT_TRUE(documentHtml(admitted.html()) == documentHtml(written));
        // Opened in the editor as a document opens, and written out again
        // as a save writes it, it is byte for byte what was saved, and
        // passes as written again.
        m_editor->showBody(admitted);
        EXPECT_FALSE(m_editor->isReadOnly());
        const QString saved = m_editor->document()->toHtml();
        EXPECT_TRUE(saved == documentHtml(written));
        if (c.writtenAgainAsWritten) {
            EXPECT_TRUE(saved == written);
        }
        const outsidehtml::AdmittedHtml reopened = outsidehtml::Admit(saved);
        EXPECT_FALSE(reopened.simplified());
        EXPECT_TRUE(documentHtml(reopened.html()) == documentHtml(saved));
    }
}

} // namespace

// The owner's own text up to the body limit, written into the editor and
// saved as the editor saves it, opens again editable wherever Qt breaks its
// lines; where Qt finds no place to end a line in a run, the run is broken
// into lines, and the notice says so, not that its structure was nested.
TEST_F(EditorRoundTripTest, TheOwnersTextAtTheLimitOpensForWhatItHolds)
{
    using Simplified = outsidehtml::AdmittedHtml::Simplified;
    const QString acute(QChar(0xe9));
    const QString euro(QChar(0x20ac));
    const struct
    {
        const char *name;
        // What is written first; then the fill again and again up to the
        // limit.
        QString start;
        QString fill;
        Simplified simplified;
    } cases[] = {
        {"300,000 \u00e9, 100,000 \u20ac and a, in one paragraph",
         acute.repeated(300000) + euro.repeated(100000), QStringLiteral("a"), Simplified::RunsBroken},
        {"\u20ac signs, which Qt breaks between", QString(), euro, Simplified::No},
        {"words of 1,000 \u00e9, in one paragraph", (acute.repeated(1000) + QLatin1Char(' ')).repeated(300),
         acute + QLatin1Char(' '), Simplified::No},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_editor->clear();
        m_editor->textCursor().insertText(c.start);
        // An empty paragraph is written otherwise than one with text.
        const qsizetype fillBytes = c.fill.toUtf8().size();
        for (qsizetype room = outsidehtml::BodyLimit - m_editor->toHtml().toUtf8().size(); room >= fillBytes;
             room = outsidehtml::BodyLimit - m_editor->toHtml().toUtf8().size())
            m_editor->textCursor().insertText(c.fill.repeated(int(room / fillBytes)));
        const QString saved = m_editor->toHtml();
        ASSERT_LE(saved.toUtf8().size(), outsidehtml::BodyLimit);
        ASSERT_GT(saved.toUtf8().size(), outsidehtml::BodyLimit - fillBytes);
        const Watchdog watchdog(std::chrono::seconds(120), std::string("opening ") + c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(saved);
        EXPECT_EQ(admitted.simplification(), c.simplified);
        m_editor->showBody(admitted);
        EXPECT_EQ(m_editor->isReadOnly(), c.simplified != Simplified::No);
        const QString notice = admissionnotice::Of(admitted);
        if (c.simplified == Simplified::No) {
            EXPECT_TRUE(notice.isEmpty());
            EXPECT_TRUE(documentHtml(admitted.html()) == documentHtml(saved));
        } else {
            EXPECT_EQ(notice.startsWith(QStringLiteral("Simplified to open")), true);
            EXPECT_FALSE(notice.contains(QStringLiteral("nested")));
        }
        m_editor->setReadOnly(false);
    }
}
