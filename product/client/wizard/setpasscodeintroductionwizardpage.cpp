/*
 * Fills the opening page of the passcode wizard once, at construction, from the two names alone.
 */
#include "product/client/wizard/setpasscodeintroductionwizardpage.h"

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/wizardicons.h"

// The grantee fills %1 and the object %2, while the confirmation page's texts take the object
// first; translations of the two pages cannot share their placeholder order.
SetPasscodeIntroductionWizardPage::SetPasscodeIntroductionWizardPage(const QString &objectName,
                                                                     const QString &granteeName,
                                                                     QWidget *parent)
    : KeyAttributeWizardPage(objectName, granteeName, parent, tr("SetPasscodeIntroductionWizardPageTitle"),
                             tr("SetPasscodeIntroductionWizardPageSubTitle"), wizardicons::Lock3)
{
    // One arg() call, so that a "%1" inside a name is not substituted again.
    showHtml(tr("Text").arg(outsidetext::Name(m_granteeName, Qt::RichText),
                            outsidetext::Name(m_objectName, Qt::RichText)));
}

SetPasscodeIntroductionWizardPage::~SetPasscodeIntroductionWizardPage() = default;
