/*
 * Remembers where the left button went down and starts a copy drag carrying the address once the
 * pointer has moved far enough. Without an https address it stays an ordinary button.
 */
#include "product/client/view/document/urltoolbutton.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "core/lib/modal.h"
#include "product/client/view/document/url.h"

namespace {

const QSize DragPixmapSize(32, 32);

} // namespace

UrlToolButton::UrlToolButton(QWidget *parent)
    : QToolButton(parent)
{
}

void UrlToolButton::setUrl(const QUrl &url)
{
    m_url = url;
}

void UrlToolButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

void UrlToolButton::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is horizontal plus vertical and must exceed the platform's threshold: with a
    // threshold of 10, moving 4 across and 6 down starts nothing yet, 4 and 7 does.
    if ((event->buttons() & Qt::LeftButton) && Url(m_url).isSecure() &&
        (event->position().toPoint() - m_pressPosition).manhattanLength() >
            QApplication::startDragDistance()) {
        auto *data = new QMimeData;
        data->setUrls({m_url});
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->setPixmap(icon().pixmap(icon().actualSize(DragPixmapSize)));
        if (!modal::execDrag(drag, Qt::CopyAction))
            return;
    }
    QToolButton::mouseMoveEvent(event);
}
