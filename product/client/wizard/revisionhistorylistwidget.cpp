#include "product/client/wizard/revisionhistorylistwidget.h"
#include "gui/rules/textdoor.h"

RevisionHistoryListWidget::RevisionHistoryListWidget(QWidget *parent)
    : QListWidget(parent)
{
    textdoor::Close(*this);
}

RevisionHistoryListWidget::~RevisionHistoryListWidget() = default;

QString RevisionHistoryListWidget::revisionDateTime() const
{
    return selectedRowData(Qt::DisplayRole);
}

QString RevisionHistoryListWidget::revisionSysStart() const
{
    return selectedRowData(SysStartRole);
}

QString RevisionHistoryListWidget::selectedRowData(int role) const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    if (selected.size() != 1)
        return QString();
    return selected.first()->data(role).toString();
}
