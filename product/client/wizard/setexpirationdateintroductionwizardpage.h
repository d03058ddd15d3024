// The first page of the wizard that changes the expiration date of a key: it names the
// grantee and the document or folder.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetExpirationDateIntroductionWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetExpirationDateIntroductionWizardPage(const QString &objectName, const QString &granteeName,
                                            QWidget *parent);
    ~SetExpirationDateIntroductionWizardPage() override;
};
