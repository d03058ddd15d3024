/*
 * Pairs each push on Qt's stack of override cursors with one pop, tracked by m_restored.
 */
#include "core/lib/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace utils {

WaitCursor::WaitCursor(bool set)
    : m_restored(false)
{
    if (set) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
        // The pop is done, so the destructor must not take another cursor off the stack.
        m_restored = true;
    }
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (m_restored)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_restored = true;
}

} // namespace utils
