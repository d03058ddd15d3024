// Bit numbers of a user's properties word.
#pragma once

#include "core/proxy/proxy.h"

class UserProxy : public Proxy
{
public:
    enum Property
    {
        PropertyMultiFactorAuthentication = 0,
        PropertyDocumentSharedNotifications = 1, // e-mail when a document is shared
        PropertyMessageReceivedNotifications = 2 // e-mail when a message is received
    };

    ~UserProxy() override;
};
