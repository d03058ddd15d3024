#include "product/client/manager/messagerequests.h"

#include "deletemessagerequest3.pb.h"
#include "openmessagerequest3.pb.h"

namespace messagerequests {

std::optional<vuka::data::Message> OpenedMessage(const std::string &body)
{
    vuka::data::OpenMessageRequest request;
    if (!request.ParseFromString(body) || !request.has_message() || request.message().message_id() == 0)
        return std::nullopt;
    return request.message();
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
