/*
 * Stores each network setting under its key from settingskeys, using the value and setValue calls
 * inherited from QSettings.
 */
#include "core/lib/networksettings.h"

#include "core/lib/settingskeys.h"

QString NetworkSettings::getServerName() const
{
    return value(settingskeys::ServerName).toString();
}

void NetworkSettings::setServerName(const QString &serverName)
{
    setValue(settingskeys::ServerName, serverName);
}

unsigned int NetworkSettings::getServerPort() const
{
    // A value that is not a number reads as 0.
    return value(settingskeys::ServerPort, 0U).toUInt();
}

void NetworkSettings::setServerPort(unsigned int serverPort)
{
    setValue(settingskeys::ServerPort, serverPort);
}

QString NetworkSettings::getDefaultTimeZone() const
{
    // A missing key and a stored empty text look the same here, so saving an empty region brings
    // back the default one.
    const QString region = value(settingskeys::DefaultTimeZone).toString();
    return region.isEmpty() ? QString::fromLatin1(settingskeys::DefaultTimeZoneRegion) : region;
}

void NetworkSettings::setDefaultTimeZone(const QString &region)
{
    setValue(settingskeys::DefaultTimeZone, region);
}
