// What each update request changes on the stand-in, over the wire: the field
// its minor code names and nothing else, whatever else the record it carries
// holds. An editor saves a copy of the record it opened; another client may
// have renamed or moved the record since, and the save keeps that.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/rules/session.h"
#include "network/messagedispatcher.h"
#include "security/crypto.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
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

namespace {

namespace vd = vuka::data;
namespace pb = google::protobuf;
using D = StandInDemoData;
using Ops = StandInOperations;
using U = StandInUpdates;

// A folder of Ann's beside her message home, to move her copy into.
constexpr std::int32_t AnnLaterFolderId = 221;

std::string hashUserNameForUpdates(const std::string &name)
{
    return HashUserName(name);
}

std::string hashPasswordForUpdates(const std::string &password)
{
    return HashPassword(password);
}

// One field of a record alone, as bytes: two records hold the same value
// there when these are equal.
std::string fieldBytes(const pb::Message &record, const pb::FieldDescriptor *field)
{
    std::unique_ptr<pb::Message> part(record.New());
    part->CopyFrom(record);
    const pb::Reflection *reflection = part->GetReflection();
    for (int i = 0; i < part->GetDescriptor()->field_count(); ++i)
        if (part->GetDescriptor()->field(i) != field)
            reflection->ClearField(part.get(), part->GetDescriptor()->field(i));
    return part->SerializeAsString();
}

// Every field of the record, sub-records all through, set to a value other
// than the one it holds, but for the identifying fields named in `kept`.
void alterAll(pb::Message &record, const std::set<std::string> &kept)
{
    const pb::Descriptor *descriptor = record.GetDescriptor();
    const pb::Reflection *reflection = record.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const pb::FieldDescriptor *field = descriptor->field(i);
        if (kept.count(field->name()) != 0 || field->is_repeated())
            continue;
        switch (field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            reflection->SetInt32(&record, field, reflection->GetInt32(record, field) + 7);
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            reflection->SetUInt32(&record, field, reflection->GetUInt32(record, field) ^ 0x5A5Au);
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            reflection->SetBool(&record, field, !reflection->GetBool(record, field));
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            reflection->SetString(&record, field, reflection->GetString(record, field) + "~");
            break;
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            // Another user by another id and name (usersByName).
            if (field->message_type() == vd::User::descriptor()) {
                auto &user = static_cast<vd::User &>(*reflection->MutableMessage(&record, field));
                user.set_user_id(user.user_id() + 7);
                user.set_user_last_name(user.user_last_name() + "~");
            } else {
                alterAll(*reflection->MutableMessage(&record, field), {});
            }
            break;
        default:
            ADD_FAILURE() << "no way to alter " << field->full_name();
        }
    }
}

// The users a record names, by id and names only, as a client sends them:
// the rest of a user's record is not the sender's to send, and her own user
// name goes to the server only at a log-on.
void usersByName(pb::Message &record)
{
    if (auto *own = dynamic_cast<vd::User *>(&record))
        own->clear_user_name();
    const pb::Descriptor *descriptor = record.GetDescriptor();
    const pb::Reflection *reflection = record.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const pb::FieldDescriptor *field = descriptor->field(i);
        if (field->message_type() != vd::User::descriptor() || !reflection->HasField(record, field))
            continue;
        auto &user = static_cast<vd::User &>(*reflection->MutableMessage(&record, field));
        vd::User named;
        named.set_user_id(user.user_id());
        named.set_user_last_name(user.user_last_name());
        named.set_user_first_name(user.user_first_name());
        named.set_user_middle_name(user.user_middle_name());
        user = named;
    }
}

// One kind of update: who sends it, the record it names, the fields that
// identify that record, and the fields the request may change. `aim` sets a
// changed reference to a record that exists (a move's target).
struct UpdateCase
{
    const char *name;
    std::int32_t majorOpcode;
    std::int32_t minorOpcode;
    std::int32_t senderId;
    std::set<std::string> changes;
    std::function<std::unique_ptr<pb::Message>(const StandInStore &)> stored;
    // The record sent: the stored one with every other field altered.
    std::function<void(const pb::Message &stored, pb::Message &sent)> prepare;
    // The request that carries a record.
    std::function<std::string(const pb::Message &sent)> request;
};

template <typename Request, typename Record>
UpdateCase updateCase(const char *name, std::int32_t majorOpcode, std::int32_t minorOpcode,
                      std::int32_t senderId, const StandInStore::Key &key, Record *(Request::*record)(),
                      const std::set<std::string> &kept, const std::set<std::string> &changes,
                      const std::function<void(Record &)> &aim = nullptr)
{
    UpdateCase c{name, majorOpcode, minorOpcode, senderId, changes, nullptr, nullptr, nullptr};
    c.stored = [key](const StandInStore &store) -> std::unique_ptr<pb::Message> {
        const std::optional<Record> found = store.find<Record>(key);
        EXPECT_TRUE(found) << "nothing stored under the case's key";
        return std::make_unique<Record>(found ? *found : Record());
    };
    c.prepare = [kept, aim](const pb::Message &stored, pb::Message &sent) {
        sent.CopyFrom(stored);
        usersByName(sent);
        alterAll(sent, kept);
        if (aim)
            aim(static_cast<Record &>(sent));
    };
    c.request = [record](const pb::Message &sent) {
        Request request;
        *(request.*record)() = static_cast<const Record &>(sent);
        return request.SerializeAsString();
    };
    return c;
}

// Every update a client sends, by its codes, and what each may change.
const std::vector<UpdateCase> &UpdateCases()
{
    using K = StandInStore;
    const std::set<std::string> documentKeyId{"document_key_document", "document_key_user"};
    const std::set<std::string> folderKeyId{"folder_key_folder", "folder_key_user"};
    const std::set<std::string> body{"document_body", "document_body_format"};
    const auto toProjects = [](vd::Document &d) { d.set_document_folder_id(D::ProjectsFolderId); };
    static const std::vector<UpdateCase> cases{
        updateCase("a key opened for the first time", Ops::UpdateDocumentKey, U::OpenDocumentKey, D::JaneId,
                   K::key(D::RichardDocumentIds[D::KeyActive], D::JaneId),
                   &vd::UpdateDocumentKeyRequest::mutable_document_key, documentKeyId,
                   {"document_key_properties"}),
        updateCase("a key's conditions saved", Ops::UpdateDocumentKey, U::Default, D::JaneId,
                   K::key(D::KeyringDocumentId, D::AnnId),
                   &vd::UpdateDocumentKeyRequest::mutable_document_key, documentKeyId,
                   {"document_key_security_descriptor", "document_key_security_descriptor_password_length",
                    "document_key_document_revision"}),
        updateCase("a save", Ops::UpdateDocument, U::Default, D::JaneId, K::key(D::IdeasDocumentId),
                   &vd::UpdateDocumentRequest::mutable_document, {"document_id"}, body),
        updateCase("a save and close", Ops::UpdateDocument, U::SaveAndClose, D::JaneId,
                   K::key(D::IdeasDocumentId), &vd::UpdateDocumentRequest::mutable_document, {"document_id"},
                   body),
        updateCase("a document renamed", Ops::UpdateDocument, U::RenameDocument, D::JaneId,
                   K::key(D::IdeasDocumentId), &vd::UpdateDocumentRequest::mutable_document, {"document_id"},
                   {"document_name"}),
        updateCase("a document redescribed", Ops::UpdateDocument, U::RedescribeDocument, D::JaneId,
                   K::key(D::IdeasDocumentId), &vd::UpdateDocumentRequest::mutable_document, {"document_id"},
                   {"document_description"}),
        updateCase<vd::UpdateDocumentRequest, vd::Document>(
            "a document moved", Ops::UpdateDocument, U::MoveDocument, D::JaneId, K::key(D::IdeasDocumentId),
            &vd::UpdateDocumentRequest::mutable_document, {"document_id"}, {"document_folder_id"},
            toProjects),
        updateCase("an address described anew", Ops::UpdateDocumentWebpage, U::Default, D::JaneId,
                   K::key(D::PlanDocumentId, 0, D::planWebpages().front().hash),
                   &vd::UpdateDocumentWebpageRequest::mutable_document_webpage,
                   {"document_webpage_document_id", "document_webpage_url_hash"},
                   {"document_webpage_description"}),
        updateCase("a folder key's conditions saved", Ops::UpdateFolderKey, U::Default, D::JaneId,
                   K::key(D::KeyringFolderId, D::AnnId), &vd::UpdateFolderKeyRequest::mutable_folder_key,
                   folderKeyId,
                   {"folder_key_security_descriptor", "folder_key_security_descriptor_password_length"}),
        updateCase("a folder renamed", Ops::UpdateFolder, U::RenameFolder, D::JaneId,
                   K::key(D::NotesFolderId), &vd::UpdateFolderRequest::mutable_folder, {"folder_id"},
                   {"folder_name"}),
        updateCase("a folder redescribed", Ops::UpdateFolder, U::RedescribeFolder, D::JaneId,
                   K::key(D::NotesFolderId), &vd::UpdateFolderRequest::mutable_folder, {"folder_id"},
                   {"folder_description"}),
        updateCase<vd::UpdateFolderRequest, vd::Folder>(
            "a folder moved", Ops::UpdateFolder, U::MoveFolder, D::JaneId, K::key(D::NotesFolderId),
            &vd::UpdateFolderRequest::mutable_folder, {"folder_id"}, {"folder_parent_id"},
            [](vd::Folder &f) { f.set_folder_parent_id(D::ProjectsFolderId); }),
        updateCase("a message folder renamed", Ops::UpdateMessageFolder, U::Default, D::JaneId,
                   K::key(D::InboxFolderId), &vd::UpdateMessageFolderRequest::mutable_message_folder,
                   {"message_folder_id"}, {"message_folder_name"}),
        updateCase("a message saved", Ops::UpdateMessage, U::Default, D::JaneId, K::key(D::ReplyMessageId),
                   &vd::UpdateMessageRequest::mutable_message, {"message_id"},
                   {"message_subject", "message_body", "message_body_format", "message_security_descriptor",
                    "message_modification_date"}),
        updateCase<vd::UpdateMessageRequest, vd::Message>(
            "a sent message moved", Ops::UpdateMessage, U::MoveMessage, D::JaneId, K::key(D::ReplyMessageId),
            &vd::UpdateMessageRequest::mutable_message, {"message_id"}, {"message_folder_id"},
            [](vd::Message &m) { m.set_message_folder_id(D::InboxFolderId); }),
        updateCase(
            "a received message marked read", Ops::UpdateMessageUser, U::Default, D::AnnId,
            K::key(D::BudgetReplyMessageId, D::AnnId), &vd::UpdateMessageUserRequest::mutable_message,
            {"message_id", "message_user_message_id", "message_user_user_id", "message_user_is_recipient"},
            {"message_user_properties"}),
        updateCase<vd::UpdateMessageUserRequest, vd::Message>(
            "a received message moved", Ops::UpdateMessageUser, U::MoveMessage, D::AnnId,
            K::key(D::BudgetReplyMessageId, D::AnnId), &vd::UpdateMessageUserRequest::mutable_message,
            {"message_id", "message_user_message_id", "message_user_user_id", "message_user_is_recipient"},
            {"message_user_message_folder_id"},
            [](vd::Message &m) { m.set_message_user_message_folder_id(AnnLaterFolderId); }),
        updateCase("a group renamed", Ops::UpdateUserGroup, U::Default, D::JaneId,
                   K::key(D::ReviewersGroupId), &vd::UpdateUserGroupRequest::mutable_user_group,
                   {"user_group_group_id"}, {"user_group_name", "user_group_description"}),
        // The descriptor changes by its password record alone (StandInStore).
        updateCase("a user's options or password", Ops::UpdateUser, U::Default, D::JaneId, K::key(D::JaneId),
                   &vd::UpdateUserRequest::mutable_user, {"user_id", "user_name"},
                   {"user_properties", "user_security_descriptor"}),
    };
    return cases;
}

class StandInUpdatesTest : public StandInTest
{
protected:
    // A stand-in of its own for one try, with the demo data and a second
    // message folder of Ann's.
    std::unique_ptr<StandIn> freshStandIn()
    {
        auto standIn =
            std::make_unique<StandIn>(TestKeys::shared(), hashUserNameForUpdates, hashPasswordForUpdates);
        vd::MessageFolder later;
        later.set_message_folder_id(AnnLaterFolderId);
        later.set_message_folder_user_id(D::AnnId);
        later.set_message_folder_parent_id(
            standIn->store().find<vd::User>(StandInStore::key(D::AnnId))->user_message_folder_id());
        later.set_message_folder_name("Later");
        EXPECT_TRUE(standIn->store().insert(later).done());
        session::pointAtServer(QString::fromLatin1(ServerName), standIn->port(),
                               QString::fromLatin1(DefaultTimeZone));
        return standIn;
    }

    void TearDown() override
    {
        session::pointAtServer(QString::fromLatin1(ServerName), m_server.port(),
                               QString::fromLatin1(DefaultTimeZone));
        StandInTest::TearDown();
    }

    struct Answer
    {
        std::int32_t majorErcode = -1;
        std::int32_t minorErcode = -1;
        std::string reply;
    };

    static Answer send(StandIn &standIn, std::int32_t userId, std::int32_t majorOpcode,
                       std::int32_t minorOpcode, const std::string &body)
    {
        InstallStandInSession(standIn, userId);
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, body);
        EXPECT_TRUE(dispatcher.dispatch());
        return {static_cast<std::int32_t>(dispatcher.getMajorErcode()),
                static_cast<std::int32_t>(dispatcher.getMinorErcode()), dispatcher.getReply()};
    }

    // A command that was done: the pair (0, 0) and a return code of 1 (every
    // update reply has the fields of UpdateDocumentReply where it reads them).
    static void expectDone(const Answer &answer)
    {
        EXPECT_EQ(0, answer.majorErcode);
        EXPECT_EQ(0, answer.minorErcode);
        vd::UpdateDocumentReply reply;
        ASSERT_TRUE(reply.ParseFromString(answer.reply));
        EXPECT_EQ(1, reply.return_code()) << "refused with " << reply.sql_diag_rec().sqls();
    }
};

// A request carries its whole record with every field altered but those that
// name it; the store afterwards differs from before in exactly the fields the
// request's minor code names, each as sent. The same request under a minor
// code no client sends is refused and changes nothing.
TEST_F(StandInUpdatesTest, EachUpdateChangesOnlyWhatItsMinorCodeNames)
{
    for (const UpdateCase &c : UpdateCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<StandIn> standIn = freshStandIn();
        const std::unique_ptr<pb::Message> before = c.stored(standIn->store());
        std::unique_ptr<pb::Message> sent(before->New());
        c.prepare(*before, *sent);

        // A new password is sent only under the new-password page's code.
        std::unique_ptr<pb::Message> probe(sent->New());
        probe->CopyFrom(*sent);
        if (auto *user = dynamic_cast<vd::User *>(probe.get()))
            user->clear_user_security_descriptor();
        const Answer unknown = send(*standIn, c.senderId, c.majorOpcode, 0, c.request(*probe));
        EXPECT_EQ(Ops::DatabaseExecuteStatement, unknown.majorErcode);
        EXPECT_EQ(Ops::RefusedStatement, unknown.minorErcode);
        EXPECT_EQ(before->SerializeAsString(), c.stored(standIn->store())->SerializeAsString())
            << "a request of an unknown kind changed the record";

        expectDone(send(*standIn, c.senderId, c.majorOpcode, c.minorOpcode, c.request(*sent)));
        const std::unique_ptr<pb::Message> after = c.stored(standIn->store());
        const pb::Descriptor *descriptor = before->GetDescriptor();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const pb::FieldDescriptor *field = descriptor->field(i);
            // A document's validity period is the store's own.
            if (field->name() == "sys_period")
                continue;
            SCOPED_TRACE(field->name());
            const bool named = c.changes.count(field->name()) != 0;
            EXPECT_EQ(named, fieldBytes(*before, field) != fieldBytes(*after, field));
            if (!named)
                continue;
            // A user's descriptor takes the new password record alone.
            if (field->name() == "user_security_descriptor") {
                EXPECT_EQ(static_cast<const vd::User &>(*sent).user_security_descriptor().password(),
                          static_cast<const vd::User &>(*after).user_security_descriptor().password());
            } else {
                EXPECT_EQ(fieldBytes(*sent, field), fieldBytes(*after, field));
            }
        }
    }
}

// A move asks for the target as well as the record: a user who may move a
// record is refused, and nothing changes, when the target is another user's.
TEST_F(StandInUpdatesTest, AMoveIntoAnotherUsersFolderIsRefusedUnchanged)
{
    for (const UpdateCase &c : UpdateCases()) {
        const bool move = c.minorOpcode == U::MoveDocument || c.minorOpcode == U::MoveFolder ||
                          c.minorOpcode == U::MoveMessage;
        if (!move)
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<StandIn> standIn = freshStandIn();
        const std::unique_ptr<pb::Message> before = c.stored(standIn->store());
        std::unique_ptr<pb::Message> sent(before->New());
        c.prepare(*before, *sent);
        // Richard's home folders: his document folder, his message folder.
        if (auto *document = dynamic_cast<vd::Document *>(sent.get()))
            document->set_document_folder_id(D::RichardHomeFolderId);
        if (auto *folder = dynamic_cast<vd::Folder *>(sent.get()))
            folder->set_folder_parent_id(D::RichardHomeFolderId);
        if (auto *message = dynamic_cast<vd::Message *>(sent.get())) {
            message->set_message_folder_id(D::RichardMessageHomeFolderId);
            message->set_message_user_message_folder_id(D::RichardMessageHomeFolderId);
        }
        const Answer answer = send(*standIn, c.senderId, c.majorOpcode, c.minorOpcode, c.request(*sent));
        vd::UpdateDocumentReply reply;
        ASSERT_TRUE(reply.ParseFromString(answer.reply));
        EXPECT_EQ(0, reply.return_code());
        EXPECT_EQ(StandInRights::InsufficientPrivilege, reply.sql_diag_rec().sqls());
        EXPECT_EQ(before->SerializeAsString(), c.stored(standIn->store())->SerializeAsString());
    }
}

// Every update request the stand-in answers is tried above, under each minor
// code it knows.
TEST_F(StandInUpdatesTest, TheCasesCoverEveryUpdateTheStandInAnswers)
{
    std::set<std::pair<std::int32_t, std::int32_t>> tried;
    for (const UpdateCase &c : UpdateCases())
        tried.emplace(c.majorOpcode, c.minorOpcode);
    // The update requests are the majors 56 to 69.
    for (const std::int32_t majorOpcode : m_standIn.operations().served()) {
        if (majorOpcode < Ops::UpdateDocumentKey || majorOpcode > Ops::UpdateUser)
            continue;
        SCOPED_TRACE(majorOpcode);
        bool any = false;
        for (const U::Kind &kind : U::kinds())
            if (kind.majorOpcode == majorOpcode) {
                any = true;
                EXPECT_EQ(1u, tried.count({majorOpcode, kind.minorOpcode})) << "minor " << kind.minorOpcode;
            }
        EXPECT_TRUE(any) << "the stand-in answers the update without saying what it changes";
    }
}

// The editor's copy of a document, as its save sends it back: for the owner
// the document as selected; for a grantee the row of her key, with the key's
// conditions in place of the document's.
vd::Document editorCopy(StandIn &standIn, std::int32_t userId)
{
    const vd::Document stored = *standIn.store().find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
    if (userId == stored.document_user_id())
        return stored;
    vd::SelectDocumentKeyRequest open;
    open.set_document_key_user_id(userId);
    open.set_document_key_document_id(D::IdeasDocumentId);
    InstallStandInSession(standIn, userId);
    MessageDispatcher dispatcher(Ops::SelectDocumentKey, -35, open.SerializeAsString());
    EXPECT_TRUE(dispatcher.dispatch());
    vd::SelectDocumentKeyReply rows;
    EXPECT_TRUE(rows.ParseFromString(dispatcher.getReply()));
    if (rows.document_key_size() != 1) {
        ADD_FAILURE() << "the key opens " << rows.document_key_size() << " rows";
        return stored;
    }
    vd::Document copy = rows.document_key(0).document_key_document();
    *copy.mutable_document_security_descriptor() = rows.document_key(0).document_key_security_descriptor();
    return copy;
}

// Jane renames, redescribes or moves Ideas in one client while an editor
// holds a copy taken before; its save, hers or Ann's through her key, is
// stored as the document's body and keeps what the browser changed. The
// version before the save stays as a revision.
TEST_F(StandInUpdatesTest, ASaveFromACopyTakenBeforeARenameOrAMoveKeepsThem)
{
    const struct
    {
        const char *change;
        std::int32_t minorOpcode;
        std::function<void(vd::Document &)> apply;
    } changes[] = {
        {"renamed", U::RenameDocument, [](vd::Document &d) { d.set_document_name("Ideas, renamed"); }},
        {"redescribed", U::RedescribeDocument, [](vd::Document &d) { d.set_document_description("Later"); }},
        {"moved", U::MoveDocument, [](vd::Document &d) { d.set_document_folder_id(D::ProjectsFolderId); }},
    };
    const struct
    {
        const char *who;
        std::int32_t userId;
    } savers[] = {{"the owner", D::JaneId}, {"a grantee", D::AnnId}};
    for (const auto &saver : savers)
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string(saver.who) + ", document " + change.change);
            std::unique_ptr<StandIn> standIn = freshStandIn();
            StandInStore &store = standIn->store();
            vd::DocumentKey key;
            *key.mutable_document_key_document() =
                *store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
            key.mutable_document_key_user()->set_user_id(D::AnnId);
            key.mutable_document_key_owner()->set_user_id(D::JaneId);
            key.set_document_key_document_revision(StandInStore::LatestRevision);
            vd::SecurityDescriptor &conditions = *key.mutable_document_key_security_descriptor();
            conditions.set_active(0xFFFFFu);
            conditions.set_active_from("00:00:00");
            conditions.set_active_to("00:00:00");
            conditions.set_permissions(StandInRights::ViewPermission | StandInRights::UpdatePermission);
            conditions.set_expiration_date(StandInStore::LatestRevision);
            ASSERT_TRUE(store.insert(key).done());

            const vd::Document copy = editorCopy(*standIn, saver.userId);

            // The browser of Jane's other client sends the whole record for a
            // move and a redescription, the id and the name for a rename.
            vd::UpdateDocumentRequest browser;
            vd::Document &changed = *browser.mutable_document();
            if (change.minorOpcode == U::RenameDocument)
                changed.set_document_id(D::IdeasDocumentId);
            else
                changed = *store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
            change.apply(changed);
            expectDone(send(*standIn, D::JaneId, Ops::UpdateDocument, change.minorOpcode,
                            browser.SerializeAsString()));
            vd::Document expected = *store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
            const std::size_t revisions = store.revisions(D::IdeasDocumentId).size();

            vd::UpdateDocumentRequest save;
            *save.mutable_document() = copy;
            save.mutable_document()->set_document_body("<p>Saved from the copy.</p>");
            expectDone(
                send(*standIn, saver.userId, Ops::UpdateDocument, U::Default, save.SerializeAsString()));

            const vd::Document now = *store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
            EXPECT_EQ("<p>Saved from the copy.</p>", now.document_body());
            EXPECT_EQ(expected.document_name(), now.document_name());
            EXPECT_EQ(expected.document_description(), now.document_description());
            EXPECT_EQ(expected.document_folder_id(), now.document_folder_id());
            EXPECT_EQ(expected.document_security_descriptor().SerializeAsString(),
                      now.document_security_descriptor().SerializeAsString());
            const std::vector<vd::Document> versions = store.revisions(D::IdeasDocumentId);
            ASSERT_EQ(revisions + 1, versions.size());
            EXPECT_EQ(expected.document_body(), versions[versions.size() - 2].document_body());
        }
}

} // namespace
