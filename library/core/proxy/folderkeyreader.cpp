#include "core/proxy/folderkeyreader.h"

#include "consistency.h"
#include "core/proxy/keyreader.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"

namespace {

// The order in which permission bits are tested and compared.
const FolderKeyProxy::Permission PermissionOrder[] = {
    FolderKeyProxy::PermissionViewFolderContents,
    FolderKeyProxy::PermissionReserved1,
    FolderKeyProxy::PermissionReserved2,
    FolderKeyProxy::PermissionReserved3,
    FolderKeyProxy::PermissionReserved4,
    FolderKeyProxy::PermissionReserved5,
    FolderKeyProxy::PermissionSearchFolderContents,
};

} // namespace

FolderKeyReader::FolderKeyReader(const vuka::data::FolderKey &key)
    : m_key(key)
{
}

FolderKeyReader::~FolderKeyReader() = default;

const vuka::data::SecurityDescriptor *FolderKeyReader::descriptor() const
{
    return m_key.has_folder_key_security_descriptor() ? &m_key.folder_key_security_descriptor() : nullptr;
}

int FolderKeyReader::folderId() const
{
    if (!m_key.has_folder_key_folder() || !m_key.folder_key_folder().has_folder_id())
        return DbId::m_NullId;
    return m_key.folder_key_folder().folder_id();
}

std::string FolderKeyReader::folderName() const
{
    return m_key.has_folder_key_folder() ? m_key.folder_key_folder().folder_name() : std::string();
}

int FolderKeyReader::userId() const
{
    if (!m_key.has_folder_key_user() || !m_key.folder_key_user().has_user_id())
        return DbId::m_NullId;
    return m_key.folder_key_user().user_id();
}

std::string FolderKeyReader::userLastName() const
{
    return m_key.has_folder_key_user() ? m_key.folder_key_user().user_last_name() : std::string();
}

std::string FolderKeyReader::userFirstName() const
{
    return m_key.has_folder_key_user() ? m_key.folder_key_user().user_first_name() : std::string();
}

std::string FolderKeyReader::userMiddleName() const
{
    return m_key.has_folder_key_user() ? m_key.folder_key_user().user_middle_name() : std::string();
}

int FolderKeyReader::ownerId() const
{
    if (!m_key.has_folder_key_owner() || !m_key.folder_key_owner().has_user_id())
        return DbId::m_NullId;
    return m_key.folder_key_owner().user_id();
}

std::string FolderKeyReader::ownerLastName() const
{
    return m_key.has_folder_key_owner() ? m_key.folder_key_owner().user_last_name() : std::string();
}

std::string FolderKeyReader::ownerFirstName() const
{
    return m_key.has_folder_key_owner() ? m_key.folder_key_owner().user_first_name() : std::string();
}

std::string FolderKeyReader::ownerMiddleName() const
{
    return m_key.has_folder_key_owner() ? m_key.folder_key_owner().user_middle_name() : std::string();
}

std::string FolderKeyReader::description() const
{
    return m_key.folder_key_description();
}

std::uint32_t FolderKeyReader::properties() const
{
    return m_key.folder_key_properties();
}

bool FolderKeyReader::property(Property bit) const
{
    return m_key.has_folder_key_properties() && getBit(bit, m_key.folder_key_properties());
}

std::string FolderKeyReader::creationDate() const
{
    return m_key.folder_key_creation_date();
}

bool FolderKeyReader::active(Active bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_active() && getBit(bit, d->active());
}

std::string FolderKeyReader::activeFrom() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->active_from() : std::string();
}

std::string FolderKeyReader::activeTo() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->active_to() : std::string();
}

std::string FolderKeyReader::activeRegion() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->active_region() : std::string();
}

int FolderKeyReader::sessionDuration() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->session_duration() : 0;
}

std::string FolderKeyReader::expirationDate() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->expiration_date() : std::string();
}

std::string FolderKeyReader::password() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d ? d->password() : std::string();
}

bool FolderKeyReader::permission(Permission bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_permissions() && getBit(bit, d->permissions());
}

bool FolderKeyReader::audit(Audit bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_audits() && getBit(bit, d->audits());
}

bool FolderKeyReader::expirationAction(Action bit) const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return d && d->has_expiration_action() && getBit(bit, d->expiration_action());
}

bool FolderKeyReader::activeDuringWeek() const
{
    for (unsigned day = 0; day < 7; ++day)
        if (active(static_cast<Active>(FirstWeekdayBit + day)))
            return true;
    return false;
}

bool FolderKeyReader::activeDuringYear() const
{
    for (unsigned month = 0; month < 12; ++month)
        if (active(static_cast<Active>(FirstMonthBit + month)))
            return true;
    return false;
}

bool FolderKeyReader::noPermissions() const
{
    for (Permission bit : PermissionOrder)
        if (permission(bit))
            return false;
    return true;
}

bool FolderKeyReader::inactive() const
{
    const vuka::data::SecurityDescriptor *d = descriptor();
    return !d || !d->has_active() || !active(ActiveMaster) || !activeDuringWeek() || !activeDuringYear() ||
           noPermissions();
}

std::string FolderKeyReader::userDisplayName() const
{
    return FormatDisplayName(userLastName(), userFirstName(), userMiddleName());
}

std::string FolderKeyReader::userDisplayNameAlphabetical() const
{
    return FormatDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
}

std::string FolderKeyReader::ownerDisplayName() const
{
    return FormatDisplayName(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string FolderKeyReader::ownerDisplayNameAlphabetical() const
{
    return FormatDisplayNameAlphabetical(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string FolderKeyReader::activeHoursDisplay() const
{
    return keytext::ActiveHours(activeFrom(), activeTo());
}

std::string FolderKeyReader::sessionDurationDisplay() const
{
    return keytext::SessionDuration(sessionDuration());
}

std::string FolderKeyReader::expirationDateDisplay() const
{
    const std::string stored = expirationDate();
    if (stored.empty())
        return std::string();
    const DbTimestamp timestamp(stored);
    if (!BRINDLEX_CHECK(timestamp.isValid()))
        return std::string();
    return keytext::LocalRfcString(stored);
}

std::string FolderKeyReader::creationDateDisplay() const
{
    return keytext::LocalDisplayString(creationDate());
}

bool operator==(const FolderKeyReader &left, const FolderKeyReader &right)
{
    if (left.folderId() != right.folderId() || left.userId() != right.userId() ||
        left.userLastName() != right.userLastName() || left.userFirstName() != right.userFirstName() ||
        left.userMiddleName() != right.userMiddleName() ||
        left.userDisplayName() != right.userDisplayName() ||
        left.userDisplayNameAlphabetical() != right.userDisplayNameAlphabetical() ||
        left.description() != right.description() || left.folderName() != right.folderName() ||
        left.active(FolderKeyProxy::ActiveMaster) != right.active(FolderKeyProxy::ActiveMaster))
        return false;
    for (unsigned day = 0; day < 7; ++day) {
        const auto bit = static_cast<FolderKeyProxy::Active>(FolderKeyProxy::FirstWeekdayBit + day);
        if (left.active(bit) != right.active(bit))
            return false;
    }
    for (unsigned month = 0; month < 12; ++month) {
        const auto bit = static_cast<FolderKeyProxy::Active>(FolderKeyProxy::FirstMonthBit + month);
        if (left.active(bit) != right.active(bit))
            return false;
    }
    if (left.activeFrom() != right.activeFrom() || left.activeTo() != right.activeTo() ||
        left.activeRegion() != right.activeRegion() || left.sessionDuration() != right.sessionDuration() ||
        left.expirationDate() != right.expirationDate() || left.password() != right.password())
        return false;
    for (FolderKeyProxy::Permission bit : PermissionOrder)
        if (left.permission(bit) != right.permission(bit))
            return false;
    return true;
}

bool operator!=(const FolderKeyReader &left, const FolderKeyReader &right)
{
    return !(left == right);
}
