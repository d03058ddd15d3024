/*
 * Builds the opening page of the session duration wizard, whose text is made once in the
 * constructor from the two names.
 */
#include "product/client/wizard/setsessiondurationintroductionwizardpage.h"

#include "product/client/wizard/wizardicons.h"

// Here the grantee fills %1 and the object %2, the reverse of the confirmation page's texts, so a
// translation cannot be copied between them. The short key "Text" is looked up in this class's own
// translation context.
SetSessionDurationIntroductionWizardPage::SetSessionDurationIntroductionWizardPage(const QString &objectName,
                                                                                   const QString &granteeName,
                                                                                   QWidget *parent)
    : KeyAttributeWizardPage(objectName, granteeName, parent,
                             tr("SetSessionDurationIntroductionWizardPageTitle"),
                             tr("SetSessionDurationIntroductionWizardPageSubTitle"), wizardicons::Stopwatch)
{
    // One arg() call, so that a "%1" inside a name is not substituted again.
    showHtml(tr("Text").arg(escapedGranteeName(), escapedObjectName()));
}

SetSessionDurationIntroductionWizardPage::~SetSessionDurationIntroductionWizardPage() = default;
