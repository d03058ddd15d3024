// The stand-in's store as the server's database behaves: ids handed out on
// insert, the refusals 23505 and 23503, revisions by time, and the select
// filters of the query messages over the demo data.
#include "support/standinstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "schema/sqlstate.h"
#include "support/standindemodata.h"

namespace {

namespace vd = vuka::data;
using D = StandInDemoData;

// Google Test builds a new fixture object for each test, so the removals, renames and new
// credentials of one test never reach the next. Within one test they do add up, and the case
// tables below run against a single store, in the order they are written.
class StandInStoreTest : public ::testing::Test
{
protected:
    // The ids named through D stand for records in the store only once this seeding has run. A
    // test that needs other data changes it in its own body, on top of the demo data.
    void SetUp() override { D::seed(m_store); }

    // Sorting makes the comparison independent of the order in which the store lists its rows. The
    // expected lists must therefore be written in ascending id order. Duplicates are kept, so a
    // select that returns one document twice fails the comparison.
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

// The two record types show two kinds of key: a folder gets its id from the store on insert, while
// a dictionary entry brings what identifies it along.
TEST_F(StandInStoreTest, InsertGivesTheNextIdAndRefusesAKeyThatExists)
{
    // The folder id is left unset here, which is what asks the store to hand one out. The user and
    // the parent are seeded records, so no missing reference can refuse the insert.
    vd::Folder folder;
    folder.set_folder_user_id(D::JaneId);
    folder.set_folder_parent_id(D::JaneHomeFolderId);
    folder.set_folder_name("New");
    const StandInStore::Outcome first = m_store.insert(folder);
    ASSERT_TRUE(first.done()) << first.sqlstate;
    // The seeded folders already take up ids, so the counter has to stand beyond them. An id at or
    // below the last of Richard's folders could meet a row that exists.
    EXPECT_GT(first.id, D::RichardFolderIds[D::KeyStateCount - 1]);
    const auto stored = m_store.find<vd::Folder>(StandInStore::key(first.id));
    ASSERT_TRUE(stored);
    EXPECT_EQ("New", stored->folder_name());

    // The message now carries the id the first insert gave out, with its parent and name
    // unchanged. A second insert has to refuse it, neither overwriting the stored row nor choosing
    // another id.
    folder.set_folder_id(first.id);
    EXPECT_EQ(StandInStore::UniqueViolation, m_store.insert(folder).sqlstate);

    // No id is set and none is asked for: the user and the word are filled in, and the same pair a
    // second time is a duplicate.
    vd::Dictionary word;
    word.set_dictionary_user_id(D::JaneId);
    word.set_dictionary_word("vuka");
    EXPECT_TRUE(m_store.insert(word).done());
    EXPECT_EQ(StandInStore::UniqueViolation, m_store.insert(word).sqlstate);
}

// 999 serves as an id that the demo data doesn't hold. Where a record names two others, the second
// is a seeded one, so the refusal can come from the missing reference alone.
TEST_F(StandInStoreTest, RecordsNamingWhatDoesNotExistAreRefused)
{
    const auto missingUser = [] {
        vd::Folder f;
        f.set_folder_user_id(999);
        return f;
    };
    // Jane exists, so her id passes and the folder 999 is what the store has to object to. Without
    // a valid user this case would repeat the one before it.
    const auto missingFolder = [] {
        vd::Document d;
        d.set_document_user_id(D::JaneId);
        d.set_document_folder_id(999);
        return d;
    };
    // A key refers to its document and its user through nested messages, not plain id fields, so
    // the store has to look inside them to check the reference.
    vd::DocumentKey missingDocument;
    missingDocument.mutable_document_key_document()->set_document_id(999);
    missingDocument.mutable_document_key_user()->set_user_id(D::JaneId);
    vd::UserGroupUser missingGroup;
    missingGroup.mutable_user_group()->set_user_group_group_id(999);
    missingGroup.mutable_user()->set_user_id(D::AnnId);
    // Here the attached document exists and the message does not. The link row is refused although
    // one of its two ends is in place.
    vd::MessageDocument missingMessage;
    missingMessage.set_message_document_message_id(999);
    missingMessage.set_message_document_document_id(D::PlanDocumentId);

    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingUser()).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingFolder()).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingDocument).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingGroup).sqlstate);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.insert(missingMessage).sqlstate);
}

// Each refused case names a record that something else in the demo data refers to. The two
// removals that succeed take a document with no key or attachment on it and a key, which is itself
// a reference to other records.
TEST_F(StandInStoreTest, ARecordOthersStillNameIsNotDeleted)
{
    const struct
    {
        const char *what;
        // The removal is wrapped in a function so that it runs in the loop, under its own trace,
        // and not while the table is built. Order matters: the document held by keys is tried
        // before one of its keys is deleted, since without that key it might no longer be held.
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
             // A document key has no id of its own. It is found by two parts, the document first
             // and then the user who holds the key.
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
        // Removing a record that isn't there is refused with the same state as removing one still
        // in use, so a caller can't tell the two apart by the sqlstate.
        if (!c.done) {
            EXPECT_EQ(StandInStore::ForeignKeyViolation, outcome.sqlstate);
        }
    }
    // The outcomes alone don't prove what happened to the rows. The document reported as removed
    // must be gone, and the folder whose removal was refused must still be found.
    EXPECT_FALSE(m_store.find<vd::Document>(StandInStore::key(D::OldReportDocumentId)));
    EXPECT_TRUE(m_store.find<vd::Folder>(StandInStore::key(D::ProjectsFolderId)));
}

// The plan is seeded with several versions at known times. The first part checks that their
// periods join up, the second that a point in time picks the version whose period holds it.
TEST_F(StandInStoreTest, EveryUpdateOfADocumentKeepsTheOldTextForItsPeriod)
{
    // These are the moments at which the versions begin, oldest first, in the same order as the
    // revisions the store returns. Equal lengths are asserted first because the loop indexes both
    // lists.
    const std::vector<std::string> &times = D::planRevisionTimes();
    const std::vector<vd::Document> versions = m_store.revisions(D::PlanDocumentId);
    ASSERT_EQ(times.size(), versions.size());
    for (std::size_t i = 0; i < versions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(times[i], versions[i].sys_period().from());
        // The newest version has no end, as it is still in force. With three versions, indexes 0
        // and 1 carry an end and index 2 does not.
        EXPECT_EQ(i + 1 < versions.size(), versions[i].sys_period().has_to());
        if (i + 1 < versions.size()) {
            // One version ends at the very instant the next begins, so the periods leave no gap in
            // which a lookup between two saves would find nothing.
            EXPECT_EQ(times[i + 1], versions[i].sys_period().to());
        }
    }

    // A period includes its start and excludes its end. At 13:59:59.999999 on April 15th the first
    // draft still holds, and at 14:00:00 the second takes over. March 1st lies before the first
    // version and yields none, while 2030 falls into the open period of the newest.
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
        // Looks at the first character of the expected body: an empty text means that no version
        // may be found. The body is compared only when there is one, because reading an empty
        // optional is undefined.
        EXPECT_EQ(*c.body != '\0', version.has_value());
        if (version) {
            EXPECT_EQ(c.body, version->document_body());
        }
    }

    // An update of something that is not there changes nothing.
    vd::Document ghost;
    // The update reports a refusal and does not create the record. Nothing but the id is set, and
    // 999 is in no seeded row.
    ghost.set_document_id(999);
    EXPECT_EQ(StandInStore::ForeignKeyViolation, m_store.update(ghost).sqlstate);
}

// Names are unique within their folder, as the server's indexes keep them;
// an amendment changes only the fields it carries.
TEST_F(StandInStoreTest, NamesAreUniqueInTheirFolderAndAnAmendmentKeepsWhatItLeavesOut)
{
    // An id of 0 leaves the field unset, so the store hands out a new one on insert. Any other id
    // names the existing folder that an amendment is meant for.
    const auto folderNamed = [](std::int32_t id, std::int32_t parentId, const char *name) {
        vd::Folder f;
        if (id != 0)
            f.set_folder_id(id);
        f.set_folder_user_id(D::JaneId);
        f.set_folder_parent_id(parentId);
        f.set_folder_name(name);
        return f;
    };
    // Works like the folder helper: 0 for a document to insert, a real id for one to amend. The
    // owner is Jane in both, so the folder and the name decide the outcome.
    const auto documentNamed = [](std::int32_t id, std::int32_t folderId, const char *name) {
        vd::Document d;
        if (id != 0)
            d.set_document_id(id);
        d.set_document_user_id(D::JaneId);
        d.set_document_folder_id(folderId);
        d.set_document_name(name);
        return d;
    };
    // The changes run one after another on the same store. Renaming Notes to Projects must fail
    // without leaving a trace, or the later case that gives Notes its own name would no longer be
    // a rename to itself. That later case also shows that the uniqueness check has to leave out
    // the record being amended.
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
             // Folder and name change in a single amendment, so the check has to look at the
             // record as it would be afterwards. Minutes becomes a second Budget in Projects,
             // where one exists already.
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

    // Carries the id and the new name and nothing else. The assertions below read back the fields
    // left unset, which must keep their seeded values and not fall back to defaults.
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

// Each case is one request and the exact set of documents it must return, so a filter that is
// ignored shows up as extra ids and one that is too strict as missing ones.
TEST_F(StandInStoreTest, DocumentSelectsApplyTheirFilters)
{
    // Builds a request inside an expression: the lambda passed in sets the fields on an empty
    // request, which is then returned. This lets a table row hold a complete request without a
    // named variable.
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
             // With this flag the old report joins the plan and the budget. It lies in a folder
             // below Projects, which is why the case before, without the flag, doesn't list it.
             r.set_search_subfolders(true);
         }),
         {D::PlanDocumentId, D::BudgetDocumentId, D::OldReportDocumentId}},
        {"by id", request([](R &r) { r.set_document_id(D::MinutesDocumentId); }), {D::MinutesDocumentId}},
        {"name like, one excluded",
         request([](R &r) {
             r.set_document_user_id(D::JaneId);
             // With a percent sign on both ends the letters may stand anywhere in the name, as in
             // Ideas.
             r.add_document_name_like("%ea%");
             r.add_exclude_document_id(D::MinutesDocumentId);
         }),
         {D::IdeasDocumentId}},
        {"all conditions hold",
         request([](R &r) {
             r.set_document_user_id(D::JaneId);
             // No logical operator is set, so the name and the body condition must both hold. The
             // plan starts with P, and its current text contains the word agreed.
             r.add_document_name_like("P%");
             r.add_document_body_contains("agreed");
         }),
         {D::PlanDocumentId}},
        {"any condition holds",
         request([](R &r) {
             r.set_document_user_id(D::JaneId);
             // The operator joins the name conditions and leaves the user filter outside. Were the
             // user one of the alternatives, the search would return Jane's other documents as
             // well, not just Budget and Ideas.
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
             // Sets the moment to read at, not a date filter. On April 20th the second draft was
             // in force, having begun on April 15th at 14:00, and the body condition is tested
             // against that version. The current text would not contain the words.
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

// Like reads its pattern by letters, not bytes: _ is one letter however
// many bytes it takes, and a letter outside the basic plane stays whole.
TEST_F(StandInStoreTest, LikeMatchesLettersNotBytes)
{
    // In UTF-8 the name takes ten bytes for six letters: three plain ones, one of two bytes, a
    // space and one of four bytes. The patterns are chosen so that counting bytes and counting
    // letters give different answers.
    vd::Document renamed;
    renamed.set_document_id(D::IdeasDocumentId);
    renamed.set_document_name("Caf\xC3\xA9 \xF0\x9F\x99\x82");
    ASSERT_TRUE(m_store.amend(renamed).done());
    const struct
    {
        // The first pattern asks for one letter, a space and one letter after Caf, which fits. The
        // second asks for two letters before the space, which would fit if the two bytes were
        // counted singly. The last shows that a document name is compared with regard to case.
        const char *pattern;
        bool found;
    } cases[] = {
        {"Caf_ _", true},       {"Caf__ _", false}, {"%\xF0\x9F\x99\x82", true},
        {"Caf\xC3\xA9%", true}, {"caf%", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        vd::SelectDocumentRequest request;
        request.set_document_user_id(D::JaneId);
        request.add_document_name_like(c.pattern);
        EXPECT_EQ(c.found ? std::vector<int>{D::IdeasDocumentId} : std::vector<int>{},
                  ids(m_store.selectDocuments(request)));
    }
}

// ---- What a person means by a sender and by a day ----

enum class Compared
{
    Equal,
    NotEqual,
    Like,
    NotLike,
};

// Both message searches name their sender fields alike, so one template fills either request. The
// name goes into a repeated field, and the other comparisons stay empty.
template <typename Request>
void addSender(Request &request, Compared compared, const std::string &name)
{
    // There is no default branch. A comparison added to the enum without a case here would set no
    // sender filter, and the search would run as if none had been asked for.
    switch (compared) {
    case Compared::Equal:
        request.add_message_from_equal(name);
        break;
    case Compared::NotEqual:
        request.add_message_from_not_equal(name);
        break;
    case Compared::Like:
        request.add_message_from_like(name);
        break;
    case Compared::NotLike:
        request.add_message_from_not_like(name);
        break;
    }
}

// The counterpart of ids for messages. The vectors it is compared with must again be in ascending
// order, so jane below lists the reply, the answer to all and the forward in the order of their
// ids.
std::vector<int> messageIds(const std::vector<vd::Message> &messages)
{
    std::vector<int> found;
    for (const vd::Message &message : messages)
        found.push_back(message.message_id());
    std::sort(found.begin(), found.end());
    return found;
}

// Jane's inbox holds Richard Roe's (rroe) welcome and Ann Smith's (asmith)
// budget questions; her sent folder her own three messages, Jane Q. Doe's
// (jdoe). A sender is found by her last name, her name as the lists write
// it, her first and last name and her user name, in any case.
TEST_F(StandInStoreTest, ASenderIsFoundByEveryNameAPersonKnowsHerBy)
{
    const std::vector<int> jane{D::ReplyMessageId, D::BudgetReplyMessageId, D::ForwardMessageId};
    const std::vector<int> ann{D::BudgetMessageId};
    const std::vector<int> richard{D::WelcomeMessageId};
    const std::vector<int> none;
    // A negative comparison must hold for all names of the sender. Not equal to roe drops
    // Richard's message through his last name, although his user name rroe differs. Not like %o%
    // leaves Ann alone, as Roe and Doe both contain the letter. A first name alone, such as Ann,
    // is no full match.
    const struct
    {
        Compared compared;
        // Like has to match one whole form of the name. The pattern r_oe fits the user name rroe,
        // roe, r% fits the form with the last name first, and ann% fits the form with the first
        // name first.
        const char *name;
        std::vector<int> received;
        std::vector<int> sent;
    } cases[] = {
        {Compared::Equal, "Smith", ann, none},
        {Compared::Equal, "Smith, Ann", ann, none},
        {Compared::Equal, "Ann Smith", ann, none},
        {Compared::Equal, "asmith", ann, none},
        {Compared::Equal, "sMITH, aNN", ann, none},
        {Compared::Equal, "Ann", none, none},
        {Compared::Equal, "Doe, Jane Q.", none, jane},
        {Compared::Equal, "Jane Q. Doe", none, jane},
        {Compared::Equal, "Jane Doe", none, jane},
        {Compared::Equal, "JDOE", none, jane},
        {Compared::NotEqual, "Ann Smith", richard, jane},
        {Compared::NotEqual, "roe", ann, jane},
        {Compared::NotEqual, "jdoe", {D::WelcomeMessageId, D::BudgetMessageId}, none},
        {Compared::Like, "%smith", ann, none},
        {Compared::Like, "roe, r%", richard, none},
        {Compared::Like, "r_oe", richard, none},
        {Compared::Like, "ann%", ann, none},
        {Compared::NotLike, "%SMITH%", richard, jane},
        {Compared::NotLike, "%o%", ann, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is tried in two searches that read different records: the inbox goes through
        // the rows of the receiving user, the sent folder through the messages themselves. Both
        // have to apply the same rules to the sender.
        vd::SelectMessageUserRequest received;
        received.set_message_user_user_id(D::JaneId);
        received.set_message_user_message_folder_id(D::InboxFolderId);
        addSender(received, c.compared, c.name);
        EXPECT_EQ(c.received, messageIds(m_store.searchMessageUsers(received)));
        vd::SelectMessageRequest sent;
        sent.set_message_user_id(D::JaneId);
        sent.set_message_folder_id(D::SentFolderId);
        addSender(sent, c.compared, c.name);
        EXPECT_EQ(c.sent, messageIds(m_store.searchMessages(sent)));
    }
}

// A server that keeps only the hash of a user name finds the sender by the
// name the demo account was made with, and no longer once it was reset.
TEST_F(StandInStoreTest, ASenderIsFoundByTheUserNameAsTypedUntilItIsReset)
{
    vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    // Puts the hash in place of the user name in Ann's row, so a comparison with that field no
    // longer finds asmith. Her first and last name stay as they were.
    ann.set_user_name("hash of asmith");
    ASSERT_TRUE(m_store.update(ann).done());
    // The last string keeps the name as it was typed. An equal comparison with asmith can succeed
    // through it alone, since the row and the first string hold a different text.
    m_store.setCredentials(D::AnnId, {"hash of asmith", "hash of her password", "", "asmith"});
    vd::SelectMessageUserRequest request;
    request.set_message_user_user_id(D::JaneId);
    request.set_message_user_message_folder_id(D::InboxFolderId);
    request.add_message_from_equal("asmith");
    EXPECT_EQ(std::vector<int>{D::BudgetMessageId}, messageIds(m_store.searchMessageUsers(request)));
    // This call passes a new hash and no typed name, so the old one must be dropped along with the
    // old hash. The unchanged request then finds nothing.
    ASSERT_TRUE(m_store.setUserNameHash(D::AnnId, "hash of annsmith"));
    EXPECT_EQ(std::vector<int>{}, messageIds(m_store.searchMessageUsers(request)));
}

enum class DateCompared
{
    // The order is part of the contract: each value is used as an index into DateFields, so Equal
    // must stay 0 and GreaterOrEqual 5. Reordering the enum without the field tables would fill
    // the wrong filter and still compile.
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
};

// The filter fields of one date column, by comparison.
template <typename Request>
using DateFields = std::array<google::protobuf::RepeatedPtrField<std::string> *(Request::*)(), 6>;

// Picks the accessor by the number of the comparison, calls it on the request and appends the day
// to the repeated field it returns. Less is 2, for example, and so reaches the less_than field of
// the chosen column.
template <typename Request>
void addDate(Request &request, const DateFields<Request> &fields, DateCompared compared,
             const std::string &day)
{
    *(request.*fields[static_cast<std::size_t>(compared)])()->Add() = day;
}

// The client sends a day as the instant of its local midnight: "2024-07-02
// 00:00:00" in UTC, "2024-07-01 22:00:00" two hours ahead of it, "2024-07-01
// 04:00:00" four hours behind. Equal finds that day's messages, Not equal
// the rest, and the others compare with the day as a whole, for the
// creation and the modification date of both message searches.
TEST_F(StandInStoreTest, AMessageDateFilterNamesAWholeDay)
{
    using M = vd::SelectMessageRequest;
    using U = vd::SelectMessageUserRequest;
    // One row per date column. The accessors must be listed in the order of DateCompared, as
    // nothing but their position ties them to a comparison.
    const struct
    {
        const char *what;
        // Two tables are needed because a pointer to a member function belongs to one class: the
        // accessors of one request type can't be called on the other, even where the names agree.
        DateFields<M> sentFields;
        DateFields<U> receivedFields;
    } columns[] = {
        {"creation",
         {&M::mutable_message_creation_date_equal, &M::mutable_message_creation_date_not_equal,
          &M::mutable_message_creation_date_less_than, &M::mutable_message_creation_date_greater_than,
          &M::mutable_message_creation_date_less_than_or_equal,
          &M::mutable_message_creation_date_greater_than_or_equal},
         {&U::mutable_message_creation_date_equal, &U::mutable_message_creation_date_not_equal,
          &U::mutable_message_creation_date_less_than, &U::mutable_message_creation_date_greater_than,
          &U::mutable_message_creation_date_less_than_or_equal,
          &U::mutable_message_creation_date_greater_than_or_equal}},
        {"modification",
         {&M::mutable_message_modification_date_equal, &M::mutable_message_modification_date_not_equal,
          &M::mutable_message_modification_date_less_than, &M::mutable_message_modification_date_greater_than,
          &M::mutable_message_modification_date_less_than_or_equal,
          &M::mutable_message_modification_date_greater_than_or_equal},
         {&U::mutable_message_modification_date_equal, &U::mutable_message_modification_date_not_equal,
          &U::mutable_message_modification_date_less_than, &U::mutable_message_modification_date_greater_than,
          &U::mutable_message_modification_date_less_than_or_equal,
          &U::mutable_message_modification_date_greater_than_or_equal}},
    };
    // Sent: the reply of July 1st 11:00, the answer to all of July 2nd
    // 14:30, the forward of July 3rd 08:00. Received: the welcome of July
    // 1st 10:00, the budget questions of July 2nd 09:15.
    const int reply = D::ReplyMessageId, answer = D::BudgetReplyMessageId, forward = D::ForwardMessageId;
    const int welcome = D::WelcomeMessageId, questions = D::BudgetMessageId;
    // A day runs for 24 hours from the given instant. From July 1st 22:00 it lasts until July 2nd
    // 22:00 and holds 09:15 and 14:30. From July 1st 04:00 it holds 10:00 and 11:00 of that day.
    // Greater than July 2nd begins at July 3rd 00:00, so the answer of 14:30 is left out and the
    // forward of 08:00 found.
    const struct
    {
        DateCompared compared;
        const char *day;
        std::vector<int> sent;
        std::vector<int> received;
    } cases[] = {
        {DateCompared::Equal, "2024-07-02 00:00:00", {answer}, {questions}},
        {DateCompared::NotEqual, "2024-07-02 00:00:00", {reply, forward}, {welcome}},
        {DateCompared::Equal, "2024-07-01 22:00:00", {answer}, {questions}},
        {DateCompared::NotEqual, "2024-07-01 22:00:00", {reply, forward}, {welcome}},
        {DateCompared::Equal, "2024-07-01 04:00:00", {reply}, {welcome}},
        {DateCompared::NotEqual, "2024-07-01 04:00:00", {answer, forward}, {questions}},
        {DateCompared::Equal, "2024-07-04 00:00:00", {}, {}},
        {DateCompared::Less, "2024-07-02 00:00:00", {reply}, {welcome}},
        {DateCompared::Greater, "2024-07-02 00:00:00", {forward}, {}},
        {DateCompared::LessOrEqual, "2024-07-02 00:00:00", {reply, answer}, {welcome, questions}},
        {DateCompared::GreaterOrEqual, "2024-07-02 00:00:00", {answer, forward}, {questions}},
        {DateCompared::Greater, "2024-07-01 04:00:00", {answer, forward}, {questions}},
    };
    // Both columns share one set of expected ids, so each demo message must have its creation and
    // its modification on the same side of the days tested.
    for (const auto &column : columns) {
        for (const auto &c : cases) {
            // The comparison is printed as its number in DateCompared, so a trace with 3 in it
            // means Greater.
            SCOPED_TRACE(testing::Message()
                         << column.what << " " << static_cast<int>(c.compared) << " " << c.day);
            M sent;
            sent.set_message_user_id(D::JaneId);
            sent.set_message_folder_id(D::SentFolderId);
            addDate(sent, column.sentFields, c.compared, c.day);
            EXPECT_EQ(c.sent, messageIds(m_store.searchMessages(sent)));
            U received;
            received.set_message_user_user_id(D::JaneId);
            received.set_message_user_message_folder_id(D::InboxFolderId);
            addDate(received, column.receivedFields, c.compared, c.day);
            EXPECT_EQ(c.received, messageIds(m_store.searchMessageUsers(received)));
        }
    }
}

// One document of each search dated May 2nd 16:45, the others April 1st
// 09:30: Jane's Plan among her documents, and Richard's document behind
// one of the keys he granted her. A day's filter finds the dated document
// or the others, in either date column, a day given in any zone.
TEST_F(StandInStoreTest, ADocumentDateFilterNamesAWholeDayInDocumentAndKeySearches)
{
    // The array of Richard's documents is indexed by key state. The entry taken here becomes the
    // one dated document of the key search, and the rest of the array is the other group.
    const int keyed = D::RichardDocumentIds[D::KeyActive];
    vd::Document dated;
    dated.set_document_id(keyed);
    dated.set_document_creation_date("2024-05-02 16:45:00");
    dated.set_document_modification_date("2024-05-02 16:45:00");
    ASSERT_TRUE(m_store.amend(dated).done());
    // Only the creation date is amended. The modification column expects the plan on May 2nd too,
    // so the seeded date has to be that day and the amendment must leave it as it is.
    vd::Document plan;
    plan.set_document_id(D::PlanDocumentId);
    plan.set_document_creation_date("2024-05-02 16:45:00");
    ASSERT_TRUE(m_store.amend(plan).done());

    using R = vd::SelectDocumentRequest;
    using K = vd::SelectDocumentKeyRequest;
    const struct
    {
        const char *what;
        DateFields<R> documentFields;
        DateFields<K> keyFields;
    } columns[] = {
        {"creation",
         {&R::mutable_document_creation_date_equal, &R::mutable_document_creation_date_not_equal,
          &R::mutable_document_creation_date_less_than, &R::mutable_document_creation_date_greater_than,
          &R::mutable_document_creation_date_less_than_or_equal,
          &R::mutable_document_creation_date_greater_than_or_equal},
         {&K::mutable_document_creation_date_equal, &K::mutable_document_creation_date_not_equal,
          &K::mutable_document_creation_date_less_than, &K::mutable_document_creation_date_greater_than,
          &K::mutable_document_creation_date_less_than_or_equal,
          &K::mutable_document_creation_date_greater_than_or_equal}},
        {"modification",
         {&R::mutable_document_modification_date_equal, &R::mutable_document_modification_date_not_equal,
          &R::mutable_document_modification_date_less_than,
          &R::mutable_document_modification_date_greater_than,
          &R::mutable_document_modification_date_less_than_or_equal,
          &R::mutable_document_modification_date_greater_than_or_equal},
         {&K::mutable_document_modification_date_equal, &K::mutable_document_modification_date_not_equal,
          &K::mutable_document_modification_date_less_than,
          &K::mutable_document_modification_date_greater_than,
          &K::mutable_document_modification_date_less_than_or_equal,
          &K::mutable_document_modification_date_greater_than_or_equal}},
    };
    enum Found
    {
        // Names which group a filter should return and not the ids themselves. The same case then
        // serves the document search and the key search, whose groups hold different documents.
        Neither,
        Dated,
        Others,
        Both,
    };
    // Greater than May 2nd starts at May 3rd 00:00 and finds neither group, while greater than May
    // 1st starts at May 2nd 00:00 and finds the document of 16:45. Less or equal to May 2nd
    // reaches to the end of that day and so includes both.
    const struct
    {
        DateCompared compared;
        const char *day;
        Found found;
    } cases[] = {
        {DateCompared::Equal, "2024-05-02 00:00:00", Dated},
        {DateCompared::NotEqual, "2024-05-02 00:00:00", Others},
        // May 2nd ten hours ahead of UTC ends before 16:45 UTC; May 3rd
        // there holds it.
        {DateCompared::Equal, "2024-05-01 14:00:00", Neither},
        {DateCompared::NotEqual, "2024-05-01 14:00:00", Both},
        {DateCompared::Equal, "2024-05-02 14:00:00", Dated},
        {DateCompared::Equal, "2024-04-01 00:00:00", Others},
        {DateCompared::NotEqual, "2024-04-01 00:00:00", Dated},
        {DateCompared::Less, "2024-05-02 00:00:00", Others},
        {DateCompared::Greater, "2024-05-02 00:00:00", Neither},
        {DateCompared::Greater, "2024-05-01 00:00:00", Dated},
        {DateCompared::LessOrEqual, "2024-05-02 00:00:00", Both},
        {DateCompared::LessOrEqual, "2024-04-01 00:00:00", Others},
        {DateCompared::GreaterOrEqual, "2024-05-02 00:00:00", Dated},
    };
    // Turns the group name into ids. Neither falls through both conditions and gives an empty
    // list. The result is sorted because the lists it is compared with are.
    const auto expected = [](Found found, std::vector<int> dated, std::vector<int> others) {
        std::vector<int> ids;
        if (found == Dated || found == Both)
            ids.insert(ids.end(), dated.begin(), dated.end());
        if (found == Others || found == Both)
            ids.insert(ids.end(), others.begin(), others.end());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    std::vector<int> otherKeys(std::begin(D::RichardDocumentIds), std::end(D::RichardDocumentIds));
    // Erasing the result of a failed find would be undefined. The id is sure to be found, as it
    // was read from the same array.
    otherKeys.erase(std::find(otherKeys.begin(), otherKeys.end(), keyed));
    for (const auto &column : columns) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message()
                         << column.what << " " << static_cast<int>(c.compared) << " " << c.day);
            R documents;
            documents.set_document_user_id(D::JaneId);
            addDate(documents, column.documentFields, c.compared, c.day);
            // The two lists together are Jane's five documents. With Both the search has to return
            // them all, so a document added to her demo data has to be added here as well.
            EXPECT_EQ(expected(c.found, {D::PlanDocumentId},
                               {D::BudgetDocumentId, D::MinutesDocumentId, D::OldReportDocumentId,
                                D::IdeasDocumentId}),
                      ids(m_store.selectDocuments(documents)));
            // The key search is limited to the keys Jane holds, but its date filter looks at the
            // document behind each key, not at a date of the key.
            K keys;
            keys.set_document_key_user_id(D::JaneId);
            addDate(keys, column.keyFields, c.compared, c.day);
            std::vector<int> keyIds;
            // The helper ids takes documents, while this search returns keys, so the ids are
            // gathered from the nested documents by hand.
            for (const vd::DocumentKey &key : m_store.selectDocumentKeys(keys))
                keyIds.push_back(key.document_key_document().document_id());
            std::sort(keyIds.begin(), keyIds.end());
            EXPECT_EQ(expected(c.found, {keyed}, otherKeys), keyIds);
        }
    }
}

// A test's own filter may look up the records a row names, as a join does.
TEST_F(StandInStoreTest, ASelectFilterMayAskTheStoreAboutOtherRecords)
{
    // The filter calls back into the store while the select is still running. The store has to
    // allow this nested lookup: a select that held a non-recursive lock around the filter would
    // hang here.
    const std::vector<vd::Document> inProjects = m_store.select<vd::Document>([this](const vd::Document &d) {
        const auto folder = m_store.find<vd::Folder>(StandInStore::key(d.document_folder_id()));
        return folder && folder->folder_name() == "Projects";
    });
    // The old report is missing although it lies below Projects, because the filter compares the
    // name of the document's own folder.
    EXPECT_EQ((std::vector<int>{D::PlanDocumentId, D::BudgetDocumentId}), ids(inProjects));
}

TEST_F(StandInStoreTest, UserListingsLeaveOutTheAskingUserAndTheAdministratorUnlessLetIn)
{
    // Unlike the other helpers this one doesn't sort, so the order in which the store lists the
    // users is tested too. Jane is passed as the asking user in each call.
    const auto userIds = [&](const vd::SelectUserRequest &request) {
        std::vector<int> found;
        for (const vd::User &user : m_store.selectUsers(request, D::JaneId))
            found.push_back(user.user_id());
        return found;
    };
    vd::SelectUserRequest staff;
    staff.set_user_group_id(D::StaffGroupId);
    EXPECT_EQ((std::vector<int>{D::RichardId, D::AnnId}), userIds(staff));
    // The request is reused, so the group filter still applies. The two flags let Jane and the
    // administrator back in, and the explicit exclusion takes Ann out.
    staff.set_do_not_exclude_session_user_id(true);
    staff.set_do_not_exclude_administrator_user_id(true);
    staff.add_exclude_user_id(D::AnnId);
    EXPECT_EQ((std::vector<int>{D::AdministratorId, D::JaneId, D::RichardId}), userIds(staff));

    vd::SelectUserRequest self;
    // Asking for a user by id lifts the exclusion of the asking user: Jane finds herself here
    // without the flag that the staff listing needed.
    self.set_user_id(D::JaneId);
    EXPECT_EQ(std::vector<int>{D::JaneId}, userIds(self));
}

// Uses a plain test without the fixture, since the functions called are static and need no seeded
// store.
TEST(StandInStoreSqlstateTest, PackedAsTheClientReadsThem)
{
    for (const char *state :
         {StandInStore::UniqueViolation, StandInStore::ForeignKeyViolation, "00000", "42P01"}) {
        SCOPED_TRACE(state);
        // Two separate routines pack the state, one in the schema code and one in the store, and
        // they must agree on the number. The state 42P01 is in the list because it has a letter
        // among its digits.
        EXPECT_EQ(sqlstate::pack(state), StandInStore::packSqlstate(state));
        vd::SQLDiagRec record;
        // The diagnostic record carries the state twice, as text and as the packed number.
        // Unpacking the number has to give back the same five characters.
        StandInStore::diagnose(record, state);
        EXPECT_EQ(state, record.sqls());
        EXPECT_EQ(state, sqlstate::unpack(record.sqlc()));
    }
}

} // namespace
