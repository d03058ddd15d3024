/*
 * Reads a group key in place through its group and user sub-records, and builds display texts from
 * the stored fields on each call. Nothing is cached, so a change to the underlying key shows in
 * the next call. Absent identifiers become the null id, while absent texts come back empty.
 */
#include "core/proxy/groupkeyreader.h"

#include "core/proxy/keyreader.h"
#include "database/lib/dbid.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <exception>
#include <locale>
#include <sstream>

namespace {
const char *const DateFormat = "%Y-%m-%d";
} // namespace

// Keeps a reference, not a copy: the key must outlive this reader.
GroupKeyReader::GroupKeyReader(const vuka::data::GroupKey &groupKey)
    : m_groupKey(groupKey)
{
}

GroupKeyReader::~GroupKeyReader() = default;

int GroupKeyReader::groupId() const
{
    if (!m_groupKey.has_group_key_group() || !m_groupKey.group_key_group().has_group_id())
        return DbId::m_NullId;
    return m_groupKey.group_key_group().group_id();
}

std::string GroupKeyReader::groupName() const
{
    // No presence test is needed: protobuf answers for an absent group with its default instance,
    // whose name is empty.
    return m_groupKey.group_key_group().group_name();
}

int GroupKeyReader::userId() const
{
    if (!m_groupKey.has_group_key_user() || !m_groupKey.group_key_user().has_user_id())
        return DbId::m_NullId;
    return m_groupKey.group_key_user().user_id();
}

std::string GroupKeyReader::userLastName() const
{
    return m_groupKey.group_key_user().user_last_name();
}

std::string GroupKeyReader::userFirstName() const
{
    return m_groupKey.group_key_user().user_first_name();
}

std::string GroupKeyReader::userMiddleName() const
{
    return m_groupKey.group_key_user().user_middle_name();
}

std::string GroupKeyReader::userDisplayName() const
{
    // The helper takes the last name first. Without a last or a first name the result is empty,
    // even if the other names are set.
    return FormatDisplayName(userLastName(), userFirstName(), userMiddleName());
}

std::string GroupKeyReader::userDisplayNameAlphabetical() const
{
    return FormatDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
}

std::string GroupKeyReader::description() const
{
    return m_groupKey.group_key_description();
}

std::string GroupKeyReader::creationDate() const
{
    return m_groupKey.group_key_creation_date();
}

std::string GroupKeyReader::creationDateDisplay() const
{
    const std::string stored = creationDate();
    // An absent date returns here, so the parser below never sees an empty text.
    if (stored.empty())
        return std::string();
    boost::gregorian::date date;
    try {
        date = boost::gregorian::from_string(stored);
    } catch (const std::exception &) {
        // A list entry with an unreadable date shows none rather than
        // failing the whole list.
        return std::string();
    }
    std::ostringstream stream;
    // The locale owns the facet and deletes it with its last copy, so there is no delete here.
    // Building on the classic locale keeps the output independent of the user's settings: 5 March
    // 2024 gives 2024-03-05.
    stream.imbue(std::locale(std::locale::classic(), new boost::gregorian::date_facet(DateFormat)));
    stream << date;
    return stream.str();
}

bool operator==(const GroupKeyReader &left, const GroupKeyReader &right)
{
    // The creation date takes no part, so two keys that differ only there are equal. The display
    // names follow from the three names compared before them.
    return left.groupId() == right.groupId() && left.userId() == right.userId() &&
           left.userLastName() == right.userLastName() && left.userFirstName() == right.userFirstName() &&
           left.userMiddleName() == right.userMiddleName() &&
           left.userDisplayName() == right.userDisplayName() &&
           left.userDisplayNameAlphabetical() == right.userDisplayNameAlphabetical() &&
           left.description() == right.description() && left.groupName() == right.groupName();
}

bool operator!=(const GroupKeyReader &left, const GroupKeyReader &right)
{
    return !(left == right);
}
