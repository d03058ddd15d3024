/*
 * Turns the wizard's current state into an HTML summary: first the revision, then the permissions,
 * then the conditions and the chosen users. The key comes from the wizard's documentKey(), which
 * the granted keys are copied from as well, so the permissions shown are those that will be
 * granted. The revision text and the users are read from their own pages instead.
 */
#include "product/client/wizard/createdocumentkeyconfirmationwizardpage.h"

#include <QDateTime>
#include <QListWidgetItem>

#include "core/lib/linguist.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "product/client/wizard/selectrevisionwizardpage.h"

namespace {

struct PermissionText
{
    // A shift count into the permissions word, not a mask: 9 stands for the value 0x200.
    int bit;
    const char *name;
};
// In the order the summary lists them.
constexpr PermissionText Permissions[] = {
    {0, QT_TRANSLATE_NOOP("Linguist", "PermissionViewDocumentContents")},
    {9, QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToTextFile")},
    {10, QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToPdfFile")},
    {1, QT_TRANSLATE_NOOP("Linguist", "PermissionUpdateDocument")},
    {8, QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsToClipboard")},
    {7, QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsFromClipboard")},
    {11, QT_TRANSLATE_NOOP("Linguist", "PermissionPrintDocumentContents")},
    {6, QT_TRANSLATE_NOOP("Linguist", "PermissionSearchDocumentContents")}};

// Bits 0 to 11 are the permissions.
constexpr std::uint32_t PermissionBits = 0xFFFU;

} // namespace

CreateDocumentKeyConfirmationWizardPage::CreateDocumentKeyConfirmationWizardPage(
    CreateDocumentKeyWizard *wizard)
    : CreateKeyConfirmationWizardPage(wizard, tr("CreateDocumentKeyConfirmationWizardPageTitle"),
                                      tr("CreateDocumentKeyConfirmationWizardPageSubTitle"))
    , m_wizard(wizard)
{
}

CreateDocumentKeyConfirmationWizardPage::~CreateDocumentKeyConfirmationWizardPage() = default;

// tr() looks the key up in the translation context of this class, so the same key can have a
// different wording on another confirmation page.
QString CreateDocumentKeyConfirmationWizardPage::text(const char *key) const
{
    return tr(key);
}

// QWizard calls this whenever the page is reached with Next, so a user who goes back and changes
// something sees a freshly built summary.
void CreateDocumentKeyConfirmationWizardPage::initializePage()
{
    const vuka::data::DocumentKey key = m_wizard->documentKey();
    QString html;
    // Null means the current revision, either because the field says so or because the revision
    // page has no item to give. Both cases take the else branch below.
    const QListWidgetItem *revision =
        field(keywizardfields::CurrentRevision).toBool()
            ? nullptr
            : m_wizard->getSelectRevisionWizardPage()->revisionHistoryListWidgetItem();
    if (revision)
        html += tr("TranslationX")
                    .arg(revision->data(Qt::DisplayRole)
                             .toDateTime()
                             .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    else
        html += tr("TranslationY");

    const std::uint32_t permissions = key.document_key_security_descriptor().permissions();
    // With permissions 0x41, bits 0 and 6 are set: the mask leaves 0x41, and the loop lists view
    // first and search last. With 0 no list is written at all.
    if ((permissions & PermissionBits) == 0) {
        html += tr("TranslationA");
    } else {
        // The code adds only the entries and the closing tag, so the translated text has to open
        // the list.
        html += tr("TranslationB");
        for (const PermissionText &permission : Permissions)
            if ((permissions >> permission.bit) & 1U)
                html += QStringLiteral("<li>%1</li>").arg(Linguist::tr(permission.name));
        html += QStringLiteral("</ul>");
    }
    // The users are passed separately because the key from documentKey() names no grantee.
    html += conditionsSummary(key.document_key_security_descriptor(),
                              m_wizard->getSelectDocumentKeyUserWizardPage()->selectedItems());
    showSummary(html);
}
