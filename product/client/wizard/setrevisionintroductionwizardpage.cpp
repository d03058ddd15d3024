/*
 * Builds the opening page of the revision wizard: the base class gets the names, headings and
 * icon, and the body text is then filled in once.
 */
#include "product/client/wizard/setrevisionintroductionwizardpage.h"

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/wizardicons.h"

// The text is made only here, so later changes do not reach it. The object name fills %1 and the
// grantee name %2, an order that translations depend on.
SetRevisionIntroductionWizardPage::SetRevisionIntroductionWizardPage(const QString &objectName,
                                                                     const QString &granteeName,
                                                                     QWidget *parent)
    : KeyAttributeWizardPage(objectName, granteeName, parent, tr("SetRevisionIntroductionWizardPageTitle"),
                             tr("SetRevisionIntroductionWizardPageSubTitle"),
                             wizardicons::DocumentEmptyClockBack)
{
    // One arg() call, so that a "%1" inside a name is not substituted again.
    showHtml(tr("SetRevisionIntroductionWizardPageText")
                 .arg(outsidetext::Name(m_objectName, Qt::RichText),
                      outsidetext::Name(m_granteeName, Qt::RichText)));
}

SetRevisionIntroductionWizardPage::~SetRevisionIntroductionWizardPage() = default;
