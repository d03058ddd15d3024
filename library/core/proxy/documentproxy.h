// The initialization modes of a new document record (see DocumentWriter).
#pragma once

#include "core/proxy/proxy.h"
#include "core/proxy/securitydescriptorproxy.h"

class DocumentProxy : public Proxy
{
public:
    enum Initialization
    {
        InitializationNone = SecurityDescriptorProxy::InitializationNone,
        InitializationNeverExpires = SecurityDescriptorProxy::InitializationNeverExpires,
        InitializationExpired = SecurityDescriptorProxy::InitializationExpired
    };

    ~DocumentProxy() override;
};
