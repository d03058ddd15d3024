#include "support/standinoperations.h"

#include "insertdictionaryrequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/standinserver.h"
#include "support/standinstore.h"
#include "verifymultifactorauthenticationauthcodereply3.pb.h"
#include "verifymultifactorauthenticationauthcoderequest3.pb.h"

namespace vd = vuka::data;

namespace {

vd::SelectDictionaryReply selectDictionary(const StandInStore &store,
                                           const vd::SelectDictionaryRequest &request)
{
    vd::SelectDictionaryReply reply;
    for (const vd::Dictionary &entry : store.select<vd::Dictionary>([&](const vd::Dictionary &row) {
             return row.dictionary_user_id() == request.dictionary_user_id() &&
                    (!request.has_dictionary_word() || row.dictionary_word() == request.dictionary_word());
         }))
        *reply.add_dictionary() = entry;
    return reply;
}

// The operation has no reply message to carry a SQLSTATE in: a word the
// database refuses (one the user holds already) comes back as the error pair
// of a failed statement.
StandInServer::Reply insertDictionary(StandInStore &store, const std::string &body)
{
    vd::InsertDictionaryRequest request;
    if (!request.ParseFromString(body))
        return StandInServer::Reply{StandInServer::ParseFailureMajorErcode,
                                    StandInServer::ParseFailureMinorErcode, std::string()};
    if (!store.insert(request.dictionary()).done())
        return StandInServer::Reply{StandInOperations::DatabaseExecuteStatement, 2, std::string()};
    return StandInServer::Reply{};
}

// A document's history, as the revision list asks for it: a select whose
// system period is bounded at both ends gets every version of the document
// whose period meets that span, oldest first. Anything else sent as a
// document selection is not served from the store yet and is echoed, as
// without a handler.
StandInServer::Reply selectDocument(const StandInStore &store, const std::string &body)
{
    vd::SelectDocumentRequest request;
    if (!request.ParseFromString(body) || !request.has_sys_period() || !request.sys_period().has_from() ||
        !request.sys_period().has_to())
        return StandInServer::Reply{0, 0, body};
    const vd::SysPeriod &span = request.sys_period();
    vd::SelectDocumentReply reply;
    for (const vd::Document &version : store.revisions(request.document_id())) {
        const vd::SysPeriod &period = version.sys_period();
        if (period.from() <= span.to() && (!period.has_to() || span.from() < period.to()))
            *reply.add_document() = version;
    }
    return StandInServer::Reply{0, 0, reply.SerializeAsString()};
}

vd::SelectUserReply selectUser(const StandInStore &store, const vd::SelectUserRequest &request)
{
    vd::SelectUserReply reply;
    for (const vd::User &user : store.selectUsers(request, store.sessionUserId()))
        *reply.add_user() = user;
    return reply;
}

// The keys granted on one document, asked for by the document alone: the
// look-up that tells who holds a key already. Other shapes of the request
// are listings, not answered here.
vd::SelectDocumentKeyReply selectDocumentKeyHolders(const StandInStore &store,
                                                    const vd::SelectDocumentKeyRequest &request)
{
    vd::SelectDocumentKeyReply reply;
    vd::SelectDocumentKeyRequest byDocument;
    byDocument.set_document_key_document_id(request.document_key_document_id());
    if (!request.has_document_key_document_id() ||
        request.SerializeAsString() != byDocument.SerializeAsString())
        return reply;
    for (const vd::DocumentKey &key : store.select<vd::DocumentKey>([&](const vd::DocumentKey &row) {
             return row.document_key_document().document_id() == request.document_key_document_id();
         }))
        *reply.add_document_key() = key;
    return reply;
}

// The folder twin of the document key holders.
vd::SelectFolderKeyReply selectFolderKeyHolders(const StandInStore &store,
                                                const vd::SelectFolderKeyRequest &request)
{
    vd::SelectFolderKeyReply reply;
    vd::SelectFolderKeyRequest byFolder;
    byFolder.set_folder_key_folder_id(request.folder_key_folder_id());
    if (!request.has_folder_key_folder_id() || request.SerializeAsString() != byFolder.SerializeAsString())
        return reply;
    for (const vd::FolderKey &key : store.select<vd::FolderKey>([&](const vd::FolderKey &row) {
             return row.folder_key_folder().folder_id() == request.folder_key_folder_id();
         }))
        *reply.add_folder_key() = key;
    return reply;
}

// A message chain: the sender's copy of the named message, then of its parent,
// and so on up to the message that started the chain. Chain 0 is empty.
vd::SelectMessageReply selectMessageChain(const StandInStore &store, const vd::SelectMessageRequest &request)
{
    vd::SelectMessageReply reply;
    std::int32_t next = request.message_chain_id();
    while (next != 0) {
        const auto message = store.find<vd::Message>(StandInStore::key(next));
        if (!message)
            break;
        *reply.add_message() = *message;
        next = message->message_parent_id();
    }
    return reply;
}

// The addressee rows of one message, with their recipients.
vd::SelectMessageUserReply selectMessageUsers(const StandInStore &store,
                                              const vd::SelectMessageUserRequest &request)
{
    vd::SelectMessageUserReply reply;
    for (const vd::Message &row : store.select<vd::Message>([&](const vd::Message &m) {
             return m.message_user_is_recipient() &&
                    m.message_user_message_id() == request.message_user_message_id() &&
                    (!request.has_message_user_field() ||
                     m.message_user_field() == request.message_user_field());
         }))
        *reply.add_message() = row;
    return reply;
}

vd::VerifyMultiFactorAuthenticationAuthcodeReply
verifyAuthcode(const StandInStore &store, const vd::VerifyMultiFactorAuthenticationAuthcodeRequest &request)
{
    const auto credentials = store.credentials(request.user_id());
    vd::VerifyMultiFactorAuthenticationAuthcodeReply reply;
    reply.set_multi_factor_authentication_authcode_verified(credentials && !credentials->authcode.empty() &&
                                                            request.multi_factor_authentication_authcode() ==
                                                                credentials->authcode);
    return reply;
}

} // namespace

// The handlers run on the stand-in's own thread while the client waits.
StandInOperations::StandInOperations(StandInServer &server, StandInStore &store)
    : m_server(server)
    , m_store(store)
{
    serve<vd::SelectDictionaryRequest, vd::SelectDictionaryReply>(
        SelectDictionary, [this](const auto &request) { return selectDictionary(m_store, request); });
    serve<vd::SelectUserRequest, vd::SelectUserReply>(
        SelectUser, [this](const auto &request) { return selectUser(m_store, request); });
    serve<vd::SelectDocumentKeyRequest, vd::SelectDocumentKeyReply>(
        SelectDocumentKeyHolders,
        [this](const auto &request) { return selectDocumentKeyHolders(m_store, request); });
    serve<vd::SelectFolderKeyRequest, vd::SelectFolderKeyReply>(
        SelectFolderKeyHolders,
        [this](const auto &request) { return selectFolderKeyHolders(m_store, request); });
    serve<vd::SelectMessageRequest, vd::SelectMessageReply>(
        SelectMessage, [this](const auto &request) { return selectMessageChain(m_store, request); });
    serve<vd::SelectMessageUserRequest, vd::SelectMessageUserReply>(
        SelectMessageUser, [this](const auto &request) { return selectMessageUsers(m_store, request); });
    serve<vd::VerifyMultiFactorAuthenticationAuthcodeRequest,
          vd::VerifyMultiFactorAuthenticationAuthcodeReply>(
        VerifyMultiFactorAuthenticationAuthcode,
        [this](const auto &request) { return verifyAuthcode(m_store, request); });

    // The reply still travels under the session's key; after it the stand-in
    // is back to no session, so that a later log-on in the same run is read
    // under the all-zero key it is sent with.
    m_server.setHandler(TerminateUserSession, [this](const std::string &, const StandInServer::Received &) {
        m_store.setSessionUserId(0);
        m_server.setSessionKeyAfterReply(StandInServer::Key{});
        return StandInServer::Reply{0, 0, std::string()};
    });
    m_served.push_back(TerminateUserSession);
    m_server.setHandler(InsertDictionary, [this](const std::string &body, const StandInServer::Received &) {
        return insertDictionary(m_store, body);
    });
    m_served.push_back(InsertDictionary);
    m_server.setHandler(SelectDocument, [this](const std::string &body, const StandInServer::Received &) {
        return selectDocument(m_store, body);
    });
    m_served.push_back(SelectDocument);
}

StandInOperations::~StandInOperations()
{
    for (const std::int32_t majorOpcode : m_served)
        m_server.setHandler(majorOpcode, nullptr);
}

template <typename Request, typename Reply, typename Fn>
void StandInOperations::serve(std::int32_t majorOpcode, Fn answer)
{
    m_server.on<Request, Reply>(majorOpcode, std::move(answer));
    m_served.push_back(majorOpcode);
}
