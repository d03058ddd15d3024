// The wizard that binds a document key to the current or to an earlier revision.
#pragma once

#include "product/client/wizard/keyattributewizard.h"

#include <string>

class SetRevisionIntroductionWizardPage;
class SelectRevisionWizardPage;
class SetRevisionConfirmationWizardPage;

class SetRevisionWizard : public KeyAttributeWizard
{
    Q_OBJECT

public:
    SetRevisionWizard(const QString &objectName, const QString &granteeName, QWidget *parent, int documentId);
    ~SetRevisionWizard() override;

    // Each reads the selection page's field when called.
    bool currentRevision() const;
    std::string revisionDateTime() const;
    std::string revisionSysStart() const;

private:
    SetRevisionIntroductionWizardPage *m_introductionPage;
    SelectRevisionWizardPage *m_selectionPage;
    SetRevisionConfirmationWizardPage *m_confirmationPage;
};
