// The stand-in's store as the server's database behaves: ids handed out on
// insert, the refusals 23505 and 23503, revisions by time, and the select
// filters of the query messages over the demo data.
#include "support/standinstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "schema/sqlstate.h"
#include "support/standindemodata.h"

namespace {

namespace vd = vuka::data;
using D = StandInDemoData;

class StandInStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { D::seed(m_store); }

    static std::vector<int> ids(const std::vector<vd::Document> &documents)
    {
        std::vector<int> found;
        for (const vd::Document &document : documents)
            found.push_back(document.document_id());
        std::sort(found.begin(), found.end());
        return found;
    }

    StandInStore m_store;
};

TEST_F(StandInStoreTest, InsertGivesTheNextIdAndRefusesAKeyThatExists)
{
    vd::Folder folder;
    folder.set_folder_user_id(D::JaneId);
    folder.set_folder_parent_id(D::JaneHomeFolderId);
    folder.set_folder_name("New");
    const StandInStore::Outcome first = m_store.insert(folder);
    ASSERT_TRUE(first.done()) << first.sqlstate;
    EXPECT_GT(first.id, D::RichardFolderIds[D::KeyStateCount - 1]);
    const auto stored = m_store.find<vd::Folder>(StandInStore::key(first.id));
    ASSERT_TRUE(stored);
    EXPECT_EQ("New", stored->folder_name());

    folder.set_folder_id(first.id);
    EXPECT_EQ(StandInStore::UniqueViolation, m_store.insert(folder).sqlstate);

    vd::Dictionary word;
    word.set_dictionary_user_id(D::JaneId);
    word.set_dictionary_word("vuka");
    EXPECT_TRUE(m_store.insert(word).done());
    EXPECT_EQ(StandInStore::UniqueViolation, m_store.insert(word).sqlstate);
}

TEST_F(StandInStoreTest, RecordsNamingWhatDoesNotExistAreRefused)
{
    const auto missingUser = [] {
        vd::Folder f;
        f.set_folder_user_id(999);
        return f;
    };
    const auto missingFolder = [] {
        vd::Document d;
        d.set_document_user_id(D::JaneId);
        d.set_document_folder_id(999);
        return d;
    };
    vd::DocumentKey missingDocument;
    missingDocument.mutable_document_key_document()->set_document_id(999);
    missingDocument.mutable_document_key_user()->set_user_id(D::JaneId);
    vd::UserGroupUser missingGroup;
    missingGroup.mutable_user_group()->set_user_group_group_id(999);
    missingGroup.mutable_user()->set_user_id(D::AnnId);
    vd::MessageDocument missingMessage;
    missingMessage.set_message_document_message_id(999);
    missingMessage.set_message_document_document_id(D::PlanDocumentId);

    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingUser()).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingFolder()).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingDocument).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingGroup).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingMessage).sqlstate);
}

TEST_F(StandInStoreTest, ARecordOthersStillNameIsNotDeleted)
{
    const struct
    {
        const char *what;
        std::function<StandInStore::Outcome()> remove;
        bool done;
    } cases[] = {
        {"user with folders", [&] { return m_store.remove<vd::User>(StandInStore::key(D::JaneId)); }, false},
        {"folder with subfolders",
         [&] { return m_store.remove<vd::Folder>(StandInStore::key(D::ProjectsFolderId)); }, false},
        {"document held by keys",
         [&] { return m_store.remove<vd::Document>(StandInStore::key(D::RichardDocumentIds[0])); }, false},
        {"group with members",
         [&] { return m_store.remove<vd::UserGroup>(StandInStore::key(D::ReviewersGroupId)); }, false},
        {"message with attachments",
         [&] { return m_store.remove<vd::Message>(StandInStore::key(D::WelcomeMessageId)); }, false},
        {"document nobody names",
         [&] { return m_store.remove<vd::Document>(StandInStore::key(D::OldReportDocumentId)); }, true},
        {"a key",
         [&] {
             return m_store.remove<vd::DocumentKey>(StandInStore::key(D::RichardDocumentIds[0], D::JaneId));
         },
         true},
        {"a record that is not there", [&] { return m_store.remove<vd::Folder>(StandInStore::key(999)); },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const StandInStore::Outcome outcome = c.remove();
        EXPECT_EQ(c.done, outcome.done());
        if (!c.done) {
            EXPECT_EQ(StandInStore::ForeignKeyViolation, outcome.sqlstate);
        }
    }
    EXPECT_FALSE(m_store.find<vd::Document>(StandInStore::key(D::OldReportDocumentId)));
    EXPECT_TRUE(m_store.find<vd::Folder>(StandInStore::key(D::ProjectsFolderId)));
}

TEST_F(StandInStoreTest, EveryUpdateOfADocumentKeepsTheOldTextForItsPeriod)
{
    const std::vector<std::string> &times = D::planRevisionTimes();
    const std::vector<vd::Document> versions = m_store.revisions(D::PlanDocumentId);
    ASSERT_EQ(times.size(), versions.size());
    for (std::size_t i = 0; i < versions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(times[i], versions[i].sys_period().from());
        EXPECT_EQ(i + 1 < versions.size(), versions[i].sys_period().has_to());
        if (i + 1 < versions.size()) {
            EXPECT_EQ(times[i + 1], versions[i].sys_period().to());
        }
    }

    const struct
    {
        const char *time;
        const char *body; // empty: no version then
    } cases[] = {
        {"2024-03-01 00:00:00", ""},
        {"2024-04-01 09:30:00", "<p>First draft of the plan.</p>"},
        {"2024-04-15 13:59:59.999999", "<p>First draft of the plan.</p>"},
        {"2024-04-15 14:00:00", "<p>Second draft of the plan.</p>"},
        {"2030-01-01 00:00:00", "<p>The plan as agreed.</p>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        const auto version = m_store.revisionAt(D::PlanDocumentId, c.time);
        EXPECT_EQ(*c.body != '\0', version.has_value());
        if (version) {
            EXPECT_EQ(c.body, version->document_body());
        }
    }

    // An update of something that is not there changes nothing.
    vd::Document ghost;
    ghost.set_document_id(999);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.update(ghost).sqlstate);
}

// Names are unique within their folder, as the server's indexes keep them;
// an amendment changes only the fields it carries.
TEST_F(StandInStoreTest, NamesAreUniqueInTheirFolderAndAnAmendmentKeepsWhatItLeavesOut)
{
    const auto folderNamed = [](std::int32_t id, std::int32_t parentId, const char *name) {
        vd::Folder f;
        if (id != 0)
            f.set_folder_id(id);
        f.set_folder_user_id(D::JaneId);
        f.set_folder_parent_id(parentId);
        f.set_folder_name(name);
        return f;
    };
    const auto documentNamed = [](std::int32_t id, std::int32_t folderId, const char *name) {
        vd::Document d;
        if (id != 0)
            d.set_document_id(id);
        d.set_document_user_id(D::JaneId);
        d.set_document_folder_id(folderId);
        d.set_document_name(name);
        return d;
    };
    const struct
    {
        const char *what;
        std::function<StandInStore::Outcome()> change;
        const char *sqlstate; // empty: done
    } cases[] = {
        {"a folder named as its sibling",
         [&] { return m_store.insert(folderNamed(0, D::JaneHomeFolderId, "Projects")); },
         StandInStore::UniqueViolation},
        {"the same name in another folder",
         [&] { return m_store.insert(folderNamed(0, D::ProjectsFolderId, "Projects")); }, ""},
        {"a document named as one in its folder",
         [&] { return m_store.insert(documentNamed(0, D::ProjectsFolderId, "Budget")); },
         StandInStore::UniqueViolation},
        {"a folder renamed as its sibling",
         [&] { return m_store.amend(folderNamed(D::NotesFolderId, D::JaneHomeFolderId, "Projects")); },
         StandInStore::UniqueViolation},
        {"a document moved where its name is taken",
         [&] {
             vd::Document move;
             move.set_document_id(D::MinutesDocumentId);
             move.set_document_folder_id(D::ProjectsFolderId);
             move.set_document_name("Budget");
             return m_store.amend(move);
         },
         StandInStore::UniqueViolation},
        {"a record renamed to its own name",
         [&] { return m_store.amend(folderNamed(D::NotesFolderId, D::JaneHomeFolderId, "Notes")); }, ""},
        {"an amendment of what is not there",
         [&] { return m_store.amend(documentNamed(999, D::ProjectsFolderId, "Gone")); },
         StandInStore::ForeignKeyViolation},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sqlstate, c.change().sqlstate);
    }

    vd::Document rename;
    rename.set_document_id(D::BudgetDocumentId);
    rename.set_document_name("Budget 2025");
    ASSERT_TRUE(m_store.amend(rename).done());
    const auto budget = m_store.find<vd::Document>(StandInStore::key(D::BudgetDocumentId));
    ASSERT_TRUE(budget);
    EXPECT_EQ("Budget 2025", budget->document_name());
    EXPECT_EQ(D::ProjectsFolderId, budget->document_folder_id());
    EXPECT_EQ(D::JaneId, budget->document_user_id());
    EXPECT_EQ("About Budget", budget->document_description());
    EXPECT_FALSE(budget->document_body().empty());
    // The text before the rename stays readable as a revision.
    EXPECT_EQ(2U, m_store.revisions(D::BudgetDocumentId).size());
}

TEST_F(StandInStoreTest, DocumentSelectsApplyTheirFilters)
{
    const auto request = [](auto fill) {
        vd::SelectDocumentRequest r;
        fill(r);
        return r;
    };
    using R = vd::SelectDocumentRequest;
    const struct
    {
        const char *what;
        R request;
        std::vector<int> ids;
    } cases[] = {
        {"one folder",
         request([](R &r) { r.set_document_folder_id(D::ProjectsFolderId); }),
         {D::PlanDocumentId, D::BudgetDocumentId}},
        {"with its subfolders",
         request([](R &r) {
             r.set_document_folder_id(D::ProjectsFolderId);
             r.set_search_subfolders(true);
         }),
         {D::PlanDocumentId, D::BudgetDocumentId, D::OldReportDocumentId}},
        {"by id", request([](R &r) { r.set_document_id(D::MinutesDocumentId); }), {D::MinutesDocumentId}},
        {"name like, one excluded",
         request([](R &r) {
             r.set_document_user_id(D::JaneId);
             r.add_document_name_like("%ea%");
             r.add_exclude_document_id(D::MinutesDocumentId);
         }),
         {D::IdeasDocumentId}},
        {"all conditions hold",
         request([](R &r) {
             r.set_document_user_id(D::JaneId);
             r.add_document_name_like("P%");
             r.add_document_body_contains("agreed");
         }),
         {D::PlanDocumentId}},
        {"any condition holds",
         request([](R &r) {
             r.set_document_user_id(D::JaneId);
             r.set_logical_operator(R::LOGICAL_OR);
             r.add_document_name_equal("Budget");
             r.add_document_name_equal("Ideas");
         }),
         {D::BudgetDocumentId, D::IdeasDocumentId}},
        {"modified since",
         request([](R &r) {
             r.set_document_user_id(D::JaneId);
             r.add_document_modification_date_greater_than("2024-05-01 00:00:00");
         }),
         {D::PlanDocumentId}},
        {"as it was then",
         request([](R &r) {
             r.set_document_id(D::PlanDocumentId);
             r.mutable_sys_period()->set_from("2024-04-20 00:00:00");
             r.add_document_body_contains("Second draft");
         }),
         {D::PlanDocumentId}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.ids, ids(m_store.selectDocuments(c.request)));
    }
}

// A test's own filter may look up the records a row names, as a join does.
TEST_F(StandInStoreTest, ASelectFilterMayAskTheStoreAboutOtherRecords)
{
    const std::vector<vd::Document> inProjects = m_store.select<vd::Document>([this](const vd::Document &d) {
        const auto folder = m_store.find<vd::Folder>(StandInStore::key(d.document_folder_id()));
        return folder && folder->folder_name() == "Projects";
    });
    EXPECT_EQ((std::vector<int>{D::PlanDocumentId, D::BudgetDocumentId}), ids(inProjects));
}

TEST_F(StandInStoreTest, UserListingsLeaveOutTheAskingUserAndTheAdministratorUnlessLetIn)
{
    const auto userIds = [&](const vd::SelectUserRequest &request) {
        std::vector<int> found;
        for (const vd::User &user : m_store.selectUsers(request, D::JaneId))
            found.push_back(user.user_id());
        return found;
    };
    vd::SelectUserRequest staff;
    staff.set_user_group_id(D::StaffGroupId);
    EXPECT_EQ((std::vector<int>{D::RichardId, D::AnnId}), userIds(staff));
    staff.set_do_not_exclude_session_user_id(true);
    staff.set_do_not_exclude_administrator_user_id(true);
    staff.add_exclude_user_id(D::AnnId);
    EXPECT_EQ((std::vector<int>{D::AdministratorId, D::JaneId, D::RichardId}), userIds(staff));

    vd::SelectUserRequest self;
    self.set_user_id(D::JaneId);
    EXPECT_EQ(std::vector<int>{D::JaneId}, userIds(self));
}

TEST(StandInStoreSqlstateTest, PackedAsTheClientReadsThem)
{
    for (const char *state :
         {StandInStore::UniqueViolation, StandInStore::ForeignKeyViolation, "00000", "42P01"}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(sqlstate::pack(state), StandInStore::packSqlstate(state));
        vd::SQLDiagRec record;
        StandInStore::diagnose(record, state);
        EXPECT_EQ(state, record.sqls());
        EXPECT_EQ(state, sqlstate::unpack(record.sqlc()));
    }
}

} // namespace
