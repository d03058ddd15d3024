// The list-item convention shared by the list panes and pickers: the item type
// says what an item stands for, and the item carries its record by value in
// the data role assigned to that record type.
//
// A caller of SetRecord, TakeRecord or GetRecord includes the record's meta-type
// declaration (schema/metatypes.h); the types and roles alone need none of
// the generated record headers.
#pragma once

#include <QListWidgetItem>
#include <QVariant>

// Passed as the type of a QListWidgetItem or QTreeWidgetItem and read back
// with type(). A namespace around a plain enumeration, so that the values
// read ItemType::Folder and still convert to int wherever Qt wants one.
namespace ItemType {
enum Value : int
{
    HomeFolder = 2001,
    Folder = 2002,
    FolderKey = 2003,
    Document = 2004,
    DocumentKey = 2005,
    HomeGroups = 2006,
    Group = 2007,
    GroupKey = 2008,
    User = 2009,
    RootMessageFolder = 2012,
    MessageFolder = 2013,
    UserGroup = 2014
};
} // namespace ItemType

// The data role in which an item carries its record: Qt::UserRole plus an offset.
namespace ItemRole {
enum Value : int
{
    Folder = Qt::UserRole + 1,
    FolderKey = Qt::UserRole + 2,
    Document = Qt::UserRole + 3,
    DocumentKey = Qt::UserRole + 4,
    Group = Qt::UserRole + 5,
    GroupKey = Qt::UserRole + 6,
    User = Qt::UserRole + 7,
    Message = Qt::UserRole + 9,
    MessageFolder = Qt::UserRole + 10,
    UserGroup = Qt::UserRole + 11
};
} // namespace ItemRole

namespace listitem {

// Stores a full copy of `record` under `role`.
template <typename Record>
void SetRecord(QListWidgetItem &item, int role, const Record &record)
{
    item.setData(role, QVariant::fromValue(record));
}

// `record` as an item's value, swapped in rather than copied: a parsed row is
// not copied a second time. `record` is left empty, unless it lives in an
// arena, whose rows are copied.
template <typename Record>
QVariant TakeRecord(Record &record)
{
    QVariant value{QMetaType::fromType<Record>()};
    if (record.GetArena() != nullptr)
        *static_cast<Record *>(value.data()) = record;
    else
        static_cast<Record *>(value.data())->Swap(&record);
    return value;
}

// The record under `role`; an empty record (every field absent) when the
// role holds nothing or another type.
template <typename Record>
Record GetRecord(const QListWidgetItem &item, int role)
{
    const QVariant value = item.data(role);
    if (!value.canConvert<Record>())
        return Record();
    return value.value<Record>();
}

} // namespace listitem
