// Read-only view over a folder key: its fields with fixed values for absent
// ones, its bit words by name, and the texts the key lists show.
#pragma once

#include "core/proxy/folderkeyfields.h"
#include "core/proxy/keyrecordreader.h"

#include <string>

class FolderKeyReader : public KeyRecordReader<FolderKeyFields>
{
public:
    explicit FolderKeyReader(const vuka::data::FolderKey &key);
    ~FolderKeyReader() override;

    int folderId() const;
    std::string folderName() const;

    std::string expirationDateDisplay() const;
};

// Compares what a user can change in a key; the owner, properties, creation
// date, audits and expiration action take no part.
bool operator==(const FolderKeyReader &left, const FolderKeyReader &right);
bool operator!=(const FolderKeyReader &left, const FolderKeyReader &right);
