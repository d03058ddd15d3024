/*
 * Assembles the three pages of the passcode wizard and hands out the answers. The confirmation
 * page uses the two flags, while passcode() turns the typed text into its hashed and encoded form.
 */
#include "product/client/wizard/setpasscodewizard.h"

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectpasscodewizardpage.h"
#include "product/client/wizard/setpasscodeconfirmationwizardpage.h"
#include "product/client/wizard/setpasscodeintroductionwizardpage.h"
#include "product/client/wizard/wizardicons.h"
#include "security/cryptographer.h"

SetPasscodeWizard::SetPasscodeWizard(const QString &objectName, const QString &granteeName, QWidget *parent)
    : KeyAttributeWizard(objectName, granteeName, parent)
    , m_introductionPage(new SetPasscodeIntroductionWizardPage(objectName, granteeName, this))
    , m_selectionPage(new SelectPasscodeWizardPage(this))
    , m_confirmationPage(new SetPasscodeConfirmationWizardPage(objectName, granteeName, this))
{
    setUp(tr("SetPasscodeWizardTitle"), wizardicons::Lock3, m_introductionPage, m_selectionPage,
          m_confirmationPage);
}

SetPasscodeWizard::~SetPasscodeWizard() = default;

bool SetPasscodeWizard::noPasscode() const
{
    return fieldValue(keywizardfields::NoPasscode).toBool();
}

bool SetPasscodeWizard::passcodeIsValid() const
{
    return fieldValue(keywizardfields::PasscodeIsValid).toBool();
}

// Neither flag is consulted here: whatever the field holds, even empty text, goes on to be hashed.
// Callers should therefore ask noPasscode() and passcodeIsValid() first.
std::string SetPasscodeWizard::passcode() const
{
    const Cryptographer *cryptographer = Cryptographer::instance();
    // toStdString() yields UTF-8, so the bytes hashed do not depend on the locale of the machine.
    const std::string passcode = fieldValue(keywizardfields::Passcode).toString().toStdString();
    return cryptographer->encodePassword(cryptographer->hashPassword(passcode));
}
