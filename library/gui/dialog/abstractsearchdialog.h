// The window every search dialog shares: the "Search for" group, the criteria
// table, the results table and the Open, Close, Search and Reset buttons.
// The concrete dialogs add their columns, their requests and search().
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/searchfilters.h"
#include "gui/list/isolatingitemdelegate.h"
#include "gui/list/listitem.h"
#include "gui/rules/textdoor.h"

template <typename CriteriaTable>
class AbstractSearchDialog : public QDialog
{
public:
    explicit AbstractSearchDialog(QWidget *parent)
        : QDialog(parent)
        , m_allOfTheFollowing(new QRadioButton(Linguist::tr("AllOfTheFollowing")))
        , m_anyOfTheFollowing(new QRadioButton(Linguist::tr("AnyOfTheFollowing")))
        , m_results(new QTableWidget(this))
        , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close |
                                         QDialogButtonBox::Apply | QDialogButtonBox::Reset))
        , m_criteria(new CriteriaTable(this))
        , m_searchForLayout(new QHBoxLayout)
    {
        iconcache::ShareButtonIcons(*m_buttons);
        m_allOfTheFollowing->setChecked(true);
        openButton()->setText(Linguist::tr("Open"));
        openButton()->setEnabled(false);
        searchButton()->setText(Linguist::tr("Search"));
        searchButton()->setFocus();
        QObject::connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        QObject::connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

        textdoor::Close(*m_results);
        m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_results->setSelectionMode(QAbstractItemView::MultiSelection);
        m_results->setSortingEnabled(true);
        // The rows show other users' names, subjects and document names.
        m_results->setItemDelegate(new IsolatingItemDelegate(m_results));
        setMinimumSize(640, 480);

        m_searchForLayout->addWidget(m_allOfTheFollowing);
        m_searchForLayout->addWidget(m_anyOfTheFollowing);
        m_searchForLayout->addStretch();
        auto *group = new QGroupBox(Linguist::tr("SearchFor"), this);
        group->setLayout(m_searchForLayout);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(group);
        layout->addWidget(m_criteria);
        layout->addWidget(m_results);
        layout->addWidget(m_buttons);
    }

    // Open is enabled exactly while a result is selected.
    virtual void itemSelectionChanged() { openButton()->setEnabled(!m_results->selectedItems().isEmpty()); }

    virtual void reset()
    {
        QStandardItemModel *model = m_criteria->getStandardItemModel();
        model->removeRows(0, model->rowCount());
        model->insertRow(0);
        m_results->clearSpans();
        m_results->setRowCount(0);
    }

    virtual void search() = 0;

    QPushButton *openButton() const { return m_buttons->button(QDialogButtonBox::Ok); }
    QPushButton *searchButton() const { return m_buttons->button(QDialogButtonBox::Apply); }
    QPushButton *resetButton() const { return m_buttons->button(QDialogButtonBox::Reset); }
    QTableWidget *results() const { return m_results; }
    CriteriaTable *criteria() const { return m_criteria; }
    QRadioButton *anyOfTheFollowingButton() const { return m_anyOfTheFollowing; }

protected:
    // LOGICAL_AND (0) or LOGICAL_OR (1), the same in every select request.
    int logicalOperator() const { return m_allOfTheFollowing->isChecked() ? 0 : 1; }

    // Connections every concrete dialog makes once its columns exist.
    template <typename Dialog>
    void connectResults(Dialog *dialog, const QStringList &headers)
    {
        m_results->setColumnCount(static_cast<int>(headers.size()));
        m_results->setHorizontalHeaderLabels(headers);
        m_results->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        QObject::connect(m_results, &QTableWidget::itemSelectionChanged, dialog,
                         &Dialog::itemSelectionChanged);
        QObject::connect(resetButton(), &QPushButton::clicked, dialog, &Dialog::reset);
    }

    // Fills one result row: the record in `role` of column 0 and the texts.
    // Sorting is held off while the row fills, so its cells stay together.
    template <typename Record>
    void setResultRow(int row, int role, const Record &record, const QStringList &texts)
    {
        fillResultRow(row, role, QVariant::fromValue(record), texts);
    }

    // The same, taking the record over from a reply that is done with it.
    template <typename Record>
    void takeResultRow(int row, int role, Record &record, const QStringList &texts)
    {
        fillResultRow(row, role, listitem::TakeRecord(record), texts);
    }

    // Rows are added with sorting held off, so that each row keeps its record.
    void beginFill(int rowCount)
    {
        m_results->setSortingEnabled(false);
        m_results->clearSpans();
        m_results->setRowCount(rowCount);
    }

    // Whether the search request was done; one that was not leaves no
    // result, earlier or empty, to stand as its answer: the table says in
    // place that the search failed, and a box tells why.
    bool searched(const commandreply::Verdict &verdict)
    {
        if (verdict.done())
            return true;
        m_results->setSortingEnabled(false);
        m_results->clearContents();
        m_results->setRowCount(1);
        auto *failed =
            new QTableWidgetItem(QCoreApplication::translate("AbstractSearchDialog", "SearchFailedInPlace"));
        failed->setFlags(Qt::NoItemFlags);
        m_results->setItem(0, 0, failed);
        m_results->setSpan(0, 0, 1, m_results->columnCount());
        m_results->setSortingEnabled(true);
        searchfilters::answered(this, verdict);
        return false;
    }

    void endSearch()
    {
        m_results->setSortingEnabled(true);
        if (m_results->rowCount() > 0)
            m_results->resizeColumnsToContents();
    }

    // The records of the selected rows in the order they were selected.
    template <typename Record, typename List, typename Add>
    List selectedRecords(int role, Add add) const
    {
        List list;
        for (const QTableWidgetItem *item : m_results->selectedItems()) {
            const QVariant value = item->data(role);
            if (value.canConvert<Record>())
                *add(list) = value.value<Record>();
        }
        return list;
    }

    QHBoxLayout *searchForLayout() const { return m_searchForLayout; }

private:
    void fillResultRow(int row, int role, const QVariant &record, const QStringList &texts)
    {
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            if (column == 0)
                item->setData(role, record);
            m_results->setItem(row, column, item);
        }
    }

    QRadioButton *m_allOfTheFollowing;
    QRadioButton *m_anyOfTheFollowing;
    QTableWidget *m_results;
    QDialogButtonBox *m_buttons;
    CriteriaTable *m_criteria;
    QHBoxLayout *m_searchForLayout;
};
