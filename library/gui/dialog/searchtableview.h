// A one-column table of search criteria rows: the column header "+" appends a
// row, each row header "-" deletes its row, and every row shows a persistent
// editor. The search dialogs read the rows from getStandardItemModel().
#pragma once

#include <QTableView>

class QStandardItemModel;

class SearchTableView : public QTableView
{
    Q_OBJECT

public:
    explicit SearchTableView(QWidget *parent);
    ~SearchTableView() override;

    QStandardItemModel *getStandardItemModel() const { return m_model; }

public slots:
    // The argument (the clicked section) is not used.
    void addRow(int section);
    void deleteRow(int row);

protected:
    // Installs the delegate (parented to the view) for the criteria column,
    // opens one empty row, fits the column to its editor and shows the view.
    void startWith(QAbstractItemDelegate *delegate);

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    QStandardItemModel *m_model;
};
