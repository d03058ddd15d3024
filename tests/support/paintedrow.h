// What a view paints of one of its items, read by painting the view: the
// text its delegate hands the style to draw and the height of the item's
// row, as a user sees them.
#pragma once

#include <QString>

#include <optional>

class QAbstractItemView;
class QModelIndex;

struct PaintedRow
{
    QString text;
    int height = 0;
};

// Scrolls the item into sight and paints the view; nothing when the item was
// not painted.
std::optional<PaintedRow> PaintedRowOf(QAbstractItemView &view, const QModelIndex &index);
