// Joins the system bus (below) to the service bus (above): repeats requests
// down and replies and events up, all unchanged.
#pragma once

#include "gui/abstractsystemrouter.h"

class SystemRouter : public AbstractSystemRouter
{
    Q_OBJECT

public:
    explicit SystemRouter(QObject *parent = nullptr);
};
