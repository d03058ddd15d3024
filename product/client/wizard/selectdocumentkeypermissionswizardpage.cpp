#include "product/client/wizard/selectdocumentkeypermissionswizardpage.h"

#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWizard>

#include <iterator>

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"

namespace {

constexpr char TextContext[] = "Linguist";

// Top to bottom; the wizard maps each field to its bit of the permission word.
const CheckBoxWizardPage::Row DocumentPermissionRows[] = {
    {QT_TRANSLATE_NOOP("Linguist", "PermissionViewDocumentContents"),
     keywizardfields::PermissionViewDocumentContents, true},
    {QT_TRANSLATE_NOOP("Linguist", "PermissionUpdateDocument"), keywizardfields::PermissionUpdateDocument,
     false},
    {QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsFromClipboard"),
     keywizardfields::PermissionCopyDocumentContentsFromClipboard, false},
    {QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsToClipboard"),
     keywizardfields::PermissionCopyDocumentContentsToClipboard, false},
    {QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToTextFile"),
     keywizardfields::PermissionExportDocumentContentsToTextFile, false},
    {QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToPdfFile"),
     keywizardfields::PermissionExportDocumentContentsToPdfFile, false},
    {QT_TRANSLATE_NOOP("Linguist", "PermissionPrintDocumentContents"),
     keywizardfields::PermissionPrintDocumentContents, false},
    {QT_TRANSLATE_NOOP("Linguist", "PermissionSearchDocumentContents"),
     keywizardfields::PermissionSearchDocumentContents, true},
};
constexpr int UpdateRow = 1;
constexpr int CopyFromClipboardRow = 2;

} // namespace

SelectDocumentKeyPermissionsWizardPage::SelectDocumentKeyPermissionsWizardPage(QWidget *parent)
    : CheckBoxWizardPage(parent)
{
    setTitle(tr("SelectDocumentKeyPermissionsWizardPageTitle"));
    setSubTitle(tr("SelectDocumentKeyPermissionsWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Checkbox)));

    auto *layout = new QVBoxLayout;
    const QList<QCheckBox *> boxes =
        addCheckBoxes(TextContext, DocumentPermissionRows, std::size(DocumentPermissionRows), layout);
    setLayout(layout);
    m_updateCheckBox = boxes.at(UpdateRow);
    m_copyFromClipboardCheckBox = boxes.at(CopyFromClipboardRow);
}

SelectDocumentKeyPermissionsWizardPage::~SelectDocumentKeyPermissionsWizardPage() = default;

void SelectDocumentKeyPermissionsWizardPage::initializePage()
{
    // An earlier revision is history: the key may not change it.
    if (field(QString::fromLatin1(keywizardfields::CurrentRevision)).toBool())
        return;
    for (QCheckBox *box : {m_updateCheckBox, m_copyFromClipboardCheckBox}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

void SelectDocumentKeyPermissionsWizardPage::cleanupPage()
{
    for (QCheckBox *box : {m_updateCheckBox, m_copyFromClipboardCheckBox}) {
        box->setChecked(false);
        box->setEnabled(true);
    }
}
