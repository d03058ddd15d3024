// Gives the security descriptor of a new document or folder its defaults:
// nothing active, nothing granted, and a never-expiring or expired date.
#pragma once

#include "core/proxy/securitydescriptorproxy.h"

class SecurityDescriptorWriter : public SecurityDescriptorProxy
{
public:
    SecurityDescriptorWriter(vuka::data::SecurityDescriptor &descriptor, Initialization initialization);
    ~SecurityDescriptorWriter() override;

private:
    vuka::data::SecurityDescriptor &m_descriptor;
};
