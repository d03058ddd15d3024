// The condition word of a key validator: one bit per failed condition, zero
// when the key may be used now. The key openers and the document browser's
// key items test these values.
#pragma once

#include <cstdint>

class KeyConditions
{
public:
    enum Condition : std::uint64_t
    {
        ConditionNotActive = 0x01,
        ConditionNotActiveMonth = 0x02,
        ConditionNotActiveDay = 0x04,
        ConditionNotActiveNow = 0x08,
        // 0x10 is kept free.
        ConditionHasExpiredDate = 0x20,
        ConditionViewPermissionDenied = 0x40
    };
};
