// Changes the logged-on user's password: the user name and the current
// password are checked against the registry's record, the new one must meet
// the password rules, and it is stored on the server with a user update and
// then in the registry. The console's Tools menu runs it.
#pragma once

#include <QString>
#include <QWizard>

class ResetPasswordIntroductionWizardPage;
class ResetPasswordAuthenticateWizardPage;
class ResetPasswordReinitializeWizardPage;
class ResetPasswordConfirmationWizardPage;

class ResetPasswordWizard : public QWizard
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 640;
    static constexpr int MinimumHeight = 480;

    explicit ResetPasswordWizard(QWidget *parent);
    ~ResetPasswordWizard() override;

    // Whether `password` is the one the registry's encoded record was made
    // of; false also when that record is not one (a crypto failure is logged).
    static bool isCurrentPassword(const QString &password);

private:
    ResetPasswordIntroductionWizardPage *m_introductionPage;
    ResetPasswordAuthenticateWizardPage *m_authenticatePage;
    ResetPasswordReinitializeWizardPage *m_reinitializePage;
    ResetPasswordConfirmationWizardPage *m_confirmationPage;
};
