// What the message window managers read from the requests and replies they
// take: the message an open request names, whether the logged-on user
// received it, and the message a deletion names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/rules/storedsave.h"
#include "message3.pb.h"

namespace messagerequests {

// The message of an OpenMessageRequest body; nothing when the body does not
// parse or names no message (no message, or message id 0): there is no
// window to open on nothing.
std::optional<vuka::data::Message> OpenedMessage(const std::string &body);

// Whether the logged-on user is an addressee of this copy of the message.
bool IsReceived(const vuka::data::Message &message);

// The sender's copy of the message as the server holds it now, read for a
// save through `save`: nothing, told, when it could not be read or is gone,
// and the save then writes nothing.
std::optional<vuka::data::Message> StoredCopy(storedsave::Save &save, const vuka::data::Message &edited);

// The sender's copy as a save of `edited` writes it: over `stored`, the copy
// the server holds now, the subject, body and permissions the user changed
// from `base` (the permission bits she toggled), and the rest as stored, so
// that a save from an older copy keeps what was saved since elsewhere. Where
// both changed one field, hers is written: a body saved elsewhere is written
// over only once the user said so. `unanswered`, the copies sent whose
// answer never came, may each be what the server holds too: what she changed
// from any of them (an edit taken back) is written as well.
vuka::data::Message OverStored(const vuka::data::Message &base, const vuka::data::Message &edited,
                               vuka::data::Message stored,
                               const std::vector<vuka::data::Message> &unanswered = {});

// The message id of a DeleteMessageRequest; nothing when the request does
// not parse or names no message.
std::optional<int> DeletedMessageId(const std::string &request);

} // namespace messagerequests
