// Items found by record id through the index kept beside a list or a tree:
// the first item of an id in the widget's order, and nothing of an item once
// it has left the widget, whichever way it left.
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "gui/list/itemindex.h"

namespace {

QListWidgetItem *appendTo(QListWidget &list, ItemIndex<QListWidgetItem> &index, int id)
{
    auto *item = new QListWidgetItem(QString::number(id), &list);
    index.append(id, item);
    return item;
}

QTreeWidgetItem *appendTo(QTreeWidgetItem *parent, ItemIndex<QTreeWidgetItem> &index, int id)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, QString::number(id));
    index.append(id, item);
    return item;
}

} // namespace

TEST(ItemIndexTest, AListItemIsFoundUntilItLeavesTheList)
{
    QListWidget list;
    // Gone before the list, with an item still listed, as a pane's index goes
    // before the widget it is kept in.
    ItemIndex<QListWidgetItem> index;
    index.follow(&list);
    QListWidgetItem *one = appendTo(list, index, 1);
    QListWidgetItem *two = appendTo(list, index, 2);
    QListWidgetItem *twoAgain = appendTo(list, index, 2);
    QListWidgetItem *three = appendTo(list, index, 3);
    EXPECT_EQ(index.find(1), one);
    EXPECT_EQ(index.find(2), two);
    EXPECT_EQ(index.find(4), nullptr);
    EXPECT_FALSE(index.contains(4));

    QListWidgetItem *twoOnceMore = appendTo(list, index, 2);
    QListWidgetItem *twoLast = appendTo(list, index, 2);
    delete two;
    EXPECT_EQ(index.find(2), twoAgain);
    // A later item of the id leaves without changing which one is first.
    delete twoOnceMore;
    EXPECT_EQ(index.find(2), twoAgain);
    delete list.takeItem(list.row(twoAgain));
    EXPECT_EQ(index.find(2), twoLast);
    delete twoLast;
    EXPECT_FALSE(index.contains(2));
    // Taken out, the item is no longer the list's, though it still lives.
    QListWidgetItem *taken = list.takeItem(list.row(three));
    EXPECT_EQ(index.find(3), nullptr);
    delete taken;

    list.clear();
    EXPECT_EQ(index.find(1), nullptr);
    QListWidgetItem *oneAgain = appendTo(list, index, 1);
    EXPECT_EQ(index.find(1), oneAgain);
}

TEST(ItemIndexTest, ATreeItemIsFoundUntilItOrItsParentLeavesTheTree)
{
    QTreeWidget tree;
    ItemIndex<QTreeWidgetItem> index;
    index.follow(&tree);
    auto *root = new QTreeWidgetItem(&tree);
    QTreeWidgetItem *top = appendTo(tree.invisibleRootItem(), index, 10);
    QTreeWidgetItem *child = appendTo(root, index, 1);
    QTreeWidgetItem *grandChild = appendTo(child, index, 2);
    appendTo(root, index, 3);
    EXPECT_EQ(index.find(10), top);
    EXPECT_EQ(index.find(2), grandChild);

    delete top;
    EXPECT_FALSE(index.contains(10));
    // A removed item takes its children out of the index with it.
    delete child;
    EXPECT_FALSE(index.contains(1));
    EXPECT_FALSE(index.contains(2));
    EXPECT_TRUE(index.contains(3));
    const QList<QTreeWidgetItem *> children = root->takeChildren();
    EXPECT_FALSE(index.contains(3));
    qDeleteAll(children);

    QTreeWidgetItem *again = appendTo(root, index, 3);
    EXPECT_EQ(index.find(3), again);
    tree.clear();
    EXPECT_FALSE(index.contains(3));
}
