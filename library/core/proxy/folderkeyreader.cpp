/*
 * Reads the folder part of a folder key and leaves the fields shared with other keys to the record
 * reader it derives from. Equality joins both halves: folder identifier and name here, the rest in
 * EqualGrants.
 */
#include "core/proxy/folderkeyreader.h"

#include "consistency.h"
#include "core/proxy/keyreader.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

FolderKeyReader::FolderKeyReader(const vuka::data::FolderKey &key)
    : KeyRecordReader(key)
{
}

FolderKeyReader::~FolderKeyReader() = default;

int FolderKeyReader::folderId() const
{
    // Both levels are tested, so a missing folder record and a folder without an identifier both
    // give the null id, not the protobuf default.
    if (!record().has_folder_key_folder() || !record().folder_key_folder().has_folder_id())
        return DbId::m_NullId;
    return record().folder_key_folder().folder_id();
}

std::string FolderKeyReader::folderName() const
{
    return record().has_folder_key_folder() ? record().folder_key_folder().folder_name() : std::string();
}

// The check stays here, not in the shared reader, so that a failure names
// this reader's source. Folder lists show the database form of the date.
std::string FolderKeyReader::expirationDateDisplay() const
{
    const std::string stored = expirationDate();
    // No date is a normal case and returns before the consistency check, which is meant for
    // unreadable dates only.
    if (stored.empty())
        return std::string();
    const DbTimestamp timestamp(stored);
    if (!BRINDLEX_CHECK(timestamp.isValid()))
        return std::string();
    return keytext::LocalRfcString(stored);
}

bool operator==(const FolderKeyReader &left, const FolderKeyReader &right)
{
    return left.folderId() == right.folderId() && left.folderName() == right.folderName() &&
           EqualGrants(left, right);
}

bool operator!=(const FolderKeyReader &left, const FolderKeyReader &right)
{
    return !(left == right);
}
