// The first page of the wizard that changes the active hours of a key: it names the
// grantee and the document or folder.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetActiveHoursIntroductionWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetActiveHoursIntroductionWizardPage(const QString &objectName, const QString &granteeName,
                                         QWidget *parent);
    ~SetActiveHoursIntroductionWizardPage() override;
};
