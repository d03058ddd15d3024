/*
 * Opens a new window for each NewDocumentKeys request, whatever its minor opcode and body. Open
 * windows are not looked for, so two requests give two windows.
 */
#include "product/client/manager/documentkeysmanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/keyring/documentkeysview.h"

DocumentKeysManager::DocumentKeysManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void DocumentKeysManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                         const std::string &)
{
    if (majorOpcode == common::Opcode::NewDocumentKeys)
        openView(new DocumentKeysView);
}
