// The ways a new security descriptor is filled, and the equality of two
// descriptors that the keyring windows use to spot an edited key.
#pragma once

#include "core/proxy/proxy.h"

#include "securitydescriptor3.pb.h"

class SecurityDescriptorProxy : public Proxy
{
public:
    enum Initialization
    {
        InitializationNone = 0,
        InitializationNeverExpires = 1,
        InitializationExpired = 2
    };

    ~SecurityDescriptorProxy() override;
};

// Field by field; an absent field compares as its default (0, empty text).
bool operator==(const vuka::data::SecurityDescriptor &left, const vuka::data::SecurityDescriptor &right);
bool operator!=(const vuka::data::SecurityDescriptor &left, const vuka::data::SecurityDescriptor &right);
