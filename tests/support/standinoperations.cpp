#include "support/standinoperations.h"

#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "resetuseremailaddressreply3.pb.h"
#include "resetuseremailaddressrequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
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
#include "updateuserreply3.pb.h"
#include "updateuserrequest3.pb.h"
#include "verifydisablemultifactorauthenticationreply3.pb.h"
#include "verifydisablemultifactorauthenticationrequest3.pb.h"
#include "verifyenablemultifactorauthenticationreply3.pb.h"
#include "verifyenablemultifactorauthenticationrequest3.pb.h"
#include "verifymultifactorauthenticationauthcodereply3.pb.h"
#include "verifymultifactorauthenticationauthcoderequest3.pb.h"
#include "verifyuseremailaddressresetreply3.pb.h"
#include "verifyuseremailaddressresetrequest3.pb.h"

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

vd::SelectDocumentReply selectDeletedDocuments(const StandInStore &store,
                                               const vd::SelectDocumentRequest &request);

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
    if (request.select_deleted_documents())
        return selectDeletedDocuments(store, request);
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

// ---- The account tools: user options, the password change, the document restore ----

vd::SelectDocumentReply selectDeletedDocuments(const StandInStore &store,
                                               const vd::SelectDocumentRequest &request)
{
    vd::SelectDocumentReply reply;
    for (const vd::Document &version : store.selectDeletedDocuments(request))
        *reply.add_document() = version;
    return reply;
}

// A restored document gets a new id; its name must be free in its folder.
vd::InsertDocumentReply insertDocument(StandInStore &store, const vd::InsertDocumentRequest &request)
{
    vd::InsertDocumentReply reply;
    vd::Document document = request.document();
    document.clear_document_id_enum();
    const bool clash = !store
                            .select<vd::Document>([&](const vd::Document &row) {
                                return row.document_folder_id() == document.document_folder_id() &&
                                       row.document_name() == document.document_name();
                            })
                            .empty();
    const StandInStore::Outcome outcome =
        clash ? StandInStore::Outcome{StandInStore::UniqueViolation, 0} : store.insert(document);
    if (outcome.done()) {
        reply.set_document_id(outcome.id);
        reply.set_return_code(1);
    } else {
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), outcome.sqlstate);
    }
    return reply;
}

// Only the fields the request carries change: the properties word, and the
// password record of the security descriptor.
StandInServer::Answer<vd::UpdateUserReply> updateUser(StandInStore &store,
                                                      const vd::UpdateUserRequest &request)
{
    StandInServer::Answer<vd::UpdateUserReply> answer;
    const vd::User &changes = request.user();
    auto user = store.find<vd::User>(StandInStore::key(changes.user_id()));
    if (!user) {
        answer.majorErcode = StandInOperations::DatabaseExecuteStatement;
        answer.minorErcode = 2;
        StandInStore::diagnose(*answer.reply.mutable_sql_diag_rec(), StandInStore::ForeignKeyViolation);
        return answer;
    }
    if (changes.has_user_properties())
        user->set_user_properties(changes.user_properties());
    if (changes.has_user_properties() && !store.update(*user).done()) {
        answer.majorErcode = StandInOperations::DatabaseExecuteStatement;
        answer.minorErcode = 2;
        return answer;
    }
    if (changes.has_user_security_descriptor() && changes.user_security_descriptor().has_password())
        store.setPasswordRecord(changes.user_id(), changes.user_security_descriptor().password());
    answer.reply.set_return_code(1);
    return answer;
}

vd::VerifyUserEmailAddressResetReply
verifyUserEmailAddressReset(const vd::VerifyUserEmailAddressResetRequest &)
{
    vd::VerifyUserEmailAddressResetReply reply;
    reply.set_user_email_address_reset_authcode(StandInOperations::UserEmailAddressResetCode);
    return reply;
}

// An address another user has is refused as the database's unique index does.
StandInServer::Answer<vd::ResetUserEmailAddressReply>
resetUserEmailAddress(StandInStore &store, const vd::ResetUserEmailAddressRequest &request)
{
    StandInServer::Answer<vd::ResetUserEmailAddressReply> answer;
    auto user = store.find<vd::User>(StandInStore::key(request.user_id()));
    if (!user ||
        request.user_email_address_reset_authcode() != StandInOperations::UserEmailAddressResetCode) {
        answer.majorErcode = StandInOperations::DatabaseExecuteStatement;
        answer.minorErcode = 2;
        return answer;
    }
    const bool taken = !store
                            .select<vd::User>([&](const vd::User &row) {
                                return row.user_id() != request.user_id() &&
                                       row.user_email_address() == request.user_email_address();
                            })
                            .empty();
    if (taken) {
        StandInStore::diagnose(*answer.reply.mutable_sql_diag_rec(), StandInStore::UniqueViolation);
        return answer;
    }
    user->set_user_email_address(request.user_email_address());
    store.update(*user);
    return answer;
}

vd::VerifyEnableMultiFactorAuthenticationReply
verifyEnableMultiFactorAuthentication(const vd::VerifyEnableMultiFactorAuthenticationRequest &)
{
    vd::VerifyEnableMultiFactorAuthenticationReply reply;
    reply.set_enable_multi_factor_authentication_authcode(
        StandInOperations::EnableMultiFactorAuthenticationCode);
    return reply;
}

vd::VerifyDisableMultiFactorAuthenticationReply
verifyDisableMultiFactorAuthentication(const vd::VerifyDisableMultiFactorAuthenticationRequest &)
{
    vd::VerifyDisableMultiFactorAuthenticationReply reply;
    reply.set_disable_multi_factor_authentication_authcode(
        StandInOperations::DisableMultiFactorAuthenticationCode);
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

    serve<vd::VerifyMultiFactorAuthenticationAuthcodeRequest,
          vd::VerifyMultiFactorAuthenticationAuthcodeReply>(
        VerifyMultiFactorAuthenticationAuthcode,
        [this](const auto &request) { return verifyAuthcode(m_store, request); });

    // The account tools of the console.
    serve<vd::InsertDocumentRequest, vd::InsertDocumentReply>(
        InsertDocument, [this](const auto &request) { return insertDocument(m_store, request); });
    serve<vd::UpdateUserRequest, vd::UpdateUserReply>(
        UpdateUser, [this](const auto &request) { return updateUser(m_store, request); });
    serve<vd::VerifyUserEmailAddressResetRequest, vd::VerifyUserEmailAddressResetReply>(
        VerifyUserEmailAddressReset, verifyUserEmailAddressReset);
    serve<vd::ResetUserEmailAddressRequest, vd::ResetUserEmailAddressReply>(
        ResetUserEmailAddress,
        [this](const auto &request) { return resetUserEmailAddress(m_store, request); });
    serve<vd::VerifyEnableMultiFactorAuthenticationRequest, vd::VerifyEnableMultiFactorAuthenticationReply>(
        VerifyEnableMultiFactorAuthentication, verifyEnableMultiFactorAuthentication);
    serve<vd::VerifyDisableMultiFactorAuthenticationRequest, vd::VerifyDisableMultiFactorAuthenticationReply>(
        VerifyDisableMultiFactorAuthentication, verifyDisableMultiFactorAuthentication);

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
