#include "product/client/manager/folderkeyringmanager.h"

#include "product/client/applicationcomponent.h"

FolderKeyringManager::FolderKeyringManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
