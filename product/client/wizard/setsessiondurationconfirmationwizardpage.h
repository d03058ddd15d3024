// The last page of the session duration wizard: the limit or none.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetSessionDurationWizard;

class SetSessionDurationConfirmationWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetSessionDurationConfirmationWizardPage(const QString &objectName, const QString &granteeName,
                                             SetSessionDurationWizard *wizard);
    ~SetSessionDurationConfirmationWizardPage() override;

    // Rebuilt each time the page is entered, so it shows the latest choice.
    void initializePage() override;
    void cleanupPage() override;
    // Enables Finish.
    bool isComplete() const override;

private:
    SetSessionDurationWizard *m_wizard;
};
