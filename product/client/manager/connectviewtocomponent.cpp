#include "product/client/manager/connectviewtocomponent.h"

#include "consistency.h"
#include "gui/abstractmainwindow.h"
#include "product/client/applicationcomponent.h"
#include "product/client/component/executiveconnector.h"

bool ConnectViewToComponent(ApplicationComponent *component, AbstractMainWindow *window)
{
    ExecutiveConnector *executive = component->getExecutiveConnector();
    return BRINDLEX_CHECK(QObject::connect(executive, &Connector::deliverEvent, window,
                                           &AbstractMainWindow::receiveEvent)) &&
           BRINDLEX_CHECK(QObject::connect(executive, &Connector::deliverReply, window,
                                           &AbstractMainWindow::receiveReply)) &&
           BRINDLEX_CHECK(QObject::connect(window, &AbstractMainWindow::deliverRequest, executive,
                                           &Connector::receiveRequest));
}
