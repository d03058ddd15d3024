#include "product/client/manager/documenteditormanager.h"

#include "product/client/applicationcomponent.h"

DocumentEditorManager::DocumentEditorManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
