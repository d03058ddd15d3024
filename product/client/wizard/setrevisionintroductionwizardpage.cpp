#include "product/client/wizard/setrevisionintroductionwizardpage.h"

#include "product/client/wizard/wizardicons.h"

SetRevisionIntroductionWizardPage::SetRevisionIntroductionWizardPage(const QString &objectName,
                                                                     const QString &granteeName,
                                                                     QWidget *parent)
    : KeyAttributeWizardPage(objectName, granteeName, parent, tr("SetRevisionIntroductionWizardPageTitle"),
                             tr("SetRevisionIntroductionWizardPageSubTitle"),
                             wizardicons::DocumentEmptyClockBack)
{
    // One arg() call, so that a "%1" inside a name is not substituted again.
    showHtml(tr("SetRevisionIntroductionWizardPageText").arg(escapedObjectName(), escapedGranteeName()));
}

SetRevisionIntroductionWizardPage::~SetRevisionIntroductionWizardPage() = default;
