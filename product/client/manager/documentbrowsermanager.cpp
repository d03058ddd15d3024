/*
 * Answers NewDocumentBrowser requests by opening new browser windows. The minor opcode decides how
 * many: Default opens one empty browser, OpenFolderKeys opens one for each folder key in the
 * request body.
 */
#include "product/client/manager/documentbrowsermanager.h"

#include "network/codes.h"
#include "openfolderkeyrequest3.pb.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/document/documentbrowserview.h"

DocumentBrowserManager::DocumentBrowserManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void DocumentBrowserManager::receiveRequest(const common::Opcode majorOpcode,
                                            const common::Opcode minorOpcode, const std::string &request)
{
    if (majorOpcode != common::Opcode::NewDocumentBrowser)
        return;
    if (minorOpcode == common::Opcode::Default) {
        openView(new DocumentBrowserView);
        return;
    }
    if (minorOpcode != common::Opcode::OpenFolderKeys)
        return;
    vuka::data::OpenFolderKeyRequest open;
    // A body that does not parse opens no window, and a request without keys ends the same way.
    if (!open.ParseFromString(request))
        return;
    for (const vuka::data::FolderKey &key : open.folder_key()) {
        const QPointer<DocumentBrowserView> view(new DocumentBrowserView);
        openView(view);
        // QPointer turns null when its window is destroyed, so a browser that did not survive
        // openView is skipped and the next key still gets its own.
        if (!view)
            continue;
        emit view->addFolderKeyShortcutItem(key);
        view->openFolderKey(key);
    }
}
