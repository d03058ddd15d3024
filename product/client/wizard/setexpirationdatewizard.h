// The wizard that changes the day on which a key expires.
#pragma once

#include "product/client/wizard/keyattributewizard.h"

#include <QDate>

class SetExpirationDateIntroductionWizardPage;
class SelectExpirationDateWizardPage;
class SetExpirationDateConfirmationWizardPage;

class SetExpirationDateWizard : public KeyAttributeWizard
{
    Q_OBJECT

public:
    SetExpirationDateWizard(const QString &objectName, const QString &granteeName, QWidget *parent);
    ~SetExpirationDateWizard() override;

    // Each reads the selection page's field when called.
    QDate expirationDate() const;

private:
    SetExpirationDateIntroductionWizardPage *m_introductionPage;
    SelectExpirationDateWizardPage *m_selectionPage;
    SetExpirationDateConfirmationWizardPage *m_confirmationPage;
};
