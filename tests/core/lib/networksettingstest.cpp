/*
 * Checks that the network settings are written to and read from QSettings, so that separate
 * instances see the same values, and that missing or unusable values give the defaults. Each test
 * isolates the store before it makes a settings object, which must not touch the real one.
 */
#include "core/lib/networksettings.h"

#include "support/isolatedsettings.h"

#include <QSettings>

#include <gtest/gtest.h>

TEST(NetworkSettingsTest, EmptyStoreGivesTheDefaults)
{
    const IsolatedSettings isolated;
    const NetworkSettings settings;
    EXPECT_EQ(QString(), settings.getServerName());
    EXPECT_EQ(0U, settings.getServerPort());
    EXPECT_EQ(QStringLiteral("America/New_York"), settings.getDefaultTimeZone());
}

TEST(NetworkSettingsTest, ValuesAreStoredUnderTheirKeysAndSharedBetweenInstances)
{
    const IsolatedSettings isolated;
    {
        NetworkSettings writer;
        writer.setServerName(QStringLiteral("vault.example.org"));
        writer.setServerPort(47001);
        writer.setDefaultTimeZone(QStringLiteral("Europe/London"));
    }
    // The writer is gone by now, so these values can only come from the store.
    const QSettings raw;
    EXPECT_EQ(QStringLiteral("vault.example.org"), raw.value("NetworkSettings/ServerName").toString());
    EXPECT_EQ(47001U, raw.value("NetworkSettings/ServerPort").toUInt());
    EXPECT_EQ(QStringLiteral("Europe/London"), raw.value("NetworkSettings/DefaultTimeZone").toString());

    const NetworkSettings reader;
    EXPECT_EQ(QStringLiteral("vault.example.org"), reader.getServerName());
    EXPECT_EQ(47001U, reader.getServerPort());
    EXPECT_EQ(QStringLiteral("Europe/London"), reader.getDefaultTimeZone());
}

TEST(NetworkSettingsTest, EmptyZoneAndNonNumericPortFallBack)
{
    const IsolatedSettings isolated;
    NetworkSettings settings;
    settings.setDefaultTimeZone(QString());
    EXPECT_EQ(QStringLiteral("America/New_York"), settings.getDefaultTimeZone());

    QSettings().setValue("NetworkSettings/ServerPort", QStringLiteral("http"));
    // The text http cannot be read as a number, so the port is 0, as in an empty store.
    EXPECT_EQ(0U, NetworkSettings().getServerPort());
}
