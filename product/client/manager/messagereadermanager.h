// The view manager of the message reader windows: it sits between the service bus and the
// executive bus. It takes a received message opened for reading (-43), whose one reader is to open or be
// raised, and the message of a deletion that was done, whose readers are to close.
#pragma once

#include "product/client/manager/messagewindowmanager.h"

class ApplicationComponent;

class MessageReaderManager : public MessageWindowManager
{
    Q_OBJECT

public:
    explicit MessageReaderManager(ApplicationComponent *component);

protected:
    void openWindow(const vuka::data::Message &message) override;
    void closeWindows(int messageId) override;

    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
