// The first page of the wizard that changes the session duration of a key: it names the
// grantee and the document or folder.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetSessionDurationIntroductionWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetSessionDurationIntroductionWizardPage(const QString &objectName, const QString &granteeName,
                                             QWidget *parent);
    ~SetSessionDurationIntroductionWizardPage() override;
};
