/*
 * Tests what the settings keep between objects: picture directories, the home page choice and
 * window geometry. Values are written through one Settings object or raw QSettings and read back
 * through another, so a value held only in memory would not pass. The fixture isolates the store
 * for each test, and ScopedHome does the same for the home directory. The geometry tests depend on
 * the primary screen, since its available size is part of the key.
 */
#include "core/lib/settings.h"

#include "core/lib/linguist.h"
#include "support/englishtexts.h"
#include "support/isolatedsettings.h"
#include "support/scopedenvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    IsolatedSettings m_isolated;
};

// Points HOME at a temporary folder and restores it afterwards.
class ScopedHome
{
public:
    ScopedHome()
        : m_environment("HOME", m_home.path().toStdString())
    {
    }

    QString path() const { return m_home.path(); }

private:
    // Declared before m_environment, whose initialiser reads its path; the reverse order of
    // destruction keeps the folder until that member is gone.
    QTemporaryDir m_home;
    ScopedEnvironment m_environment;
};

QString currentScreenKey()
{
    // The available area leaves out panels: a 1920x1080 screen with a panel 25 high gives
    // 1920x1055.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    return QStringLiteral("%1x%2").arg(available.width()).arg(available.height());
}

} // namespace

TEST_F(SettingsTest, PictureDirectoriesKeepOrderAndSkipExactDuplicates)
{
    Settings settings;
    EXPECT_TRUE(settings.getPictureDirectories().isEmpty());

    settings.addPictureDirectory(QStringLiteral("/srv/pictures"));
    settings.addPictureDirectory(QStringLiteral("/home/ada/Art"));
    settings.addPictureDirectory(QStringLiteral("/srv/pictures"));
    // Comparison is case-sensitive: the third call repeats the first and is skipped, while this
    // one counts as new, so three entries remain.
    settings.addPictureDirectory(QStringLiteral("/SRV/pictures"));
    const QList<QString> expected = {QStringLiteral("/srv/pictures"), QStringLiteral("/home/ada/Art"),
                                     QStringLiteral("/SRV/pictures")};
    EXPECT_EQ(expected, Settings().getPictureDirectories());

    // Stored as a Qt settings array numbered from 1.
    const QSettings raw;
    EXPECT_EQ(3, raw.value("MachineSettings/PictureDirectories/size").toInt());
    EXPECT_EQ(QStringLiteral("/srv/pictures"),
              raw.value("MachineSettings/PictureDirectories/1/PictureDirectory").toString());

    settings.setPictureDirectories({QStringLiteral("/only")});
    EXPECT_EQ(QList<QString>{QStringLiteral("/only")}, Settings().getPictureDirectories());
}

TEST_F(SettingsTest, HomePictureDirectoryLeadsTheSearchPathsOnlyWhenItExists)
{
    const ScopedHome home;
    Settings settings;
    settings.setPictureDirectories({QStringLiteral("/srv/pictures")});
    // The temporary home has no Pictures folder yet, so there is no home entry to lead the list.
    EXPECT_EQ(QString(), settings.getHomePictureDirectory());
    EXPECT_EQ(QList<QString>{QStringLiteral("/srv/pictures")}, settings.getPictureSearchPaths());

    // The same settings object must notice the new folder, so its answer cannot be cached from the
    // calls above.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    const QString pictures = home.path() + QStringLiteral("/Pictures");
    EXPECT_EQ(pictures, settings.getHomePictureDirectory());
    const QList<QString> expected = {pictures, QStringLiteral("/srv/pictures")};
    EXPECT_EQ(expected, settings.getPictureSearchPaths());
}

TEST_F(SettingsTest, HomePageFollowsIndexAndCustomPage)
{
    ASSERT_TRUE(EnglishTextsInstalled());
    const QString first = Linguist::tr("HomePageChoice1Url");
    const QString third = Linguist::tr("HomePageChoice3Url");
    // The table below relies on these checks: the two pages must be real addresses and differ, or
    // a wrong choice could pass.
    ASSERT_TRUE(first.startsWith(QStringLiteral("https://")));
    ASSERT_TRUE(third.startsWith(QStringLiteral("https://")));
    ASSERT_NE(first, third);

    const QString custom = QStringLiteral("https://intranet.example.org/");
    const struct
    {
        // An invalid index means that no key is stored. Index 0 asks for the custom page and falls
        // back to the first page if there is none; 3 ignores the custom page; 7 and -1 are outside
        // the choices and give the first page.
        QVariant index;
        QString customPage;
        QString expected;
    } cases[] = {
        {QVariant(), QString(), first},
        {0, custom, custom},
        {0, QString(), first},
        {3, custom, third},
        {7, custom, first},
        {-1, QString(), first},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index.toString().toStdString() + " " + c.customPage.toStdString());
        QSettings raw;
        // Keys of the previous case would otherwise remain, such as the custom page when the case
        // of -1 runs.
        raw.clear();
        if (c.index.isValid())
            raw.setValue("WebBrowser/Options/HomePageUrlIndex", c.index);
        if (!c.customPage.isEmpty())
            raw.setValue("WebBrowser/Options/HomePageCustomUrl", c.customPage);
        EXPECT_EQ(c.expected, Settings().getHomePageUrl());
    }
}

TEST_F(SettingsTest, GeometryIsKeptPerGroupAndScreenSize)
{
    QWidget window;
    window.setObjectName(QStringLiteral("BrowserWindow"));
    window.resize(640, 480);
    window.move(40, 50);
    Settings().saveWidgetGeometrySettings(&window, Settings::ObjectName);
    Settings().saveWidgetGeometrySettings(&window, Settings::ClassName);

    // The key is built from group, screen size and value: on a 1920x1055 area the size is at
    // BrowserWindow/geometry/1920x1055/size.
    const QString key = QStringLiteral("BrowserWindow/geometry/%1/").arg(currentScreenKey());
    const QSettings raw;
    EXPECT_EQ(QSize(640, 480), raw.value(key + QStringLiteral("size")).toSize());
    EXPECT_EQ(QPoint(40, 50), raw.value(key + QStringLiteral("pos")).toPoint());
    EXPECT_TRUE(raw.contains(QStringLiteral("QWidget/geometry/%1/size").arg(currentScreenKey())));

    QWidget reopened;
    reopened.setObjectName(QStringLiteral("BrowserWindow"));
    Settings().restoreWidgetGeometrySettings(&reopened, Settings::ObjectName, QSize(300, 200), QPoint(5, 6));
    EXPECT_EQ(QSize(640, 480), reopened.size());
    EXPECT_EQ(QPoint(40, 50), reopened.pos());
}

TEST_F(SettingsTest, GeometryOfAnotherScreenSizeGivesTheDefaults)
{
    // Picks a size that cannot be the current one: if the screen is 1920x1055, 1280x775 is used
    // instead.
    const QString otherScreen = currentScreenKey() == QStringLiteral("1920x1055")
                                    ? QStringLiteral("1280x775")
                                    : QStringLiteral("1920x1055");
    QSettings raw;
    raw.setValue(QStringLiteral("BrowserWindow/geometry/%1/size").arg(otherScreen), QSize(1800, 1000));
    raw.setValue(QStringLiteral("BrowserWindow/geometry/%1/pos").arg(otherScreen), QPoint(60, 20));
    raw.sync();

    QWidget window;
    window.setObjectName(QStringLiteral("BrowserWindow"));
    Settings().restoreWidgetGeometrySettings(&window, Settings::ObjectName, QSize(300, 200), QPoint(5, 6));
    EXPECT_EQ(QSize(300, 200), window.size());
    EXPECT_EQ(QPoint(5, 6), window.pos());
}

// A window that would open over an open one, at the saved place or the
// default, steps down and right past it; one closed frees its place again.
TEST_F(SettingsTest, ANewWindowOpensPastTheOpenOnesAtItsPlace)
{
    const struct
    {
        const char *name;
        bool saved;
        QPoint place;
    } cases[] = {{"default place", false, QPoint(64, 48)}, {"saved place", true, QPoint(40, 50)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        if (c.saved) {
            // This window is never shown and is gone before the first open call, so it cannot take
            // up the place.
            QWidget saved;
            saved.setObjectName(QStringLiteral("BrowserWindow"));
            saved.resize(300, 200);
            saved.move(c.place);
            Settings().saveWidgetGeometrySettings(&saved, Settings::ObjectName);
        }
        const auto open = [] {
            auto window = std::make_unique<QWidget>();
            window->setObjectName(QStringLiteral("BrowserWindow"));
            Settings().restoreWidgetGeometrySettings(window.get(), Settings::ObjectName, QSize(300, 200),
                                                     QPoint(64, 48));
            window->show();
            return window;
        };
        auto first = open();
        auto second = open();
        auto third = open();
        EXPECT_EQ(first->pos(), c.place);
        // The exact step is left open; each window need only lie further right and down than the
        // one before.
        EXPECT_GT(second->pos().x(), first->pos().x());
        EXPECT_GT(second->pos().y(), first->pos().y());
        EXPECT_GT(third->pos().x(), second->pos().x());
        EXPECT_GT(third->pos().y(), second->pos().y());
        first.reset();
        // The second and third windows are still open, yet the place itself is free, so a new
        // window gets it with no step.
        EXPECT_EQ(open()->pos(), c.place);
    }
}

TEST_F(SettingsTest, NoGroupNameStoresAndRestoresNothing)
{
    // Its object name is empty and 7 is no known group, so neither call has a key to write under.
    QWidget unnamed;
    unnamed.resize(320, 240);
    Settings().saveWidgetGeometrySettings(&unnamed, Settings::ObjectName);
    Settings().saveWidgetGeometrySettings(&unnamed, static_cast<Settings::GroupName>(7));
    EXPECT_TRUE(QSettings().allKeys().isEmpty());

    Settings().restoreWidgetGeometrySettings(&unnamed, static_cast<Settings::GroupName>(7), QSize(100, 100),
                                             QPoint(1, 1));
    // Not even the default of 100x100 is applied; the widget keeps the size it had.
    EXPECT_EQ(QSize(320, 240), unnamed.size());
}
