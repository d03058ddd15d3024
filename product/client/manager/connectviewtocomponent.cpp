/*
 * Joins the window below the view connector the component hands out, and returns the join's own
 * result for the caller to check.
 */
#include "product/client/manager/connectviewtocomponent.h"

#include "gui/abstractmainwindow.h"
#include "gui/componentjoin.h"
#include "product/client/applicationcomponent.h"

bool ConnectViewToComponent(ApplicationComponent *component, AbstractMainWindow *window)
{
    return bus::joinBelow(window, component->getViewConnector());
}
