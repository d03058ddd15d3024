/*
 * Gives the shared message window logic its reader type. The base class lets through only
 * OpenMessageReader requests for messages the user received, and both hooks find readers by
 * message id.
 */
#include "product/client/manager/messagereadermanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/message/messagereaderview.h"

MessageReaderManager::MessageReaderManager(ApplicationComponent *component)
    : MessageWindowManager(component, common::Opcode::OpenMessageReader, Copy::Received)
    , m_component(component)
{
}

void MessageReaderManager::openWindow(const vuka::data::Message &message)
{
    openOrRaise<MessageReaderView>(message.message_id(), message, nullptr);
}

void MessageReaderManager::closeWindows(int messageId)
{
    findViews<MessageReaderView>(messageId, CloseViews);
}
