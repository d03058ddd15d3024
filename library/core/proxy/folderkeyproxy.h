// Names and numbers of the bit words of a folder key (and of a folder's own
// security descriptor, which uses the same permission bits).
#pragma once

#include "core/proxy/keyproxy.h"

class FolderKeyProxy : public KeyProxy
{
public:
    enum Permission
    {
        PermissionViewFolderContents = 0,
        PermissionReserved1 = 1,
        PermissionReserved2 = 2,
        PermissionReserved3 = 3,
        PermissionReserved4 = 4,
        PermissionReserved5 = 5,
        PermissionSearchFolderContents = 6
    };

    // The argument type of the folder-key writer's expiration action.
    enum ExpirationAction
    {
        ExpirationActionDefault = 0
    };

    // All seven permission bits: what a new folder grants its owner.
    static constexpr unsigned AllPermissionBits = 127;
    static constexpr unsigned PermissionBitCount = 7;

    ~FolderKeyProxy() override;
};
