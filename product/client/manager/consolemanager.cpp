#include "product/client/manager/consolemanager.h"

#include <QApplication>

#include "product/client/applicationcomponent.h"
#include "product/client/view/consoleview.h"

ConsoleManager::ConsoleManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

// The console deletes itself when closed; the manager keeps no pointer to it.
void ConsoleManager::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                                  const std::string &)
{
    if (majorEvcode != common::Evcode::ApplicationStarted || minorEvcode != 1)
        return;
    openView(new ConsoleView(QApplication::activeWindow()));
}
