/*
 * Assembles the pages for granting keys on one folder and turns their fields into folder keys.
 * folderKey() builds the part that all grantees share, the conditions and the two permissions, and
 * serves both the confirmation page and folderKeys(). folderKeys() then makes one copy for each
 * chosen user and adds the folder and the grantee. The fields are read at the time of the call, so
 * nothing is cached between the two uses.
 */
#include "product/client/wizard/createfolderkeywizard.h"

#include <QListWidgetItem>

#include "core/proxy/folderkeyproxy.h"
#include "core/proxy/folderkeywriter.h"
#include "gui/list/listitem.h"
#include "product/client/wizard/createfolderkeyconfirmationwizardpage.h"
#include "product/client/wizard/createfolderkeyintroductionwizardpage.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectfolderkeypermissionswizardpage.h"
#include "product/client/wizard/selectfolderkeyuserwizardpage.h"
#include "product/client/wizard/wizardicons.h"
#include "schema/metatypes.h"

// The pages get a pointer to a wizard that is not fully constructed; their constructors may store
// it but must not ask it for keys or fields.
CreateFolderKeyWizard::CreateFolderKeyWizard(int folderId, const QString &folderName, QWidget *parent)
    : CreateKeyWizard(parent)
    , m_folderId(folderId)
    , m_folderName(folderName)
    , m_introductionPage(new CreateFolderKeyIntroductionWizardPage(this))
    , m_permissionsPage(new SelectFolderKeyPermissionsWizardPage(this))
    , m_userPage(new SelectFolderKeyUserWizardPage(this, folderId))
    , m_confirmationPage(new CreateFolderKeyConfirmationWizardPage(this))
{
    setUpWindow(tr("CreateFolderKeyWizardTitle"), wizardicons::FolderKey);
    // The addPage order is the page order: permissions, conditions, users, then the summary, which
    // depends on all of them.
    addPage(m_introductionPage);
    addPage(m_permissionsPage);
    addConditionPages();
    addPage(m_userPage);
    addPage(m_confirmationPage);
}

CreateFolderKeyWizard::~CreateFolderKeyWizard() = default;

// Holds neither folder id, folder name nor grantee, since the summary is made without them;
// folderKeys() adds all three.
vuka::data::FolderKey CreateFolderKeyWizard::folderKey() const
{
    vuka::data::FolderKey key;
    FolderKeyWriter writer(key);
    writeConditions(writer);
    // Written for true and false alike, so an unticked box clears its bit explicitly.
    writer.setPermission(FolderKeyWriter::Permission::PermissionViewFolderContents,
                         fieldValue(keywizardfields::PermissionViewFolderContents).toBool());
    writer.setPermission(FolderKeyWriter::Permission::PermissionSearchFolderContents,
                         fieldValue(keywizardfields::PermissionSearchFolderContents).toBool());
    writer.setExpirationAction(FolderKeyProxy::ExpirationActionDefault);
    return key;
}

// The grantee carries its id and names only, and the key no owner.
QList<vuka::data::FolderKey> CreateFolderKeyWizard::folderKeys() const
{
    QList<vuka::data::FolderKey> keys;
    const QList<QListWidgetItem *> items = m_userPage->selectedItems();
    // No chosen user means an empty list, not a key without a grantee.
    if (items.isEmpty())
        return keys;
    // One build for all users: two chosen users get two copies of this key that differ only in the
    // grantee.
    const vuka::data::FolderKey key = folderKey();
    for (const QListWidgetItem *item : items) {
        vuka::data::FolderKey copy = key;
        FolderKeyWriter writer(copy);
        writer.setFolderId(m_folderId);
        writer.setFolderName(m_folderName.toStdString());
        // The grantee is taken from the User record in the list item, so each item of the user
        // page must hold one under ItemRole::User.
        setGrantee(writer, listitem::GetRecord<vuka::data::User>(*item, ItemRole::User));
        keys.append(copy);
    }
    return keys;
}

int CreateFolderKeyWizard::getFolderId() const
{
    return m_folderId;
}

QString CreateFolderKeyWizard::getFolderName() const
{
    return m_folderName;
}

CreateFolderKeyIntroductionWizardPage *CreateFolderKeyWizard::getCreateFolderKeyIntroductionWizardPage() const
{
    return m_introductionPage;
}

SelectFolderKeyPermissionsWizardPage *CreateFolderKeyWizard::getSelectFolderKeyPermissionsWizardPage() const
{
    return m_permissionsPage;
}

// The confirmation page uses this to list the same chosen users that folderKeys() goes through.
// The page stays the wizard's.
SelectFolderKeyUserWizardPage *CreateFolderKeyWizard::getSelectFolderKeyUserWizardPage() const
{
    return m_userPage;
}

CreateFolderKeyConfirmationWizardPage *CreateFolderKeyWizard::getCreateFolderKeyConfirmationWizardPage() const
{
    return m_confirmationPage;
}
