#include "product/client/manager/messagebrowsermanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/manager/messagerequests.h"

MessageBrowserManager::MessageBrowserManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void MessageBrowserManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                           const std::string &request)
{
    if (majorOpcode == common::Opcode::OpenMessageReader)
        handleOpenMessage(request);
}

std::optional<vuka::data::Message> MessageBrowserManager::handleOpenMessage(const std::string &request)
{
    auto message = messagerequests::OpenedMessage(request);
    if (!message || !messagerequests::IsReceived(*message))
        return std::nullopt;
    return message;
}
