// Base of the client's windows: the five standard menus, a standard tool bar,
// a status bar, a mode object that enables and disables actions, the caption
// format, the action factories and the About box.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>

#include <string>

#include "core/lib/mode.h"
#include "gui/abstractmainwindow.h"

class QAction;
class QMenu;
class QStatusBar;
class QToolBar;

class AbstractViewWindow : public AbstractMainWindow
{
    Q_OBJECT

public:
    // The size and place a window asks for when its settings hold none.
    static constexpr QSize DefaultSize{640, 480};
    static constexpr QPoint DefaultPosition{64, 48};

    explicit AbstractViewWindow(QWidget *parent = nullptr);
    ~AbstractViewWindow() override;

    int getMode() const;
    std::string getModeName(int mode) const;
    void setMode(int mode);
    int registerMode(int parent, const std::string &name);
    int registerMode(const std::string &name, int parent);
    void registerProp(int mode, Mode::Condition condition, QObject *object, const std::string &name,
                      const QVariant &value);
    void registerTran(int from, int to);

    void setWindowCaption(const QString &caption, const QString &serverName, const QString &userName);

    // The factories below would otherwise hide QWidget's own addAction.
    using QMainWindow::addAction;
    QAction *addAction(QObject *parent, const QString &text, const QString &statusTip);
    QAction *addAction(QObject *parent, QMenu *menu, const QString &text, const QString &statusTip);
    QAction *addAction(QObject *parent, const QIcon &icon, const QString &text, const QString &statusTip);
    QAction *addAction(QObject *parent, QMenu *menu, const QIcon &icon, const QString &text,
                       const QString &statusTip);
    QAction *addAction(QObject *parent, QMenu *menu, const QString &text, const QString &shortcut,
                       const QString &statusTip);
    QAction *addAction(QObject *parent, QMenu *menu, const QIcon &icon, const QString &text,
                       const QString &shortcut, const QString &statusTip);

    virtual void initializeStandardToolBar();

public slots:
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);
    void helpAbout();

protected:
    QMenu *m_fileMenu;
    QMenu *m_editMenu;
    QMenu *m_viewMenu;
    QMenu *m_toolsMenu;
    QMenu *m_helpMenu;
    QToolBar *m_standardToolBar;
    QStatusBar *m_statusBar;
    QAction *m_fileMenuAction;
    QAction *m_editMenuAction;
    QAction *m_viewMenuAction;
    QAction *m_toolsMenuAction;
    QAction *m_helpMenuAction;
    Mode *m_mode;
};
