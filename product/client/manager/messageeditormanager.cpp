#include "product/client/manager/messageeditormanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"

MessageEditorManager::MessageEditorManager(ApplicationComponent *component)
    : MessageWindowManager(component, common::Opcode::OpenMessageEditor, Copy::Own)
    , m_component(component)
{
}
