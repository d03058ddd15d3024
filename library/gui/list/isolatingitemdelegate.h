// The item delegate of the views that list records: each item's text is shown
// bidi-isolated, so a name that holds direction marks reorders only itself,
// never the text around it, and in the few lines of a row, so that a text of
// many lines leaves the rows around it in sight, whatever faces its script is
// drawn in. The items keep their data as it is; the isolation and the bounds
// are in what is painted only.
#pragma once

#include <QStyledItemDelegate>

class IsolatingItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit IsolatingItemDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    // No taller than a row of MaxRowLines lines in the item's own font: a
    // script whose faces are tall (or a fallback face Qt takes for it)
    // makes its lines taller than the font's.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The text of a value as sizeHint measures it: what is painted, marks
    // and all.
    QString measuredText(const QVariant &value, const QLocale &locale) const;

protected:
    // Text taller than its row shows its start.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The height of a row of MaxRowLines lines of the option's font.
    int tallestRow(const QStyleOptionViewItem &option) const;
};
