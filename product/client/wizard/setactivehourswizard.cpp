/*
 * Assembles the introduction, selection and confirmation pages and gives typed access to the
 * answers. The answers live only in the wizard fields; the confirmation page reads them back
 * through the getters here.
 */
#include "product/client/wizard/setactivehourswizard.h"

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivehourswizardpage.h"
#include "product/client/wizard/setactivehoursconfirmationwizardpage.h"
#include "product/client/wizard/setactivehoursintroductionwizardpage.h"
#include "product/client/wizard/wizardicons.h"

// The confirmation page receives this wizard while it is still under construction. That works
// because its constructor only keeps the pointer and calls no getter.
SetActiveHoursWizard::SetActiveHoursWizard(const QString &objectName, const QString &granteeName,
                                           QWidget *parent)
    : KeyAttributeWizard(objectName, granteeName, parent)
    , m_introductionPage(new SetActiveHoursIntroductionWizardPage(objectName, granteeName, this))
    , m_selectionPage(new SelectActiveHoursWizardPage(this))
    , m_confirmationPage(new SetActiveHoursConfirmationWizardPage(objectName, granteeName, this))
{
    setUp(tr("SetActiveHoursWizardTitle"), wizardicons::Clock, m_introductionPage, m_selectionPage,
          m_confirmationPage);
}

SetActiveHoursWizard::~SetActiveHoursWizard() = default;

bool SetActiveHoursWizard::restrictedHours() const
{
    return fieldValue(keywizardfields::RestrictedHours).toBool();
}

QTime SetActiveHoursWizard::activeFrom() const
{
    // A field value that holds no time converts to an invalid QTime, which the confirmation page
    // tests before it formats the window.
    return fieldValue(keywizardfields::FromTime).toTime();
}

QTime SetActiveHoursWizard::activeTo() const
{
    return fieldValue(keywizardfields::ToTime).toTime();
}

QString SetActiveHoursWizard::activeRegion() const
{
    return fieldValue(keywizardfields::Region).toString();
}
