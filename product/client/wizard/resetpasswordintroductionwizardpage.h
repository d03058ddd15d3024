// The first page of the password change: what the wizard does.
#pragma once

#include <QWizardPage>

class ResetPasswordIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordIntroductionWizardPage(QWidget *parent);
    ~ResetPasswordIntroductionWizardPage() override;
};
