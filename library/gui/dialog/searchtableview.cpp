#include "gui/dialog/searchtableview.h"
#include "gui/textdoor.h"

#include <QBrush>
#include <QHeaderView>
#include <QStandardItemModel>

SearchTableView::SearchTableView(QWidget *parent)
    : QTableView(parent)
    // Parented to the view, so the model goes with it.
    , m_model(new QStandardItemModel(0, 1, this))
{
    // The criteria are what the user chose and typed.
    textdoor::Own(*this);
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
