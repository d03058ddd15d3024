// The item delegate of the views that list records: each item's text is shown
// bidi-isolated, so a name that holds direction marks reorders only itself,
// never the text around it, and in the few lines of a row, so that a text of
// many lines leaves the rows around it in sight. The items keep their data as
// it is; the isolation and the bound are in what is painted only.
#pragma once

#include <QStyledItemDelegate>

class IsolatingItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit IsolatingItemDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    // The text of a value as sizeHint measures it: what is painted, marks
    // and all.
    QString measuredText(const QVariant &value, const QLocale &locale) const;
};
