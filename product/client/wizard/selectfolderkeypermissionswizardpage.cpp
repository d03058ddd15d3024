/*
 * Shows one check box for each row of a table, using the base class to create the boxes and place
 * them in the layout. Adding a permission to the page means adding a row with its text and field
 * name.
 */
#include "product/client/wizard/selectfolderkeypermissionswizardpage.h"

#include <QPixmap>
#include <QVBoxLayout>
#include <QWizard>

#include <iterator>

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

namespace {

const CheckBoxWizardPage::Row FolderPermissionRows[] = {
    {QT_TRANSLATE_NOOP("SelectFolderKeyPermissionsWizardPage", "PermissionViewFolderContents"),
     keywizardfields::PermissionViewFolderContents, true},
    {QT_TRANSLATE_NOOP("SelectFolderKeyPermissionsWizardPage", "PermissionSearchFolderContents"),
     keywizardfields::PermissionSearchFolderContents, true},
};

} // namespace

SelectFolderKeyPermissionsWizardPage::SelectFolderKeyPermissionsWizardPage(QWidget *parent)
    : CheckBoxWizardPage(parent)
{
    setTitle(tr("SelectFolderKeyPermissionsWizardPageTitle"));
    setSubTitle(tr("SelectFolderKeyPermissionsWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Checkbox)));

    auto *layout = new QVBoxLayout;
    // Must equal the context the row texts are marked with, or their translations are not found.
    constexpr char TextContext[] = "SelectFolderKeyPermissionsWizardPage";
    addCheckBoxes(TextContext, FolderPermissionRows, std::size(FolderPermissionRows), layout);
    setLayout(layout);
}

SelectFolderKeyPermissionsWizardPage::~SelectFolderKeyPermissionsWizardPage() = default;

// Left empty because QWizardPage's default would reset the registered fields to their initial
// values.
void SelectFolderKeyPermissionsWizardPage::cleanupPage() {}
