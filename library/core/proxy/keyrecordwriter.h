// What the document-key and folder-key writers set alike, written once over
// the record's fields (DocumentKeyFields, FolderKeyFields): the grantee, the
// description, the properties and the security descriptor.
#pragma once

#include "core/proxy/keyproxy.h"

#include "securitydescriptor3.pb.h"
#include "user3.pb.h"

#include <cstdint>
#include <string>

// Writes straight into the caller's record through the static functions of Fields, with no buffer
// and no final commit step. Setters for the grantee and the descriptor go through the mutable
// accessors, which create the sub-record when it is missing. The bit setters read the old word,
// change one bit with setBit and store the whole word back, so they can be called in any order.
// Setters that take a whole word or text replace what was there.
template <class Fields>
class KeyRecordWriter : public Fields::Proxy
{
public:
    using Record = typename Fields::Record;
    using Permission = typename Fields::Proxy::Permission;

    ~KeyRecordWriter() override = default;

    // Creates the grantee if there is none, so the record has a user from then on, even if only
    // the identifier was given.
    void setUserId(int id) { Fields::mutableUser(m_key)->set_user_id(id); }
    void setUserLastName(const std::string &name) { Fields::mutableUser(m_key)->set_user_last_name(name); }
    void setUserFirstName(const std::string &name) { Fields::mutableUser(m_key)->set_user_first_name(name); }
    void setUserMiddleName(const std::string &name)
    {
        Fields::mutableUser(m_key)->set_user_middle_name(name);
    }
    void setDescription(const std::string &description) { Fields::setDescription(m_key, description); }
    // Other bits keep their values: with a word of 4, setting bit 0 gives 5, and clearing bit 2
    // gives 0.
    void setProperty(KeyProxy::Property bit, bool value)
    {
        Fields::setProperties(m_key, this->setBit(bit, Fields::properties(m_key), value));
    }
    // Replaces the whole word, so bits set earlier through setProperty() are lost unless they are
    // in the new value.
    void setProperties(std::uint32_t properties) { Fields::setProperties(m_key, properties); }

    // An absent word reads as 0 through the generated getter, so the bit
    // setters need no presence test of their own.
    void setActive(KeyProxy::Active bit, bool value)
    {
        // The old word is read through the const accessor, and the descriptor is created only for
        // the store. Clearing a bit on a record without a descriptor still leaves a present word
        // of 0.
        const std::uint32_t word = this->setBit(bit, Fields::descriptor(m_key).active(), value);
        descriptor().set_active(word);
    }
    void setActiveDuringJanuary(bool value) { setActive(KeyProxy::ActiveDuringJanuary, value); }
    void setActiveDuringFebruary(bool value) { setActive(KeyProxy::ActiveDuringFebruary, value); }
    void setActiveDuringMarch(bool value) { setActive(KeyProxy::ActiveDuringMarch, value); }
    void setActiveDuringApril(bool value) { setActive(KeyProxy::ActiveDuringApril, value); }
    void setActiveDuringMay(bool value) { setActive(KeyProxy::ActiveDuringMay, value); }
    void setActiveDuringJune(bool value) { setActive(KeyProxy::ActiveDuringJune, value); }
    void setActiveDuringJuly(bool value) { setActive(KeyProxy::ActiveDuringJuly, value); }
    void setActiveDuringAugust(bool value) { setActive(KeyProxy::ActiveDuringAugust, value); }
    void setActiveDuringSeptember(bool value) { setActive(KeyProxy::ActiveDuringSeptember, value); }
    void setActiveDuringOctober(bool value) { setActive(KeyProxy::ActiveDuringOctober, value); }
    void setActiveDuringNovember(bool value) { setActive(KeyProxy::ActiveDuringNovember, value); }
    void setActiveDuringDecember(bool value) { setActive(KeyProxy::ActiveDuringDecember, value); }
    void setActiveOnSunday(bool value) { setActive(KeyProxy::ActiveOnSunday, value); }
    void setActiveOnMonday(bool value) { setActive(KeyProxy::ActiveOnMonday, value); }
    void setActiveOnTuesday(bool value) { setActive(KeyProxy::ActiveOnTuesday, value); }
    void setActiveOnWednesday(bool value) { setActive(KeyProxy::ActiveOnWednesday, value); }
    void setActiveOnThursday(bool value) { setActive(KeyProxy::ActiveOnThursday, value); }
    void setActiveOnFriday(bool value) { setActive(KeyProxy::ActiveOnFriday, value); }
    void setActiveOnSaturday(bool value) { setActive(KeyProxy::ActiveOnSaturday, value); }
    void setActiveRegion(const std::string &region) { descriptor().set_active_region(region); }
    void setActiveFrom(const std::string &from) { descriptor().set_active_from(from); }
    void setActiveTo(const std::string &to) { descriptor().set_active_to(to); }
    void setAudit(KeyProxy::Audit bit, bool value)
    {
        // Follows the same read, change and store steps as setActive(), on the audits word.
        const std::uint32_t word = this->setBit(bit, Fields::descriptor(m_key).audits(), value);
        descriptor().set_audits(word);
    }
    // The encoded passcode record, or the empty text for no passcode.
    void setPassword(const std::string &password) { descriptor().set_password(password); }
    void setPermission(Permission bit, bool value)
    {
        // One permission changes and the others stay as granted.
        const std::uint32_t word = this->setBit(bit, Fields::descriptor(m_key).permissions(), value);
        descriptor().set_permissions(word);
    }
    // Stored as given, with no range check.
    void setSessionDuration(int seconds) { descriptor().set_session_duration(seconds); }

protected:
    // Writes nothing by itself: fields that no setter touches stay absent, unlike in
    // MessageWriter, whose constructors fill in defaults.
    explicit KeyRecordWriter(Record &key)
        : m_key(key)
    {
    }

    // Lets a derived writer reach the fields that differ between the kinds of key.
    Record &record() { return m_key; }
    // Made on first use, like every sub-record a setter writes into.
    vuka::data::SecurityDescriptor &descriptor() { return *Fields::mutableDescriptor(m_key); }

private:
    // Not owned; the record must outlive the writer.
    Record &m_key;
};
