// The active hours page over the compiled-in time-zone table: what shows for
// each choice, the four fields, the window in every region's local time with
// the computer east and west of UTC, the order of the two ends, and the
// continent and abbreviation filters.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/lib/timezone.h"
#include "core/lib/timezonedatabase.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivehourswizardpage.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "support/scopedtimezone.h"
#include "wizardpagetestfixture.h"

namespace {

namespace fields = keywizardfields;
using HoursPage = SelectActiveHoursWizardPage;

// Builds the page inside a real wizard and checks it from two sides: the values the wizard reads
// through its fields and the text in the table's cells. Each test calls open() before it uses a
// widget, because open() creates the pages, steps forward to the hours page and fills the shared
// widget pointers. shownRows() copies the table into strings and regionRow() picks one row out of
// it, so both follow the filter and times in force when they are called. Expected values are
// either fixed or taken from the TimeZoneDatabase singleton through regions().
class SelectActiveHoursWizardPageTest : public WizardPageTest
{
protected:
    // Widgets are found by object name or by translated text, so renaming either in the page ends
    // in the null check at the bottom. The function returns void because the ASSERT macros leave
    // it with a bare return.
    void open()
    {
        addPage<SelectActiveStatusWizardPage>(); // to go Back to
        m_page = addPage<HoursPage>();
        start();
        ASSERT_TRUE(next());
        m_unrestricted = withText<QRadioButton>(m_page, HoursPage::tr("UnrestrictedHours"));
        m_restricted = withText<QRadioButton>(m_page, HoursPage::tr("RestrictedHours"));
        m_from = m_page->findChild<QTimeEdit *>(QStringLiteral("fromTimeEdit"));
        m_to = m_page->findChild<QTimeEdit *>(QStringLiteral("toTimeEdit"));
        m_region = m_page->findChild<QComboBox *>(QStringLiteral("regionComboBox"));
        m_continent = m_page->findChild<QComboBox *>(QStringLiteral("continentComboBox"));
        m_abbreviation = m_page->findChild<QComboBox *>(QStringLiteral("timezoneComboBox"));
        // Looked up by type alone, so this depends on the filter being the first group box found
        // on the page.
        m_filter = m_page->findChild<QGroupBox *>();
        m_byContinent = withText<QRadioButton>(m_page, HoursPage::tr("FilterTableByContinent"));
        m_byAbbreviation = withText<QRadioButton>(m_page, HoursPage::tr("FilterTableByTimezone"));
        m_table = m_page->findChild<QTableView *>(QStringLiteral("zoneTableView"));
        // The widgets have different classes, so the list needs QObject pointers spelled out as
        // its element type; deduction would fail.
        for (QObject *widget : std::initializer_list<QObject *>{
                 m_unrestricted, m_restricted, m_from, m_to, m_region, m_continent, m_abbreviation, m_filter,
                 m_byContinent, m_byAbbreviation, m_table})
            ASSERT_NE(widget, nullptr);
    }

    // The rows the table shows, column by column, in the order shown.
    std::vector<QStringList> shownRows() const
    {
        std::vector<QStringList> rows;
        // The model is the one the view displays, so rows removed by the filter are missing here
        // as well.
        const QAbstractItemModel *model = m_table->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < HoursPage::ColumnCount; ++column)
                cells << model->index(row, column).data().toString();
            rows.push_back(cells);
        }
        return rows;
    }

    // The row of one region among the rows shown.
    QStringList regionRow(const QString &region) const
    {
        const std::vector<QStringList> rows = shownRows();
        for (const QStringList &row : rows)
            if (row.at(HoursPage::RegionColumn) == region)
                return row;
        // ADD_FAILURE is used because an ASSERT macro cannot stand in a function that returns a
        // value. The caller gets an empty list, on which at() is out of range, so test isEmpty()
        // first where a row may be absent.
        ADD_FAILURE() << "no row " << region.toStdString();
        return {};
    }

    // Asks whether the widget would show if the page did, so the answer does not depend on a
    // window being on the screen.
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(m_page); }

    HoursPage *m_page = nullptr;
    QRadioButton *m_unrestricted = nullptr;
    QRadioButton *m_restricted = nullptr;
    QTimeEdit *m_from = nullptr;
    QTimeEdit *m_to = nullptr;
    QComboBox *m_region = nullptr;
    QComboBox *m_continent = nullptr;
    QComboBox *m_abbreviation = nullptr;
    QGroupBox *m_filter = nullptr;
    QRadioButton *m_byContinent = nullptr;
    QRadioButton *m_byAbbreviation = nullptr;
    QTableView *m_table = nullptr;
};

// The order matters: the region combo is compared with this list index by index, and its first
// entry is the expected fallback region.
std::vector<std::string> regions()
{
    return TimeZoneDatabase::instance().getTimeZoneDatabase().region_list();
}

} // namespace

TEST_F(SelectActiveHoursWizardPageTest, FreshPageShowsOnlyTheChoiceAndReadsItsDefaults)
{
    open();
    EXPECT_TRUE(m_unrestricted->isChecked());
    for (const QWidget *widget :
         std::initializer_list<const QWidget *>{m_from, m_to, m_region, m_filter, m_table})
        EXPECT_FALSE(shown(widget)) << widget->metaObject()->className();
    for (const QString &key : {HoursPage::tr("From"), HoursPage::tr("To"), HoursPage::tr("Region")})
        EXPECT_FALSE(shown(withText<QLabel>(m_page, key))) << key.toStdString();
    // QLabel and QTableView derive from QFrame and are returned too, so the loop keeps only frames
    // whose shape is a horizontal line.
    const QList<QFrame *> lines = m_page->findChildren<QFrame *>();
    int shownLines = 0;
    for (const QFrame *line : lines)
        if (line->frameShape() == QFrame::HLine && shown(line))
            ++shownLines;
    EXPECT_EQ(shownLines, 1);

    EXPECT_FALSE(field(fields::RestrictedHours).toBool());
    // The field holds a date and time, but only the time of day is compared; the date part is left
    // open.
    EXPECT_EQ(field(fields::FromTime).toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(field(fields::ToTime).toDateTime().time(), QTime(17, 0));
    EXPECT_EQ(field(fields::Region).toString(), QString::fromLatin1(DefaultRegion));
    EXPECT_TRUE(m_page->isComplete());
}

// One row per region in the table; each region once in the region combo, each
// continent and each standard abbreviation once, in ascending order.
TEST_F(SelectActiveHoursWizardPageTest, TableAndCombosHoldTheWholeZoneTable)
{
    open();
    const std::vector<std::string> names = regions();
    // Guards the comparisons below, which would all pass on an empty database with empty combos.
    ASSERT_GT(names.size(), 500u);
    ASSERT_EQ(static_cast<std::size_t>(m_table->model()->rowCount()), names.size());
    ASSERT_EQ(static_cast<std::size_t>(m_region->count()), names.size());
    // A set drops duplicates and sorts by QString's operator<, which compares character codes and
    // not by locale. The combos must match that order exactly.
    std::set<QString> continents;
    std::set<QString> abbreviations;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const QString name = QString::fromStdString(names[index]);
        EXPECT_EQ(m_region->itemText(static_cast<int>(index)), name);
        // Keeps the text before the first slash: America/New_York gives America. A name without a
        // slash is kept whole.
        continents.insert(name.section(QLatin1Char('/'), 0, 0));
        abbreviations.insert(QString::fromStdString(TimeZone(names[index]).getTimeZoneStandardAbbrev()));
    }
    QStringList continentItems;
    for (int index = 0; index < m_continent->count(); ++index)
        continentItems << m_continent->itemText(index);
    EXPECT_EQ(continentItems, QStringList(continents.begin(), continents.end()));
    QStringList abbreviationItems;
    for (int index = 0; index < m_abbreviation->count(); ++index)
        abbreviationItems << m_abbreviation->itemText(index);
    EXPECT_EQ(abbreviationItems, QStringList(abbreviations.begin(), abbreviations.end()));

    // Listed in the order of the page's column enumeration, since the loop below uses the column
    // number as the index.
    const QStringList headers{HoursPage::tr("Region"), HoursPage::tr("STZ"), HoursPage::tr("DTZ"),
                              HoursPage::tr("ActiveHours"), HoursPage::tr("Duration")};
    for (int column = 0; column < HoursPage::ColumnCount; ++column)
        EXPECT_EQ(m_table->model()->headerData(column, Qt::Horizontal).toString(), headers.at(column));

    // Abbreviations, and the daylight-saving column's tool tip.
    const QStringList newYork = regionRow(QStringLiteral("America/New_York"));
    EXPECT_EQ(newYork.at(HoursPage::StandardAbbreviationColumn), QStringLiteral("EST"));
    EXPECT_EQ(newYork.at(HoursPage::DaylightSavingAbbreviationColumn), QStringLiteral("EDT"));
    const QAbstractItemModel *model = m_table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString region = model->index(row, HoursPage::RegionColumn).data().toString();
        const TimeZone zone(region.toStdString());
        const QString tip =
            model->index(row, HoursPage::DaylightSavingAbbreviationColumn).data(Qt::ToolTipRole).toString();
        // The tool tip is compared in every row, so both cases are covered: the period text where
        // the zone has daylight saving, the fixed text where it has none.
        if (zone.hasDaylightSavingTime())
            EXPECT_EQ(tip, QString::fromStdString(zone.getDaylightSavingTimePeriod()))
                << region.toStdString();
        else
            EXPECT_EQ(tip, HoursPage::tr("DSTNotObserved")) << region.toStdString();
        // The mask yields zero only if both flags are missing, so a first-column cell that is
        // either selectable or editable fails.
        EXPECT_FALSE(model->flags(model->index(row, 0)) & (Qt::ItemIsSelectable | Qt::ItemIsEditable));
    }
}

TEST_F(SelectActiveHoursWizardPageTest, RestrictedShowsTheWindowInEveryRegion)
{
    open();
    m_restricted->click();
    EXPECT_TRUE(field(fields::RestrictedHours).toBool());
    for (const QWidget *widget : std::initializer_list<const QWidget *>{m_from, m_to, m_region, m_filter,
                                                                        m_byContinent, m_continent, m_table})
        EXPECT_TRUE(shown(widget)) << widget->metaObject()->className();
    EXPECT_FALSE(m_continent->isEnabled()); // the filter starts off
    EXPECT_EQ(m_region->currentText(), QString::fromLatin1(DefaultRegion));
    // The default region is also the chosen one, so its row repeats the entered times with no
    // shift.
    EXPECT_EQ(regionRow(QString::fromLatin1(DefaultRegion)).at(HoursPage::ActiveHoursColumn),
              QStringLiteral("08:00 AM - 05:00 PM"));
    // The length does not depend on the zone: 17:00 minus 08:00 is 09:00 everywhere. ASSERT stops
    // at the first wrong row instead of reporting hundreds.
    for (const QStringList &row : shownRows())
        ASSERT_EQ(row.at(HoursPage::DurationColumn), QStringLiteral("09:00"))
            << row.join(QLatin1Char(' ')).toStdString();
}

// The window is read in the chosen region's zone, whatever the computer's own
// zone; regions without daylight saving give fixed answers on any date.
TEST_F(SelectActiveHoursWizardPageTest, WindowInLocalTimesEastAndWestOfUtc)
{
    struct Row
    {
        const char *region;
        const char *activeHours; // 08:00 to 17:00 in Tokyo
    };
    // Tokyo is UTC+9. Kolkata at +5:30 is 3:30 behind, so 08:00 becomes 04:30; Kathmandu at +5:45
    // is 3:15 behind, giving 04:45. Honolulu at -10 is 19 hours behind, so its 01:00 PM falls on
    // the previous day, which the text does not show.
    const Row rows[] = {
        {"Asia/Tokyo", "08:00 AM - 05:00 PM"},
        {"Asia/Kolkata", "04:30 AM - 01:30 PM"},
        {"Pacific/Honolulu", "01:00 PM - 10:00 PM"},
        {"Asia/Kathmandu", "04:45 AM - 01:45 PM"},
    };
    // Kiritimati (UTC+14) and Pago Pago (UTC-11) are 25 hours apart, so their local dates always
    // differ. A result that leaned on the computer's offset or date would change between passes.
    for (const char *computerZone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"}) {
        SCOPED_TRACE(computerZone);
        const ScopedTimeZone pinned(computerZone);
        // Each pass needs a page built under the pinned zone. Replacing the wizard leaves the
        // widget pointers stale until open() fills them again.
        m_wizard = std::make_unique<QWizard>();
        open();
        m_restricted->click();
        m_region->setCurrentText(QStringLiteral("Asia/Tokyo"));
        EXPECT_EQ(field(fields::Region).toString(), QStringLiteral("Asia/Tokyo"));
        for (const Row &row : rows) {
            const QStringList cells = regionRow(QString::fromLatin1(row.region));
            ASSERT_FALSE(cells.isEmpty());
            EXPECT_EQ(cells.at(HoursPage::ActiveHoursColumn), QString::fromLatin1(row.activeHours))
                << row.region;
            EXPECT_EQ(cells.at(HoursPage::DurationColumn), QStringLiteral("09:00")) << row.region;
        }
    }
}

// Moving one end past the other moves the other along; equal ends are kept.
TEST_F(SelectActiveHoursWizardPageTest, EndsStayInOrder)
{
    open();
    m_restricted->click();
    struct Row
    {
        const char *edit; // "from" or "to"
        QTime set;
        QTime from;
        QTime to;
        const char *duration;
    };
    // The rows build on each other, starting from 08:00 to 17:00. From 18:00 passes 17:00 and
    // pulls the end to 18:00; to 20:30 then gives 02:30; from 09:15 gives 11:15; to 07:00 falls
    // before 09:15 and pulls the start back. Reordering rows changes the expected values.
    const Row rows[] = {
        {"from", QTime(18, 0), QTime(18, 0), QTime(18, 0), "00:00"},
        {"to", QTime(20, 30), QTime(18, 0), QTime(20, 30), "02:30"},
        {"from", QTime(9, 15), QTime(9, 15), QTime(20, 30), "11:15"},
        {"to", QTime(7, 0), QTime(7, 0), QTime(7, 0), "00:00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.edit << ' ' << row.set.toString().toStdString());
        (std::string(row.edit) == "from" ? m_from : m_to)->setTime(row.set);
        EXPECT_EQ(field(fields::FromTime).toDateTime().time(), row.from);
        EXPECT_EQ(field(fields::ToTime).toDateTime().time(), row.to);
        EXPECT_EQ(regionRow(QString::fromLatin1(DefaultRegion)).at(HoursPage::DurationColumn),
                  QString::fromLatin1(row.duration));
        // The AP format switches to a 12-hour clock, so 18:00 is expected as 06:00 PM.
        const QString own = QStringLiteral("%1 - %2").arg(row.from.toString(QStringLiteral("hh:mm AP")),
                                                          row.to.toString(QStringLiteral("hh:mm AP")));
        EXPECT_EQ(regionRow(QString::fromLatin1(DefaultRegion)).at(HoursPage::ActiveHoursColumn), own);
    }
}

TEST_F(SelectActiveHoursWizardPageTest, FiltersByContinentAndByAbbreviation)
{
    open();
    m_restricted->click();
    const int all = static_cast<int>(regions().size());
    const auto countShown = [this] { return m_table->model()->rowCount(); };
    // Also true when no row is shown, so the row count has to be checked beside it.
    const auto everyShownRow = [this](int column, const std::function<bool(const QString &)> &test) {
        for (const QStringList &row : shownRows())
            if (!test(row.at(column)))
                return false;
        return true;
    };

    // The filter on, neither radio chosen: every row.
    m_filter->setChecked(true);
    EXPECT_EQ(countShown(), all);

    // A continent picked from its combo chooses its radio button too.
    const int europe = m_continent->findText(QStringLiteral("Europe"));
    ASSERT_GE(europe, 0);
    m_continent->setCurrentIndex(europe);
    // setCurrentIndex() does not send activated(), which Qt reserves for a choice made by the
    // user, so the test sends it by hand.
    emit m_continent->activated(europe);
    EXPECT_TRUE(m_byContinent->isChecked());
    EXPECT_GT(countShown(), 10);
    EXPECT_LT(countShown(), all);
    EXPECT_TRUE(everyShownRow(HoursPage::RegionColumn, [](const QString &region) {
        return region.startsWith(QStringLiteral("Europe/"));
    }));

    // EST also shows the rows whose abbreviation is AEST.
    const int est = m_abbreviation->findText(QStringLiteral("EST"));
    ASSERT_GE(est, 0);
    m_abbreviation->setCurrentIndex(est);
    emit m_abbreviation->activated(est);
    EXPECT_TRUE(m_byAbbreviation->isChecked());
    EXPECT_FALSE(m_byContinent->isChecked());
    std::set<QString> abbreviations;
    for (const QStringList &row : shownRows())
        abbreviations.insert(row.at(HoursPage::StandardAbbreviationColumn));
    // Comparing the exact set shows that the filter matches part of the abbreviation, as AEST
    // contains EST, and that no other abbreviation gets through.
    EXPECT_EQ(abbreviations, (std::set<QString>{QStringLiteral("AEST"), QStringLiteral("EST")}));
    EXPECT_FALSE(regionRow(QStringLiteral("Australia/Sydney")).isEmpty());
    const int estRows = countShown();

    // Off: every row, and the filter's own widgets greyed out.
    m_filter->setChecked(false);
    EXPECT_EQ(countShown(), all);
    for (const QWidget *widget :
         std::initializer_list<const QWidget *>{m_byContinent, m_continent, m_byAbbreviation, m_abbreviation})
        EXPECT_FALSE(widget->isEnabled());

    // On again: the abbreviation filter still chosen applies again.
    m_filter->setChecked(true);
    EXPECT_EQ(countShown(), estRows);

    // Back and Next keep the filter, the times and the restriction.
    m_from->setTime(QTime(6, 0));
    ASSERT_TRUE(back());
    ASSERT_TRUE(next());
    EXPECT_TRUE(field(fields::RestrictedHours).toBool());
    EXPECT_EQ(field(fields::FromTime).toDateTime().time(), QTime(6, 0));
    EXPECT_EQ(countShown(), estRows);
    EXPECT_TRUE(m_byAbbreviation->isChecked());
}

TEST_F(SelectActiveHoursWizardPageTest, DefaultRegionMissingFromTheTableLeavesTheFirst)
{
    // Has to precede open(), because the page settles its region from the database while it is
    // being set up. The unknown name is refused with false.
    EXPECT_FALSE(TimeZoneDatabase::instance().setDefaultTimeZone("Atlantis/Poseidonis"));
    open();
    // Index 0 and not -1: the combo still has a selection, so the region field holds a real name.
    EXPECT_EQ(m_region->currentIndex(), 0);
    EXPECT_EQ(field(fields::Region).toString(), QString::fromStdString(regions().front()));
}
