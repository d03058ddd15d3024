/*
 * Sets up the inherited user page for folder keys: the constructor builds a request for the
 * folder's existing keys and gives the base class a function that turns the reply into user ids.
 */
#include "product/client/wizard/selectfolderkeyuserwizardpage.h"

#include "network/codes.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

SelectFolderKeyUserWizardPage::SelectFolderKeyUserWizardPage(QWidget *parent, int folderId)
    : KeyUserWizardPage(parent, tr("SelectFolderKeyUserWizardPageTitle"),
                        tr("SelectFolderKeyUserWizardPageSubTitle"))
{
    vuka::data::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(folderId);
    lookUpHolders<vuka::data::SelectFolderKeyReply>(
        common::Opcode::SelectFolderKey, request, [](const vuka::data::SelectFolderKeyReply &reply) {
            // One id per key, so a user with two keys appears twice; without keys the list is
            // empty.
            std::vector<int> ids;
            for (const vuka::data::FolderKey &key : reply.folder_key())
                ids.push_back(key.folder_key_user().user_id());
            return ids;
        });
}

SelectFolderKeyUserWizardPage::~SelectFolderKeyUserWizardPage() = default;
