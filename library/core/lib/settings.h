// Typed access to the persisted user-interface settings: picture directories,
// the web home page and the geometry of each window per screen size.
#pragma once

#include <QList>
#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QString>

class QWidget;

class Settings : public QSettings
{
public:
    // How the settings group of a widget's geometry is named.
    enum GroupName : int
    {
        ClassName = 0,
        ObjectName = 1
    };

    Settings() = default;

    // The shared instance used by the editor's picture and option handling.
    static Settings &instance();

    QString getHomePictureDirectory() const;
    QList<QString> getPictureDirectories();
    QList<QString> getPictureSearchPaths();
    void setPictureDirectories(const QList<QString> &directories);
    void addPictureDirectory(const QString &directory);

    QString getHomePageUrl() const;

    void saveWidgetGeometrySettings(QWidget *widget, Settings::GroupName groupName);
    // The saved size and place, else the defaults; a window that would open
    // over an open one is moved down and right past it.
    void restoreWidgetGeometrySettings(QWidget *widget, Settings::GroupName groupName,
                                       const QSize &defaultSize, const QPoint &defaultPosition);
};
