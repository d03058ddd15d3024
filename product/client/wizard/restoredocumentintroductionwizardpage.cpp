/*
 * Sets the title, subtitle and pictures of the document restore's opening page, which takes no
 * input.
 */
#include "product/client/wizard/restoredocumentintroductionwizardpage.h"

#include <QPixmap>
#include <QWizard>

#include "product/client/wizard/wizardicons.h"

RestoreDocumentIntroductionWizardPage::RestoreDocumentIntroductionWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("RestoreDocumentIntroductionWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentIntroductionWizardPageSubTitle"));
    // Pictures set on a page override the wizard's own for that page only, so the later pages are
    // not affected.
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QString::fromLatin1(wizardicons::MagicWandRecycle)));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Recycle)));
}

RestoreDocumentIntroductionWizardPage::~RestoreDocumentIntroductionWizardPage() = default;
