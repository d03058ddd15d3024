// The bit numbers that document keys and folder keys share: the active word,
// the audits word and the expiration action.
#pragma once

#include "core/proxy/proxy.h"

class KeyProxy : public Proxy
{
public:
    // Bits of the security descriptor's active word. The month bit of month m
    // (1 = January) is bit m, the weekday bit of day d (0 = Sunday) bit 13 + d.
    enum Active
    {
        ActiveMaster = 0,
        ActiveDuringJanuary = 1,
        ActiveDuringFebruary = 2,
        ActiveDuringMarch = 3,
        ActiveDuringApril = 4,
        ActiveDuringMay = 5,
        ActiveDuringJune = 6,
        ActiveDuringJuly = 7,
        ActiveDuringAugust = 8,
        ActiveDuringSeptember = 9,
        ActiveDuringOctober = 10,
        ActiveDuringNovember = 11,
        ActiveDuringDecember = 12,
        ActiveOnSunday = 13,
        ActiveOnMonday = 14,
        ActiveOnTuesday = 15,
        ActiveOnWednesday = 16,
        ActiveOnThursday = 17,
        ActiveOnFriday = 18,
        ActiveOnSaturday = 19
    };

    // Bits of the audits word: bit s writes audit records of severity s, bit
    // 10 + s adds the event details to them.
    enum Audit
    {
        AuditSeverity1 = 1,
        AuditSeverity2 = 2,
        AuditSeverity3 = 3,
        AuditSeverity4 = 4,
        AuditSeverity5 = 5,
        AuditSeverity6 = 6,
        AuditSeverity7 = 7,
        AuditSeverity8 = 8,
        AuditSeverity9 = 9,
        AuditSeverity10 = 10,
        AuditDetailsSeverity1 = 11,
        AuditDetailsSeverity2 = 12,
        AuditDetailsSeverity3 = 13,
        AuditDetailsSeverity4 = 14,
        AuditDetailsSeverity5 = 15,
        AuditDetailsSeverity6 = 16,
        AuditDetailsSeverity7 = 17,
        AuditDetailsSeverity8 = 18,
        AuditDetailsSeverity9 = 19,
        AuditDetailsSeverity10 = 20
    };

    // Bits of the key properties word.
    enum Property
    {
        PropertyNew = 0 // granted and not opened yet
    };

    // The only expiration action the client writes.
    enum Action
    {
        ActionDefault = 0
    };

    // The active word with all twenty bits set: active at all times.
    static constexpr unsigned AllActiveBits = 0xFFFFF;
    static constexpr unsigned FirstMonthBit = ActiveDuringJanuary;
    static constexpr unsigned FirstWeekdayBit = ActiveOnSunday;

    ~KeyProxy() override;
};
