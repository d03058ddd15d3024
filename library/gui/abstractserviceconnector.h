// Base of the service bus's connector.
#pragma once

#include "gui/connector.h"

class AbstractServiceConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractServiceConnector(QObject *parent = nullptr)
        : Connector(parent)
    {
    }
};
