#include "core/lib/modal.h"

#include <QApplication>
#include <QDrag>
#include <QList>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace modal {

namespace {

// While a loop of Qt's own runs, which tells nobody when it returns, the
// ended windows are looked at again this often.
constexpr int RecheckMs = 20;

int loopsHeld = 0;
// The thread's loop level inside the main loop; 0 while none runs, as in
// the tests, whose own code stands where the main loop would.
int mainLoopLevel = 0;
bool recheckDue = false;

QList<QPointer<QWidget>> &endedWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// The nearest widget at or above `widget` that may end under a loop: a
// dialog of a dialog asks the main window the first one belongs to.
LoopHost *hostOf(QWidget *widget)
{
    for (QWidget *each = widget; each != nullptr; each = each->parentWidget())
        if (auto *host = dynamic_cast<LoopHost *>(each))
            return host;
    return nullptr;
}

void deleteEndedWindows();

void recheckLater()
{
    if (recheckDue || endedWindows().isEmpty() || QCoreApplication::instance() == nullptr)
        return;
    recheckDue = true;
    QTimer::singleShot(RecheckMs, QCoreApplication::instance(), [] {
        recheckDue = false;
        deleteEndedWindows();
    });
}

// deleteLater() called outside every nested loop is carried out only once
// control is back in the loop that runs now, the main loop.
void deleteEndedWindows()
{
    if (endedWindows().isEmpty())
        return;
    if (LoopsRun()) {
        recheckLater();
        return;
    }
    for (const QPointer<QWidget> &window : std::exchange(endedWindows(), {}))
        if (window)
            window->deleteLater();
}

} // namespace

bool LoopsRun()
{
    return loopsHeld > 0 || QApplication::activePopupWidget() != nullptr ||
           QApplication::activeModalWidget() != nullptr ||
           QThread::currentThread()->loopLevel() > mainLoopLevel;
}

void DeleteWhenLoopsEnd(QWidget *window)
{
    if (!endedWindows().contains(window))
        endedWindows().append(window);
    deleteEndedWindows();
}

int RunMainLoop()
{
    const int outer = std::exchange(mainLoopLevel, QThread::currentThread()->loopLevel() + 1);
    const int status = QApplication::exec();
    mainLoopLevel = outer;
    return status;
}

Loop::Loop(QWidget *widget)
    : m_widget(widget)
    , m_host(hostOf(widget))
    , m_named(widget != nullptr)
{
    ++loopsHeld;
    if (m_host != nullptr)
        m_window = dynamic_cast<QWidget *>(m_host);
}

Loop::~Loop()
{
    if (--loopsHeld == 0)
        deleteEndedWindows();
}

bool Loop::windowStays() const
{
    if (m_host == nullptr)
        return !m_named || m_widget;
    return m_window && !m_host->hasEnded();
}

std::optional<QAction *> execMenu(QMenu *menu, const QPoint &position)
{
    const Loop loop(menu->parentWidget());
    std::unique_ptr<QMenu> owned(menu);
    if (!loop)
        return std::nullopt;
    const QPointer<QMenu> guard(menu);
    QAction *chosen = menu->exec(position);
    if (!guard) {
        (void)owned.release();
        return std::nullopt;
    }
    if (!loop)
        return std::nullopt;
    return chosen;
}

std::optional<Qt::DropAction> execDrag(QDrag *drag, Qt::DropActions actions)
{
    // Qt frees the drag itself once it is over.
    const Loop loop(qobject_cast<QWidget *>(drag->parent()));
    if (!loop) {
        drag->deleteLater();
        return std::nullopt;
    }
    const Qt::DropAction done = drag->exec(actions);
    if (!loop)
        return std::nullopt;
    return done;
}

} // namespace modal
