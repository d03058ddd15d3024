// The view manager of the message browser windows: it sits between the service bus and the
// executive bus. It takes the received message of an open request (-43), which every open
// browser is to mark read. The browser window is not part of the client yet: until it is,
// nothing opens.
#pragma once

#include <optional>
#include <string>

#include "gui/abstractviewmanager.h"
#include "message3.pb.h"

class ApplicationComponent;

class MessageBrowserManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit MessageBrowserManager(ApplicationComponent *component);

    // (-43) The received message that the open browsers mark read; nothing
    // for an own message or a request that names none.
    std::optional<vuka::data::Message> handleOpenMessage(const std::string &request);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;

protected:
    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
