// Names and numbers of a message's permission word, given by the sender to
// every addressee, and of the body formats.
#pragma once

#include "core/proxy/proxy.h"

class MessageProxy : public Proxy
{
public:
    enum Permission
    {
        PermissionViewMessageContents = 0,
        PermissionReserved1 = 1,
        PermissionReserved2 = 2,
        PermissionCopyMessageContentsToClipboard = 3,
        PermissionExportMessageContentsToTextFile = 4,
        PermissionExportMessageContentsToPdfFile = 5,
        PermissionPrintMessageContents = 6,
        PermissionSearchMessageContents = 7,
        PermissionReply = 8,
        PermissionReplyToAll = 9,
        PermissionForwardToOthers = 10
    };

    enum TextFormat
    {
        TextFormatHtml = 0
    };

    ~MessageProxy() override;
};
