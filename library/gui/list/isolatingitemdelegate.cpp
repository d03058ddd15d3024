#include "gui/list/isolatingitemdelegate.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>

#include <algorithm>

#include "gui/rules/outsidetext.h"

namespace {

// A letter every font draws in its own face, at the font's own height.
constexpr char RowLetter[] = "X";

const QStyle &styleOf(const QStyleOptionViewItem &option)
{
    return option.widget != nullptr ? *option.widget->style() : *QApplication::style();
}

int heightOf(const QStyleOptionViewItem &option)
{
    return styleOf(option)
        .sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), option.widget)
        .height();
}

} // namespace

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

// A size the item asks for itself is its own. A row no taller than its
// font's lines is not measured again.
QSize IsolatingItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (size.height() <= outsidetext::MaxRowLines * option.fontMetrics.height() ||
        index.data(Qt::SizeHintRole).isValid())
        return size;
    QStyleOptionViewItem item = option;
    QStyledItemDelegate::initStyleOption(&item, index);
    size.setHeight(std::min(size.height(), tallestRow(item)));
    return size;
}

// Drawn in the middle of a row it overfills, a text would lose its first
// line: it starts at the row's top instead.
void IsolatingItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (std::none_of(option->text.cbegin(), option->text.cend(), outsidetext::IsLineBreak))
        return;
    if (heightOf(*option) > tallestRow(*option))
        option->displayAlignment = (option->displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
}

int IsolatingItemDelegate::tallestRow(const QStyleOptionViewItem &option) const
{
    QStyleOptionViewItem lines = option;
    lines.text =
        QStringList(outsidetext::MaxRowLines, QString::fromLatin1(RowLetter)).join(QLatin1Char('\n'));
    lines.features |= QStyleOptionViewItem::HasDisplay;
    return heightOf(lines);
}
