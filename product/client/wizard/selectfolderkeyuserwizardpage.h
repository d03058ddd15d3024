// The page of the create folder key wizard on which the granting user chooses
// the users who each receive a copy of the key.
#pragma once

#include "product/client/wizard/keyuserwizardpage.h"

class SelectFolderKeyUserWizardPage : public KeyUserWizardPage
{
    Q_OBJECT

public:
    // Looks up the users who already hold a key on the folder and leaves them out.
    SelectFolderKeyUserWizardPage(QWidget *parent, int folderId);
    ~SelectFolderKeyUserWizardPage() override;
};
