// The page of the key-grant wizards on which the granting user chooses the
// months of the year in which a new key may be used.
#pragma once

#include "product/client/wizard/checkboxwizardpage.h"

class SelectActiveMonthsWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveMonthsWizardPage(QWidget *parent);
    ~SelectActiveMonthsWizardPage() override;

    // Keeps the choices when the user goes Back.
    void cleanupPage() override;
};
