#include "product/client/manager/messagerequests.h"

#include <algorithm>
#include <vector>

#include "core/lib/waitcursor.h"
#include "core/proxy/recordmerge.h"
#include "deletemessagerequest3.pb.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "openmessagerequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

namespace messagerequests {

std::optional<vuka::data::Message> OpenedMessage(const std::string &body)
{
    vuka::data::OpenMessageRequest request;
    if (!request.ParseFromString(body) || !request.has_message() || request.message().message_id() == 0)
        return std::nullopt;
    return request.message();
}

vuka::data::Message OverStored(const vuka::data::Message &base, const vuka::data::Message &edited)
{
    using M = vuka::data::Message;
    static const std::vector<int> saved{M::kMessageSubjectFieldNumber, M::kMessageBodyFieldNumber,
                                        M::kMessageBodyFormatFieldNumber,
                                        M::kMessageSecurityDescriptorFieldNumber};
    vuka::data::SelectMessageRequest request;
    request.set_message_id(edited.message_id());
    vuka::data::SelectMessageReply reply;
    commandreply::Verdict verdict;
    {
        const utils::WaitCursor busy(true);
        verdict =
            network::DirectJudged(common::Opcode::SelectMessage, common::Opcode::Default, request, reply);
    }
    const auto stored = std::find_if(reply.message().begin(), reply.message().end(),
                                     [&edited](const M &m) { return m.message_id() == edited.message_id(); });
    if (!verdict.done() || stored == reply.message().end())
        return edited;
    M merged = *stored;
    recordmerge::Lay(base, edited, merged, saved, recordmerge::Clash::KeepEdited);
    return merged;
}

bool IsReceived(const vuka::data::Message &message)
{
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
