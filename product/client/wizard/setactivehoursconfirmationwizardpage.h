// The last page of the active hours wizard: the window the key will have.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetActiveHoursWizard;

class SetActiveHoursConfirmationWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    static constexpr char TimeFormat[] = "h:mm AP";

    SetActiveHoursConfirmationWizardPage(const QString &objectName, const QString &granteeName,
                                         SetActiveHoursWizard *wizard);
    ~SetActiveHoursConfirmationWizardPage() override;

    // Rebuilt each time the page is entered, so it shows the latest choice.
    void initializePage() override;
    void cleanupPage() override;
    // Enables Finish.
    bool isComplete() const override;

private:
    SetActiveHoursWizard *m_wizard;
};
