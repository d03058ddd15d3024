/*
 * Gives the shared message window logic its editor type. The base class lets through only
 * OpenMessageEditor requests for messages the user did not receive, and both hooks find editors by
 * message id.
 */
#include "product/client/manager/messageeditormanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/message/messageeditorview.h"

MessageEditorManager::MessageEditorManager(ApplicationComponent *component)
    : MessageWindowManager(component, common::Opcode::OpenMessageEditor, Copy::Own)
    , m_component(component)
{
}

void MessageEditorManager::openWindow(const vuka::data::Message &message)
{
    openOrRaise<MessageEditorView>(message.message_id(), message, nullptr);
}

void MessageEditorManager::closeWindows(int messageId)
{
    findViews<MessageEditorView>(messageId, CloseViews);
}
