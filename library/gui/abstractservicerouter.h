// Base of the service router, which joins the service bus to the executive bus above it.
#pragma once

#include "gui/connector.h"

class AbstractServiceRouter : public Connector
{
    Q_OBJECT

public:
    explicit AbstractServiceRouter(QObject *parent = nullptr)
        : Connector(parent)
    {
    }
};
