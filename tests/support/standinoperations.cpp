#include "support/standinoperations.h"

#include <set>
#include <type_traits>
#include <utility>

#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletedocumentwebpagereply3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagefolderreply3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "deleteusergroupreply3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserreply3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserreply3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "resetuseremailaddressreply3.pb.h"
#include "resetuseremailaddressrequest3.pb.h"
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
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/standindemodata.h"
#include "support/standinserver.h"
#include "support/standinstore.h"
#include "support/standinupdates.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserreply3.pb.h"
#include "updatemessageuserrequest3.pb.h"
#include "updateusergroupreply3.pb.h"
#include "updateusergrouprequest3.pb.h"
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

vd::SelectUserReply selectUser(const StandInStore &store, const vd::SelectUserRequest &request,
                               std::int32_t sessionUserId)
{
    vd::SelectUserReply reply;
    for (const vd::User &user : store.selectUsers(request, sessionUserId))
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
    // An id names one message: the sender's copy (the editor's parent look-up).
    if (request.has_message_id()) {
        if (const auto message = store.find<vd::Message>(StandInStore::key(request.message_id())))
            *reply.add_message() = *message;
        return reply;
    }
    // The user alone names the browser's listing of every own message.
    if (request.message_chain_id() == 0 && request.has_message_user_id()) {
        for (const vd::Message &message : store.select<vd::Message>([&](const vd::Message &row) {
                 return !row.message_user_is_recipient() &&
                        row.message_user_id() == request.message_user_id();
             }))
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
                                               const vd::SelectDocumentRequest &request,
                                               std::int32_t sessionUserId);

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

vd::SelectDocumentReply selectDocuments(const StandInStore &store, const vd::SelectDocumentRequest &request,
                                        std::int32_t sessionUserId)
{
    if (request.select_deleted_documents())
        return selectDeletedDocuments(store, request, sessionUserId);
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

// A document a folder key reaches, as a key row made from that key: its
// grantee, owner and conditions, with what a folder key lets her do to the
// documents in it (view them, and search them when it lets her search the
// folder). It marks nothing new: opening it changes nothing. The folder key's
// passcode stays with the folder key, whose opening asked for it: the rows it
// reaches carry none, or each document would ask for it again.
vd::DocumentKey reachedThrough(const vd::FolderKey &folderKey, const vd::Document &document)
{
    vd::DocumentKey row;
    *row.mutable_document_key_document() = document;
    *row.mutable_document_key_user() = folderKey.folder_key_user();
    *row.mutable_document_key_owner() = folderKey.folder_key_owner();
    row.set_document_key_description(folderKey.folder_key_description());
    row.set_document_key_properties(0);
    row.set_document_key_document_revision(StandInStore::LatestRevision);
    row.set_document_key_creation_date(folderKey.folder_key_creation_date());
    vd::SecurityDescriptor &conditions = *row.mutable_document_key_security_descriptor();
    conditions = folderKey.folder_key_security_descriptor();
    conditions.set_permissions(conditions.permissions() &
                               (StandInRights::ViewPermission | StandInRights::SearchPermission));
    conditions.set_password(std::string());
    row.set_document_key_security_descriptor_password_length(0);
    return row;
}

// The documents the user reads through her folder keys and holds no key of
// her own for: what opening a folder key lists, what a search through it
// finds and what the key opener opens.
std::vector<vd::DocumentKey> reachedDocuments(const StandInStore &store, const StandInRights &rights,
                                              std::int32_t userId)
{
    std::vector<vd::DocumentKey> rows;
    for (const vd::Document &document : store.select<vd::Document>(
             [userId](const vd::Document &row) { return row.document_user_id() != userId; })) {
        if (store.find<vd::DocumentKey>(StandInStore::key(document.document_id(), userId)))
            continue;
        if (const auto folderKey = rights.readingFolderKey(userId, document.document_folder_id()))
            rows.push_back(reachedThrough(*folderKey, document));
    }
    return rows;
}

// A user's keys in a folder, or on one document, reach also the documents of
// her folder keys; the list of the keys she holds (her document keys window)
// and the keys granted on a document (its keyring) are the stored ones.
vd::SelectDocumentKeyReply selectDocumentKeys(const StandInStore &store, const StandInRights &rights,
                                              const vd::SelectDocumentKeyRequest &request)
{
    vd::SelectDocumentKeyReply reply;
    const bool reaches = request.has_document_key_user_id() &&
                         (request.has_document_folder_id() || request.has_document_key_document_id());
    const std::vector<vd::DocumentKey> reached =
        reaches ? reachedDocuments(store, rights, request.document_key_user_id())
                : std::vector<vd::DocumentKey>();
    for (const vd::DocumentKey &key : store.selectDocumentKeys(request, reached))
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
    // The user alone names the browser's listing of every received copy.
    if (!request.has_message_user_message_id() && request.has_message_user_user_id()) {
        for (const vd::Message &message : store.select<vd::Message>([&](const vd::Message &row) {
                 return row.message_user_is_recipient() &&
                        row.message_user_user_id() == request.message_user_user_id();
             }))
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

// A command's outcome in its reply: a return code of 1 when done, the
// SQLSTATE of the refusal otherwise.
template <typename Reply>
Reply commandReply(const StandInStore::Outcome &outcome)
{
    Reply reply;
    if (outcome.done())
        reply.set_return_code(1);
    else
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), outcome.sqlstate);
    return reply;
}

// An update as its codes name it: the stored record with the fields that kind
// of request changes taken from the record it carries, whatever else that
// record holds (a copy taken before another client's change).
template <typename Record>
StandInStore::Outcome updateNamed(StandInStore &store, const StandInServer::Received &received,
                                  const StandInStore::Key &key, const Record &sent)
{
    const StandInUpdates::Kind *kind = StandInUpdates::find(received.field(StandInServer::MajorOpcode),
                                                            received.field(StandInServer::MinorOpcode));
    std::optional<Record> stored = store.find<Record>(key);
    if (!kind || !stored)
        return {StandInStore::ForeignKeyViolation};
    StandInUpdates::apply(*kind, sent, *stored);
    return store.update(*stored);
}

// The grantee's first opening, or the owner's keyring.
vd::UpdateDocumentKeyReply updateDocumentKey(StandInStore &store, const vd::UpdateDocumentKeyRequest &request,
                                             const StandInServer::Received &received)
{
    const vd::DocumentKey &key = request.document_key();
    return commandReply<vd::UpdateDocumentKeyReply>(updateNamed(
        store, received,
        StandInStore::key(key.document_key_document().document_id(), key.document_key_user().user_id()),
        key));
}

// ---- The keyring windows' key commands ----

// A key is granted on a record that exists, to a user who exists, once. Its
// owner is the user whose session grants it, and `key` (which `grantee` and
// `owner` are part of) holds both users as the users table does, whatever
// the grant named of them (the folder key's wizard names no owner).
template <typename Record, typename Key>
StandInStore::Outcome insertKey(StandInStore &store, Key &key, std::int32_t recordId, vd::User *grantee,
                                vd::User *owner, std::int32_t sessionUserId)
{
    const auto user = store.find<vd::User>(StandInStore::key(grantee->user_id()));
    const auto granting = store.find<vd::User>(StandInStore::key(sessionUserId));
    if (!store.find<Record>(StandInStore::key(recordId)) || !user || !granting)
        return StandInStore::Outcome{StandInStore::ForeignKeyViolation};
    *grantee = *user;
    *owner = *granting;
    return store.insert(key);
}

vd::InsertDocumentKeyReply insertDocumentKey(StandInStore &store, const vd::InsertDocumentKeyRequest &request,
                                             std::int32_t sessionUserId)
{
    vd::DocumentKey key = request.document_key();
    return commandReply<vd::InsertDocumentKeyReply>(insertKey<vd::Document>(
        store, key, key.document_key_document().document_id(), key.mutable_document_key_user(),
        key.mutable_document_key_owner(), sessionUserId));
}

vd::InsertFolderKeyReply insertFolderKey(StandInStore &store, const vd::InsertFolderKeyRequest &request,
                                         std::int32_t sessionUserId)
{
    vd::FolderKey key = request.folder_key();
    return commandReply<vd::InsertFolderKeyReply>(
        insertKey<vd::Folder>(store, key, key.folder_key_folder().folder_id(), key.mutable_folder_key_user(),
                              key.mutable_folder_key_owner(), sessionUserId));
}

vd::UpdateFolderKeyReply updateFolderKey(StandInStore &store, const vd::UpdateFolderKeyRequest &request,
                                         const StandInServer::Received &received)
{
    const vd::FolderKey &key = request.folder_key();
    return commandReply<vd::UpdateFolderKeyReply>(updateNamed(
        store, received,
        StandInStore::key(key.folder_key_folder().folder_id(), key.folder_key_user().user_id()), key));
}

vd::DeleteDocumentKeyReply deleteDocumentKey(StandInStore &store, const vd::DeleteDocumentKeyRequest &request)
{
    return commandReply<vd::DeleteDocumentKeyReply>(store.remove<vd::DocumentKey>(
        StandInStore::key(request.document_key_document_id(), request.document_key_user_id())));
}

// The operation has no reply message: a refusal comes back as the error
// pair of a failed statement.
StandInServer::Reply deleteFolderKey(StandInStore &store, const std::string &body)
{
    vd::DeleteFolderKeyRequest request;
    if (!request.ParseFromString(body))
        return StandInServer::Reply{StandInServer::ParseFailureMajorErcode,
                                    StandInServer::ParseFailureMinorErcode, std::string()};
    if (!store
             .remove<vd::FolderKey>(
                 StandInStore::key(request.folder_key_folder_id(), request.folder_key_user_id()))
             .done())
        return StandInServer::Reply{StandInOperations::DatabaseExecuteStatement, 2, std::string()};
    return StandInServer::Reply{};
}

// ---- The document editor's save ----

// Every change is kept as the document's new version, the old one as a
// revision. The editor sends a copy of the record it opened with the new
// body, through a key with the key's conditions in place of the document's:
// its save changes the body alone, and a rename, redescription or move its
// one field.
vd::UpdateDocumentReply updateDocument(StandInStore &store, const vd::UpdateDocumentRequest &request,
                                       const StandInServer::Received &received)
{
    vd::UpdateDocumentReply reply;
    if (request.document().document_body().size() > StandInOperations::DocumentBodyLimit) {
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), StandInOperations::StringDataRightTruncation);
        return reply;
    }
    return commandReply<vd::UpdateDocumentReply>(updateNamed(
        store, received, StandInStore::key(request.document().document_id()), request.document()));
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
                                                     const vd::UpdateDocumentWebpageRequest &request,
                                                     const StandInServer::Received &received)
{
    const vd::DocumentWebpage &changed = request.document_webpage();
    return commandReply<vd::UpdateDocumentWebpageReply>(updateNamed(
        store, received,
        StandInStore::key(changed.document_webpage_document_id(), 0, changed.document_webpage_url_hash()),
        changed));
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

// ---- The document browser's folder and document commands ----

// The server numbers what it inserts, whatever id the request carries (the
// client sends the null id).
vd::InsertFolderReply insertFolder(StandInStore &store, const vd::InsertFolderRequest &request)
{
    vd::Folder folder = request.folder();
    folder.clear_folder_id_enum();
    const StandInStore::Outcome outcome = store.insert(folder);
    auto reply = commandReply<vd::InsertFolderReply>(outcome);
    if (outcome.done())
        reply.set_folder_id(outcome.id);
    return reply;
}

vd::InsertDocumentReply insertDocument(StandInStore &store, const vd::InsertDocumentRequest &request)
{
    vd::Document document = request.document();
    document.clear_document_id_enum();
    const StandInStore::Outcome outcome = store.insert(document);
    auto reply = commandReply<vd::InsertDocumentReply>(outcome);
    if (outcome.done())
        reply.set_document_id(outcome.id);
    return reply;
}

// Renames and redescriptions carry the record's id and the changed field
// only, a move the whole folder: each changes its one field.
vd::UpdateFolderReply updateFolder(StandInStore &store, const vd::UpdateFolderRequest &request,
                                   const StandInServer::Received &received)
{
    return commandReply<vd::UpdateFolderReply>(
        updateNamed(store, received, StandInStore::key(request.folder().folder_id()), request.folder()));
}

// A folder that still holds folders, documents or keys is refused with 23503.
vd::DeleteFolderReply deleteFolder(StandInStore &store, const vd::DeleteFolderRequest &request)
{
    return commandReply<vd::DeleteFolderReply>(
        store.remove<vd::Folder>(StandInStore::key(request.folder_id())));
}

vd::DeleteDocumentReply deleteDocument(StandInStore &store, const vd::DeleteDocumentRequest &request)
{
    return commandReply<vd::DeleteDocumentReply>(
        store.remove<vd::Document>(StandInStore::key(request.document_id())));
}

// ---- The user groups of the My Groups window and their members ----

vd::SelectUserGroupReply selectUserGroups(const StandInStore &store,
                                          const vd::SelectUserGroupRequest &request)
{
    const std::set<std::int32_t> excluded(request.exclude_group_id().begin(),
                                          request.exclude_group_id().end());
    vd::SelectUserGroupReply reply;
    for (const vd::UserGroup &group : store.select<vd::UserGroup>([&](const vd::UserGroup &row) {
             if (excluded.count(row.user_group_group_id()) != 0)
                 return false;
             if (request.has_user_group_group_id())
                 return row.user_group_group_id() == request.user_group_group_id();
             return request.has_user_group_user_id() &&
                    row.user_group_user_id() == request.user_group_user_id();
         }))
        *reply.add_user_group() = group;
    return reply;
}

vd::SelectUserGroupUserReply selectUserGroupUsers(const StandInStore &store,
                                                  const vd::SelectUserGroupUserRequest &request,
                                                  std::int32_t sessionUserId)
{
    const std::set<std::int32_t> users(request.exclude_user_id().begin(), request.exclude_user_id().end());
    const std::set<std::int32_t> homeGroups(request.exclude_group_id().begin(),
                                            request.exclude_group_id().end());
    vd::SelectUserGroupUserReply reply;
    for (const vd::UserGroupUser &member : store.select<vd::UserGroupUser>([&](const vd::UserGroupUser &row) {
             const std::int32_t userId = row.user().user_id();
             return (!request.has_user_group_user_user_group_group_id() ||
                     row.user_group().user_group_group_id() ==
                         request.user_group_user_user_group_group_id()) &&
                    (!request.has_user_group_user_user_id() || userId == request.user_group_user_user_id()) &&
                    users.count(userId) == 0 && homeGroups.count(row.user().user_group_id()) == 0 &&
                    !(request.exclude_session_user_id() && userId == sessionUserId) &&
                    !(request.exclude_administrator_user_id() && userId == StandInStore::AdministratorUserId);
         }))
        *reply.add_user_group_user() = member;
    return reply;
}

vd::InsertUserGroupReply insertUserGroup(StandInStore &store, const vd::InsertUserGroupRequest &request)
{
    vd::UserGroup group = request.user_group();
    group.clear_user_group_group_id();
    const StandInStore::Outcome outcome = store.insert(group);
    auto reply = commandReply<vd::InsertUserGroupReply>(outcome);
    if (outcome.done())
        reply.set_user_group_group_id(outcome.id);
    return reply;
}

// The request names the group and its new name and description; the owner
// and the creation date stay as stored.
vd::UpdateUserGroupReply updateUserGroup(StandInStore &store, const vd::UpdateUserGroupRequest &request,
                                         const StandInServer::Received &received)
{
    return commandReply<vd::UpdateUserGroupReply>(
        updateNamed(store, received, StandInStore::key(request.user_group().user_group_group_id()),
                    request.user_group()));
}

// A group goes with its memberships, as the database cascades them.
vd::DeleteUserGroupReply deleteUserGroup(StandInStore &store, const vd::DeleteUserGroupRequest &request)
{
    const std::int32_t groupId = request.user_group_group_id();
    for (const vd::UserGroupUser &member :
         store.select<vd::UserGroupUser>([groupId](const vd::UserGroupUser &row) {
             return row.user_group().user_group_group_id() == groupId;
         }))
        store.remove<vd::UserGroupUser>(StandInStore::key(groupId, member.user().user_id()));
    return commandReply<vd::DeleteUserGroupReply>(store.remove<vd::UserGroup>(StandInStore::key(groupId)));
}

// The member is kept as the users table holds it, as a join returns it.
vd::InsertUserGroupUserReply insertUserGroupUser(StandInStore &store,
                                                 const vd::InsertUserGroupUserRequest &request)
{
    vd::UserGroupUser member = request.user_group_user();
    if (const auto user = store.find<vd::User>(StandInStore::key(member.user().user_id())))
        *member.mutable_user() = *user;
    return commandReply<vd::InsertUserGroupUserReply>(store.insert(member));
}

vd::DeleteUserGroupUserReply deleteUserGroupUser(StandInStore &store,
                                                 const vd::DeleteUserGroupUserRequest &request)
{
    return commandReply<vd::DeleteUserGroupUserReply>(store.remove<vd::UserGroupUser>(
        StandInStore::key(request.user_group_user_user_group_group_id(), request.user_group_user_user_id())));
}

// ---- The message browser's folders, messages and addressee rows ----

vd::SelectMessageFolderReply selectMessageFolders(const StandInStore &store,
                                                  const vd::SelectMessageFolderRequest &request)
{
    vd::SelectMessageFolderReply reply;
    for (const vd::MessageFolder &folder : store.select<vd::MessageFolder>([&](const vd::MessageFolder &row) {
             return (!request.has_message_folder_id() ||
                     row.message_folder_id() == request.message_folder_id()) &&
                    (!request.has_message_folder_user_id() ||
                     row.message_folder_user_id() == request.message_folder_user_id()) &&
                    (!request.has_message_folder_parent_id() ||
                     row.message_folder_parent_id() == request.message_folder_parent_id());
         }))
        *reply.add_message_folder() = folder;
    return reply;
}

vd::InsertMessageFolderReply insertMessageFolder(StandInStore &store,
                                                 const vd::InsertMessageFolderRequest &request)
{
    vd::MessageFolder folder = request.message_folder();
    folder.clear_message_folder_id();
    const StandInStore::Outcome outcome = store.insert(folder);
    auto reply = commandReply<vd::InsertMessageFolderReply>(outcome);
    if (outcome.done())
        reply.set_message_folder_id(outcome.id);
    return reply;
}

vd::UpdateMessageFolderReply updateMessageFolder(StandInStore &store,
                                                 const vd::UpdateMessageFolderRequest &request,
                                                 const StandInServer::Received &received)
{
    return commandReply<vd::UpdateMessageFolderReply>(
        updateNamed(store, received, StandInStore::key(request.message_folder().message_folder_id()),
                    request.message_folder()));
}

// A folder that still holds folders or messages is refused (23503).
vd::DeleteMessageFolderReply deleteMessageFolder(StandInStore &store,
                                                 const vd::DeleteMessageFolderRequest &request)
{
    return commandReply<vd::DeleteMessageFolderReply>(
        store.remove<vd::MessageFolder>(StandInStore::key(request.message_folder_id())));
}

// An addressee row: the addressee's copy of the sender's message, in the
// addressee's root folder unless the row names one. A new row is unread,
// whatever the sending client set: it marks nothing itself.
StandInStore::Outcome insertAddressee(StandInStore &store, const vd::Message &sent, const vd::Message &row)
{
    const auto recipient = store.find<vd::User>(StandInStore::key(row.message_user_user_id()));
    if (!recipient)
        return {StandInStore::ForeignKeyViolation};
    vd::Message received = sent;
    received.MergeFrom(row);
    received.set_message_user_message_id(sent.message_id());
    received.set_message_user_is_recipient(true);
    *received.mutable_message_recipient() = *recipient;
    if (!row.has_message_user_message_folder_id())
        received.set_message_user_message_folder_id(recipient->user_message_folder_id());
    received.set_message_user_properties(row.message_user_properties() | 1u);
    return store.insert(received);
}

// The sender's copy of a new message, with the addressee rows it brings
// (a reply names its addressees at once).
vd::InsertMessageReply insertMessage(StandInStore &store, const vd::InsertMessageRequest &request)
{
    vd::Message message = request.message();
    message.clear_message_id();
    message.set_message_user_is_recipient(false);
    // The sender is the user whose session sends (the rights hold her to
    // that), as the users table holds her.
    if (const auto sender = store.find<vd::User>(StandInStore::key(message.message_user_id())))
        *message.mutable_message_sender() = *sender;
    const StandInStore::Outcome outcome = store.insert(message);
    auto reply = commandReply<vd::InsertMessageReply>(outcome);
    if (!outcome.done())
        return reply;
    reply.set_message_id(outcome.id);
    message.set_message_id(outcome.id);
    for (const vd::Message &row : request.message_user())
        insertAddressee(store, message, row);
    return reply;
}

// The sender's copy: what she saves, or its folder.
vd::UpdateMessageReply updateMessage(StandInStore &store, const vd::UpdateMessageRequest &request,
                                     const StandInServer::Received &received)
{
    return commandReply<vd::UpdateMessageReply>(
        updateNamed(store, received, StandInStore::key(request.message().message_id()), request.message()));
}

// An addressee's copy: its read mark or its folder.
vd::UpdateMessageUserReply updateMessageUser(StandInStore &store, const vd::UpdateMessageUserRequest &request,
                                             const StandInServer::Received &received)
{
    const vd::Message &fields = request.message();
    return commandReply<vd::UpdateMessageUserReply>(updateNamed(
        store, received, StandInStore::key(fields.message_user_message_id(), fields.message_user_user_id()),
        fields));
}

// The sender's copy goes; the addressees keep theirs. A message that others
// answer, or that has attachments, is refused (23503) with the error pair of
// a refused statement.
StandInServer::Answer<vd::DeleteMessageReply> deleteMessage(StandInStore &store,
                                                            const vd::DeleteMessageRequest &request)
{
    const std::int32_t id = request.message_id();
    const bool answered = !store
                               .select<vd::Message>([id](const vd::Message &row) {
                                   return !row.message_user_is_recipient() && row.message_parent_id() == id;
                               })
                               .empty();
    const StandInStore::Outcome outcome = answered ? StandInStore::Outcome{StandInStore::ForeignKeyViolation}
                                                   : store.remove<vd::Message>(StandInStore::key(id));
    StandInServer::Answer<vd::DeleteMessageReply> answer;
    answer.reply = commandReply<vd::DeleteMessageReply>(outcome);
    if (!outcome.done())
        answer.majorErcode = StandInOperations::DatabaseExecuteStatement;
    return answer;
}

vd::DeleteMessageUserReply deleteMessageUser(StandInStore &store, const vd::DeleteMessageUserRequest &request)
{
    return commandReply<vd::DeleteMessageUserReply>(store.remove<vd::Message>(
        StandInStore::key(request.message_user_message_id(), request.message_user_user_id())));
}

vd::InsertMessageUserReply insertMessageUser(StandInStore &store, const vd::InsertMessageUserRequest &request)
{
    const vd::Message &row = request.message();
    const auto sent = store.find<vd::Message>(StandInStore::key(row.message_user_message_id()));
    if (!sent)
        return commandReply<vd::InsertMessageUserReply>({StandInStore::ForeignKeyViolation});
    const StandInStore::Outcome outcome = insertAddressee(store, *sent, row);
    auto reply = commandReply<vd::InsertMessageUserReply>(outcome);
    if (outcome.done())
        if (const auto received =
                store.find<vd::Message>(StandInStore::key(sent->message_id(), row.message_user_user_id())))
            *reply.mutable_message_user_message() = *received;
    return reply;
}

vd::SelectMessageDocumentReply selectMessageDocuments(const StandInStore &store,
                                                      const vd::SelectMessageDocumentRequest &request)
{
    vd::SelectMessageDocumentReply reply;
    for (const vd::MessageDocument &row :
         store.select<vd::MessageDocument>([&](const vd::MessageDocument &md) {
             return (!request.has_message_document_message_id() ||
                     md.message_document_message_id() == request.message_document_message_id()) &&
                    (!request.has_message_document_document_id() ||
                     md.message_document_document_id() == request.message_document_document_id());
         })) {
        vd::MessageDocument *added = reply.add_message_document();
        *added = row;
        // An attachment the client inserted names its document by id only;
        // the server answers with the document record.
        if (!added->has_message_document_document())
            if (const auto document =
                    store.find<vd::Document>(StandInStore::key(row.message_document_document_id())))
                *added->mutable_message_document_document() = *document;
    }
    return reply;
}

vd::InsertMessageDocumentReply insertMessageDocument(StandInStore &store,
                                                     const vd::InsertMessageDocumentRequest &request)
{
    return commandReply<vd::InsertMessageDocumentReply>(store.insert(request.message_document()));
}

vd::DeleteMessageDocumentReply deleteMessageDocument(StandInStore &store,
                                                     const vd::DeleteMessageDocumentRequest &request)
{
    return commandReply<vd::DeleteMessageDocumentReply>(store.remove<vd::MessageDocument>(
        StandInStore::key(request.message_document_message_id(), request.message_document_document_id())));
}

// ---- The account tools: user options, the password change, the document restore ----

vd::SelectDocumentReply selectDeletedDocuments(const StandInStore &store,
                                               const vd::SelectDocumentRequest &request,
                                               std::int32_t sessionUserId)
{
    vd::SelectDocumentReply reply;
    for (const vd::Document &version : store.selectDeletedDocuments(request, sessionUserId))
        *reply.add_document() = version;
    return reply;
}

// Only the fields the request carries change: the properties word, and the
// password record of the security descriptor.
StandInServer::Answer<vd::UpdateUserReply>
updateUser(StandInStore &store, const vd::UpdateUserRequest &request, const StandInServer::Received &received)
{
    StandInServer::Answer<vd::UpdateUserReply> answer;
    const vd::User &changes = request.user();
    auto user = store.find<vd::User>(StandInStore::key(changes.user_id()));
    const StandInUpdates::Kind *kind = StandInUpdates::find(received.field(StandInServer::MajorOpcode),
                                                            received.field(StandInServer::MinorOpcode));
    if (!user || !kind) {
        answer.majorErcode = StandInOperations::DatabaseExecuteStatement;
        answer.minorErcode = 2;
        StandInStore::diagnose(*answer.reply.mutable_sql_diag_rec(), StandInStore::ForeignKeyViolation);
        return answer;
    }
    StandInUpdates::apply(*kind, changes, *user);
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

// A missing right refused as the database refuses a statement: a reply with
// a diagnostic record carries its SQLSTATE and a return code of 0; one
// without comes back as the error pair of a failed statement.
template <typename Reply, typename = void>
struct Diagnosed : std::false_type
{
};
template <typename Reply>
struct Diagnosed<Reply, std::void_t<decltype(std::declval<Reply &>().mutable_sql_diag_rec())>>
    : std::true_type
{
};

template <typename Reply>
StandInServer::Reply refusal()
{
    if constexpr (Diagnosed<Reply>::value) {
        Reply reply;
        StandInStore::diagnose(*reply.mutable_sql_diag_rec(), StandInRights::InsufficientPrivilege);
        return StandInServer::Reply{0, 0, reply.SerializeAsString()};
    } else {
        return StandInServer::Reply{StandInOperations::DatabaseExecuteStatement,
                                    StandInOperations::RefusedStatement, std::string()};
    }
}

} // namespace

// The handlers run on the stand-in's own thread while the client waits.
StandInOperations::StandInOperations(StandInServer &server, StandInStore &store)
    : m_server(server)
    , m_store(store)
    , m_rights(store)
{
    serve<vd::SelectDictionaryRequest, vd::SelectDictionaryReply>(
        SelectDictionary, [this](const auto &request) { return selectDictionary(m_store, request); });
    // Who is asking is the user of the request's own session.
    serve<vd::SelectUserRequest, vd::SelectUserReply>(
        SelectUser, [this](const auto &request, const StandInServer::Received &received) {
            return selectUser(m_store, request, received.sessionUserId);
        });
    serve<vd::SelectMessageRequest, vd::SelectMessageReply>(
        SelectMessage, [this](const auto &request) { return selectMessageChain(m_store, request); });
    serve<vd::SelectMessageUserRequest, vd::SelectMessageUserReply>(
        SelectMessageUser, [this](const auto &request) { return selectMessageUsers(m_store, request); });
    // The document browser's listings and the key openers' requests.
    serve<vd::SelectFolderRequest, vd::SelectFolderReply>(
        SelectFolder, [this](const auto &request) { return selectFolders(m_store, request); });
    serve<vd::SelectDocumentRequest, vd::SelectDocumentReply>(
        SelectDocument, [this](const auto &request, const StandInServer::Received &received) {
            return selectDocuments(m_store, request, received.sessionUserId);
        });
    serve<vd::SelectFolderKeyRequest, vd::SelectFolderKeyReply>(
        SelectFolderKey, [this](const auto &request) { return selectFolderKeys(m_store, request); });
    serve<vd::SelectDocumentKeyRequest, vd::SelectDocumentKeyReply>(
        SelectDocumentKey,
        [this](const auto &request) { return selectDocumentKeys(m_store, m_rights, request); });
    serve<vd::SelectGroupKeyRequest, vd::SelectGroupKeyReply>(
        SelectGroupKey, [this](const auto &request) { return selectGroupKeys(m_store, request); });
    serve<vd::UpdateDocumentKeyRequest, vd::UpdateDocumentKeyReply>(
        UpdateDocumentKey, [this](const auto &request, const StandInServer::Received &received) {
            return updateDocumentKey(m_store, request, received);
        });
    // The document editor's save, and the browser's renames and redescriptions.
    serve<vd::UpdateDocumentRequest, vd::UpdateDocumentReply>(
        UpdateDocument, [this](const auto &request, const StandInServer::Received &received) {
            return updateDocument(m_store, request, received);
        });
    // The document editor's URL attachments.
    serve<vd::SelectDocumentWebpageRequest, vd::SelectDocumentWebpageReply>(
        SelectDocumentWebpage,
        [this](const auto &request) { return selectDocumentWebpages(m_store, request); });
    serve<vd::UpdateDocumentWebpageRequest, vd::UpdateDocumentWebpageReply>(
        UpdateDocumentWebpage, [this](const auto &request, const StandInServer::Received &received) {
            return updateDocumentWebpage(m_store, request, received);
        });
    serve<vd::DeleteDocumentWebpageRequest, vd::DeleteDocumentWebpageReply>(
        DeleteDocumentWebpage,
        [this](const auto &request) { return deleteDocumentWebpage(m_store, request); });
    serveRaw(InsertDocumentWebpage, [this](const std::string &body, const StandInServer::Received &) {
        return insertDocumentWebpage(m_store, body);
    });

    // The document browser's folder and document commands.
    serve<vd::InsertFolderRequest, vd::InsertFolderReply>(
        InsertFolder, [this](const auto &request) { return insertFolder(m_store, request); });
    serve<vd::InsertDocumentRequest, vd::InsertDocumentReply>(
        InsertDocument, [this](const auto &request) { return insertDocument(m_store, request); });
    serve<vd::UpdateFolderRequest, vd::UpdateFolderReply>(
        UpdateFolder, [this](const auto &request, const StandInServer::Received &received) {
            return updateFolder(m_store, request, received);
        });
    serve<vd::DeleteFolderRequest, vd::DeleteFolderReply>(
        DeleteFolder, [this](const auto &request) { return deleteFolder(m_store, request); });
    serve<vd::DeleteDocumentRequest, vd::DeleteDocumentReply>(
        DeleteDocument, [this](const auto &request) { return deleteDocument(m_store, request); });

    serve<vd::VerifyMultiFactorAuthenticationAuthcodeRequest,
          vd::VerifyMultiFactorAuthenticationAuthcodeReply>(
        VerifyMultiFactorAuthenticationAuthcode,
        [this](const auto &request) { return verifyAuthcode(m_store, request); });

    // The account tools of the console (a restore is the browser's document insert).
    serve<vd::UpdateUserRequest, vd::UpdateUserReply>(
        UpdateUser, [this](const auto &request, const StandInServer::Received &received) {
            return updateUser(m_store, request, received);
        });
    serve<vd::VerifyUserEmailAddressResetRequest, vd::VerifyUserEmailAddressResetReply>(
        VerifyUserEmailAddressReset, verifyUserEmailAddressReset);
    serve<vd::ResetUserEmailAddressRequest, vd::ResetUserEmailAddressReply>(
        ResetUserEmailAddress,
        [this](const auto &request) { return resetUserEmailAddress(m_store, request); });
    serve<vd::VerifyEnableMultiFactorAuthenticationRequest, vd::VerifyEnableMultiFactorAuthenticationReply>(
        VerifyEnableMultiFactorAuthentication, verifyEnableMultiFactorAuthentication);
    serve<vd::VerifyDisableMultiFactorAuthenticationRequest, vd::VerifyDisableMultiFactorAuthenticationReply>(
        VerifyDisableMultiFactorAuthentication, verifyDisableMultiFactorAuthentication);

    // Ends the session the request came under, and only that one; the reply
    // still travels under its key.
    serveRaw(TerminateUserSession, [this](const std::string &, const StandInServer::Received &received) {
        if (received.session)
            m_server.endSession(*received.session);
        return StandInServer::Reply{0, 0, std::string()};
    });
    serveRaw(InsertDictionary, [this](const std::string &body, const StandInServer::Received &) {
        return insertDictionary(m_store, body);
    });
    serveKeyringCommands();
    serveUserGroups();
    serveMessages();
}

// The keyring windows' key commands.
void StandInOperations::serveKeyringCommands()
{
    serve<vd::InsertDocumentKeyRequest, vd::InsertDocumentKeyReply>(
        InsertDocumentKey, [this](const auto &request, const StandInServer::Received &received) {
            return insertDocumentKey(m_store, request, received.sessionUserId);
        });
    serve<vd::InsertFolderKeyRequest, vd::InsertFolderKeyReply>(
        InsertFolderKey, [this](const auto &request, const StandInServer::Received &received) {
            return insertFolderKey(m_store, request, received.sessionUserId);
        });
    serve<vd::UpdateFolderKeyRequest, vd::UpdateFolderKeyReply>(
        UpdateFolderKey, [this](const auto &request, const StandInServer::Received &received) {
            return updateFolderKey(m_store, request, received);
        });
    serve<vd::DeleteDocumentKeyRequest, vd::DeleteDocumentKeyReply>(
        DeleteDocumentKey, [this](const auto &request) { return deleteDocumentKey(m_store, request); });
    serveRaw(DeleteFolderKey, [this](const std::string &body, const StandInServer::Received &) {
        return deleteFolderKey(m_store, body);
    });
}

void StandInOperations::serveMessages()
{
    serve<vd::SelectMessageFolderRequest, vd::SelectMessageFolderReply>(
        SelectMessageFolder, [this](const auto &request) { return selectMessageFolders(m_store, request); });
    serve<vd::InsertMessageFolderRequest, vd::InsertMessageFolderReply>(
        InsertMessageFolder, [this](const auto &request) { return insertMessageFolder(m_store, request); });
    serve<vd::UpdateMessageFolderRequest, vd::UpdateMessageFolderReply>(
        UpdateMessageFolder, [this](const auto &request, const StandInServer::Received &received) {
            return updateMessageFolder(m_store, request, received);
        });
    serve<vd::DeleteMessageFolderRequest, vd::DeleteMessageFolderReply>(
        DeleteMessageFolder, [this](const auto &request) { return deleteMessageFolder(m_store, request); });
    serve<vd::InsertMessageRequest, vd::InsertMessageReply>(
        InsertMessage, [this](const auto &request) { return insertMessage(m_store, request); });
    serve<vd::UpdateMessageRequest, vd::UpdateMessageReply>(
        UpdateMessage, [this](const auto &request, const StandInServer::Received &received) {
            return updateMessage(m_store, request, received);
        });
    serve<vd::DeleteMessageRequest, vd::DeleteMessageReply>(
        DeleteMessage, [this](const auto &request) { return deleteMessage(m_store, request); });
    serve<vd::InsertMessageUserRequest, vd::InsertMessageUserReply>(
        InsertMessageUser, [this](const auto &request) { return insertMessageUser(m_store, request); });
    serve<vd::UpdateMessageUserRequest, vd::UpdateMessageUserReply>(
        UpdateMessageUser, [this](const auto &request, const StandInServer::Received &received) {
            return updateMessageUser(m_store, request, received);
        });
    serve<vd::DeleteMessageUserRequest, vd::DeleteMessageUserReply>(
        DeleteMessageUser, [this](const auto &request) { return deleteMessageUser(m_store, request); });
    serve<vd::SelectMessageDocumentRequest, vd::SelectMessageDocumentReply>(
        SelectMessageDocument,
        [this](const auto &request) { return selectMessageDocuments(m_store, request); });
    serve<vd::InsertMessageDocumentRequest, vd::InsertMessageDocumentReply>(
        InsertMessageDocument,
        [this](const auto &request) { return insertMessageDocument(m_store, request); });
    serve<vd::DeleteMessageDocumentRequest, vd::DeleteMessageDocumentReply>(
        DeleteMessageDocument,
        [this](const auto &request) { return deleteMessageDocument(m_store, request); });
}

void StandInOperations::serveUserGroups()
{
    serve<vd::SelectUserGroupRequest, vd::SelectUserGroupReply>(
        SelectUserGroup, [this](const auto &request) { return selectUserGroups(m_store, request); });
    serve<vd::SelectUserGroupUserRequest, vd::SelectUserGroupUserReply>(
        SelectUserGroupUser, [this](const auto &request, const StandInServer::Received &received) {
            return selectUserGroupUsers(m_store, request, received.sessionUserId);
        });
    serve<vd::InsertUserGroupRequest, vd::InsertUserGroupReply>(
        InsertUserGroup, [this](const auto &request) { return insertUserGroup(m_store, request); });
    serve<vd::UpdateUserGroupRequest, vd::UpdateUserGroupReply>(
        UpdateUserGroup, [this](const auto &request, const StandInServer::Received &received) {
            return updateUserGroup(m_store, request, received);
        });
    serve<vd::DeleteUserGroupRequest, vd::DeleteUserGroupReply>(
        DeleteUserGroup, [this](const auto &request) { return deleteUserGroup(m_store, request); });
    serve<vd::InsertUserGroupUserRequest, vd::InsertUserGroupUserReply>(
        InsertUserGroupUser, [this](const auto &request) { return insertUserGroupUser(m_store, request); });
    serve<vd::DeleteUserGroupUserRequest, vd::DeleteUserGroupUserReply>(
        DeleteUserGroupUser, [this](const auto &request) { return deleteUserGroupUser(m_store, request); });
}

StandInOperations::~StandInOperations()
{
    for (const std::int32_t majorOpcode : m_served)
        m_server.setHandler(majorOpcode, nullptr);
}

template <typename Request, typename Reply, typename Fn>
void StandInOperations::serve(std::int32_t majorOpcode, Fn answer)
{
    serveRaw(majorOpcode, StandInServer::handler<Request, Reply>(std::move(answer)), refusal<Reply>());
}

// Every operation passes the rights table first: a request that asks a right
// its session's user lacks gets `refused`, and its handler never runs. An
// update whose minor code names no change the server knows is refused as a
// statement it cannot make, before anything.
void StandInOperations::serveRaw(std::int32_t majorOpcode, StandInServer::Handler handler,
                                 StandInServer::Reply refused)
{
    m_server.setHandler(majorOpcode, [this, majorOpcode, handler = std::move(handler),
                                      refused = std::move(refused)](const std::string &body,
                                                                    const StandInServer::Received &received) {
        const std::int32_t minorOpcode = received.field(StandInServer::MinorOpcode);
        if (StandInUpdates::updates(majorOpcode) && !StandInUpdates::find(majorOpcode, minorOpcode))
            return StandInServer::Reply{DatabaseExecuteStatement, RefusedStatement, std::string()};
        if (!m_rights.allows(majorOpcode, minorOpcode, body, received.sessionUserId))
            return refused;
        return handler(body, received);
    });
    m_served.push_back(majorOpcode);
}
