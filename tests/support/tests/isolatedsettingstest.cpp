// A test may point the settings store at folders of its own; once its
// isolated settings end, the store is the enclosing one's again, wherever the
// test left it. A store the program keeps open from its first use (the
// editor's options) reads what the later tests store.
#include "support/isolatedsettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(IsolatedSettingsTest, AStoreATestMovedComesBackToTheEnclosingOne)
{
    QSettings kept;
    {
        const IsolatedSettings isolated;
        EXPECT_NE(QSettings().fileName(), kept.fileName());
        QSettings().setValue(QStringLiteral("Test/Inner"), 1);
        QTemporaryDir elsewhere;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, elsewhere.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, elsewhere.path());
        QSettings().setValue(QStringLiteral("Test/Elsewhere"), 2);
    }
    EXPECT_EQ(QSettings().fileName(), kept.fileName());
    QSettings().setValue(QStringLiteral("Test/After"), 3);
    kept.sync();
    EXPECT_EQ(kept.value(QStringLiteral("Test/After")).toInt(), 3);
    EXPECT_FALSE(kept.contains(QStringLiteral("Test/Inner")));
    EXPECT_FALSE(kept.contains(QStringLiteral("Test/Elsewhere")));
    QSettings().remove(QStringLiteral("Test"));
}

} // namespace
