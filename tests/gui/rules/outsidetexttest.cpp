// Text from other users in boxes, labels, lists and titles: shown as the
// characters it holds, and kept from reordering what surrounds it.
#include "gui/rules/outsidetext.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "gui/abstractpanelistwidget.h"
#include "gui/abstractpanetreeview.h"
#include "gui/abstractpanetreewidget.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/list/isolatingitemdelegate.h"
#include "support/paintedrow.h"
#include "support/shownlabeltext.h"

namespace {

// Where, left to right, the character at `index` of `text` is drawn.
qreal xOf(const QString &text, int index)
{
    QTextLayout layout(text);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.cursorToX(index);
}

} // namespace

TEST(OutsideTextTest, BoxesAndLabelsShowTheTextAsTyped)
{
    for (const QString &typed : MarkupLikeTexts() + QStringList{QStringLiteral("two  spaces\nand a line")}) {
        SCOPED_TRACE(typed.toStdString());
        QLabel label;
        outsidetext::SetText(label, typed);
        EXPECT_EQ(ShownLabelText(label), typed);

        QMessageBox box;
        outsidetext::SetText(box, typed);
        outsidetext::SetInformativeText(box, typed);
        EXPECT_EQ(ShownBoxText(box), typed);
        EXPECT_EQ(ShownInformativeText(box), typed);
        EXPECT_EQ(ShownToolTip(outsidetext::ToolTip(typed)), typed);
    }
    QMessageBox box;
    outsidetext::SetInformativeText(box, QString());
    EXPECT_TRUE(box.informativeText().isEmpty());
}

// "gnp.exe" after a right-to-left override shows as "exe.png"; isolated, the
// override turns only the name itself, and what follows keeps its place.
TEST(OutsideTextTest, AnIsolatedNameReordersOnlyItself)
{
    const QString name = QChar(0x202E) + QStringLiteral("gnp.exe");
    const QString bare = name + QStringLiteral(" [server]");
    const QString isolated = outsidetext::Isolated(name) + QStringLiteral(" [server]");
    // Overridden, "[server]" is turned round: its opening bracket is drawn
    // right of its closing one.
    EXPECT_GT(xOf(bare, bare.indexOf(QLatin1Char('['))), xOf(bare, bare.indexOf(QLatin1Char(']'))));
    EXPECT_LT(xOf(isolated, isolated.indexOf(QLatin1Char('['))),
              xOf(isolated, isolated.indexOf(QLatin1Char(']'))));
    // The override itself is dropped: the name shows as the characters it holds.
    EXPECT_EQ(outsidetext::Isolated(name).mid(1).chopped(1), QStringLiteral("gnp.exe"));

    // The lists isolate what they paint and keep the item's data as it is.
    IsolatingItemDelegate delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(name));
    EXPECT_EQ(delegate.displayText(model.item(0)->text(), QLocale()), outsidetext::Isolated(name));
    EXPECT_EQ(model.item(0)->text(), name);
    EXPECT_TRUE(delegate.displayText(QString(), QLocale()).isEmpty());
}

// A list's rows and a table's columns are sized to what is painted: the
// isolated text, bounded, whatever marks the name holds.
TEST(OutsideTextTest, AListSizesAnItemAsItsIsolatedText)
{
    const QString texts[] = {
        QStringLiteral("Last, First"),
        QChar(0x202E) + QStringLiteral("gnp.exe"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD 123 abc, \u05D0"),
        QChar(0x2067) + QStringLiteral("open isolate ") + QChar(0x202B) + QStringLiteral("embedding"),
        QStringLiteral("2024-03-05 10:11:12"),
        QString(3 * outsidetext::MaxShownUnits, QLatin1Char('W')),
    };
    IsolatingItemDelegate delegate;
    QStyledItemDelegate painted;
    QStandardItemModel model;
    QStyleOptionViewItem option;
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        model.clear();
        model.appendRow({new QStandardItem(text), new QStandardItem(outsidetext::Isolated(text))});
        const QSize measured = delegate.sizeHint(option, model.index(0, 0));
        EXPECT_EQ(measured, painted.sizeHint(option, model.index(0, 1)));
        // Measuring leaves the painted text isolated.
        EXPECT_EQ(delegate.displayText(text, QLocale()), outsidetext::Isolated(text));
    }
}

namespace {

// The laid-out span of [from, to) of `text`: its leftmost and rightmost edge.
std::pair<qreal, qreal> spanOf(const QString &text, int from, int to)
{
    qreal left = xOf(text, from);
    qreal right = left;
    for (int i = from; i <= to; ++i) {
        left = std::min(left, xOf(text, i));
        right = std::max(right, xOf(text, i));
    }
    return {left, right};
}

// The characters of `part`, left to right, are drawn in the order they are
// typed: nothing has turned it round.
bool readsLeftToRight(const QString &text, const QString &part)
{
    const int at = static_cast<int>(text.lastIndexOf(part));
    for (int i = at; i + 1 < at + part.size(); ++i)
        if (xOf(text, i) >= xOf(text, i + 1))
            return false;
    return at >= 0;
}

} // namespace

// A name's own marks, whatever they are, stay inside it: isolated one by
// one, each name keeps its place in the list, and the label after the list
// (a title's "[server]", a header's "Cc:") keeps its own order.
TEST(OutsideTextTest, HostileNamesReorderNeitherTheirNeighboursNorTheLabelsAfterThem)
{
    const QChar pdi(0x2069);
    const struct
    {
        const char *name;
        QString hostile;
    } cases[] = {
        {"right-to-left override", QChar(0x202E) + QStringLiteral("evil")},
        {"isolate closed early", QStringLiteral("evil") + pdi + QChar(0x202E) + QStringLiteral("rest")},
        {"closes twice", QStringLiteral("ev") + pdi + pdi + QChar(0x202E) + QStringLiteral("il")},
        {"left-to-right embedding", QChar(0x202A) + QStringLiteral("evil")},
        {"right-to-left embedding", QChar(0x202B) + QStringLiteral("evil")},
        {"pop without a push", QStringLiteral("ev") + QChar(0x202C) + QStringLiteral("il")},
        {"left-to-right override", QChar(0x202D) + QStringLiteral("\u05D0\u05D1evil")},
        {"left-to-right isolate left open", QChar(0x2066) + QStringLiteral("\u05D0\u05D1")},
        {"right-to-left isolate left open", QChar(0x2067) + QStringLiteral("evil")},
        {"first-strong isolate left open", QChar(0x2068) + QStringLiteral("\u05D0evil")},
        {"right-to-left name", QStringLiteral("\u05D0\u05D1\u05D2 1")},
    };
    const QString after = QStringLiteral("; Cc: [server]");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString isolated = outsidetext::Isolated(c.hostile);
        // No embedding or override mark survives, and the isolates pair up.
        int depth = 0;
        for (const QChar ch : isolated) {
            EXPECT_FALSE(ch.unicode() >= 0x202A && ch.unicode() <= 0x202E) << c.name;
            if (ch.unicode() >= 0x2066 && ch.unicode() <= 0x2068)
                ++depth;
            if (ch == pdi) {
                EXPECT_GE(--depth, 0);
            }
        }
        EXPECT_EQ(depth, 0);

        // Each of three names, the hostile one in the middle, stays in its place.
        const QStringList names = {QStringLiteral("Alpha"), c.hostile, QStringLiteral("Omega")};
        const QString line = outsidetext::IsolatedNames(names, QStringLiteral("; ")) + after;
        const int alpha = static_cast<int>(line.indexOf(QStringLiteral("Alpha")));
        const int omega = static_cast<int>(line.indexOf(QStringLiteral("Omega")));
        const auto alphaSpan = spanOf(line, alpha, alpha + 5);
        const auto omegaSpan = spanOf(line, omega, omega + 5);
        const auto middle = spanOf(line, alpha + 6, omega - 1);
        EXPECT_LE(alphaSpan.second, middle.first + 0.5);
        EXPECT_LE(middle.second, omegaSpan.first + 0.5);
        EXPECT_TRUE(readsLeftToRight(line, QStringLiteral("Omega")));
        EXPECT_TRUE(readsLeftToRight(line, after));
        const QString title = isolated + QStringLiteral(" [server]");
        EXPECT_TRUE(readsLeftToRight(title, QStringLiteral(" [server]")));
        // Isolating twice, as a list cell of joined names is, keeps each name's isolate.
        const QString cell = outsidetext::Isolated(outsidetext::IsolatedNames(names, QStringLiteral("; ")));
        EXPECT_EQ(cell.mid(1).chopped(1), outsidetext::IsolatedNames(names, QStringLiteral("; ")));
    }
}

// A name in a sentence: isolated in both forms, escaped only where the
// sentence is rich text; in rich text the reader sees the name as typed, and
// the words after it keep their order.
TEST(OutsideTextTest, ANameInASentenceIsIsolatedAndEscapedForRichText)
{
    const QString name = QStringLiteral("<b>Ann</b> ") + QChar(0x202E) + QStringLiteral("%2 Lee");
    const QString isolated = outsidetext::Isolated(name);
    EXPECT_EQ(outsidetext::Name(name, Qt::PlainText), isolated);
    EXPECT_EQ(outsidetext::Name(name, Qt::RichText), isolated.toHtmlEscaped());

    const QString sentence = QStringLiteral("The key that grants %1 access to %2.")
                                 .arg(outsidetext::Name(name, Qt::RichText), QStringLiteral("Plan"));
    QTextDocument shown;
    shown.setHtml(sentence);
    const QString read = shown.toPlainText();
    EXPECT_EQ(read, QStringLiteral("The key that grants %1 access to Plan.").arg(isolated));
    EXPECT_TRUE(readsLeftToRight(read, QStringLiteral(" access to Plan.")));
}

namespace {

const QChar CombiningAcute(0x0301);
const QChar EnclosingCircle(0x20DD);

QString marks(QChar mark, int count)
{
    return QString(count, mark);
}

// `count` lines of `line`, each ended by `brk` but the last.
QString lines(const QString &line, int count, const QString &brk = QStringLiteral("\n"))
{
    return (line + brk).repeated(count - 1) + line;
}

// The longest run of marks on one character in `text`.
int longestMarkRun(const QString &text)
{
    int longest = 0;
    int run = 0;
    for (const QChar c : text) {
        run = c.isMark() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// What is shown of a name, subject or description is bounded in length, in
// lines and in the marks one character carries; ordinary text is shown as it
// is.
TEST(OutsideTextTest, BoundedKeepsOrdinaryTextAndCutsTheRest)
{
    const qsizetype limit = outsidetext::MaxShownUnits;
    const int maxLines = outsidetext::MaxShownLines;
    const QString a = QStringLiteral("a");
    const int maxMarks = outsidetext::MaxMarksPerCharacter;
    const QString cut(outsidetext::CutMark);
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct
    {
        const char *name;
        QString text;
        QString shown;
    } cases[] = {
        {"a short name", QStringLiteral("Plan"), QStringLiteral("Plan")},
        {"empty", QString(), QString()},
        {"at the length", QString(limit, QLatin1Char('a')), QString(limit, QLatin1Char('a'))},
        {"one over the length", QString(limit + 1, QLatin1Char('a')), QString(limit, QLatin1Char('a')) + cut},
        {"far over the length", QString(200000, QLatin1Char('a')), QString(limit, QLatin1Char('a')) + cut},
        {"a surrogate pair across the length", QString(limit - 1, QLatin1Char('a')) + face,
         QString(limit - 1, QLatin1Char('a')) + cut},
        {"a letter with its marks up to the bound", QStringLiteral("e") + marks(CombiningAcute, maxMarks),
         QStringLiteral("e") + marks(CombiningAcute, maxMarks)},
        {"a letter with one mark too many",
         QStringLiteral("e") + marks(CombiningAcute, maxMarks + 1) + QStringLiteral("x"),
         QStringLiteral("e") + marks(CombiningAcute, maxMarks) + QStringLiteral("x")},
        {"one letter and 300,000 marks", QStringLiteral("e") + marks(CombiningAcute, 300000),
         QStringLiteral("e") + marks(CombiningAcute, maxMarks)},
        {"each letter its own marks", (QStringLiteral("e") + marks(CombiningAcute, 40)).repeated(3),
         (QStringLiteral("e") + marks(CombiningAcute, maxMarks)).repeated(3)},
        {"enclosing marks", QStringLiteral("1") + marks(EnclosingCircle, 50),
         QStringLiteral("1") + marks(EnclosingCircle, maxMarks)},
        {"marks with no letter", marks(CombiningAcute, 100), marks(CombiningAcute, maxMarks)},
        {"decomposed Vietnamese", QStringLiteral("Tie\u0302\u0301ng Vie\u0323\u0302t"),
         QStringLiteral("Tie\u0302\u0301ng Vie\u0323\u0302t")},
        {"many marks, then a long name",
         QStringLiteral("e") + marks(CombiningAcute, 5000) + QString(2000, QLatin1Char('b')),
         QStringLiteral("e") + marks(CombiningAcute, maxMarks) +
             QString(limit - 1 - maxMarks, QLatin1Char('b')) + cut},
        {"at the line bound", lines(a, maxLines), lines(a, maxLines)},
        {"one line too many", lines(a, maxLines + 1), lines(a, maxLines) + cut},
        {"a break after the last line", lines(a, maxLines) + QStringLiteral("\n"), lines(a, maxLines) + cut},
        {"500,000 one-letter lines", lines(a, 500000), lines(a, maxLines) + cut},
        {"500,000 empty lines", QString(500000, QLatin1Char('\n')),
         QString(maxLines - 1, QLatin1Char('\n')) + cut},
        {"carriage return and line feed, two breaks each", lines(a, maxLines / 2, QStringLiteral("\r\n")),
         lines(a, maxLines / 2, QStringLiteral("\r\n"))},
        {"carriage return and line feed past the bound", lines(a, 1000, QStringLiteral("\r\n")),
         lines(a, maxLines / 2, QStringLiteral("\r\n")) + QStringLiteral("\r") + cut},
        {"carriage returns alone", lines(a, 1000, QStringLiteral("\r")),
         lines(a, maxLines, QStringLiteral("\r")) + cut},
        {"line feed then carriage return, two breaks", lines(a, 1000, QStringLiteral("\n\r")),
         lines(a, maxLines / 2, QStringLiteral("\n\r")) + QStringLiteral("\n") + cut},
        {"vertical tabs", lines(a, 1000, QStringLiteral("\v")),
         lines(a, maxLines, QStringLiteral("\v")) + cut},
        {"form feeds", lines(a, 1000, QStringLiteral("\f")), lines(a, maxLines, QStringLiteral("\f")) + cut},
        {"next-line characters", lines(a, 1000, QString(QChar(0x0085))),
         lines(a, maxLines, QString(QChar(0x0085))) + cut},
        {"line separators", lines(a, 1000, QString(QChar::LineSeparator)),
         lines(a, maxLines, QString(QChar::LineSeparator)) + cut},
        {"paragraph separators", lines(a, 1000, QString(QChar::ParagraphSeparator)),
         lines(a, maxLines, QString(QChar::ParagraphSeparator)) + cut},
        {"tabs break no line", lines(a, 1000, QStringLiteral("\t")),
         lines(a, 1000, QStringLiteral("\t")).left(limit) + cut},
        {"two long lines, cut by length first", lines(QString(600, QLatin1Char('x')), 2),
         lines(QString(600, QLatin1Char('x')), 2).left(limit) + cut},
        {"a letter's marks past the bound on each line",
         lines(QStringLiteral("e") + marks(CombiningAcute, 40), 1000),
         lines(QStringLiteral("e") + marks(CombiningAcute, maxMarks), maxLines) + cut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outsidetext::Bounded(c.text), c.shown);
    }
}

// Every road that shows another user's name or subject bounds it: lists (the
// item delegate), titles and sentences (Isolated, Name, IsolatedNames), tool
// tips and the informative text of boxes.
TEST(OutsideTextTest, EveryRoadShowsTheTextBounded)
{
    const QString hostileTexts[] = {
        QStringLiteral("e") + marks(CombiningAcute, 300000),
        QString(500000, QLatin1Char('W')),
        (QStringLiteral("a") + marks(EnclosingCircle, 200)).repeated(1000),
        lines(QStringLiteral("a"), 500000),
        lines(QStringLiteral("a few words"), 100000, QStringLiteral("\r\n")),
        lines(QStringLiteral("<b>x</b>"), 100000, QString(QChar::LineSeparator)),
    };
    QStandardItemModel model;
    IsolatingItemDelegate delegate;
    // A road that shows a row shows fewer lines.
    const struct
    {
        const char *road;
        std::function<QString(const QString &)> show;
        int maxLines = outsidetext::MaxShownLines;
    } roads[] = {
        {"list item", [&delegate](const QString &t) { return delegate.displayText(t, QLocale()); },
         outsidetext::MaxRowLines},
        {"row", [](const QString &t) { return outsidetext::IsolatedRow(t); }, outsidetext::MaxRowLines},
        {"names in a row",
         [](const QString &t) {
             return outsidetext::IsolatedNames({t, t}, QStringLiteral(", "), outsidetext::MaxRowLines);
         },
         outsidetext::MaxRowLines},
        {"title", [](const QString &t) { return outsidetext::Isolated(t); }},
        {"plain sentence", [](const QString &t) { return outsidetext::Name(t, Qt::PlainText); }},
        {"rich sentence",
         [](const QString &t) {
             QTextDocument shown;
             shown.setHtml(outsidetext::Name(t, Qt::RichText));
             return shown.toPlainText();
         }},
        {"names in a line",
         [](const QString &t) {
             return outsidetext::IsolatedNames({t, t}, QStringLiteral(", "));
         }},
        {"tool tip", [](const QString &t) { return ShownToolTip(outsidetext::ToolTip(t)); }},
        {"informative text",
         [](const QString &t) {
             QMessageBox box;
             outsidetext::SetInformativeText(box, t + QLatin1Char('\n') + t);
             return ShownInformativeText(box);
         }},
        {"box text",
         [](const QString &t) {
             QMessageBox box;
             outsidetext::SetText(box, t);
             return ShownBoxText(box);
         }},
        {"label",
         [](const QString &t) {
             QLabel label;
             outsidetext::SetText(label, t);
             return ShownLabelText(label);
         }},
    };
    for (const QString &hostile : hostileTexts) {
        SCOPED_TRACE(hostile.left(20).toStdString());
        for (const auto &road : roads) {
            SCOPED_TRACE(road.road);
            const QString shown = road.show(hostile);
            // Two names at most, each with its isolating marks and a line break.
            EXPECT_LE(shown.size(), 2 * (outsidetext::MaxShownUnits + 4));
            EXPECT_LE(longestMarkRun(shown), outsidetext::MaxMarksPerCharacter);
            EXPECT_LE(ShownLineCount(shown), road.maxLines);
            // What shows is the text's start (rich text shows its breaks as
            // spaces), and says that it goes on where it was cut short.
            const QString bounded = outsidetext::Bounded(hostile, road.maxLines);
            EXPECT_TRUE(shown.simplified().contains(bounded.chopped(1).simplified()));
            EXPECT_EQ(shown.contains(outsidetext::CutMark), bounded.endsWith(outsidetext::CutMark));
        }
    }
}

// A line of names shows the names that fit within the bounds of one text,
// each whole and isolated, and says when more follow; the first name shows
// whatever its length.
TEST(OutsideTextTest, ALineOfNamesShowsTheNamesThatFitAndSaysMoreFollow)
{
    const QString separator = QStringLiteral("; ");
    const QString more = separator + outsidetext::CutMark;
    const QString fiveLines = lines(QStringLiteral("Ann"), 5);
    const QString longName(outsidetext::MaxShownUnits + 100, QLatin1Char('L'));
    const struct
    {
        const char *name;
        QStringList names;
        // How many names show whole, and whether the line says more follow.
        qsizetype shownWhole;
        bool cut;
    } cases[] = {
        {"no name", {}, 0, false},
        {"two short names", {QStringLiteral("Ann"), QStringLiteral("Bob")}, 2, false},
        // Each name of ten letters and its marks and separator take 14 units.
        {"names up to the length", QStringList(73, QStringLiteral("0123456789")), 73, false},
        {"one name past the length", QStringList(74, QStringLiteral("0123456789")), 73, true},
        {"10,000 names", QStringList(10000, QStringLiteral("0123456789")), 73, true},
        // Each name of five lines adds four lines to the line before: seven
        // names make 29 lines, eight would make 33.
        {"names of many lines", QStringList(20, fiveLines), 7, true},
        {"a first name past the bounds", {longName, QStringLiteral("Bob")}, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList whole;
        for (qsizetype i = 0; i < c.shownWhole; ++i)
            whole.append(outsidetext::Isolated(c.names.at(i)));
        QString expected = whole.join(separator);
        if (c.cut && c.shownWhole == 0)
            expected = outsidetext::Isolated(c.names.at(0)) + more;
        else if (c.cut)
            expected += more;
        const QString shown = outsidetext::IsolatedNames(c.names, separator);
        EXPECT_EQ(shown, expected);
        EXPECT_LE(ShownLineCount(shown), outsidetext::MaxShownLines);
    }
}

namespace {

// A view of one kind with the rows of a test in it, shown as a window shows
// it: the row of many lines and a row of exactly the lines a row shows.
struct RowKind
{
    const char *name;
    std::function<std::pair<QAbstractItemView *, std::pair<QModelIndex, QModelIndex>>(
        QWidget &window, const QString &text, const QString &reference)>
        fill;
};

template <typename View>
View *shownIn(QWidget &window, View *view)
{
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    return view;
}

} // namespace

// A row, a tree item or a picker row of another user's text of many lines is
// a few lines tall and paints the text's start and the cut mark, in every
// kind of list the windows make; a box keeps its many lines. A row of a few
// lines in a script whose faces are taller than the list's font (where the
// machine has them) is no taller than a row of as many lines of Latin
// letters either, and paints the text's start.
TEST(OutsideTextTest, ARowOfManyLinesIsAFewLinesTallInEveryKindOfList)
{
    QStringList forty;
    for (int line = 1; line <= 40; ++line)
        forty.append(QStringLiteral("Line %1").arg(line));
    const QString text = forty.join(QLatin1Char('\n'));
    const QString reference = lines(QStringLiteral("Row"), outsidetext::MaxRowLines);
    QStringList texts{text};
    for (const char *word : {"\u1019\u103c\u1014\u103a\u1019\u102c\u1005\u102c",       // Myanmar
                             "\u0f56\u0f7c\u0f51\u0f0b\u0f61\u0f72\u0f42",             // Tibetan
                             "\u1797\u17b6\u179f\u17b6\u1781\u17d2\u1798\u17c2\u179a", // Khmer
                             "\u0dc3\u0dd2\u0d82\u0dc4\u0dbd",                         // Sinhala
                             "\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22",             // Thai
                             "\u0939\u093f\u0928\u094d\u0926\u0940"})                  // Devanagari
        // Before the reference row, where a list sorts its rows.
        texts.append(lines(QStringLiteral("Line ") + QString::fromUtf8(word), outsidetext::MaxRowLines));
    const RowKind kinds[] = {
        {"a list pane's row",
         [](QWidget &window, const QString &t, const QString &r) {
             auto *list = shownIn(window, new AbstractPaneListWidget);
             list->addItems({t, r});
             return std::pair<QAbstractItemView *, std::pair<QModelIndex, QModelIndex>>{
                 list, {list->model()->index(0, 0), list->model()->index(1, 0)}};
         }},
        {"a tree pane's item and its child",
         [](QWidget &window, const QString &t, const QString &r) {
             auto *tree = shownIn(window, new AbstractPaneTreeWidget);
             tree->setColumnCount(2);
             auto *top = new QTreeWidgetItem(tree, {QStringLiteral("Top"), r});
             auto *child = new QTreeWidgetItem(top, {t, QStringLiteral("Child")});
             top->setExpanded(true);
             return std::pair<QAbstractItemView *, std::pair<QModelIndex, QModelIndex>>{
                 tree, {tree->indexFromItem(child, 0), tree->indexFromItem(top, 1)}};
         }},
        {"a tree view pane's row",
         [](QWidget &window, const QString &t, const QString &r) {
             auto *view = shownIn(window, new AbstractPaneTreeView);
             auto *model = new QStandardItemModel(view);
             model->appendRow({new QStandardItem(QStringLiteral("Key")), new QStandardItem(t)});
             model->appendRow({new QStandardItem(r), new QStandardItem(QStringLiteral("Key"))});
             view->setModel(model);
             return std::pair<QAbstractItemView *, std::pair<QModelIndex, QModelIndex>>{
                 view, {model->index(0, 1), model->index(1, 0)}};
         }},
        {"a picker's row",
         [](QWidget &window, const QString &t, const QString &r) {
             auto *picker = new SelectUsersWidget(&window);
             window.setLayout(picker->getLayout());
             auto *chosen = window.findChild<QListWidget *>(QStringLiteral("selectedUsersListWidget"));
             EXPECT_NE(chosen, nullptr);
             chosen->addItems({t, r});
             return std::pair<QAbstractItemView *, std::pair<QModelIndex, QModelIndex>>{
                 chosen, {chosen->model()->index(0, 0), chosen->model()->index(1, 0)}};
         }},
        {"a table's row, sized to its contents",
         [](QWidget &window, const QString &t, const QString &r) {
             auto *table = shownIn(window, new QTableWidget(2, 2));
             table->setItemDelegate(new IsolatingItemDelegate(table));
             table->setItem(0, 1, new QTableWidgetItem(t));
             table->setItem(1, 0, new QTableWidgetItem(r));
             table->resizeRowsToContents();
             return std::pair<QAbstractItemView *, std::pair<QModelIndex, QModelIndex>>{
                 table, {table->model()->index(0, 1), table->model()->index(1, 0)}};
         }},
    };
    for (const RowKind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (const QString &written : texts) {
            SCOPED_TRACE(written.left(20).toStdString());
            QWidget window;
            window.resize(600, 600);
            const auto [view, rows] = kind.fill(window, written, reference);
            ASSERT_NE(view, nullptr);
            window.show();
            const std::optional<PaintedRow> row = PaintedRowOf(*view, rows.first);
            const std::optional<PaintedRow> fewLines = PaintedRowOf(*view, rows.second);
            ASSERT_TRUE(row && fewLines);
            if (written == text)
                EXPECT_TRUE(ShowsTheStartOf(row->text, written, outsidetext::MaxRowLines));
            else
                // Qt hands a row's line feeds to the style as line separators.
                EXPECT_EQ(QString(row->text).replace(QChar::LineSeparator, QLatin1Char('\n')),
                          outsidetext::IsolatedRow(written));
            // As tall as a row of the lines a row shows, far below the pane's height.
            EXPECT_EQ(ShownLineCount(fewLines->text), outsidetext::MaxRowLines);
            EXPECT_LE(row->height, fewLines->height);
            EXPECT_LT(row->height, view->viewport()->height() / 4);
        }
    }
    // A box shows the text in its many lines.
    QMessageBox box;
    outsidetext::SetInformativeText(box, text);
    EXPECT_EQ(ShownLineCount(ShownInformativeText(box)), outsidetext::MaxShownLines);
}
