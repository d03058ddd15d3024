// The audit record as this client writes it: its vendor, product and version,
// and the server connection and session it worked through. Base of the reply
// and request audit events; also the translation context of the field labels.
#pragma once

#include <functional>
#include <string>

#include "gui/log/logevent.h"

class ClientLogEvent : public LogEvent
{
    Q_OBJECT

public:
    // The address text of a server name, or the empty text when it does not resolve.
    using Resolver = std::function<std::string(const std::string &serverName, int serverPort)>;

    explicit ClientLogEvent(QObject *parent = nullptr);
    ~ClientLogEvent() override;

    // The English text of a field label, looked up in this class's context.
    static std::string label(const char *key);

    // The server's address, resolved once per server name and then kept: a
    // lookup on every audited reply would stall the user-interface thread.
    static std::string serverAddress(const std::string &serverName, int serverPort);
    // The resolver through ACE, in whichever family the system yields first.
    static std::string resolve(const std::string &serverName, int serverPort);
    // Lets a test count or pin the lookups; an empty resolver restores ACE's.
    // Either way the kept addresses are forgotten.
    static void setResolver(Resolver resolver);
};
