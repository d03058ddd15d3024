// The application's component tree: the three buses with their routers and
// the server gateway (from the base), the minute clock and the eleven view
// managers, joined so that windows hear every reply before any manager does.
// Created by main(); it announces the start, on which the console opens, and
// starts the clock, which it stops again when destroyed.
#pragma once

#include "product/client/abstractapplicationcomponent.h"
#include "product/client/component/executiveconnector.h"
#include "product/client/component/servercomponent.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/component/servicerouter.h"
#include "product/client/component/systemconnector.h"
#include "product/client/component/systemrouter.h"

class ClockComponent;
class ConsoleManager;
class UserGroupBrowserManager;
class DocumentBrowserManager;
class DocumentEditorManager;
class FolderKeyringManager;
class DocumentKeyringManager;
class DocumentKeysManager;
class FolderKeysManager;
class MessageBrowserManager;
class MessageEditorManager;
class MessageReaderManager;

using ApplicationComponentBase =
    AbstractApplicationComponent<SystemConnector, SystemRouter, ServerComponent, ServiceConnector,
                                 ServiceRouter, ExecutiveConnector>;

class ApplicationComponent : public ApplicationComponentBase
{
    Q_OBJECT

public:
    explicit ApplicationComponent(QObject *parent = nullptr);
    ~ApplicationComponent() override;

    bool connectClockComponent();

    // Writes the settings the session changed and tells the user, in one
    // box, when they could not be saved. main() calls it once the main loop
    // has ended and the windows have kept their geometry.
    static void tellSettingsNotSaved();

    // For tests that watch the buses from outside.
    SystemConnector *getSystemConnector() const { return m_systemConnector; }
    ServiceConnector *getServiceConnector() const { return m_serviceConnector; }
    ClockComponent *getClockComponent() const { return m_clockComponent; }

private:
    // Makes the settings store safe to read and tells the user what was
    // wrong with it, if anything.
    static void tellSettingsStore();
    // One warning box with words about the settings store, which names a
    // path: plain text.
    static void tellAboutSettings(const QString &problem);

    // All children of this object, created in this order.
    ClockComponent *m_clockComponent;
    ConsoleManager *m_consoleManager;
    UserGroupBrowserManager *m_userGroupBrowserManager;
    DocumentBrowserManager *m_documentBrowserManager;
    DocumentEditorManager *m_documentEditorManager;
    FolderKeyringManager *m_folderKeyringManager;
    DocumentKeyringManager *m_documentKeyringManager;
    DocumentKeysManager *m_documentKeysManager;
    FolderKeysManager *m_folderKeysManager;
    MessageBrowserManager *m_messageBrowserManager;
    MessageEditorManager *m_messageEditorManager;
    MessageReaderManager *m_messageReaderManager;
};
