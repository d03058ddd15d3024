// The document key permission page after the revision page: its boxes as the
// wizard reads them through a Back and Next road, and the two boxes that an
// earlier revision takes away.
#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <iterator>

#include "core/lib/linguist.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectdocumentkeypermissionswizardpage.h"
#include "product/client/wizard/selectfolderkeypermissionswizardpage.h"
#include "product/client/wizard/selectrevisionwizardpage.h"
#include "standinwizardpagetest.h"
#include "support/standindemodata.h"

namespace {

namespace fields = keywizardfields;

// A document whose history the stand-in's store keeps.
constexpr int DocumentId = StandInDemoData::PlanDocumentId;

// The boxes top to bottom: their text key (context Linguist) and field.
struct Box
{
    const char *textKey;
    const char *field;
};
const Box Boxes[] = {
    {"PermissionViewDocumentContents", fields::PermissionViewDocumentContents},
    {"PermissionUpdateDocument", fields::PermissionUpdateDocument},
    {"PermissionCopyDocumentContentsFromClipboard", fields::PermissionCopyDocumentContentsFromClipboard},
    {"PermissionCopyDocumentContentsToClipboard", fields::PermissionCopyDocumentContentsToClipboard},
    {"PermissionExportDocumentContentsToTextFile", fields::PermissionExportDocumentContentsToTextFile},
    {"PermissionExportDocumentContentsToPdfFile", fields::PermissionExportDocumentContentsToPdfFile},
    {"PermissionPrintDocumentContents", fields::PermissionPrintDocumentContents},
    {"PermissionSearchDocumentContents", fields::PermissionSearchDocumentContents},
};
constexpr std::size_t BoxCount = std::size(Boxes);

enum Cell
{
    Off,         // unchecked, enabled
    On,          // checked, enabled
    OffDisabled, // unchecked, greyed out
};

class SelectDocumentKeyPermissionsWizardPageTest : public StandInWizardPageTest
{
protected:
    void SetUp() override
    {
        StandInWizardPageTest::SetUp();
        m_revisionPage = addPage<SelectRevisionWizardPage>(DocumentId);
        m_page = addPage<SelectDocumentKeyPermissionsWizardPage>();
        start();
        m_current = withText<QRadioButton>(m_revisionPage, SelectRevisionWizardPage::tr("CurrentRevision"));
        m_previous = withText<QRadioButton>(m_revisionPage, SelectRevisionWizardPage::tr("PreviousRevision"));
        ASSERT_NE(m_current, nullptr);
        ASSERT_NE(m_previous, nullptr);
    }

    QCheckBox *box(std::size_t row) const
    {
        return withText<QCheckBox>(m_page, Linguist::tr(Boxes[row].textKey));
    }

    void expectBoxes(const Cell (&cells)[BoxCount]) const
    {
        for (std::size_t row = 0; row < BoxCount; ++row) {
            SCOPED_TRACE(Boxes[row].field);
            QCheckBox *checkBox = box(row);
            ASSERT_NE(checkBox, nullptr);
            EXPECT_EQ(field(Boxes[row].field).toBool(), cells[row] == On);
            EXPECT_EQ(checkBox->isChecked(), cells[row] == On);
            EXPECT_EQ(checkBox->isEnabled(), cells[row] != OffDisabled);
        }
        EXPECT_TRUE(m_page->isComplete());
    }

    SelectRevisionWizardPage *m_revisionPage = nullptr;
    SelectDocumentKeyPermissionsWizardPage *m_page = nullptr;
    QRadioButton *m_current = nullptr;
    QRadioButton *m_previous = nullptr;
};

} // namespace

// One road through the two pages; after each step the boxes read as in its row.
TEST_F(SelectDocumentKeyPermissionsWizardPageTest, BoxesAlongTheRevisionChoice)
{
    enum Step
    {
        NextWithCurrentRevision,
        CheckUpdateAndPrint,
        Back,
        NextWithPreviousRevision,
        BackAgain,
        NextWithCurrentRevisionAgain,
    };
    struct Row
    {
        Step step;
        Cell cells[BoxCount]; // view, update, copy from, copy to, text, PDF, print, search
    };
    const Row rows[] = {
        {NextWithCurrentRevision, {On, Off, Off, Off, Off, Off, Off, On}},
        {CheckUpdateAndPrint, {On, On, On, Off, Off, Off, On, On}},
        // Back clears update and copy from the clipboard; print stays.
        {Back, {On, Off, Off, Off, Off, Off, On, On}},
        {NextWithPreviousRevision, {On, OffDisabled, OffDisabled, Off, Off, Off, On, On}},
        {BackAgain, {On, Off, Off, Off, Off, Off, On, On}},
        {NextWithCurrentRevisionAgain, {On, Off, Off, Off, Off, Off, On, On}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.step);
        switch (row.step) {
        case NextWithCurrentRevision:
        case NextWithCurrentRevisionAgain:
            m_current->click();
            ASSERT_TRUE(m_current->isChecked());
            ASSERT_TRUE(next());
            break;
        case CheckUpdateAndPrint:
            box(1)->click();
            box(2)->click();
            box(6)->click();
            break;
        case Back:
        case BackAgain:
            ASSERT_TRUE(back());
            break;
        case NextWithPreviousRevision:
            m_previous->click();
            ASSERT_TRUE(m_previous->isChecked());
            ASSERT_TRUE(next());
            break;
        }
        expectBoxes(row.cells);
    }
}

// Every box cleared: the page still lets the wizard go on.
TEST_F(SelectDocumentKeyPermissionsWizardPageTest, NoPermissionAtAllIsStillComplete)
{
    ASSERT_TRUE(next());
    for (std::size_t row = 0; row < BoxCount; ++row)
        box(row)->setChecked(false);
    expectBoxes({Off, Off, Off, Off, Off, Off, Off, Off});
}

// Going Back from the folder page keeps both boxes as the user left them.
TEST_F(WizardPageTest, FolderKeyPermissionsKeepTheirChoiceOverBack)
{
    addPage<SelectActiveStatusWizardPage>(); // stands for the page before
    auto *page = addPage<SelectFolderKeyPermissionsWizardPage>();
    start();
    ASSERT_TRUE(next());
    QCheckBox *view =
        withText<QCheckBox>(page, SelectFolderKeyPermissionsWizardPage::tr("PermissionViewFolderContents"));
    QCheckBox *search =
        withText<QCheckBox>(page, SelectFolderKeyPermissionsWizardPage::tr("PermissionSearchFolderContents"));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(field(keywizardfields::PermissionViewFolderContents).toBool());
    EXPECT_TRUE(field(keywizardfields::PermissionSearchFolderContents).toBool());

    search->click();
    ASSERT_TRUE(back());
    ASSERT_TRUE(next());
    EXPECT_TRUE(view->isChecked());
    EXPECT_FALSE(search->isChecked());
    EXPECT_TRUE(field(keywizardfields::PermissionViewFolderContents).toBool());
    EXPECT_FALSE(field(keywizardfields::PermissionSearchFolderContents).toBool());
    EXPECT_TRUE(page->isComplete());
}
