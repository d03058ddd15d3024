#include "core/proxy/folderkeywriter.h"

#include "core/proxy/folderkeyreader.h"

FolderKeyWriter::FolderKeyWriter(vuka::data::FolderKey &key)
    : m_key(key)
{
}

FolderKeyWriter::~FolderKeyWriter() = default;

FolderKeyWriter &FolderKeyWriter::operator=(const FolderKeyReader &reader)
{
    m_key.CopyFrom(static_cast<const vuka::data::FolderKey &>(reader));
    return *this;
}

vuka::data::SecurityDescriptor &FolderKeyWriter::descriptor()
{
    return *m_key.mutable_folder_key_security_descriptor();
}

void FolderKeyWriter::setFolderId(int id)
{
    m_key.mutable_folder_key_folder()->set_folder_id(id);
}

void FolderKeyWriter::setFolderName(const std::string &name)
{
    m_key.mutable_folder_key_folder()->set_folder_name(name);
}

void FolderKeyWriter::setUserId(int id)
{
    m_key.mutable_folder_key_user()->set_user_id(id);
}

void FolderKeyWriter::setUserLastName(const std::string &name)
{
    m_key.mutable_folder_key_user()->set_user_last_name(name);
}

void FolderKeyWriter::setUserFirstName(const std::string &name)
{
    m_key.mutable_folder_key_user()->set_user_first_name(name);
}

void FolderKeyWriter::setUserMiddleName(const std::string &name)
{
    m_key.mutable_folder_key_user()->set_user_middle_name(name);
}

void FolderKeyWriter::setDescription(const std::string &description)
{
    m_key.set_folder_key_description(description);
}

void FolderKeyWriter::setProperty(Property bit, bool value)
{
    m_key.set_folder_key_properties(setBit(bit, m_key.folder_key_properties(), value));
}

void FolderKeyWriter::setProperties(std::uint32_t properties)
{
    m_key.set_folder_key_properties(properties);
}

void FolderKeyWriter::setCreationDate(const std::string &date)
{
    m_key.set_folder_key_creation_date(date);
}

// An absent word reads as 0 through the generated getter, so the bit setters
// need no presence test of their own.
void FolderKeyWriter::setActive(Active bit, bool value)
{
    const std::uint32_t word = m_key.folder_key_security_descriptor().active();
    descriptor().set_active(setBit(bit, word, value));
}

void FolderKeyWriter::setActiveRegion(const std::string &region)
{
    descriptor().set_active_region(region);
}

void FolderKeyWriter::setActiveFrom(const std::string &from)
{
    descriptor().set_active_from(from);
}

void FolderKeyWriter::setActiveTo(const std::string &to)
{
    descriptor().set_active_to(to);
}

void FolderKeyWriter::setAudit(Audit bit, bool value)
{
    const std::uint32_t word = m_key.folder_key_security_descriptor().audits();
    descriptor().set_audits(setBit(bit, word, value));
}

void FolderKeyWriter::setPassword(const std::string &password)
{
    descriptor().set_password(password);
}

void FolderKeyWriter::setPermission(Permission bit, bool value)
{
    const std::uint32_t word = m_key.folder_key_security_descriptor().permissions();
    descriptor().set_permissions(setBit(bit, word, value));
}

void FolderKeyWriter::setSessionDuration(int seconds)
{
    descriptor().set_session_duration(seconds);
}

void FolderKeyWriter::setExpirationDate(const std::string &date)
{
    descriptor().set_expiration_date(date);
}

void FolderKeyWriter::setExpirationAction(ExpirationAction action)
{
    descriptor().set_expiration_action(action);
}
