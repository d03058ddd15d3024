#include "product/client/manager/messagebrowsermanager.h"

#include "product/client/applicationcomponent.h"

MessageBrowserManager::MessageBrowserManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
