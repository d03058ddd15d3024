// What a view manager's parent offers it: the bus that new windows join. The
// application component is the one host of the program; tests bring their own.
#pragma once

class Connector;

class IViewHost
{
public:
    virtual ~IViewHost() = default;

    // Windows hear this bus's replies and events and send their requests into it.
    virtual Connector *getViewConnector() const = 0;
};
