// The last page of the create document key wizard: a summary of the key that
// will be granted and of the users who receive it.
#pragma once

#include "product/client/wizard/createkeyconfirmationwizardpage.h"

class CreateDocumentKeyWizard;

class CreateDocumentKeyConfirmationWizardPage : public CreateKeyConfirmationWizardPage
{
    Q_OBJECT

public:
    explicit CreateDocumentKeyConfirmationWizardPage(CreateDocumentKeyWizard *wizard);
    ~CreateDocumentKeyConfirmationWizardPage() override;

    void initializePage() override;

protected:
    QString text(const char *key) const override;

private:
    CreateDocumentKeyWizard *m_wizard;
};
