#include "product/client/wizard/selectactivehourswizardpage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWizard>

#include <set>
#include <string>
#include <vector>

#include "core/lib/time.h"
#include "core/lib/timezone.h"
#include "core/lib/timezonedatabase.h"
#include "gui/dialog/separatorline.h"
#include "gui/rules/textdoor.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

namespace {

using HoursPage = SelectActiveHoursWizardPage;

const QTime DefaultFromTime(8, 0);
const QTime DefaultToTime(17, 0);
constexpr int InitialColumnCount = 3;
constexpr char ActiveHoursFormat[] = "%1 - %2";
constexpr QChar ContinentSeparator = QLatin1Char('/');

// Header keys, by column.
const char *const HourHeaderKeys[] = {
    QT_TRANSLATE_NOOP("SelectActiveHoursWizardPage", "Region"),
    QT_TRANSLATE_NOOP("SelectActiveHoursWizardPage", "STZ"),
    QT_TRANSLATE_NOOP("SelectActiveHoursWizardPage", "DTZ"),
    QT_TRANSLATE_NOOP("SelectActiveHoursWizardPage", "ActiveHours"),
    QT_TRANSLATE_NOOP("SelectActiveHoursWizardPage", "Duration"),
};
static_assert(std::size(HourHeaderKeys) == HoursPage::ColumnCount);

std::vector<std::string> regionList()
{
    return TimeZoneDatabase::instance().getTimeZoneDatabase().region_list();
}

QStandardItem *newTableItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    // The table informs; nothing in it is chosen or changed.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QLabel *newBuddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

// Writes the window from `from` to `to`, read in `region`'s zone, as local
// times of every row's region, and its length; filtered rows too.
void FillActiveHoursColumn(QStandardItemModel *model, QTableView *view, const QTime &from, const QTime &to,
                           const QString &region)
{
    if (regionList().empty()) {
        view->resizeColumnsToContents();
        return;
    }
    const TimeZone zone(region.toStdString());
    const Time start(from.hour(), from.minute(), from.second(), zone);
    const Time end(to.hour(), to.minute(), to.second(), zone);
    const QString duration = QString::fromStdString(start - end);
    for (int row = 0; row < model->rowCount(); ++row) {
        const TimeZone rowZone(
            model->item(row, HoursPage::RegionColumn)->data(Qt::UserRole).toString().toStdString());
        model->item(row, HoursPage::ActiveHoursColumn)
            ->setText(QString::fromLatin1(ActiveHoursFormat)
                          .arg(QString::fromStdString(start.getLocalTime(rowZone)),
                               QString::fromStdString(end.getLocalTime(rowZone))));
        model->item(row, HoursPage::DurationColumn)->setText(duration);
    }
    view->resizeColumnsToContents();
}

} // namespace

SelectActiveHoursWizardPage::SelectActiveHoursWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_unrestrictedHoursRadioButton(new QRadioButton(this))
    , m_restrictedHoursRadioButton(new QRadioButton(this))
    , m_fromLabel(nullptr)
    , m_firstSeparatorLine(dialoglayout::NewSeparatorLine())
    , m_secondSeparatorLine(dialoglayout::NewSeparatorLine())
    , m_toLabel(nullptr)
    , m_regionLabel(nullptr)
    , m_fromTimeEdit(new QTimeEdit(this))
    , m_toTimeEdit(new QTimeEdit(this))
    , m_regionComboBox(new QComboBox(this))
    , m_tableFilterGroupBox(new QGroupBox(this))
    , m_filterTableByContinentRadioButton(new QRadioButton(m_tableFilterGroupBox))
    , m_continentComboBox(new QComboBox(m_tableFilterGroupBox))
    , m_filterTableByTimezoneRadioButton(new QRadioButton(m_tableFilterGroupBox))
    , m_timezoneComboBox(new QComboBox(m_tableFilterGroupBox))
    , m_tableView(new QTableView(this))
    , m_tableModel(new QStandardItemModel(0, InitialColumnCount, this))
    , m_proxyModel(new QSortFilterProxyModel(this))
{
    textdoor::Own(*m_tableView);
    // Names for the screenshots and the tests to find them by.
    m_fromTimeEdit->setObjectName(QStringLiteral("fromTimeEdit"));
    m_toTimeEdit->setObjectName(QStringLiteral("toTimeEdit"));
    m_regionComboBox->setObjectName(QStringLiteral("regionComboBox"));
    m_continentComboBox->setObjectName(QStringLiteral("continentComboBox"));
    m_timezoneComboBox->setObjectName(QStringLiteral("timezoneComboBox"));
    m_tableView->setObjectName(QStringLiteral("zoneTableView"));

    setTitle(tr("SelectActiveHoursWizardPageTitle"));
    setSubTitle(tr("SelectActiveHoursWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Clock)));

    m_unrestrictedHoursRadioButton->setText(tr("UnrestrictedHours"));
    m_restrictedHoursRadioButton->setText(tr("RestrictedHours"));
    m_unrestrictedHoursRadioButton->setChecked(true);
    registerField(QString::fromLatin1(keywizardfields::RestrictedHours), m_restrictedHoursRadioButton);
    m_fromLabel = newBuddyLabel(tr("From"), m_fromTimeEdit, this);
    m_toLabel = newBuddyLabel(tr("To"), m_toTimeEdit, this);
    m_regionLabel = newBuddyLabel(tr("Region"), m_regionComboBox, this);
    m_fromTimeEdit->setTime(DefaultFromTime);
    m_toTimeEdit->setTime(DefaultToTime);
    registerField(QString::fromLatin1(keywizardfields::FromTime), m_fromTimeEdit);
    registerField(QString::fromLatin1(keywizardfields::ToTime), m_toTimeEdit);
    registerField(QString::fromLatin1(keywizardfields::Region), m_regionComboBox, "currentText");

    initializeLayout();

    m_proxyModel->setSourceModel(m_tableModel);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setSortingEnabled(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->hide();
    m_tableView->setModel(m_proxyModel);
    for (int column = 0; column < ColumnCount; ++column)
        m_tableModel->setHorizontalHeaderItem(column, new QStandardItem(tr(HourHeaderKeys[column])));

    fillTable();
    fillComboBoxes();
    fillActiveHoursColumn(m_regionComboBox->currentText());

    connect(this, &HoursPage::invalidateTableFilter, m_proxyModel, &QSortFilterProxyModel::invalidate);
    connect(m_restrictedHoursRadioButton, &QRadioButton::toggled, this, &HoursPage::toggleRestrictedHours);
    connect(m_fromTimeEdit, &QTimeEdit::timeChanged, this, &HoursPage::fromTimeChanged);
    connect(m_toTimeEdit, &QTimeEdit::timeChanged, this, &HoursPage::toTimeChanged);
    connect(m_regionComboBox, &QComboBox::currentIndexChanged, this, &HoursPage::regionChanged);
    connect(m_tableFilterGroupBox, &QGroupBox::toggled, this, &HoursPage::toggleTableFilter);
    connect(m_filterTableByContinentRadioButton, &QRadioButton::toggled, this,
            &HoursPage::toggleFilterTableByContinent);
    connect(m_continentComboBox, &QComboBox::activated, this, &HoursPage::filterTableByContinentActivated);
    connect(m_filterTableByTimezoneRadioButton, &QRadioButton::toggled, this,
            &HoursPage::toggleFilterTableByTimezone);
    connect(m_timezoneComboBox, &QComboBox::activated, this, &HoursPage::filterTableByTimezoneActivated);

    // Only the choice between unrestricted and restricted hours shows at first.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_fromLabel, m_toLabel, m_regionLabel, m_fromTimeEdit, m_toTimeEdit, m_regionComboBox,
             m_secondSeparatorLine, m_tableFilterGroupBox, m_filterTableByContinentRadioButton,
             m_continentComboBox, m_filterTableByTimezoneRadioButton, m_timezoneComboBox, m_tableView})
        widget->hide();
    m_firstSeparatorLine->show();
}

SelectActiveHoursWizardPage::~SelectActiveHoursWizardPage() = default;

void SelectActiveHoursWizardPage::initializeLayout()
{
    auto *window = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_fromLabel, m_fromTimeEdit, m_toLabel,
                                                            m_toTimeEdit, m_regionLabel, m_regionComboBox})
        window->addWidget(widget);
    window->addStretch();

    m_tableFilterGroupBox->setTitle(tr("TableFilterGroupBoxTitle"));
    m_tableFilterGroupBox->setFlat(false);
    m_tableFilterGroupBox->setCheckable(true);
    m_tableFilterGroupBox->setChecked(false);
    m_filterTableByContinentRadioButton->setText(tr("FilterTableByContinent"));
    m_filterTableByTimezoneRadioButton->setText(tr("FilterTableByTimezone"));
    auto *filter = new QHBoxLayout;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_filterTableByContinentRadioButton, m_continentComboBox,
                                          m_filterTableByTimezoneRadioButton, m_timezoneComboBox})
        filter->addWidget(widget);
    filter->addStretch();
    m_tableFilterGroupBox->setLayout(filter);

    auto *layout = new QVBoxLayout;
    layout->addWidget(m_unrestrictedHoursRadioButton);
    layout->addWidget(m_restrictedHoursRadioButton);
    layout->addWidget(m_firstSeparatorLine);
    layout->addLayout(window);
    layout->addWidget(m_secondSeparatorLine);
    layout->addWidget(m_tableFilterGroupBox);
    layout->addWidget(m_tableView);
    setLayout(layout);
}

void SelectActiveHoursWizardPage::fillTable()
{
    const QString notObserved = tr("DSTNotObserved");
    for (const std::string &name : regionList()) {
        const TimeZone zone(name);
        const QString region = QString::fromStdString(name);
        QStandardItem *regionItem = newTableItem(region);
        regionItem->setData(region, Qt::UserRole);
        QStandardItem *daylightSaving =
            newTableItem(QString::fromStdString(zone.getTimeZoneDaylightSavingTimeAbbrev()));
        daylightSaving->setToolTip(zone.hasDaylightSavingTime()
                                       ? QString::fromStdString(zone.getDaylightSavingTimePeriod())
                                       : notObserved);
        m_tableModel->appendRow({regionItem,
                                 newTableItem(QString::fromStdString(zone.getTimeZoneStandardAbbrev())),
                                 daylightSaving, newTableItem(QString()), newTableItem(QString())});
    }
}

void SelectActiveHoursWizardPage::fillComboBoxes()
{
    const std::vector<std::string> regions = regionList();
    std::set<std::string> abbreviations;
    QString previousContinent;
    for (const std::string &name : regions) {
        const QString region = QString::fromStdString(name);
        m_regionComboBox->addItem(region);
        // Over the sorted region list each continent comes once, in order.
        const QString continent = region.section(ContinentSeparator, 0, 0);
        if (continent != previousContinent || m_continentComboBox->count() == 0)
            m_continentComboBox->addItem(continent);
        previousContinent = continent;
        abbreviations.insert(TimeZone(name).getTimeZoneStandardAbbrev());
    }
    const int defaultRegion = m_regionComboBox->findText(
        QString::fromStdString(TimeZoneDatabase::instance().getDefaultTimeZoneRegion()),
        Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (defaultRegion >= 0)
        m_regionComboBox->setCurrentIndex(defaultRegion);
    for (const std::string &abbreviation : abbreviations)
        m_timezoneComboBox->addItem(QString::fromStdString(abbreviation));
}

void SelectActiveHoursWizardPage::fillActiveHoursColumn(const QString &region)
{
    FillActiveHoursColumn(m_tableModel, m_tableView, m_fromTimeEdit->time(), m_toTimeEdit->time(), region);
}

void SelectActiveHoursWizardPage::cleanupPage() {}

void SelectActiveHoursWizardPage::toggleRestrictedHours(bool on)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_fromLabel, m_toLabel, m_regionLabel,
                                                            m_fromTimeEdit, m_toTimeEdit, m_regionComboBox})
        widget->setVisible(on);
    if (regionList().empty())
        return;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_secondSeparatorLine, m_tableFilterGroupBox, m_filterTableByContinentRadioButton,
             m_continentComboBox, m_filterTableByTimezoneRadioButton, m_timezoneComboBox, m_tableView})
        widget->setVisible(on);
}

void SelectActiveHoursWizardPage::fromTimeChanged(const QTime &time)
{
    if (m_toTimeEdit->time() < time)
        m_toTimeEdit->setTime(time);
    fillActiveHoursColumn(m_regionComboBox->currentText());
}

void SelectActiveHoursWizardPage::toTimeChanged(const QTime &time)
{
    if (time < m_fromTimeEdit->time())
        m_fromTimeEdit->setTime(time);
    fillActiveHoursColumn(m_regionComboBox->currentText());
}

void SelectActiveHoursWizardPage::regionChanged(int index)
{
    fillActiveHoursColumn(m_regionComboBox->itemText(index));
}

void SelectActiveHoursWizardPage::showAllRows()
{
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(RegionColumn);
    m_proxyModel->setFilterWildcard(QStringLiteral("*"));
}

void SelectActiveHoursWizardPage::toggleTableFilter(bool on)
{
    showAllRows();
    if (!on)
        return;
    if (m_filterTableByContinentRadioButton->isChecked())
        filterTableByContinentActivated(m_continentComboBox->currentIndex());
    else if (m_filterTableByTimezoneRadioButton->isChecked())
        filterTableByTimezoneActivated(m_timezoneComboBox->currentIndex());
}

void SelectActiveHoursWizardPage::toggleFilterTableByContinent(bool on)
{
    if (on)
        filterTableByContinentActivated(m_continentComboBox->currentIndex());
    else
        showAllRows();
}

void SelectActiveHoursWizardPage::toggleFilterTableByTimezone(bool on)
{
    if (on)
        filterTableByTimezoneActivated(m_timezoneComboBox->currentIndex());
    else
        showAllRows();
}

void SelectActiveHoursWizardPage::filterTableByContinentActivated(int index)
{
    m_filterTableByContinentRadioButton->setChecked(true);
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(RegionColumn);
    m_proxyModel->setFilterRegularExpression(
        QRegularExpression(QStringLiteral("^%1").arg(m_continentComboBox->itemText(index))));
    m_tableView->resizeColumnsToContents();
}

void SelectActiveHoursWizardPage::filterTableByTimezoneActivated(int index)
{
    m_filterTableByTimezoneRadioButton->setChecked(true);
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(StandardAbbreviationColumn);
    m_proxyModel->setFilterFixedString(m_timezoneComboBox->itemText(index));
    m_tableView->resizeColumnsToContents();
}
