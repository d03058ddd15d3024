// The expiration date page: the date each preset selects from a fixed today,
// the calendar's lock and minimum, and the choice kept over Back.
#include <QCalendarWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "database/lib/dbtimestamp.h"
#include "product/client/wizard/keyconditionvalues.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectexpirationdatewizardpage.h"
#include "support/scopedtimezone.h"
#include "wizardpagetestfixture.h"

namespace {

using ExpirationPage = SelectExpirationDateWizardPage;

} // namespace

// Calendar months and years: a day the target month lacks becomes its last day.
TEST(SelectExpirationDateWizardPage, PresetsFromAFixedToday)
{
    struct Row
    {
        QDate today;
        ExpirationPage::Preset preset;
        QDate expected;
    };
    const Row rows[] = {
        {QDate(2026, 12, 12), ExpirationPage::OneWeek, QDate(2026, 12, 19)},
        {QDate(2026, 12, 28), ExpirationPage::OneWeek, QDate(2027, 1, 4)},
        {QDate(2026, 12, 12), ExpirationPage::TwoWeeks, QDate(2026, 12, 26)},
        {QDate(2027, 1, 31), ExpirationPage::OneMonth, QDate(2027, 2, 28)},
        {QDate(2028, 1, 31), ExpirationPage::OneMonth, QDate(2028, 2, 29)},
        {QDate(2026, 11, 30), ExpirationPage::ThreeMonths, QDate(2027, 2, 28)},
        {QDate(2026, 8, 31), ExpirationPage::SixMonths, QDate(2027, 2, 28)},
        {QDate(2026, 5, 31), ExpirationPage::NineMonths, QDate(2027, 2, 28)},
        {QDate(2026, 12, 12), ExpirationPage::OneYear, QDate(2027, 12, 12)},
        {QDate(2028, 2, 29), ExpirationPage::OneYear, QDate(2029, 2, 28)},
        {QDate(2028, 2, 29), ExpirationPage::TwoYears, QDate(2030, 2, 28)},
        {QDate(2028, 2, 29), ExpirationPage::FourYears, QDate(2032, 2, 29)},
        {QDate(2026, 12, 12), ExpirationPage::ThreeYears, QDate(2029, 12, 12)},
        {QDate(2026, 12, 12), ExpirationPage::FiveYears, QDate(2031, 12, 12)},
        {QDate(2026, 12, 12), ExpirationPage::TenYears, QDate(2036, 12, 12)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.today.toString(Qt::ISODate).toStdString() << " preset " << row.preset);
        EXPECT_EQ(ExpirationPage::presetDate(row.preset, row.today), row.expected);
    }
}

// A key expires at the start of its day in UTC, so the first day offered is
// local tomorrow only while that start is still ahead: west of UTC in the
// local evening it is the day after.
TEST(SelectExpirationDateWizardPage, OffersNoDayWhoseStoredStartHasPassed)
{
    struct Row
    {
        const char *zone;
        QDateTime now; // UTC
        QDate earliest;
    };
    const auto utc = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
    };
    const Row rows[] = {
        {"America/New_York", utc(13, 0, 12), QDate(2026, 12, 14)},  // 19:12 on the 12th
        {"America/New_York", utc(13, 0, 0), QDate(2026, 12, 14)},   // 19:00 on the 12th
        {"America/New_York", utc(12, 23, 59), QDate(2026, 12, 13)}, // 18:59 on the 12th
        {"America/New_York", utc(12, 15, 0), QDate(2026, 12, 13)},  // 10:00 on the 12th
        {"Pacific/Honolulu", utc(13, 0, 30), QDate(2026, 12, 14)},  // 14:30 on the 12th
        {"Pacific/Honolulu", utc(13, 9, 59), QDate(2026, 12, 14)},  // 23:59 on the 12th
        {"Pacific/Honolulu", utc(12, 20, 0), QDate(2026, 12, 13)},  // 10:00 on the 12th
        {"Europe/Berlin", utc(12, 22, 30), QDate(2026, 12, 13)},    // 23:30 on the 12th
        {"Europe/Berlin", utc(12, 23, 30), QDate(2026, 12, 14)},    // 00:30 on the 13th
        {"Asia/Tokyo", utc(12, 23, 0), QDate(2026, 12, 14)},        // 08:00 on the 13th
        {"Asia/Tokyo", utc(12, 14, 30), QDate(2026, 12, 13)},       // 23:30 on the 12th
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.zone << " " << row.now.toString(Qt::ISODate).toStdString());
        const ScopedTimeZone zone(row.zone);
        const QDate earliest = ExpirationPage::earliestDate(row.now);
        EXPECT_EQ(earliest, row.earliest);
        // The day stored for it is still ahead; the day before is not
        // offered because it is today or its start has passed.
        const DbTimestamp now(row.now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        EXPECT_LT(now, DbTimestamp(keyconditions::ExpirationDate(earliest)));
        const QDate before = earliest.addDays(-1);
        EXPECT_TRUE(before <= row.now.toLocalTime().date() ||
                    !(now < DbTimestamp(keyconditions::ExpirationDate(before))));
    }
}

TEST_F(WizardPageTest, ExpirationDateLocksOnPresetsAndOpensForSelect)
{
    addPage<SelectActiveStatusWizardPage>(); // to go Back to
    auto *page = addPage<ExpirationPage>();
    start();
    ASSERT_TRUE(next());
    auto *calendar = page->findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    const QDate today = QDate::currentDate();
    const auto radio = [page](const char *key) {
        return withText<QRadioButton>(page, ExpirationPage::tr(key));
    };

    // Fresh: one year ahead, locked; nothing before tomorrow; no week numbers.
    EXPECT_TRUE(radio("OneYearExpirationDate")->isChecked());
    EXPECT_EQ(field(keywizardfields::ExpirationDateCalendar).toDate(), today.addYears(1));
    EXPECT_EQ(calendar->selectionMode(), QCalendarWidget::NoSelection);
    EXPECT_EQ(calendar->minimumDate(), ExpirationPage::earliestDate(QDateTime::currentDateTime()));
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_TRUE(calendar->isGridVisible());

    radio("TwoWeeksExpirationDate")->click();
    EXPECT_EQ(field(keywizardfields::ExpirationDateCalendar).toDate(), today.addDays(14));
    EXPECT_EQ(calendar->selectionMode(), QCalendarWidget::NoSelection);

    // Select unlocks the calendar on the date it shows.
    radio("SelectExpirationDate")->click();
    EXPECT_EQ(calendar->selectionMode(), QCalendarWidget::SingleSelection);
    EXPECT_EQ(field(keywizardfields::ExpirationDateCalendar).toDate(), today.addDays(14));
    calendar->setSelectedDate(today.addDays(40));
    EXPECT_EQ(field(keywizardfields::ExpirationDateCalendar).toDate(), today.addDays(40));
    // Neither today nor any earlier day can be chosen.
    for (const QDate &early : {today, today.addDays(-1), today.addYears(-3)}) {
        calendar->setSelectedDate(early);
        EXPECT_EQ(field(keywizardfields::ExpirationDateCalendar).toDate(), calendar->minimumDate());
    }
    calendar->setSelectedDate(today.addDays(40));

    // Back and Next keep the radio button and the day.
    ASSERT_TRUE(back());
    ASSERT_TRUE(next());
    EXPECT_TRUE(radio("SelectExpirationDate")->isChecked());
    EXPECT_EQ(field(keywizardfields::ExpirationDateCalendar).toDate(), today.addDays(40));

    // A preset overwrites the day and locks the calendar again.
    radio("TenYearsExpirationDate")->click();
    EXPECT_EQ(field(keywizardfields::ExpirationDateCalendar).toDate(), today.addYears(10));
    EXPECT_EQ(calendar->selectionMode(), QCalendarWidget::NoSelection);
    EXPECT_TRUE(page->isComplete());
}
