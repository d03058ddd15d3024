// The list-item convention shared by the list panes and pickers: the item type
// says what an item stands for, and the item carries its record by value in
// the data role assigned to that record type.
//
// A caller of SetRecord, SetPackedRecord, TakeRecord or GetRecord includes the record's meta-type
// declaration (schema/metatypes.h); the types and roles alone need none of
// the generated record headers.
#pragma once

#include <QByteArray>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMetaType>
#include <QVariant>

#include <string>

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

// A record as its wire bytes, typed so that it reads only as its own type.
template <typename Record>
struct Packed
{
    QByteArray bytes;
};

// `record` as its wire bytes: a parsed record takes several times the heap
// of the text its row shows, which a list of many thousand rows holds in
// every row. GetRecord and HoldsRecord read it as they read a parsed one.
template <typename Record>
void SetPackedRecord(QListWidgetItem &item, int role, const Record &record)
{
    const std::string bytes = record.SerializeAsString();
    item.setData(role, QVariant::fromValue(
                           Packed<Record>{QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))}));
}

// A list row that keeps the value of its record's role in the item itself:
// each further role set on a QListWidgetItem grows the list of its values,
// which in a list of many thousand rows costs more heap than the row's
// text. Setting the record is heard through itemChanged, as any role is.
class PackedRecordItem : public QListWidgetItem
{
public:
    PackedRecordItem(const QString &text, QListWidget *list, int type, int recordRole)
        : QListWidgetItem(text, list, type)
        , m_recordRole(recordRole)
    {
    }

    QVariant data(int role) const override
    {
        return role == m_recordRole ? m_record : QListWidgetItem::data(role);
    }

    void setData(int role, const QVariant &value) override
    {
        if (role != m_recordRole) {
            QListWidgetItem::setData(role, value);
            return;
        }
        m_record = value;
        if (QListWidget *list = listWidget())
            emit list->itemChanged(this);
    }

    QListWidgetItem *clone() const override { return new PackedRecordItem(*this); }

private:
    PackedRecordItem(const PackedRecordItem &) = default;

    int m_recordRole;
    QVariant m_record;
};

// Whether the role holds a record of this type, parsed or packed.
template <typename Record>
bool HoldsRecord(const QListWidgetItem &item, int role)
{
    const QVariant value = item.data(role);
    return value.metaType() == QMetaType::fromType<Packed<Record>>() || value.canConvert<Record>();
}

// The record under `role`, parsed or packed; an empty record (every field
// absent) when the role holds nothing or another type.
template <typename Record>
Record GetRecord(const QListWidgetItem &item, int role)
{
    const QVariant value = item.data(role);
    if (value.metaType() == QMetaType::fromType<Packed<Record>>()) {
        const QByteArray &bytes = static_cast<const Packed<Record> *>(value.constData())->bytes;
        Record record;
        if (!record.ParseFromArray(bytes.constData(), static_cast<int>(bytes.size())))
            return Record();
        return record;
    }
    if (!value.canConvert<Record>())
        return Record();
    return value.value<Record>();
}

} // namespace listitem
