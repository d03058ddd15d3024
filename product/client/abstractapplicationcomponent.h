// The root of the component tree over its six parts: it creates the system
// bus, the system router, the server gateway, the service bus, the service
// router and the executive bus, and joins them in the order that decides who
// hears each message first.
#pragma once

#include "gui/component.h"
#include "gui/componentjoin.h"
#include "gui/iviewhost.h"

template <typename SystemConnectorT, typename SystemRouterT, typename ServerComponentT,
          typename ServiceConnectorT, typename ServiceRouterT, typename ExecutiveConnectorT>
class AbstractApplicationComponent
    : public Component
    , public IViewHost
{
public:
    explicit AbstractApplicationComponent(QObject *parent = nullptr)
        : Component(parent)
        , m_systemConnector(new SystemConnectorT(this))
        , m_systemRouter(new SystemRouterT(this))
        , m_serverComponent(new ServerComponentT(this))
        , m_serviceConnector(new ServiceConnectorT(this))
        , m_serviceRouter(new ServiceRouterT(this))
        , m_executiveConnector(new ExecutiveConnectorT(this))
    {
        // The results are not looked at: a join that fails has logged its check.
        bus::joinBetween(m_systemRouter, m_systemConnector, m_serviceConnector);
        bus::joinBetween(m_serviceRouter, m_serviceConnector, m_executiveConnector);
        bus::joinBetween(m_serverComponent, m_systemConnector, m_serviceConnector);
        bus::joinBetween(this, m_systemConnector, m_serviceConnector);
    }

    // The bus new windows are joined to.
    ExecutiveConnectorT *getExecutiveConnector() const { return m_executiveConnector; }
    Connector *getViewConnector() const override { return m_executiveConnector; }

protected:
    // Owned as children of this object.
    SystemConnectorT *m_systemConnector;
    SystemRouterT *m_systemRouter;
    ServerComponentT *m_serverComponent;
    ServiceConnectorT *m_serviceConnector;
    ServiceRouterT *m_serviceRouter;
    ExecutiveConnectorT *m_executiveConnector;
};
