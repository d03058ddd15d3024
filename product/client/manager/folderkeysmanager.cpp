/*
 * Opens a new window for each NewFolderKeys request, whatever its minor opcode and body. Windows
 * already open are neither searched for nor raised.
 */
#include "product/client/manager/folderkeysmanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/keyring/folderkeysview.h"

FolderKeysManager::FolderKeysManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void FolderKeysManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                       const std::string &)
{
    if (majorOpcode == common::Opcode::NewFolderKeys)
        openView(new FolderKeysView);
}
