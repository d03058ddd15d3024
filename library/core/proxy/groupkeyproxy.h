// Root of the group-key reader; a group key has no bit word of its own.
#pragma once

class GroupKeyProxy
{
public:
    GroupKeyProxy() = default;
    virtual ~GroupKeyProxy();
};
