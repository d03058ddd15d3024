/*
 * Turns replies about documents into editor windows opened, raised or closed, and passes an
 * options request on as an event. processReply picks the handler: a select reply counts only with
 * the minor opcode OpenDocument, a deletion with any. Both select handlers end in openOrRaise
 * under the document id, so a document reached directly and through a key shares one editor.
 */
#include "product/client/manager/documenteditormanager.h"

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "gui/rules/documentopening.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/document/documenteditorview.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"

namespace vd = vuka::data;
using common::Opcode;

DocumentEditorManager::DocumentEditorManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void DocumentEditorManager::receiveRequest(const Opcode majorOpcode, const Opcode, const std::string &)
{
    // The event goes out with an empty body: it says that the options changed, not what they are
    // now.
    if (majorOpcode == Opcode::DocumentEditorOptions)
        emit deliverEvent(common::Evcode::DocumentEditorOptionsChanged, 1, std::string());
}

void DocumentEditorManager::processReply(const Opcode majorOpcode, const Opcode minorOpcode,
                                         const std::string &request, const std::string &reply)
{
    const int major = majorOpcode;
    // The same select commands can be sent for other purposes; without the test of the minor
    // opcode, their replies would open editors too.
    if (major == Opcode::SelectDocument && minorOpcode == Opcode::OpenDocument)
        handleSelectDocumentReply(request, reply);
    else if (major == Opcode::SelectDocumentKey && minorOpcode == Opcode::OpenDocument)
        handleSelectDocumentKeyReply(request, reply);
    else if (major == Opcode::DeleteDocument)
        handleDeleteDocumentReply(request, reply);
}

void DocumentEditorManager::handleSelectDocumentReply(const std::string &request, const std::string &reply)
{
    vd::SelectDocumentReply answer;
    // processReply is given no error codes, so Judge gets NoEr for both and the verdict rests on
    // the request and reply bodies. The parse comes first, so a broken reply never reaches Judge.
    if (!answer.ParseFromString(reply) ||
        !documentopening::Judge(Opcode::SelectDocument, common::Ercode::NoEr, common::Ercode::NoEr, request,
                                reply)
             .done())
        return;
    // Each document in the reply gets its own call, and an empty list opens nothing.
    for (const vd::Document &document : answer.document())
        openOrRaise<DocumentEditorView>(document.document_id(), document, nullptr);
}

// The editor of a key's document enforces the key's permissions, not the
// document's own.
void DocumentEditorManager::handleSelectDocumentKeyReply(const std::string &request, const std::string &reply)
{
    vd::SelectDocumentKeyReply answer;
    if (!answer.ParseFromString(reply) ||
        !documentopening::Judge(Opcode::SelectDocumentKey, common::Ercode::NoEr, common::Ercode::NoEr,
                                request, reply)
             .done())
        return;
    const vd::DocumentKey &key = answer.document_key(0);
    // This is a copy, so putting the key's descriptor into it leaves the parsed reply as it was.
    // The descriptor must be replaced before openOrRaise, which hands the document to the editor.
    vd::Document document = key.document_key_document();
    *document.mutable_document_security_descriptor() = key.document_key_security_descriptor();
    openOrRaise<DocumentEditorView>(document.document_id(), document, nullptr);
}

// Only a deletion the server did closes the editors: a refused one leaves
// the document, and the user's edits, where they are.
void DocumentEditorManager::handleDeleteDocumentReply(const std::string &request, const std::string &reply)
{
    vd::DeleteDocumentRequest deleted;
    // The id to close comes from the request; the reply only tells whether the deletion was done.
    if (deleted.ParseFromString(request) && commandreply::Judge<vd::DeleteDocumentReply>(reply).done())
        findViews<DocumentEditorView>(deleted.document_id(), CloseViews);
}
