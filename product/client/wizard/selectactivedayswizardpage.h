// The page of the key-grant wizards on which the granting user chooses the
// days of the week on which a new key may be used.
#pragma once

#include "product/client/wizard/checkboxwizardpage.h"

class SelectActiveDaysWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveDaysWizardPage(QWidget *parent);
    ~SelectActiveDaysWizardPage() override;

    // Keeps the choices when the user goes Back.
    void cleanupPage() override;
};
