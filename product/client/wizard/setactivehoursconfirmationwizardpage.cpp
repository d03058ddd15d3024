/*
 * Shows the chosen window as text and decides whether the wizard may finish. Both steps ask the
 * wizard for its current answers, so nothing is cached here. The text depends on the two times
 * alone, while the decision on Finish also takes the region into account.
 */
#include "product/client/wizard/setactivehoursconfirmationwizardpage.h"

#include <QTime>

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/keyconditionvalues.h"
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

// Names and times go in through one arg() call, so a "%1" inside a name stays as it is. TimeFormat
// prints a 12-hour clock: 17:30 appears as 5:30 PM.
void SetActiveHoursConfirmationWizardPage::initializePage()
{
    const bool restricted = m_wizard->restrictedHours();
    const QTime from = m_wizard->activeFrom();
    const QTime to = m_wizard->activeTo();
    if (restricted && from.isValid() && to.isValid())
        // An empty window would be stored as no change at all: say why Finish stays off.
        showHtml(
            (keyconditions::IsActiveWindow(from, to) ? tr("RestrictedHours") : tr("EmptyRestrictedHours"))
                .arg(outsidetext::Name(m_objectName, Qt::RichText),
                     outsidetext::Name(m_granteeName, Qt::RichText), from.toString(TimeFormat),
                     to.toString(TimeFormat)));
    else
        showHtml(tr("NoRestrictedHours")
                     .arg(outsidetext::Name(m_objectName, Qt::RichText),
                          outsidetext::Name(m_granteeName, Qt::RichText)));
}

// Overrides the field reset that QWizardPage does by default when the user goes Back.
void SetActiveHoursConfirmationWizardPage::cleanupPage() {}

// Finish only for a window the keyring can store.
bool SetActiveHoursConfirmationWizardPage::isComplete() const
{
    // The restricted flag is passed along, so this one call also decides the unrestricted case.
    // The answers belong to an earlier page and do not change while this one is shown, so no
    // completeChanged() is needed here.
    return keyconditions::StoredActiveWindow(m_wizard->restrictedHours(), m_wizard->activeFrom(),
                                             m_wizard->activeTo(), m_wizard->activeRegion())
        .has_value();
}
