// Keys on the stand-in, over the wire: what a server fills in of a new key
// from the session that grants it, and what a folder key reaches for its
// grantee (the documents that lie in its folder, listed, searched and opened
// as key rows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/rules/session.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "network/messagedispatcher.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "support/client/standintest.h"
#include "support/standinrights.h"

namespace {

namespace vd = vuka::data;
using D = StandInDemoData;
using Ops = StandInOperations;

constexpr std::uint32_t ViewOnly = StandInRights::ViewPermission;
constexpr std::uint32_t ViewAndSearch = StandInRights::ViewPermission | StandInRights::SearchPermission;
// Every bit a folder key can grant.
constexpr std::uint32_t EveryFolderBit = 127;
// A passcode record as the passcode wizard stores one: 64 characters.
constexpr const char *PasscodeRecord = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// A folder key as the folder keyring's wizard makes one: the folder by id and
// name, the grantee by id and names, no owner.
vd::FolderKey wizardFolderKey(std::int32_t folderId, const char *folderName, std::int32_t granteeId,
                              std::uint32_t permissions, std::uint32_t active = 0xFFFFFu)
{
    vd::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(folderId);
    key.mutable_folder_key_folder()->set_folder_name(folderName);
    key.mutable_folder_key_user()->set_user_id(granteeId);
    key.mutable_folder_key_user()->set_user_last_name("Smith");
    key.set_folder_key_description("");
    key.set_folder_key_properties(0);
    key.set_folder_key_creation_date("2026-03-04 09:00:00.000000");
    vd::SecurityDescriptor &conditions = *key.mutable_folder_key_security_descriptor();
    conditions.set_active(active);
    conditions.set_active_region("");
    conditions.set_active_from("00:00:00");
    conditions.set_active_to("00:00:00");
    conditions.set_password("");
    conditions.set_permissions(permissions);
    conditions.set_expiration_date("9999-12-31 00:00:00");
    return key;
}

class StandInKeysTest : public StandInTest
{
protected:
    template <typename Reply>
    Reply ask(std::int32_t userId, std::int32_t majorOpcode, std::int32_t minorOpcode,
              const google::protobuf::Message &request)
    {
        logOn(userId);
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request.SerializeAsString());
        EXPECT_TRUE(dispatcher.dispatch());
        EXPECT_TRUE(dispatcher.noEr()) << "operation " << majorOpcode;
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(dispatcher.getReply()));
        return reply;
    }

    void grant(const vd::FolderKey &key)
    {
        vd::InsertFolderKeyRequest request;
        *request.mutable_folder_key() = key;
        EXPECT_EQ(1,
                  ask<vd::InsertFolderKeyReply>(D::JaneId, Ops::InsertFolderKey, 1, request).return_code());
    }

    // The names of the documents of the key rows Ann's request gets.
    std::vector<std::string> annsRows(const vd::SelectDocumentKeyRequest &request, std::int32_t minorOpcode,
                                      vd::SelectDocumentKeyReply *reply = nullptr)
    {
        const auto rows =
            ask<vd::SelectDocumentKeyReply>(D::AnnId, Ops::SelectDocumentKey, minorOpcode, request);
        std::vector<std::string> names;
        for (const vd::DocumentKey &row : rows.document_key())
            names.push_back(row.document_key_document().document_name());
        std::sort(names.begin(), names.end());
        if (reply)
            *reply = rows;
        return names;
    }
};

using Names = std::vector<std::string>;

// A new key's owner is the user whose session grants it, whatever the grant
// names (the folder key's wizard names none), and its users are held as the
// users table holds them.
TEST_F(StandInKeysTest, ANewKeysOwnerIsTheUserOfTheGrantingSession)
{
    vd::FolderKey folderKey = wizardFolderKey(D::ProjectsFolderId, "Projects", D::AnnId, ViewOnly);
    grant(folderKey);

    vd::InsertDocumentKeyRequest documentGrant;
    vd::DocumentKey &documentKey = *documentGrant.mutable_document_key();
    documentKey.mutable_document_key_document()->set_document_id(D::IdeasDocumentId);
    documentKey.mutable_document_key_document()->set_document_name("Ideas");
    documentKey.mutable_document_key_user()->set_user_id(D::AnnId);
    // An owner named by the grant that is not the granting user.
    documentKey.mutable_document_key_owner()->set_user_id(D::RichardId);
    documentKey.set_document_key_document_revision(StandInStore::LatestRevision);
    *documentKey.mutable_document_key_security_descriptor() = folderKey.folder_key_security_descriptor();
    EXPECT_EQ(
        1,
        ask<vd::InsertDocumentKeyReply>(D::JaneId, Ops::InsertDocumentKey, 1, documentGrant).return_code());

    const vd::User jane = *m_store.find<vd::User>(StandInStore::key(D::JaneId));
    const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    const struct
    {
        const char *key;
        vd::User owner, grantee;
    } stored[] = {
        {"folder key",
         m_store.find<vd::FolderKey>(StandInStore::key(D::ProjectsFolderId, D::AnnId))->folder_key_owner(),
         m_store.find<vd::FolderKey>(StandInStore::key(D::ProjectsFolderId, D::AnnId))->folder_key_user()},
        {"document key",
         m_store.find<vd::DocumentKey>(StandInStore::key(D::IdeasDocumentId, D::AnnId))->document_key_owner(),
         m_store.find<vd::DocumentKey>(StandInStore::key(D::IdeasDocumentId, D::AnnId))->document_key_user()},
    };
    for (const auto &s : stored) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(jane.SerializeAsString(), s.owner.SerializeAsString());
        EXPECT_EQ(ann.SerializeAsString(), s.grantee.SerializeAsString());
    }

    // A new message's sender is the sending user likewise.
    vd::InsertMessageRequest message;
    message.mutable_message()->set_message_user_id(D::JaneId);
    message.mutable_message()->set_message_folder_id(D::SentFolderId);
    message.mutable_message()->set_message_subject("Hello");
    message.mutable_message()->mutable_message_sender()->set_user_id(D::JaneId);
    const auto sent = ask<vd::InsertMessageReply>(D::JaneId, Ops::InsertMessage, 1, message);
    EXPECT_EQ(jane.SerializeAsString(), m_store.find<vd::Message>(StandInStore::key(sent.message_id()))
                                            ->message_sender()
                                            .SerializeAsString());
}

// Jane grants Ann a key on Projects, under conditions that vary; Ann holds a
// key of her own on Budget there already. What the folder key lets Ann read
// (Plan) is listed beside Budget when she opens the key, but not Archive's
// Old report below it, on which she holds nothing; a search through the key
// finds it, and the key opener opens it, as a row made from the folder key.
// A key she cannot use now reaches nothing.
TEST_F(StandInKeysTest, AFolderKeyReachesTheDocumentsOfItsFolder)
{
    const struct
    {
        const char *name;
        std::uint32_t permissions;
        std::uint32_t active;
        bool reaches;
        std::uint32_t rowPermissions;
        // The folder key's passcode record; empty for none.
        const char *passcode;
    } cases[] = {
        {"view", ViewOnly, 0xFFFFFu, true, ViewOnly, ""},
        {"view and search", ViewAndSearch, 0xFFFFFu, true, ViewAndSearch, ""},
        {"every folder bit", EveryFolderBit, 0xFFFFFu, true, ViewAndSearch, ""},
        {"no view", EveryFolderBit & ~ViewOnly, 0xFFFFFu, false, 0, ""},
        {"switched off", ViewAndSearch, 0xFFFFEu, false, 0, ""},
        {"with a passcode", ViewAndSearch, 0xFFFFFu, true, ViewAndSearch, PasscodeRecord},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_store.remove<vd::FolderKey>(StandInStore::key(D::ProjectsFolderId, D::AnnId));
        vd::FolderKey key =
            wizardFolderKey(D::ProjectsFolderId, "Projects", D::AnnId, c.permissions, c.active);
        key.mutable_folder_key_security_descriptor()->set_password(c.passcode);
        grant(key);
        const Names plan = c.reaches ? Names{"Plan"} : Names();

        // Opening the key in the browser.
        vd::SelectDocumentKeyRequest open;
        open.set_document_key_user_id(D::AnnId);
        open.set_document_folder_id(D::ProjectsFolderId);
        vd::SelectDocumentKeyReply rows;
        const Names listed = c.reaches ? Names{"Budget", "Plan"} : Names{"Budget"};
        EXPECT_EQ(listed, annsRows(open, -5, &rows));
        for (const vd::DocumentKey &row : rows.document_key()) {
            if (row.document_key_document().document_id() != D::PlanDocumentId)
                continue;
            EXPECT_EQ(D::AnnId, row.document_key_user().user_id());
            EXPECT_EQ(D::JaneId, row.document_key_owner().user_id());
            EXPECT_EQ(c.rowPermissions, row.document_key_security_descriptor().permissions());
            EXPECT_EQ(c.active, row.document_key_security_descriptor().active());
            EXPECT_EQ(0u, row.document_key_properties() & 1u) << "opening it would mark a key it is not";
            // The folder key's passcode was asked when it was opened: its
            // documents do not ask for it again.
            EXPECT_EQ("", row.document_key_security_descriptor().password());
            EXPECT_EQ(0, row.document_key_security_descriptor_password_length());
        }

        // The search dialog's request: subfolders too, by content.
        vd::SelectDocumentKeyRequest search = open;
        search.set_search_subfolders(true);
        search.add_document_body_contains("agreed");
        EXPECT_EQ(plan, annsRows(search, 1));

        // The key opener's request for Plan: its row, with the text.
        vd::SelectDocumentKeyRequest opener;
        opener.set_document_key_user_id(D::AnnId);
        opener.set_document_key_document_id(D::PlanDocumentId);
        vd::SelectDocumentKeyReply opened;
        EXPECT_EQ(plan, annsRows(opener, -35, &opened));
        if (opened.document_key_size() == 1) {
            EXPECT_EQ("<p>The plan as agreed.</p>",
                      opened.document_key(0).document_key_document().document_body());
        }
    }

    // With a key that reaches Plan, the keys Ann holds, as her document keys
    // window lists them, and the keys granted on Plan, as its keyring lists
    // them for Jane, are still the ones granted one by one.
    m_store.remove<vd::FolderKey>(StandInStore::key(D::ProjectsFolderId, D::AnnId));
    grant(wizardFolderKey(D::ProjectsFolderId, "Projects", D::AnnId, ViewAndSearch));
    vd::SelectDocumentKeyRequest held;
    held.set_document_key_user_id(D::AnnId);
    EXPECT_EQ(Names{"Budget"}, annsRows(held, 1));
    vd::SelectDocumentKeyRequest keyring;
    keyring.set_document_key_document_id(D::PlanDocumentId);
    const auto granted = ask<vd::SelectDocumentKeyReply>(D::JaneId, Ops::SelectDocumentKey, -34, keyring);
    for (const vd::DocumentKey &row : granted.document_key())
        EXPECT_NE(D::AnnId, row.document_key_user().user_id());
}

} // namespace
