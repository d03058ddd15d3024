#include "product/client/manager/messagereadermanager.h"

#include "product/client/applicationcomponent.h"

MessageReaderManager::MessageReaderManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}
