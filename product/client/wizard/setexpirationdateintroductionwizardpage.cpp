/*
 * Fills the opening page of the expiration date wizard once, at construction; unlike the
 * confirmation page it has no initializePage() of its own, as its text depends on no answer.
 */
#include "product/client/wizard/setexpirationdateintroductionwizardpage.h"

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/wizardicons.h"

// In "Text" the grantee is %1 and the object %2, the reverse of the parameter order, so a
// translation must not swap them.
SetExpirationDateIntroductionWizardPage::SetExpirationDateIntroductionWizardPage(const QString &objectName,
                                                                                 const QString &granteeName,
                                                                                 QWidget *parent)
    : KeyAttributeWizardPage(objectName, granteeName, parent,
                             tr("SetExpirationDateIntroductionWizardPageTitle"),
                             tr("SetExpirationDateIntroductionWizardPageSubTitle"), wizardicons::Hourglass)
{
    // One arg() call, so that a "%1" inside a name is not substituted again.
    showHtml(tr("Text").arg(outsidetext::Name(m_granteeName, Qt::RichText),
                            outsidetext::Name(m_objectName, Qt::RichText)));
}

SetExpirationDateIntroductionWizardPage::~SetExpirationDateIntroductionWizardPage() = default;
