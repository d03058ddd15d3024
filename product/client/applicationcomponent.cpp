#include "product/client/applicationcomponent.h"

#include <QMessageBox>

#include "consistency.h"
#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/settingsstore.h"
#include "gui/rules/outsidetext.h"
#include "product/client/component/clockcomponent.h"
#include "product/client/manager/consolemanager.h"
#include "product/client/manager/documentbrowsermanager.h"
#include "product/client/manager/documenteditormanager.h"
#include "product/client/manager/documentkeyringmanager.h"
#include "product/client/manager/documentkeysmanager.h"
#include "product/client/manager/folderkeyringmanager.h"
#include "product/client/manager/folderkeysmanager.h"
#include "product/client/manager/messagebrowsermanager.h"
#include "product/client/manager/messageeditormanager.h"
#include "product/client/manager/messagereadermanager.h"
#include "product/client/manager/usergroupbrowsermanager.h"

ApplicationComponent::ApplicationComponent(QObject *parent)
    : ApplicationComponentBase(parent)
    , m_clockComponent(new ClockComponent(this))
    , m_consoleManager(new ConsoleManager(this))
    , m_userGroupBrowserManager(new UserGroupBrowserManager(this))
    , m_documentBrowserManager(new DocumentBrowserManager(this))
    , m_documentEditorManager(new DocumentEditorManager(this))
    , m_folderKeyringManager(new FolderKeyringManager(this))
    , m_documentKeyringManager(new DocumentKeyringManager(this))
    , m_documentKeysManager(new DocumentKeysManager(this))
    , m_folderKeysManager(new FolderKeysManager(this))
    , m_messageBrowserManager(new MessageBrowserManager(this))
    , m_messageEditorManager(new MessageEditorManager(this))
    , m_messageReaderManager(new MessageReaderManager(this))
{
    tellSettingsStore();
    // The managers hear replies and events after the service router, hence
    // after every window; the chain stops at the first join that fails.
    const auto joinManager = [this](auto *manager) {
        return bus::joinBetween(manager, m_serviceConnector, m_executiveConnector);
    };
    static_cast<void>(connectClockComponent() && joinManager(m_consoleManager) &&
                      joinManager(m_userGroupBrowserManager) && joinManager(m_documentBrowserManager) &&
                      joinManager(m_documentEditorManager) && joinManager(m_folderKeyringManager) &&
                      joinManager(m_documentKeyringManager) && joinManager(m_documentKeysManager) &&
                      joinManager(m_folderKeysManager) && joinManager(m_messageBrowserManager) &&
                      joinManager(m_messageEditorManager) && joinManager(m_messageReaderManager));

    emit deliverEvent(common::Evcode::ApplicationStarted, 1, std::string());
    emit deliverRequest(common::Opcode::StartClock, 1, std::string());
}

// Before the console opens and reads any settings, so that a store that
// cannot be read is set aside whole rather than written back with less.
void ApplicationComponent::tellSettingsStore()
{
    tellAboutSettings(settingsstore::Prepare());
}

void ApplicationComponent::tellSettingsNotSaved()
{
    tellAboutSettings(settingsstore::Save());
}

void ApplicationComponent::tellAboutSettings(const QString &problem)
{
    if (problem.isEmpty())
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), QString(), QMessageBox::Ok);
    outsidetext::SetText(*box, problem);
    modal::exec(box);
}

// Stops the clock while every child still exists; the children go after.
ApplicationComponent::~ApplicationComponent()
{
    emit deliverRequest(common::Opcode::StopClock, 1, std::string());
}

// By signature, as the clock's own timer is: the clock sits only beneath the
// system bus, so it hears that bus's requests and sends events and replies up.
bool ApplicationComponent::connectClockComponent()
{
    return BRINDLEX_CHECK(connect(
               m_clockComponent,
               SIGNAL(deliverEvent(common::Evcode const, common::Evcode const, std::string const &)),
               m_systemConnector,
               SLOT(receiveEvent(common::Evcode const, common::Evcode const, std::string const &)))) &&
           BRINDLEX_CHECK(connect(
               m_clockComponent,
               SIGNAL(deliverReply(common::Opcode const, common::Opcode const, std::string const &,
                                   common::Ercode const, common::Ercode const, std::string const &)),
               m_systemConnector,
               SLOT(receiveReply(common::Opcode const, common::Opcode const, std::string const &,
                                 common::Ercode const, common::Ercode const, std::string const &)))) &&
           BRINDLEX_CHECK(connect(
               m_systemConnector,
               SIGNAL(deliverRequest(common::Opcode const, common::Opcode const, std::string const &)),
               m_clockComponent,
               SLOT(receiveRequest(common::Opcode const, common::Opcode const, std::string const &))));
}
