// The page of the key-grant wizards on which the granting user restricts a
// key to a daily window of hours in the time zone of a chosen region. A table
// of every region of the time-zone database shows the window in each region's
// local time; it can be filtered by continent or by standard abbreviation.
#pragma once

#include <QWizardPage>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTime;
class QTimeEdit;

class SelectActiveHoursWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // Columns of the zone table.
    enum Column
    {
        RegionColumn,
        StandardAbbreviationColumn,
        DaylightSavingAbbreviationColumn,
        ActiveHoursColumn,
        DurationColumn,
        ColumnCount
    };

    explicit SelectActiveHoursWizardPage(QWidget *parent);
    ~SelectActiveHoursWizardPage() override;

    // Keeps the choices when the user goes Back.
    void cleanupPage() override;

signals:
    // Emitted before the table's filter changes.
    void invalidateTableFilter();

public slots:
    void toggleRestrictedHours(bool on);
    // The window never ends before it starts: moving one end past the other
    // moves the other along.
    void fromTimeChanged(const QTime &time);
    void toTimeChanged(const QTime &time);
    void regionChanged(int index);
    void toggleTableFilter(bool on);
    void toggleFilterTableByContinent(bool on);
    void filterTableByContinentActivated(int index);
    void toggleFilterTableByTimezone(bool on);
    void filterTableByTimezoneActivated(int index);

private:
    void initializeLayout();
    void fillTable();
    void fillComboBoxes();
    void fillActiveHoursColumn(const QString &region);
    void showAllRows();

    QRadioButton *m_unrestrictedHoursRadioButton;
    QRadioButton *m_restrictedHoursRadioButton;
    QLabel *m_fromLabel;
    QFrame *m_firstSeparatorLine;
    QFrame *m_secondSeparatorLine;
    QLabel *m_toLabel;
    QLabel *m_regionLabel;
    QTimeEdit *m_fromTimeEdit;
    QTimeEdit *m_toTimeEdit;
    QComboBox *m_regionComboBox;
    QGroupBox *m_tableFilterGroupBox;
    QRadioButton *m_filterTableByContinentRadioButton;
    QComboBox *m_continentComboBox;
    QRadioButton *m_filterTableByTimezoneRadioButton;
    QComboBox *m_timezoneComboBox;
    QTableView *m_tableView;
    QStandardItemModel *m_tableModel;
    QSortFilterProxyModel *m_proxyModel;
};
