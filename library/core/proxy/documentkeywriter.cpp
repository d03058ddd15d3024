#include "core/proxy/documentkeywriter.h"

#include "consistency.h"
#include "core/proxy/documentkeyreader.h"
#include "database/lib/dbtimestamp.h"

DocumentKeyWriter::DocumentKeyWriter(vuka::data::DocumentKey &key, Initialization)
    : m_key(key)
{
}

DocumentKeyWriter::~DocumentKeyWriter() = default;

DocumentKeyWriter &DocumentKeyWriter::operator=(const DocumentKeyReader &reader)
{
    m_key.CopyFrom(static_cast<const vuka::data::DocumentKey &>(reader));
    return *this;
}

vuka::data::SecurityDescriptor &DocumentKeyWriter::descriptor()
{
    return *m_key.mutable_document_key_security_descriptor();
}

void DocumentKeyWriter::setDocumentId(int id)
{
    m_key.mutable_document_key_document()->set_document_id(id);
}

void DocumentKeyWriter::setDocumentName(const std::string &name)
{
    m_key.mutable_document_key_document()->set_document_name(name);
}

void DocumentKeyWriter::setUserId(int id)
{
    m_key.mutable_document_key_user()->set_user_id(id);
}

void DocumentKeyWriter::setUserLastName(const std::string &name)
{
    m_key.mutable_document_key_user()->set_user_last_name(name);
}

void DocumentKeyWriter::setUserFirstName(const std::string &name)
{
    m_key.mutable_document_key_user()->set_user_first_name(name);
}

void DocumentKeyWriter::setUserMiddleName(const std::string &name)
{
    m_key.mutable_document_key_user()->set_user_middle_name(name);
}

void DocumentKeyWriter::setDescription(const std::string &description)
{
    m_key.set_document_key_description(description);
}

void DocumentKeyWriter::setProperty(Property bit, bool value)
{
    m_key.set_document_key_properties(setBit(bit, m_key.document_key_properties(), value));
}

void DocumentKeyWriter::setProperties(std::uint32_t properties)
{
    m_key.set_document_key_properties(properties);
}

void DocumentKeyWriter::setDocumentRevision(const std::string &revision)
{
    m_key.set_document_key_document_revision(revision);
}

void DocumentKeyWriter::setCreationDate(const std::string &date)
{
    const DbTimestamp dbTimestamp(date);
    if (!BRINDLEX_CHECK(dbTimestamp.isValid()))
        return;
    m_key.set_document_key_creation_date(dbTimestamp.toDbString());
}

// An absent word reads as 0 through the generated getter, so the bit setters
// need no presence test of their own.
void DocumentKeyWriter::setActive(Active bit, bool value)
{
    const std::uint32_t word = m_key.document_key_security_descriptor().active();
    descriptor().set_active(setBit(bit, word, value));
}

void DocumentKeyWriter::setActiveRegion(const std::string &region)
{
    descriptor().set_active_region(region);
}

void DocumentKeyWriter::setActiveFrom(const std::string &from)
{
    descriptor().set_active_from(from);
}

void DocumentKeyWriter::setActiveTo(const std::string &to)
{
    descriptor().set_active_to(to);
}

void DocumentKeyWriter::setAudit(Audit bit, bool value)
{
    const std::uint32_t word = m_key.document_key_security_descriptor().audits();
    descriptor().set_audits(setBit(bit, word, value));
}

void DocumentKeyWriter::setPassword(const std::string &password)
{
    descriptor().set_password(password);
}

void DocumentKeyWriter::setPermission(Permission bit, bool value)
{
    const std::uint32_t word = m_key.document_key_security_descriptor().permissions();
    descriptor().set_permissions(setBit(bit, word, value));
}

void DocumentKeyWriter::setSessionDuration(int seconds)
{
    descriptor().set_session_duration(seconds);
}

void DocumentKeyWriter::setExpirationDate(const std::string &date)
{
    const DbTimestamp dbTimestamp(date);
    if (!BRINDLEX_CHECK(dbTimestamp.isValid()))
        return;
    descriptor().set_expiration_date(dbTimestamp.toDbString());
}

void DocumentKeyWriter::setExpirationAction(Action action)
{
    descriptor().set_expiration_action(action);
}
