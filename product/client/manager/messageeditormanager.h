// The view manager of the message editor windows: it sits between the service bus and the
// executive bus. It takes an own message opened for editing (-41), whose one editor is to open or be raised,
// and the message of a deletion that was done, whose editors are to close.
#pragma once

#include "product/client/manager/messagewindowmanager.h"

class ApplicationComponent;

class MessageEditorManager : public MessageWindowManager
{
    Q_OBJECT

public:
    explicit MessageEditorManager(ApplicationComponent *component);

protected:
    void openWindow(const vuka::data::Message &message) override;
    void closeWindows(int messageId) override;

    // The parent, not owned; its executive bus is where windows are joined.
    ApplicationComponent *m_component;
};
