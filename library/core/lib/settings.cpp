/*
 * Reads and writes picture directories, the home page choice and window geometry through the
 * QSettings base class. The picture list is a settings array that is replaced as a whole on each
 * change. Geometry lies under nested groups (widget name, "geometry", available screen size), and
 * saving and restoring build the same path, so one finds what the other wrote. A restored position
 * is compared with the open windows first and shifted diagonally where it would cover one.
 */
#include "core/lib/settings.h"

#include "core/lib/linguist.h"
#include "core/lib/settingskeys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>

#include <array>

namespace {

// The presets of the web home page, as translation keys; index 1 is the first.
const std::array<const char *, 5> HomePageChoices = {
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice1Url"), QT_TRANSLATE_NOOP("Linguist", "HomePageChoice2Url"),
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice3Url"), QT_TRANSLATE_NOOP("Linguist", "HomePageChoice4Url"),
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice5Url")};

// An empty result, from an unnamed widget or a value outside the enum, makes the callers skip the
// widget; otherwise all unnamed widgets would share one set of keys.
QString widgetGroupName(const QWidget *widget, Settings::GroupName groupName)
{
    switch (groupName) {
    case Settings::ClassName:
        return QString::fromLatin1(widget->metaObject()->className());
    case Settings::ObjectName:
        return widget->objectName();
    }
    return QString();
}

// A window keeps one geometry per available screen size, so moving it between
// monitors of different sizes does not squeeze it off-screen.
QString screenKey(const QWidget *widget)
{
    // An available area of 1920 by 1040 gives "1920x1040"; without a screen the default QSize
    // gives "-1x-1".
    const QScreen *screen = widget->screen();
    const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize();
    return QString::fromLatin1(settingskeys::ScreenPattern).arg(available.width()).arg(available.height());
}

// A window steps this far right and down past an open window that sits
// where it would open, so that it does not hide that window; at most this
// many steps, and never off the screen.
constexpr int CascadeStep = 32;
constexpr int CascadeSteps = 16;

// Closeness is the horizontal plus the vertical distance: a window offset by (10, 10) is 20 away,
// under 32, so the place is taken, while one offset by (20, 20) is 40 away and leaves it free.
bool PlaceTaken(const QWidget *widget, const QPoint &place)
{
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != widget && other->isVisible() && other->windowType() == Qt::Window &&
            (other->pos() - place).manhattanLength() < CascadeStep)
            return true;
    return false;
}

QPoint CascadedPlace(const QWidget *widget, QPoint place)
{
    const QScreen *screen = widget->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    for (int step = 0; step < CascadeSteps && PlaceTaken(widget, place); ++step) {
        const QPoint next = place + QPoint(CascadeStep, CascadeStep);
        // Stops before the step that would push the bottom right corner out of the available area,
        // and keeps the last place even if it is taken. Without a screen the rectangle is invalid
        // and only the step count limits the shift, to 16 * 32 = 512 pixels each way.
        if (available.isValid() && !available.contains(QRect(next, widget->size()).bottomRight()))
            break;
        place = next;
    }
    return place;
}

} // namespace

// Built on the first call, when QSettings picks its file from the application and organization
// names, so those must be set before.
Settings &Settings::instance()
{
    static Settings settings;
    return settings;
}

QString Settings::getHomePictureDirectory() const
{
    const QString path = QDir::homePath() + QLatin1Char('/') + Linguist::tr("Pictures");
    const QFileInfo info(path);
    return info.exists() && info.isDir() ? path : QString();
}

// Not const, because beginReadArray() changes the current group of this object until endArray()
// restores it. A missing array has size 0 and gives an empty list.
QList<QString> Settings::getPictureDirectories()
{
    QList<QString> directories;
    const int size = beginReadArray(settingskeys::PictureDirectories);
    for (int i = 0; i < size; ++i) {
        setArrayIndex(i);
        directories.append(value(settingskeys::PictureDirectory).toString());
    }
    endArray();
    return directories;
}

QList<QString> Settings::getPictureSearchPaths()
{
    QList<QString> paths;
    const QString home = getHomePictureDirectory();
    if (!home.isEmpty())
        paths.append(home);
    paths.append(getPictureDirectories());
    return paths;
}

void Settings::setPictureDirectories(const QList<QString> &directories)
{
    // Removing first drops elements beyond the new size.
    remove(settingskeys::PictureDirectories);
    beginWriteArray(settingskeys::PictureDirectories, static_cast<int>(directories.size()));
    for (int i = 0; i < directories.size(); ++i) {
        setArrayIndex(i);
        setValue(settingskeys::PictureDirectory, directories.at(i));
    }
    endArray();
}

void Settings::addPictureDirectory(const QString &directory)
{
    QList<QString> directories = getPictureDirectories();
    // The comparison is by exact text, so the same folder spelled differently counts as new.
    if (directories.contains(directory))
        return;
    directories.append(directory);
    setPictureDirectories(directories);
}

// The custom address counts only at index 0. Index 3 gives the third preset, at(2); index 0
// without a custom address, or an index such as 6, falls back to the first preset.
QString Settings::getHomePageUrl() const
{
    const int index = value(settingskeys::HomePageUrlIndex, 0).toInt();
    const QString custom = value(settingskeys::HomePageCustomUrl).toString();
    if (index == 0 && !custom.isEmpty())
        return custom;
    if (index >= 1 && index <= static_cast<int>(HomePageChoices.size()))
        return Linguist::tr(HomePageChoices.at(static_cast<std::size_t>(index - 1)));
    return Linguist::tr(HomePageChoices.front());
}

void Settings::saveWidgetGeometrySettings(QWidget *widget, Settings::GroupName groupName)
{
    if (widget == nullptr)
        return;
    const QString group = widgetGroupName(widget, groupName);
    if (group.isEmpty())
        return;
    // The three groups yield keys such as "<name>/geometry/1920x1040/size". Each needs its
    // endGroup(), or later reads and writes on this object would land under the wrong prefix.
    beginGroup(group);
    beginGroup(QLatin1String(settingskeys::Geometry));
    beginGroup(screenKey(widget));
    setValue(settingskeys::GeometrySize, widget->size());
    setValue(settingskeys::GeometryPosition, widget->pos());
    endGroup();
    endGroup();
    endGroup();
}

void Settings::restoreWidgetGeometrySettings(QWidget *widget, Settings::GroupName groupName,
                                             const QSize &defaultSize, const QPoint &defaultPosition)
{
    if (widget == nullptr)
        return;
    const QString group = widgetGroupName(widget, groupName);
    if (group.isEmpty())
        return;
    beginGroup(group);
    beginGroup(QLatin1String(settingskeys::Geometry));
    beginGroup(screenKey(widget));
    const QVariant size = value(settingskeys::GeometrySize, defaultSize);
    const QVariant position = value(settingskeys::GeometryPosition, defaultPosition);
    endGroup();
    endGroup();
    endGroup();
    // The size comes first because CascadedPlace() uses the widget's current size to keep it on
    // the screen.
    if (size.isValid())
        widget->resize(size.toSize());
    if (position.isValid())
        widget->move(CascadedPlace(widget, position.toPoint()));
}
