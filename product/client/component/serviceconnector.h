// The service bus: the service router and the view managers send requests into
// it; the system router, the server gateway and the application component sit beneath it.
#pragma once

#include "gui/abstractserviceconnector.h"

class ServiceConnector : public AbstractServiceConnector
{
    Q_OBJECT

public:
    explicit ServiceConnector(QObject *parent = nullptr);
};
