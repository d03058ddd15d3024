/*
 * Reads a group record in place. Plain fields pass through as stored, while the creation date is
 * parsed on each call and given in ISO or display form.
 */
#include "core/proxy/groupreader.h"

#include "database/lib/dbtimestamp.h"

// Keeps a reference only, so the group must outlive the reader.
GroupReader::GroupReader(const vuka::data::Group &group)
    : m_group(group)
{
}

GroupReader::~GroupReader() = default;

DbId GroupReader::id() const
{
    // A group without an identifier gets the null id, not the protobuf default.
    return DbId(m_group.has_group_id() ? m_group.group_id() : DbId::m_NullId);
}

std::string GroupReader::name() const
{
    return m_group.group_name();
}

std::string GroupReader::description() const
{
    return m_group.group_description();
}

std::uint32_t GroupReader::properties() const
{
    return m_group.group_properties();
}

bool GroupReader::property(unsigned bit) const
{
    return getBit(bit, m_group.group_properties());
}

std::string GroupReader::creationDate() const
{
    if (!m_group.has_group_creation_date())
        return std::string();
    // A stored date that does not parse to a valid timestamp reads the same as an absent one:
    // empty.
    const DbTimestamp timestamp(m_group.group_creation_date());
    return timestamp.isValid() ? timestamp.toIsoString() : std::string();
}

std::string GroupReader::creationDateDisplay() const
{
    if (!m_group.has_group_creation_date())
        return std::string();
    const DbTimestamp timestamp(m_group.group_creation_date());
    return timestamp.isValid() ? timestamp.toDisplayString() : std::string();
}
