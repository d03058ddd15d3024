// The criteria table: its headers, adding and deleting rows, and every change
// in a row's editor reaching the model at once under the four roles.
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTest>

#include <set>

#include <gtest/gtest.h>

#include "gui/dialog/documentsearchdelegate.h"
#include "gui/dialog/documentsearcheditor.h"
#include "gui/dialog/documentsearchtableview.h"
#include "gui/dialog/messagesearchdelegate.h"
#include "gui/dialog/messagesearcheditor.h"
#include "gui/dialog/messagesearchtableview.h"
#include "gui/dialog/searchcriteriaroles.h"
#include "gui/dialog/searchtableview.h"
#include "support/client/clienttest.h"

namespace {

// Tests a table of search criteria whose rows are edited by widgets set in column 0. The fixture
// gives each test a fresh, shown view with one document row, and the tests work on it from both
// ends: header signals and edits are followed into the model, and model values are pushed through
// the delegate into the editor. The header painting test swaps in a style that notes palettes and
// counts coloured pixels in a grab. The last two tests build views of their own for the message
// editors and the ready-made tables.
class SearchTableViewTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        m_view = std::make_unique<SearchTableView>(nullptr);
        // The view does not take ownership of a column delegate, so the delegate is made its child
        // and goes with it. It is set before the first row is added, so that the row gets a
        // DocumentSearchEditor.
        m_view->setItemDelegateForColumn(0, new DocumentSearchDelegate(m_view.get()));
        m_view->addRow(0);
        m_view->resize(900, 300);
        m_view->show();
        // Painting, key focus and isVisible() all depend on a window that is on screen. A failure
        // here is fatal, so the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    QStandardItemModel &model() const { return *m_view->getStandardItemModel(); }

    // The row's editor, or null where there is no such row or its widget is of another type. It is
    // looked up anew at each call because row numbers shift when a row is deleted.
    DocumentSearchEditor *editor(int row) const
    {
        return qobject_cast<DocumentSearchEditor *>(m_view->indexWidget(model().index(row, 0)));
    }

    std::unique_ptr<SearchTableView> m_view;
};

// The style as the client sets it, noting the palette of every header section
// it paints: it keeps each section's picture under that palette.
class SectionPalettes : public QProxyStyle
{
public:
    // The proxy takes ownership of the Fusion style made here.
    SectionPalettes()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Copies of one unchanged palette share a cache key, while a palette changed or built anew
        // gets another. Five paints with one palette leave one entry in the set; a new palette for
        // each paint would leave five.
        if (element == CE_HeaderSection)
            seen.insert(option->palette.cacheKey());
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Mutable because drawControl() is const and still has to note what it sees.
    mutable std::set<qint64> seen;
};

// How many pixels of the image are of the colour.
int pixelsOf(const QImage &image, bool (*isOfTheColour)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isOfTheColour(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace

// The signs keep their colours, and a header painted again and again is
// painted over one cached section picture, not a new one each time.
TEST_F(SearchTableViewTest, HeadersPaintTheirSignsInColourOverOneCachedSection)
{
    // The colour tests use ranges, since smoothed edges blend the sign with its background. Pure
    // green (0, 255, 0) passes the first; a light grey such as (240, 240, 240) fails both, as none
    // of its channels is below 100.
    const struct
    {
        const char *name;
        QHeaderView *header;
        bool (*isOfTheColour)(QRgb);
    } cases[] = {
        {"the green +", m_view->horizontalHeader(),
         [](QRgb p) { return qGreen(p) > 160 && qRed(p) < 100 && qBlue(p) < 100; }},
        {"the red -", m_view->verticalHeader(),
         [](QRgb p) { return qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the set holds the palettes of one header only.
        SectionPalettes style;
        c.header->setStyle(&style);
        // repaint() paints at once, where update() could merge the five requests into one.
        for (int paint = 0; paint < 5; ++paint)
            c.header->viewport()->repaint();
        const QImage painted = c.header->grab().toImage();
        // setStyle() does not take ownership, so the header must let go of this local style before
        // the loop body ends and destroys it.
        c.header->setStyle(nullptr);
        EXPECT_EQ(style.seen.size(), 1u);
        EXPECT_GT(pixelsOf(painted, c.isOfTheColour), 0);
    }
}

// Clicks are stood in for by emitting the headers' own signals, so no mouse position has to be
// worked out.
TEST_F(SearchTableViewTest, HeadersAddAndDeleteRows)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_NE(editor(0), nullptr);
    EXPECT_EQ(model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("+"));
    EXPECT_EQ(model().headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::green));
    EXPECT_EQ(model().headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Add search criteria"));
    EXPECT_EQ(model().headerData(0, Qt::Vertical).toString(), QStringLiteral("-"));
    EXPECT_EQ(model().headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_EQ(model().headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(),
              QStringLiteral("Delete search criteria"));

    // Any column-header click appends one row at the end, with its editor.
    emit m_view->horizontalHeader()->sectionClicked(0);
    // The section number makes no difference: 0 and 5 each add a row, taking the table from one
    // row to three.
    emit m_view->horizontalHeader()->sectionClicked(5);
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_NE(editor(2), nullptr);
    EXPECT_EQ(model().headerData(2, Qt::Vertical).toString(), QStringLiteral("-"));
    EXPECT_EQ(m_view->selectionMode(), QAbstractItemView::SingleSelection);

    // A row-header click deletes exactly that row.
    editor(1)->setText(QStringLiteral("middle"));
    // The text has to be in the model before the deletion, for it is what tells this row from the
    // others: once row 0 is gone, "middle" must be found at row 0.
    emit editor(1)->commitData(editor(1));
    emit m_view->verticalHeader()->sectionClicked(0);
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(model().index(0, 0).data(SearchCriteriaRole::Text).toString(), QStringLiteral("middle"));
    // Deleted from the end: after row 0 went first, there would be no row 1 left to click.
    emit m_view->verticalHeader()->sectionClicked(1);
    emit m_view->verticalHeader()->sectionClicked(0);
    EXPECT_EQ(model().rowCount(), 0);
    // A table emptied to its last row still takes a new one.
    m_view->addRow(0);
    EXPECT_EQ(model().rowCount(), 1);
}

TEST_F(SearchTableViewTest, EditingWritesAllFourRolesAtOnce)
{
    // A plain model index is good only while rows stay put; this test adds and deletes none.
    const QModelIndex index = model().index(0, 0);
    // An untouched row holds no values.
    for (const int role : {SearchCriteriaRole::Subject, SearchCriteriaRole::Predicate,
                           SearchCriteriaRole::Text, SearchCriteriaRole::Date})
        EXPECT_FALSE(index.data(role).isValid()) << role;

    QLineEdit *text = editor(0)->findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    text->setFocus();
    // The blanks at both ends are there to show that the model gets the text trimmed.
    QTest::keyClicks(text, QStringLiteral("  quarterly report  "));
    QTest::keyClick(text, Qt::Key_Return);
    // One Return writes the whole row, also the parts nobody touched: the first three checks below
    // the text's own show the editor's starting subject, predicate 0 and today's date.
    EXPECT_EQ(index.data(SearchCriteriaRole::Subject).toInt(), DocumentSearchEditor::DocumentName);
    EXPECT_EQ(index.data(SearchCriteriaRole::Predicate).toInt(), 0);
    EXPECT_EQ(index.data(SearchCriteriaRole::Text).toString(), QStringLiteral("quarterly report"));
    EXPECT_EQ(index.data(SearchCriteriaRole::Date).toDate(), QDate::currentDate());

    // Another subject switches the mode before the row is written.
    QComboBox *subject = editor(0)->findChildren<QComboBox *>()[0];
    subject->setCurrentIndex(DocumentSearchEditor::DocumentCreationDate);
    EXPECT_EQ(editor(0)->getMode(), DocumentSearchEditor::DocumentCreationDate);
    EXPECT_EQ(index.data(SearchCriteriaRole::Subject).toInt(), DocumentSearchEditor::DocumentCreationDate);
    // The date field takes the place of the text field when the subject is a date.
    EXPECT_TRUE(editor(0)->findChild<QDateEdit *>()->isVisible());
    EXPECT_FALSE(text->isVisible());

    // findChildren() follows the order of the child list, so [0] is the subject and [1] the
    // predicate; a combo box put before them in the editor would shift both.
    QComboBox *predicate = editor(0)->findChildren<QComboBox *>()[1];
    predicate->setCurrentIndex(3);
    EXPECT_EQ(index.data(SearchCriteriaRole::Predicate).toInt(), 3);
    // A date set by code reaches the model too, with no signal emitted by the test.
    editor(0)->setDate(QDate(2020, 2, 29));
    EXPECT_EQ(index.data(SearchCriteriaRole::Date).toDate(), QDate(2020, 2, 29));
}

TEST_F(SearchTableViewTest, ModelValuesAreCopiedIntoTheEditor)
{
    const QModelIndex index = model().index(0, 0);
    // Only all four values together reach the editor.
    model().setData(index, DocumentSearchEditor::DocumentContent, SearchCriteriaRole::Subject);
    // The row holds a subject but no predicate, text or date, so the editor stays at DocumentName.
    m_view->itemDelegateForColumn(0)->setEditorData(editor(0), index);
    EXPECT_EQ(editor(0)->getSubject(), DocumentSearchEditor::DocumentName);

    QStandardItem *item = model().itemFromIndex(index);
    item->setData(DocumentSearchEditor::DocumentModificationDate, SearchCriteriaRole::Subject);
    item->setData(4, SearchCriteriaRole::Predicate);
    // Trimming happens on this way as well: " kept " in the model is "kept" in the editor.
    item->setData(QStringLiteral(" kept "), SearchCriteriaRole::Text);
    item->setData(QDate(2021, 5, 6), SearchCriteriaRole::Date);
    m_view->itemDelegateForColumn(0)->setEditorData(editor(0), index);
    EXPECT_EQ(editor(0)->getSubject(), DocumentSearchEditor::DocumentModificationDate);
    EXPECT_EQ(editor(0)->getPredicate(), 4);
    EXPECT_EQ(editor(0)->getText(), QStringLiteral("kept"));
    EXPECT_EQ(editor(0)->getDate(), QDate(2021, 5, 6));
}

TEST_F(SearchTableViewTest, MessageDelegateMakesMessageEditors)
{
    // A view of its own, as the fixture's already has the document delegate. It is never shown:
    // the editor is there as soon as the row is added.
    SearchTableView view(nullptr);
    view.setItemDelegateForColumn(0, new MessageSearchDelegate(&view));
    view.addRow(0);
    EXPECT_NE(qobject_cast<MessageSearchEditor *>(view.indexWidget(view.getStandardItemModel()->index(0, 0))),
              nullptr);
}

// The two criteria tables the search dialogs use: their own delegate, owned by
// the view, and one empty row whose editor fits the column.
TEST_F(SearchTableViewTest, DocumentAndMessageTablesStartWithOneFittedRow)
{
    // Declared before the two tables, so that they are destroyed first and leave their parent's
    // child list; the other way round, the parent would delete objects that live on the stack.
    QWidget parent;
    parent.resize(900, 300);
    const DocumentSearchTableView documents(&parent);
    const MessageSearchTableView messages(&parent);
    const struct
    {
        const char *name;
        const SearchTableView &view;
        // qobject_cast needs its type when compiled, so each case brings functions that name its
        // own delegate and editor.
        bool (*isOwnDelegate)(QObject *);
        bool (*isOwnEditor)(QWidget *);
    } cases[] = {
        {"documents", documents,
         [](QObject *d) { return qobject_cast<DocumentSearchDelegate *>(d) != nullptr; },
         [](QWidget *e) { return qobject_cast<DocumentSearchEditor *>(e) != nullptr; }},
        {"messages", messages, [](QObject *d) { return qobject_cast<MessageSearchDelegate *>(d) != nullptr; },
         [](QWidget *e) { return qobject_cast<MessageSearchEditor *>(e) != nullptr; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QAbstractItemDelegate *delegate = c.view.itemDelegateForColumn(0);
        EXPECT_TRUE(c.isOwnDelegate(delegate));
        // The parent is what frees the delegate, since the view does not own it.
        EXPECT_EQ(delegate->parent(), &c.view);
        const QStandardItemModel &rows = *c.view.getStandardItemModel();
        ASSERT_EQ(rows.rowCount(), 1);
        for (const int role : {SearchCriteriaRole::Subject, SearchCriteriaRole::Predicate,
                               SearchCriteriaRole::Text, SearchCriteriaRole::Date})
            EXPECT_FALSE(rows.index(0, 0).data(role).isValid()) << role;
        QWidget *editor = c.view.indexWidget(rows.index(0, 0));
        // A missing editor fails here too, as the cast of null gives null, so sizeHint() below is
        // not called on it.
        ASSERT_TRUE(c.isOwnEditor(editor));
        EXPECT_GE(c.view.columnWidth(0), editor->sizeHint().width());
        // The parent is never shown, so isVisible() would be false; this asks whether the table
        // would appear along with its parent.
        EXPECT_TRUE(c.view.isVisibleTo(&parent));
    }
}
