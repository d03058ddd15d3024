// The executive bus: windows send their requests into it and hear replies and
// events from it; the service router and the view managers sit beneath it.
#pragma once

#include "gui/abstractexecutiveconnector.h"

class ExecutiveConnector : public AbstractExecutiveConnector
{
    Q_OBJECT

public:
    explicit ExecutiveConnector(QObject *parent = nullptr);
};
