/*
 * Offers a row of preset spans beside a calendar, and the calendar's selected date is the page's
 * one result. A table ties each radio button to its text, its slot and its span, and the button's
 * position is the index into that table. Checking a preset locks the calendar and moves it to the
 * computed day, while the last button hands the calendar to the user. The wizard reads the date
 * through a registered field, so it need not know which button was used.
 */
#include "product/client/wizard/selectexpirationdatewizardpage.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizard>

#include <iterator>

#include "product/client/wizard/keyconditionvalues.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

namespace {

using ExpirationPage = SelectExpirationDateWizardPage;
using ExpirationSlot = void (ExpirationPage::*)(bool);

// One radio button. Each preset row sets just one of days, months and years; the Select row leaves
// all three at zero because its day comes from the calendar.
struct Choice
{
    const char *textKey;
    ExpirationSlot slot;
    int days;
    int months;
    int years;
};

// The radio buttons top to bottom: the presets in the order of ExpirationPage::Preset, then Select.
const Choice Choices[] = {
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "OneWeekExpirationDate"),
     &ExpirationPage::toggleOneWeekExpirationDate, 7, 0, 0},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "TwoWeeksExpirationDate"),
     &ExpirationPage::toggleTwoWeeksExpirationDate, 14, 0, 0},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "OneMonthExpirationDate"),
     &ExpirationPage::toggleOneMonthExpirationDate, 0, 1, 0},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "ThreeMonthsExpirationDate"),
     &ExpirationPage::toggleThreeMonthsExpirationDate, 0, 3, 0},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "SixMonthsExpirationDate"),
     &ExpirationPage::toggleSixMonthsExpirationDate, 0, 6, 0},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "NineMonthsExpirationDate"),
     &ExpirationPage::toggleNineMonthsExpirationDate, 0, 9, 0},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "OneYearExpirationDate"),
     &ExpirationPage::toggleOneYearExpirationDate, 0, 0, 1},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "TwoYearsExpirationDate"),
     &ExpirationPage::toggleTwoYearsExpirationDate, 0, 0, 2},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "ThreeYearsExpirationDate"),
     &ExpirationPage::toggleThreeYearsExpirationDate, 0, 0, 3},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "FourYearsExpirationDate"),
     &ExpirationPage::toggleFourYearsExpirationDate, 0, 0, 4},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "FiveYearsExpirationDate"),
     &ExpirationPage::toggleFiveYearsExpirationDate, 0, 0, 5},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "TenYearsExpirationDate"),
     &ExpirationPage::toggleTenYearsExpirationDate, 0, 0, 10},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "SelectExpirationDate"),
     &ExpirationPage::toggleSelectExpirationDate, 0, 0, 0},
};
// Catches a preset added without a row, or the reverse. It checks the count only: two swapped rows
// still compile, yet the enum value would then pick the wrong span.
static_assert(std::size(Choices) == ExpirationPage::PresetCount + 1);

constexpr ExpirationPage::Preset DefaultPreset = ExpirationPage::OneYear;

} // namespace

// The buttons are checked before their signals are connected, so no slot runs during construction
// and the last two lines must put the calendar into the default preset's state themselves.
SelectExpirationDateWizardPage::SelectExpirationDateWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_calendarWidget(new QCalendarWidget(this))
{
    for (std::size_t index = 0; index < std::size(Choices); ++index)
        m_radioButtons.append(new QRadioButton(this));

    setTitle(tr("SelectExpirationDateWizardPageTitle"));
    setSubTitle(tr("SelectExpirationDateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Hourglass)));

    // The clock is read once, so the earliest day and the default day are derived from the same
    // moment even when construction spans midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    m_calendarWidget->setGridVisible(true);
    m_calendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendarWidget->setMinimumDate(earliestDate(now));

    auto *column = new QVBoxLayout;
    for (int index = 0; index < m_radioButtons.size(); ++index) {
        QRadioButton *button = m_radioButtons.at(index);
        button->setText(tr(Choices[index].textKey));
        button->setChecked(index == DefaultPreset);
        column->addWidget(button);
    }
    column->addStretch();
    // The date is registered and the buttons are not: a preset and a day picked by hand reach the
    // wizard through the same field.
    registerField(QString::fromLatin1(keywizardfields::ExpirationDateCalendar), m_calendarWidget,
                  "selectedDate");

    auto *layout = new QHBoxLayout;
    layout->addLayout(column);
    layout->addWidget(m_calendarWidget);
    setLayout(layout);

    for (int index = 0; index < m_radioButtons.size(); ++index)
        connect(m_radioButtons.at(index), &QRadioButton::toggled, this, Choices[index].slot);

    // NoSelection stops the user from picking a day but still lets code set one.
    m_calendarWidget->setSelectionMode(QCalendarWidget::NoSelection);
    m_calendarWidget->setSelectedDate(presetDate(DefaultPreset, today));
}

SelectExpirationDateWizardPage::~SelectExpirationDateWizardPage() = default;

QDate SelectExpirationDateWizardPage::presetDate(Preset preset, const QDate &today)
{
    // With OneYear on 29 February 2024 the result is 28 February 2025; with TwoWeeks on 20
    // December 2024 it is 3 January 2025. As a preset has one nonzero part, the order of the three
    // additions does not affect the result.
    const Choice &choice = Choices[preset];
    // QDate clamps a missing day to the month's last day.
    return today.addYears(choice.years).addMonths(choice.months).addDays(choice.days);
}

// A key expires at the start of its day in UTC: west of UTC in the local
// evening, the start of local tomorrow has already passed.
QDate SelectExpirationDateWizardPage::earliestDate(const QDateTime &now)
{
    // At UTC-5, 20:00 on 1 March is 01:00 UTC on 2 March. Local tomorrow is 2 March, whose UTC
    // start is an hour past, so the loop moves on to 3 March.
    QDate day = now.toLocalTime().date().addDays(1);
    while (keyconditions::ExpirationInstant(day) <= now)
        day = day.addDays(1);
    return day;
}

// The default implementation would put the registered date back to its initial value while the
// radio buttons, which are not registered, stayed as they were, and the two would disagree.
void SelectExpirationDateWizardPage::cleanupPage() {}

void SelectExpirationDateWizardPage::selectPreset(Preset preset, bool checked)
{
    // A click toggles two buttons, and the slot of the one being unchecked must not lock the
    // calendar or move its date.
    if (!checked)
        return;
    m_calendarWidget->setSelectionMode(QCalendarWidget::NoSelection);
    // Today is read again here, so a page left open past midnight counts from the new day.
    m_calendarWidget->setSelectedDate(presetDate(preset, QDate::currentDate()));
}

// The table's slots share one signature that carries only the checked state, so each preset has
// its own slot to add its enum value.
void SelectExpirationDateWizardPage::toggleOneWeekExpirationDate(bool checked)
{
    selectPreset(OneWeek, checked);
}

void SelectExpirationDateWizardPage::toggleTwoWeeksExpirationDate(bool checked)
{
    selectPreset(TwoWeeks, checked);
}

void SelectExpirationDateWizardPage::toggleOneMonthExpirationDate(bool checked)
{
    selectPreset(OneMonth, checked);
}

void SelectExpirationDateWizardPage::toggleThreeMonthsExpirationDate(bool checked)
{
    selectPreset(ThreeMonths, checked);
}

void SelectExpirationDateWizardPage::toggleSixMonthsExpirationDate(bool checked)
{
    selectPreset(SixMonths, checked);
}

void SelectExpirationDateWizardPage::toggleNineMonthsExpirationDate(bool checked)
{
    selectPreset(NineMonths, checked);
}

void SelectExpirationDateWizardPage::toggleOneYearExpirationDate(bool checked)
{
    selectPreset(OneYear, checked);
}

void SelectExpirationDateWizardPage::toggleTwoYearsExpirationDate(bool checked)
{
    selectPreset(TwoYears, checked);
}

void SelectExpirationDateWizardPage::toggleThreeYearsExpirationDate(bool checked)
{
    selectPreset(ThreeYears, checked);
}

void SelectExpirationDateWizardPage::toggleFourYearsExpirationDate(bool checked)
{
    selectPreset(FourYears, checked);
}

void SelectExpirationDateWizardPage::toggleFiveYearsExpirationDate(bool checked)
{
    selectPreset(FiveYears, checked);
}

void SelectExpirationDateWizardPage::toggleTenYearsExpirationDate(bool checked)
{
    selectPreset(TenYears, checked);
}

// Nothing is undone on uncheck, because the preset checked in its place locks the calendar again.
void SelectExpirationDateWizardPage::toggleSelectExpirationDate(bool checked)
{
    if (checked)
        m_calendarWidget->setSelectionMode(QCalendarWidget::SingleSelection);
}
