// The system bus: the clock sits beneath it; the system router, the server
// gateway and the application component hear its events and replies.
#pragma once

#include "gui/abstractsystemconnector.h"

class SystemConnector : public AbstractSystemConnector
{
    Q_OBJECT

public:
    explicit SystemConnector(QObject *parent = nullptr);
};
