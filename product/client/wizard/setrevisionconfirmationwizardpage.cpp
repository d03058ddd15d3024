/*
 * Names the revision the key will follow and allows Finish only when that choice is complete. The
 * current revision needs no further detail; an earlier one is shown by its date and time.
 */
#include "product/client/wizard/setrevisionconfirmationwizardpage.h"

#include <QDateTime>

#include "product/client/wizard/setrevisionwizard.h"
#include "product/client/wizard/wizardicons.h"

SetRevisionConfirmationWizardPage::SetRevisionConfirmationWizardPage(const QString &objectName,
                                                                     const QString &granteeName,
                                                                     SetRevisionWizard *wizard)
    : KeyAttributeWizardPage(objectName, granteeName, wizard, tr("SetRevisionConfirmationWizardPageTitle"),
                             tr("SetRevisionConfirmationWizardPageSubTitle"),
                             wizardicons::SignalFlagCheckered)
    , m_wizard(wizard)
{
}

SetRevisionConfirmationWizardPage::~SetRevisionConfirmationWizardPage() = default;

void SetRevisionConfirmationWizardPage::initializePage()
{
    if (m_wizard->currentRevision()) {
        showHtml(tr("CurrentRevision"));
        return;
    }
    // Text that does not fit DateTimeFormat parses to an invalid QDateTime, which prints as an
    // empty string, so only a well-formed date and time reaches the HTML.
    const QDateTime chosen =
        QDateTime::fromString(QString::fromStdString(m_wizard->revisionDateTime()), DateTimeFormat);
    showHtml(tr("PreviousRevision").arg(chosen.toString(DateTimeFormat)));
}

void SetRevisionConfirmationWizardPage::cleanupPage() {}

// This asks for revisionSysStart(), whereas the text above uses revisionDateTime(). With the
// current revision chosen the first test decides, and the selected row is not looked at.
bool SetRevisionConfirmationWizardPage::isComplete() const
{
    // An earlier revision needs a row: without one the key would silently
    // follow no revision the user chose.
    return m_wizard->currentRevision() || !m_wizard->revisionSysStart().empty();
}
