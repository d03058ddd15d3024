/*
 * Sets the translated title and subtitle and the two pictures of a page that has no input and
 * registers no fields.
 */
#include "product/client/wizard/createfolderkeyintroductionwizardpage.h"

#include <QPixmap>

#include "product/client/wizard/wizardicons.h"

CreateFolderKeyIntroductionWizardPage::CreateFolderKeyIntroductionWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("CreateFolderKeyIntroductionWizardPageTitle"));
    setSubTitle(tr("CreateFolderKeyIntroductionWizardPageSubTitle"));
    // Page pictures take precedence over those set on the wizard, and only for this page.
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QString::fromLatin1(wizardicons::MagicWandFolderKey)));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::KeyAdd)));
}

CreateFolderKeyIntroductionWizardPage::~CreateFolderKeyIntroductionWizardPage() = default;
