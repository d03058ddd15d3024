#include "product/client/manager/documentkeyringmanager.h"

#include "product/client/applicationcomponent.h"

DocumentKeyringManager::DocumentKeyringManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
