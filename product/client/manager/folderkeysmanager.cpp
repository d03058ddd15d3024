#include "product/client/manager/folderkeysmanager.h"

#include "product/client/applicationcomponent.h"

FolderKeysManager::FolderKeysManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
