// The stand-in server's data: one in-memory store of records by id, shared by
// the tests and the stand-alone stand-in. It refuses inserts, updates and
// deletes as the server's database does (SQLSTATE 23505 for a key that exists,
// 23503 for a reference to a missing record or a delete of a record others
// still name), keeps every revision of a document by its time period, and
// answers the select filters of the query messages. Like the stand-in server
// it uses only the generated schema classes, never the client's code. Every
// operation locks the store: handlers run on the server's thread while a test
// reads and writes from its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary3.pb.h"
#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "documentwebpage3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"
#include "messagedocument3.pb.h"
#include "messagefolder3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "sqldiagrec3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "usergroupuser3.pb.h"

class StandInStore
{
public:
    // A record's key: up to two ids and a text (a dictionary word).
    using Key = std::tuple<std::int32_t, std::int32_t, std::string>;

    // The account the server treats as its administrator: left out of user
    // listings unless a request lets it in.
    static constexpr std::int32_t AdministratorUserId = 1;

    // The revision a key grants when it grants whichever is current.
    static constexpr char LatestRevision[] = "9999-12-31 00:00:00";

    static constexpr char UniqueViolation[] = "23505";
    static constexpr char ForeignKeyViolation[] = "23503";

    // What an insert, update or delete came to: no SQLSTATE when it was done.
    struct Outcome
    {
        std::string sqlstate;
        std::int32_t id = 0; // the id an insert gave the record
        bool done() const { return sqlstate.empty(); }
    };

    // How a user logs on: the hashes the client sends, and the second factor.
    // The user name as typed is known for the demo accounts only, and no
    // longer once it was reset, which hands over nothing but its hash; the
    // sender searches find a user by it.
    struct Credentials
    {
        std::string userNameHash;
        std::string passwordHash;
        std::string authcode; // empty: no second factor
        std::string userName;
    };

    StandInStore();
    StandInStore(const StandInStore &) = delete;
    StandInStore &operator=(const StandInStore &) = delete;

    // The records of one kind: User, Folder, Document, DocumentKey,
    // FolderKey, UserGroup, UserGroupUser, MessageFolder, Message,
    // MessageDocument, Dictionary, DocumentWebpage. An insert of a record whose own id is
    // unset or 0 gives it the next free id. An update replaces the record
    // with the same key; updating a document keeps the old text as a revision.
    // An update or delete of a record that is not there is refused with 23503.
    // Two folders of one parent, or two documents of one folder, may not share
    // a name (23505).
    template <typename Record>
    Outcome insert(const Record &record);
    template <typename Record>
    Outcome update(const Record &record);
    // An update as the server's update statements make it: the fields the
    // record carries replace the stored ones, the others stay.
    template <typename Record>
    Outcome amend(const Record &changes);
    template <typename Record>
    Outcome remove(const Key &key);
    template <typename Record>
    std::optional<Record> find(const Key &key) const;
    template <typename Record>
    std::vector<Record> select(const std::function<bool(const Record &)> &matches) const;

    static Key key(std::int32_t id, std::int32_t second = 0, const std::string &text = std::string())
    {
        return Key{id, second, text};
    }

    // Every version of a document, oldest first; each carries its validity in
    // sys_period (the current one without an end).
    std::vector<vuka::data::Document> revisions(std::int32_t documentId) const;
    // The version valid at this database time ("2026-01-02 03:04:05").
    std::optional<vuka::data::Document> revisionAt(std::int32_t documentId, const std::string &time) const;

    // The documents deleted within the request's system period (its `from`
    // and `to`), each with every version it had, oldest first; with a
    // document id, that document's versions only. The asking user's
    // documents only, unless `sessionUserId` is 0 (nobody logged on).
    std::vector<vuka::data::Document> selectDeletedDocuments(const vuka::data::SelectDocumentRequest &request,
                                                             std::int32_t sessionUserId) const;

    // The select filters of the query messages, as the server applies them.
    // A date filter names the day that starts at its time; a sender filter
    // compares, without regard to case, with each name a person knows her
    // by. `sessionUserId` is the user who asks.
    std::vector<vuka::data::User> selectUsers(const vuka::data::SelectUserRequest &request,
                                              std::int32_t sessionUserId) const;
    std::vector<vuka::data::Document> selectDocuments(const vuka::data::SelectDocumentRequest &request) const;
    // The document keys the request asks for, among the stored ones and
    // `reached`: rows the caller made for documents a user reads otherwise.
    std::vector<vuka::data::DocumentKey>
    selectDocumentKeys(const vuka::data::SelectDocumentKeyRequest &request,
                       const std::vector<vuka::data::DocumentKey> &reached = {}) const;
    // The message searches: the user's own messages in a folder, and the
    // copies addressed to the user in a folder.
    std::vector<vuka::data::Message> searchMessages(const vuka::data::SelectMessageRequest &request) const;
    std::vector<vuka::data::Message>
    searchMessageUsers(const vuka::data::SelectMessageUserRequest &request) const;

    void setCredentials(std::int32_t userId, const Credentials &credentials);
    // The user whose hashes these are.
    std::optional<vuka::data::User> userByCredentials(const std::string &userNameHash,
                                                      const std::string &passwordHash) const;
    std::optional<Credentials> credentials(std::int32_t userId) const;
    bool knownUserNameHash(const std::string &userNameHash) const;
    // A password the user changed: the record goes into the user's security
    // descriptor, and log-ons are checked against it from then on.
    bool setPasswordRecord(std::int32_t userId, const std::string &record);
    // A user name the user reset: log-ons are checked against its hash from
    // then on, and the user's record holds it. False, and nothing changed,
    // when another user has that name.
    bool setUserNameHash(std::int32_t userId, const std::string &userNameHash);

    // The database time the next change is stamped with; the system clock
    // (UTC) when not set.
    void setNow(const std::string &time);
    std::string now() const;

    // Fills a reply's diagnostic record with the SQLSTATE of a refusal.
    static void diagnose(vuka::data::SQLDiagRec &record, const std::string &sqlstate);
    // PostgreSQL's packing of the five characters, six bits each, first lowest.
    static std::int32_t packSqlstate(const std::string &sqlstate);

private:
    // The folder and, when asked, every folder below it.
    std::set<std::int32_t> folderTree(std::int32_t folderId, bool subfolders) const;
    template <typename Record>
    struct Table
    {
        std::map<Key, Record> rows;
        std::int32_t lastId = 0;
    };

    template <typename Record>
    Table<Record> &table();
    template <typename Record>
    const Table<Record> &table() const;
    template <typename Record>
    bool referencesExist(const Record &record) const;
    template <typename Record>
    bool isReferenced(const Key &key) const;
    // Whether another record of the same place already has the record's name.
    template <typename Record>
    bool nameTaken(const Record &record) const;
    template <typename Record>
    Outcome updateLocked(const Record &record);
    // A row as a find or select gives it.
    template <typename Record>
    Record shownLocked(const Record &row) const;
    template <typename Record>
    bool exists(const Key &key) const
    {
        return table<Record>().rows.count(key) != 0;
    }
    bool userExists(std::int32_t userId) const;
    bool passwordRecordMatches(std::int32_t userId, const std::string &passwordHash) const;
    std::string nowLocked() const;

    mutable std::mutex m_mutex;
    std::string m_now;
    std::map<std::int32_t, Credentials> m_credentials;
    std::map<std::int32_t, std::vector<vuka::data::Document>> m_revisions; // earlier versions
    std::tuple<Table<vuka::data::User>, Table<vuka::data::Folder>, Table<vuka::data::Document>,
               Table<vuka::data::DocumentKey>, Table<vuka::data::FolderKey>, Table<vuka::data::UserGroup>,
               Table<vuka::data::UserGroupUser>, Table<vuka::data::MessageFolder>, Table<vuka::data::Message>,
               Table<vuka::data::MessageDocument>, Table<vuka::data::Dictionary>,
               Table<vuka::data::DocumentWebpage>>
        m_tables;
};
