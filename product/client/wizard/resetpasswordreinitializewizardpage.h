// The password change's new password: the rule boxes and the traffic light
// follow every keystroke, the confirmation opens once the rules are met, and
// the commit stores the new password on the server and then in the registry.
#pragma once

#include <QList>
#include <QWizardPage>

#include "network/commandreply.h"
#include "product/client/wizard/passwordrules.h"

class QCheckBox;
class QLineEdit;

class ResetPasswordReinitializeWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordReinitializeWizardPage(QWidget *parent);
    ~ResetPasswordReinitializeWizardPage() override;

    void initializePage() override;
    bool validatePage() override;

public slots:
    void newPasswordTextChanged(const QString &text);

private:
    void setLight(PasswordRules::Light light);
    void closeConfirmation();
    bool refuse(const QString &warning);
    // Sends the update; true when the server stored the encoded password.
    static commandreply::Verdict storePassword(const std::string &encodedPassword);

    QCheckBox *m_lengthCheckBox;
    QList<QCheckBox *> m_classCheckBoxes; // in the order of PasswordRules::Class
    QLineEdit *m_newPasswordLineEdit;
    QLineEdit *m_confirmPasswordLineEdit;
};
