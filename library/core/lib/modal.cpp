#include "core/lib/modal.h"

#include <QDrag>
#include <QMenu>
#include <QWidget>

namespace modal {

namespace {

// The nearest widget at or above `widget` that counts its loops: a dialog of
// a dialog counts on the main window the first one belongs to.
LoopHost *hostOf(QWidget *widget)
{
    for (QWidget *each = widget; each != nullptr; each = each->parentWidget())
        if (auto *host = dynamic_cast<LoopHost *>(each))
            return host;
    return nullptr;
}

} // namespace

Loop::Loop(QWidget *widget)
    : m_widget(widget)
    , m_host(hostOf(widget))
    , m_named(widget != nullptr)
{
    if (m_host == nullptr)
        return;
    m_window = dynamic_cast<QWidget *>(m_host);
    m_host->loopEntered();
}

Loop::~Loop()
{
    if (m_host != nullptr && m_window)
        m_host->loopLeft();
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
