// A bus: every message it hears it repeats, unchanged, to everyone listening,
// in the order they were joined. Routers are connectors joined between two
// buses, so they carry requests down and replies and events up.
#pragma once

#include <QObject>

#include "gui/icomponent.h"

// A message enters through a receive slot and leaves through the deliver signal of the same kind,
// so the class needs no list of listeners: Qt's connections are that list. Between two buses,
// joinBetween wires events and replies from the bus below to the one above, and requests the other
// way. No kind is wired both ways, so a router does not send a message back to the bus it came
// from.
class Connector
    : public QObject
    , public IComponent
{
    Q_OBJECT

public:
    explicit Connector(QObject *parent = nullptr);

signals:
    // The default arguments repeat those of Component and of the slots below; C++ takes them from
    // the static type at the call, so they must change together.
    void deliverEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());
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
