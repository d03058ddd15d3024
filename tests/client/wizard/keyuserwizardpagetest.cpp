// The key user pages: the holder look-up they send, the holders they leave
// out of the picker, a failed look-up told to the user, and Next following
// the list of chosen users.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>

#include "gui/dialog/selectuserswidget.h"
#include "network/codes.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "product/client/wizard/selectfolderkeyuserwizardpage.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "standinwizardpagetest.h"
#include "support/modaldialoghelper.h"
#include "support/standindemodata.h"

namespace {

using D = StandInDemoData;
namespace vd = vuka::data;

class KeyUserWizardPageTest : public StandInWizardPageTest
{
protected:
    static vd::User user(int id, const char *last)
    {
        vd::User record;
        record.set_user_id(id);
        record.set_user_last_name(last);
        return record;
    }
};

} // namespace

TEST_F(KeyUserWizardPageTest, DocumentHoldersAreExcluded)
{
    struct Row
    {
        int documentId;
        std::vector<int> holders;
    };
    const Row rows[] = {{D::RichardDocumentIds[0], {D::JaneId}}, {D::PlanDocumentId, {}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.documentId);
        auto *page = addPage<SelectDocumentKeyUserWizardPage>(row.documentId);
        const auto lookUps = m_server.sent<vd::SelectDocumentKeyRequest>(common::Opcode::SelectDocumentKey);
        ASSERT_FALSE(lookUps.empty());
        vd::SelectDocumentKeyRequest expected;
        expected.set_document_key_document_id(row.documentId);
        EXPECT_EQ(lookUps.back().SerializeAsString(), expected.SerializeAsString());
        // A group's members are asked for without the holders (after the logged-on user).
        vd::Group group;
        group.set_group_id(D::RichardId);
        page->m_selectUsersWidget->includeGroup(group);
        const auto listings = m_server.sent<vd::SelectUserRequest>(common::Opcode::SelectUser);
        ASSERT_FALSE(listings.empty());
        const std::vector<int> excluded(listings.back().exclude_user_id().begin() + 1,
                                        listings.back().exclude_user_id().end());
        EXPECT_EQ(excluded, row.holders);
    }
}

TEST_F(KeyUserWizardPageTest, FolderLookUpNamesOnlyTheFolder)
{
    addPage<SelectFolderKeyUserWizardPage>(D::RichardFolderIds[0]);
    const auto lookUps = m_server.sent<vd::SelectFolderKeyRequest>(common::Opcode::SelectFolderKey);
    ASSERT_EQ(lookUps.size(), 1u);
    vd::SelectFolderKeyRequest expected;
    expected.set_folder_key_folder_id(D::RichardFolderIds[0]);
    EXPECT_EQ(lookUps[0].SerializeAsString(), expected.SerializeAsString());
}

TEST_F(KeyUserWizardPageTest, FailedLookUpIsReported)
{
    // No stand-in to answer: the look-up fails on the wire.
    m_server.stop();
    for (const int opcode : {common::Opcode::SelectDocumentKey, common::Opcode::SelectFolderKey}) {
        SCOPED_TRACE(opcode);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok).pressButton(QDialogButtonBox::Ok);
        if (opcode == common::Opcode::SelectDocumentKey)
            addPage<SelectDocumentKeyUserWizardPage>(D::RichardDocumentIds[0]);
        else
            addPage<SelectFolderKeyUserWizardPage>(D::RichardFolderIds[0]);
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 2);
        EXPECT_EQ(helper.seen()[0].className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(helper.seen()[0].text, KeyUserWizardPage::tr("KeyHoldersLookUpFailed"));
        // The picker's home groups could not be read either, and say so.
        EXPECT_TRUE(helper.seen()[1].text.contains(QStringLiteral("could not be reached")))
            << helper.seen()[1].text.toStdString();
    }
}

TEST_F(KeyUserWizardPageTest, NextFollowsTheChosenUsers)
{
    addPage<SelectDocumentKeyUserWizardPage>(D::PlanDocumentId);
    auto *page = addPage<SelectDocumentKeyUserWizardPage>(D::PlanDocumentId);
    start();
    ASSERT_TRUE(next());
    ASSERT_EQ(m_wizard->currentPage(), page);
    EXPECT_FALSE(page->isComplete());
    page->m_selectUsersWidget->addUser(user(D::JaneId, "Jane"));
    EXPECT_TRUE(page->isComplete());
    EXPECT_EQ(page->selectedItems().size(), 1);
    EXPECT_TRUE(m_wizard->button(QWizard::FinishButton)->isEnabled() ||
                m_wizard->button(QWizard::NextButton)->isEnabled());
    page->m_selectUsersWidget->removeAll();
    EXPECT_FALSE(page->isComplete());
    EXPECT_FALSE(m_wizard->button(QWizard::FinishButton)->isEnabled());
}
