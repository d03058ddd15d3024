/*
 * Reads a user record through a reference taken at construction, so the record must outlive the
 * reader and later changes to it show at once. Absent identifiers come out as the null identifier,
 * and the creation date is parsed anew by DbTimestamp on each call. The display names and the
 * validity test build on the plain getters.
 */
#include "core/proxy/userreader.h"

#include "database/lib/dbtimestamp.h"

UserReader::UserReader(const vuka::data::User &user)
    : m_user(user)
{
}

UserReader::~UserReader() = default;

DbId UserReader::id() const
{
    // An unset field would read as 0, which can be an ordinary identifier, so absence is turned
    // into the null value.
    return DbId(m_user.has_user_id() ? m_user.user_id() : DbId::m_NullId);
}

DbId UserReader::groupId() const
{
    return DbId(m_user.has_user_group_id() ? m_user.user_group_id() : DbId::m_NullId);
}

std::string UserReader::userName() const
{
    return m_user.user_name();
}

std::string UserReader::lastName() const
{
    return m_user.user_last_name();
}

std::string UserReader::firstName() const
{
    return m_user.user_first_name();
}

std::string UserReader::middleName() const
{
    return m_user.user_middle_name();
}

std::string UserReader::description() const
{
    return m_user.user_description();
}

std::string UserReader::emailAddress() const
{
    return m_user.user_email_address();
}

std::uint32_t UserReader::properties() const
{
    return m_user.user_properties();
}

bool UserReader::property(Property bit) const
{
    return getBit(bit, m_user.user_properties());
}

std::string UserReader::creationDate() const
{
    if (!m_user.has_user_creation_date())
        return std::string();
    const DbTimestamp timestamp(m_user.user_creation_date());
    // The text is UTC and ends in Z: "2024-03-05 10:20:30" becomes "20240305T102030Z".
    return timestamp.isValid() ? timestamp.toIsoString() : std::string();
}

std::string UserReader::creationDateDisplay() const
{
    if (!m_user.has_user_creation_date())
        return std::string();
    const DbTimestamp timestamp(m_user.user_creation_date());
    // Stays in UTC as well, with no shift to the local zone: "20240305T102030Z" becomes
    // "2024-03-05 10:20:30".
    return timestamp.isValid() ? timestamp.toDisplayString() : std::string();
}

// Unlike the key readers, presence decides here, not content.
std::string UserReader::displayName() const
{
    if (!m_user.has_user_last_name() || !m_user.has_user_first_name())
        return std::string();
    if (m_user.has_user_middle_name())
        return firstName() + ' ' + middleName() + ' ' + lastName();
    return firstName() + ' ' + lastName();
}

std::string UserReader::displayNameAlphabetical() const
{
    if (!m_user.has_user_last_name() || !m_user.has_user_first_name())
        return std::string();
    // Joined directly: a list names every addressee of every row this way.
    if (m_user.has_user_middle_name())
        return lastName() + ", " + firstName() + ' ' + middleName();
    // Last name first, so that sorting the texts sorts by family name: "Lee, Ann", or "Lee, Ann
    // May" with a middle name.
    return lastName() + ", " + firstName();
}

bool UserReader::isValid() const
{
    return !id().null() && !groupId().null() && !lastName().empty() && !firstName().empty();
}
