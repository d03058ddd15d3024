#include "gui/abstractviewmanager.h"

#include <QApplication>
#include <QList>

#include "consistency.h"
#include "gui/abstractmainwindow.h"
#include "gui/componentjoin.h"
#include "gui/connector.h"
#include "gui/iviewhost.h"
#include "gui/replysplit.h"

AbstractViewManager::AbstractViewManager(QObject *parent)
    : Component(parent)
{
}

void AbstractViewManager::receiveEvent(const common::Evcode, const common::Evcode, const std::string &) {}

void AbstractViewManager::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                       const std::string &request, const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string &reply)
{
    replysplit::Split(*this, majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void AbstractViewManager::receiveRequest(const common::Opcode, const common::Opcode, const std::string &) {}

void AbstractViewManager::processReply(const common::Opcode, const common::Opcode, const std::string &,
                                       const std::string &)
{
}

void AbstractViewManager::processError(const common::Opcode, const common::Opcode, const std::string &,
                                       const common::Ercode, const common::Ercode, const std::string &)
{
}

bool AbstractViewManager::openView(AbstractMainWindow *window)
{
    const bool connected = connectView(window);
    window->show();
    return connected;
}

bool AbstractViewManager::connectView(AbstractMainWindow *window) const
{
    const auto *host = dynamic_cast<const IViewHost *>(parent());
    if (!BRINDLEX_CHECK(host != nullptr))
        return false;
    return bus::joinBelow(window, host->getViewConnector());
}

// The matches are taken first and held weakly: closing one window may run
// code (a question, a save) that closes or deletes another. A window that
// has already accepted its close is no match: raised, it would take the
// place of the window a request asks for, and then vanish.
bool AbstractViewManager::applyToViews(ViewAction action, const std::function<bool(QWidget *)> &matches)
{
    QList<QPointer<QWidget>> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const auto *window = qobject_cast<const AbstractMainWindow *>(widget);
        if (matches(widget) && !(window && window->isClosing()))
            found.append(widget);
    }
    for (const QPointer<QWidget> &view : found) {
        if (!view)
            continue;
        if (action == RaiseViews) {
            view->activateWindow();
            view->raise();
        } else {
            view->close();
        }
    }
    return !found.isEmpty();
}
