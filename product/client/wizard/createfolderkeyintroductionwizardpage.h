// The first page of the create folder key wizard: what the wizard does.
#pragma once

#include <QWizardPage>

class CreateFolderKeyIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateFolderKeyIntroductionWizardPage(QWidget *parent);
    ~CreateFolderKeyIntroductionWizardPage() override;
};
