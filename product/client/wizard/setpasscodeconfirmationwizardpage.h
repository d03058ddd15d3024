// The last page of the passcode wizard: set, removed or not confirmed.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetPasscodeWizard;

class SetPasscodeConfirmationWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetPasscodeConfirmationWizardPage(const QString &objectName, const QString &granteeName,
                                      SetPasscodeWizard *wizard);
    ~SetPasscodeConfirmationWizardPage() override;

    // Rebuilt each time the page is entered, so it shows the latest choice.
    void initializePage() override;
    void cleanupPage() override;
    // Enables Finish.
    bool isComplete() const override;

private:
    SetPasscodeWizard *m_wizard;
};
