/*
 * Fills a new document with starting values so that each top-level field DocumentReader::isValid()
 * asks for is present. The constructor does all the work on the caller's record, and the caller
 * then replaces the null identifiers and empty texts.
 */
#include "core/proxy/documentwriter.h"

#include "core/proxy/documentkeyproxy.h"
#include "core/proxy/securitydescriptorwriter.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

#include <boost/date_time/posix_time/posix_time.hpp>

DocumentWriter::DocumentWriter(vuka::data::Document &document, Initialization initialization)
    : m_document(document)
{
    // Leaves an existing record untouched.
    if (initialization == InitializationNone)
        return;

    // One clock reading serves both dates, so a new document has equal creation and modification
    // times.
    const std::string now = DbTimestamp(boost::posix_time::microsec_clock::universal_time()).toDbString();
    vuka::data::SecurityDescriptor &descriptor = *m_document.mutable_document_security_descriptor();

    m_document.set_document_id(DbId::m_NullId);
    m_document.set_document_user_id(DbId::m_NullId);
    m_document.set_document_folder_id(DbId::m_NullId);
    m_document.set_document_name(std::string());
    m_document.set_document_description(std::string());
    m_document.set_document_properties(0);
    m_document.set_document_creation_date(now);
    m_document.set_document_modification_date(now);
    m_document.set_document_body(std::string());
    m_document.set_document_body_format(0);

    if (initialization == InitializationExpired) {
        // The temporary's constructor does the filling; the object itself is not needed
        // afterwards.
        SecurityDescriptorWriter(descriptor, SecurityDescriptorWriter::InitializationExpired);
    } else if (initialization == InitializationNeverExpires) {
        SecurityDescriptorWriter(descriptor, SecurityDescriptorWriter::InitializationNeverExpires);
        descriptor.set_active(DocumentKeyProxy::AllActiveBits);
        // Set after the descriptor writer has run, so these values stand; 4095 is bits 0 to 11 all
        // set.
        descriptor.set_permissions(DocumentKeyProxy::AllPermissionBits);
    }
}

DocumentWriter::~DocumentWriter() = default;
