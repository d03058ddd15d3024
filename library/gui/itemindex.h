// The items of a list or tree widget by the id of the record each carries,
// kept beside the items: finding an item must not walk the widget and copy
// every record out of its item data. The widget tells the index of every
// item it appends; the index follows the widget's model by itself, so an
// item that leaves the widget (deleted, taken or cleared) leaves the index.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QListWidget>
#include <QObject>
#include <QTreeWidget>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

template <typename Item>
class ItemIndex
{
public:
    ItemIndex() = default;
    // A widget outlives the index kept in it: the model it takes down with
    // it reports that as a reset, which must not reach the index any more.
    ~ItemIndex()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }
    ItemIndex(const ItemIndex &) = delete;
    ItemIndex &operator=(const ItemIndex &) = delete;

    // Items are appended in the widget's order, so that of several items
    // with one id the first in the widget is found, as a walk would find it.
    void append(int id, Item *item)
    {
        m_items[id].append(item);
        m_ids.insert(item, id);
    }

    // The first item of that id, or null.
    Item *find(int id) const
    {
        const auto found = m_items.constFind(id);
        return found == m_items.constEnd() || found->empty() ? nullptr : found->front();
    }

    bool contains(int id) const { return find(id) != nullptr; }

    // Follows the removals and resets of the list's model.
    void follow(QListWidget *list)
    {
        m_connections.push_back(QObject::connect(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved,
                                                 list,
                                                 [this, list](const QModelIndex &, int first, int last) {
                                                     for (int row = first; row <= last; ++row)
                                                         forget(list->item(row));
                                                 }));
        followResets(list);
    }

    // Follows the removals and resets of the tree's model; a removed item
    // leaves with its children.
    void follow(QTreeWidget *tree)
    {
        m_connections.push_back(
            QObject::connect(tree->model(), &QAbstractItemModel::rowsAboutToBeRemoved, tree,
                             [this, tree](const QModelIndex &parent, int first, int last) {
                                 QTreeWidgetItem *above = parent.isValid() ? tree->itemFromIndex(parent)
                                                                           : tree->invisibleRootItem();
                                 for (int row = first; row <= last && above != nullptr; ++row)
                                     forgetTree(above->child(row));
                             }));
        followResets(tree);
    }

private:
    void followResets(QAbstractItemView *view)
    {
        m_connections.push_back(
            QObject::connect(view->model(), &QAbstractItemModel::modelAboutToBeReset, view, [this] {
                m_items.clear();
                m_ids.clear();
            }));
    }

    void forgetTree(QTreeWidgetItem *item)
    {
        if (item == nullptr)
            return;
        for (int child = 0; child < item->childCount(); ++child)
            forgetTree(item->child(child));
        forget(item);
    }

    void forget(Item *item)
    {
        const auto found = m_ids.constFind(item);
        if (found == m_ids.constEnd())
            return;
        const int id = *found;
        m_ids.erase(found);
        Items &items = m_items[id];
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
        if (items.empty())
            m_items.remove(id);
    }

    // An id nearly always has one item: it is kept in place, not on the heap.
    using Items = QVarLengthArray<Item *, 1>;
    QHash<int, Items> m_items;
    QHash<const Item *, int> m_ids;
    std::vector<QMetaObject::Connection> m_connections;
};
