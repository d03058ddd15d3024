// Base of the executive bus's connector.
#pragma once

#include "gui/connector.h"

class AbstractExecutiveConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractExecutiveConnector(QObject *parent = nullptr)
        : Connector(parent)
    {
    }
};
