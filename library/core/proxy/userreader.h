// Read-only view over a user record: its fields, properties and the display
// names the message windows and the group browser show.
#pragma once

#include "core/proxy/userproxy.h"
#include "database/lib/dbid.h"

#include "user3.pb.h"

#include <cstdint>
#include <string>

class UserReader : public UserProxy
{
public:
    explicit UserReader(const vuka::data::User &user);
    ~UserReader() override;

    operator const vuka::data::User &() const { return m_user; }

    DbId id() const;
    DbId groupId() const;
    std::string userName() const;
    std::string lastName() const;
    std::string firstName() const;
    std::string middleName() const;
    std::string description() const;
    std::string emailAddress() const;
    std::uint32_t properties() const;
    bool property(Property bit) const;
    // ISO form; empty when absent or not a valid timestamp.
    std::string creationDate() const;
    // Display form; empty when absent or not a valid timestamp.
    std::string creationDateDisplay() const;
    // Built from the names that are present, even when empty.
    std::string displayName() const;
    std::string displayNameAlphabetical() const;
    // Identifier and group set, first and last name not empty.
    bool isValid() const;

private:
    const vuka::data::User &m_user;
};
