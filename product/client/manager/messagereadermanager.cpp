#include "product/client/manager/messagereadermanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"

MessageReaderManager::MessageReaderManager(ApplicationComponent *component)
    : MessageWindowManager(component, common::Opcode::OpenMessageReader, Copy::Received)
    , m_component(component)
{
}
