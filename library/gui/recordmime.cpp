/*
 * Carries a document, folder or message as MIME data and reads it back only from an object that
 * bears this code's own mark. toMimeData() serializes the record under its type's format and sets
 * the mark; the offers and From functions check mark and format before any bytes are parsed. The
 * passcode of a document or folder stays out of the bytes, rides along as a property of the
 * object, and is put back after parsing.
 */
#include "gui/recordmime.h"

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
// The encoded passcode of a document's or folder's security descriptor stays
// on the object as well: other programs read the clipboard and drops, and a
// paste in this process still copies the protection whole.
constexpr char PasscodeProperty[] = "recordmime.passcode";

// Left undefined, so a record type without a specialization below fails to compile.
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

// Declared ahead for packKeepingPasscode(): lookup at instantiation searches only the record's own
// namespace, vuka::data, and would not find a later pack() here.
template <typename Record>
std::unique_ptr<QMimeData> pack(const Record &record);

// Packs the record without its descriptor's passcode, which is kept on the
// object; `descriptor` picks the record's security descriptor.
template <typename Record, typename Descriptor>
std::unique_ptr<QMimeData> packKeepingPasscode(const Record &record, Descriptor descriptor)
{
    // A copy, since clearing the password must not change the caller's record.
    Record leaving = record;
    vuka::data::SecurityDescriptor *security = descriptor(leaving);
    // Presence decides, not content: a password set to an empty string is split off too, and comes
    // back as set.
    if (security == nullptr || !security->has_password())
        return pack(leaving);
    const std::string passcode = security->password();
    security->clear_password();
    auto data = pack(leaving);
    data->setProperty(PasscodeProperty, QByteArray(passcode.data(), static_cast<qsizetype>(passcode.size())));
    return data;
}

// Undoes packKeepingPasscode(). The descriptor is not null when the property is there: the
// property is set only for a record that has one, and a descriptor emptied by the clearing is
// still serialized as present.
template <typename Record, typename Descriptor>
std::optional<Record> withPasscode(std::optional<Record> record, const QMimeData *data, Descriptor descriptor)
{
    const QVariant passcode = data != nullptr ? data->property(PasscodeProperty) : QVariant();
    if (record && passcode.isValid())
        descriptor(*record)->set_password(passcode.toByteArray().toStdString());
    return record;
}

vuka::data::SecurityDescriptor *documentDescriptor(vuka::data::Document &document)
{
    // Asks first, because the mutable accessor would create a descriptor in a record that has
    // none.
    return document.has_document_security_descriptor() ? document.mutable_document_security_descriptor()
                                                       : nullptr;
}

vuka::data::SecurityDescriptor *folderDescriptor(vuka::data::Folder &folder)
{
    return folder.has_folder_security_descriptor() ? folder.mutable_folder_security_descriptor() : nullptr;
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
    // isOwn() comes first because it also turns away a null pointer, before hasFormat() is called
    // on it.
    return isOwn(data) && data->hasFormat(QString::fromLatin1(Format<Record>::mime));
}

// Empty both for data that does not offer this record and for bytes that do not parse; only the
// second is logged.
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
    return packKeepingPasscode(document, documentDescriptor);
}

std::unique_ptr<QMimeData> toMimeData(const vuka::data::Folder &folder)
{
    return packKeepingPasscode(folder, folderDescriptor);
}

std::unique_ptr<QMimeData> toMimeData(const vuka::data::Message &message)
{
    // No passcode property is set on this route, so messageFrom() has nothing to put back.
    return pack(WithPublicUsers(message));
}

bool isOwn(const QMimeData *data)
{
    // A property that was never set reads as an invalid QVariant, whose toBool() is false.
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
    return withPasscode(unpack<vuka::data::Document>(data), data, documentDescriptor);
}

std::optional<vuka::data::Folder> folderFrom(const QMimeData *data)
{
    return withPasscode(unpack<vuka::data::Folder>(data), data, folderDescriptor);
}

std::optional<vuka::data::Message> messageFrom(const QMimeData *data)
{
    return unpack<vuka::data::Message>(data);
}

} // namespace recordmime
