// The page of the key-grant wizards on which the granting user limits how
// long one session opened through a key may last: unrestricted, or a number
// of minutes or hours.
#pragma once

#include <QWizardPage>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class SelectSessionDurationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // The same range for both units.
    static constexpr int MinimumDuration = 1;
    static constexpr int MaximumDuration = 28800;
    static constexpr int DefaultDuration = 60;
    // Items of the units combo box.
    enum Unit
    {
        Minutes = 0,
        Hours = 1
    };

    explicit SelectSessionDurationWizardPage(QWidget *parent);
    ~SelectSessionDurationWizardPage() override;

    // Keeps the choices when the user goes Back.
    void cleanupPage() override;

public slots:
    // Shows the number and the unit only for a restricted duration; hiding
    // them keeps their values.
    void toggleRestrictedDuration(bool on);

private:
    QRadioButton *m_unrestrictedDurationRadioButton;
    QRadioButton *m_restrictedDurationRadioButton;
    QLabel *m_durationLabel;
    QLabel *m_unitsLabel;
    QSpinBox *m_durationSpinBox;
    QComboBox *m_unitsComboBox;
};
