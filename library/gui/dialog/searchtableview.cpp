#include "gui/dialog/searchtableview.h"
#include "gui/rules/textdoor.h"

#include <QBrush>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionHeaderV2>

namespace {

// The style keeps each header section's picture under a key that holds the
// palette's serial number. The green "+" and red "-" give a section's option
// a palette of its own at every paint, so every paint left one more picture
// in the pixmap cache (some 55 KB for the stretched column header). The
// section is painted in the header's own palette, the same at every paint;
// only its sign takes the colour.
class CriteriaHeader : public QHeaderView
{
public:
    CriteriaHeader(Qt::Orientation orientation, QWidget *parent)
        : QHeaderView(orientation, parent)
    {
        // What the table view gives its own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeaderV2 sign;
        initStyleOption(&sign);
        initStyleOptionForIndex(&sign, logicalIndex);
        sign.rect = rect;
        QStyleOptionHeaderV2 section = sign;
        section.palette = palette();
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
        style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);
        sign.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
        if (sign.rect.isValid())
            style()->drawControl(QStyle::CE_HeaderLabel, &sign, painter, this);
        painter->restore();
    }
};

} // namespace

SearchTableView::SearchTableView(QWidget *parent)
    : QTableView(parent)
    // Parented to the view, so the model goes with it.
    , m_model(new QStandardItemModel(0, 1, this))
{
    // The criteria are what the user chose and typed.
    textdoor::Own(*this);
    setHorizontalHeader(new CriteriaHeader(Qt::Horizontal, this));
    setVerticalHeader(new CriteriaHeader(Qt::Vertical, this));
    setModel(m_model);
    m_model->setHeaderData(0, Qt::Horizontal, tr("+"), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, QBrush(Qt::green), Qt::ForegroundRole);
    m_model->setHeaderData(0, Qt::Horizontal, tr("AddSearchCriteria"), Qt::ToolTipRole);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), SIGNAL(sectionClicked(int)), this, SLOT(addRow(int)));
    connect(verticalHeader(), SIGNAL(sectionClicked(int)), this, SLOT(deleteRow(int)));
}

SearchTableView::~SearchTableView() = default;

void SearchTableView::startWith(QAbstractItemDelegate *delegate)
{
    setItemDelegateForColumn(0, delegate);
    addRow(0);
    resizeColumnToContents(0);
    show();
}

void SearchTableView::addRow(int)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    m_model->insertRow(m_model->rowCount(), QModelIndex());
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void SearchTableView::deleteRow(int row)
{
    m_model->removeRow(row, QModelIndex());
}

void SearchTableView::rowsInserted(const QModelIndex &, int start, int end)
{
    if (end < start)
        return;
    for (int row = start; row <= end; ++row) {
        m_model->setHeaderData(row, Qt::Vertical, tr("-"), Qt::EditRole);
        m_model->setHeaderData(row, Qt::Vertical, QBrush(Qt::red), Qt::ForegroundRole);
        m_model->setHeaderData(row, Qt::Vertical, tr("DeleteSearchCriteria"), Qt::ToolTipRole);
        openPersistentEditor(m_model->index(row, 0));
    }
}
