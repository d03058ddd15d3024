/*
 * Decides whether a user may send an operation, by turning the request into claims and testing
 * each against the store. A table built once maps a major opcode, and for some updates a minor
 * one, to a right on a record that a small function reads out of the body. claims collects what
 * the matching rows name, allows stops at the first claim that holds refuses, and holds settles
 * ownership itself or hands folders, documents and message reads to helpers. Folders and documents
 * open to non-owners only through keys whose permission bits and time conditions both fit. Nothing
 * here writes to the store.
 */
#include "support/standinrights.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <type_traits>

#include <QDateTime>
#include <QTimeZone>

#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "resetuseremailaddressrequest3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "support/standinoperations.h"
#include "support/standinupdates.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "updatefolderrequest3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"
#include "updateusergrouprequest3.pb.h"
#include "updateuserrequest3.pb.h"
#include "verifydisablemultifactorauthenticationrequest3.pb.h"
#include "verifyenablemultifactorauthenticationrequest3.pb.h"
#include "verifyuseremailaddressresetrequest3.pb.h"

namespace vd = vuka::data;

namespace {

using Key = StandInStore::Key;
using Right = StandInRights::Right;
using Record = StandInRights::Record;
using O = StandInOperations;
using U = StandInUpdates;

// The record a request names for one row, or none when the request does not
// name one there.
using Locate = std::function<std::optional<Key>(const std::string &body, const StandInStore &store)>;

// One line of the rights table: the operation asks this right on the record that locate finds in
// the body. Several rows may share an opcode; each one that finds a key adds its own claim, and
// all of those claims must hold, so a further row can only narrow what is allowed.
struct Row
{
    std::int32_t majorOpcode;
    Right right;
    Record record;
    Locate locate;
    // The minor codes the row holds for; every one when empty. An update
    // asks the rights of what its minor code says it changes.
    std::vector<std::int32_t> minorOpcodes = {};
};

// Turns an optional request field into a key. Rows pass a has_ test when the field may be left
// out, and then an absent field gives no claim at all. Rows that pass true always claim: protobuf
// reads an unset id as 0, so the claim is made on id 0 instead of being dropped. The second id
// serves records keyed by two ids, such as a document and its grantee.
std::optional<Key> named(bool present, std::int32_t id, std::int32_t second = 0)
{
    if (!present)
        return std::nullopt;
    return StandInStore::key(id, second);
}

// A row's locator over the request parsed as `Request`; `fn` takes the
// request, and the store when it compares the request with what is stored.
template <typename Request, typename Fn>
Locate from(Fn fn)
{
    // The lambda is captured by value because the returned function lives in the static table,
    // long after the temporary it was built from is gone.
    return [fn](const std::string &body, const StandInStore &store) -> std::optional<Key> {
        Request request;
        // A body that does not parse as this request names no record, so the row adds no claim.
        if (!request.ParseFromString(body))
            return std::nullopt;
        // The choice is made at compile time from what the lambda accepts; the branch that does
        // not fit its parameters is discarded, so locators with and without the store can share
        // this wrapper.
        if constexpr (std::is_invocable_v<const Fn &, const Request &, const StandInStore &>)
            return fn(request, store);
        else
            return fn(request);
    };
}

// The operations x rights: every right each operation asks, on which record.
// An operation asks every right of its rows whose record the request names;
// the log-on, the resets before it, the multi-factor code, the log-off and the
// user listing ask none.
const std::vector<Row> &table()
{
    // Built on the first call and shared by all later ones, which is why it is returned by
    // reference. Claims come out in the order of the rows, so where one operation has several rows
    // the earlier one is tested first; the order affects only how soon a refusal is found, not the
    // answer.
    static const std::vector<Row> rows{
        // The spelling dictionary: the user's own words.
        {O::SelectDictionary, Right::Self, Record::User, from<vd::SelectDictionaryRequest>([](const auto &r) {
             // No presence test: a request that leaves the id out claims user 0, and holds refuses
             // that, since it turns user 0 away first and compares everyone else with their own
             // id.
             return named(true, r.dictionary_user_id());
         })},
        {O::InsertDictionary, Right::Self, Record::User, from<vd::InsertDictionaryRequest>([](const auto &r) {
             return named(true, r.dictionary().dictionary_user_id());
         })},

        // The account tools: the user's own record.
        {O::UpdateUser, Right::Self, Record::User,
         from<vd::UpdateUserRequest>([](const auto &r) { return named(true, r.user().user_id()); })},
        {O::VerifyUserEmailAddressReset, Right::Self, Record::User,
         from<vd::VerifyUserEmailAddressResetRequest>(
             [](const auto &r) { return named(r.has_user(), r.user().user_id()); })},
        {O::ResetUserEmailAddress, Right::Self, Record::User,
         from<vd::ResetUserEmailAddressRequest>([](const auto &r) { return named(true, r.user_id()); })},
        {O::VerifyEnableMultiFactorAuthentication, Right::Self, Record::User,
         from<vd::VerifyEnableMultiFactorAuthenticationRequest>(
             [](const auto &r) { return named(r.has_user(), r.user().user_id()); })},
        {O::VerifyDisableMultiFactorAuthentication, Right::Self, Record::User,
         from<vd::VerifyDisableMultiFactorAuthenticationRequest>(
             [](const auto &r) { return named(r.has_user(), r.user().user_id()); })},

        // The document browser's listings.
        {O::SelectFolder, Right::Read, Record::Folder, from<vd::SelectFolderRequest>([](const auto &r) {
             // The folder id takes precedence over the parent id. A request with folder 7 and
             // parent 3 matches this row only and asks Read on folder 7; the next row asks on the
             // parent just when no folder id is present.
             return named(r.has_folder_id(), r.folder_id());
         })},
        {O::SelectFolder, Right::Read, Record::Folder, from<vd::SelectFolderRequest>([](const auto &r) {
             return named(!r.has_folder_id() && r.has_folder_parent_id(), r.folder_parent_id());
         })},
        {O::SelectDocument, Right::Read, Record::Document, from<vd::SelectDocumentRequest>([](const auto &r) {
             // Unlike the folder listing, the two document rows do not exclude each other: a
             // request that names both a document and a folder asks Read on each of them.
             return named(r.has_document_id(), r.document_id());
         })},
        {O::SelectDocument, Right::Read, Record::Folder, from<vd::SelectDocumentRequest>([](const auto &r) {
             return named(r.has_document_folder_id(), r.document_folder_id());
         })},

        // The keyrings and the key openers: a user's own keys, the keys
        // granted on one's own record, and a document through one's key.
        {O::SelectFolderKey, Right::Self, Record::User, from<vd::SelectFolderKeyRequest>([](const auto &r) {
             // A user id in the request switches this operation to the user's own keyring: this
             // row then asks Self, and the two Own rows below drop out because they require that
             // the user id be absent.
             return named(r.has_folder_key_user_id(), r.folder_key_user_id());
         })},
        {O::SelectFolderKey, Right::Own, Record::Folder, from<vd::SelectFolderKeyRequest>([](const auto &r) {
             return named(!r.has_folder_key_user_id() && r.has_folder_key_folder_id(),
                          r.folder_key_folder_id());
         })},
        {O::SelectFolderKey, Right::Own, Record::Folder, from<vd::SelectFolderKeyRequest>([](const auto &r) {
             // Tested apart from the folder id above, so without a user id a request that names
             // both a folder and a parent has to come from the owner of both.
             return named(!r.has_folder_key_user_id() && r.has_folder_parent_id(), r.folder_parent_id());
         })},
        {O::SelectDocumentKey, Right::Self, Record::User,
         from<vd::SelectDocumentKeyRequest>(
             [](const auto &r) { return named(r.has_document_key_user_id(), r.document_key_user_id()); })},
        {O::SelectDocumentKey, Right::Read, Record::Document,
         from<vd::SelectDocumentKeyRequest>([](const auto &r) {
             // Adds to the Self row above: reading one's own key to a given document also asks
             // Read on that document. As Read depends on the key's conditions, a grantee whose
             // only grant has expired is refused here although the keyring is their own.
             return named(r.has_document_key_user_id() && r.has_document_key_document_id(),
                          r.document_key_document_id());
         })},
        {O::SelectDocumentKey, Right::Own, Record::Document,
         from<vd::SelectDocumentKeyRequest>([](const auto &r) {
             // Without a user id the listing covers the keys on a document whoever holds them, so
             // it takes the document's owner.
             return named(!r.has_document_key_user_id() && r.has_document_key_document_id(),
                          r.document_key_document_id());
         })},
        {O::SelectGroupKey, Right::Self, Record::User, from<vd::SelectGroupKeyRequest>([](const auto &r) {
             return named(r.has_group_key_user_id(), r.group_key_user_id());
         })},

        // Granting, changing and taking back keys: the owner of the record.
        // A grantee who opens a new key only clears its new mark.
        {O::InsertDocumentKey, Right::Own, Record::Document,
         from<vd::InsertDocumentKeyRequest>([](const auto &r) {
             return named(true, r.document_key().document_key_document().document_id());
         })},
        {O::UpdateDocumentKey,
         Right::Read,
         Record::DocumentKey,
         from<vd::UpdateDocumentKeyRequest>([](const auto &r) {
             // The key carries the document first and the grantee second, the order in which holds
             // reads it. For document 12 and grantee 5, the claim holds for user 5 and for the
             // owner of document 12.
             const vd::DocumentKey &key = r.document_key();
             return named(true, key.document_key_document().document_id(), key.document_key_user().user_id());
         }),
         {U::OpenDocumentKey}},
        {O::UpdateDocumentKey,
         Right::Own,
         Record::Document,
         from<vd::UpdateDocumentKeyRequest>([](const auto &r) {
             // Kept apart from the row above by its minor code. With Default the grantee has no
             // say, and the claim is on the document itself, so only its owner passes.
             return named(true, r.document_key().document_key_document().document_id());
         }),
         {U::Default}},
        {O::DeleteDocumentKey, Right::Own, Record::Document,
         from<vd::DeleteDocumentKeyRequest>(
             [](const auto &r) { return named(true, r.document_key_document_id()); })},
        {O::InsertFolderKey, Right::Own, Record::Folder, from<vd::InsertFolderKeyRequest>([](const auto &r) {
             return named(true, r.folder_key().folder_key_folder().folder_id());
         })},
        {O::UpdateFolderKey, Right::Own, Record::Folder, from<vd::UpdateFolderKeyRequest>([](const auto &r) {
             return named(true, r.folder_key().folder_key_folder().folder_id());
         })},
        {O::DeleteFolderKey, Right::Own, Record::Folder, from<vd::DeleteFolderKeyRequest>([](const auto &r) {
             return named(true, r.folder_key_folder_id());
         })},

        // The editor's save (a grantee's too), the browser's renames,
        // redescriptions and moves into a folder (the owner's).
        {O::UpdateDocument,
         Right::Update,
         Record::Document,
         from<vd::UpdateDocumentRequest>(
             [](const auto &r) { return named(true, r.document().document_id()); }),
         {U::Default, U::SaveAndClose}},
        {O::UpdateDocument,
         Right::Own,
         Record::Document,
         from<vd::UpdateDocumentRequest>(
             [](const auto &r) { return named(true, r.document().document_id()); }),
         {U::RenameDocument, U::RedescribeDocument, U::MoveDocument}},
        {O::UpdateDocument,
         Right::Own,
         Record::Folder,
         from<vd::UpdateDocumentRequest>(
             [](const auto &r) { return named(true, r.document().document_folder_id()); }),
         {U::MoveDocument}},
        {O::InsertDocument, Right::Own, Record::Folder, from<vd::InsertDocumentRequest>([](const auto &r) {
             // Two claims together guard an insert: the target folder must be the caller's, and by
             // the next row the new document must carry the caller as its user. Either one alone
             // would let a document be placed in another user's folder or filed under another
             // user's name.
             return named(true, r.document().document_folder_id());
         })},
        {O::InsertDocument, Right::Self, Record::User, from<vd::InsertDocumentRequest>([](const auto &r) {
             return named(true, r.document().document_user_id());
         })},
        {O::DeleteDocument, Right::Own, Record::Document,
         from<vd::DeleteDocumentRequest>([](const auto &r) { return named(true, r.document_id()); })},
        {O::InsertFolder, Right::Own, Record::Folder, from<vd::InsertFolderRequest>([](const auto &r) {
             // The same pair as for documents: the parent folder must be the caller's own, and the
             // new folder must be entered under the caller's id.
             return named(true, r.folder().folder_parent_id());
         })},
        {O::InsertFolder, Right::Self, Record::User, from<vd::InsertFolderRequest>([](const auto &r) {
             return named(true, r.folder().folder_user_id());
         })},
        {O::UpdateFolder, Right::Own, Record::Folder,
         from<vd::UpdateFolderRequest>([](const auto &r) { return named(true, r.folder().folder_id()); })},
        {O::UpdateFolder,
         Right::Own,
         Record::Folder,
         from<vd::UpdateFolderRequest>(
             [](const auto &r) { return named(true, r.folder().folder_parent_id()); }),
         {U::MoveFolder}},
        {O::DeleteFolder, Right::Own, Record::Folder,
         from<vd::DeleteFolderRequest>([](const auto &r) { return named(true, r.folder_id()); })},

        // The URL attachments: seen by every reader, changed by the owner.
        {O::SelectDocumentWebpage, Right::Read, Record::Document,
         from<vd::SelectDocumentWebpageRequest>(
             [](const auto &r) { return named(true, r.document_webpage_document_id()); })},
        {O::InsertDocumentWebpage, Right::Own, Record::Document,
         from<vd::InsertDocumentWebpageRequest>(
             [](const auto &r) { return named(true, r.document_webpage().document_webpage_document_id()); })},
        {O::UpdateDocumentWebpage, Right::Own, Record::Document,
         from<vd::UpdateDocumentWebpageRequest>(
             [](const auto &r) { return named(true, r.document_webpage().document_webpage_document_id()); })},
        {O::DeleteDocumentWebpage, Right::Own, Record::Document,
         from<vd::DeleteDocumentWebpageRequest>(
             [](const auto &r) { return named(true, r.document_webpage_document_id()); })},

        // The user groups: their owner's.
        {O::SelectUserGroup, Right::Own, Record::UserGroup,
         from<vd::SelectUserGroupRequest>(
             [](const auto &r) { return named(r.has_user_group_group_id(), r.user_group_group_id()); })},
        {O::SelectUserGroup, Right::Self, Record::User, from<vd::SelectUserGroupRequest>([](const auto &r) {
             // Asked only when no group id is given. Once a group is named, its ownership decides
             // and the user id in the request is not looked at.
             return named(!r.has_user_group_group_id() && r.has_user_group_user_id(), r.user_group_user_id());
         })},
        {O::SelectUserGroupUser, Right::Own, Record::UserGroup,
         from<vd::SelectUserGroupUserRequest>([](const auto &r) {
             return named(r.has_user_group_user_user_group_group_id(),
                          r.user_group_user_user_group_group_id());
         })},
        {O::InsertUserGroup, Right::Self, Record::User, from<vd::InsertUserGroupRequest>([](const auto &r) {
             return named(true, r.user_group().user_group_user_id());
         })},
        {O::UpdateUserGroup, Right::Own, Record::UserGroup,
         from<vd::UpdateUserGroupRequest>(
             [](const auto &r) { return named(true, r.user_group().user_group_group_id()); })},
        {O::DeleteUserGroup, Right::Own, Record::UserGroup,
         from<vd::DeleteUserGroupRequest>(
             [](const auto &r) { return named(true, r.user_group_group_id()); })},
        {O::InsertUserGroupUser, Right::Own, Record::UserGroup,
         from<vd::InsertUserGroupUserRequest>([](const auto &r) {
             return named(true, r.user_group_user().user_group().user_group_group_id());
         })},
        {O::DeleteUserGroupUser, Right::Own, Record::UserGroup,
         from<vd::DeleteUserGroupUserRequest>(
             [](const auto &r) { return named(true, r.user_group_user_user_group_group_id()); })},

        // The messages: the sender's copy, the addressees' copies, the
        // message folders of their owner.
        {O::SelectMessage, Right::Own, Record::MessageFolder,
         from<vd::SelectMessageRequest>(
             [](const auto &r) { return named(r.has_message_folder_id(), r.message_folder_id()); })},
        {O::SelectMessage, Right::Read, Record::Message, from<vd::SelectMessageRequest>([](const auto &r) {
             // The four message rows form a chain of precedence: folder id, message id, chain id,
             // user id. Each repeats the negated tests of those before it, so one request yields
             // at most one claim. A new selector must be added to the tests of the rows that come
             // after it.
             return named(!r.has_message_folder_id() && r.has_message_id(), r.message_id());
         })},
        {O::SelectMessage, Right::Read, Record::Message, from<vd::SelectMessageRequest>([](const auto &r) {
             // The chain id is compared with 0 instead of being tested for presence, and it is
             // looked up as a message id. A request with chain 9 and user 4 therefore asks Read on
             // message 9, and the user id plays no part.
             return named(!r.has_message_folder_id() && !r.has_message_id() && r.message_chain_id() != 0,
                          r.message_chain_id());
         })},
        {O::SelectMessage, Right::Self, Record::User, from<vd::SelectMessageRequest>([](const auto &r) {
             return named(!r.has_message_folder_id() && !r.has_message_id() && r.message_chain_id() == 0 &&
                              r.has_message_user_id(),
                          r.message_user_id());
         })},
        {O::SelectMessageUser, Right::Own, Record::MessageFolder,
         from<vd::SelectMessageUserRequest>([](const auto &r) {
             return named(r.has_message_user_message_folder_id(), r.message_user_message_folder_id());
         })},
        {O::SelectMessageUser, Right::Read, Record::Message,
         from<vd::SelectMessageUserRequest>([](const auto &r) {
             // The addressee rows follow the same precedence as the messages: the folder, then the
             // message, then the user.
             return named(!r.has_message_user_message_folder_id() && r.has_message_user_message_id(),
                          r.message_user_message_id());
         })},
        {O::SelectMessageUser, Right::Self, Record::User,
         from<vd::SelectMessageUserRequest>([](const auto &r) {
             return named(!r.has_message_user_message_folder_id() && !r.has_message_user_message_id() &&
                              r.has_message_user_user_id(),
                          r.message_user_user_id());
         })},
        {O::SelectMessageFolder, Right::Own, Record::MessageFolder,
         from<vd::SelectMessageFolderRequest>(
             [](const auto &r) { return named(r.has_message_folder_id(), r.message_folder_id()); })},
        {O::SelectMessageFolder, Right::Own, Record::MessageFolder,
         from<vd::SelectMessageFolderRequest>([](const auto &r) {
             return named(r.has_message_folder_parent_id(), r.message_folder_parent_id());
         })},
        {O::SelectMessageFolder, Right::Self, Record::User,
         from<vd::SelectMessageFolderRequest>([](const auto &r) {
             // The three message folder rows are independent of each other: a request with a
             // folder, a parent and a user must satisfy all three, so the folder and its parent
             // must be the caller's and the user id must be the caller's own.
             return named(r.has_message_folder_user_id(), r.message_folder_user_id());
         })},
        {O::InsertMessageFolder, Right::Self, Record::User,
         from<vd::InsertMessageFolderRequest>(
             [](const auto &r) { return named(true, r.message_folder().message_folder_user_id()); })},
        {O::InsertMessageFolder, Right::Own, Record::MessageFolder,
         from<vd::InsertMessageFolderRequest>([](const auto &r) {
             // A parent id of 0 names no folder, so a new folder without a parent is judged by the
             // Self row alone.
             return named(r.message_folder().message_folder_parent_id() != 0,
                          r.message_folder().message_folder_parent_id());
         })},
        {O::UpdateMessageFolder, Right::Own, Record::MessageFolder,
         from<vd::UpdateMessageFolderRequest>(
             [](const auto &r) { return named(true, r.message_folder().message_folder_id()); })},
        {O::DeleteMessageFolder, Right::Own, Record::MessageFolder,
         from<vd::DeleteMessageFolderRequest>(
             [](const auto &r) { return named(true, r.message_folder_id()); })},
        {O::InsertMessage, Right::Self, Record::User, from<vd::InsertMessageRequest>([](const auto &r) {
             return named(true, r.message().message_user_id());
         })},
        {O::InsertMessage, Right::Read, Record::Message, from<vd::InsertMessageRequest>([](const auto &r) {
             // An answer or forward names the message it follows as its parent, and the sender
             // must be able to read that one. A parent id of 0 starts a new chain and adds no
             // claim.
             return named(r.message().message_parent_id() != 0, r.message().message_parent_id());
         })},
        {O::UpdateMessage, Right::Own, Record::Message,
         from<vd::UpdateMessageRequest>([](const auto &r) { return named(true, r.message().message_id()); })},
        {O::UpdateMessage,
         Right::Own,
         Record::MessageFolder,
         from<vd::UpdateMessageRequest>(
             [](const auto &r) { return named(true, r.message().message_folder_id()); }),
         {U::MoveMessage}},
        {O::DeleteMessage, Right::Own, Record::Message,
         from<vd::DeleteMessageRequest>([](const auto &r) { return named(true, r.message_id()); })},
        {O::InsertMessageUser, Right::Own, Record::Message,
         from<vd::InsertMessageUserRequest>(
             [](const auto &r) { return named(true, r.message().message_user_message_id()); })},
        {O::UpdateMessageUser, Right::Update, Record::MessageCopy,
         from<vd::UpdateMessageUserRequest>([](const auto &r) {
             // Message first, addressee second, as holds expects for a copy. Asking Update instead
             // of Own is what leaves the sender out: only the addressee may change the copy.
             return named(true, r.message().message_user_message_id(), r.message().message_user_user_id());
         })},
        {O::UpdateMessageUser,
         Right::Own,
         Record::MessageFolder,
         from<vd::UpdateMessageUserRequest>(
             [](const auto &r) { return named(true, r.message().message_user_message_folder_id()); }),
         {U::MoveMessage}},
        {O::DeleteMessageUser, Right::Own, Record::MessageCopy,
         from<vd::DeleteMessageUserRequest>([](const auto &r) {
             // Own instead of Update, so both the addressee and the message's sender may remove
             // the copy.
             return named(true, r.message_user_message_id(), r.message_user_user_id());
         })},
        {O::SelectMessageDocument, Right::Read, Record::Message,
         from<vd::SelectMessageDocumentRequest>([](const auto &r) {
             return named(r.has_message_document_message_id(), r.message_document_message_id());
         })},
        {O::SelectMessageDocument, Right::Read, Record::Document,
         from<vd::SelectMessageDocumentRequest>([](const auto &r) {
             // Asks Read on the document only when no message is named; with a message id, being
             // able to read the message is enough to list its attachments.
             return named(!r.has_message_document_message_id() && r.has_message_document_document_id(),
                          r.message_document_document_id());
         })},
        {O::InsertMessageDocument, Right::Own, Record::Message,
         from<vd::InsertMessageDocumentRequest>(
             [](const auto &r) { return named(true, r.message_document().message_document_message_id()); })},
        {O::InsertMessageDocument, Right::Read, Record::Document,
         from<vd::InsertMessageDocumentRequest>(
             [](const auto &r) { return named(true, r.message_document().message_document_document_id()); })},
        {O::DeleteMessageDocument, Right::Own, Record::Message,
         from<vd::DeleteMessageDocumentRequest>(
             [](const auto &r) { return named(true, r.message_document_message_id()); })},
    };
    return rows;
}

std::int32_t first(const Key &key)
{
    return std::get<0>(key);
}

// For a key that named built from a single id this half is 0, so it carries meaning only for the
// records keyed by two ids.
std::int32_t second(const Key &key)
{
    return std::get<1>(key);
}

} // namespace

StandInRights::StandInRights(const StandInStore &store)
    : m_store(store)
{
}

// Gathers what a request asks without judging it. A row counts when its major opcode matches and
// its list of minor codes is empty or contains the one sent, so a minor code found in no list
// draws claims from the unrestricted rows alone. UpdateDocument with MoveDocument, for example,
// meets two rows and yields Own on the document and Own on the folder it moves to.
std::vector<StandInRights::Claim> StandInRights::claims(std::int32_t majorOpcode, std::int32_t minorOpcode,
                                                        const std::string &body) const
{
    std::vector<Claim> asked;
    for (const Row &row : table()) {
        const std::vector<std::int32_t> &minors = row.minorOpcodes;
        if (row.majorOpcode != majorOpcode ||
            (!minors.empty() && std::find(minors.begin(), minors.end(), minorOpcode) == minors.end()))
            continue;
        // An empty result means that the request does not name this row's record, which is normal
        // for the listings: their rows cover alternative selectors and some of them stay silent.
        if (const std::optional<Key> key = row.locate(body, m_store))
            asked.push_back(Claim{row.right, row.record, *key});
    }
    return asked;
}

// The claims are joined by "and": the first one refused ends the check. A request that yields no
// claim is allowed, which is how the operations without rows pass.
bool StandInRights::allows(std::int32_t majorOpcode, std::int32_t minorOpcode, const std::string &body,
                           std::int32_t userId) const
{
    for (const Claim &claim : claims(majorOpcode, minorOpcode, body))
        if (!holds(userId, claim))
            return false;
    return true;
}

// A record that is not there is left to the handler, which refuses it as
// the database does.
bool StandInRights::holds(std::int32_t userId, const Claim &claim) const
{
    // Must come before any comparison of ids. An unset id reads as 0, so user 0 would otherwise
    // match a request that leaves its user id out, or a record without an owner.
    if (userId == 0)
        return false;
    const std::int32_t id = first(claim.key);
    switch (claim.record) {
    case Record::User:
        // The right is not consulted here: a claim on a user is met by that user and nobody else.
        return id == userId;
    case Record::Folder:
        return holdsFolder(userId, claim.right, id);
    case Record::Document:
        return holdsDocument(userId, claim.right, id);
    // The owner of the document passes with any right. The grantee named in the second half of the
    // key passes for Read only, which is the right asked when a key is merely opened.
    case Record::DocumentKey: {
        const auto document = m_store.find<vd::Document>(StandInStore::key(id));
        return !document || document->document_user_id() == userId ||
               (claim.right == Right::Read && second(claim.key) == userId);
    }
    case Record::FolderKey: {
        const auto folder = m_store.find<vd::Folder>(StandInStore::key(id));
        return !folder || folder->folder_user_id() == userId ||
               (claim.right == Right::Read && second(claim.key) == userId);
    }
    // Reading goes through the chain walk, which also admits addressees; any other right belongs
    // to the sender alone.
    case Record::Message: {
        if (claim.right == Right::Read)
            return readsMessage(userId, id);
        const auto message = m_store.find<vd::Message>(StandInStore::key(id));
        return !message || message->message_user_id() == userId;
    }
    case Record::MessageCopy: {
        // The addressee files and marks the copy; the sender may also take
        // an addressee off the message.
        if (second(claim.key) == userId)
            return true;
        // Reached only by a user who is not the addressee. The message must exist and be the
        // user's own, and Update is never granted on this path, so a sender can take an addressee
        // off but not alter that addressee's copy.
        const auto message = m_store.find<vd::Message>(StandInStore::key(id));
        return claim.right != Right::Update && message && message->message_user_id() == userId;
    }
    case Record::MessageFolder: {
        const auto folder = m_store.find<vd::MessageFolder>(StandInStore::key(id));
        return !folder || folder->message_folder_user_id() == userId;
    }
    case Record::UserGroup: {
        const auto group = m_store.find<vd::UserGroup>(StandInStore::key(id));
        return !group || group->user_group_user_id() == userId;
    }
    }
    // Reached only by a record kind that no case above handles; a new kind is refused until it
    // gets its case.
    return false;
}

// The owner passes with every right, and a missing document passes too, so that the handler
// answers for it. Others need a key: for Read, one on the document or one on its folder; for
// Update, one on the document itself.
bool StandInRights::holdsDocument(std::int32_t userId, Right right, std::int32_t documentId) const
{
    const auto document = m_store.find<vd::Document>(StandInStore::key(documentId));
    if (!document || document->document_user_id() == userId)
        return true;
    switch (right) {
    case Right::Read:
        // Only the folder the document lies in is tried. A key on a folder further up does not
        // reach the document, because the parents are not walked.
        return documentKeyGrants(userId, documentId, ViewPermission) ||
               folderKeyGrants(userId, document->document_folder_id(), ViewPermission);
    case Right::Update:
        // Both bits have to be in the same document key. A key with Update but not View fails, and
        // a folder key cannot stand in for it.
        return documentKeyGrants(userId, documentId, ViewPermission | UpdatePermission);
    // Own, and any right added later, stays with the owner, who has already been let through
    // above.
    default:
        return false;
    }
}

bool StandInRights::holdsFolder(std::int32_t userId, Right right, std::int32_t folderId) const
{
    const auto folder = m_store.find<vd::Folder>(StandInStore::key(folderId));
    if (!folder || folder->folder_user_id() == userId)
        return true;
    // A folder key gives its holder Read and nothing more, whatever other permission bits it
    // carries, and it counts only for the very folder it was made for.
    return right == Right::Read && folderKeyGrants(userId, folderId, ViewPermission);
}

// A message is read by its sender and its addressees, and with every answer
// or forward they hold: a chain shows the messages it answers.
// One copy of the messages serves the whole walk: a find for each step of
// each chain would copy a chain's messages, bodies and all, once for every
// message the user holds, on every request.
bool StandInRights::readsMessage(std::int32_t userId, std::int32_t messageId) const
{
    const std::vector<vd::Message> messages = m_store.select<vd::Message>({});
    // Each message's parent, by the message's own row (not an addressee's copy).
    std::map<std::int32_t, std::int32_t> parents;
    for (const vd::Message &row : messages)
        if (!row.message_user_is_recipient())
            parents.emplace(row.message_id(), row.message_parent_id());
    // A message without a row of its own counts as not there, and the handler answers for it.
    if (parents.count(messageId) == 0)
        return true;
    for (const vd::Message &message : messages) {
        // The same list holds senders' rows and addressees' copies, and each kind names its user
        // in a different field: the addressee in a copy, the sender in the message's own row.
        const bool held = message.message_user_is_recipient() ? message.message_user_user_id() == userId
                                                              : message.message_user_id() == userId;
        if (!held)
            continue;
        std::set<std::int32_t> seen;
        // Climbs from a message the user holds towards the start of its chain. If 9 answers 6 and
        // 6 answers 2, a holder of 9 may read 6 and 2, but a holder of 2 alone may not read 9,
        // since the climb never goes down. The set of ids seen ends the loop should the parents
        // form a circle.
        for (std::int32_t id = message.message_id(); id != 0 && seen.insert(id).second;) {
            if (id == messageId)
                return true;
            // A parent that is no longer in the store ends the climb, just as a parent id of 0
            // does.
            const auto earlier = parents.find(id);
            id = earlier != parents.end() ? earlier->second : 0;
        }
    }
    return false;
}

// A key is found by the pair of document and user, so a grant to someone else is never considered.
// Without such a key there is no grant.
bool StandInRights::documentKeyGrants(std::int32_t userId, std::int32_t documentId,
                                      std::uint32_t permissions) const
{
    const auto key = m_store.find<vd::DocumentKey>(StandInStore::key(documentId, userId));
    if (!key)
        return false;
    const vd::SecurityDescriptor &conditions = key->document_key_security_descriptor();
    // All the requested bits must be set, hence the comparison with the mask instead of with 0: if
    // View and Update are asked and the key has View alone, the result differs from the mask and
    // the grant fails.
    return (conditions.permissions() & permissions) == permissions && current(conditions, m_store.now());
}

// Hands out the folder key itself, but only while it grants reading at the store's present time;
// an expired or inactive key comes back as none, just like one that does not exist.
std::optional<vd::FolderKey> StandInRights::readingFolderKey(std::int32_t userId, std::int32_t folderId) const
{
    if (!folderKeyGrants(userId, folderId, ViewPermission))
        return std::nullopt;
    return m_store.find<vd::FolderKey>(StandInStore::key(folderId, userId));
}

// The folder counterpart of documentKeyGrants, with the same two tests: every requested bit
// present, and the conditions met now. The two should change together, or the same conditions
// would mean different things on a folder and on a document.
bool StandInRights::folderKeyGrants(std::int32_t userId, std::int32_t folderId,
                                    std::uint32_t permissions) const
{
    const auto key = m_store.find<vd::FolderKey>(StandInStore::key(folderId, userId));
    if (!key)
        return false;
    const vd::SecurityDescriptor &conditions = key->folder_key_security_descriptor();
    return (conditions.permissions() & permissions) == permissions && current(conditions, m_store.now());
}

// Tests a key's conditions at a given UTC time: the activity word, then the daily window, then the
// expiry date. Whatever cannot be read as a time or a date where one is needed refuses the key.
bool StandInRights::current(const vd::SecurityDescriptor &conditions, const std::string &utcTime)
{
    // The first 19 characters are exactly "yyyy-MM-dd HH:mm:ss"; anything after them, such as a
    // fraction of a second, would make the parse fail.
    const QString stamp = QString::fromStdString(utcTime.substr(0, 19));
    QDateTime now = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // fromString yields local time. Setting the zone keeps the clock reading and declares it UTC;
    // converting it instead would shift the hour by the machine's own offset.
    now.setTimeZone(QTimeZone::utc());
    if (!now.isValid())
        return false;
    const QTimeZone region(QByteArray::fromStdString(conditions.active_region()));
    // Month, weekday and daily window are judged in the key's region, so the day there may differ
    // from the UTC day. A region that Qt does not recognise leaves them in UTC.
    const QDateTime local = region.isValid() ? now.toTimeZone(region) : now;

    // Bit 0 switches the key on, bits 1 to 12 are January to December, and bits 13 to 19 are
    // Sunday to Saturday. All three bits looked at must be set: on a Wednesday in March these are
    // bit 0, bit 3 and bit 13 + 3 = 16, while a Sunday gives 7 % 7 = 0 and so bit 13.
    const std::uint32_t active = conditions.active();
    const auto bit = [active](int n) { return (active >> n & 1u) != 0; };
    // Qt counts weekdays from Monday (1) to Sunday (7); the word from Sunday.
    if (!bit(0) || !bit(local.date().month()) || !bit(13 + local.date().dayOfWeek() % 7))
        return false;
    // As the client's validator does, a window without a region is not kept.
    if (conditions.active_from() != conditions.active_to() && !conditions.active_region().empty()) {
        // Equal from and to mean that no window is set, so this block is skipped and the whole day
        // counts.
        const QTime from = QTime::fromString(QString::fromStdString(conditions.active_from()), "HH:mm:ss");
        const QTime to = QTime::fromString(QString::fromStdString(conditions.active_to()), "HH:mm:ss");
        const QTime time = local.time();
        const QTime second(time.hour(), time.minute(), time.second());
        // Both ends belong to the window: with 09:00:00 to 17:00:00, the time 17:00:00 passes and
        // 17:00:01 does not.
        if (!from.isValid() || !to.isValid() || second < from || to < second)
            return false;
    }
    const QDate expires = QDate::fromString(
        QString::fromStdString(conditions.expiration_date().substr(0, 10)), QStringLiteral("yyyy-MM-dd"));
    // The expiry day itself is already outside: a key that expires on 2030-05-01 last works on
    // 2030-04-30. The day compared is the UTC one, not the region's, so the key ends at midnight
    // UTC wherever it is used.
    return expires.isValid() && now.date() < expires;
}
