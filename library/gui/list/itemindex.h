// The items of a list or tree widget by the id of the record each carries,
// kept beside the items: finding an item must not walk the widget and copy
// every record out of its item data. The widget tells the index of every
// item it appends; the index follows the widget's model by itself, so an
// item that leaves the widget (deleted, taken or cleared) leaves the index.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QListWidget>
#include <QObject>
#include <QTreeWidget>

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
        Item *&first = m_first[id];
        if (first == nullptr)
            first = item;
        else
            m_more[id].append(item);
        m_ids.insert(item, id);
    }

    // Room for this many more items, before a batch is appended.
    void reserve(qsizetype count)
    {
        m_first.reserve(m_first.size() + count);
        m_ids.reserve(m_ids.size() + count);
    }

    // The first item of that id, or null.
    Item *find(int id) const { return m_first.value(id, nullptr); }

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
                m_first.clear();
                m_more.clear();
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
        const auto more = m_more.find(id);
        const auto first = m_first.find(id);
        if (first != m_first.end() && *first == item) {
            // The next item of the id in the widget's order moves up.
            if (more == m_more.end()) {
                m_first.erase(first);
                return;
            }
            *first = more->takeFirst();
        } else if (more != m_more.end()) {
            more->removeOne(item);
        }
        if (more != m_more.end() && more->isEmpty())
            m_more.erase(more);
    }

    // An id nearly always has one item, so the first is kept on its own and
    // only the rare later ones in a list.
    QHash<int, Item *> m_first;
    QHash<int, QList<Item *>> m_more;
    QHash<const Item *, int> m_ids;
    std::vector<QMetaObject::Connection> m_connections;
};
