/*
 * Builds the HTML summary from the wizard's folderKey() and the users chosen on the user page. The
 * two folder permissions are written into one sentence, not into a list, and the conditions and
 * users follow.
 */
#include "product/client/wizard/createfolderkeyconfirmationwizardpage.h"

#include "product/client/wizard/createfolderkeywizard.h"
#include "product/client/wizard/selectfolderkeyuserwizardpage.h"

namespace {

// View and search are the folder permissions.
constexpr int ViewBit = 0;
// The same positions as the view and search entries on the document key's confirmation page.
constexpr int SearchBit = 6;

} // namespace

CreateFolderKeyConfirmationWizardPage::CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard *wizard)
    : CreateKeyConfirmationWizardPage(wizard, tr("CreateFolderKeyConfirmationWizardPageTitle"),
                                      tr("CreateFolderKeyConfirmationWizardPageSubTitle"))
    , m_wizard(wizard)
{
}

CreateFolderKeyConfirmationWizardPage::~CreateFolderKeyConfirmationWizardPage() = default;

// Looks the key up in this class's own translation context.
QString CreateFolderKeyConfirmationWizardPage::text(const char *key) const
{
    return tr(key);
}

void CreateFolderKeyConfirmationWizardPage::initializePage()
{
    const vuka::data::FolderKey key = m_wizard->folderKey();
    const std::uint32_t permissions = key.folder_key_security_descriptor().permissions();
    const bool view = (permissions >> ViewBit) & 1U;
    const bool search = (permissions >> SearchBit) & 1U;
    QString html;
    // Permissions 0x40 give view false and search true, so only the search text is filled in. With
    // both set the two texts are joined with nothing between them; any separator has to come from
    // the translations.
    if (!view && !search)
        html = tr("TranslationA");
    else
        html = tr("TranslationB")
                   .arg((view ? tr("TranslationC") : QString()) + (search ? tr("TranslationX") : QString()));
    html += conditionsSummary(key.folder_key_security_descriptor(),
                              m_wizard->getSelectFolderKeyUserWizardPage()->selectedItems());
    showSummary(html);
}
