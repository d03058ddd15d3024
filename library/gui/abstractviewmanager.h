// Base of the view managers: components between the service bus and the
// executive bus that open, raise and close windows. A reply is split here,
// once, into success (processReply) and failure (processError).
#pragma once

#include "gui/component.h"

class AbstractViewManager : public Component
{
    Q_OBJECT

public:
    explicit AbstractViewManager(QObject *parent = nullptr);

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    virtual void processReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = common::Opcode::Default,
                              const std::string &request = std::string(),
                              const std::string &reply = std::string());
    virtual void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                              const std::string &request, const common::Ercode majorErcode,
                              const common::Ercode minorErcode, const std::string &reply);
};
