#include "gui/recordmime.h"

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

template <typename Record>
struct Format;

template <>
struct Format<vuka::data::Document>
{
    static constexpr const char *mime = DocumentFormat;
    static constexpr const char *parseError = "document.ParseFromString() error!";
};

template <>
struct Format<vuka::data::Folder>
{
    static constexpr const char *mime = FolderFormat;
    static constexpr const char *parseError = "folder.ParseFromString() error!";
};

template <>
struct Format<vuka::data::Message>
{
    static constexpr const char *mime = MessageFormat;
    static constexpr const char *parseError = "message.ParseFromString() error!";
};

void withoutSecrets(vuka::data::User &user)
{
    user.clear_user_name();
    user.clear_user_security_descriptor_password_length();
    if (user.has_user_security_descriptor())
        user.mutable_user_security_descriptor()->clear_password();
}

template <typename Record>
std::unique_ptr<QMimeData> pack(const Record &record)
{
    const std::string bytes = record.SerializeAsString();
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(Format<Record>::mime),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    data->setProperty(OwnMarker, true);
    return data;
}

template <typename Record>
bool offers(const QMimeData *data)
{
    return isOwn(data) && data->hasFormat(QString::fromLatin1(Format<Record>::mime));
}

template <typename Record>
std::optional<Record> unpack(const QMimeData *data)
{
    if (!offers<Record>(data))
        return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(Format<Record>::mime));
    Record record;
    if (!record.ParseFromArray(bytes.constData(), static_cast<int>(bytes.size()))) {
        qCritical("%s", Format<Record>::parseError);
        return std::nullopt;
    }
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
    vuka::data::Message leaving = message;
    if (leaving.has_message_sender())
        withoutSecrets(*leaving.mutable_message_sender());
    if (leaving.has_message_recipient())
        withoutSecrets(*leaving.mutable_message_recipient());
    return pack(leaving);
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
