/*
 * Sets the title, subtitle and pictures of the password change's opening page, which takes no
 * input.
 */
#include "product/client/wizard/resetpasswordintroductionwizardpage.h"

#include <QPixmap>

#include "product/client/wizard/wizardicons.h"

ResetPasswordIntroductionWizardPage::ResetPasswordIntroductionWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("ResetPasswordIntroductionWizardPageTitle"));
    setSubTitle(tr("ResetPasswordIntroductionWizardPageSubTitle"));
    // Both pictures are set on the page and not on the wizard, so they apply to this page alone
    // and the others choose their own.
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QString::fromLatin1(wizardicons::MagicWandPasswordField)));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::PasswordField)));
}

ResetPasswordIntroductionWizardPage::~ResetPasswordIntroductionWizardPage() = default;
