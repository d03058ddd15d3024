/*
 * Sets the translated title and subtitle and the two pictures of a page that has no input and
 * registers no fields.
 */
#include "product/client/wizard/createdocumentkeyintroductionwizardpage.h"

#include <QPixmap>

#include "product/client/wizard/wizardicons.h"

CreateDocumentKeyIntroductionWizardPage::CreateDocumentKeyIntroductionWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("CreateDocumentKeyIntroductionWizardPageTitle"));
    setSubTitle(tr("CreateDocumentKeyIntroductionWizardPageSubTitle"));
    // Set on the page and not on the wizard, these pictures apply while this page is shown.
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QString::fromLatin1(wizardicons::MagicWandDocumentKey)));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::KeyAdd)));
}

CreateDocumentKeyIntroductionWizardPage::~CreateDocumentKeyIntroductionWizardPage() = default;
