// Base of every component on the buses (view managers, the clock, the server
// gateway, the application component): it sends by emitting its signals and
// hears only the receive slots that a subclass overrides.
#pragma once

#include <QObject>

#include "gui/icomponent.h"

// Splits a component's traffic into three signals for sending and three slots for hearing, which
// share no state and are not wired to each other here. The join templates in componentjoin.h take
// these members by name, so their names and parameters must keep matching those of Connector. The
// slots are virtual, and a connection made to the base's slot still runs the subclass's override.
// QObject stays the first base because moc requires it.
class Component
    : public QObject
    , public IComponent
{
    Q_OBJECT

public:
    explicit Component(QObject *parent = nullptr);

signals:
    void deliverEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());
    // Carries the request's opcodes and text beside the answer, so a listener can tell what was
    // asked; error codes left out say NoEr.
    void deliverReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string());
    void deliverRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string());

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
};
