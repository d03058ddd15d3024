#include "product/client/manager/documentbrowsermanager.h"

#include "product/client/applicationcomponent.h"

DocumentBrowserManager::DocumentBrowserManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
