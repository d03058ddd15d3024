// Who may do what to which record, as the server decides it: one table names,
// for every operation the stand-in answers, the right each record the request
// names asks of the user of the request's session. A request that lacks one is
// refused before its handler runs, so a refusal changes nothing. A record's
// owner holds every right on it; another user reads or changes it only through
// a current key that grants that (a document key for its document, a folder
// key for the folder and the documents that lie in it); an addressee's copy of
// a message is its addressee's, and a user group its owner's. Like the rest of
// the stand-in it uses the generated schema classes only, never the client's
// code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/standinstore.h"

class StandInRights
{
public:
    enum class Right
    {
        Read,   // see the record (a key: hold it or have granted it)
        Update, // change the record's contents (a key's grantee: with the update permission)
        Own,    // rename, move, delete, grant or file into it: its owner only
        Self,   // the record is the asking user's own account
    };
    enum class Record
    {
        User,
        Folder,
        Document,
        DocumentKey,   // by document id and grantee's user id
        FolderKey,     // by folder id and grantee's user id
        Message,       // the sender's copy, by message id
        MessageCopy,   // an addressee's copy, by message id and addressee's user id
        MessageFolder, // by message folder id
        UserGroup,     // by group id
    };

    // What one request asks: a right on one record.
    struct Claim
    {
        Right right;
        Record record;
        StandInStore::Key key;
    };

    // The SQLSTATE of a refusal (insufficient privilege), carried with the
    // error pair of a refused statement.
    static constexpr char InsufficientPrivilege[] = "42501";

    // The permission bits a key's grantee needs for reading and changing.
    static constexpr std::uint32_t ViewPermission = 1u << 0;
    static constexpr std::uint32_t UpdatePermission = 1u << 1;
    // Finding documents by their contents; on a folder key, searching what
    // lies in the folder.
    static constexpr std::uint32_t SearchPermission = 1u << 6;

    explicit StandInRights(const StandInStore &store);

    // Everything a request of these codes with this body asks; nothing for
    // an operation the table does not name or a body that does not parse
    // (the handler refuses that on its own).
    std::vector<Claim> claims(std::int32_t majorOpcode, std::int32_t minorOpcode,
                              const std::string &body) const;
    // Whether the user holds the right; user 0 (nobody logged on) holds none.
    bool holds(std::int32_t userId, const Claim &claim) const;
    bool allows(std::int32_t majorOpcode, std::int32_t minorOpcode, const std::string &body,
                std::int32_t userId) const;

    // The user's current folder key on the folder that lets her read what
    // lies in it, if she holds one.
    std::optional<vuka::data::FolderKey> readingFolderKey(std::int32_t userId, std::int32_t folderId) const;

    // Whether a key's conditions let it be used at `utcTime` ("2026-01-02
    // 03:04:05"): switched on, in an active month and on an active weekday,
    // within its active hours (kept only with a region), all in its region's
    // time zone (UTC when it has none or an unknown one), and before its
    // expiration date (UTC).
    static bool current(const vuka::data::SecurityDescriptor &conditions, const std::string &utcTime);

private:
    bool holdsDocument(std::int32_t userId, Right right, std::int32_t documentId) const;
    bool holdsFolder(std::int32_t userId, Right right, std::int32_t folderId) const;
    bool readsMessage(std::int32_t userId, std::int32_t messageId) const;
    // The user's current key with these permissions.
    bool documentKeyGrants(std::int32_t userId, std::int32_t documentId, std::uint32_t permissions) const;
    bool folderKeyGrants(std::int32_t userId, std::int32_t folderId, std::uint32_t permissions) const;

    const StandInStore &m_store;
};
