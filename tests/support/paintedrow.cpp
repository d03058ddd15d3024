/*
 * PaintedRowOf() lends the view a style that passes drawing on and notes the text and row height
 * when the wanted item comes by. Painting is forced within the call, so the result is ready when
 * it returns.
 */
#include "paintedrow.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QProxyStyle>
#include <QStyleOptionViewItem>

namespace {

// Draws as the application's style does and keeps what it was asked to
// draw for one item.
class RecordingStyle : public QProxyStyle
{
public:
    explicit RecordingStyle(const QModelIndex &index)
        : m_index(index)
    {
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem)
            if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
                item != nullptr && item->index == m_index)
                m_painted = PaintedRow{item->text, item->rect.height()};
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    std::optional<PaintedRow> painted() const { return m_painted; }

private:
    // Persistent, so it follows the item if rows move while events are processed.
    QPersistentModelIndex m_index;
    // Mutable because drawControl() is const; it stays empty if the item is never drawn.
    mutable std::optional<PaintedRow> m_painted;
};

} // namespace

std::optional<PaintedRow> PaintedRowOf(QAbstractItemView &view, const QModelIndex &index)
{
    RecordingStyle style(index);
    view.setStyle(&style);
    view.scrollTo(index, QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    // Renders the view into a pixmap at once, which sends its visible items through the style.
    view.grab();
    // A widget does not own its style, so the view must let go of this local one before it is
    // destroyed.
    view.setStyle(nullptr);
    return style.painted();
}
