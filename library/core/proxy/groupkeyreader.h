// Read-only view over a group key (one group joined with one user): the
// group, the user's names and display names, and the creation date.
#pragma once

#include "core/proxy/groupkeyproxy.h"

#include "groupkey3.pb.h"

#include <string>

class GroupKeyReader : public GroupKeyProxy
{
public:
    explicit GroupKeyReader(const vuka::data::GroupKey &groupKey);
    ~GroupKeyReader() override;

    operator const vuka::data::GroupKey &() const { return m_groupKey; }

    int groupId() const;
    std::string groupName() const;
    int userId() const;
    std::string userLastName() const;
    std::string userFirstName() const;
    std::string userMiddleName() const;
    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;
    std::string description() const;
    std::string creationDate() const;
    // The date part alone, "%Y-%m-%d"; empty when absent or not a date.
    std::string creationDateDisplay() const;

private:
    const vuka::data::GroupKey &m_groupKey;
};

bool operator==(const GroupKeyReader &left, const GroupKeyReader &right);
bool operator!=(const GroupKeyReader &left, const GroupKeyReader &right);
