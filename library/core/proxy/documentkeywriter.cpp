/*
 * Writes fields straight into the caller's key, with no separate step to commit them. Assigning a
 * reader replaces everything, so it comes first and single changes follow, as when the new mark is
 * cleared on a fresh copy.
 */
#include "core/proxy/documentkeywriter.h"

#include "consistency.h"
#include "core/proxy/documentkeyreader.h"
#include "database/lib/dbtimestamp.h"

DocumentKeyWriter::DocumentKeyWriter(vuka::data::DocumentKey &key, Initialization)
    : KeyRecordWriter(key)
{
}

DocumentKeyWriter::~DocumentKeyWriter() = default;

DocumentKeyWriter &DocumentKeyWriter::operator=(const DocumentKeyReader &reader)
{
    // CopyFrom() clears the target first, so fields set earlier do not survive.
    record().CopyFrom(static_cast<const vuka::data::DocumentKey &>(reader));
    return *this;
}

void DocumentKeyWriter::setDocumentId(int id)
{
    // Creates the document sub-record if needed; a name already in it stays.
    record().mutable_document_key_document()->set_document_id(id);
}

void DocumentKeyWriter::setDocumentName(const std::string &name)
{
    record().mutable_document_key_document()->set_document_name(name);
}

void DocumentKeyWriter::setDocumentRevision(const std::string &revision)
{
    record().set_document_key_document_revision(revision);
}

void DocumentKeyWriter::setCreationDate(const std::string &date)
{
    const DbTimestamp dbTimestamp(date);
    if (!BRINDLEX_CHECK(dbTimestamp.isValid()))
        return;
    record().set_document_key_creation_date(dbTimestamp.toDbString());
}

void DocumentKeyWriter::setExpirationDate(const std::string &date)
{
    const DbTimestamp dbTimestamp(date);
    if (!BRINDLEX_CHECK(dbTimestamp.isValid()))
        return;
    // The parsed value is written, not the caller's text, so the stored form is uniform.
    descriptor().set_expiration_date(dbTimestamp.toDbString());
}

void DocumentKeyWriter::setExpirationAction(Action action)
{
    descriptor().set_expiration_action(action);
}
