// Read-only view over a document key: its fields with fixed values for absent
// ones, its bit words by name, and the texts the key lists show.
#pragma once

#include "core/proxy/documentkeyproxy.h"

#include "documentkey3.pb.h"

#include <cstdint>
#include <string>

class DocumentKeyReader : public DocumentKeyProxy
{
public:
    explicit DocumentKeyReader(const vuka::data::DocumentKey &key);
    ~DocumentKeyReader() override;

    operator const vuka::data::DocumentKey &() const { return m_key; }

    int documentId() const;
    std::string documentName() const;
    int userId() const;
    std::string userLastName() const;
    std::string userFirstName() const;
    std::string userMiddleName() const;
    int ownerId() const;
    std::string ownerLastName() const;
    std::string ownerFirstName() const;
    std::string ownerMiddleName() const;
    std::string description() const;
    std::uint32_t properties() const;
    bool property(Property bit) const;
    std::string creationDate() const;
    std::string documentRevision() const;

    bool active(Active bit) const;
    bool activeOnSunday() const { return active(ActiveOnSunday); }
    bool activeOnMonday() const { return active(ActiveOnMonday); }
    bool activeOnTuesday() const { return active(ActiveOnTuesday); }
    bool activeOnWednesday() const { return active(ActiveOnWednesday); }
    bool activeOnThursday() const { return active(ActiveOnThursday); }
    bool activeOnFriday() const { return active(ActiveOnFriday); }
    bool activeOnSaturday() const { return active(ActiveOnSaturday); }
    bool activeDuringJanuary() const { return active(ActiveDuringJanuary); }
    bool activeDuringFebruary() const { return active(ActiveDuringFebruary); }
    bool activeDuringMarch() const { return active(ActiveDuringMarch); }
    bool activeDuringApril() const { return active(ActiveDuringApril); }
    bool activeDuringMay() const { return active(ActiveDuringMay); }
    bool activeDuringJune() const { return active(ActiveDuringJune); }
    bool activeDuringJuly() const { return active(ActiveDuringJuly); }
    bool activeDuringAugust() const { return active(ActiveDuringAugust); }
    bool activeDuringSeptember() const { return active(ActiveDuringSeptember); }
    bool activeDuringOctober() const { return active(ActiveDuringOctober); }
    bool activeDuringNovember() const { return active(ActiveDuringNovember); }
    bool activeDuringDecember() const { return active(ActiveDuringDecember); }
    std::string activeFrom() const;
    std::string activeTo() const;
    std::string activeRegion() const;
    int sessionDuration() const;
    std::string expirationDate() const;
    std::string password() const;
    bool permission(Permission bit) const;
    bool audit(Audit bit) const;
    bool expirationAction(Action bit) const;

    bool activeDuringWeek() const;
    bool activeDuringYear() const;
    bool noPermissions() const;
    bool inactive() const;
    bool documentRevisionValid() const;

    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;
    std::string ownerDisplayName() const;
    std::string ownerDisplayNameAlphabetical() const;
    std::string activeHoursDisplay() const;
    std::string sessionDurationDisplay() const;
    std::string expirationDateDisplay() const;
    std::string creationDateDisplay() const;
    std::string documentRevisionDisplay() const;
    std::string documentRevisionToolTip() const;

private:
    const vuka::data::SecurityDescriptor *descriptor() const;

    const vuka::data::DocumentKey &m_key;
};

// Compares what a user can change in a key; the owner, properties, creation
// date, audits and expiration action take no part.
bool operator==(const DocumentKeyReader &left, const DocumentKeyReader &right);
bool operator!=(const DocumentKeyReader &left, const DocumentKeyReader &right);
