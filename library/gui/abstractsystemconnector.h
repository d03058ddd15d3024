// Base of the system bus's connector.
#pragma once

#include "gui/connector.h"

class AbstractSystemConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractSystemConnector(QObject *parent = nullptr)
        : Connector(parent)
    {
    }
};
