/*
 * Asks for a user name and the current password, and lets the wizard go on only when both match
 * what the registry holds. The two boxes are wizard fields and are emptied each time the page is
 * entered with Next. validatePage tests for empty input first, then the name, then the password,
 * and stops at the first failure, which refuse shows as a warning.
 */
#include "product/client/wizard/resetpasswordauthenticatewizardpage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>

#include "core/lib/registry.h"
#include "gui/rules/textdoor.h"
#include "product/client/wizard/resetpasswordfields.h"
#include "product/client/wizard/resetpasswordwizard.h"
#include "product/client/wizard/wizardicons.h"
#include "product/client/wizard/wizardwarning.h"
#include "security/cryptographer.h"

ResetPasswordAuthenticateWizardPage::ResetPasswordAuthenticateWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_userNameLineEdit(new QLineEdit(this))
    , m_currentPasswordLineEdit(new QLineEdit(this))
{
    for (QLineEdit *typed : {m_userNameLineEdit, m_currentPasswordLineEdit})
        textdoor::Own(*typed);
    setTitle(tr("ResetPasswordAuthenticateWizardPageTitle"));
    setSubTitle(tr("ResetPasswordAuthenticateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::PasswordField)));
    m_userNameLineEdit->setObjectName(QStringLiteral("userNameLineEdit"));
    m_currentPasswordLineEdit->setObjectName(QStringLiteral("currentPasswordLineEdit"));
    m_currentPasswordLineEdit->setEchoMode(QLineEdit::Password);
    registerField(QString::fromLatin1(resetpasswordfields::UserName), m_userNameLineEdit);
    registerField(QString::fromLatin1(resetpasswordfields::CurrentPassword), m_currentPasswordLineEdit);

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("UserName"), m_userNameLineEdit);
    layout->addRow(tr("CurrentPassword"), m_currentPasswordLineEdit);
}

ResetPasswordAuthenticateWizardPage::~ResetPasswordAuthenticateWizardPage() = default;

void ResetPasswordAuthenticateWizardPage::initializePage()
{
    // QWizard calls this when the page is reached with Next, not when the user comes back to it
    // with Back, so a new pass starts blank while a step back keeps what was typed.
    m_userNameLineEdit->clear();
    m_currentPasswordLineEdit->clear();
}

bool ResetPasswordAuthenticateWizardPage::validatePage()
{
    const QString userName = m_userNameLineEdit->text();
    const QString password = m_currentPasswordLineEdit->text();
    if (userName.isEmpty())
        return refuse(tr("UserNameEmptyWarning"));
    if (password.isEmpty())
        return refuse(tr("CurrentPasswordEmptyWarning"));
    // The registry's value is compared with the hash of the typed name, so this must stay the same
    // hash that the value was made with.
    if (Cryptographer::instance()->hashUserName(userName.toStdString()) != Registry::instance().getUserName())
        return refuse(tr("InvalidUserNameWarning"));
    if (!ResetPasswordWizard::isCurrentPassword(password))
        return refuse(tr("InvalidPasswordWarning"));
    return true;
}

bool ResetPasswordAuthenticateWizardPage::refuse(const QString &warning)
{
    // The result is always false, so that validatePage can warn and hold the wizard on this page
    // in one statement.
    wizardwarning::show(this, warning);
    return false;
}
