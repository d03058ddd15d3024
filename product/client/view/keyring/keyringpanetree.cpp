/*
 * Keeps a document or folder key in a row's item data at the name column, under the role the
 * caller passes. Templates do the work for both key types; the overloads below them let header
 * templates choose by argument type, while the QVariant conversions stay here with the meta-types.
 */
#include "product/client/view/keyring/keyringpanetree.h"

#include <QVariant>

#include "schema/metatypes.h"

namespace {

template <class Key>
void read(const QTreeWidgetItem *item, int role, Key &key)
{
    const QVariant value = item->data(AbstractKeyringPaneTreeWidget::NameColumn, role);
    // A role that was never stored gives an invalid value, so the caller's key is overwritten with
    // an empty one.
    key = value.canConvert<Key>() ? value.value<Key>() : Key();
}

template <class Key>
void store(QTreeWidgetItem *item, int role, const Key &key)
{
    item->setData(AbstractKeyringPaneTreeWidget::NameColumn, role, QVariant::fromValue(key));
}

template <class Key>
const Key *keyIn(const QVariant &value)
{
    // The types must match exactly, since constData is an untyped pointer; the result points into
    // the value and must not outlive it.
    return value.metaType() == QMetaType::fromType<Key>() ? static_cast<const Key *>(value.constData())
                                                          : nullptr;
}

} // namespace

const vuka::data::DocumentKey *KeyringKeyIn(const QVariant &value, const vuka::data::DocumentKey *)
{
    return keyIn<vuka::data::DocumentKey>(value);
}

const vuka::data::FolderKey *KeyringKeyIn(const QVariant &value, const vuka::data::FolderKey *)
{
    return keyIn<vuka::data::FolderKey>(value);
}

void ReadKeyringRowKey(const QTreeWidgetItem *item, int role, vuka::data::DocumentKey &key)
{
    read(item, role, key);
}

void ReadKeyringRowKey(const QTreeWidgetItem *item, int role, vuka::data::FolderKey &key)
{
    read(item, role, key);
}

void StoreKeyringRowKey(QTreeWidgetItem *item, int role, const vuka::data::DocumentKey &key)
{
    store(item, role, key);
}

void StoreKeyringRowKey(QTreeWidgetItem *item, int role, const vuka::data::FolderKey &key)
{
    store(item, role, key);
}
