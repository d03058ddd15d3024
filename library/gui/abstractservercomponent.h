// Base of the server gateway: a component that answers each request it serves
// with one exchange with the server, delivering the reply (or the error that
// stands for it) on the bus above before the request's emit returns.
#pragma once

#include "gui/component.h"

class AbstractServerComponent : public Component
{
    Q_OBJECT

public:
    explicit AbstractServerComponent(QObject *parent = nullptr);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;

protected:
    virtual void defaultRequestHandler(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                       const std::string &request);
};
