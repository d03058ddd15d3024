// Typed access to the persisted network settings (server name, server port,
// default time zone), and the rule for which server ports are allowed.
#pragma once

#include <QSettings>
#include <QString>

namespace network {

// The lowest and highest server port the client accepts; the well-known ports
// below 1024 are refused.
constexpr int MinimumPort = 1024;
constexpr int MaximumPort = 65535;

bool IsValidPort(int port);

} // namespace network

class NetworkSettings : public QSettings
{
public:
    NetworkSettings() = default;

    QString getServerName() const;
    void setServerName(const QString &serverName);

    unsigned int getServerPort() const;
    void setServerPort(unsigned int serverPort);

    QString getDefaultTimeZone() const;
    void setDefaultTimeZone(const QString &region);
};
