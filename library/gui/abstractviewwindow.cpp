/*
 * Builds the common frame of a window: five menus on the menu bar, a status bar and a tool bar
 * that stays hidden until it is asked for. Mode handling is passed to one Mode object, whose
 * signals come back to enterMode and leaveMode, which do nothing here. The addAction overloads
 * share one helper and differ in what they add to its result.
 */
#include "gui/abstractviewwindow.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/dialog/textdialog.h"
#include "gui/rules/outsidetext.h"

namespace {

constexpr char LicenseResource[] = ":resources/license.txt";
constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 600;

// The parent owns the action and the menu merely shows it, so the action lives as long as the
// parent, not the menu. A null menu leaves the action for the caller to place.
QAction *makeAction(QObject *parent, QMenu *menu, const QString &text, const QString &statusTip)
{
    auto *action = new QAction(text, parent);
    if (!statusTip.isEmpty())
        action->setStatusTip(statusTip);
    if (menu)
        menu->addAction(action);
    return action;
}

} // namespace

// The menus and the tool bar are children of the window, so they go with it
// whether or not a subclass ever shows them.
AbstractViewWindow::AbstractViewWindow(QWidget *parent)
    : AbstractMainWindow(parent)
    , m_fileMenu(new QMenu(Linguist::tr("File"), this))
    , m_editMenu(new QMenu(Linguist::tr("Edit"), this))
    , m_viewMenu(new QMenu(Linguist::tr("View"), this))
    , m_toolsMenu(new QMenu(Linguist::tr("Tools"), this))
    , m_helpMenu(new QMenu(Linguist::tr("Help"), this))
    , m_standardToolBar(new QToolBar(Linguist::tr("StandardToolbar"), this))
    , m_statusBar(statusBar())
    , m_fileMenuAction(menuBar()->addMenu(m_fileMenu))
    , m_editMenuAction(menuBar()->addMenu(m_editMenu))
    , m_viewMenuAction(menuBar()->addMenu(m_viewMenu))
    , m_toolsMenuAction(menuBar()->addMenu(m_toolsMenu))
    , m_helpMenuAction(menuBar()->addMenu(m_helpMenu))
    , m_mode(new Mode(this))
{
    // Until initializeStandardToolBar() adds it, the tool bar is no part of the window.
    m_standardToolBar->hide();
    setMinimumSize(MinimumWidth, MinimumHeight);
    // An accepted close leads to deletion, so the window must be created with new, and a pointer
    // kept past a close must be able to notice that the window is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    // Connected while the base is constructed, before a subclass constructor can set a mode, so
    // even the first change reaches the handlers.
    connect(m_mode, &Mode::enterMode, this, &AbstractViewWindow::enterMode);
    connect(m_mode, &Mode::leaveMode, this, &AbstractViewWindow::leaveMode);
}

AbstractViewWindow::~AbstractViewWindow() = default;

int AbstractViewWindow::getMode() const
{
    return m_mode->getMode();
}

std::string AbstractViewWindow::getModeName(int mode) const
{
    return m_mode->getModeName(mode);
}

void AbstractViewWindow::setMode(int mode)
{
    m_mode->setMode(mode);
}

// The two overloads take the same pair in opposite order, and each calls the Mode overload of its
// own order; the number returned is the one Mode gives.
int AbstractViewWindow::registerMode(int parent, const std::string &name)
{
    return m_mode->registerMode(parent, name);
}

int AbstractViewWindow::registerMode(const std::string &name, int parent)
{
    return m_mode->registerMode(name, parent);
}

void AbstractViewWindow::registerProp(int mode, Mode::Condition condition, QObject *object,
                                      const std::string &name, const QVariant &value)
{
    m_mode->registerProp(mode, condition, object, name, value);
}

void AbstractViewWindow::registerTran(int from, int to)
{
    m_mode->registerTran(from, to);
}

// Caption "Notes", user "ann" and server "srv" give "Notes [ann @ srv]" (plus whatever isolation
// adds); without the user it is "Notes [srv]". Without a server the title is the caption alone,
// even when a user is given. The texts are filled in by one arg call, so a "%1" inside a name
// stays as it is and is not replaced by a later value.
void AbstractViewWindow::setWindowCaption(const QString &caption, const QString &serverName,
                                          const QString &userName)
{
    if (serverName.isEmpty())
        setWindowTitle(caption);
    else if (!userName.isEmpty())
        // The user's name comes from the server's record; isolated, it cannot
        // turn the server's name after it.
        setWindowTitle(
            QStringLiteral("%1 [%2 @ %3]").arg(caption, outsidetext::Isolated(userName), serverName));
    else if (!caption.isEmpty())
        setWindowTitle(QStringLiteral("%1 [%2]").arg(caption, serverName));
    else
        setWindowTitle(caption);
}

QAction *AbstractViewWindow::addAction(QObject *parent, const QString &text, const QString &statusTip)
{
    return makeAction(parent, nullptr, text, statusTip);
}

QAction *AbstractViewWindow::addAction(QObject *parent, QMenu *menu, const QString &text,
                                       const QString &statusTip)
{
    return makeAction(parent, menu, text, statusTip);
}

QAction *AbstractViewWindow::addAction(QObject *parent, const QIcon &icon, const QString &text,
                                       const QString &statusTip)
{
    QAction *action = makeAction(parent, nullptr, text, statusTip);
    action->setIcon(icon);
    return action;
}

QAction *AbstractViewWindow::addAction(QObject *parent, QMenu *menu, const QIcon &icon, const QString &text,
                                       const QString &statusTip)
{
    QAction *action = makeAction(parent, menu, text, statusTip);
    action->setIcon(icon);
    return action;
}

// The shortcut comes before the status tip; both are plain strings, so the compiler does not
// notice when they are swapped.
QAction *AbstractViewWindow::addAction(QObject *parent, QMenu *menu, const QString &text,
                                       const QString &shortcut, const QString &statusTip)
{
    QAction *action = makeAction(parent, menu, text, statusTip);
    // NativeText reads key names as the platform and the translation write them, not in the
    // portable form. An empty text gives an empty sequence, which means no shortcut.
    action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    return action;
}

QAction *AbstractViewWindow::addAction(QObject *parent, QMenu *menu, const QIcon &icon, const QString &text,
                                       const QString &shortcut, const QString &statusTip)
{
    QAction *action = makeAction(parent, menu, text, statusTip);
    action->setIcon(icon);
    action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    return action;
}

void AbstractViewWindow::initializeStandardToolBar()
{
    // QMainWindow saves and restores tool bar positions by object name, so the name is fixed while
    // the title is translated.
    m_standardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    addToolBar(m_standardToolBar);
    // The constructor hid the bar explicitly, and adding it to the window does not undo that.
    m_standardToolBar->show();
}

void AbstractViewWindow::enterMode(int) {}

void AbstractViewWindow::leaveMode(int) {}

// Shows the license text in a modal box; when the resource cannot be opened, no box appears. The
// text is read completely before the box opens, and the box comes last because nothing may touch
// the window after it.
void AbstractViewWindow::helpAbout()
{
    QFile license(QString::fromLatin1(LicenseResource));
    if (!license.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString body = QString::fromUtf8(license.readAll());
    // The window may close, and take the box with it, while the box is up (a
    // session running out closes its window).
    modal::exec(new TextDialog(this, Linguist::tr("AboutVUKA"), Linguist::tr("VukaCopyrightNotice"), body));
}
