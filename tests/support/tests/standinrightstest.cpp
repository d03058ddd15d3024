// The rights the stand-in asks of every operation a client sends: each
// request as a client makes it, sent under the session of the record's owner,
// of a grantee whose key grants what the operation needs, of a grantee whose
// key does not, of a grantee whose key was taken back, and of a stranger.
// What the server answers is read off the wire, and a refusal must leave the
// store as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
#include "gui/rules/session.h"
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
#include "network/messagedispatcher.h"
#include "resetuseremailaddressrequest3.pb.h"
#include "security/crypto.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/client/standintest.h"
#include "support/standinrights.h"
#include "support/standinupdates.h"
#include "support/testkeys.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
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
#include "verifymultifactorauthenticationauthcoderequest3.pb.h"
#include "verifyuseremailaddressresetrequest3.pb.h"

namespace {

namespace vd = vuka::data;
using D = StandInDemoData;
using Ops = StandInOperations;

// Twenty bits, 0 to 19. As the conditions test below uses them, bit 0 switches the key on, bits 1
// to 12 stand for the months (March is bit 3) and bits 13 to 19 for the weekdays (Wednesday is bit
// 16). With all of them set no month or weekday rules a key out, so clearing one bit tests that
// one condition.
constexpr std::uint32_t AllActive = 0xFFFFFu;
constexpr std::uint32_t View = StandInRights::ViewPermission;
// A save of the text needs both bits. The conditions test holds a case with the update bit alone,
// and that save is expected to be refused.
constexpr std::uint32_t ViewAndUpdate = View | StandInRights::UpdatePermission;
// Twelve bits for documents, and seven for folders in the next constant. Cases subtract View from
// them to give Bo a key with every bit but the one needed, which shows that no other right stands
// in for it.
constexpr std::uint32_t AllDocumentBits = 4095;
constexpr std::uint32_t AllFolderBits = 127;
// Written in the same text form as the clock that setNow takes, and far enough ahead that the
// expiry date never decides a case unless the case sets its own.
constexpr char NeverExpires[] = "9999-12-31 00:00:00";

// Who asks, in the order of a case's expectations: the owner of the records
// (Jane), the grantee whose key grants what the operation needs (Ann), the
// grantee whose key does not (Bo), the grantee whose key was deleted
// (Richard) and a user who holds nothing (the administrator). For a message
// Ann is the addressee; Bo's copy is gone.
const std::int32_t Askers[] = {D::JaneId, D::AnnId, D::BoId, D::RichardId, D::AdministratorId};
// Runs parallel to Askers and to the letters of Case::expected: index 2 is Bo here, in Askers and
// in the string. A new asker has to be added to all three, because the loop is bounded by the size
// of Askers and indexes the other two without a check.
const char *const AskerNames[] = {"owner", "grantee with the right", "grantee without it", "revoked grantee",
                                  "stranger"};

std::string hashUserName(const std::string &name)
{
    return HashUserName(name);
}

// The counterpart for passwords, passed as the last argument of the StandIn constructor; swapping
// the two would still compile, as both take and return a string.
std::string hashPassword(const std::string &password)
{
    return HashPassword(password);
}

// Conditions that let a key be used at any time.
vd::SecurityDescriptor usable(std::uint32_t permissions)
{
    // The baseline the conditions test varies: it overrides single fields of this descriptor.
    // Equal from and to times of 00:00:00 do not close the key, as the case named "usable" shows
    // by expecting its save to be stored.
    vd::SecurityDescriptor conditions;
    conditions.set_active(AllActive);
    conditions.set_active_region("");
    conditions.set_active_from("00:00:00");
    conditions.set_active_to("00:00:00");
    conditions.set_audits(0);
    conditions.set_password("");
    conditions.set_permissions(permissions);
    conditions.set_session_duration(0);
    conditions.set_expiration_date(NeverExpires);
    conditions.set_expiration_action(0);
    return conditions;
}

// Builds a key but does not store it: the fixture inserts the result, while the grant case puts it
// into a request. The document must exist in the store, since the result of the lookup is
// dereferenced without a check.
vd::DocumentKey documentKey(const StandInStore &store, std::int32_t documentId, std::int32_t userId,
                            const vd::SecurityDescriptor &conditions)
{
    vd::DocumentKey key;
    *key.mutable_document_key_document() = *store.find<vd::Document>(StandInStore::key(documentId));
    // Users by id, as the key wizards name them.
    key.mutable_document_key_user()->set_user_id(userId);
    // Jane is the owner whoever receives the key. The cases on granting, changing and deleting
    // keys rely on this: she is the one expected to succeed there.
    key.mutable_document_key_owner()->set_user_id(D::JaneId);
    key.set_document_key_description("Granted in the test");
    // Starts at 1 so that the case that clears the mark has something to change. If keys began at
    // 0, that update would leave the store as it was and the check that a write changes the store
    // would fail.
    key.set_document_key_properties(1);
    key.set_document_key_document_revision(StandInStore::LatestRevision);
    key.set_document_key_creation_date("2026-01-02 03:04:05");
    *key.mutable_document_key_security_descriptor() = conditions;
    return key;
}

// The folder form of documentKey, with the same precondition that the record exists and the same
// fixed owner. It names no revision, which only document keys carry.
vd::FolderKey folderKey(const StandInStore &store, std::int32_t folderId, std::int32_t userId,
                        const vd::SecurityDescriptor &conditions)
{
    vd::FolderKey key;
    *key.mutable_folder_key_folder() = *store.find<vd::Folder>(StandInStore::key(folderId));
    key.mutable_folder_key_user()->set_user_id(userId);
    key.mutable_folder_key_owner()->set_user_id(D::JaneId);
    key.set_folder_key_description("Granted in the test");
    key.set_folder_key_properties(1);
    key.set_folder_key_creation_date("2026-01-02 03:04:05");
    *key.mutable_folder_key_security_descriptor() = conditions;
    return key;
}

// Every record the store holds, and every revision, as bytes.
template <typename Record>
void dump(const StandInStore &store, std::string &out)
{
    // The predicate accepts every row, so the whole table is appended. The bytes are fit for
    // comparing two states within one run; protobuf does not promise the same encoding across
    // builds, so they must not be kept as expected values.
    for (const Record &row : store.select<Record>([](const Record &) { return true; }))
        out += row.SerializeAsString();
}

// Compared before and after a request to tell whether anything changed. There are no separators or
// type marks, so the result is good for equality and not for reading back. A record type added to
// the store needs a line here, or a refusal that changes such a record would go unnoticed.
std::string snapshot(const StandInStore &store)
{
    std::string out;
    dump<vd::User>(store, out);
    dump<vd::Folder>(store, out);
    dump<vd::DocumentKey>(store, out);
    dump<vd::FolderKey>(store, out);
    dump<vd::UserGroup>(store, out);
    dump<vd::UserGroupUser>(store, out);
    dump<vd::MessageFolder>(store, out);
    dump<vd::Message>(store, out);
    dump<vd::MessageDocument>(store, out);
    dump<vd::Dictionary>(store, out);
    dump<vd::DocumentWebpage>(store, out);
    // Documents are not dumped like the other types, because select is used here only to find the
    // ids. Going through revisions() for each one also catches a request that alters or adds a
    // version.
    for (const vd::Document &document : store.select<vd::Document>([](const vd::Document &) { return true; }))
        for (const vd::Document &version : store.revisions(document.document_id()))
            out += version.SerializeAsString();
    return out;
}

// The keys a case grants before anyone asks: none, or keys on one document
// or folder of Jane's for Ann and Bo, and one for Richard that Jane deleted.
enum class Grant
{
    // With this value both branches of the grant helper are skipped, so the record id and the two
    // permission fields are not read and the cases write 0 for them. Who is served then rests on
    // ownership, on messages held and on the demo data.
    None,
    // The keys go on the document named by recordId. For this and the folder form, a key is found
    // in the store by the pair of record id and grantee id.
    DocumentKey,
    FolderKey
};

// One row of the table in Cases(), filled by position, so the order of the fields matters. The
// minor code stands last and has a default, which lets the rows that do not need a special one
// leave it out.
struct Case
{
    // Shown as the trace of a failure, together with the asker's name, so it should tell the cases
    // apart.
    const char *name;
    // Sent with the request and also handed to refused(), which picks the form of reply to parse
    // by it.
    std::int32_t majorOpcode;
    Grant grant;
    std::int32_t recordId;         // the document or folder the keys are on
    std::uint32_t withPermissions; // Ann's key
    // Bo's key. Where it equals Ann's and holds all the bits, the case shows that a right is not
    // to be had through a key at all: for a rename both hold 4095 and both are expected to be
    // refused.
    std::uint32_t withoutPermissions;
    // Per asker: Y the server does it, N it refuses.
    const char *expected;
    // When true, a try that is done must leave a different snapshot. When false, nothing is
    // asserted about the store after a done try; a refused one must leave it unchanged in either
    // case.
    bool writes;
    // Called after the keys are granted and before the asker's session is installed. The store
    // lets a request start from the current record, as a client that has read it would; the
    // asker's id is for requests that must name whoever sends them.
    std::function<std::string(const StandInStore &store, std::int32_t askerId)> request;
    // What an update changes, and so the rights it asks, is what its minor
    // code names.
    std::int32_t minorOpcode = StandInUpdates::Default;
};

template <typename Request>
std::string bytes(const Request &request)
{
    return request.SerializeAsString();
}

// A try runs through three helpers: standInFor prepares the records and points the client there,
// ask sends the request under one user's session, and refused judges the answer. The client's
// server address is shared state, so a test that uses standInFor has to point it back at the
// fixture's own server when it ends.
class StandInRightsTest : public StandInTest
{
protected:
    // A stand-in of its own for one try, with the demo data, an empty
    // folder and message folder of Jane's, her answer to all that only Ann
    // still holds, with the plan attached, and the case's keys.
    std::unique_ptr<StandIn> standInFor(const Case &c)
    {
        auto standIn = std::make_unique<StandIn>(TestKeys::shared(), hashUserName, hashPassword);
        StandInStore &store = standIn->store();
        // The folder the deletion case removes. It is made here, under Jane's home folder and with
        // nothing put into it, so that the contents of a folder play no part in that case.
        vd::Folder empty;
        empty.set_folder_id(EmptyFolderId);
        empty.set_folder_user_id(D::JaneId);
        empty.set_folder_parent_id(D::JaneHomeFolderId);
        empty.set_folder_name("Empty");
        EXPECT_TRUE(store.insert(empty).done());
        vd::MessageFolder emptyMessages;
        emptyMessages.set_message_folder_id(EmptyMessageFolderId);
        emptyMessages.set_message_folder_user_id(D::JaneId);
        emptyMessages.set_message_folder_parent_id(D::JaneMessageHomeFolderId);
        emptyMessages.set_message_folder_name("Empty");
        EXPECT_TRUE(store.insert(emptyMessages).done());
        // The key is the message id with the addressee's id, so this takes away Bo's copy and
        // leaves the message and Ann's copy. Bo then stands for someone who once held the message,
        // and the message cases expect him to be refused.
        EXPECT_TRUE(store.remove<vd::Message>(StandInStore::key(D::BudgetReplyMessageId, D::BoId)).done());
        // Gives the attachment cases a row to list and to remove. Without it the removal case
        // would find nothing to delete and its store would not change.
        vd::MessageDocument attachment;
        attachment.set_message_document_message_id(D::BudgetReplyMessageId);
        attachment.set_message_document_document_id(D::PlanDocumentId);
        EXPECT_TRUE(store.insert(attachment).done());

        // Stores a key on the case's record for one user. It tests both kinds separately, so for a
        // case without keys the three calls below do nothing.
        const auto grant = [&](std::int32_t userId, std::uint32_t permissions) {
            if (c.grant == Grant::DocumentKey) {
                EXPECT_TRUE(store.insert(documentKey(store, c.recordId, userId, usable(permissions))).done());
            }
            if (c.grant == Grant::FolderKey) {
                EXPECT_TRUE(store.insert(folderKey(store, c.recordId, userId, usable(permissions))).done());
            }
        };
        grant(D::AnnId, c.withPermissions);
        grant(D::BoId, c.withoutPermissions);
        // The document bits are used for folder keys too: 4095 contains all seven bits of 127.
        // Richard's key thus grants at least as much as any other before it is deleted, and his
        // refusal can only come from the deletion.
        grant(D::RichardId, AllDocumentBits);
        if (c.grant == Grant::DocumentKey) {
            // The key must have been stored for this to succeed, so the order of the insert above
            // and the removal here matters. Richard differs from the stranger in that a key for
            // him did exist.
            EXPECT_TRUE(store.remove<vd::DocumentKey>(StandInStore::key(c.recordId, D::RichardId)).done());
        }
        if (c.grant == Grant::FolderKey) {
            EXPECT_TRUE(store.remove<vd::FolderKey>(StandInStore::key(c.recordId, D::RichardId)).done());
        }
        session::pointAtServer(QString::fromLatin1(ServerName), standIn->port(),
                               QString::fromLatin1(DefaultTimeZone));
        return standIn;
    }

    // The codes start at -1 because 0 is a meaningful value in both: an answer that was never
    // filled in must not look like a request that was done.
    struct Answer
    {
        std::int32_t majorErcode = -1;
        std::int32_t minorErcode = -1;
        std::string reply;
    };

    // Unlike a plain send, this does not demand a zero error code, since a refusal is a valid
    // outcome here. What it does demand is that the dispatch itself succeeds: a refused request
    // must still be answered over the wire.
    static Answer ask(StandIn &standIn, std::int32_t userId, std::int32_t majorOpcode,
                      const std::string &body, std::int32_t minorOpcode = StandInUpdates::Default)
    {
        // Has to come before the dispatch, because the request goes out under the session in place
        // at that time. Installed later, the request would be judged by the rights of the asker
        // before.
        InstallStandInSession(standIn, userId);
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, body);
        EXPECT_TRUE(dispatcher.dispatch());
        return {static_cast<std::int32_t>(dispatcher.getMajorErcode()),
                static_cast<std::int32_t>(dispatcher.getMinorErcode()), dispatcher.getReply()};
    }

    // The refusal of a missing right: the SQLSTATE with the pair (0, 0) where
    // the reply has a diagnostic record (at 1010 in the message listings, at
    // 1000 elsewhere), the pair of a refused statement where it has none.
    static bool refused(std::int32_t majorOpcode, const Answer &answer)
    {
        // The first form of refusal: the error pair says it all and the body must be empty. A body
        // next to this pair makes the answer count as not refused, which fails a case that expects
        // N.
        if (answer.majorErcode == Ops::DatabaseExecuteStatement &&
            answer.minorErcode == Ops::RefusedStatement)
            return answer.reply.empty();
        // The second form carries the pair (0, 0), the same as success, so the codes alone cannot
        // tell the two apart. Any other pair is an error of another kind and does not count as a
        // refusal.
        if (answer.majorErcode != 0 || answer.minorErcode != 0)
            return false;
        // Both listings are parsed as a message reply, because all that is needed is the
        // diagnostic record at the field number they share; protobuf accepts fields it does not
        // know. SQLSTATE 42501 is the standard code for insufficient privilege. The reply must
        // also bring no messages.
        if (majorOpcode == Ops::SelectMessage || majorOpcode == Ops::SelectMessageFolder) {
            vd::SelectMessageReply reply;
            return reply.ParseFromString(answer.reply) && reply.sql_diag_rec().sqls() == "42501" &&
                   reply.message_size() == 0;
        }
        // Serves for the replies of all the remaining operations, since just the diagnostic record
        // and the return code are read. The state is checked in both its forms, as text and as the
        // number packSqlstate makes of it, and the return code must be 0.
        vd::UpdateDocumentReply reply;
        return reply.ParseFromString(answer.reply) && reply.sql_diag_rec().sqls() == "42501" &&
               reply.sql_diag_rec().sqlc() == StandInStore::packSqlstate("42501") && reply.return_code() == 0;
    }

    // The ids of the two records standInFor adds. Cases() stands outside the class and cannot
    // reach these protected constants, so its deletion cases spell out 150 and 250; a change here
    // has to be made there as well.
    static constexpr std::int32_t EmptyFolderId = 150;
    static constexpr std::int32_t EmptyMessageFolderId = 250;
};

const std::vector<Case> &Cases()
{
    using S = const StandInStore &;
    static const std::vector<Case> cases{
        // The account's own records.
        {"dictionary words", Ops::SelectDictionary, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectDictionaryRequest r;
             // Names Jane whoever asks, a pattern many cases follow: the request stays the same
             // and the session changes, so an N can only be due to who is asking.
             r.set_dictionary_user_id(D::JaneId);
             return bytes(r);
         }},
        {"a new dictionary word", Ops::InsertDictionary, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::InsertDictionaryRequest r;
             r.mutable_dictionary()->set_dictionary_user_id(D::JaneId);
             r.mutable_dictionary()->set_dictionary_word("zebrafish");
             return bytes(r);
         }},
        {"the user listing", Ops::SelectUser, Grant::None, 0, 0, 0, "YYYYY", false,
         [](S, std::int32_t) { return bytes(vd::SelectUserRequest()); }},
        {"user options", Ops::UpdateUser, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S store, std::int32_t) {
             vd::UpdateUserRequest r;
             r.mutable_user()->set_user_id(D::JaneId);
             // Flips one bit of the stored value, so the new value differs whatever the demo data
             // holds: 0 becomes 4, and 4 becomes 0. A fixed value might equal the stored one and
             // leave the store unchanged, which the write check would report.
             r.mutable_user()->set_user_properties(
                 store.find<vd::User>(StandInStore::key(D::JaneId))->user_properties() ^ 4u);
             return bytes(r);
         }},
        {"an e-mail reset code", Ops::VerifyUserEmailAddressReset, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::VerifyUserEmailAddressResetRequest r;
             r.mutable_user()->set_user_id(D::JaneId);
             r.set_user_email_address("jane.new@example.org");
             return bytes(r);
         }},
        {"an e-mail reset", Ops::ResetUserEmailAddress, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::ResetUserEmailAddressRequest r;
             r.set_user_id(D::JaneId);
             r.set_user_email_address("jane.new@example.org");
             // The right code is sent for every asker. The other four are therefore refused for
             // resetting someone else's address and not for a wrong code.
             r.set_user_email_address_reset_authcode(Ops::UserEmailAddressResetCode);
             return bytes(r);
         }},
        {"a code to switch multi-factor on", Ops::VerifyEnableMultiFactorAuthentication, Grant::None, 0, 0, 0,
         "YNNNN", false,
         [](S, std::int32_t) {
             vd::VerifyEnableMultiFactorAuthenticationRequest r;
             r.mutable_user()->set_user_id(D::JaneId);
             return bytes(r);
         }},
        {"a code to switch multi-factor off", Ops::VerifyDisableMultiFactorAuthentication, Grant::None, 0, 0, 0,
         "YNNNN", false,
         [](S, std::int32_t) {
             vd::VerifyDisableMultiFactorAuthenticationRequest r;
             r.mutable_user()->set_user_id(D::JaneId);
             return bytes(r);
         }},
        {"the second factor of a log-on", Ops::VerifyMultiFactorAuthenticationAuthcode, Grant::None, 0, 0, 0,
         "YYYYY", false,
         [](S, std::int32_t asker) {
             vd::VerifyMultiFactorAuthenticationAuthcodeRequest r;
             // Each asker names their own account here, which is why all five are expected to be
             // served, the stranger included.
             r.set_user_id(asker);
             r.set_multi_factor_authentication_authcode("000000");
             return bytes(r);
         }},
        {"a log-off", Ops::TerminateUserSession, Grant::None, 0, 0, 0, "YYYYY", false,
         [](S, std::int32_t) { return std::string(); }},

        // Folders and documents: read through a key with the view permission.
        {"a folder", Ops::SelectFolder, Grant::FolderKey, D::JaneHomeFolderId, View, AllFolderBits & ~View,
         "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectFolderRequest r;
             r.set_folder_id(D::JaneHomeFolderId);
             return bytes(r);
         }},
        {"the folders in a folder", Ops::SelectFolder, Grant::FolderKey, D::JaneHomeFolderId, View,
         AllFolderBits & ~View, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectFolderRequest r;
             // The same operation as the case before; which field is set decides whether one
             // folder or the contents of a folder are asked for. The key is on the parent, and it
             // opens the listing for Ann.
             r.set_folder_parent_id(D::JaneHomeFolderId);
             return bytes(r);
         }},
        {"a document through a document key", Ops::SelectDocument, Grant::DocumentKey, D::IdeasDocumentId, View,
         AllDocumentBits & ~View, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectDocumentRequest r;
             r.set_document_id(D::IdeasDocumentId);
             return bytes(r);
         }},
        {"a document through a key on its folder", Ops::SelectDocument, Grant::FolderKey, D::JaneHomeFolderId,
         View, AllFolderBits & ~View, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectDocumentRequest r;
             // The request names the document alone while the key is on a folder, so Ann can be
             // served only if the check looks from the document to the folder that holds it.
             r.set_document_id(D::IdeasDocumentId);
             return bytes(r);
         }},
        {"the documents in a folder", Ops::SelectDocument, Grant::FolderKey, D::JaneHomeFolderId, View,
         AllFolderBits & ~View, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectDocumentRequest r;
             r.set_document_folder_id(D::JaneHomeFolderId);
             return bytes(r);
         }},

        // Keys: one's own, and those one granted.
        {"the folder keys a user holds", Ops::SelectFolderKey, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectFolderKeyRequest r;
             r.set_folder_key_user_id(D::JaneId);
             return bytes(r);
         }},
        {"the keys granted on a folder", Ops::SelectFolderKey, Grant::FolderKey, D::JaneHomeFolderId,
         AllFolderBits, AllFolderBits, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectFolderKeyRequest r;
             // Ann and Bo hold full keys on this very folder and are still refused: seeing who
             // else has been given keys is a matter for the one who granted them.
             r.set_folder_key_folder_id(D::JaneHomeFolderId);
             return bytes(r);
         }},
        {"a document opened through one's key", Ops::SelectDocumentKey, Grant::DocumentKey, D::IdeasDocumentId,
         View, AllDocumentBits & ~View, "YYNNN", false,
         [](S, std::int32_t asker) {
             vd::SelectDocumentKeyRequest r;
             // Takes the asker's id, as a client opens a document through its own user's key. Jane
             // is given no key by standInFor, yet she is expected to be served as the document's
             // owner. Bo has a key, but one without the view bit.
             r.set_document_key_user_id(asker);
             r.set_document_key_document_id(D::IdeasDocumentId);
             return bytes(r);
         }},
        {"the document keys a user holds", Ops::SelectDocumentKey, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectDocumentKeyRequest r;
             r.set_document_key_user_id(D::JaneId);
             return bytes(r);
         }},
        {"the keys granted on a document", Ops::SelectDocumentKey, Grant::DocumentKey, D::IdeasDocumentId,
         AllDocumentBits, AllDocumentBits, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectDocumentKeyRequest r;
             r.set_document_key_document_id(D::IdeasDocumentId);
             return bytes(r);
         }},
        {"the group keys a user holds", Ops::SelectGroupKey, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectGroupKeyRequest r;
             r.set_group_key_user_id(D::JaneId);
             return bytes(r);
         }},
        {"a new key's mark cleared", Ops::UpdateDocumentKey, Grant::DocumentKey, D::IdeasDocumentId,
         AllDocumentBits, AllDocumentBits, "YYNNN", true,
         [](S store, std::int32_t) {
             vd::UpdateDocumentKeyRequest r;
             *r.mutable_document_key() =
                 *store.find<vd::DocumentKey>(StandInStore::key(D::IdeasDocumentId, D::AnnId));
             // The key in the request is Ann's for every asker, and its mark goes from 1 to 0. Bo
             // holds a key just as strong and is refused, since the mark is on a key that is not
             // his. The minor code after the request is what limits this update to the mark.
             r.mutable_document_key()->set_document_key_properties(0);
             return bytes(r);
         },
         StandInUpdates::OpenDocumentKey},
        {"a key's permissions changed", Ops::UpdateDocumentKey, Grant::DocumentKey, D::IdeasDocumentId,
         AllDocumentBits, AllDocumentBits, "YNNNN", true,
         [](S store, std::int32_t) {
             vd::UpdateDocumentKeyRequest r;
             *r.mutable_document_key() =
                 *store.find<vd::DocumentKey>(StandInStore::key(D::IdeasDocumentId, D::AnnId));
             // The same record and operation as the case above, but with the default minor code,
             // and now Ann is refused: a grantee may clear the mark on her key and not alter what
             // it permits. The permissions drop from 4095 to View, so the store does change for
             // Jane.
             r.mutable_document_key()->mutable_document_key_security_descriptor()->set_permissions(View);
             return bytes(r);
         }},
        {"a document key granted", Ops::InsertDocumentKey, Grant::DocumentKey, D::IdeasDocumentId,
         AllDocumentBits, AllDocumentBits, "YNNNN", true,
         [](S store, std::int32_t) {
             // The new key is for the administrator, to whom standInFor gives none, so the insert
             // cannot collide with a key already there. Ann's and Bo's full keys do not let them
             // pass the document on.
             vd::InsertDocumentKeyRequest r;
             *r.mutable_document_key() =
                 documentKey(store, D::IdeasDocumentId, D::AdministratorId, usable(AllDocumentBits));
             return bytes(r);
         }},
        {"a document key deleted", Ops::DeleteDocumentKey, Grant::DocumentKey, D::IdeasDocumentId,
         AllDocumentBits, AllDocumentBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteDocumentKeyRequest r;
             r.set_document_key_document_id(D::IdeasDocumentId);
             // The key to delete is Ann's own, and she is among those refused: giving up a key is
             // no more open to its holder than changing it.
             r.set_document_key_user_id(D::AnnId);
             return bytes(r);
         }},
        {"a folder key granted", Ops::InsertFolderKey, Grant::FolderKey, D::JaneHomeFolderId, AllFolderBits,
         AllFolderBits, "YNNNN", true,
         [](S store, std::int32_t) {
             vd::InsertFolderKeyRequest r;
             *r.mutable_folder_key() =
                 folderKey(store, D::JaneHomeFolderId, D::AdministratorId, usable(AllFolderBits));
             return bytes(r);
         }},
        {"a folder key changed", Ops::UpdateFolderKey, Grant::FolderKey, D::JaneHomeFolderId, AllFolderBits,
         AllFolderBits, "YNNNN", true,
         [](S store, std::int32_t) {
             vd::UpdateFolderKeyRequest r;
             *r.mutable_folder_key() =
                 *store.find<vd::FolderKey>(StandInStore::key(D::JaneHomeFolderId, D::AnnId));
             r.mutable_folder_key()->mutable_folder_key_security_descriptor()->set_permissions(View);
             return bytes(r);
         }},
        {"a folder key deleted", Ops::DeleteFolderKey, Grant::FolderKey, D::JaneHomeFolderId, AllFolderBits,
         AllFolderBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteFolderKeyRequest r;
             r.set_folder_key_folder_id(D::JaneHomeFolderId);
             r.set_folder_key_user_id(D::AnnId);
             return bytes(r);
         }},

        // Changes: the text through a key with the update permission, the rest
        // by the owner only.
        {"a save of the text", Ops::UpdateDocument, Grant::DocumentKey, D::IdeasDocumentId, ViewAndUpdate, View,
         "YYNNN", true,
         [](S store, std::int32_t) {
             vd::UpdateDocumentRequest r;
             *r.mutable_document() = *store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
             // The whole stored document is sent back with a new text. Bo's key lets him view, so
             // his refusal shows that reading does not bring the right to save.
             r.mutable_document()->set_document_body("<p>New ideas.</p>");
             return bytes(r);
         }},
        {"a rename", Ops::UpdateDocument, Grant::DocumentKey, D::IdeasDocumentId, AllDocumentBits,
         AllDocumentBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::UpdateDocumentRequest r;
             // Sends just the id and the new name; the minor code tells the server that the name
             // is what changes. Compare the save above, the same operation: there Ann's update
             // right is enough, while here even a full key is not.
             r.mutable_document()->set_document_id(D::IdeasDocumentId);
             r.mutable_document()->set_document_name("Ideas, renamed");
             return bytes(r);
         },
         StandInUpdates::RenameDocument},
        {"a move", Ops::UpdateDocument, Grant::DocumentKey, D::IdeasDocumentId, AllDocumentBits, AllDocumentBits,
         "YNNNN", true,
         [](S, std::int32_t) {
             vd::UpdateDocumentRequest r;
             r.mutable_document()->set_document_id(D::IdeasDocumentId);
             r.mutable_document()->set_document_folder_id(D::ProjectsFolderId);
             return bytes(r);
         },
         StandInUpdates::MoveDocument},
        {"a new document", Ops::InsertDocument, Grant::FolderKey, D::JaneHomeFolderId, AllFolderBits,
         AllFolderBits, "YNNNN", true,
         [](S, std::int32_t asker) {
             vd::InsertDocumentRequest r;
             // The asker is named as the new document's user, so nobody claims another's name.
             // What is refused to Ann and Bo is placing it in Jane's folder, in spite of their
             // full keys on it.
             r.mutable_document()->set_document_user_id(asker);
             r.mutable_document()->set_document_folder_id(D::JaneHomeFolderId);
             r.mutable_document()->set_document_name("Fresh");
             return bytes(r);
         }},
        {"a document deleted", Ops::DeleteDocument, Grant::FolderKey, D::JaneHomeFolderId, AllFolderBits,
         AllFolderBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteDocumentRequest r;
             r.set_document_id(D::IdeasDocumentId);
             return bytes(r);
         }},
        {"a new folder", Ops::InsertFolder, Grant::FolderKey, D::JaneHomeFolderId, AllFolderBits, AllFolderBits,
         "YNNNN", true,
         [](S, std::int32_t asker) {
             vd::InsertFolderRequest r;
             r.mutable_folder()->set_folder_user_id(asker);
             r.mutable_folder()->set_folder_parent_id(D::JaneHomeFolderId);
             r.mutable_folder()->set_folder_name("Fresh");
             return bytes(r);
         }},
        {"a folder renamed", Ops::UpdateFolder, Grant::FolderKey, D::ProjectsFolderId, AllFolderBits,
         AllFolderBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::UpdateFolderRequest r;
             r.mutable_folder()->set_folder_id(D::ProjectsFolderId);
             r.mutable_folder()->set_folder_name("Renamed");
             return bytes(r);
         },
         StandInUpdates::RenameFolder},
        {"a folder deleted", Ops::DeleteFolder, Grant::FolderKey, D::JaneHomeFolderId, AllFolderBits,
         AllFolderBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteFolderRequest r;
             // The value of EmptyFolderId, the folder standInFor creates. Ann's and Bo's full keys
             // are on its parent and do not let them delete it.
             r.set_folder_id(150);
             return bytes(r);
         }},

        // URL attachments: listed for every reader, changed by the owner.
        {"the addresses of a document", Ops::SelectDocumentWebpage, Grant::DocumentKey, D::PlanDocumentId, View,
         AllDocumentBits & ~View, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectDocumentWebpageRequest r;
             r.set_document_webpage_document_id(D::PlanDocumentId);
             return bytes(r);
         }},
        {"an address added", Ops::InsertDocumentWebpage, Grant::DocumentKey, D::PlanDocumentId, AllDocumentBits,
         AllDocumentBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::InsertDocumentWebpageRequest r;
             vd::DocumentWebpage &page = *r.mutable_document_webpage();
             page.set_document_webpage_document_id(D::PlanDocumentId);
             page.set_document_webpage_url("https://example.org/added");
             // With the document's id, the hash is what picks out an address in the update and
             // delete cases below. This value only has to differ from those already on the
             // document.
             page.set_document_webpage_url_hash("ADDED");
             page.set_document_webpage_description("Added");
             return bytes(r);
         }},
        {"an address described anew", Ops::UpdateDocumentWebpage, Grant::DocumentKey, D::PlanDocumentId,
         AllDocumentBits, AllDocumentBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::UpdateDocumentWebpageRequest r;
             vd::DocumentWebpage &page = *r.mutable_document_webpage();
             page.set_document_webpage_document_id(D::PlanDocumentId);
             // Taken from the demo data so that it names an address the plan really has; the list
             // must not be empty. The refusals are then about the right and not about a row that
             // is not there.
             page.set_document_webpage_url_hash(D::planWebpages().front().hash);
             page.set_document_webpage_description("Described anew");
             return bytes(r);
         }},
        {"an address removed", Ops::DeleteDocumentWebpage, Grant::DocumentKey, D::PlanDocumentId,
         AllDocumentBits, AllDocumentBits, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteDocumentWebpageRequest r;
             r.set_document_webpage_document_id(D::PlanDocumentId);
             r.set_document_webpage_url_hash(D::planWebpages().front().hash);
             return bytes(r);
         }},

        // User groups: their owner's.
        {"a user group", Ops::SelectUserGroup, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectUserGroupRequest r;
             r.set_user_group_group_id(D::ReviewersGroupId);
             return bytes(r);
         }},
        {"a user's groups", Ops::SelectUserGroup, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectUserGroupRequest r;
             r.set_user_group_user_id(D::JaneId);
             return bytes(r);
         }},
        {"a group's members", Ops::SelectUserGroupUser, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectUserGroupUserRequest r;
             r.set_user_group_user_user_group_group_id(D::ReviewersGroupId);
             return bytes(r);
         }},
        {"a new group", Ops::InsertUserGroup, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::InsertUserGroupRequest r;
             r.mutable_user_group()->set_user_group_user_id(D::JaneId);
             r.mutable_user_group()->set_user_group_name("Readers");
             return bytes(r);
         }},
        {"a group renamed", Ops::UpdateUserGroup, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::UpdateUserGroupRequest r;
             r.mutable_user_group()->set_user_group_group_id(D::ReviewersGroupId);
             r.mutable_user_group()->set_user_group_name("Proofreaders");
             return bytes(r);
         }},
        {"a group deleted", Ops::DeleteUserGroup, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteUserGroupRequest r;
             r.set_user_group_group_id(D::FriendsGroupId);
             return bytes(r);
         }},
        {"a member added", Ops::InsertUserGroupUser, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S store, std::int32_t) {
             vd::InsertUserGroupUserRequest r;
             *r.mutable_user_group_user()->mutable_user_group() =
                 *store.find<vd::UserGroup>(StandInStore::key(D::ReviewersGroupId));
             // The user is given by id alone while the group is the full stored record. Bo, the
             // one to be added, is refused like the others: joining is decided by the group's
             // owner.
             r.mutable_user_group_user()->mutable_user()->set_user_id(D::BoId);
             return bytes(r);
         }},
        {"a member removed", Ops::DeleteUserGroupUser, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteUserGroupUserRequest r;
             r.set_user_group_user_user_group_group_id(D::ReviewersGroupId);
             // Ann is the member named here and is refused as well, so a member cannot leave a
             // group on her own through this operation.
             r.set_user_group_user_user_id(D::AnnId);
             return bytes(r);
         }},

        // Messages: the sender's and the addressee's; folders their owner's.
        {"a message", Ops::SelectMessage, Grant::None, 0, 0, 0, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageRequest r;
             // Jane is served as the sender and Ann as an addressee who still has her copy. Bo was
             // an addressee too, but standInFor has removed his copy.
             r.set_message_id(D::BudgetReplyMessageId);
             return bytes(r);
         }},
        // Bo holds Jane's forward of Richard's welcome, and with it the welcome;
        // Ann holds nothing of that chain.
        {"an earlier message of a chain one holds", Ops::SelectMessage, Grant::None, 0, 0, 0, "YNYYN", false,
         [](S, std::int32_t) {
             vd::SelectMessageRequest r;
             // Richard is served here although he is the revoked grantee, because this is a
             // message he wrote. Keys do not enter into it, so this row depends on who sent and
             // received what in the demo data.
             r.set_message_id(D::WelcomeMessageId);
             return bytes(r);
         }},
        {"a message chain", Ops::SelectMessage, Grant::None, 0, 0, 0, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageRequest r;
             r.set_message_chain_id(D::BudgetReplyMessageId);
             return bytes(r);
         }},
        {"the messages of a folder", Ops::SelectMessage, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageRequest r;
             r.set_message_folder_id(D::SentFolderId);
             return bytes(r);
         }},
        {"the messages a user sent", Ops::SelectMessage, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageRequest r;
             r.set_message_user_id(D::JaneId);
             return bytes(r);
         }},
        {"the addressees of a message", Ops::SelectMessageUser, Grant::None, 0, 0, 0, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageUserRequest r;
             // Asked by message, the listing is open to the sender and to an addressee. The two
             // cases after this one use the same operation but ask by folder and by user, and
             // there Ann is refused because both are Jane's.
             r.set_message_user_message_id(D::BudgetReplyMessageId);
             return bytes(r);
         }},
        {"the copies in a folder", Ops::SelectMessageUser, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageUserRequest r;
             r.set_message_user_message_folder_id(D::InboxFolderId);
             return bytes(r);
         }},
        {"the copies a user received", Ops::SelectMessageUser, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageUserRequest r;
             r.set_message_user_user_id(D::JaneId);
             return bytes(r);
         }},
        {"a message folder", Ops::SelectMessageFolder, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageFolderRequest r;
             r.set_message_folder_id(D::InboxFolderId);
             return bytes(r);
         }},
        {"a user's message folders", Ops::SelectMessageFolder, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageFolderRequest r;
             r.set_message_folder_user_id(D::JaneId);
             return bytes(r);
         }},
        {"the folders in a message folder", Ops::SelectMessageFolder, Grant::None, 0, 0, 0, "YNNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageFolderRequest r;
             r.set_message_folder_parent_id(D::JaneMessageHomeFolderId);
             return bytes(r);
         }},
        {"a new message folder", Ops::InsertMessageFolder, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::InsertMessageFolderRequest r;
             r.mutable_message_folder()->set_message_folder_user_id(D::JaneId);
             r.mutable_message_folder()->set_message_folder_parent_id(D::JaneMessageHomeFolderId);
             r.mutable_message_folder()->set_message_folder_name("Later");
             return bytes(r);
         }},
        {"a message folder renamed", Ops::UpdateMessageFolder, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::UpdateMessageFolderRequest r;
             r.mutable_message_folder()->set_message_folder_id(D::InboxFolderId);
             r.mutable_message_folder()->set_message_folder_name("In");
             return bytes(r);
         }},
        {"a message folder deleted", Ops::DeleteMessageFolder, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteMessageFolderRequest r;
             // The value of EmptyMessageFolderId, put in place by standInFor, so that no message
             // in it bears on the outcome.
             r.set_message_folder_id(250);
             return bytes(r);
         }},
        {"an answer", Ops::InsertMessage, Grant::None, 0, 0, 0, "YYNNN", true,
         [](S, std::int32_t asker) {
             vd::InsertMessageRequest r;
             r.mutable_message()->set_message_user_id(asker);
             // The parent is what decides this case. Each asker writes under their own name, and
             // still Bo, Richard and the stranger are refused, as they do not hold the message
             // being answered.
             r.mutable_message()->set_message_parent_id(D::BudgetReplyMessageId);
             r.mutable_message()->set_message_subject("RE: RE: Budget questions");
             return bytes(r);
         }},
        {"a message sent in another's name", Ops::InsertMessage, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::InsertMessageRequest r;
             // No parent is set, so what is left to check is the sender's name. It is Jane's for
             // every asker, and the other four are refused for writing in her name.
             r.mutable_message()->set_message_user_id(D::JaneId);
             r.mutable_message()->set_message_subject("Hello");
             return bytes(r);
         }},
        {"a message changed", Ops::UpdateMessage, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::UpdateMessageRequest r;
             r.mutable_message()->set_message_id(D::BudgetReplyMessageId);
             r.mutable_message()->set_message_subject("Changed");
             return bytes(r);
         }},
        {"a message deleted", Ops::DeleteMessage, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteMessageRequest r;
             r.set_message_id(D::ReplyMessageId);
             return bytes(r);
         }},
        {"an addressee added", Ops::InsertMessageUser, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::InsertMessageUserRequest r;
             r.mutable_message()->set_message_user_message_id(D::BudgetReplyMessageId);
             // Ann has the message but did not send it, and she is refused: adding addressees is
             // left to the sender.
             r.mutable_message()->set_message_user_user_id(D::RichardId);
             return bytes(r);
         }},
        {"an addressee's copy marked read", Ops::UpdateMessageUser, Grant::None, 0, 0, 0, "NYNNN", true,
         [](S, std::int32_t) {
             vd::UpdateMessageUserRequest r;
             r.mutable_message()->set_message_user_message_id(D::BudgetReplyMessageId);
             r.mutable_message()->set_message_user_user_id(D::AnnId);
             // The one case in which the owner is refused and a grantee served: the read mark
             // belongs to the addressee, and the sender may not set it. The write check also
             // requires that Ann's copy does not already hold 0 in the demo data.
             r.mutable_message()->set_message_user_properties(0);
             return bytes(r);
         }},
        {"an addressee's copy deleted", Ops::DeleteMessageUser, Grant::None, 0, 0, 0, "YYNNN", true,
         [](S, std::int32_t) {
             vd::DeleteMessageUserRequest r;
             r.set_message_user_message_id(D::BudgetReplyMessageId);
             // Here the sender and the addressee are both served, unlike for the read mark above.
             // Bo, another addressee of the same message, may not remove Ann's copy.
             r.set_message_user_user_id(D::AnnId);
             return bytes(r);
         }},
        {"a message's attachments", Ops::SelectMessageDocument, Grant::None, 0, 0, 0, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageDocumentRequest r;
             r.set_message_document_message_id(D::BudgetReplyMessageId);
             return bytes(r);
         }},
        {"the messages a document is attached to", Ops::SelectMessageDocument, Grant::DocumentKey,
         D::IdeasDocumentId, View, AllDocumentBits & ~View, "YYNNN", false,
         [](S, std::int32_t) {
             vd::SelectMessageDocumentRequest r;
             // Asked from the document's side, so the view right on the document counts and not
             // whether one holds the messages. The key cases for reading a document have the same
             // pattern of letters.
             r.set_message_document_document_id(D::IdeasDocumentId);
             return bytes(r);
         }},
        {"an attachment added", Ops::InsertMessageDocument, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::InsertMessageDocumentRequest r;
             r.mutable_message_document()->set_message_document_message_id(D::BudgetReplyMessageId);
             // Another document than the plan, which standInFor has already attached to this
             // message; the insert therefore makes a new row instead of repeating one.
             r.mutable_message_document()->set_message_document_document_id(D::BudgetDocumentId);
             return bytes(r);
         }},
        {"an attachment removed", Ops::DeleteMessageDocument, Grant::None, 0, 0, 0, "YNNNN", true,
         [](S, std::int32_t) {
             vd::DeleteMessageDocumentRequest r;
             r.set_message_document_message_id(D::BudgetReplyMessageId);
             // Names the very attachment standInFor added, so there is a row to remove. Ann can
             // list it but not take it off.
             r.set_message_document_document_id(D::PlanDocumentId);
             return bytes(r);
         }},
    };
    return cases;
}

TEST_F(StandInRightsTest, EveryOperationIsDoneForWhoHoldsTheRightAndRefusedUnchangedForTheOthers)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        // The refusals first, all on one stand-in, which none may change;
        // each try that is done gets a stand-in of its own.
        std::unique_ptr<StandIn> shared = standInFor(c);
        for (int refusing = 0; refusing < 2; ++refusing)
            for (std::size_t who = 0; who < std::size(Askers); ++who) {
                const bool done = c.expected[who] == 'Y';
                if (done == (refusing == 1))
                    continue;
                SCOPED_TRACE(AskerNames[who]);
                // Built anew for each done try, since a write would otherwise be seen by the next
                // asker: a folder deleted for one could not be deleted again for another. It lives
                // until the end of this round, past the request and the second snapshot.
                std::unique_ptr<StandIn> own = done ? standInFor(c) : nullptr;
                StandIn &standIn = done ? *own : *shared;
                if (!done)
                    session::pointAtServer(QString::fromLatin1(ServerName), standIn.port(),
                                           QString::fromLatin1(DefaultTimeZone));
                // Taken before the session is installed, so for a refusal the comparison covers
                // the session's setup as well as the request: neither may touch the records that
                // snapshot reads. Building the request cannot, as it gets a const store.
                const std::string before = snapshot(standIn.store());
                const std::string body = c.request(standIn.store(), Askers[who]);
                const Answer answer = ask(standIn, Askers[who], c.majorOpcode, body, c.minorOpcode);
                const std::string after = snapshot(standIn.store());
                if (done) {
                    EXPECT_EQ(0, answer.majorErcode);
                    // A zero major code does not prove success, because one form of refusal
                    // carries it too. The reply has to be looked into as well.
                    EXPECT_FALSE(refused(c.majorOpcode, answer));
                    if (c.writes) {
                        EXPECT_NE(before, after) << "the store did not change";
                    }
                } else {
                    EXPECT_TRUE(refused(c.majorOpcode, answer))
                        << "answered (" << answer.majorErcode << ", " << answer.minorErcode << ")";
                    EXPECT_EQ(before, after) << "a refusal changed the store";
                }
            }
    }
    session::pointAtServer(QString::fromLatin1(ServerName), m_server.port(),
                           QString::fromLatin1(DefaultTimeZone));
}

// A key is current only while its conditions hold, in its region's time
// zone: a grantee's save through a key that is not is refused and changes
// nothing; through one that is, it is stored.
TEST_F(StandInRightsTest, AKeyGrantsOnlyWhileItsConditionsHold)
{
    constexpr std::uint32_t March = 1u << 3;
    // Weekdays start at bit 13 with Sunday, so Wednesday is 13 + 3 = 16; months start at bit 1, so
    // March is 3. The March-only cases build their mask from the same layout: bit 0, the March
    // bit, and 0x7F shifted by 13 for all seven weekdays.
    constexpr std::uint32_t Wednesday = 1u << 16;
    // Starts from a key that is usable and replaces the fields a case is about. The permissions
    // default to view and update, enough for the save below, so that a refusal comes from the
    // condition under test.
    const auto conditions = [](std::uint32_t active, const char *region, const char *from, const char *to,
                               const char *expires, std::uint32_t permissions = ViewAndUpdate) {
        vd::SecurityDescriptor d = usable(permissions);
        d.set_active(active);
        d.set_active_region(region);
        d.set_active_from(from);
        d.set_active_to(to);
        d.set_expiration_date(expires);
        return d;
    };
    // The clock: Wednesday, 4 March 2026, noon UTC, unless a case says.
    const struct
    {
        const char *name;
        vd::SecurityDescriptor key;
        // UTC; null means the default of noon on 4 March, which is 13:00 in Berlin and 07:00 in
        // New York. The two cases with their own time use 23:30 on 31 March: in Tokyo, nine hours
        // ahead, it is 08:30 on 1 April, while in New York, four hours behind by then, it is 19:30
        // on 31 March.
        const char *now;
        // The expectations fix the edges. A window that opens at 13:00 admits a request at 13:00.
        // Hours are not applied when no region is given: 14:00 to 17:00 lets a request at noon
        // through. A key that expires on 4 March at 00:00 is no longer good at noon that day.
        bool done;
    } cases[] = {
        {"usable", conditions(AllActive, "", "00:00:00", "00:00:00", NeverExpires), nullptr, true},
        {"switched off", conditions(AllActive & ~1u, "", "00:00:00", "00:00:00", NeverExpires), nullptr,
         false},
        {"not in March", conditions(AllActive & ~March, "", "00:00:00", "00:00:00", NeverExpires), nullptr,
         false},
        {"not on Wednesdays", conditions(AllActive & ~Wednesday, "", "00:00:00", "00:00:00", NeverExpires),
         nullptr, false},
        {"13:00 to 17:00 in Berlin, 13:00 there",
         conditions(AllActive, "Europe/Berlin", "13:00:00", "17:00:00", NeverExpires), nullptr, true},
        {"14:00 to 17:00 in Berlin, 13:00 there",
         conditions(AllActive, "Europe/Berlin", "14:00:00", "17:00:00", NeverExpires), nullptr, false},
        {"08:00 to 12:30 in New York, 07:00 there",
         conditions(AllActive, "America/New_York", "08:00:00", "12:30:00", NeverExpires), nullptr, false},
        {"hours without a region", conditions(AllActive, "", "14:00:00", "17:00:00", NeverExpires), nullptr,
         true},
        {"March only, already April in Tokyo",
         conditions(1u | March | (0x7Fu << 13), "Asia/Tokyo", "00:00:00", "00:00:00", NeverExpires),
         "2026-03-31 23:30:00", false},
        {"March only, still March in New York",
         conditions(1u | March | (0x7Fu << 13), "America/New_York", "00:00:00", "00:00:00", NeverExpires),
         "2026-03-31 23:30:00", true},
        {"expires today", conditions(AllActive, "", "00:00:00", "00:00:00", "2026-03-04 00:00:00"), nullptr,
         false},
        {"expires tomorrow", conditions(AllActive, "", "00:00:00", "00:00:00", "2026-03-05 00:00:00"),
         nullptr, true},
        {"update without view",
         conditions(AllActive, "", "00:00:00", "00:00:00", NeverExpires, StandInRights::UpdatePermission),
         nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StandIn standIn(TestKeys::shared(), hashUserName, hashPassword);
        StandInStore &store = standIn.store();
        // Fixes the clock the key's conditions are judged by, and so has to come before the
        // request. Without it the outcome would depend on the day the tests are run.
        store.setNow(c.now ? c.now : "2026-03-04 12:00:00");
        ASSERT_TRUE(store.insert(documentKey(store, D::IdeasDocumentId, D::AnnId, c.key)).done());
        session::pointAtServer(QString::fromLatin1(ServerName), standIn.port(),
                               QString::fromLatin1(DefaultTimeZone));
        vd::UpdateDocumentRequest save;
        *save.mutable_document() = *store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
        save.mutable_document()->set_document_body("<p>Ann's idea.</p>");
        // Taken after the key is stored, so that the key itself does not count as a change when
        // the snapshots are compared.
        const std::string before = snapshot(store);
        const Answer answer = ask(standIn, D::AnnId, Ops::UpdateDocument, save.SerializeAsString());
        EXPECT_EQ(!c.done, refused(Ops::UpdateDocument, answer));
        // Looks at the stored text besides the answer, in both directions: a save that is done
        // must have arrived, and a refused one must not have. The text differs from the one in the
        // rights table, and its presence shows that this request wrote it.
        EXPECT_EQ(c.done, store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId))->document_body() ==
                              "<p>Ann's idea.</p>");
        if (!c.done) {
            EXPECT_EQ(before, snapshot(store));
        }
    }
    session::pointAtServer(QString::fromLatin1(ServerName), m_server.port(),
                           QString::fromLatin1(DefaultTimeZone));
}

// Every operation the stand-in answers is tried above.
TEST_F(StandInRightsTest, TheCasesCoverEveryOperationTheStandInAnswers)
{
    // A set, because many operations have several cases. It records major codes and not minor
    // ones, so a new kind of update under an operation already listed is not asked for by this
    // test and needs its case added by hand.
    std::set<std::int32_t> tried;
    for (const Case &c : Cases())
        tried.insert(c.majorOpcode);
    for (const std::int32_t majorOpcode : m_standIn.operations().served()) {
        EXPECT_EQ(1u, tried.count(majorOpcode)) << "operation " << majorOpcode << " is not tried";
    }
}

} // namespace
