// Names and numbers of the bit words of a document key (and of a document's
// own security descriptor, which uses the same permission bits).
#pragma once

#include "core/proxy/keyproxy.h"
#include "core/proxy/securitydescriptorproxy.h"

class DocumentKeyProxy : public KeyProxy
{
public:
    enum Permission
    {
        PermissionViewDocumentContents = 0,
        PermissionUpdateDocument = 1,
        PermissionReserved2 = 2,
        PermissionReserved3 = 3,
        PermissionReserved4 = 4,
        PermissionReserved5 = 5,
        PermissionSearchDocumentContents = 6,
        PermissionCopyDocumentContentsFromClipboard = 7,
        PermissionCopyDocumentContentsToClipboard = 8,
        PermissionExportDocumentContentsToTextFile = 9,
        PermissionExportDocumentContentsToPdfFile = 10,
        PermissionPrintDocumentContents = 11
    };

    enum Initialization
    {
        InitializationNone = SecurityDescriptorProxy::InitializationNone,
        InitializationNeverExpires = SecurityDescriptorProxy::InitializationNeverExpires,
        InitializationExpired = SecurityDescriptorProxy::InitializationExpired
    };

    // All twelve permission bits: what a new document grants its owner.
    static constexpr unsigned AllPermissionBits = 4095;
    static constexpr unsigned PermissionBitCount = 12;

    ~DocumentKeyProxy() override;
};
