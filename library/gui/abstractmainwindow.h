// Base of every window: a QMainWindow that hears the executive bus below it
// and sends its requests into it. A reply is split here, once, into success
// (processReply) and failure (processError).
#pragma once

#include <QMainWindow>

#include "gui/icomponent.h"

class AbstractMainWindow
    : public QMainWindow
    , public IComponent
{
    Q_OBJECT

public:
    explicit AbstractMainWindow(QWidget *parent = nullptr);

signals:
    void deliverRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string());
    void deliverReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string());
    void deliverEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    virtual void processReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = common::Opcode::Default,
                              const std::string &request = std::string(),
                              const std::string &reply = std::string());
    virtual void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                              const std::string &request, const common::Ercode majorErcode,
                              const common::Ercode minorErcode, const std::string &reply);
};
