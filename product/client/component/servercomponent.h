// The server gateway: the one component on the service bus that talks to the
// server. It serves the server operations the windows send on the bus, with
// handlers of its own for the log-on, which installs the session, and for the
// message update, which stamps the modification time.
#pragma once

#include "gui/abstractservercomponent.h"

class ServerComponent : public AbstractServerComponent
{
    Q_OBJECT

public:
    explicit ServerComponent(QObject *parent = nullptr);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;

public:
    void authenticateUserRequestHandler(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                        const std::string &request);
    void updateMessageRequestHandler(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     const std::string &request);
};
