#include "gui/isolatingitemdelegate.h"

#include "gui/outsidetext.h"

IsolatingItemDelegate::IsolatingItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString IsolatingItemDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? text : outsidetext::Isolated(text);
}
