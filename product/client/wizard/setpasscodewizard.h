// The wizard that sets or removes the passcode of a key.
#pragma once

#include "product/client/wizard/keyattributewizard.h"

#include <string>

class SetPasscodeIntroductionWizardPage;
class SelectPasscodeWizardPage;
class SetPasscodeConfirmationWizardPage;

class SetPasscodeWizard : public KeyAttributeWizard
{
    Q_OBJECT

public:
    SetPasscodeWizard(const QString &objectName, const QString &granteeName, QWidget *parent);
    ~SetPasscodeWizard() override;

    // Each reads the selection page's field when called.
    bool noPasscode() const;
    bool passcodeIsValid() const;
    // The passcode hashed and encoded with a fresh salt: call it once.
    std::string passcode() const;

private:
    SetPasscodeIntroductionWizardPage *m_introductionPage;
    SelectPasscodeWizardPage *m_selectionPage;
    SetPasscodeConfirmationWizardPage *m_confirmationPage;
};
