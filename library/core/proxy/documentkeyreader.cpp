#include "core/proxy/documentkeyreader.h"

#include "consistency.h"
#include "core/proxy/keyreader.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

namespace {

// The order in which permission bits are tested and compared.
const DocumentKeyProxy::Permission PermissionOrder[] = {
    DocumentKeyProxy::PermissionViewDocumentContents,
    DocumentKeyProxy::PermissionReserved2,
    DocumentKeyProxy::PermissionReserved3,
    DocumentKeyProxy::PermissionReserved4,
    DocumentKeyProxy::PermissionReserved5,
    DocumentKeyProxy::PermissionExportDocumentContentsToTextFile,
    DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile,
    DocumentKeyProxy::PermissionPrintDocumentContents,
    DocumentKeyProxy::PermissionUpdateDocument,
    DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard,
    DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard,
    DocumentKeyProxy::PermissionSearchDocumentContents,
};

} // namespace

DocumentKeyReader::DocumentKeyReader(const vuka::data::DocumentKey &key)
    : m_key(key)
{
}

DocumentKeyReader::~DocumentKeyReader() = default;

const vuka::data::SecurityDescriptor *DocumentKeyReader::descriptor() const
{
    return m_key.has_document_key_security_descriptor() ? &m_key.document_key_security_descriptor() : nullptr;
}

int DocumentKeyReader::documentId() const
{
    if (!m_key.has_document_key_document() || !m_key.document_key_document().has_document_id())
        return DbId::m_NullId;
    return m_key.document_key_document().document_id();
}

std::string DocumentKeyReader::documentName() const
{
    return m_key.has_document_key_document() ? m_key.document_key_document().document_name() : std::string();
}

int DocumentKeyReader::userId() const
{
    if (!m_key.has_document_key_user() || !m_key.document_key_user().has_user_id())
        return DbId::m_NullId;
    return m_key.document_key_user().user_id();
}

std::string DocumentKeyReader::userLastName() const
{
    return m_key.has_document_key_user() ? m_key.document_key_user().user_last_name() : std::string();
}

std::string DocumentKeyReader::userFirstName() const
{
    return m_key.has_document_key_user() ? m_key.document_key_user().user_first_name() : std::string();
}

std::string DocumentKeyReader::userMiddleName() const
{
    return m_key.has_document_key_user() ? m_key.document_key_user().user_middle_name() : std::string();
}

int DocumentKeyReader::ownerId() const
{
    if (!m_key.has_document_key_owner() || !m_key.document_key_owner().has_user_id())
        return DbId::m_NullId;
    return m_key.document_key_owner().user_id();
}

std::string DocumentKeyReader::ownerLastName() const
{
    return m_key.has_document_key_owner() ? m_key.document_key_owner().user_last_name() : std::string();
}

std::string DocumentKeyReader::ownerFirstName() const
{
    return m_key.has_document_key_owner() ? m_key.document_key_owner().user_first_name() : std::string();
}

std::string DocumentKeyReader::ownerMiddleName() const
{
    return m_key.has_document_key_owner() ? m_key.document_key_owner().user_middle_name() : std::string();
}

std::string DocumentKeyReader::description() const
{
    return m_key.document_key_description();
}

std::uint32_t DocumentKeyReader::properties() const
{
    return m_key.document_key_properties();
}

bool DocumentKeyReader::property(Property bit) const
{
    return m_key.has_document_key_properties() && getBit(bit, m_key.document_key_properties());
}

std::string DocumentKeyReader::creationDate() const
{
    return m_key.document_key_creation_date();
}

std::string DocumentKeyReader::documentRevision() const
{
    return m_key.document_key_document_revision();
}

bool DocumentKeyReader::active(Active bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_active() && getBit(bit, d->active());
}

std::string DocumentKeyReader::activeFrom() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->active_from() : std::string();
}

std::string DocumentKeyReader::activeTo() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->active_to() : std::string();
}

std::string DocumentKeyReader::activeRegion() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->active_region() : std::string();
}

int DocumentKeyReader::sessionDuration() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->session_duration() : 0;
}

std::string DocumentKeyReader::expirationDate() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->expiration_date() : std::string();
}

std::string DocumentKeyReader::password() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->password() : std::string();
}

bool DocumentKeyReader::permission(Permission bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_permissions() && getBit(bit, d->permissions());
}

bool DocumentKeyReader::audit(Audit bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_audits() && getBit(bit, d->audits());
}

bool DocumentKeyReader::expirationAction(Action bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_expiration_action() && getBit(bit, d->expiration_action());
}

bool DocumentKeyReader::activeDuringWeek() const
{
    for (unsigned day = 0; day < 7; ++day)
        if (active(static_cast<Active>(FirstWeekdayBit + day)))
            return true;
    return false;
}

bool DocumentKeyReader::activeDuringYear() const
{
    for (unsigned month = 0; month < 12; ++month)
        if (active(static_cast<Active>(FirstMonthBit + month)))
            return true;
    return false;
}

bool DocumentKeyReader::noPermissions() const
{
    for (Permission bit : PermissionOrder)
        if (permission(bit))
            return false;
    return true;
}

bool DocumentKeyReader::inactive() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return !d || !d->has_active() || !active(ActiveMaster) || !activeDuringWeek() || !activeDuringYear() ||
           noPermissions();
}

bool DocumentKeyReader::documentRevisionValid() const
{
    return m_key.has_document_key_document_revision() &&
           !DbTimestamp(m_key.document_key_document_revision()).isMaxTimestamp();
}

std::string DocumentKeyReader::userDisplayName() const
{
    return FormatDisplayName(userLastName(), userFirstName(), userMiddleName());
}

std::string DocumentKeyReader::userDisplayNameAlphabetical() const
{
    return FormatDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
}

std::string DocumentKeyReader::ownerDisplayName() const
{
    return FormatDisplayName(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string DocumentKeyReader::ownerDisplayNameAlphabetical() const
{
    return FormatDisplayNameAlphabetical(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string DocumentKeyReader::activeHoursDisplay() const
{
    return keytext::ActiveHours(activeFrom(), activeTo());
}

std::string DocumentKeyReader::sessionDurationDisplay() const
{
    return keytext::SessionDuration(sessionDuration());
}

std::string DocumentKeyReader::expirationDateDisplay() const
{
    const std::string stored = expirationDate();
    if (stored.empty())
        return std::string();
    const DbTimestamp timestamp(stored);
    if (!BRINDLEX_CHECK(timestamp.isValid()))
        return std::string();
    return keytext::LocalDisplayString(stored);
}

std::string DocumentKeyReader::creationDateDisplay() const
{
    return keytext::LocalDisplayString(creationDate());
}

std::string DocumentKeyReader::documentRevisionDisplay() const
{
    if (!documentRevisionValid())
        return std::string();
    return keytext::LocalRfcString(documentRevision());
}

std::string DocumentKeyReader::documentRevisionToolTip() const
{
    if (!documentRevisionValid())
        return std::string();
    return keytext::LocalDisplayString(documentRevision());
}

bool operator==(const DocumentKeyReader &left, const DocumentKeyReader &right)
{
    if (left.documentId() != right.documentId() || left.userId() != right.userId() ||
        left.userLastName() != right.userLastName() || left.userFirstName() != right.userFirstName() ||
        left.userMiddleName() != right.userMiddleName() ||
        left.userDisplayName() != right.userDisplayName() ||
        left.userDisplayNameAlphabetical() != right.userDisplayNameAlphabetical() ||
        left.description() != right.description() || left.documentName() != right.documentName() ||
        left.active(DocumentKeyProxy::ActiveMaster) != right.active(DocumentKeyProxy::ActiveMaster))
        return false;
    for (unsigned day = 0; day < 7; ++day) {
        const auto bit = static_cast<DocumentKeyProxy::Active>(DocumentKeyProxy::FirstWeekdayBit + day);
        if (left.active(bit) != right.active(bit))
            return false;
    }
    for (unsigned month = 0; month < 12; ++month) {
        const auto bit = static_cast<DocumentKeyProxy::Active>(DocumentKeyProxy::FirstMonthBit + month);
        if (left.active(bit) != right.active(bit))
            return false;
    }
    if (left.activeFrom() != right.activeFrom() || left.activeTo() != right.activeTo() ||
        left.activeRegion() != right.activeRegion() || left.sessionDuration() != right.sessionDuration() ||
        left.expirationDate() != right.expirationDate() || left.password() != right.password())
        return false;
    for (DocumentKeyProxy::Permission bit : PermissionOrder)
        if (left.permission(bit) != right.permission(bit))
            return false;
    return left.documentRevision() == right.documentRevision();
}

bool operator!=(const DocumentKeyReader &left, const DocumentKeyReader &right)
{
    return !(left == right);
}
