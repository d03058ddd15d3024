#include "gui/isolatingitemdelegate.h"

#include "gui/outsidetext.h"

IsolatingItemDelegate::IsolatingItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString IsolatingItemDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (m_measuring)
        return measuredText(value, locale);
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? text : outsidetext::Isolated(text);
}

QString IsolatingItemDelegate::measuredText(const QVariant &value, const QLocale &locale) const
{
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? text : outsidetext::Bounded(text);
}

// The isolating marks and the embedding controls they replace take no room,
// and reordering a run does not change its width; shaping the marks as well
// would cost a large list's layout and column fit about as much again as the
// text itself.
QSize IsolatingItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool outer = m_measuring;
    m_measuring = true;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    m_measuring = outer;
    return size;
}
