#include "support/standindemodata.h"

#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/standinstore.h"

namespace vd = vuka::data;

namespace {

// Every month and weekday, and the master switch.
constexpr std::uint32_t AllActive = 0xFFFFF;
// Bit 0 of the active mask. Clearing it turns 0xFFFFF into 0xFFFFE, so an inactive key keeps its
// months and weekdays and differs from an active one in this bit alone.
constexpr std::uint32_t MasterSwitch = 0x1;
// Twelve bits for documents and messages, against seven for folders below. The two masks are not
// interchangeable, so code that builds both kinds of key has to pick the mask for each.
constexpr std::uint32_t AllDocumentPermissions = 4095;
constexpr std::uint32_t AllFolderPermissions = 127;
// The lowest bit in both permission masks: without it 4095 becomes 4094 and 127 becomes 126.
constexpr std::uint32_t ViewPermission = 0x1;
constexpr std::uint32_t AllAudits = 0xFFFFFFFF;
constexpr std::uint32_t MultiFactorProperty = 0x1;
// Also stands as a document revision in one of the grants of seedKeyringKeys, so a change here
// reaches more than expiration dates.
constexpr char NeverExpires[] = "9999-12-31 00:00:00";
constexpr char LongExpired[] = "2020-01-01 00:00:00";
constexpr char Zone[] = "America/New_York";

// A descriptor that admits at any hour: equal bounds set no daily window.
vd::SecurityDescriptor descriptor(std::uint32_t active, std::uint32_t permissions, const char *expiration)
{
    // Callers that need other hours, durations or actions overwrite them on the result, as user()
    // and seedKeyringKeys do.
    vd::SecurityDescriptor d;
    d.set_active(active);
    d.set_active_region(Zone);
    d.set_active_from("00:00:00");
    d.set_active_to("00:00:00");
    d.set_audits(AllAudits);
    d.set_permissions(permissions);
    d.set_session_duration(60);
    d.set_expiration_date(expiration);
    d.set_expiration_action(0);
    return d;
}

// Each state but the active one spoils a single condition and leaves the others open, so a key
// that is refused can be refused for that one reason. The permission mask is passed in because
// document and folder keys have different full masks.
vd::SecurityDescriptor keyDescriptor(StandInDemoData::KeyState state, std::uint32_t allPermissions)
{
    switch (state) {
    case StandInDemoData::KeyInactive:
        return descriptor(AllActive & ~MasterSwitch, allPermissions, NeverExpires);
    case StandInDemoData::KeyExpired:
        return descriptor(AllActive, allPermissions, LongExpired);
    case StandInDemoData::KeyNoViewPermission:
        return descriptor(AllActive, allPermissions & ~ViewPermission, NeverExpires);
    // Takes KeyActive, and would also take a state added to the enumeration without a case of its
    // own, which would then seed as an active key.
    default:
        return descriptor(AllActive, allPermissions, NeverExpires);
    }
}

// Indexed by the number of a KeyState, so the order must follow the enumerators, with one name for
// each value below KeyStateCount. The names end up in folder and document names and in key
// descriptions.
const char *const KeyStateNames[] = {"active", "inactive", "expired", "no view permission"};

// One row of the people table, from which the user record, the root folder and the root message
// folder are made.
struct Person
{
    std::int32_t id;
    std::int32_t groupId;
    const char *first, *middle, *last, *email; // the user name is the account's
    // Ids of the two root folders. The user record refers to them from the start, while the
    // folders themselves are inserted later by seedFolders and seedMessages.
    std::int32_t homeFolderId, messageHomeFolderId;
};

// Each id here needs an entry in accounts() as well: user() looks the account up, and a missing
// one ends the seeding with an exception.
const Person People[] = {
    {StandInDemoData::AdministratorId, StandInDemoData::StaffGroupId, "System", "", "Administrator",
     "admin@example.org", 10, 20},
    {StandInDemoData::JaneId, StandInDemoData::StaffGroupId, "Jane", "Q.", "Doe", "jane.doe@example.org",
     StandInDemoData::JaneHomeFolderId, StandInDemoData::JaneMessageHomeFolderId},
    {StandInDemoData::RichardId, StandInDemoData::StaffGroupId, "Richard", "", "Roe",
     "richard.roe@example.org", StandInDemoData::RichardHomeFolderId,
     StandInDemoData::RichardMessageHomeFolderId},
    {StandInDemoData::AnnId, StandInDemoData::StaffGroupId, "Ann", "", "Smith", "ann.smith@example.org",
     StandInDemoData::AnnHomeFolderId, 220},
    {StandInDemoData::BoId, StandInDemoData::GuestGroupId, "Bo", "", "Jones", "bo.jones@example.org",
     StandInDemoData::BoHomeFolderId, 230},
};

// Joins a row of the people table with the account of the same id into one user record.
vd::User user(const Person &p)
{
    vd::User u;
    u.set_user_id(p.id);
    u.set_user_group_id(p.groupId);
    // Taken from the account, so the name in the stored record cannot drift from the one in the
    // account list.
    u.set_user_name(StandInDemoData::account(p.id).userName);
    u.set_user_last_name(p.last);
    u.set_user_first_name(p.first);
    // A server sends no middle name rather than an empty one.
    if (*p.middle != '\0')
        u.set_user_middle_name(p.middle);
    u.set_user_description("stand-in account");
    u.set_user_email_address(p.email);
    u.set_user_properties(StandInDemoData::account(p.id).multiFactor ? MultiFactorProperty : 0);
    u.set_user_creation_date("2024-03-01 10:00:00");
    // Points into the record, so the changes made through it below land in the user itself. They
    // have to follow the assignment, which replaces the whole descriptor.
    vd::SecurityDescriptor *d = u.mutable_user_security_descriptor();
    *d = descriptor(AllActive, 3, NeverExpires);
    // Unlike the equal bounds that descriptor() sets, these two make a real daily window, from
    // eight to eighteen hours.
    d->set_active_from("08:00:00");
    d->set_active_to("18:00:00");
    d->set_password("record-of-the-descriptor");
    d->set_expiration_action(2);
    u.set_user_security_descriptor_password_length(8);
    u.set_user_folder_id(p.homeFolderId);
    u.set_user_message_folder_id(p.messageHomeFolderId);
    return u;
}

// Records carry the embedded documents the way the server's joins return
// them: the whole record. A group's members are whole users too.
vd::User storedUser(const StandInStore &store, std::int32_t id)
{
    // The user must already be stored, since the result of the search is dereferenced directly.
    // This is why seedUsers comes first.
    return *store.find<vd::User>(StandInStore::key(id));
}

// A key or a message names its users the way the server's joins hand them
// out: the whole stored record, so a client that echoes one back is seen.
vd::User namedUser(const StandInStore &store, std::int32_t id)
{
    return storedUser(store, id);
}

// Turns a refused row into an exception that carries its SQLSTATE, so the seeding stops at the
// first bad row instead of leaving a gap that shows up later in some unrelated place.
template <typename Record>
void insert(StandInStore &store, const Record &record)
{
    const StandInStore::Outcome outcome = store.insert(record);
    if (!outcome.done())
        throw std::logic_error("stand-in demo data: a seed row was refused with " + outcome.sqlstate);
}

// A parent id of 0 makes a root folder. The description is built from the name, so "Projects" gets
// "Projects folder".
vd::Folder folder(std::int32_t id, std::int32_t userId, std::int32_t parentId, const char *name)
{
    vd::Folder f;
    f.set_folder_id(id);
    f.set_folder_user_id(userId);
    f.set_folder_parent_id(parentId);
    f.set_folder_name(name);
    f.set_folder_description(std::string(name) + " folder");
    f.set_folder_properties(0);
    f.set_folder_creation_date("2024-03-02 09:00:00");
    *f.mutable_folder_security_descriptor() = descriptor(AllActive, AllFolderPermissions, NeverExpires);
    return f;
}

// Builds a document as on its first day, with equal creation and modification dates; a caller that
// stores a later revision changes the modification date itself. The body text goes between the
// paragraph tags as it stands, without escaping, so markup in it is kept.
vd::Document document(std::int32_t id, std::int32_t userId, std::int32_t folderId, const char *name,
                      const std::string &body)
{
    vd::Document d;
    d.set_document_id(id);
    d.set_document_user_id(userId);
    d.set_document_folder_id(folderId);
    d.set_document_name(name);
    d.set_document_description(std::string("About ") + name);
    d.set_document_properties(0);
    d.set_document_creation_date("2024-04-01 09:30:00");
    d.set_document_modification_date("2024-04-01 09:30:00");
    d.set_document_body("<p>" + body + "</p>");
    d.set_document_body_format(1);
    *d.mutable_document_security_descriptor() = descriptor(AllActive, AllDocumentPermissions, NeverExpires);
    // An owner's own document runs no session countdown in the editor; the
    // keys to it do.
    d.mutable_document_security_descriptor()->clear_session_duration_enum();
    return d;
}

// Works like folder(), with 0 as the parent of a root, but sets no security descriptor.
vd::MessageFolder messageFolder(std::int32_t id, std::int32_t userId, std::int32_t parentId, const char *name)
{
    vd::MessageFolder f;
    f.set_message_folder_id(id);
    f.set_message_folder_user_id(userId);
    f.set_message_folder_parent_id(parentId);
    f.set_message_folder_name(name);
    f.set_message_folder_description(std::string(name) + " messages");
    f.set_message_folder_properties(0);
    f.set_message_folder_creation_date("2024-03-02 09:00:00");
    return f;
}

// Has to run before any function that embeds users, because those read the stored records rather
// than build their own.
void seedUsers(StandInStore &store)
{
    for (const Person &p : People)
        insert(store, user(p));
}

void seedFolders(StandInStore &store)
{
    using D = StandInDemoData;
    // Every person gets a root folder named after their last name, under the id that the user
    // record already holds.
    for (const Person &p : People)
        insert(store, folder(p.homeFolderId, p.id, 0, p.last));
    // Parents go in before their children: Projects comes ahead of Archive, which lies inside it.
    insert(store, folder(D::ProjectsFolderId, D::JaneId, D::JaneHomeFolderId, "Projects"));
    insert(store, folder(D::ArchiveFolderId, D::JaneId, D::ProjectsFolderId, "Archive"));
    insert(store, folder(D::NotesFolderId, D::JaneId, D::JaneHomeFolderId, "Notes"));
    // One folder for each key state. seedKeys later finds it by the same index, so the folder
    // named "inactive" is the one that gets the inactive key.
    for (int state = 0; state < D::KeyStateCount; ++state)
        insert(store, folder(D::RichardFolderIds[state], D::RichardId, D::RichardHomeFolderId,
                             (std::string("Shared, ") + KeyStateNames[state]).c_str()));
}

// Stores the plan once and updates it twice under moving store times, which gives it a past of
// three dated versions; the other documents are inserted once.
void seedDocuments(StandInStore &store)
{
    using D = StandInDemoData;
    const std::vector<std::string> &times = D::planRevisionTimes();
    // The store's time has to be set before the insert, so that the first version falls on the
    // first revision time.
    store.setNow(times[0]);
    insert(store,
           document(D::PlanDocumentId, D::JaneId, D::ProjectsFolderId, "Plan", "First draft of the plan."));
    const char *const laterBodies[] = {"Second draft of the plan.", "The plan as agreed."};
    // Starts at 1 because times[0] went to the insert. With i = 1 the second draft is stored at
    // 2024-04-15 14:00:00, with i = 2 the agreed text at 2024-05-02 16:45:00. There must be a
    // later body for each time after the first.
    for (std::size_t i = 1; i < times.size(); ++i) {
        store.setNow(times[i]);
        // Works on the stored row instead of building a new document, so the fields that are not
        // changed here carry over to the next version.
        vd::Document plan = *store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
        plan.set_document_body(std::string("<p>") + laterBodies[i - 1] + "</p>");
        plan.set_document_modification_date(times[i]);
        store.update(plan);
    }
    // From here on the store's time is still that of the plan's last version, while the documents'
    // own date fields hold the fixed dates from document().
    insert(store,
           document(D::BudgetDocumentId, D::JaneId, D::ProjectsFolderId, "Budget", "Figures for 2025."));
    insert(store,
           document(D::MinutesDocumentId, D::JaneId, D::NotesFolderId, "Minutes", "Minutes of Monday."));
    insert(store, document(D::OldReportDocumentId, D::JaneId, D::ArchiveFolderId, "Old report", "Done."));
    insert(store, document(D::IdeasDocumentId, D::JaneId, D::JaneHomeFolderId, "Ideas", "Ideas & <notes>."));
    for (int state = 0; state < D::KeyStateCount; ++state)
        insert(store, document(D::RichardDocumentIds[state], D::RichardId, D::RichardHomeFolderId,
                               (std::string("Shared with Jane, ") + KeyStateNames[state]).c_str(),
                               "Richard's text."));
    // Takes the plan's last revision time off the store, so that later seeding does not run under
    // it.
    store.setNow(std::string());
}

// Richard grants Jane one document key and one folder key in each state.
void seedKeys(StandInStore &store)
{
    using D = StandInDemoData;
    // Both users are read once and copied into each key, since they do not change between the
    // states.
    const vd::User jane = namedUser(store, D::JaneId);
    const vd::User richard = namedUser(store, D::RichardId);
    for (int state = 0; state < D::KeyStateCount; ++state) {
        const auto keyState = static_cast<D::KeyState>(state);
        // The document is embedded as a copy of its stored row, so the documents must be complete
        // before the keys are made; a later change to the document does not reach the copy inside
        // this record.
        vd::DocumentKey documentKey;
        *documentKey.mutable_document_key_document() =
            *store.find<vd::Document>(StandInStore::key(D::RichardDocumentIds[state]));
        *documentKey.mutable_document_key_user() = jane;
        *documentKey.mutable_document_key_owner() = richard;
        documentKey.set_document_key_description(std::string("Key, ") + KeyStateNames[state]);
        documentKey.set_document_key_properties(0);
        documentKey.set_document_key_document_revision("");
        documentKey.set_document_key_creation_date("2024-05-01 12:00:00");
        *documentKey.mutable_document_key_security_descriptor() =
            keyDescriptor(keyState, AllDocumentPermissions);
        documentKey.set_document_key_security_descriptor_password_length(0);
        insert(store, documentKey);

        // The folder key mirrors the document key of the same state, but with the folder mask and
        // without a revision.
        vd::FolderKey folderKey;
        *folderKey.mutable_folder_key_folder() =
            *store.find<vd::Folder>(StandInStore::key(D::RichardFolderIds[state]));
        *folderKey.mutable_folder_key_user() = jane;
        *folderKey.mutable_folder_key_owner() = richard;
        folderKey.set_folder_key_description(std::string("Folder key, ") + KeyStateNames[state]);
        folderKey.set_folder_key_properties(0);
        folderKey.set_folder_key_creation_date("2024-05-01 12:00:00");
        *folderKey.mutable_folder_key_security_descriptor() = keyDescriptor(keyState, AllFolderPermissions);
        folderKey.set_folder_key_security_descriptor_password_length(0);
        insert(store, folderKey);
    }
}

void seedGroups(StandInStore &store)
{
    using D = StandInDemoData;
    // Both groups belong to Jane. Reviewers gets two membership rows and Friends one.
    const struct
    {
        std::int32_t id;
        const char *name;
        std::vector<std::int32_t> members;
    } groups[] = {{D::ReviewersGroupId, "Reviewers", {D::RichardId, D::AnnId}},
                  {D::FriendsGroupId, "Friends", {D::BoId}}};
    for (const auto &g : groups) {
        vd::UserGroup group;
        group.set_user_group_group_id(g.id);
        group.set_user_group_user_id(D::JaneId);
        group.set_user_group_name(g.name);
        group.set_user_group_description(std::string("Jane's ") + g.name);
        group.set_user_group_creation_date("2024-06-01 08:00:00");
        // The group goes in before its memberships, each of which embeds the whole group record
        // and the member's whole stored user.
        insert(store, group);
        for (const std::int32_t member : g.members) {
            vd::UserGroupUser membership;
            *membership.mutable_user_group() = group;
            *membership.mutable_user() = storedUser(store, member);
            membership.set_user_group_user_description("");
            membership.set_user_group_user_creation_date("2024-06-01 08:05:00");
            insert(store, membership);
        }
    }
}

// Stores each message once for its sender and once more for every addressee. The budget question
// therefore makes three rows: one for Ann, one for Jane and one for Bo.
void seedMessages(StandInStore &store)
{
    using D = StandInDemoData;
    for (const Person &p : People)
        insert(store, messageFolder(p.messageHomeFolderId, p.id, 0, p.last));
    insert(store, messageFolder(D::InboxFolderId, D::JaneId, D::JaneMessageHomeFolderId, "Inbox"));
    insert(store, messageFolder(D::SentFolderId, D::JaneId, D::JaneMessageHomeFolderId, "Sent"));

    // One recipient of a message, with the line they stand on and the state of their own copy.
    struct Addressee
    {
        std::int32_t userId;
        vd::Message_ufield field;
        std::int32_t folderId; // 0: the addressee's root message folder
        bool unread;
    };
    // A reply or forward stands after the message its parentId names, so parents are stored first.
    // A parentId of 0, with the relation NONE, starts a new thread.
    const struct
    {
        std::int32_t id, parentId;
        vd::Message_rfield relation;
        std::int32_t senderId;
        std::vector<Addressee> addressees;
        const char *subject, *body, *date;
    } messages[] = {
        {D::WelcomeMessageId,
         0,
         vd::Message::PARENT_RELATION_NONE,
         D::RichardId,
         {{D::JaneId, vd::Message::TO, D::InboxFolderId, false}},
         "Welcome",
         "Two documents for you.",
         "2024-07-01 10:00:00"},
        {D::ReplyMessageId,
         D::WelcomeMessageId,
         vd::Message::PARENT_RELATION_REPLY,
         D::JaneId,
         {{D::RichardId, vd::Message::TO, D::RichardMessageHomeFolderId, false}},
         "Re: Welcome",
         "Thank you.",
         "2024-07-01 11:00:00"},
        // What the message list tells apart: an unread message with a Cc
        // line, an answer to all, and a forward.
        {D::BudgetMessageId,
         0,
         vd::Message::PARENT_RELATION_NONE,
         D::AnnId,
         {{D::JaneId, vd::Message::TO, D::InboxFolderId, true}, {D::BoId, vd::Message::CC, 0, true}},
         "Budget questions",
         "Could you look at <b>line 4</b> before Friday?",
         "2024-07-02 09:15:00"},
        {D::BudgetReplyMessageId,
         D::BudgetMessageId,
         vd::Message::PARENT_RELATION_REPLY_ALL,
         D::JaneId,
         {{D::AnnId, vd::Message::TO, 0, true}, {D::BoId, vd::Message::TO, 0, true}},
         "RE: Budget questions",
         "Line 4 is the travel budget; it stays as it is.",
         "2024-07-02 14:30:00"},
        {D::ForwardMessageId,
         D::WelcomeMessageId,
         vd::Message::PARENT_RELATION_FORWARD,
         D::JaneId,
         {{D::BoId, vd::Message::TO, 0, true}},
         "FW: Welcome",
         "For your records.",
         "2024-07-03 08:00:00"},
    };
    for (const auto &m : messages) {
        const vd::User sender = namedUser(store, m.senderId);
        vd::Message sent;
        sent.set_message_id(m.id);
        sent.set_message_user_id(sender.user_id());
        // Only Jane has a Sent folder in this data. A message from anyone else is filed in the
        // sender's root message folder, so Ann's goes into folder 220.
        sent.set_message_folder_id(sender.user_id() == D::JaneId ? D::SentFolderId
                                                                 : sender.user_message_folder_id());
        sent.set_message_parent_id(m.parentId);
        sent.set_message_parent_relation(m.relation);
        sent.set_message_subject(m.subject);
        sent.set_message_description("");
        sent.set_message_properties(0);
        sent.set_message_creation_date(m.date);
        sent.set_message_modification_date(m.date);
        sent.set_message_body(std::string("<p>") + m.body + "</p>");
        sent.set_message_body_format(1);
        *sent.mutable_message_security_descriptor() =
            descriptor(AllActive, AllDocumentPermissions, NeverExpires);
        *sent.mutable_message_sender() = sender;
        // Tells the sender's row from the addressees' rows, which have the same message id.
        sent.set_message_user_is_recipient(false);
        insert(store, sent);

        // Each addressee's copy with its addressee row.
        for (const Addressee &a : m.addressees) {
            const vd::User recipient = namedUser(store, a.userId);
            // Starts from the sender's row, so the message's own folder id stays the sender's. The
            // addressee's folder goes into a separate field below.
            vd::Message received = sent;
            *received.mutable_message_recipient() = recipient;
            received.set_message_user_is_recipient(true);
            received.set_message_user_message_id(m.id);
            received.set_message_user_user_id(a.userId);
            // With folder 0, as for Bo, the recipient's record supplies the root message folder,
            // here 230; Jane's copies name her Inbox directly.
            received.set_message_user_message_folder_id(a.folderId != 0 ? a.folderId
                                                                        : recipient.user_message_folder_id());
            received.set_message_user_field(a.field);
            received.set_message_user_properties(a.unread ? 1 : 0);
            received.set_message_user_creation_date(m.date);
            insert(store, received);
        }
    }
    // Attaches two of Richard's documents to the welcome message. Jane holds an active key to the
    // first and an expired one to the second, so one message covers both cases.
    for (const std::int32_t documentId :
         {D::RichardDocumentIds[D::KeyActive], D::RichardDocumentIds[D::KeyExpired]}) {
        vd::MessageDocument attachment;
        attachment.set_message_document_message_id(D::WelcomeMessageId);
        attachment.set_message_document_document_id(documentId);
        attachment.set_message_document_properties(0);
        attachment.set_message_document_creation_date("2024-07-01 10:00:00");
        *attachment.mutable_message_document_document() =
            *store.find<vd::Document>(StandInStore::key(documentId));
        insert(store, attachment);
    }
}

// ---- URL attachments ----

void seedWebpages(StandInStore &store)
{
    // Attaches every page of planWebpages() to the plan document. The hash is stored as listed and
    // not computed from the URL, so the two must be changed together.
    for (const StandInDemoData::Webpage &page : StandInDemoData::planWebpages()) {
        vd::DocumentWebpage w;
        w.set_document_webpage_document_id(StandInDemoData::PlanDocumentId);
        w.set_document_webpage_url(page.url);
        w.set_document_webpage_url_hash(page.hash);
        w.set_document_webpage_description(page.description);
        w.set_document_webpage_properties(0);
        store.insert(w);
    }
}

} // namespace

// The times run in ascending order, and the first equals the creation date that document() sets.
// seedDocuments has one later body for each time after the first, so a new time needs a new body
// there.
const std::vector<std::string> &StandInDemoData::planRevisionTimes()
{
    static const std::vector<std::string> times{"2024-04-01 09:30:00", "2024-04-15 14:00:00",
                                                "2024-05-02 16:45:00"};
    return times;
}

// Names the two groups that the people table refers to by id. seed() does not store them; they are
// here for callers to read.
const std::vector<StandInDemoData::HomeGroup> &StandInDemoData::homeGroups()
{
    static const std::vector<HomeGroup> groups{{StaffGroupId, "Staff"}, {GuestGroupId, "Guests"}};
    return groups;
}

// The log-on side of the five people. The list is built on the first call and then kept, so
// references to its entries stay valid.
const std::vector<StandInDemoData::Account> &StandInDemoData::accounts()
{
    static const std::vector<Account> all{
        {AdministratorId, "admin", "admin pass phrase", "111111", false},
        {JaneId, JaneUserName, JanePassword, "123456", false},
        {RichardId, "rroe", "battery staple", "654321", true},
        {AnnId, "asmith", "ann's password", "222222", false},
        {BoId, "bjones", "bo's password", "333333", false},
    };
    return all;
}

// Searches the list by user id and throws for an unknown one, so a caller never gets an empty
// account. The reference points into the static list.
const StandInDemoData::Account &StandInDemoData::account(std::int32_t userId)
{
    for (const Account &a : accounts())
        if (a.userId == userId)
            return a;
    throw std::invalid_argument("stand-in demo data: no account " + std::to_string(userId));
}

namespace {

// ---- The keyrings: keys Jane grants on one document and one folder, each
// with other conditions ----

void seedKeyringKeys(StandInStore &store)
{
    using D = StandInDemoData;
    const vd::User jane = namedUser(store, D::JaneId);
    // Each grant sets other conditions: Ann's has a daily window and an expiration date, Bo's is
    // switched off and tied to a dated revision, and Richard's has a session duration of 0. The
    // revision goes into the document key only.
    const struct
    {
        std::int32_t userId;
        bool active;
        const char *from, *to;
        std::int32_t duration;
        const char *expiration;
        const char *revision;
    } grants[] = {
        {D::AnnId, true, "08:00:00", "17:00:00", 5400, "2027-01-15 05:00:00", ""},
        {D::BoId, false, "00:00:00", "00:00:00", 7200, NeverExpires, "2026-03-04 15:20:11"},
        {D::RichardId, true, "00:00:00", "00:00:00", 0, NeverExpires, NeverExpires},
    };
    for (const auto &grant : grants) {
        // The permissions start at 0 because both keys share these conditions; each copy gets the
        // full mask of its own kind further down.
        vd::SecurityDescriptor conditions =
            descriptor(grant.active ? AllActive : AllActive & ~MasterSwitch, 0, grant.expiration);
        conditions.set_active_from(grant.from);
        conditions.set_active_to(grant.to);
        conditions.set_session_duration(grant.duration);

        vd::DocumentKey documentKey;
        *documentKey.mutable_document_key_document() =
            *store.find<vd::Document>(StandInStore::key(D::KeyringDocumentId));
        *documentKey.mutable_document_key_user() = namedUser(store, grant.userId);
        *documentKey.mutable_document_key_owner() = jane;
        documentKey.set_document_key_description("Keyring key");
        documentKey.set_document_key_properties(0);
        documentKey.set_document_key_document_revision(grant.revision);
        documentKey.set_document_key_creation_date("2024-06-01 12:00:00");
        *documentKey.mutable_document_key_security_descriptor() = conditions;
        documentKey.mutable_document_key_security_descriptor()->set_permissions(AllDocumentPermissions);
        insert(store, documentKey);

        vd::FolderKey folderKey;
        *folderKey.mutable_folder_key_folder() =
            *store.find<vd::Folder>(StandInStore::key(D::KeyringFolderId));
        *folderKey.mutable_folder_key_user() = namedUser(store, grant.userId);
        *folderKey.mutable_folder_key_owner() = jane;
        folderKey.set_folder_key_description("Keyring key");
        folderKey.set_folder_key_properties(0);
        folderKey.set_folder_key_creation_date("2024-06-01 12:00:00");
        *folderKey.mutable_folder_key_security_descriptor() = conditions;
        folderKey.mutable_folder_key_security_descriptor()->set_permissions(AllFolderPermissions);
        insert(store, folderKey);
    }
}

// ---- Deleted documents, stamped relative to the moment the store is seeded ----

void seedDeletedDocuments(StandInStore &store)
{
    using D = StandInDemoData;
    // A document to be made and deleted again. There must be at least one body, since the first is
    // used for the insert, and the hours count back from now, so the larger number is the earlier
    // moment.
    struct Deleted
    {
        std::int32_t id, folderId;
        const char *name;
        std::vector<std::string> bodies;
        int createdHoursAgo, deletedHoursAgo;
    };
    const Deleted deleted[] = {
        {D::TravelNotesDocumentId,
         D::ProjectsFolderId,
         "Travel notes",
         {"Trains to book.", "Trains booked."},
         5,
         2},
        {D::DeletedMinutesDocumentId, D::NotesFolderId, "Minutes", {"Minutes of Friday."}, 30, 3},
        {D::LetterDraftDocumentId, D::JaneHomeFolderId, "Letter draft", {"Dear Sir."}, 100, 72},
    };
    for (const Deleted &d : deleted) {
        // Every further body is stored one hour after the one before. Travel notes is inserted
        // five hours ago, updated four hours ago and deleted two hours ago. A longer list of
        // bodies needs an earlier creation, or the updates would be stamped after the deletion.
        int hours = d.createdHoursAgo;
        store.setNow(StandInDemoData::hoursAgo(hours));
        vd::Document row = document(d.id, D::JaneId, d.folderId, d.name, d.bodies.front());
        insert(store, row);
        for (std::size_t i = 1; i < d.bodies.size(); ++i) {
            store.setNow(StandInDemoData::hoursAgo(--hours));
            row.set_document_body("<p>" + d.bodies[i] + "</p>");
            store.update(row);
        }
        store.setNow(StandInDemoData::hoursAgo(d.deletedHoursAgo));
        store.remove<vd::Document>(StandInStore::key(d.id));
    }
    // Without this the documents seeded next would start from the time of the last deletion.
    store.setNow(std::string());
}

} // namespace

// Gives the moment in UTC, in the same text form as the fixed dates of the seed rows. For 72 hours
// it goes back 259200 seconds. The text takes 19 characters, which fits the buffer with its end
// mark.
std::string StandInDemoData::hoursAgo(int hours)
{
    const std::time_t then = std::time(nullptr) - static_cast<std::time_t>(hours) * 3600;
    std::tm utc{};
    gmtime_r(&then, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Expects a store that does not yet hold these rows, because a refused insert throws. Users and
// folders come first, then the documents, and only then the keys and messages that embed them.
void StandInDemoData::seed(StandInStore &store)
{
    seedUsers(store);
    seedFolders(store);
    // Deleted before today's documents of the same names were made.
    seedDeletedDocuments(store);
    seedDocuments(store);
    seedKeys(store);
    seedGroups(store);
    seedMessages(store);
    seedKeyringKeys(store);
    seedWebpages(store);
}

const std::vector<StandInDemoData::Webpage> &StandInDemoData::planWebpages()
{
    static const std::vector<Webpage> pages = {
        {"https://www.example.com/plan", "546385FB3AFC42785C3AD758665B0B9929D51A4A", "Project plan template"},
        {"https://intranet.example.org/budget", "7FF6FA9A0B3323BC26F3F7673E0B9C03901F03DB", "Budget sheet"},
    };
    return pages;
}
