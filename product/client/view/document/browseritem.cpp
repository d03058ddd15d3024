/*
 * Builds the list items that stand for folders, documents, keys, groups and users, and reads them
 * back. A makeItem overload stores the whole record in the item under a role that goes with the
 * item's type; recordId later switches on that type to find the same role and message class. Type,
 * role and class therefore have to stay in step between the two. Items are made without a list, so
 * the caller owns them until it adds them to one. The last two functions read and write a drag's
 * source pane as a property of its mime data.
 */
#include "product/client/view/document/browseritem.h"

#include <QDropEvent>
#include <QIcon>
#include <QListWidgetItem>
#include <QMimeData>
#include <QPointer>

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/groupkeyreader.h"
#include "database/lib/dbid.h"
#include "gui/content/iconcache.h"
#include "gui/list/listitem.h"
#include "gui/rules/outsidetext.h"
#include "schema/metatypes.h"

namespace browseritem {

namespace {

template <typename Record>
QListWidgetItem *newItem(int type, const QString &text, const char *icon, int role, const Record &record)
{
    // The null parent leaves the item outside a list, so the caller must insert or delete it. The
    // type has to be given here, as QListWidgetItem has no setter for it.
    auto *item = new QListWidgetItem(iconcache::Icon(icon), text, nullptr, type);
    listitem::SetRecord(*item, role, record);
    return item;
}

// A dynamic property stays with the object in this process; it never travels
// with data that another program made.
constexpr char DragSourceProperty[] = "browseritem.dragSource";

// An absent id reads as 0; the null id of an unset record as well.
int idOrZero(int id)
{
    return DbId(id).null() ? 0 : id;
}

} // namespace

QString toolTip(const std::string &description)
{
    // Only a text that Qt would take for markup is escaped: escaping every
    // one would cost a large folder's listing dearly.
    return outsidetext::ToolTip(QString::fromStdString(description));
}

QString userText(const vuka::data::User &user)
{
    return QString::fromStdString(user.user_last_name()) + QStringLiteral(", ") +
           QString::fromStdString(user.user_first_name());
}

QListWidgetItem *makeItem(const vuka::data::Folder &folder)
{
    QListWidgetItem *item = newItem(ItemType::Folder, QString::fromStdString(folder.folder_name()),
                                    FolderIcon, ItemRole::Folder, folder);
    item->setToolTip(toolTip(folder.folder_description()));
    return item;
}

QListWidgetItem *makeItem(const vuka::data::Document &document)
{
    // Copies first and hands the copy to the overload below, so the caller's document keeps its
    // content when that one swaps it away.
    return makeItem(vuka::data::Document(document));
}

QListWidgetItem *makeItem(vuka::data::Document &&document)
{
    // Swapped into the item's own record rather than copied: for a large
    // folder the copies' allocations cost as much as the rest of the fill.
    auto *item =
        new QListWidgetItem(iconcache::Icon(DocumentIcon), QString::fromStdString(document.document_name()),
                            nullptr, ItemType::Document);
    // Name and description have to be read before the Swap below, which leaves the caller's
    // document with the empty content of the fresh record.
    item->setToolTip(toolTip(document.document_description()));
    // A QVariant made from the meta type holds a default-constructed Document, and data() gives
    // write access to it. The cast is valid only while both lines name the same class.
    QVariant record(QMetaType::fromType<vuka::data::Document>());
    static_cast<vuka::data::Document *>(record.data())->Swap(&document);
    item->setData(ItemRole::Document, record);
    return item;
}

QListWidgetItem *makeItem(const vuka::data::FolderKey &key)
{
    return newItem(ItemType::FolderKey, QString::fromStdString(FolderKeyReader(key).folderName()),
                   FolderKeyIcon, ItemRole::FolderKey, key);
}

QListWidgetItem *makeItem(const vuka::data::DocumentKey &key)
{
    return newItem(ItemType::DocumentKey, QString::fromStdString(key.document_key_document().document_name()),
                   DocumentKeyIcon, ItemRole::DocumentKey, key);
}

QListWidgetItem *makeItem(const vuka::data::GroupKey &key)
{
    return newItem(ItemType::GroupKey, QString::fromStdString(GroupKeyReader(key).groupName()), GroupKeyIcon,
                   ItemRole::GroupKey, key);
}

QListWidgetItem *makeItem(const vuka::data::User &user)
{
    return newItem(ItemType::User, userText(user), UserIcon, ItemRole::User, user);
}

int recordId(const vuka::data::Folder &folder)
{
    return folder.folder_id();
}

int recordId(const vuka::data::Document &document)
{
    return document.document_id();
}

int recordId(const vuka::data::FolderKey &key)
{
    // The reader can return the database's null id; idOrZero turns it into 0, so callers have one
    // value to test for a missing folder.
    return idOrZero(FolderKeyReader(key).folderId());
}

int recordId(const vuka::data::DocumentKey &key)
{
    return key.document_key_document().document_id();
}

int recordId(const vuka::data::GroupKey &key)
{
    return idOrZero(GroupKeyReader(key).groupId());
}

int recordId(const vuka::data::User &user)
{
    return user.user_id();
}

int recordId(const QListWidgetItem &item)
{
    // The home folder's item carries a Folder record too, so both types read the same role. A type
    // without a case gives 0, so a new kind of item with a record needs its own case here.
    switch (item.type()) {
    case ItemType::HomeFolder:
    case ItemType::Folder:
        return recordId(listitem::GetRecord<vuka::data::Folder>(item, ItemRole::Folder));
    case ItemType::Document:
        return recordId(listitem::GetRecord<vuka::data::Document>(item, ItemRole::Document));
    case ItemType::FolderKey:
        return recordId(listitem::GetRecord<vuka::data::FolderKey>(item, ItemRole::FolderKey));
    case ItemType::DocumentKey:
        return recordId(listitem::GetRecord<vuka::data::DocumentKey>(item, ItemRole::DocumentKey));
    case ItemType::GroupKey:
        return recordId(listitem::GetRecord<vuka::data::GroupKey>(item, ItemRole::GroupKey));
    case ItemType::User:
        return recordId(listitem::GetRecord<vuka::data::User>(item, ItemRole::User));
    default:
        return 0;
    }
}

const QObject *dragSource(const QDropEvent &event)
{
    // Qt's own source wins when it is known. Otherwise the recorded property answers: data without
    // it yields an empty QPointer, and a pane destroyed since the drag began reads as null as
    // well.
    if (event.source() != nullptr)
        return event.source();
    const QMimeData *data = event.mimeData();
    if (data == nullptr)
        return nullptr;
    return data->property(DragSourceProperty).value<QPointer<QObject>>().data();
}

void recordDragSource(QMimeData &data, QObject *pane)
{
    // Wrapped as QPointer<QObject>, the exact type dragSource asks for; a value stored as another
    // type could read back as null.
    data.setProperty(DragSourceProperty, QVariant::fromValue(QPointer<QObject>(pane)));
}

} // namespace browseritem
