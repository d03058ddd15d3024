// The part of the document and folder key lists that differs only in the
// kind of key: one copy of the key per row, read only. Each list adds its
// layout, its cells and its named slots.
#pragma once

#include <QTreeWidgetItem>

#include "product/client/view/keyring/keyringpanetree.h"

template <class Traits>
class KeyListPaneTree : public AbstractKeyringPaneTreeWidget
{
public:
    using Key = typename Traits::Key;

    // Item data of column 0 of a key row; the row kinds sit in the role
    // after it.
    static constexpr int ListKeyRole = Qt::UserRole;
    static constexpr int ListKindRole = Qt::UserRole + 1;

    // The key of the row's top-level row; an empty key when none.
    static Key keyOf(QTreeWidgetItem *item)
    {
        return item != nullptr ? KeyringRowKey<Key>(KeyringKeyRow(item), ListKeyRole) : Key();
    }

protected:
    KeyListPaneTree(const Layout &layout, QWidget *parent)
        : AbstractKeyringPaneTreeWidget(layout, parent)
    {
    }

    void addKey(const Key &key)
    {
        auto *keyRow = new QTreeWidgetItem;
        StoreKeyringRowKey(keyRow, ListKeyRole, key);
        appendKeyRow(keyRow);
    }

    static Key rowKey(const QTreeWidgetItem *keyRow) { return KeyringRowKey<Key>(keyRow, ListKeyRole); }

    // Nothing here is found by grantee, edited or shown as edited.
    int granteeId(const QTreeWidgetItem *) const override { return 0; }
    bool testBit(const QTreeWidgetItem *keyRow, Bit bit) const override
    {
        return KeyringKeyBit<Traits>(HeldKeyringKey<Key>(keyRow, ListKeyRole).key(), bit);
    }
    void writeBit(QTreeWidgetItem *, Bit, bool) override {}
    bool modified(const QTreeWidgetItem *) const override { return false; }
    bool inactive(const QTreeWidgetItem *) const override { return false; }
};
