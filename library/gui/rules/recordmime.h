// The drag-and-drop and clipboard formats of the records, and the one way a
// record goes into MIME data and comes back out of it. Documents and folders
// travel between the browser's panes and through the clipboard, messages
// between the message panes.
#pragma once

#include <memory>
#include <optional>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "message3.pb.h"

class QMimeData;

namespace recordmime {

// One serialized record each, nothing before or after it: the identifying
// part only (see toMimeData).
constexpr char DocumentFormat[] = "vuka/proto/Document";
constexpr char FolderFormat[] = "vuka/proto/Folder";
constexpr char MessageFormat[] = "vuka/proto/Message";

// Data that holds the record under its format and nothing else, marked as
// made by this process. The data can be read by other programs once it is on
// the clipboard or in a drag, so the bytes hold only what identifies the
// record (its id, its owner's and its folder's): no name, description, body,
// subject, date, user or passcode. The whole record stays with the object
// for documentFrom, folderFrom and messageFrom to give back in this process;
// a message keeps there only its users' public part.
std::unique_ptr<QMimeData> toMimeData(const vuka::data::Document &document);
std::unique_ptr<QMimeData> toMimeData(const vuka::data::Folder &folder);
std::unique_ptr<QMimeData> toMimeData(const vuka::data::Message &message);

// True for data made by toMimeData in this process; data from another
// program (a foreign drag, a clipboard another program filled) never is.
bool isOwn(const QMimeData *data);

// True when the data is this process's own and offers that format; what a
// drop target tests before it accepts a drag.
bool offersDocument(const QMimeData *data);
bool offersFolder(const QMimeData *data);
bool offersMessage(const QMimeData *data);

// The record, when the data is this process's own, offers the format and its
// bytes parse. Bytes that do not parse are logged as a critical message
// ("document.ParseFromString() error!" and the like) and give nothing.
std::optional<vuka::data::Document> documentFrom(const QMimeData *data);
std::optional<vuka::data::Folder> folderFrom(const QMimeData *data);
std::optional<vuka::data::Message> messageFrom(const QMimeData *data);

} // namespace recordmime
