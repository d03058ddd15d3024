// Mutable view over a document key: sets each field and each bit by name,
// creating the sub-records a field lives in, before the key is sent.
#pragma once

#include "core/proxy/documentkeyproxy.h"

#include "documentkey3.pb.h"

#include <cstdint>
#include <string>

class DocumentKeyReader;

class DocumentKeyWriter : public DocumentKeyProxy
{
public:
    // The initialization mode is accepted for symmetry with the other writers
    // and leaves the key as it is: the callers set every field themselves.
    DocumentKeyWriter(vuka::data::DocumentKey &key, Initialization initialization);
    ~DocumentKeyWriter() override;

    // Replaces the whole key by a copy of the reader's key.
    DocumentKeyWriter &operator=(const DocumentKeyReader &reader);

    void setDocumentId(int id);
    void setDocumentName(const std::string &name);
    void setUserId(int id);
    void setUserLastName(const std::string &name);
    void setUserFirstName(const std::string &name);
    void setUserMiddleName(const std::string &name);
    void setDescription(const std::string &description);
    void setProperty(Property bit, bool value);
    void setProperties(std::uint32_t properties);
    void setDocumentRevision(const std::string &revision);
    // Stored in the database form; a text that is not a timestamp leaves the key unchanged.
    void setCreationDate(const std::string &date);

    void setActive(Active bit, bool value);
    void setActiveDuringJanuary(bool value) { setActive(ActiveDuringJanuary, value); }
    void setActiveDuringFebruary(bool value) { setActive(ActiveDuringFebruary, value); }
    void setActiveDuringMarch(bool value) { setActive(ActiveDuringMarch, value); }
    void setActiveDuringApril(bool value) { setActive(ActiveDuringApril, value); }
    void setActiveDuringMay(bool value) { setActive(ActiveDuringMay, value); }
    void setActiveDuringJune(bool value) { setActive(ActiveDuringJune, value); }
    void setActiveDuringJuly(bool value) { setActive(ActiveDuringJuly, value); }
    void setActiveDuringAugust(bool value) { setActive(ActiveDuringAugust, value); }
    void setActiveDuringSeptember(bool value) { setActive(ActiveDuringSeptember, value); }
    void setActiveDuringOctober(bool value) { setActive(ActiveDuringOctober, value); }
    void setActiveDuringNovember(bool value) { setActive(ActiveDuringNovember, value); }
    void setActiveDuringDecember(bool value) { setActive(ActiveDuringDecember, value); }
    void setActiveOnSunday(bool value) { setActive(ActiveOnSunday, value); }
    void setActiveOnMonday(bool value) { setActive(ActiveOnMonday, value); }
    void setActiveOnTuesday(bool value) { setActive(ActiveOnTuesday, value); }
    void setActiveOnWednesday(bool value) { setActive(ActiveOnWednesday, value); }
    void setActiveOnThursday(bool value) { setActive(ActiveOnThursday, value); }
    void setActiveOnFriday(bool value) { setActive(ActiveOnFriday, value); }
    void setActiveOnSaturday(bool value) { setActive(ActiveOnSaturday, value); }
    void setActiveRegion(const std::string &region);
    void setActiveFrom(const std::string &from);
    void setActiveTo(const std::string &to);
    void setAudit(Audit bit, bool value);
    // The encoded passcode record, or the empty text for no passcode.
    void setPassword(const std::string &password);
    void setPermission(Permission bit, bool value);
    void setSessionDuration(int seconds);
    // Stored in the database form; a text that is not a timestamp leaves the key unchanged.
    void setExpirationDate(const std::string &date);
    void setExpirationAction(Action action);

private:
    vuka::data::SecurityDescriptor &descriptor();

    vuka::data::DocumentKey &m_key;
};
