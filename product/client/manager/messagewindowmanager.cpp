/*
 * Holds what the editor and reader managers share: deciding which requests and replies concern
 * their windows. An open request passes the opcode test, then the test of whose copy it is, and
 * ends in openWindow; a deletion that was done ends in closeWindows. Derived classes supply these
 * two hooks, and the constructor fixes the opcode and the kind of copy.
 */
#include "product/client/manager/messagewindowmanager.h"

#include "deletemessagereply3.pb.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "product/client/manager/messagerequests.h"

MessageWindowManager::MessageWindowManager(QObject *parent, common::Opcode openOpcode, Copy copy)
    : AbstractViewManager(parent)
    , m_openOpcode(openOpcode)
    , m_copy(copy)
{
}

void MessageWindowManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                          const std::string &request)
{
    if (majorOpcode != m_openOpcode)
        return;
    // An empty result means a request without a message or with the wrong kind of copy, and then
    // no window is touched.
    if (const auto message = handleOpenMessage(request))
        openWindow(*message);
}

void MessageWindowManager::receiveReply(const common::Opcode majorOpcode, const common::Opcode,
                                        const std::string &request, const common::Ercode majorErcode,
                                        const common::Ercode minorErcode, const std::string &reply)
{
    // Only a deletion the server did closes the windows of the message.
    if (majorOpcode == common::Opcode::DeleteMessage &&
        commandreply::Judge<vuka::data::DeleteMessageReply>(majorErcode, minorErcode, reply).done())
        if (const auto messageId = handleDeleteMessage(request))
            closeWindows(*messageId);
}

std::optional<vuka::data::Message> MessageWindowManager::handleOpenMessage(const std::string &request) const
{
    auto message = messagerequests::OpenedMessage(request);
    // The two sides must agree. For Copy::Own the right side is false, so a received message gives
    // true against false and is dropped, while an own one passes; for Copy::Received it is the
    // reverse.
    if (!message || messagerequests::IsReceived(*message) != (m_copy == Copy::Received))
        return std::nullopt;
    return message;
}

std::optional<int> MessageWindowManager::handleDeleteMessage(const std::string &request) const
{
    // The id comes from the request alone; receiveReply has judged the reply before it calls this.
    return messagerequests::DeletedMessageId(request);
}
