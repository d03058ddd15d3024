#include "product/client/wizard/setactivehoursconfirmationwizardpage.h"

#include <QTime>

#include "product/client/wizard/setactivehourswizard.h"
#include "product/client/wizard/wizardicons.h"

SetActiveHoursConfirmationWizardPage::SetActiveHoursConfirmationWizardPage(const QString &objectName,
                                                                           const QString &granteeName,
                                                                           SetActiveHoursWizard *wizard)
    : KeyAttributeWizardPage(objectName, granteeName, wizard, tr("SetActiveHoursConfirmationWizardPageTitle"),
                             tr("SetActiveHoursConfirmationWizardPageSubTitle"),
                             wizardicons::SignalFlagCheckered)
    , m_wizard(wizard)
{
}

SetActiveHoursConfirmationWizardPage::~SetActiveHoursConfirmationWizardPage() = default;

void SetActiveHoursConfirmationWizardPage::initializePage()
{
    const bool restricted = m_wizard->restrictedHours();
    const QTime from = m_wizard->activeFrom();
    const QTime to = m_wizard->activeTo();
    if (restricted && from.isValid() && to.isValid())
        showHtml(tr("RestrictedHours")
                     .arg(escapedObjectName(), escapedGranteeName(), from.toString(TimeFormat),
                          to.toString(TimeFormat)));
    else
        showHtml(tr("NoRestrictedHours").arg(escapedObjectName(), escapedGranteeName()));
}

void SetActiveHoursConfirmationWizardPage::cleanupPage() {}

bool SetActiveHoursConfirmationWizardPage::isComplete() const
{
    if (!m_wizard->restrictedHours())
        return true;
    return m_wizard->activeFrom().isValid() && m_wizard->activeTo().isValid() &&
           !m_wizard->activeRegion().isEmpty();
}
