// The first page of the create document key wizard: what the wizard does.
#pragma once

#include <QWizardPage>

class CreateDocumentKeyIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateDocumentKeyIntroductionWizardPage(QWidget *parent);
    ~CreateDocumentKeyIntroductionWizardPage() override;
};
