#include "product/client/manager/documentkeysmanager.h"

#include "product/client/applicationcomponent.h"

DocumentKeysManager::DocumentKeysManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
