#include "gui/isolatingitemdelegate.h"

#include "gui/outsidetext.h"

IsolatingItemDelegate::IsolatingItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString IsolatingItemDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? text : outsidetext::IsolatedRow(text);
}

// The isolating marks take no width, but Qt shapes them in a fallback font
// where the item's font has no glyph for them, and that font's ascent and
// descent may make the line taller: a row is measured with its marks, as it
// is painted, whatever fonts the machine has.
QString IsolatingItemDelegate::measuredText(const QVariant &value, const QLocale &locale) const
{
    return displayText(value, locale);
}
