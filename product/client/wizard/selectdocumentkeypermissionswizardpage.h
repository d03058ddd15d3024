// The page of the create document key wizard on which the granting user
// chooses what the new keys allow; a key bound to an earlier revision can
// neither update the document nor take text from the clipboard into it.
#pragma once

#include "product/client/wizard/checkboxwizardpage.h"

class SelectDocumentKeyPermissionsWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

public:
    explicit SelectDocumentKeyPermissionsWizardPage(QWidget *parent);
    ~SelectDocumentKeyPermissionsWizardPage() override;

    void initializePage() override;
    // Keeps every choice but the two that depend on the revision.
    void cleanupPage() override;

private:
    QCheckBox *m_updateCheckBox = nullptr;
    QCheckBox *m_copyFromClipboardCheckBox = nullptr;
};
