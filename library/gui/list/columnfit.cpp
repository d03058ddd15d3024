#include "gui/list/columnfit.h"

#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTextOption>
#include <QTreeView>
#include <QVariant>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <utility>

#include "gui/list/isolatingitemdelegate.h"

namespace {

// The line width Qt's styles lay out an item's text in when it does not
// wrap: the largest their fixed-point layout holds.
constexpr int UnboundedLineWidth = std::numeric_limits<int>::max() / 256;

// Whether the style's item option takes the value up: set and not null.
bool isGiven(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

// A cell's width without its text: what the style adds around the text
// depends only on these, once the font is fixed.
struct Kind
{
    int column;
    int font;
    bool text;
    bool check;
    bool decoration;
    qint64 icon;

    bool operator==(const Kind &other) const
    {
        return column == other.column && font == other.font && text == other.text && check == other.check &&
               decoration == other.decoration && icon == other.icon;
    }
};

// The marks that isolate a row's text, as the delegate paints them.
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

// Whether a text keeps its runs, its direction and so its width without the
// marks that isolate it: nothing in it is written right to left, is a
// number of such writing, steers direction or ends a segment or paragraph.
bool keepsItsRunsUnmarked(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirNSM:
        case QChar::DirBN:
        case QChar::DirWS:
        case QChar::DirON:
            break;
        default:
            return false;
        }
    }
    return true;
}

// The text whose width is the painted text's. The marks take no width, but
// the item's font has no glyph for them: Qt shapes them apart, in a
// fallback font, so a marked text is laid out in three runs. Around a text
// that keeps its runs unmarked they change nothing else, and it is laid out
// without them, in one run.
QString widthText(const QString &painted)
{
    if (painted.size() >= 2 && painted.front() == FirstStrongIsolate &&
        painted.back() == PopDirectionalIsolate) {
        const QStringView inner = QStringView(painted).sliced(1, painted.size() - 2);
        if (keepsItsRunsUnmarked(inner))
            return inner.toString();
    }
    return painted;
}

} // namespace

struct ColumnFit::Walk
{
    const QTreeView &view;
    const QStyleOptionViewItem &option;
    const IsolatingItemDelegate &delegate;
    int columns;
    int treeColumn;
    int precision;
    bool anyRow = false;
    // A row spanning all columns came before the walk stopped.
    bool spanned = false;
    // The first column of each row to measure, with its depth.
    std::vector<std::pair<QModelIndex, int>> rows{};
    QList<int> widths{};
    // What the style adds around the text, by kind of cell; asked of the
    // delegate in each fit, as it depends on the view's icon size and state.
    std::vector<std::pair<Kind, int>> surrounds{};
    // The fonts cells set, as set and as laid out.
    std::vector<std::pair<QFont, int>> cellFonts{};
    // The index of the view's own font, once a cell without a font of its
    // own asked for it.
    int viewFont = -1;
};

std::optional<QList<int>> ColumnFit::widths(const QTreeView &view, const QStyleOptionViewItem &option)
{
    // A subclass of the delegate may measure otherwise.
    const auto *delegate = qobject_cast<const IsolatingItemDelegate *>(view.itemDelegate());
    if (delegate == nullptr || delegate->metaObject() != &IsolatingItemDelegate::staticMetaObject ||
        view.model() == nullptr || view.wordWrap())
        return std::nullopt;
    view.ensurePolished();
    const int treePosition = view.treePosition();
    Walk walk{view,
              option,
              *delegate,
              view.header()->count(),
              treePosition < 0 ? view.header()->logicalIndex(0) : treePosition,
              view.header()->resizeContentsPrecision()};
    // Qt measures only the rows in sight then.
    if (walk.precision == 0)
        return std::nullopt;
    // The rows are counted before any is measured. Of a list longer than
    // Qt measures, Qt takes the rows in sight and goes on below them; seen
    // from its top, that is every row before the last it may take, as it
    // takes the last row in sight twice. Seen from elsewhere, or where a row
    // spanning all columns or a viewport as tall as the rows it takes could
    // change which, Qt measures.
    if (!collectRows(walk, view.rootIndex(), 0)) {
        if (walk.spanned || view.verticalScrollBar()->value() != 0 ||
            view.viewport()->height() >= walk.precision - 1)
            return std::nullopt;
        walk.rows.resize(walk.precision - 1);
    }
    walk.widths.fill(0, walk.columns);
    for (const auto &[first, depth] : walk.rows)
        for (int column = 0; column < walk.columns; ++column)
            if (!measureCell(walk, first.sibling(first.row(), column), depth))
                return std::nullopt;
    if (!walk.anyRow)
        walk.widths.fill(-1);
    return walk.widths;
}

void ColumnFit::clear()
{
    m_fonts.clear();
    m_textWidths.clear();
    m_displayWidths.clear();
}

// The rows in the order and with the depth the view shows them: children of
// expanded rows only, hidden rows left out, and rows spanning all columns
// skipped, as Qt has no width for them.
bool ColumnFit::collectRows(Walk &walk, const QModelIndex &parent, int depth)
{
    const QAbstractItemModel &model = *walk.view.model();
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        if (walk.view.isRowHidden(row, parent))
            continue;
        walk.anyRow = true;
        const QModelIndex first = model.index(row, 0, parent);
        if (walk.view.isFirstColumnSpanned(row, parent)) {
            walk.spanned = true;
        } else {
            if (walk.precision > 0 && static_cast<int>(walk.rows.size()) == walk.precision)
                return false;
            walk.rows.emplace_back(first, depth);
        }
        if (walk.view.isExpanded(first) && !collectRows(walk, first, depth + 1))
            return false;
    }
    return true;
}

bool ColumnFit::measureCell(Walk &walk, const QModelIndex &index, int depth)
{
    if (walk.view.itemDelegateForIndex(index) != &walk.delegate || walk.view.isPersistentEditorOpen(index))
        return false;
    const int column = index.column();
    int width = 0;
    const QVariant decoration = index.data(Qt::DecorationRole);
    const bool decorated = isGiven(decoration);
    if (isGiven(index.data(Qt::SizeHintRole)) || (decorated && decoration.userType() != QMetaType::QIcon)) {
        // A size of its own, or a picture whose size is its own: the
        // delegate's answer holds for this cell only.
        width = walk.delegate.sizeHint(walk.option, index).width();
    } else {
        const QVariant display = index.data(Qt::DisplayRole);
        const Kind kind{column,           fontIndex(walk, index.data(Qt::FontRole)),
                        isGiven(display), isGiven(index.data(Qt::CheckStateRole)),
                        decorated,        decorated ? qvariant_cast<QIcon>(decoration).cacheKey() : 0};
        const int text = kind.text ? displayWidth(walk, kind.font, display) : 0;
        auto surround =
            std::find_if(walk.surrounds.begin(), walk.surrounds.end(),
                         [&kind](const std::pair<Kind, int> &known) { return known.first == kind; });
        if (surround == walk.surrounds.end())
            surround = walk.surrounds.insert(
                walk.surrounds.end(), {kind, walk.delegate.sizeHint(walk.option, index).width() - text});
        width = text + surround->second;
    }
    if (column == walk.treeColumn)
        width += (depth + (walk.view.rootIsDecorated() ? 1 : 0)) * walk.view.indentation();
    if (column >= 0 && column < walk.columns)
        walk.widths[column] = std::max(walk.widths[column], width);
    return true;
}

int ColumnFit::fontIndex(Walk &walk, const QVariant &fontData)
{
    const bool own = isGiven(fontData);
    // Most cells set no font: the view's is found once a fit.
    if (!own && walk.viewFont >= 0)
        return walk.viewFont;
    const QFont cellFont = own ? qvariant_cast<QFont>(fontData) : QFont();
    // Equal fonts resolve alike only when they set the same attributes.
    if (own)
        for (const auto &[known, index] : walk.cellFonts)
            if (known == cellFont && known.resolveMask() == cellFont.resolveMask())
                return index;
    const QFont font = own ? cellFont.resolve(walk.option.font) : walk.option.font;
    auto laidOut = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (laidOut == m_fonts.end()) {
        laidOut = m_fonts.insert(m_fonts.end(), font);
        m_textWidths.emplace_back();
        m_displayWidths.emplace_back();
    }
    const int index = static_cast<int>(laidOut - m_fonts.begin());
    if (own)
        walk.cellFonts.emplace_back(cellFont, index);
    else
        walk.viewFont = index;
    return index;
}

// What the delegate paints of a text follows from the text alone: each
// distinct text is isolated, bounded and laid out once, however many cells
// hold it. A value of another type is formatted by the delegate each time.
int ColumnFit::displayWidth(Walk &walk, int font, const QVariant &display)
{
    if (display.metaType() != QMetaType::fromType<QString>())
        return textWidth(font, widthText(walk.delegate.measuredText(display, walk.option.locale)));
    QHash<QString, int> &widths = m_displayWidths[static_cast<std::size_t>(font)];
    const QString &text = *static_cast<const QString *>(display.constData());
    const auto known = widths.constFind(text);
    if (known != widths.constEnd())
        return *known;
    const int width = textWidth(font, widthText(walk.delegate.measuredText(display, walk.option.locale)));
    widths.insert(text, width);
    return width;
}

// As the style lays out an item's text for its size: wrapped at words in an
// unbounded line, so that only line separators break it, the widest line
// rounded up.
int ColumnFit::textWidth(int font, const QString &text)
{
    QHash<QString, int> &widths = m_textWidths[static_cast<std::size_t>(font)];
    const auto known = widths.constFind(text);
    if (known != widths.constEnd())
        return *known;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(text, m_fonts[static_cast<std::size_t>(font)]);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(UnboundedLineWidth);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    const int width = qCeil(widest);
    widths.insert(text, width);
    return width;
}
