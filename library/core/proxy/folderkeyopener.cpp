/*
 * Puts a granted folder key through two gates, its conditions and then its passcode, and sends at
 * most one request through the caller's deliver function. The target decides what is sent: a
 * window that lists the folder itself sends the user's and folder's identifiers, a new browser
 * gets the whole key. Each refusal ends the call with false before anything is delivered.
 */
#include "core/proxy/folderkeyopener.h"

#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "core/proxy/folderkeyvalidator.h"
#include "network/codes.h"

#include "openfolderkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

FolderKeyOpener::FolderKeyOpener(const vuka::data::FolderKey &key)
    : m_reader(key)
{
}

bool FolderKeyOpener::openThrough(QWidget *window, Target target,
                                  const keyopener::DeliverRequest &deliverRequest) const
{
    // Whether the window is still there to send through is asked of its
    // Loop: a window that ended lives on, hidden, until the loops return.
    const modal::Loop opening(window);
    const vuka::data::FolderKey &key = m_reader;

    const FolderKeyValidator validator(key, TimeZoneDatabase::instance().getTimeZoneDatabase());
    // Conditions come before the passcode, so a key that cannot be used now never brings up the
    // keypad.
    if (!keyopener::passesConditions(window, validator.conditions()))
        return false;
    if (!keyopener::passesPasscode(window, m_reader.password()))
        return false;

    std::string request;
    if (target == Target::ListInWindow) {
        vuka::data::SelectFolderKeyRequest select;
        select.set_folder_key_user_id(Registry::instance().getUser().user_id());
        select.set_folder_parent_id(m_reader.folderId());
        // The loop is tested last because the window may have ended during the dialogs above.
        if (!select.SerializeToString(&request) || !opening)
            return false;
        deliverRequest(common::Opcode::SelectFolderKey, common::Opcode::BrowseFolderKeys, request);
        return true;
    }

    vuka::data::OpenFolderKeyRequest open;
    open.add_folder_key()->CopyFrom(key);
    if (!open.SerializeToString(&request) || !opening)
        return false;
    deliverRequest(common::Opcode::NewDocumentBrowser, common::Opcode::OpenFolderKeys, request);
    return true;
}
