// The first page of the wizard that changes the document revision of a key: it names the
// grantee and the document.
#pragma once

#include "product/client/wizard/keyattributewizardpage.h"

class SetRevisionIntroductionWizardPage : public KeyAttributeWizardPage
{
    Q_OBJECT

public:
    SetRevisionIntroductionWizardPage(const QString &objectName, const QString &granteeName, QWidget *parent);
    ~SetRevisionIntroductionWizardPage() override;
};
