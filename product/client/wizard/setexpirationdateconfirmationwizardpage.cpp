/*
 * Shows the chosen day with its distance from today, and allows Finish once the wizard holds a
 * valid date.
 */
#include "product/client/wizard/setexpirationdateconfirmationwizardpage.h"

#include <QDate>
#include <QLocale>

#include "product/client/wizard/setexpirationdatewizard.h"
#include "product/client/wizard/wizardicons.h"

SetExpirationDateConfirmationWizardPage::SetExpirationDateConfirmationWizardPage(
    const QString &objectName, const QString &granteeName, SetExpirationDateWizard *wizard)
    : KeyAttributeWizardPage(
          objectName, granteeName, wizard, tr("SetExpirationDateConfirmationWizardPageTitle"),
          tr("SetExpirationDateConfirmationWizardPageSubTitle"), wizardicons::SignalFlagCheckered)
    , m_wizard(wizard)
{
}

SetExpirationDateConfirmationWizardPage::~SetExpirationDateConfirmationWizardPage() = default;

void SetExpirationDateConfirmationWizardPage::initializePage()
{
    const QDate date = m_wizard->expirationDate();
    // The C locale gives English day and month names whatever the user's locale, matching the
    // fixed English order of the format.
    const QString shown = QLocale::c().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    // Counted from the local date at the moment the page is entered. Today gives 0 and tomorrow 1,
    // each with its own wording; a day three days ahead gives 3, which fills %2 of the general
    // text.
    const qint64 days = QDate::currentDate().daysTo(date);
    if (days == 0)
        showHtml(tr("Translation0").arg(shown));
    else if (days == 1)
        showHtml(tr("Translation1").arg(shown));
    else
        showHtml(tr("TranslationN").arg(shown, QString::number(days)));
}

void SetExpirationDateConfirmationWizardPage::cleanupPage() {}

bool SetExpirationDateConfirmationWizardPage::isComplete() const
{
    return m_wizard->expirationDate().isValid();
}
