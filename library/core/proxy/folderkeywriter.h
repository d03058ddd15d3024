// Mutable view over a folder key: sets each field and each bit by name,
// creating the sub-records a field lives in, before the key is sent.
#pragma once

#include "core/proxy/folderkeyfields.h"
#include "core/proxy/keyrecordwriter.h"

#include <string>

class FolderKeyReader;

class FolderKeyWriter : public KeyRecordWriter<FolderKeyFields>
{
public:
    explicit FolderKeyWriter(vuka::data::FolderKey &key);
    ~FolderKeyWriter() override;

    // Replaces the whole key by a copy of the reader's key.
    FolderKeyWriter &operator=(const FolderKeyReader &reader);

    void setFolderId(int id);
    void setFolderName(const std::string &name);
    // Stored as given.
    void setCreationDate(const std::string &date);

    using KeyRecordWriter::setActive;
    // The master bit alone.
    void setActive(bool value) { setActive(ActiveMaster, value); }
    // Stored as given.
    void setExpirationDate(const std::string &date);
    void setExpirationAction(ExpirationAction action);
};
