// The network-settings dialog: its texts, fields from the settings, and that
// it stores nothing itself.
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/dialog/networksettingsdialog.h"
#include "support/client/clienttest.h"

class NetworkSettingsDialogTest : public ClientTest
{
};

TEST_F(NetworkSettingsDialogTest, ShowsTheStoredValuesAndStoresNothing)
{
    // The window title is compared in English, so the test is skipped where those texts are not
    // available.
    SKIP_WITHOUT_ENGLISH_TEXTS();
    // Stored before the dialog is built, so its fields must show these values.
    storeNetworkSettings(QStringLiteral("vault.example.org"), 7443, QStringLiteral("Europe/Berlin"));
    NetworkSettingsDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Network Settings"));
    EXPECT_EQ(dialog.getServerName(), QStringLiteral("vault.example.org"));
    EXPECT_EQ(dialog.getServerPort(), 7443);
    EXPECT_EQ(dialog.getDefaultTimeZone(), QStringLiteral("Europe/Berlin"));
    // Found by type alone, which relies on the dialog's first spin box being the port.
    QSpinBox *port = dialog.findChild<QSpinBox *>();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->minimum(), 1024);
    EXPECT_EQ(port->maximum(), 65535);

    QLineEdit *name = dialog.findChild<QLineEdit *>(QStringLiteral("serverNameLineEdit"));
    ASSERT_NE(name, nullptr);
    // Cleared first, or the typed keys would be added to the stored name. The blanks typed around
    // the new name must be gone from what getServerName returns.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("  other.example.org "));
    dialog.findChild<QComboBox *>()->setCurrentText(QStringLiteral("UTC"));
    dialog.accept();
    EXPECT_EQ(dialog.getServerName(), QStringLiteral("other.example.org"));
    EXPECT_EQ(dialog.getDefaultTimeZone(), QStringLiteral("UTC"));
    // Even after accept the settings hold the old name; the new values are available only through
    // the getters.
    EXPECT_EQ(QSettings().value(QStringLiteral("NetworkSettings/ServerName")).toString(),
              QStringLiteral("vault.example.org"));
}
