// Base of the system router, which joins the system bus to the service bus above it.
#pragma once

#include "gui/connector.h"

class AbstractSystemRouter : public Connector
{
    Q_OBJECT

public:
    explicit AbstractSystemRouter(QObject *parent = nullptr)
        : Connector(parent)
    {
    }
};
