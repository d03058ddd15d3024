// The password change's proof of identity: the user name and the current
// password, checked against the registry's record without asking the server.
#pragma once

#include <QWizardPage>

class QLineEdit;

class ResetPasswordAuthenticateWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordAuthenticateWizardPage(QWidget *parent);
    ~ResetPasswordAuthenticateWizardPage() override;

    void initializePage() override;
    bool validatePage() override;

private:
    bool refuse(const QString &warning);

    QLineEdit *m_userNameLineEdit;
    QLineEdit *m_currentPasswordLineEdit;
};
