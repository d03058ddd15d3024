/*
 * Sums up the chosen session limit and decides whether the wizard may finish. Both methods ask the
 * wizard for the current choice, and only the pointer to it is kept here.
 */
#include "product/client/wizard/setsessiondurationconfirmationwizardpage.h"

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/setsessiondurationwizard.h"
#include "product/client/wizard/wizardicons.h"

SetSessionDurationConfirmationWizardPage::SetSessionDurationConfirmationWizardPage(
    const QString &objectName, const QString &granteeName, SetSessionDurationWizard *wizard)
    : KeyAttributeWizardPage(
          objectName, granteeName, wizard, tr("SetSessionDurationConfirmationWizardPageTitle"),
          tr("SetSessionDurationConfirmationWizardPageSubTitle"), wizardicons::SignalFlagCheckered)
    , m_wizard(wizard)
{
}

SetSessionDurationConfirmationWizardPage::~SetSessionDurationConfirmationWizardPage() = default;

// The limit text needs both the restriction and a figure other than 0; any other combination gives
// the text without a limit.
void SetSessionDurationConfirmationWizardPage::initializePage()
{
    const int figure = m_wizard->durationSpinBox();
    if (m_wizard->restrictedDuration() && figure != 0) {
        // Index 0 means minutes and any other index hours: figure 8 with index 1 gives "8" and the
        // word for hours.
        const QString unit = m_wizard->durationComboBox() != 0 ? tr("hours") : tr("minutes");
        showHtml(tr("RestrictedDuration")
                     .arg(outsidetext::Name(m_objectName, Qt::RichText),
                          outsidetext::Name(m_granteeName, Qt::RichText), QString::number(figure), unit));
    } else {
        showHtml(tr("NoRestrictedDuration")
                     .arg(outsidetext::Name(m_objectName, Qt::RichText),
                          outsidetext::Name(m_granteeName, Qt::RichText)));
    }
}

// QWizardPage's own version resets the page's fields when the user goes back; this one leaves
// everything as it is.
void SetSessionDurationConfirmationWizardPage::cleanupPage() {}

bool SetSessionDurationConfirmationWizardPage::isComplete() const
{
    // A restriction with figure 0 is refused, while without a restriction the figure does not
    // matter.
    return m_wizard->durationSpinBox() != 0 || !m_wizard->restrictedDuration();
}
