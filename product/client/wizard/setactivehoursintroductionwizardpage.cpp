/*
 * Fills the opening page of the active hours wizard once, at construction, since the two names
 * stay the same while the wizard runs.
 */
#include "product/client/wizard/setactivehoursintroductionwizardpage.h"

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/wizardicons.h"

// The grantee takes %1 and the object %2, the reverse of the parameter order and of the
// confirmation page's texts; a translation of "Text" must keep to that.
SetActiveHoursIntroductionWizardPage::SetActiveHoursIntroductionWizardPage(const QString &objectName,
                                                                           const QString &granteeName,
                                                                           QWidget *parent)
    : KeyAttributeWizardPage(objectName, granteeName, parent, tr("SetActiveHoursIntroductionWizardPageTitle"),
                             tr("SetActiveHoursIntroductionWizardPageSubTitle"), wizardicons::Clock)
{
    // One arg() call, so that a "%1" inside a name is not substituted again.
    showHtml(tr("Text").arg(outsidetext::Name(m_granteeName, Qt::RichText),
                            outsidetext::Name(m_objectName, Qt::RichText)));
}

SetActiveHoursIntroductionWizardPage::~SetActiveHoursIntroductionWizardPage() = default;
