// Bit numbers of a group's properties word; no bit has a meaning in the
// client yet, so any number below 32 may be asked for.
#pragma once

#include "core/proxy/proxy.h"

class GroupProxy : public Proxy
{
public:
    enum Property : unsigned
    {
    };

    ~GroupProxy() override;
};
