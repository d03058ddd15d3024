/*
 * Writes into a user record held by reference, so an accepted value lands in the caller's record
 * at once and the record must outlive the writer. Identifiers and required texts are checked first
 * and a refused one returns before the record is touched; the other fields are stored as given.
 */
#include "core/proxy/userwriter.h"

#include "consistency.h"
#include "database/lib/dbid.h"

UserWriter::UserWriter(vuka::data::User &user)
    : m_user(user)
{
}

UserWriter::~UserWriter() = default;

// The checked expressions keep the spelling their log lines are known by.
// clang-format off

void UserWriter::setId(int id)
{
    const DbId dbId(id);
    // Only the smallest int counts as null; 0 and other negative numbers pass.
    if (!BRINDLEX_CHECK(! dbId.null()))
        return;
    m_user.set_user_id(id);
}

void UserWriter::setGroupId(int id)
{
    const DbId dbId(id);
    if (!BRINDLEX_CHECK(! dbId.null()))
        return;
    m_user.set_user_group_id(id);
}

void UserWriter::setName(const std::string &name)
{
    if (!BRINDLEX_CHECK(! name.empty()))
        return;
    m_user.set_user_name(name);
}

void UserWriter::setLastName(const std::string &name)
{
    if (!BRINDLEX_CHECK(! name.empty()))
        return;
    m_user.set_user_last_name(name);
}

void UserWriter::setFirstName(const std::string &name)
{
    if (!BRINDLEX_CHECK(! name.empty()))
        return;
    m_user.set_user_first_name(name);
}

// clang-format on

void UserWriter::setMiddleName(const std::string &name)
{
    // An empty name is stored too and counts as present, which is what UserReader's display names
    // go by.
    m_user.set_user_middle_name(name);
}

void UserWriter::setDescription(const std::string &description)
{
    m_user.set_user_description(description);
}

// clang-format off
void UserWriter::setEmailAddress(const std::string &address)
{
    if (!BRINDLEX_CHECK(! address.empty()))
        return;
    m_user.set_user_email_address(address);
}

// clang-format on

void UserWriter::setProperties(std::uint32_t properties)
{
    m_user.set_user_properties(properties);
}

void UserWriter::setProperty(Property bit, bool value)
{
    // Starts from the word already in the record, so a setProperties call made afterwards replaces
    // the bit set here.
    m_user.set_user_properties(setBit(bit, m_user.user_properties(), value));
}
