// The list of a document's earlier revisions on the revision page; the
// selected row is read through two properties that the page registers as
// wizard fields.
#pragma once

#include <QListWidget>
#include <QString>

class RevisionHistoryListWidget : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(QString revisionDateTime READ revisionDateTime)
    Q_PROPERTY(QString revisionSysStart READ revisionSysStart)

public:
    // Item data role of a row's system-period start, as the server sent it.
    static constexpr int SysStartRole = Qt::UserRole;

    explicit RevisionHistoryListWidget(QWidget *parent);
    ~RevisionHistoryListWidget() override;

    // The local date and time shown in the single selected row; empty (null)
    // when no row or more than one is selected.
    QString revisionDateTime() const;
    // The system-period start of the single selected row, by the same rule.
    QString revisionSysStart() const;

private:
    QString selectedRowData(int role) const;
};
