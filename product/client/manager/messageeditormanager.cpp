#include "product/client/manager/messageeditormanager.h"

#include "product/client/applicationcomponent.h"

MessageEditorManager::MessageEditorManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
