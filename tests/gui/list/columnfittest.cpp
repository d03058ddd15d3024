// The column fit against Qt's own: the same widths for every kind of row the
// record lists show, and no widths where it could not match Qt's.
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "gui/list/columnfit.h"
#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/outsidetext.h"

namespace {

constexpr int Columns = 4;

// A record list as the panes make one, with Qt's fit and its item option
// open to the test.
class List : public QTreeWidget
{
public:
    List()
    {
        setItemDelegate(new IsolatingItemDelegate(this));
        setColumnCount(Columns);
        resize(600, 300);
    }
    using QTreeWidget::initViewItemOption;
    using QTreeWidget::sizeHintForColumn;

    QList<int> qtWidths() const
    {
        QList<int> widths;
        for (int column = 0; column < Columns; ++column)
            widths.append(sizeHintForColumn(column));
        return widths;
    }

    std::optional<QList<int>> fitWidths(ColumnFit &fit) const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return fit.widths(*this, option);
    }
};

QTreeWidgetItem *row(QTreeWidget &list, const QStringList &texts)
{
    auto *item = new QTreeWidgetItem(texts);
    list.addTopLevelItem(item);
    return item;
}

QPixmap picture(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::red);
    return pixmap;
}

QFont bold()
{
    QFont font;
    font.setWeight(QFont::Bold);
    return font;
}

const QString Wide = QString(300, QLatin1Char('W'));
const QString Hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD (3) abc");
const QString Arabic =
    QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 2024");

} // namespace

// Each row set the lists show, in a shown list: the fit gives Qt's widths,
// column by column, and again once the rows or the list's font change.
TEST(ColumnFitTest, GivesQtsWidthsForEveryKindOfRow)
{
    // Icons larger than the list's icon size and smaller.
    const QIcon icon(picture(32, 32));
    const QIcon otherIcon(picture(10, 8));
    const struct
    {
        const char *name;
        std::function<void(List &)> fill;
    } cases[] = {
        {"empty list", [](List &) {}},
        {"plain rows with icons and bold cells",
         [&](List &list) {
             for (int i = 0; i < 30; ++i) {
                 QTreeWidgetItem *item =
                     row(list, {QStringLiteral("Roe, Richard"), QStringLiteral("Doe, Jane %1").arg(i),
                                QStringLiteral("Subject %1").arg(i * 7),
                                QStringLiteral("2024-03-05 10:11:%1").arg(i)});
                 item->setIcon(0, i % 3 ? icon : otherIcon);
                 if (i % 4 == 0) {
                     item->setFont(2, bold());
                     item->setFont(3, bold());
                 }
             }
         }},
        {"wide and hostile texts",
         [&](List &list) {
             row(list, {QStringLiteral("a"), Wide, QStringLiteral("b"), QStringLiteral("c")})
                 ->setFont(1, bold());
             row(list, {QString(3 * outsidetext::MaxShownUnits, QLatin1Char('x')), QStringLiteral("d"),
                        QStringLiteral("e") + QString(200, QChar(0x0301)), QStringLiteral("f")});
             row(list, {QStringLiteral("first\nsecond line, the longer"), QStringLiteral("tab\there"),
                        QStringLiteral("trailing   "), QStringLiteral("   leading")});
         }},
        {"left-to-right texts of several scripts, with marks, symbols and letters past the first plane",
         [&](List &list) {
             row(list, {QStringLiteral("Gr\u00FC\u00DFe, Zo\u00EB"), QStringLiteral("smile \U0001F600 ok"),
                        QStringLiteral("x\u00B2 \u2264 5 \u20AC, 3\u2030"),
                        QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u0438 "
                                       "\u0E44\u0E17\u0E22 \U0001D49C")})
                 ->setFont(2, bold());
         }},
        {"right-to-left texts",
         [&](List &list) {
             row(list, {Hebrew, Arabic, QChar(0x202E) + QStringLiteral("gnp.exe"), Hebrew + Arabic})
                 ->setIcon(0, icon);
             row(list, {Arabic, Hebrew, QStringLiteral("abc ") + Hebrew, QStringLiteral("2024")})
                 ->setFont(0, bold());
         }},
        {"null, empty and missing cells",
         [&](List &list) {
             auto *item = new QTreeWidgetItem;
             item->setText(3, QStringLiteral("only the last"));
             list.addTopLevelItem(item);
             row(list, {QString(), QStringLiteral(""), QStringLiteral("x")})->setIcon(1, icon);
         }},
        {"an expanded subtree with check boxes, a collapsed one, a hidden row",
         [&](List &list) {
             QTreeWidgetItem *open = row(list, {QStringLiteral("open"), QStringLiteral("1")});
             QTreeWidgetItem *node = new QTreeWidgetItem(open, {QStringLiteral("Permissions")});
             for (int leaf = 0; leaf < 3; ++leaf) {
                 auto *check = new QTreeWidgetItem(node, {QStringLiteral("Copy to clipboard %1").arg(leaf)});
                 check->setCheckState(0, leaf % 2 ? Qt::Checked : Qt::Unchecked);
                 check->setFlags(leaf == 2 ? check->flags() & ~Qt::ItemIsEnabled : check->flags());
             }
             open->setExpanded(true);
             node->setExpanded(true);
             QTreeWidgetItem *closed = row(list, {QStringLiteral("closed")});
             new QTreeWidgetItem(closed, {Wide, Wide});
             row(list, {Wide, Wide, Wide, Wide})->setHidden(true);
         }},
        {"a spanning row, a moved tree column, no root decoration",
         [&](List &list) {
             row(list, {QStringLiteral("short"), QStringLiteral("s")});
             row(list, {Wide})->setFirstColumnSpanned(true);
             list.header()->moveSection(2, 0);
             list.setRootIsDecorated(false);
         }},
        {"pictures and sizes of their own",
         [&](List &list) {
             row(list, {QStringLiteral("p")})->setData(0, Qt::DecorationRole, picture(40, 12));
             row(list, {QStringLiteral("q"), QStringLiteral("r")})->setSizeHint(1, QSize(333, 20));
             row(list, {QStringLiteral("s")})->setData(2, Qt::DecorationRole, QColor(Qt::blue));
         }},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        List list;
        ColumnFit fit;
        testCase.fill(list);
        list.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(list.fitWidths(fit), list.qtWidths());

        // The texts kept from the first fit serve a changed row and a new font.
        if (QTreeWidgetItem *first = list.topLevelItem(0))
            first->setText(2, first->text(2) + QStringLiteral(" and more"));
        EXPECT_EQ(list.fitWidths(fit), list.qtWidths());
        QFont larger = list.font();
        larger.setPointSize(larger.pointSize() + 5);
        list.setFont(larger);
        EXPECT_EQ(list.fitWidths(fit), list.qtWidths());
    }
}

// Where Qt measures other than every row shown, or not through the delegate
// alone, the fit gives no widths and the list asks Qt.
TEST(ColumnFitTest, GivesNoWidthsWhereQtMeasuresOtherwise)
{
    const struct
    {
        const char *name;
        std::function<void(List &)> change;
    } cases[] = {
        {"more rows than the header measures",
         [](List &list) { list.header()->setResizeContentsPrecision(3); }},
        {"only the rows in sight", [](List &list) { list.header()->setResizeContentsPrecision(0); }},
        {"wrapped words", [](List &list) { list.setWordWrap(true); }},
        {"a persistent editor", [](List &list) { list.openPersistentEditor(list.topLevelItem(1), 1); }},
        {"another delegate", [](List &list) { list.setItemDelegate(new QStyledItemDelegate(&list)); }},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        List list;
        for (int i = 0; i < 4; ++i)
            row(list, {QStringLiteral("row %1").arg(i), QStringLiteral("text")});
        ColumnFit fit;
        ASSERT_TRUE(list.fitWidths(fit).has_value());
        testCase.change(list);
        EXPECT_FALSE(list.fitWidths(fit).has_value());
    }
}

namespace {

// A list longer than the header measures: short texts, each row's first
// column its number, with a wide text at the view row `wideAt` (-1: none)
// and the second row expanded with two children, so that view rows and
// model rows differ.
void fillLongList(List &list, int rows, int wideAt)
{
    int viewRow = 0;
    for (int i = 0; i < rows; ++i) {
        QTreeWidgetItem *item = row(list, {QString::number(i), QStringLiteral("short"), QStringLiteral("x")});
        if (viewRow++ == wideAt)
            item->setText(1, Wide);
        if (i == 1) {
            for (int child = 0; child < 2; ++child) {
                auto *under = new QTreeWidgetItem(item, {QStringLiteral("child"), QStringLiteral("short")});
                if (viewRow++ == wideAt)
                    under->setText(1, Wide);
            }
            item->setExpanded(true);
        }
    }
}

} // namespace

// Of a list longer than it measures, seen from its top, Qt takes every row
// before the last it may take: the fit gives Qt's widths whichever row holds
// the widest text, around that edge too, the list shown or not.
TEST(ColumnFitTest, GivesQtsWidthsForALongListSeenFromItsTop)
{
    const int measured = List().header()->resizeContentsPrecision();
    ASSERT_GT(measured, 2);
    const int rows = measured + 200;
    for (const bool shown : {false, true})
        for (const int wideAt :
             {-1, 0, 2, measured / 2, measured - 3, measured - 2, measured - 1, measured, rows - 1}) {
            SCOPED_TRACE(testing::Message() << (shown ? "shown" : "not shown") << ", wide at " << wideAt);
            List list;
            fillLongList(list, rows, wideAt);
            if (shown) {
                list.show();
                QApplication::processEvents();
            }
            ColumnFit fit;
            const std::optional<QList<int>> widths = list.fitWidths(fit);
            ASSERT_TRUE(widths.has_value());
            EXPECT_EQ(*widths, list.qtWidths());
        }
}

// Where which rows Qt takes of a long list depends on more than its top,
// the fit gives no widths.
TEST(ColumnFitTest, GivesNoWidthsForALongListWhereQtTakesOtherRows)
{
    const int measured = List().header()->resizeContentsPrecision();
    const struct
    {
        const char *name;
        std::function<void(List &)> change;
    } cases[] = {
        {"scrolled down",
         [](List &list) {
             list.show();
             QApplication::processEvents();
             list.scrollToBottom();
         }},
        {"in a viewport as tall as the rows Qt takes",
         [measured](List &list) {
             list.resize(600, measured + 100);
             list.show();
             QApplication::processEvents();
         }},
        {"with a row spanning all columns",
         [](List &list) { list.setFirstColumnSpanned(0, list.rootIndex(), true); }},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        List list;
        fillLongList(list, measured + 200, measured - 2);
        ColumnFit fit;
        ASSERT_TRUE(list.fitWidths(fit).has_value());
        testCase.change(list);
        EXPECT_FALSE(list.fitWidths(fit).has_value());
    }
}
