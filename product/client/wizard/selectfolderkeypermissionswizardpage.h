// The page of the create folder key wizard on which the granting user
// chooses what the new keys allow: viewing and searching the folder.
#pragma once

#include "product/client/wizard/checkboxwizardpage.h"

class SelectFolderKeyPermissionsWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

public:
    explicit SelectFolderKeyPermissionsWizardPage(QWidget *parent);
    ~SelectFolderKeyPermissionsWizardPage() override;

    // Keeps the choices when the user goes Back.
    void cleanupPage() override;
};
