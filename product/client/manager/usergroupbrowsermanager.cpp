/*
 * Turns a NewUserGroupBrowser request into a window: receiveRequest checks the major opcode and
 * hands a fresh view to openView.
 */
#include "product/client/manager/usergroupbrowsermanager.h"

#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/usergroup/usergroupbrowserview.h"

UserGroupBrowserManager::UserGroupBrowserManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void UserGroupBrowserManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                             const std::string &)
{
    // Other majors fall through untouched; the minor and the request text play no part.
    if (majorOpcode == common::Opcode::NewUserGroupBrowser)
        openView(new UserGroupBrowserView);
}
