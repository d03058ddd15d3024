// Joins the service bus (below) to the executive bus (above): repeats requests
// down and replies and events up, and is the one place where the client's
// audit events are raised on the way.
#pragma once

#include "gui/abstractservicerouter.h"

class ServiceRouter : public AbstractServiceRouter
{
    Q_OBJECT

public:
    explicit ServiceRouter(QObject *parent = nullptr);

public slots:
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
};
