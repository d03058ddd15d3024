/*
 * Assembles the wizard's pages and turns their fields into document keys. The pages share no data
 * directly: they register fields, which documentKey() reads to build one key without a grantee.
 * documentKeys() copies that key for each user chosen on the user page and adds the document id,
 * the grantee and the owner. The confirmation page calls documentKey() too, so the summary and the
 * result rest on the same code.
 */
#include "product/client/wizard/createdocumentkeywizard.h"

#include <QListWidgetItem>

#include "core/lib/registry.h"
#include "core/proxy/documentkeyproxy.h"
#include "core/proxy/documentkeywriter.h"
#include "database/lib/dbtimestamp.h"
#include "gui/list/listitem.h"
#include "product/client/wizard/createdocumentkeyconfirmationwizardpage.h"
#include "product/client/wizard/createdocumentkeyintroductionwizardpage.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectdocumentkeypermissionswizardpage.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "product/client/wizard/selectrevisionwizardpage.h"
#include "product/client/wizard/wizardicons.h"
#include "schema/metatypes.h"

// The pages receive `this` while the wizard is still under construction, and the confirmation page
// is made last. A page constructor may keep the pointer but must not call documentKey() or ask for
// fields, since no page has been added yet.
CreateDocumentKeyWizard::CreateDocumentKeyWizard(int documentId, const QString &documentName, QWidget *parent)
    : CreateKeyWizard(parent)
    , m_documentId(documentId)
    , m_documentName(documentName)
    , m_introductionPage(new CreateDocumentKeyIntroductionWizardPage(this))
    , m_revisionPage(new SelectRevisionWizardPage(this, documentId))
    , m_permissionsPage(new SelectDocumentKeyPermissionsWizardPage(this))
    , m_userPage(new SelectDocumentKeyUserWizardPage(this, documentId))
    , m_confirmationPage(new CreateDocumentKeyConfirmationWizardPage(this))
{
    setUpWindow(tr("CreateDocumentKeyWizardTitle"), wizardicons::KeyAdd);
    // The order of the addPage calls is the order in which the user meets the pages. The
    // confirmation page has to come last, because its summary reads what the pages before it have
    // collected.
    addPage(m_introductionPage);
    addPage(m_revisionPage);
    addPage(m_permissionsPage);
    addConditionPages();
    addPage(m_userPage);
    addPage(m_confirmationPage);
}

CreateDocumentKeyWizard::~CreateDocumentKeyWizard() = default;

// Only reads the fields and changes nothing in the wizard, so it can be called repeatedly; each
// call reflects the fields as they are at that moment.
vuka::data::DocumentKey CreateDocumentKeyWizard::documentKey() const
{
    vuka::data::DocumentKey key;
    DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
    writer.setDocumentName(m_documentName.toStdString());
    const QString sysStart = fieldValue(keywizardfields::RevisionSysStart).toString();
    // An empty start time also counts as the current revision. With CurrentRevision false and no
    // start time, `current` is still true, and DbTimestamp is not handed an empty string.
    const bool current = fieldValue(keywizardfields::CurrentRevision).toBool() || sysStart.isEmpty();
    // The current revision is written as the maximum timestamp, an older one as its start time.
    // Both pass through DbTimestamp, so the key holds one format in either case.
    writer.setDocumentRevision(
        DbTimestamp(current ? std::string(DbTimestamp::m_MaxTimestamp) : sysStart.toStdString())
            .toDbString());
    writeConditions(writer);
    using P = DocumentKeyWriter::Permission;
    // Ties each permission field to its bit. A permission without an entry here would not reach
    // the key, even with its box ticked; the order of the entries does not matter.
    const std::pair<const char *, P> permissions[] = {
        {keywizardfields::PermissionViewDocumentContents, P::PermissionViewDocumentContents},
        {keywizardfields::PermissionUpdateDocument, P::PermissionUpdateDocument},
        {keywizardfields::PermissionCopyDocumentContentsFromClipboard,
         P::PermissionCopyDocumentContentsFromClipboard},
        {keywizardfields::PermissionCopyDocumentContentsToClipboard,
         P::PermissionCopyDocumentContentsToClipboard},
        {keywizardfields::PermissionExportDocumentContentsToTextFile,
         P::PermissionExportDocumentContentsToTextFile},
        {keywizardfields::PermissionExportDocumentContentsToPdfFile,
         P::PermissionExportDocumentContentsToPdfFile},
        {keywizardfields::PermissionPrintDocumentContents, P::PermissionPrintDocumentContents},
        {keywizardfields::PermissionSearchDocumentContents, P::PermissionSearchDocumentContents}};
    // Unticked boxes are written as well, as false, so each listed bit is set explicitly.
    for (const auto &[field, bit] : permissions)
        writer.setPermission(bit, fieldValue(field).toBool());
    writer.setExpirationAction(KeyProxy::ActionDefault);
    return key;
}

// The grantee carries its id and names only, the owner likewise.
QList<vuka::data::DocumentKey> CreateDocumentKeyWizard::documentKeys() const
{
    QList<vuka::data::DocumentKey> keys;
    const QList<QListWidgetItem *> items = m_userPage->selectedItems();
    // With no user chosen the caller gets an empty list, and the key is not built.
    if (items.isEmpty())
        return keys;
    // Built once before the loop, so all grantees get identical conditions. Three chosen users
    // mean one documentKey() call and three copies.
    const vuka::data::DocumentKey key = documentKey();
    for (const QListWidgetItem *item : items) {
        vuka::data::DocumentKey copy = key;
        DocumentKeyWriter writer(copy, DocumentKeyProxy::InitializationNone);
        // The document id is set only here; the key that documentKey() returns for the summary
        // carries the document's name but not its id.
        writer.setDocumentId(m_documentId);
        // Relies on each item of the user page holding a User record under ItemRole::User.
        setGrantee(writer, listitem::GetRecord<vuka::data::User>(*item, ItemRole::User));
        *copy.mutable_document_key_owner() = grantingUser();
        keys.append(copy);
    }
    return keys;
}

int CreateDocumentKeyWizard::getDocumentId() const
{
    return m_documentId;
}

QString CreateDocumentKeyWizard::getDocumentName() const
{
    return m_documentName;
}

CreateDocumentKeyIntroductionWizardPage *
CreateDocumentKeyWizard::getCreateDocumentKeyIntroductionWizardPage() const
{
    return m_introductionPage;
}

// The confirmation page reads the chosen revision item through this pointer. The wizard owns the
// page, so callers must not delete it.
SelectRevisionWizardPage *CreateDocumentKeyWizard::getSelectRevisionWizardPage() const
{
    return m_revisionPage;
}

SelectDocumentKeyPermissionsWizardPage *
CreateDocumentKeyWizard::getSelectDocumentKeyPermissionsWizardPage() const
{
    return m_permissionsPage;
}

// Both documentKeys() and the confirmation page take the chosen users from this page, so the
// summary names the users who get a key.
SelectDocumentKeyUserWizardPage *CreateDocumentKeyWizard::getSelectDocumentKeyUserWizardPage() const
{
    return m_userPage;
}

CreateDocumentKeyConfirmationWizardPage *
CreateDocumentKeyWizard::getCreateDocumentKeyConfirmationWizardPage() const
{
    return m_confirmationPage;
}
