/*
 * Writes straight into the caller's folder key: folder fields go to its folder sub-record,
 * expiration fields to its security descriptor.
 */
#include "core/proxy/folderkeywriter.h"

#include "core/proxy/folderkeyreader.h"

FolderKeyWriter::FolderKeyWriter(vuka::data::FolderKey &key)
    : KeyRecordWriter(key)
{
}

FolderKeyWriter::~FolderKeyWriter() = default;

FolderKeyWriter &FolderKeyWriter::operator=(const FolderKeyReader &reader)
{
    // CopyFrom clears the target first, so fields absent from the reader's key end up absent here
    // too.
    record().CopyFrom(static_cast<const vuka::data::FolderKey &>(reader));
    return *this;
}

void FolderKeyWriter::setFolderId(int id)
{
    // Creates the folder sub-record if needed, after which the key counts as having a folder.
    record().mutable_folder_key_folder()->set_folder_id(id);
}

void FolderKeyWriter::setFolderName(const std::string &name)
{
    record().mutable_folder_key_folder()->set_folder_name(name);
}

void FolderKeyWriter::setCreationDate(const std::string &date)
{
    record().set_folder_key_creation_date(date);
}

void FolderKeyWriter::setExpirationDate(const std::string &date)
{
    descriptor().set_expiration_date(date);
}

void FolderKeyWriter::setExpirationAction(ExpirationAction action)
{
    descriptor().set_expiration_action(action);
}
