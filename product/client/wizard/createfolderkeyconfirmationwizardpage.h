// The last page of the create folder key wizard: a summary of the key that
// will be granted and of the users who receive it.
#pragma once

#include "product/client/wizard/createkeyconfirmationwizardpage.h"

class CreateFolderKeyWizard;

class CreateFolderKeyConfirmationWizardPage : public CreateKeyConfirmationWizardPage
{
    Q_OBJECT

public:
    explicit CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard *wizard);
    ~CreateFolderKeyConfirmationWizardPage() override;

    void initializePage() override;

protected:
    QString text(const char *key) const override;

private:
    CreateFolderKeyWizard *m_wizard;
};
