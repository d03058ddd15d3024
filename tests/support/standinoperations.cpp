#include "support/standinoperations.h"

#include "deletedocumentwebpagereply3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/standindemodata.h"
#include "support/standinserver.h"
#include "support/standinstore.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"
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

// An insert whose operation has no reply message to carry a SQLSTATE in: a
// record the database refuses (a word the user holds already, an address the
// document holds already) comes back as the error pair of a failed statement.
template <typename Request, typename Record>
StandInServer::Reply insertWithoutReply(StandInStore &store, const std::string &body,
                                        const Record &(Request::*record)() const)
{
    Request request;
    if (!request.ParseFromString(body))
        return StandInServer::Reply{StandInServer::ParseFailureMajorErcode,
                                    StandInServer::ParseFailureMinorErcode, std::string()};
    if (!store.insert((request.*record)()).done())
        return StandInServer::Reply{StandInOperations::DatabaseExecuteStatement, 2, std::string()};
    return StandInServer::Reply{};
}

StandInServer::Reply insertDictionary(StandInStore &store, const std::string &body)
{
    return insertWithoutReply(store, body, &vd::InsertDictionaryRequest::dictionary);
}

// A document's history, as the revision list asks for it: a select whose
// system period is bounded at both ends gets every version of the document
// whose period meets that span, oldest first.
bool AsksForHistory(const vd::SelectDocumentRequest &request)
{
    return request.has_sys_period() && request.sys_period().has_from() && request.sys_period().has_to();
}

vd::SelectDocumentReply selectHistory(const StandInStore &store, const vd::SelectDocumentRequest &request)
{
    const vd::SysPeriod &span = request.sys_period();
    vd::SelectDocumentReply reply;
    for (const vd::Document &version : store.revisions(request.document_id())) {
        const vd::SysPeriod &period = version.sys_period();
        if (period.from() <= span.to() && (!period.has_to() || span.from() < period.to()))
            *reply.add_document() = version;
    }
    return reply;
}

vd::SelectUserReply selectUser(const StandInStore &store, const vd::SelectUserRequest &request)
{
    vd::SelectUserReply reply;
    for (const vd::User &user : store.selectUsers(request, store.sessionUserId()))
        *reply.add_user() = user;
    return reply;
}

// A message chain: the sender's copy of the named message, then of its parent,
// and so on up to the message that started the chain. Chain 0 is empty.
vd::SelectMessageReply selectMessageChain(const StandInStore &store, const vd::SelectMessageRequest &request)
{
    vd::SelectMessageReply reply;
    // A folder names a search; otherwise the chain is asked for.
    if (request.has_message_folder_id()) {
        for (const vd::Message &message : store.searchMessages(request))
            *reply.add_message() = message;
        return reply;
    }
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

// ---- The document browser's listings and the key openers' requests ----

vd::SelectFolderReply selectFolders(const StandInStore &store, const vd::SelectFolderRequest &request)
{
    vd::SelectFolderReply reply;
    for (const vd::Folder &folder : store.select<vd::Folder>([&](const vd::Folder &row) {
             if (request.has_folder_id())
                 return row.folder_id() == request.folder_id();
             return request.has_folder_parent_id() && row.folder_parent_id() == request.folder_parent_id();
         }))
        *reply.add_folder() = folder;
    return reply;
}

vd::SelectDocumentReply selectDocuments(const StandInStore &store, const vd::SelectDocumentRequest &request)
{
    if (AsksForHistory(request))
        return selectHistory(store, request);
    vd::SelectDocumentReply reply;
    for (const vd::Document &document : store.selectDocuments(request))
        *reply.add_document() = document;
    return reply;
}

// The keys a user holds, on the folders below one folder or on one folder.
vd::SelectFolderKeyReply selectFolderKeys(const StandInStore &store,
                                          const vd::SelectFolderKeyRequest &request)
{
    vd::SelectFolderKeyReply reply;
    for (const vd::FolderKey &key : store.select<vd::FolderKey>([&](const vd::FolderKey &row) {
             const vd::Folder &folder = row.folder_key_folder();
             return (!request.has_folder_key_user_id() ||
                     row.folder_key_user().user_id() == request.folder_key_user_id()) &&
                    (!request.has_folder_key_folder_id() ||
                     folder.folder_id() == request.folder_key_folder_id()) &&
                    (!request.has_folder_parent_id() ||
                     folder.folder_parent_id() == request.folder_parent_id());
         }))
        *reply.add_folder_key() = key;
    return reply;
}

vd::SelectDocumentKeyReply selectDocumentKeys(const StandInStore &store,
                                              const vd::SelectDocumentKeyRequest &request)
{
    vd::SelectDocumentKeyReply reply;
    for (const vd::DocumentKey &key : store.selectDocumentKeys(request))
        *reply.add_document_key() = key;
    return reply;
}

// Every user holds a key to each home group.
vd::SelectGroupKeyReply selectGroupKeys(const StandInStore &store, const vd::SelectGroupKeyRequest &request)
{
    vd::SelectGroupKeyReply reply;
    const auto holder = store.find<vd::User>(StandInStore::key(request.group_key_user_id()));
    if (!holder)
        return reply;
    for (const StandInDemoData::HomeGroup &group : StandInDemoData::homeGroups()) {
        vd::GroupKey *key = reply.add_group_key();
        key->mutable_group_key_group()->set_group_id(group.id);
        key->mutable_group_key_group()->set_group_name(group.name);
        key->set_group_key_properties(0);
    }
    return reply;
}

// The addressee rows of one message, with their recipients.
vd::SelectMessageUserReply selectMessageUsers(const StandInStore &store,
                                              const vd::SelectMessageUserRequest &request)
{
    vd::SelectMessageUserReply reply;
    // A folder names a search; otherwise a message's addressees are asked for.
    if (request.has_message_user_message_folder_id()) {
        for (const vd::Message &message : store.searchMessageUsers(request))
            *reply.add_message() = message;
        return reply;
    }
    for (const vd::Message &row : store.select<vd::Message>([&](const vd::Message &m) {
             return m.message_user_is_recipient() &&
                    m.message_user_message_id() == request.message_user_message_id() &&
                    (!request.has_message_user_field() ||
                     m.message_user_field() == request.message_user_field());
         }))
        *reply.add_message() = row;
    return reply;
}

vd::UpdateDocumentKeyReply updateDocumentKey(StandInStore &store, const vd::UpdateDocumentKeyRequest &request)
{
    vd::UpdateDocumentKeyReply reply;
    const StandInStore::Outcome outcome = store.update(request.document_key());
    if (outcome.done())
        reply.set_return_code(1);
    else
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), outcome.sqlstate);
    return reply;
}

// ---- The document editor's save ----

// Every save is kept as the document's new text, the old one as a revision.
vd::UpdateDocumentReply updateDocument(StandInStore &store, const vd::UpdateDocumentRequest &request)
{
    vd::UpdateDocumentReply reply;
    if (request.document().document_body().size() > StandInOperations::DocumentBodyLimit) {
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), StandInOperations::StringDataRightTruncation);
        return reply;
    }
    const StandInStore::Outcome outcome = store.update(request.document());
    if (outcome.done())
        reply.set_return_code(1);
    else
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), outcome.sqlstate);
    return reply;
}

// ---- The document editor's URL attachments ----

vd::SelectDocumentWebpageReply selectDocumentWebpages(const StandInStore &store,
                                                      const vd::SelectDocumentWebpageRequest &request)
{
    vd::SelectDocumentWebpageReply reply;
    for (const vd::DocumentWebpage &page :
         store.select<vd::DocumentWebpage>([&](const vd::DocumentWebpage &row) {
             return row.document_webpage_document_id() == request.document_webpage_document_id();
         }))
        *reply.add_document_webpage() = page;
    return reply;
}

StandInServer::Reply insertDocumentWebpage(StandInStore &store, const std::string &body)
{
    return insertWithoutReply(store, body, &vd::InsertDocumentWebpageRequest::document_webpage);
}

// The request names the attachment and carries only its new description.
vd::UpdateDocumentWebpageReply updateDocumentWebpage(StandInStore &store,
                                                     const vd::UpdateDocumentWebpageRequest &request)
{
    vd::UpdateDocumentWebpageReply reply;
    const vd::DocumentWebpage &changed = request.document_webpage();
    auto stored = store.find<vd::DocumentWebpage>(
        StandInStore::key(changed.document_webpage_document_id(), 0, changed.document_webpage_url_hash()));
    if (!stored) {
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), StandInStore::ForeignKeyViolation);
        return reply;
    }
    stored->set_document_webpage_description(changed.document_webpage_description());
    const StandInStore::Outcome outcome = store.update(*stored);
    if (outcome.done())
        reply.set_return_code(1);
    else
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), outcome.sqlstate);
    return reply;
}

vd::DeleteDocumentWebpageReply deleteDocumentWebpage(StandInStore &store,
                                                     const vd::DeleteDocumentWebpageRequest &request)
{
    vd::DeleteDocumentWebpageReply reply;
    const StandInStore::Outcome outcome = store.remove<vd::DocumentWebpage>(
        StandInStore::key(request.document_webpage_document_id(), 0, request.document_webpage_url_hash()));
    if (outcome.done())
        reply.set_return_code(1);
    else
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), outcome.sqlstate);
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
    serve<vd::SelectMessageRequest, vd::SelectMessageReply>(
        SelectMessage, [this](const auto &request) { return selectMessageChain(m_store, request); });
    serve<vd::SelectMessageUserRequest, vd::SelectMessageUserReply>(
        SelectMessageUser, [this](const auto &request) { return selectMessageUsers(m_store, request); });
    // The document browser's listings and the key openers' requests.
    serve<vd::SelectFolderRequest, vd::SelectFolderReply>(
        SelectFolder, [this](const auto &request) { return selectFolders(m_store, request); });
    serve<vd::SelectDocumentRequest, vd::SelectDocumentReply>(
        SelectDocument, [this](const auto &request) { return selectDocuments(m_store, request); });
    serve<vd::SelectFolderKeyRequest, vd::SelectFolderKeyReply>(
        SelectFolderKey, [this](const auto &request) { return selectFolderKeys(m_store, request); });
    serve<vd::SelectDocumentKeyRequest, vd::SelectDocumentKeyReply>(
        SelectDocumentKey, [this](const auto &request) { return selectDocumentKeys(m_store, request); });
    serve<vd::SelectGroupKeyRequest, vd::SelectGroupKeyReply>(
        SelectGroupKey, [this](const auto &request) { return selectGroupKeys(m_store, request); });
    serve<vd::UpdateDocumentKeyRequest, vd::UpdateDocumentKeyReply>(
        UpdateDocumentKey, [this](const auto &request) { return updateDocumentKey(m_store, request); });
    // The document editor's save.
    serve<vd::UpdateDocumentRequest, vd::UpdateDocumentReply>(
        UpdateDocument, [this](const auto &request) { return updateDocument(m_store, request); });
    // The document editor's URL attachments.
    serve<vd::SelectDocumentWebpageRequest, vd::SelectDocumentWebpageReply>(
        SelectDocumentWebpage,
        [this](const auto &request) { return selectDocumentWebpages(m_store, request); });
    serve<vd::UpdateDocumentWebpageRequest, vd::UpdateDocumentWebpageReply>(
        UpdateDocumentWebpage,
        [this](const auto &request) { return updateDocumentWebpage(m_store, request); });
    serve<vd::DeleteDocumentWebpageRequest, vd::DeleteDocumentWebpageReply>(
        DeleteDocumentWebpage,
        [this](const auto &request) { return deleteDocumentWebpage(m_store, request); });
    m_server.setHandler(InsertDocumentWebpage,
                        [this](const std::string &body, const StandInServer::Received &) {
                            return insertDocumentWebpage(m_store, body);
                        });
    m_served.push_back(InsertDocumentWebpage);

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
