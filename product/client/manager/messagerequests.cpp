/*
 * Decodes request bodies for the message windows and prepares the copy that a save writes.
 * Unusable bodies come back as an empty optional, so callers test one result instead of parsing
 * themselves. For a save, StoredCopy fetches what the server holds, and OverStored then lays the
 * user's changes over it.
 */
#include "product/client/manager/messagerequests.h"

#include <QCoreApplication>

#include <vector>

#include "core/proxy/recordmerge.h"
#include "deletemessagerequest3.pb.h"
#include "gui/rules/outsidetext.h"
#include "network/codes.h"
#include "openmessagerequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

namespace messagerequests {

std::optional<vuka::data::Message> OpenedMessage(const std::string &body)
{
    vuka::data::OpenMessageRequest request;
    // Id 0 is also what an unset id reads as, so a message without an id is refused as well.
    if (!request.ParseFromString(body) || !request.has_message() || request.message().message_id() == 0)
        return std::nullopt;
    return request.message();
}

std::optional<vuka::data::Message> StoredCopy(storedsave::Save &save, const vuka::data::Message &edited)
{
    vuka::data::SelectMessageRequest request;
    request.set_message_id(edited.message_id());
    // The predicate accepts only a message with the edited id. The text names the message by its
    // subject as edited, not as stored.
    return save.read(
        common::Opcode::SelectMessage, request, &vuka::data::SelectMessageReply::message,
        [&edited](const vuka::data::Message &m) { return m.message_id() == edited.message_id(); },
        QCoreApplication::translate("MessageRequests", "MessageGone")
            .arg(outsidetext::Name(QString::fromStdString(edited.message_subject()), Qt::PlainText)));
}

vuka::data::Message OverStored(const vuka::data::Message &base, const vuka::data::Message &edited,
                               vuka::data::Message stored, const std::vector<vuka::data::Message> &unanswered)
{
    using M = vuka::data::Message;
    // Only these four fields can be taken from the edited copy; whatever else differs stays as
    // stored.
    static const std::vector<int> saved{M::kMessageSubjectFieldNumber, M::kMessageBodyFieldNumber,
                                        M::kMessageBodyFormatFieldNumber,
                                        M::kMessageSecurityDescriptorFieldNumber};
    recordmerge::Lay(base, edited, stored, saved, recordmerge::Clash::KeepEdited);
    // Each pass works on the result of the one before. If the subject went from "A" to "B" in an
    // unanswered save and back to "A", the pass over base sees no change, but this one sees "B"
    // become "A" and writes "A".
    for (const vuka::data::Message &sent : unanswered)
        recordmerge::Lay(sent, edited, stored, saved, recordmerge::Clash::KeepEdited);
    return stored;
}

bool IsReceived(const vuka::data::Message &message)
{
    // A copy that lacks the field counts as not received, and so as the user's own.
    return message.has_message_user_is_recipient() && message.message_user_is_recipient();
}

std::optional<int> DeletedMessageId(const std::string &request)
{
    vuka::data::DeleteMessageRequest deletion;
    if (!deletion.ParseFromString(request) || deletion.message_id() == 0)
        return std::nullopt;
    return deletion.message_id();
}

} // namespace messagerequests
