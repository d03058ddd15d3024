/*
 * Builds the password change from four pages in a fixed order and offers the test for the current
 * password that two of them share. The pages pass typed values along through wizard fields, while
 * the test reads the stored record from the registry. It is static, so a page can call it without
 * a pointer to the wizard.
 */
#include "product/client/wizard/resetpasswordwizard.h"

#include <QIcon>
#include <QtGlobal>

#include <exception>

#include "core/lib/registry.h"
#include "gui/content/iconcache.h"
#include "product/client/wizard/resetpasswordauthenticatewizardpage.h"
#include "product/client/wizard/resetpasswordconfirmationwizardpage.h"
#include "product/client/wizard/resetpasswordintroductionwizardpage.h"
#include "product/client/wizard/resetpasswordreinitializewizardpage.h"
#include "product/client/wizard/wizardicons.h"
#include "security/cryptographer.h"

ResetPasswordWizard::ResetPasswordWizard(QWidget *parent)
    : QWizard(parent)
    , m_introductionPage(new ResetPasswordIntroductionWizardPage(this))
    , m_authenticatePage(new ResetPasswordAuthenticateWizardPage(this))
    , m_reinitializePage(new ResetPasswordReinitializeWizardPage(this))
    , m_confirmationPage(new ResetPasswordConfirmationWizardPage(this))
{
    setWindowTitle(tr("ResetPasswordWizardTitle"));
    setWindowIcon(iconcache::Icon(wizardicons::PasswordField));
    setMinimumSize(MinimumWidth, MinimumHeight);
    setWizardStyle(QWizard::ModernStyle);
    // By the last page the new password is already stored, so there is nothing left to cancel.
    setOption(QWizard::NoCancelButtonOnLastPage);
    // No page overrides nextId, so the order of these calls is the order the user sees.
    // Authentication must come before the page that stores the password.
    addPage(m_introductionPage);
    addPage(m_authenticatePage);
    addPage(m_reinitializePage);
    addPage(m_confirmationPage);
}

ResetPasswordWizard::~ResetPasswordWizard() = default;

// The crypto functions throw on a record of the wrong length: no match.
bool ResetPasswordWizard::isCurrentPassword(const QString &password)
{
    const Cryptographer *cryptographer = Cryptographer::instance();
    try {
        // The typed password is hashed first, because the record was encoded from a hash and not
        // from the plain text.
        return cryptographer->decodePassword(cryptographer->hashPassword(password.toStdString()),
                                             Registry::instance().getUserPassword());
    } catch (const std::exception &error) {
        qWarning("ResetPasswordWizard: the stored password cannot be checked: %s", error.what());
        return false;
    }
}
