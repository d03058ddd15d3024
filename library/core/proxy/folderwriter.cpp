/*
 * Fills a folder record with starting values while the writer is constructed; the object has no
 * further work afterwards. Plain fields are set first, then the security descriptor according to
 * the mode.
 */
#include "core/proxy/folderwriter.h"

#include "core/proxy/folderkeyproxy.h"
#include "core/proxy/securitydescriptorwriter.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

#include <boost/date_time/posix_time/posix_time.hpp>

FolderWriter::FolderWriter(vuka::data::Folder &folder, Initialization initialization)
    : m_folder(folder)
{
    // Leaves the record untouched, without even creating a descriptor.
    if (initialization == InitializationNone)
        return;

    const std::string now = DbTimestamp(boost::posix_time::microsec_clock::universal_time()).toDbString();
    vuka::data::SecurityDescriptor &descriptor = *m_folder.mutable_folder_security_descriptor();

    m_folder.set_folder_id(DbId::m_NullId);
    m_folder.set_folder_user_id(DbId::m_NullId);
    m_folder.set_folder_parent_id(DbId::m_NullId);
    m_folder.set_folder_name(std::string());
    m_folder.set_folder_description(std::string());
    m_folder.set_folder_properties(0);
    m_folder.set_folder_creation_date(now);

    if (initialization == InitializationExpired) {
        // The unnamed writer lives for this statement only; its constructor does the work on the
        // descriptor.
        SecurityDescriptorWriter(descriptor, SecurityDescriptorWriter::InitializationExpired);
    } else if (initialization == InitializationNeverExpires) {
        SecurityDescriptorWriter(descriptor, SecurityDescriptorWriter::InitializationNeverExpires);
        // Set after the descriptor writer has run, so these words are the final ones: all twenty
        // active bits, and 127 for folder permission bits 0 to 6.
        descriptor.set_active(FolderKeyProxy::AllActiveBits);
        descriptor.set_permissions(FolderKeyProxy::AllPermissionBits);
    }
}

FolderWriter::~FolderWriter() = default;
