// The last page of the document restore: what will be restored, in which
// revision, into which folder.
#pragma once

#include "product/client/wizard/summarywizardpage.h"

class RestoreDocumentConfirmationWizardPage : public SummaryWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentConfirmationWizardPage(QWidget *parent);
    ~RestoreDocumentConfirmationWizardPage() override;

    void initializePage() override;
    bool validatePage() override;

private:
    // Whether the wizard holds a document and a folder to restore it into.
    bool propertiesAreComplete() const;
};
