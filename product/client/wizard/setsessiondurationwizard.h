// The wizard that changes how long one session opened through a key may last.
#pragma once

#include "product/client/wizard/keyattributewizard.h"

class SetSessionDurationIntroductionWizardPage;
class SelectSessionDurationWizardPage;
class SetSessionDurationConfirmationWizardPage;

class SetSessionDurationWizard : public KeyAttributeWizard
{
    Q_OBJECT

public:
    SetSessionDurationWizard(const QString &objectName, const QString &granteeName, QWidget *parent);
    ~SetSessionDurationWizard() override;

    // Each reads the selection page's field when called.
    bool restrictedDuration() const;
    int durationSpinBox() const;
    int durationComboBox() const;

private:
    SetSessionDurationIntroductionWizardPage *m_introductionPage;
    SelectSessionDurationWizardPage *m_selectionPage;
    SetSessionDurationConfirmationWizardPage *m_confirmationPage;
};
