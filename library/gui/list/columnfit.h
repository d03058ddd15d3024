// The widths a tree view's columns need for the rows it shows, the same as
// QTreeView::sizeHintForColumn gives them, for a fraction of its cost on a
// long list. Qt lays out every cell through the delegate and the style; this
// lays out each distinct text once per font and asks the delegate, once per
// kind of cell, only for what the style adds around the text (margins, icon,
// check box). The panes that fit their columns to a listing use it.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class QModelIndex;
class QStyleOptionViewItem;
class QTreeView;
class QVariant;

class ColumnFit
{
public:
    // Each column's width as sizeHintForColumn gives it for the view, -1
    // without rows; `option` is the view's own item option. Nothing where
    // this fit could differ from Qt's: a delegate other than the isolating
    // one, word wrap, a persistent editor, or more rows than the header
    // measures unless the view shows the list from its top. Texts laid out
    // before are not laid out again.
    std::optional<QList<int>> widths(const QTreeView &view, const QStyleOptionViewItem &option);
    // Forgets the texts laid out, as a new listing makes most of them stale.
    void clear();

private:
    struct Walk;

    // Gathers the rows under `parent` the view shows, `depth` levels below
    // its root; false when there are more than Qt measures, with as many as
    // it measures gathered.
    bool collectRows(Walk &walk, const QModelIndex &parent, int depth);
    bool measureCell(Walk &walk, const QModelIndex &index, int depth);
    // The index of the font in which a cell's text is laid out.
    int fontIndex(Walk &walk, const QVariant &fontData);
    // The width of a cell's text as the delegate paints it.
    int displayWidth(Walk &walk, int font, const QVariant &display);
    int textWidth(int font, const QString &text);

    // The fonts texts were laid out in, and each one's widths by text as
    // painted, and by text as the cells hold it.
    std::vector<QFont> m_fonts;
    std::vector<QHash<QString, int>> m_textWidths;
    std::vector<QHash<QString, int>> m_displayWidths;
};
