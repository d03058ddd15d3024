// The pane bases: the one selected item, or null for none or several; the
// pane keeps the widget it was made for.
#include "gui/abstractmainpanelistwidget.h"
#include "gui/abstractsidepanetreewidget.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Inherits the constructors and makes m_parent reachable for the test.
class TreePane : public AbstractSidePaneTreeWidget
{
public:
    using AbstractSidePaneTreeWidget::AbstractSidePaneTreeWidget;
    using AbstractSidePaneTreeWidget::m_parent;
};

class ListPane : public AbstractMainPaneListWidget
{
public:
    using AbstractMainPaneListWidget::AbstractMainPaneListWidget;
    using AbstractMainPaneListWidget::m_parent;
};

TEST(AbstractPaneTreeWidgetTest, SelectedItemOnlyWhenExactlyOne)
{
    QWidget window;
    TreePane pane(&window);
    EXPECT_EQ(&window, pane.m_parent);
    // Under single selection, selecting b would deselect a, and the case of two selected items
    // would never arise.
    pane.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The pane owns its items and deletes them with itself.
    auto *a = new QTreeWidgetItem(&pane, {QStringLiteral("a")});
    auto *b = new QTreeWidgetItem(&pane, {QStringLiteral("b")});

    EXPECT_EQ(nullptr, pane.getSelectedTreeWidgetItem());
    a->setSelected(true);
    EXPECT_EQ(a, pane.getSelectedTreeWidgetItem());
    b->setSelected(true);
    EXPECT_EQ(nullptr, pane.getSelectedTreeWidgetItem());
}

TEST(AbstractPaneListWidgetTest, SelectedItemOnlyWhenExactlyOneAndParentKept)
{
    QWidget window;
    // Declared before the pane so that the pane is destroyed first and leaves its Qt parent;
    // otherwise the splitter would delete an object on the stack.
    QWidget splitter;
    ListPane pane(&window);
    // Changes the Qt parent, as adding the pane to a splitter does, while m_parent must still name
    // the window given at construction.
    pane.setParent(&splitter);
    EXPECT_EQ(&window, pane.m_parent);
    pane.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *a = new QListWidgetItem(QStringLiteral("a"), &pane);
    auto *b = new QListWidgetItem(QStringLiteral("b"), &pane);

    EXPECT_EQ(nullptr, pane.getSelectedListWidgetItem());
    // Starts with the second item, so that returning simply the first row would fail.
    b->setSelected(true);
    EXPECT_EQ(b, pane.getSelectedListWidgetItem());
    a->setSelected(true);
    EXPECT_EQ(nullptr, pane.getSelectedListWidgetItem());
}

} // namespace
