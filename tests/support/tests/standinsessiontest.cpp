// Two clients against one stand-in, as two people try the demo side by side:
// each logs on through the handshake and holds a session of its own, whose
// listings are made for its own user and which the other's log-off leaves
// alone; a key one grants the other opens the document as it is now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "core/lib/registry.h"
#include "database/lib/dbid.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "network/messagedispatcher.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/client/standintest.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"

namespace {

namespace vd = vuka::data;
using D = StandInDemoData;
using Ops = StandInOperations;

// The major error code of a request the server could not read under a
// session it holds.
constexpr std::int32_t SessionEnded = 81;

class StandInSessionTest : public StandInTest
{
protected:
    // What one client holds once logged on.
    struct Client
    {
        std::int32_t userId = 0;
        std::int32_t sessionId = 0;
        std::string key;
    };

    // A log-on as the console makes it, with no session installed yet.
    Client logOnAs(std::int32_t userId)
    {
        Cryptographer::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        const StandInDemoData::Account &account = StandInDemoData::account(userId);
        AuthenticateUserClientPkiHandler handler;
        handler.setUserNameHash(HashUserName(account.userName));
        handler.setUserPasswordHash(HashPassword(account.password));
        vd::AuthenticateUserRequest request;
        EXPECT_EQ(0, handler.encryptRequest(request));
        MessageDispatcher dispatcher(StandInAccount::AuthenticateUser, 1, request.SerializeAsString(),
                                     SessionlessServer{"127.0.0.1", m_server.port()});
        EXPECT_TRUE(dispatcher.dispatch());
        vd::AuthenticateUserReply reply;
        EXPECT_TRUE(reply.ParseFromString(dispatcher.getReply()));
        EXPECT_TRUE(reply.user_session_inserted());
        AuthenticateUserClientPkiHandler reader;
        vd::User user;
        EXPECT_EQ(0, reader.decryptReply(reply, user));
        const std::string keyText = reader.getDecryptedServerEncryptionKey();
        Client client;
        client.userId = user.user_id();
        client.sessionId = std::stoi(reader.getDecryptedServerSessionId());
        for (std::size_t i = 2; i + 1 < keyText.size(); i += 2)
            client.key.push_back(static_cast<char>(std::stoi(keyText.substr(i, 2), nullptr, 16)));
        EXPECT_EQ(16u, client.key.size());
        EXPECT_EQ(client.sessionId, dispatcher.getRepliedSessionId()) << "the reply names another session";
        return client;
    }

    // The next requests are this client's.
    static void use(const Client &client)
    {
        std::memcpy(Cryptographer::instance()->getEkey(), client.key.data(), client.key.size());
        MessageDispatcher::setSessionId(client.sessionId);
        vd::User user;
        user.set_user_id(client.userId);
        Registry::instance().setUser(user);
    }

    // One request of the client; its error pair and reply body.
    struct Answer
    {
        std::int32_t majorErcode = -1;
        std::string reply;
    };
    static Answer send(const Client &client, std::int32_t majorOpcode, const std::string &body)
    {
        use(client);
        MessageDispatcher dispatcher(majorOpcode, 1, body);
        EXPECT_TRUE(dispatcher.dispatch());
        return {static_cast<int>(dispatcher.getMajorErcode()), dispatcher.getReply()};
    }
    template <typename Reply>
    static Reply ask(const Client &client, std::int32_t majorOpcode, const google::protobuf::Message &request)
    {
        const Answer answer = send(client, majorOpcode, request.SerializeAsString());
        EXPECT_EQ(0, answer.majorErcode) << "operation " << majorOpcode;
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(answer.reply));
        return reply;
    }

    // The users the picker lists for the staff group, as that client asks.
    static std::vector<std::int32_t> staffPicker(const Client &client)
    {
        vd::SelectUserRequest request;
        request.set_user_group_id(StandInDemoData::StaffGroupId);
        const auto reply = ask<vd::SelectUserReply>(client, Ops::SelectUser, request);
        std::vector<std::int32_t> ids;
        for (const vd::User &user : reply.user())
            ids.push_back(user.user_id());
        return ids;
    }

    // Richard's own group of reviewers: Ann and himself. A group is listed
    // for its owner only.
    static constexpr std::int32_t RichardsReviewersGroupId = 502;
    void addRichardsReviewers()
    {
        vd::UserGroup group;
        group.set_user_group_group_id(RichardsReviewersGroupId);
        group.set_user_group_user_id(D::RichardId);
        group.set_user_group_name("Reviewers");
        ASSERT_TRUE(m_store.insert(group).done());
        for (const std::int32_t member : {D::RichardId, D::AnnId}) {
            vd::UserGroupUser membership;
            *membership.mutable_user_group() = group;
            *membership.mutable_user() = *m_store.find<vd::User>(StandInStore::key(member));
            ASSERT_TRUE(m_store.insert(membership).done());
        }
    }

    // The members My Groups lists for the client's group of reviewers,
    // without the asking user.
    static std::vector<std::int32_t> reviewers(const Client &client)
    {
        vd::SelectUserGroupUserRequest request;
        request.set_user_group_user_user_group_group_id(
            client.userId == D::RichardId ? RichardsReviewersGroupId : StandInDemoData::ReviewersGroupId);
        request.set_exclude_session_user_id(true);
        const auto reply = ask<vd::SelectUserGroupUserReply>(client, Ops::SelectUserGroupUser, request);
        std::vector<std::int32_t> ids;
        for (const vd::UserGroupUser &member : reply.user_group_user())
            ids.push_back(member.user().user_id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(StandInSessionTest, ASecondClientLeavesTheFirstClientsListsAndSessionAlone)
{
    addRichardsReviewers();
    const Client jane = logOnAs(D::JaneId);
    EXPECT_EQ((std::vector<std::int32_t>{D::RichardId, D::AnnId}), staffPicker(jane));

    const Client richard = logOnAs(D::RichardId);
    EXPECT_NE(jane.sessionId, richard.sessionId);
    EXPECT_NE(jane.key, richard.key);

    // Each list is made for the user who asks, whoever logged on last.
    const struct
    {
        const Client &client;
        std::vector<std::int32_t> picker;
        std::vector<std::int32_t> members;
    } cases[] = {
        {jane, {D::RichardId, D::AnnId}, {D::RichardId, D::AnnId}},
        {richard, {D::JaneId, D::AnnId}, {D::AnnId}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.client.userId);
        EXPECT_EQ(c.picker, staffPicker(c.client));
        EXPECT_EQ(c.members, reviewers(c.client));
    }

    // Richard logs off: his session ends, Jane's goes on as it was.
    EXPECT_EQ(0, send(richard, Ops::TerminateUserSession, std::string()).majorErcode);
    EXPECT_EQ((std::vector<std::int32_t>{D::RichardId, D::AnnId}), staffPicker(jane));
    EXPECT_EQ((std::vector<std::int32_t>{D::RichardId, D::AnnId}), reviewers(jane));
    vd::SelectUserRequest anyone;
    EXPECT_EQ(SessionEnded, send(richard, Ops::SelectUser, anyone.SerializeAsString()).majorErcode);

    // Logging on again gives him a new session; Jane keeps hers.
    const Client again = logOnAs(D::RichardId);
    EXPECT_NE(richard.sessionId, again.sessionId);
    EXPECT_EQ((std::vector<std::int32_t>{D::JaneId, D::AnnId}), staffPicker(again));
    EXPECT_EQ((std::vector<std::int32_t>{D::RichardId, D::AnnId}), staffPicker(jane));
}

// A session the stand-in is told to forget, as a restart does, stays
// forgotten: every later request under it fails with the same pair and
// names the session it was sent under, until its client logs on again. The
// other client's session is not touched.
TEST_F(StandInSessionTest, AForgottenSessionStaysForgottenUntilTheNextLogOn)
{
    const Client jane = logOnAs(D::JaneId);
    const Client richard = logOnAs(D::RichardId);
    vd::SelectUserRequest anyone;
    m_server.forgetSessionNext(Ops::SelectUser);
    for (int request = 0; request < 3; ++request) {
        SCOPED_TRACE(request);
        use(jane);
        MessageDispatcher dispatcher(Ops::SelectUser, 1, anyone.SerializeAsString());
        dispatcher.dispatch();
        EXPECT_EQ(SessionEnded, static_cast<int>(dispatcher.getMajorErcode()));
        EXPECT_EQ(jane.sessionId, m_server.requests().back().field(StandInServer::SessionId));
        // The client's session ends with the server's word.
        EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
    }
    EXPECT_EQ((std::vector<std::int32_t>{D::JaneId, D::AnnId}), staffPicker(richard));

    const Client again = logOnAs(D::JaneId);
    EXPECT_EQ((std::vector<std::int32_t>{D::RichardId, D::AnnId}), staffPicker(again));
}

// Jane grants Richard a key on the minutes and then writes new text; Richard's
// key row carries the document as it is now, body included. Two saves made
// on the same text are both kept: the later one is the document's text, the
// earlier one its revision.
TEST_F(StandInSessionTest, AKeyOpensTheDocumentAsItIsNowAndASaveThroughItKeepsTheOwnersText)
{
    const Client jane = logOnAs(D::JaneId);
    const Client richard = logOnAs(D::RichardId);
    const vd::Document opened = *m_store.find<vd::Document>(StandInStore::key(D::MinutesDocumentId));

    // A key as the wizard makes one: the document by id and name only.
    vd::InsertDocumentKeyRequest grant;
    vd::DocumentKey &key = *grant.mutable_document_key();
    key.mutable_document_key_document()->set_document_id(opened.document_id());
    key.mutable_document_key_document()->set_document_name(opened.document_name());
    key.mutable_document_key_user()->set_user_id(D::RichardId);
    key.mutable_document_key_owner()->set_user_id(D::JaneId);
    key.set_document_key_document_revision(StandInStore::LatestRevision);
    vd::SecurityDescriptor &conditions = *key.mutable_document_key_security_descriptor();
    conditions.set_active(0xFFFFF);
    conditions.set_active_from("00:00:00");
    conditions.set_active_to("00:00:00");
    conditions.set_permissions(0xFFFFFFFFu);
    conditions.set_expiration_date("9999-12-31 00:00:00");
    EXPECT_EQ(1, ask<vd::InsertDocumentKeyReply>(jane, Ops::InsertDocumentKey, grant).return_code());

    // The owner's editor saves a copy of what it opened with a new body.
    const auto save = [](const Client &client, vd::Document document, const std::string &body) {
        document.set_document_body(body);
        vd::UpdateDocumentRequest update;
        *update.mutable_document() = document;
        return ask<vd::UpdateDocumentReply>(client, Ops::UpdateDocument, update).return_code();
    };
    const std::string ownersText = "<p>Minutes of Monday, with the figures.</p>";
    EXPECT_EQ(1, save(jane, opened, ownersText));

    // The key opener's request, as the grantee's client sends it.
    vd::SelectDocumentKeyRequest open;
    open.set_document_key_user_id(D::RichardId);
    open.set_document_key_document_id(D::MinutesDocumentId);
    const vd::SelectDocumentKeyReply rows =
        ask<vd::SelectDocumentKeyReply>(richard, Ops::SelectDocumentKey, open);
    ASSERT_EQ(1, rows.document_key_size());
    const vd::Document &granted = rows.document_key(0).document_key_document();
    EXPECT_EQ(ownersText, granted.document_body());
    EXPECT_EQ(opened.document_name(), granted.document_name());
    EXPECT_EQ(opened.document_folder_id(), granted.document_folder_id());

    // While Richard edits, Jane saves once more; then Richard saves what he
    // made of the text he opened. His save is the document's text; hers
    // stays readable as the revision before it.
    const std::string ownersLater = "<p>Minutes of Monday, revised.</p>";
    EXPECT_EQ(1, save(jane, opened, ownersLater));
    const std::string granteesText = "<p>Minutes of Monday, with the figures.</p><p>Checked by Richard.</p>";
    EXPECT_EQ(1, save(richard, granted, granteesText));
    const std::vector<vd::Document> versions = m_store.revisions(D::MinutesDocumentId);
    ASSERT_LE(3u, versions.size());
    EXPECT_EQ(granteesText, versions.back().document_body());
    EXPECT_EQ(ownersLater, versions[versions.size() - 2].document_body());
    EXPECT_EQ(ownersText, versions[versions.size() - 3].document_body());
}

} // namespace
