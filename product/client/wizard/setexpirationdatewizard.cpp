/*
 * Assembles the three pages of the expiration date wizard and exposes the chosen day, which is
 * kept only in the field of the selection page.
 */
#include "product/client/wizard/setexpirationdatewizard.h"

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectexpirationdatewizardpage.h"
#include "product/client/wizard/setexpirationdateconfirmationwizardpage.h"
#include "product/client/wizard/setexpirationdateintroductionwizardpage.h"
#include "product/client/wizard/wizardicons.h"

// The confirmation page is handed this wizard before construction ends; it may store the pointer
// but must not call expirationDate() from its constructor.
SetExpirationDateWizard::SetExpirationDateWizard(const QString &objectName, const QString &granteeName,
                                                 QWidget *parent)
    : KeyAttributeWizard(objectName, granteeName, parent)
    , m_introductionPage(new SetExpirationDateIntroductionWizardPage(objectName, granteeName, this))
    , m_selectionPage(new SelectExpirationDateWizardPage(this))
    , m_confirmationPage(new SetExpirationDateConfirmationWizardPage(objectName, granteeName, this))
{
    setUp(tr("SetExpirationDateWizardTitle"), wizardicons::Hourglass, m_introductionPage, m_selectionPage,
          m_confirmationPage);
}

SetExpirationDateWizard::~SetExpirationDateWizard() = default;

QDate SetExpirationDateWizard::expirationDate() const
{
    // A value that is no date converts to an invalid QDate, and the confirmation page then keeps
    // Finish off.
    return fieldValue(keywizardfields::ExpirationDateCalendar).toDate();
}
