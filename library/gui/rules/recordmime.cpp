#include "gui/rules/recordmime.h"

#include "core/proxy/publicuser.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <string>

namespace recordmime {

namespace {

// A dynamic property lives on the object only: it never travels with the
// data, so MIME data that comes from another program cannot carry it.
constexpr char OwnMarker[] = "recordmime.own";
// The whole record stays on the object as well, under its format's name
// after this prefix: other programs read the clipboard and drops, and a
// paste or drop in this process still takes the record whole.
constexpr char RecordPropertyPrefix[] = "recordmime.record.";

template <typename Record>
struct Format;

// What identifies each record to a reader on the other side, by its fields
// (all sint32): its own id, its owner's and its folder's, and for a message
// the addressee row it stands for; no name, description, body, subject,
// date, user or passcode.
template <>
struct Format<vuka::data::Document>
{
    static constexpr const char *mime = DocumentFormat;
    static constexpr const char *parseError = "document.ParseFromString() error!";
    static constexpr const char *identity[] = {"document_id", "document_user_id", "document_folder_id"};
};

template <>
struct Format<vuka::data::Folder>
{
    static constexpr const char *mime = FolderFormat;
    static constexpr const char *parseError = "folder.ParseFromString() error!";
    static constexpr const char *identity[] = {"folder_id", "folder_user_id", "folder_parent_id"};
};

template <>
struct Format<vuka::data::Message>
{
    static constexpr const char *mime = MessageFormat;
    static constexpr const char *parseError = "message.ParseFromString() error!";
    static constexpr const char *identity[] = {"message_id",           "message_user_id",
                                               "message_folder_id",    "message_user_message_id",
                                               "message_user_user_id", "message_user_message_folder_id"};
};

// The record with only its identifying fields, as far as they are set.
template <typename Record>
Record identityOf(const Record &whole)
{
    Record identity;
    const google::protobuf::Reflection *reflection = whole.GetReflection();
    for (const char *name : Format<Record>::identity) {
        const google::protobuf::FieldDescriptor *field = Record::descriptor()->FindFieldByName(name);
        if (reflection->HasField(whole, field))
            reflection->SetInt32(&identity, field, reflection->GetInt32(whole, field));
    }
    return identity;
}

// What stays on the object: the record whole, a message with only its
// users' public part even here.
template <typename Record>
Record inProcess(const Record &whole)
{
    return whole;
}

vuka::data::Message inProcess(const vuka::data::Message &whole)
{
    return WithPublicUsers(whole);
}

QByteArray bytesOf(const google::protobuf::MessageLite &record)
{
    const std::string bytes = record.SerializeAsString();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

template <typename Record>
QByteArray recordProperty()
{
    return QByteArray(RecordPropertyPrefix) + Format<Record>::mime;
}

template <typename Record>
std::unique_ptr<QMimeData> pack(const Record &record)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(Format<Record>::mime), bytesOf(identityOf(record)));
    data->setProperty(recordProperty<Record>().constData(), bytesOf(inProcess(record)));
    data->setProperty(OwnMarker, true);
    return data;
}

template <typename Record>
bool offers(const QMimeData *data)
{
    return isOwn(data) && data->hasFormat(QString::fromLatin1(Format<Record>::mime));
}

// The bytes must still parse, as a reader on the other side would need
// them to; the record given back is the one kept on the object.
template <typename Record>
std::optional<Record> unpack(const QMimeData *data)
{
    if (!offers<Record>(data))
        return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(Format<Record>::mime));
    Record identity;
    if (!identity.ParseFromArray(bytes.constData(), static_cast<int>(bytes.size()))) {
        qCritical("%s", Format<Record>::parseError);
        return std::nullopt;
    }
    const QByteArray kept = data->property(recordProperty<Record>().constData()).toByteArray();
    Record record;
    if (!record.ParseFromArray(kept.constData(), static_cast<int>(kept.size())) ||
        identityOf(record).SerializeAsString() != identity.SerializeAsString())
        return std::nullopt;
    return record;
}

} // namespace

std::unique_ptr<QMimeData> toMimeData(const vuka::data::Document &document)
{
    return pack(document);
}

std::unique_ptr<QMimeData> toMimeData(const vuka::data::Folder &folder)
{
    return pack(folder);
}

std::unique_ptr<QMimeData> toMimeData(const vuka::data::Message &message)
{
    return pack(message);
}

bool isOwn(const QMimeData *data)
{
    return data != nullptr && data->property(OwnMarker).toBool();
}

bool offersDocument(const QMimeData *data)
{
    return offers<vuka::data::Document>(data);
}

bool offersFolder(const QMimeData *data)
{
    return offers<vuka::data::Folder>(data);
}

bool offersMessage(const QMimeData *data)
{
    return offers<vuka::data::Message>(data);
}

std::optional<vuka::data::Document> documentFrom(const QMimeData *data)
{
    return unpack<vuka::data::Document>(data);
}

std::optional<vuka::data::Folder> folderFrom(const QMimeData *data)
{
    return unpack<vuka::data::Folder>(data);
}

std::optional<vuka::data::Message> messageFrom(const QMimeData *data)
{
    return unpack<vuka::data::Message>(data);
}

} // namespace recordmime
