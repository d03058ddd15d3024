// The first page of the document restore: what the wizard does.
#pragma once

#include <QWizardPage>

class RestoreDocumentIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentIntroductionWizardPage(QWidget *parent);
    ~RestoreDocumentIntroductionWizardPage() override;
};
