// Typed access to the persisted network settings (server name, server port,
// default time zone).
#pragma once

#include <QSettings>
#include <QString>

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
