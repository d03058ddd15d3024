/*
 * Sets up the inherited user page for document keys: the constructor builds a request for the
 * document's existing keys and gives the base class a function that turns the reply into user ids.
 */
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"

#include "network/codes.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

SelectDocumentKeyUserWizardPage::SelectDocumentKeyUserWizardPage(QWidget *parent, int documentId)
    : KeyUserWizardPage(parent, tr("SelectDocumentKeyUserWizardPageTitle"),
                        tr("SelectDocumentKeyUserWizardPageSubTitle"))
{
    vuka::data::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(documentId);
    lookUpHolders<vuka::data::SelectDocumentKeyReply>(
        common::Opcode::SelectDocumentKey, request, [](const vuka::data::SelectDocumentKeyReply &reply) {
            // One id per key, so a user with two keys appears twice; a reply without keys gives an
            // empty list.
            std::vector<int> ids;
            for (const vuka::data::DocumentKey &key : reply.document_key())
                ids.push_back(key.document_key_user().user_id());
            return ids;
        });
}

SelectDocumentKeyUserWizardPage::~SelectDocumentKeyUserWizardPage() = default;
