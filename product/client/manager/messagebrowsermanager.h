// The view manager of the message browser windows: it sits between the service bus and the
// executive bus and joins each window it opens to the executive bus. Every request -29 opens
// a new browser. A received message opened for reading (-43) is shown read in every open
// browser; one of them marks it read on the server, once.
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

    void handleNewMessageBrowser();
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
