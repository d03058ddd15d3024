// The part of the document and folder keyring trees that differs only in
// the kind of key: where a row keeps its keys and how a bit is read and
// written. Each tree adds its layout, its cells and its named slots.
#pragma once

#include <QTreeWidgetItem>
#include <QVariant>

#include "core/proxy/keyproxy.h"
#include "core/proxy/securitydescriptorproxy.h"
#include "database/lib/dbid.h"
#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "product/client/view/keyring/abstractkeyringpanetreewidget.h"

// The key a row holds in `role` of column 0 (an empty key when none), and
// storing one there. Kept out of line, where the record meta-types are
// declared.
void ReadKeyringRowKey(const QTreeWidgetItem *item, int role, vuka::data::DocumentKey &key);
void ReadKeyringRowKey(const QTreeWidgetItem *item, int role, vuka::data::FolderKey &key);
void StoreKeyringRowKey(QTreeWidgetItem *item, int role, const vuka::data::DocumentKey &key);
void StoreKeyringRowKey(QTreeWidgetItem *item, int role, const vuka::data::FolderKey &key);

template <class Key>
Key KeyringRowKey(const QTreeWidgetItem *item, int role)
{
    Key key;
    ReadKeyringRowKey(item, role, key);
    return key;
}

// Where the value holds a key of that kind, the key in it; otherwise null.
const vuka::data::DocumentKey *KeyringKeyIn(const QVariant &value, const vuka::data::DocumentKey *);
const vuka::data::FolderKey *KeyringKeyIn(const QVariant &value, const vuka::data::FolderKey *);

// The key a row holds in `role` of column 0, read where it is stored: the
// item's data is shared with this holder, not copied. A row is built and
// shown from some thirty reads of its key, and copying the key for each
// was most of filling a keyring.
template <class Key>
class HeldKeyringKey
{
public:
    HeldKeyringKey(const QTreeWidgetItem *item, int role)
        : m_value(item->data(AbstractKeyringPaneTreeWidget::NameColumn, role))
        , m_key(KeyringKeyIn(m_value, static_cast<const Key *>(nullptr)))
    {
    }

    // An empty key when the row holds none.
    const Key &key() const { return m_key != nullptr ? *m_key : Key::default_instance(); }

private:
    const QVariant m_value;
    const Key *const m_key;
};

// Whether the bit is set in the key; a key without descriptor has none.
template <class Traits>
bool KeyringKeyBit(const typename Traits::Key &key, AbstractKeyringPaneTreeWidget::Bit bit)
{
    const typename Traits::Reader reader(key);
    if (bit.word == AbstractKeyringPaneTreeWidget::Bit::Permission)
        return reader.permission(static_cast<typename Traits::Permission>(bit.bit));
    return reader.active(static_cast<KeyProxy::Active>(bit.bit));
}

template <class Traits>
class KeyringPaneTree : public AbstractKeyringPaneTreeWidget
{
public:
    using Key = typename Traits::Key;
    using Reader = typename Traits::Reader;

    static Key currentKey(const QTreeWidgetItem *item) { return KeyringRowKey<Key>(item, KeyRole); }
    static Key baseKey(const QTreeWidgetItem *item) { return KeyringRowKey<Key>(item, KeyBaseRole); }
    // The grantee's user id; 0 when the key names none.
    static int granteeOf(const Key &key)
    {
        const int id = Reader(key).userId();
        return id == DbId::m_NullId ? 0 : id;
    }
    static void storeKeys(QTreeWidgetItem *keyRow, const Key &key)
    {
        StoreKeyringRowKey(keyRow, KeyBaseRole, key);
        StoreKeyringRowKey(keyRow, KeyRole, key);
    }

protected:
    KeyringPaneTree(const Layout &layout, QWidget *parent)
        : AbstractKeyringPaneTreeWidget(layout, parent)
    {
    }

    void addKey(const Key &key)
    {
        auto *keyRow = new QTreeWidgetItem;
        storeKeys(keyRow, key);
        appendKeyRow(keyRow);
    }

    // The key is now the saved state of its grantee's row.
    void updateKey(const Key &key)
    {
        QTreeWidgetItem *keyRow = findKeyRow(granteeOf(key));
        if (keyRow == nullptr || !IsKeyringKeyRow(keyRow))
            return;
        storeKeys(keyRow, key);
        refreshKeyRow(keyRow);
    }

    int granteeId(const QTreeWidgetItem *keyRow) const override { return granteeOf(currentKey(keyRow)); }

    bool testBit(const QTreeWidgetItem *keyRow, Bit bit) const override
    {
        return KeyringKeyBit<Traits>(HeldKeyringKey<Key>(keyRow, KeyRole).key(), bit);
    }

    void writeBit(QTreeWidgetItem *keyRow, Bit bit, bool on) override
    {
        Key key = currentKey(keyRow);
        auto writer = Traits::writer(key);
        if (bit.word == Bit::Permission)
            writer.setPermission(static_cast<typename Traits::Permission>(bit.bit), on);
        else
            writer.setActive(static_cast<KeyProxy::Active>(bit.bit), on);
        StoreKeyringRowKey(keyRow, KeyRole, key);
    }

    bool modified(const QTreeWidgetItem *keyRow) const override
    {
        return Traits::descriptor(HeldKeyringKey<Key>(keyRow, KeyRole).key()) !=
               Traits::descriptor(HeldKeyringKey<Key>(keyRow, KeyBaseRole).key());
    }

    bool inactive(const QTreeWidgetItem *keyRow) const override
    {
        const HeldKeyringKey<Key> held(keyRow, KeyRole);
        return Reader(held.key()).inactive();
    }
};
