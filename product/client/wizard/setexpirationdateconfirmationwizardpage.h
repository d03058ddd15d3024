// The last page of the expiration date wizard: the day and how far off it is.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetExpirationDateWizard;

class SetExpirationDateConfirmationWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetExpirationDateConfirmationWizardPage(const QString &objectName, const QString &granteeName,
                                            SetExpirationDateWizard *wizard);
    ~SetExpirationDateConfirmationWizardPage() override;

    // Rebuilt each time the page is entered, so it shows the latest choice.
    void initializePage() override;
    void cleanupPage() override;
    // Enables Finish.
    bool isComplete() const override;

private:
    SetExpirationDateWizard *m_wizard;
};
