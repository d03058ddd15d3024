// The first page of the wizard that changes the passcode of a key: it names the
// grantee and the document or folder.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetPasscodeIntroductionWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetPasscodeIntroductionWizardPage(const QString &objectName, const QString &granteeName, QWidget *parent);
    ~SetPasscodeIntroductionWizardPage() override;
};
