// The page of the create document key wizard on which the granting user chooses
// the users who each receive a copy of the key.
#pragma once

#include "product/client/wizard/keyuserwizardpage.h"

class SelectDocumentKeyUserWizardPage : public KeyUserWizardPage
{
    Q_OBJECT

public:
    // Looks up the users who already hold a key on the document and leaves them out.
    SelectDocumentKeyUserWizardPage(QWidget *parent, int documentId);
    ~SelectDocumentKeyUserWizardPage() override;
};
