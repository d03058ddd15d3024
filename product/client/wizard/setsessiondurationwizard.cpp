/*
 * Creates the three pages of the session duration wizard, passes them to the base class and
 * exposes the chosen limit as a flag, a figure and a unit index. The confirmation page calls these
 * accessors back through its wizard pointer.
 */
#include "product/client/wizard/setsessiondurationwizard.h"

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectsessiondurationwizardpage.h"
#include "product/client/wizard/setsessiondurationconfirmationwizardpage.h"
#include "product/client/wizard/setsessiondurationintroductionwizardpage.h"
#include "product/client/wizard/wizardicons.h"

// The confirmation page only stores the pointer it gets here; reading a choice has to wait until
// the pages are set up.
SetSessionDurationWizard::SetSessionDurationWizard(const QString &objectName, const QString &granteeName,
                                                   QWidget *parent)
    : KeyAttributeWizard(objectName, granteeName, parent)
    , m_introductionPage(new SetSessionDurationIntroductionWizardPage(objectName, granteeName, this))
    , m_selectionPage(new SelectSessionDurationWizardPage(this))
    , m_confirmationPage(new SetSessionDurationConfirmationWizardPage(objectName, granteeName, this))
{
    setUp(tr("SetSessionDurationWizardTitle"), wizardicons::Stopwatch, m_introductionPage, m_selectionPage,
          m_confirmationPage);
}

SetSessionDurationWizard::~SetSessionDurationWizard() = default;

bool SetSessionDurationWizard::restrictedDuration() const
{
    return fieldValue(keywizardfields::RestrictedDuration).toBool();
}

int SetSessionDurationWizard::durationSpinBox() const
{
    // Text that is no number, or a missing value, converts to 0, which blocks Finish while the
    // restriction is on.
    return fieldValue(keywizardfields::DurationSpinBox).toInt();
}

int SetSessionDurationWizard::durationComboBox() const
{
    // This is the position in the list, not a number of minutes: 0 stands for minutes, anything
    // else for hours.
    return fieldValue(keywizardfields::DurationComboBox).toInt();
}
