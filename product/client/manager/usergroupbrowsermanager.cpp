#include "product/client/manager/usergroupbrowsermanager.h"

#include "product/client/applicationcomponent.h"

UserGroupBrowserManager::UserGroupBrowserManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
