// The initialization modes of a new folder record (see FolderWriter).
#pragma once

#include "core/proxy/proxy.h"
#include "core/proxy/securitydescriptorproxy.h"

class FolderProxy : public Proxy
{
public:
    enum Initialization
    {
        InitializationNone = SecurityDescriptorProxy::InitializationNone,
        InitializationNeverExpires = SecurityDescriptorProxy::InitializationNeverExpires,
        InitializationExpired = SecurityDescriptorProxy::InitializationExpired
    };

    ~FolderProxy() override;
};
