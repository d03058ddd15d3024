/*
 * Fills a security descriptor with defaults while the writer is being constructed. The writer
 * holds a reference, so the values land directly in the caller's record, which must outlive it.
 */
#include "core/proxy/securitydescriptorwriter.h"

#include "database/lib/dbtimestamp.h"

SecurityDescriptorWriter::SecurityDescriptorWriter(vuka::data::SecurityDescriptor &descriptor,
                                                   Initialization initialization)
    : m_descriptor(descriptor)
{
    // Returns before the first setter, so an existing descriptor keeps its contents.
    if (initialization == InitializationNone)
        return;

    // Zeros and empty texts are set explicitly, overwriting whatever the descriptor held.
    m_descriptor.set_active(0);
    m_descriptor.set_active_region(std::string());
    // The unrestricted daily window: start and end at the same time.
    m_descriptor.set_active_from(DbTimestamp::m_Midnight);
    m_descriptor.set_active_to(DbTimestamp::m_Midnight);
    m_descriptor.set_audits(0);
    m_descriptor.set_password(std::string());
    m_descriptor.set_permissions(0);
    m_descriptor.set_session_duration(0);
    m_descriptor.set_expiration_action(0);

    // The earliest timestamp stands for already expired, the latest for never expiring.
    if (initialization == InitializationExpired)
        m_descriptor.set_expiration_date(DbTimestamp(DbTimestamp::m_MinTimestamp).toDbString());
    else if (initialization == InitializationNeverExpires)
        m_descriptor.set_expiration_date(DbTimestamp(DbTimestamp::m_MaxTimestamp).toDbString());
}

SecurityDescriptorWriter::~SecurityDescriptorWriter() = default;
