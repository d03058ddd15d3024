// The page of the key-grant wizards on which the granting user chooses the
// day a key expires: a span counted from today, or a later day picked on the
// calendar.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWizardPage>

class QCalendarWidget;
class QRadioButton;

class SelectExpirationDateWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // The spans offered, in the order of their radio buttons.
    enum Preset
    {
        OneWeek,
        TwoWeeks,
        OneMonth,
        ThreeMonths,
        SixMonths,
        NineMonths,
        OneYear,
        TwoYears,
        ThreeYears,
        FourYears,
        FiveYears,
        TenYears,
        PresetCount
    };

    explicit SelectExpirationDateWizardPage(QWidget *parent);
    ~SelectExpirationDateWizardPage() override;

    // The day a preset selects, counted from `today` in calendar months and
    // years (a day the target month lacks becomes its last day).
    static QDate presetDate(Preset preset, const QDate &today);
    // The first day the calendar offers at `now`: local tomorrow, or a later
    // day when that one's stored start is not after `now`, so that no key is
    // made already expired.
    static QDate earliestDate(const QDateTime &now);

    // Keeps the choice when the user goes Back.
    void cleanupPage() override;

public slots:
    void toggleOneWeekExpirationDate(bool checked);
    void toggleTwoWeeksExpirationDate(bool checked);
    void toggleOneMonthExpirationDate(bool checked);
    void toggleThreeMonthsExpirationDate(bool checked);
    void toggleSixMonthsExpirationDate(bool checked);
    void toggleNineMonthsExpirationDate(bool checked);
    void toggleOneYearExpirationDate(bool checked);
    void toggleTwoYearsExpirationDate(bool checked);
    void toggleThreeYearsExpirationDate(bool checked);
    void toggleFourYearsExpirationDate(bool checked);
    void toggleFiveYearsExpirationDate(bool checked);
    void toggleTenYearsExpirationDate(bool checked);
    // Unlocks the calendar, keeping the day it shows until the user clicks.
    void toggleSelectExpirationDate(bool checked);

private:
    // Locks the calendar on the preset's day from today; nothing when the
    // radio button was unchecked for another.
    void selectPreset(Preset preset, bool checked);

    QList<QRadioButton *> m_radioButtons; // the presets, then Select
    QCalendarWidget *m_calendarWidget;
};
