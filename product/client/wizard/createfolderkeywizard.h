// The wizard with which the owner of a folder grants keys on it: the key's
// conditions, the users who receive it, and a confirmation. It hands back one
// key per chosen user; the caller sends them.
#pragma once

#include <QList>
#include <QString>

#include "folderkey3.pb.h"
#include "product/client/wizard/createkeywizard.h"

class CreateFolderKeyConfirmationWizardPage;
class CreateFolderKeyIntroductionWizardPage;
class SelectFolderKeyPermissionsWizardPage;
class SelectFolderKeyUserWizardPage;

class CreateFolderKeyWizard : public CreateKeyWizard
{
    Q_OBJECT

public:
    CreateFolderKeyWizard(int folderId, const QString &folderName, QWidget *parent);
    ~CreateFolderKeyWizard() override;

    // The key's conditions from the current fields, without a grantee.
    vuka::data::FolderKey folderKey() const;
    // One key per chosen user, in the order of the user page's list.
    QList<vuka::data::FolderKey> folderKeys() const;

    int getFolderId() const;
    QString getFolderName() const;

    CreateFolderKeyIntroductionWizardPage *getCreateFolderKeyIntroductionWizardPage() const;
    SelectFolderKeyPermissionsWizardPage *getSelectFolderKeyPermissionsWizardPage() const;
    SelectFolderKeyUserWizardPage *getSelectFolderKeyUserWizardPage() const;
    CreateFolderKeyConfirmationWizardPage *getCreateFolderKeyConfirmationWizardPage() const;

private:
    const int m_folderId;
    const QString m_folderName;
    CreateFolderKeyIntroductionWizardPage *m_introductionPage;
    SelectFolderKeyPermissionsWizardPage *m_permissionsPage;
    SelectFolderKeyUserWizardPage *m_userPage;
    CreateFolderKeyConfirmationWizardPage *m_confirmationPage;
};
