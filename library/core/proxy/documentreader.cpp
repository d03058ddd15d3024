/*
 * Checks field presence in a document and its security descriptor, working on the caller's record
 * by reference, so that record must outlive the reader.
 */
#include "core/proxy/documentreader.h"

DocumentReader::DocumentReader(const vuka::data::Document &document)
    : m_document(document)
{
}

DocumentReader::~DocumentReader() = default;

bool DocumentReader::isValid() const
{
    const vuka::data::Document &d = m_document;
    // Presence is enough: an empty name or body that was set explicitly passes.
    if (!d.has_document_user_id() || !d.has_document_folder_id() || !d.has_document_name() ||
        !d.has_document_description() || !d.has_document_properties() || !d.has_document_creation_date() ||
        !d.has_document_modification_date() || !d.has_document_body() || !d.has_document_body_format() ||
        !d.has_document_security_descriptor())
        return false;
    // Read only once the descriptor is known to be present.
    const vuka::data::SecurityDescriptor &s = d.document_security_descriptor();
    return s.has_active() && s.has_active_region() && s.has_active_from() && s.has_active_to() &&
           s.has_audits() && s.has_permissions() && s.has_session_duration() && s.has_expiration_date() &&
           s.has_expiration_action();
}
