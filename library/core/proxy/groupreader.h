// Read-only view over a group record.
#pragma once

#include "core/proxy/groupproxy.h"
#include "database/lib/dbid.h"

#include "group3.pb.h"

#include <cstdint>
#include <string>

class GroupReader : public GroupProxy
{
public:
    explicit GroupReader(const vuka::data::Group &group);
    ~GroupReader() override;

    operator const vuka::data::Group &() const { return m_group; }

    DbId id() const;
    std::string name() const;
    std::string description() const;
    std::uint32_t properties() const;
    // Any bit number below 32; no bit has a name yet.
    bool property(unsigned bit) const;
    // ISO form; empty when absent or not a valid timestamp.
    std::string creationDate() const;
    // Display form; empty when absent or not a valid timestamp.
    std::string creationDateDisplay() const;

private:
    const vuka::data::Group &m_group;
};
