// The last page of the password change: the new password's length and the
// class rules it meets.
#pragma once

#include "product/client/wizard/summarywizardpage.h"

class ResetPasswordConfirmationWizardPage : public SummaryWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordConfirmationWizardPage(QWidget *parent);
    ~ResetPasswordConfirmationWizardPage() override;

    void initializePage() override;
};
