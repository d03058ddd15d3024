// The wizard that changes the daily window in which a key is active.
#pragma once

#include "product/client/wizard/keyattributewizard.h"

#include <QTime>

class SetActiveHoursIntroductionWizardPage;
class SelectActiveHoursWizardPage;
class SetActiveHoursConfirmationWizardPage;

class SetActiveHoursWizard : public KeyAttributeWizard
{
    Q_OBJECT

public:
    SetActiveHoursWizard(const QString &objectName, const QString &granteeName, QWidget *parent);
    ~SetActiveHoursWizard() override;

    // Each reads the selection page's field when called.
    bool restrictedHours() const;
    QTime activeFrom() const;
    QTime activeTo() const;
    QString activeRegion() const;

private:
    SetActiveHoursIntroductionWizardPage *m_introductionPage;
    SelectActiveHoursWizardPage *m_selectionPage;
    SetActiveHoursConfirmationWizardPage *m_confirmationPage;
};
