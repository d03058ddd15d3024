// The last page of the revision wizard: the current or the chosen earlier revision.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetRevisionWizard;

class SetRevisionConfirmationWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    static constexpr char DateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

    SetRevisionConfirmationWizardPage(const QString &objectName, const QString &granteeName,
                                      SetRevisionWizard *wizard);
    ~SetRevisionConfirmationWizardPage() override;

    // Rebuilt each time the page is entered, so it shows the latest choice.
    void initializePage() override;
    void cleanupPage() override;
    // Enables Finish.
    bool isComplete() const override;

private:
    SetRevisionWizard *m_wizard;
};
