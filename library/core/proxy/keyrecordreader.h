// What the document-key and folder-key readers read alike, written once over
// the record's fields (DocumentKeyFields, FolderKeyFields): the grantee and
// owner, the descriptor's words and texts, and the texts the key lists show.
#pragma once

#include "core/proxy/keyproxy.h"
#include "core/proxy/keyreader.h"
#include "database/lib/dbid.h"

#include "securitydescriptor3.pb.h"
#include "user3.pb.h"

#include <cstdint>
#include <string>

// Reads a key record through the static accessors of Fields, so one body serves each record type
// that supplies them. Only a reference to the record is kept and nothing is cached, so a getter
// shows the record as it stands at the call. The private helpers user(), owner() and descriptor()
// turn a missing sub-record into a null pointer, and the getters above them turn that into an
// empty text, 0, false or the null identifier. Single-bit tests sit at the next level, and
// summaries such as inactive() and the free function EqualGrants are built from those tests.
template <class Fields>
class KeyRecordReader : public Fields::Proxy
{
public:
    using Record = typename Fields::Record;
    using Permission = typename Fields::Proxy::Permission;

    ~KeyRecordReader() override = default;

    // Hands out the wrapped record itself, not a copy, so the result is good only while that
    // record lives.
    operator const Record &() const { return m_key; }

    int userId() const { return personId(user()); }
    std::string userLastName() const { return user() ? user()->user_last_name() : std::string(); }
    std::string userFirstName() const { return user() ? user()->user_first_name() : std::string(); }
    std::string userMiddleName() const { return user() ? user()->user_middle_name() : std::string(); }
    int ownerId() const { return personId(owner()); }
    std::string ownerLastName() const { return owner() ? owner()->user_last_name() : std::string(); }
    std::string ownerFirstName() const { return owner() ? owner()->user_first_name() : std::string(); }
    std::string ownerMiddleName() const { return owner() ? owner()->user_middle_name() : std::string(); }
    std::string description() const { return Fields::description(m_key); }
    std::uint32_t properties() const { return Fields::properties(m_key); }
    // A record without a properties word answers false for any bit.
    bool property(KeyProxy::Property bit) const
    {
        return Fields::hasProperties(m_key) && this->getBit(bit, Fields::properties(m_key));
    }
    std::string creationDate() const { return Fields::creationDate(m_key); }

    // Descriptor, word and bit must all be there. A key whose active word was never set therefore
    // reads the same as one with every bit off.
    bool active(KeyProxy::Active bit) const
    {
        const vuka::data::SecurityDescriptor *d = descriptor();
        return d && d->has_active() && this->getBit(bit, d->active());
    }
    bool activeOnSunday() const { return active(KeyProxy::ActiveOnSunday); }
    bool activeOnMonday() const { return active(KeyProxy::ActiveOnMonday); }
    bool activeOnTuesday() const { return active(KeyProxy::ActiveOnTuesday); }
    bool activeOnWednesday() const { return active(KeyProxy::ActiveOnWednesday); }
    bool activeOnThursday() const { return active(KeyProxy::ActiveOnThursday); }
    bool activeOnFriday() const { return active(KeyProxy::ActiveOnFriday); }
    bool activeOnSaturday() const { return active(KeyProxy::ActiveOnSaturday); }
    bool activeDuringJanuary() const { return active(KeyProxy::ActiveDuringJanuary); }
    bool activeDuringFebruary() const { return active(KeyProxy::ActiveDuringFebruary); }
    bool activeDuringMarch() const { return active(KeyProxy::ActiveDuringMarch); }
    bool activeDuringApril() const { return active(KeyProxy::ActiveDuringApril); }
    bool activeDuringMay() const { return active(KeyProxy::ActiveDuringMay); }
    bool activeDuringJune() const { return active(KeyProxy::ActiveDuringJune); }
    bool activeDuringJuly() const { return active(KeyProxy::ActiveDuringJuly); }
    bool activeDuringAugust() const { return active(KeyProxy::ActiveDuringAugust); }
    bool activeDuringSeptember() const { return active(KeyProxy::ActiveDuringSeptember); }
    bool activeDuringOctober() const { return active(KeyProxy::ActiveDuringOctober); }
    bool activeDuringNovember() const { return active(KeyProxy::ActiveDuringNovember); }
    bool activeDuringDecember() const { return active(KeyProxy::ActiveDuringDecember); }
    std::string activeFrom() const { return descriptor() ? descriptor()->active_from() : std::string(); }
    std::string activeTo() const { return descriptor() ? descriptor()->active_to() : std::string(); }
    std::string activeRegion() const { return descriptor() ? descriptor()->active_region() : std::string(); }
    // A missing descriptor also gives 0, so a caller cannot tell it from a stored duration of 0.
    int sessionDuration() const { return descriptor() ? descriptor()->session_duration() : 0; }
    std::string expirationDate() const
    {
        return descriptor() ? descriptor()->expiration_date() : std::string();
    }
    std::string password() const { return descriptor() ? descriptor()->password() : std::string(); }
    bool permission(Permission bit) const
    {
        const vuka::data::SecurityDescriptor *d = descriptor();
        return d && d->has_permissions() && this->getBit(bit, d->permissions());
    }
    bool audit(KeyProxy::Audit bit) const
    {
        const vuka::data::SecurityDescriptor *d = descriptor();
        return d && d->has_audits() && this->getBit(bit, d->audits());
    }
    bool expirationAction(KeyProxy::Action bit) const
    {
        const vuka::data::SecurityDescriptor *d = descriptor();
        return d && d->has_expiration_action() && this->getBit(bit, d->expiration_action());
    }

    // One set weekday is enough; this does not ask for all seven.
    bool activeDuringWeek() const { return anyActive(KeyProxy::FirstWeekdayBit, 7); }
    bool activeDuringYear() const { return anyActive(KeyProxy::FirstMonthBit, 12); }
    // Also true when the descriptor or its permissions word is missing, because permission() then
    // answers false for each bit.
    bool noPermissions() const
    {
        for (unsigned bit = 0; bit < Fields::Proxy::PermissionBitCount; ++bit)
            if (permission(static_cast<Permission>(bit)))
                return false;
        return true;
    }
    // Tells whether the key could never be usable as configured, without looking at the clock, the
    // daily hours or the expiration date. With the master bit, Monday and March set and one
    // permission granted it is false, even on a Tuesday in June; take that permission away and it
    // turns true.
    bool inactive() const
    {
        const vuka::data::SecurityDescriptor *d = descriptor();
        // The null test has to stay first, since the next operand dereferences d.
        return !d || !d->has_active() || !active(KeyProxy::ActiveMaster) || !activeDuringWeek() ||
               !activeDuringYear() || noPermissions();
    }

    // Without a grantee the formatter is given three empty parts; the same holds for the owner's
    // names below.
    std::string userDisplayName() const
    {
        return FormatDisplayName(userLastName(), userFirstName(), userMiddleName());
    }
    std::string userDisplayNameAlphabetical() const
    {
        return FormatDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
    }
    std::string ownerDisplayName() const
    {
        return FormatDisplayName(ownerLastName(), ownerFirstName(), ownerMiddleName());
    }
    std::string ownerDisplayNameAlphabetical() const
    {
        return FormatDisplayNameAlphabetical(ownerLastName(), ownerFirstName(), ownerMiddleName());
    }
    std::string activeHoursDisplay() const { return keytext::ActiveHours(activeFrom(), activeTo()); }
    std::string sessionDurationDisplay() const { return keytext::SessionDuration(sessionDuration()); }
    std::string creationDateDisplay() const { return keytext::LocalDisplayString(creationDate()); }

protected:
    // Stores the reference only, so a derived reader must not be built over a temporary record.
    explicit KeyRecordReader(const Record &key)
        : m_key(key)
    {
    }

    const Record &record() const { return m_key; }

private:
    // A missing person and a person without an identifier both give m_NullId. The generated getter
    // alone would give 0, which is not the null identifier.
    static int personId(const vuka::data::User *person)
    {
        return person && person->has_user_id() ? person->user_id() : DbId::m_NullId;
    }

    // The pointer leads into the record, so it must not be kept across a change to the record.
    const vuka::data::User *user() const { return Fields::hasUser(m_key) ? &Fields::user(m_key) : nullptr; }
    const vuka::data::User *owner() const
    {
        return Fields::hasOwner(m_key) ? &Fields::owner(m_key) : nullptr;
    }
    const vuka::data::SecurityDescriptor *descriptor() const
    {
        return Fields::hasDescriptor(m_key) ? &Fields::descriptor(m_key) : nullptr;
    }

    // The range is half open: a first bit of FirstMonthBit and a count of 12 test FirstMonthBit up
    // to FirstMonthBit + 11. A count of 0 gives false.
    bool anyActive(unsigned firstBit, unsigned count) const
    {
        for (unsigned bit = firstBit; bit < firstBit + count; ++bit)
            if (active(static_cast<KeyProxy::Active>(bit)))
                return true;
        return false;
    }

    // Not owned; the record must outlive the reader.
    const Record &m_key;
};

// The part of a key's equality that both kinds share: the grantee, the
// description, the active bits, the descriptor's texts and every permission
// bit. The owner, properties, creation date, audits and expiration action
// take no part.
template <class Fields>
bool EqualGrants(const KeyRecordReader<Fields> &left, const KeyRecordReader<Fields> &right)
{
    // The getters flatten absence, so a key with no grantee equals one whose grantee has no
    // identifier and empty names.
    if (left.userId() != right.userId() || left.userLastName() != right.userLastName() ||
        left.userFirstName() != right.userFirstName() || left.userMiddleName() != right.userMiddleName() ||
        left.userDisplayName() != right.userDisplayName() ||
        left.userDisplayNameAlphabetical() != right.userDisplayNameAlphabetical() ||
        left.description() != right.description())
        return false;
    // Counts through the enumerators, both ends included, so the values from ActiveMaster to
    // ActiveOnSaturday must stay contiguous. A bit added above ActiveOnSaturday would go
    // uncompared.
    for (unsigned bit = KeyProxy::ActiveMaster; bit <= KeyProxy::ActiveOnSaturday; ++bit) {
        const auto active = static_cast<KeyProxy::Active>(bit);
        if (left.active(active) != right.active(active))
            return false;
    }
    // Dates and hours are compared as stored texts, so two spellings of the same moment count as
    // different.
    if (left.activeFrom() != right.activeFrom() || left.activeTo() != right.activeTo() ||
        left.activeRegion() != right.activeRegion() || left.sessionDuration() != right.sessionDuration() ||
        left.expirationDate() != right.expirationDate() || left.password() != right.password())
        return false;
    using Permission = typename KeyRecordReader<Fields>::Permission;
    // Both sides have the same Fields and so the same permission numbering. A missing word equals
    // a word of 0.
    for (unsigned bit = 0; bit < Fields::Proxy::PermissionBitCount; ++bit)
        if (left.permission(static_cast<Permission>(bit)) != right.permission(static_cast<Permission>(bit)))
            return false;
    return true;
}
