/*
 * Tells the user what finishing will do to the passcode, and blocks Finish while the entry is not
 * valid. The text and the Finish rule rest on the same two answers of the wizard, so they have to
 * be changed together.
 */
#include "product/client/wizard/setpasscodeconfirmationwizardpage.h"

#include "gui/rules/outsidetext.h"
#include "product/client/wizard/setpasscodewizard.h"
#include "product/client/wizard/wizardicons.h"

SetPasscodeConfirmationWizardPage::SetPasscodeConfirmationWizardPage(const QString &objectName,
                                                                     const QString &granteeName,
                                                                     SetPasscodeWizard *wizard)
    : KeyAttributeWizardPage(objectName, granteeName, wizard, tr("SetPasscodeConfirmationWizardPageTitle"),
                             tr("SetPasscodeConfirmationWizardPageSubTitle"),
                             wizardicons::SignalFlagCheckered)
    , m_wizard(wizard)
{
}

SetPasscodeConfirmationWizardPage::~SetPasscodeConfirmationWizardPage() = default;

// The order of the tests matters: choosing no passcode wins, whatever the validity field says
// about text entered before. The passcode itself is not shown in any of the three texts.
void SetPasscodeConfirmationWizardPage::initializePage()
{
    if (m_wizard->noPasscode())
        showHtml(tr("NoPasscode")
                     .arg(outsidetext::Name(m_objectName, Qt::RichText),
                          outsidetext::Name(m_granteeName, Qt::RichText)));
    else if (m_wizard->passcodeIsValid())
        showHtml(tr("ValidPasscode")
                     .arg(outsidetext::Name(m_objectName, Qt::RichText),
                          outsidetext::Name(m_granteeName, Qt::RichText)));
    else
        showHtml(tr("InvalidPasscode")
                     .arg(outsidetext::Name(m_objectName, Qt::RichText),
                          outsidetext::Name(m_granteeName, Qt::RichText)));
}

void SetPasscodeConfirmationWizardPage::cleanupPage() {}

// True in exactly the cases that get the first two texts above; the "InvalidPasscode" text goes
// with a disabled Finish.
bool SetPasscodeConfirmationWizardPage::isComplete() const
{
    return m_wizard->noPasscode() || m_wizard->passcodeIsValid();
}
