/*
 * Opens, raises and closes keyring windows on the replies to two commands, with the document id as
 * the link between them. A SelectDocumentKey reply leads to one window for the document named in
 * the request, filled with the keys of the reply before it is opened. A DeleteDocument reply
 * closes the windows found under the same id.
 */
#include "product/client/manager/documentkeyringmanager.h"

#include "core/proxy/storedrecord.h"
#include "database/lib/dbid.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

DocumentKeyringManager::DocumentKeyringManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void DocumentKeyringManager::processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                          const std::string &request, const std::string &reply)
{
    if (majorOpcode == common::Opcode::SelectDocumentKey &&
        minorOpcode == common::Opcode::OpenDocumentKeyring)
        handleSelectDocumentKeyReply(request, reply);
    else if (majorOpcode == common::Opcode::DeleteDocument)
        handleDeleteDocumentReply(request, reply);
}

// The keys come in the server's order.
void DocumentKeyringManager::handleSelectDocumentKeyReply(const std::string &request,
                                                          const std::string &reply)
{
    vuka::data::SelectDocumentKeyRequest select;
    // The request, not the reply, gives the document's id and name, so a keyring without any keys
    // can still be titled and found again.
    if (!select.ParseFromString(request))
        return;
    const int documentId = select.document_key_document_id();
    const QString documentName = QString::fromStdString(select.document_key_document_name());
    vuka::data::SelectDocumentKeyReply keys;
    // The order matters: an open keyring is raised before the reply is judged. If document 12 has
    // its keyring open, that window comes up and keeps the keys it shows, since the reply is not
    // read. Otherwise Judge fills keys, which the loop below reads.
    if (findViews<DocumentKeyringView>(documentId, RaiseViews) ||
        !storedrecord::Judge(common::Ercode::NoEr, common::Ercode::NoEr, select, reply, keys).done())
        return;
    auto *view = new DocumentKeyringView(documentId, documentName);
    {
        // The block ends the batch once the last key is added and before openView runs, so the
        // window is opened with its tree complete.
        const AbstractKeyringPaneTreeWidget::Batch batch(*view->tree());
        for (const vuka::data::DocumentKey &key : keys.document_key())
            emit view->addDocumentKey(key);
    }
    openView(view);
}

void DocumentKeyringManager::handleDeleteDocumentReply(const std::string &request, const std::string &reply)
{
    vuka::data::DeleteDocumentRequest deleted;
    // A request that carries the null id names no document, so no keyring is looked for.
    if (!deleted.ParseFromString(request) || deleted.document_id() == DbId::m_NullId ||
        !commandreply::Judge<vuka::data::DeleteDocumentReply>(reply).done())
        return;
    findViews<DocumentKeyringView>(deleted.document_id(), CloseViews);
}
