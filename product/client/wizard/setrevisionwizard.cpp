/*
 * Creates the three pages of the revision wizard, hands them to the base class and turns the
 * user's choice into plain C++ types. The accessors keep no copy, so an answer can change while
 * the user still moves between pages.
 */
#include "product/client/wizard/setrevisionwizard.h"

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectrevisionwizardpage.h"
#include "product/client/wizard/setrevisionconfirmationwizardpage.h"
#include "product/client/wizard/setrevisionintroductionwizardpage.h"
#include "product/client/wizard/wizardicons.h"

// The pages receive this wizard while it is still under construction, so their constructors must
// not ask it for a choice yet.
SetRevisionWizard::SetRevisionWizard(const QString &objectName, const QString &granteeName, QWidget *parent,
                                     int documentId)
    : KeyAttributeWizard(objectName, granteeName, parent)
    , m_introductionPage(new SetRevisionIntroductionWizardPage(objectName, granteeName, this))
    , m_selectionPage(new SelectRevisionWizardPage(this, documentId))
    , m_confirmationPage(new SetRevisionConfirmationWizardPage(objectName, granteeName, this))
{
    // Needs all three pages, so it runs after the member initialisers.
    setUp(tr("SetRevisionWizardTitle"), wizardicons::DocumentEmptyClockBack, m_introductionPage,
          m_selectionPage, m_confirmationPage);
}

SetRevisionWizard::~SetRevisionWizard() = default;

bool SetRevisionWizard::currentRevision() const
{
    // A QVariant without a value converts to false.
    return fieldValue(keywizardfields::CurrentRevision).toBool();
}

std::string SetRevisionWizard::revisionDateTime() const
{
    return fieldValue(keywizardfields::RevisionDateTime).toString().toStdString();
}

std::string SetRevisionWizard::revisionSysStart() const
{
    return fieldValue(keywizardfields::RevisionSysStart).toString().toStdString();
}
