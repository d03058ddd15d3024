// The key user pages: the holder look-up they send, the holders they leave
// out of the picker, a failed look-up told to the user with why, and Next
// following the list of chosen users.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>

#include <functional>
#include <memory>

#include "core/lib/registry.h"
#include "gui/dialog/selectuserswidget.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/createfolderkeywizard.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "product/client/wizard/selectfolderkeyuserwizardpage.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "standinwizardpagetest.h"
#include "support/client/serverfailures.h"
#include "support/client/userpickerdriver.h"
#include "support/modaldialoghelper.h"
#include "support/refusingport.h"
#include "support/standindemodata.h"

namespace {

using common::Opcode;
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

    // The users the page leaves out of a group's members, as the stand-in
    // sees them asked for (after the logged-on user).
    std::vector<int> excludedFromAGroup(KeyUserWizardPage &page)
    {
        vd::Group group;
        group.set_group_id(D::RichardId);
        page.m_selectUsersWidget->includeGroup(group);
        const auto listings = m_server.sent<vd::SelectUserRequest>(Opcode::SelectUser);
        if (listings.empty()) {
            ADD_FAILURE() << "no member listing";
            return {};
        }
        return std::vector<int>(listings.back().exclude_user_id().begin() + 1,
                                listings.back().exclude_user_id().end());
    }
};

// The holder look-ups of the two pages, keyed by what they send, each with a
// document or folder on which Jane holds a key.
struct HolderLookUpSite
{
    std::int32_t major;
    std::int32_t minor;
    int heldId;
};

const HolderLookUpSite HolderLookUpSites[] = {
    {Opcode::SelectDocumentKey, Opcode::Default, D::RichardDocumentIds[0]},
    {Opcode::SelectFolderKey, Opcode::Default, D::RichardFolderIds[0]},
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
        // The owner grants a key, and alone sees who holds one.
        askAs(documentOwner(row.documentId));
        auto *page = addPage<SelectDocumentKeyUserWizardPage>(row.documentId);
        const auto lookUps = m_server.sent<vd::SelectDocumentKeyRequest>(Opcode::SelectDocumentKey);
        ASSERT_FALSE(lookUps.empty());
        vd::SelectDocumentKeyRequest expected;
        expected.set_document_key_document_id(row.documentId);
        EXPECT_EQ(lookUps.back().SerializeAsString(), expected.SerializeAsString());
        EXPECT_EQ(excludedFromAGroup(*page), row.holders);
    }
}

TEST_F(KeyUserWizardPageTest, FolderLookUpNamesOnlyTheFolder)
{
    askAs(folderOwner(D::RichardFolderIds[0]));
    addPage<SelectFolderKeyUserWizardPage>(D::RichardFolderIds[0]);
    const auto lookUps = m_server.sent<vd::SelectFolderKeyRequest>(Opcode::SelectFolderKey);
    ASSERT_EQ(lookUps.size(), 1u);
    vd::SelectFolderKeyRequest expected;
    expected.set_folder_key_folder_id(D::RichardFolderIds[0]);
    EXPECT_EQ(lookUps[0].SerializeAsString(), expected.SerializeAsString());
}

TEST_F(KeyUserWizardPageTest, FailedLookUpIsReported)
{
    // Nothing answers where the client dials: the look-up fails on the wire.
    const RefusingPort refusing;
    MessageDispatcher::setServerPort(refusing.port());
    for (const int opcode : {Opcode::SelectDocumentKey, Opcode::SelectFolderKey}) {
        SCOPED_TRACE(opcode);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok).pressButton(QDialogButtonBox::Ok);
        if (opcode == Opcode::SelectDocumentKey)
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

// A look-up that fails, whatever the way, is told with why: the picker may
// offer a holder, so no answer must pass for "nobody holds a key". A page
// built again with the server well leaves the holders out.
TEST_F(KeyUserWizardPageTest, AHolderLookUpThatFailsIsToldWithWhy)
{
    for (const HolderLookUpSite &site : HolderLookUpSites) {
        SCOPED_TRACE(site.major);
        askAs(site.major == Opcode::SelectDocumentKey ? documentOwner(site.heldId)
                                                      : folderOwner(site.heldId));
        const auto build = [&]() -> KeyUserWizardPage * {
            if (site.major == Opcode::SelectDocumentKey)
                return addPage<SelectDocumentKeyUserWizardPage>(site.heldId);
            return addPage<SelectFolderKeyUserWizardPage>(site.heldId);
        };
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            build();
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_EQ(helper.seen()[0].text, KeyUserWizardPage::tr("KeyHoldersLookUpFailed"));
            EXPECT_TRUE(helper.seen()[0].shownInformativeText.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].shownInformativeText.toStdString();
            recoverFrom(failure);
        }
        KeyUserWizardPage *page = build();
        EXPECT_EQ(excludedFromAGroup(*page), std::vector<int>{D::JaneId});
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

// Return on a key wizard's user page goes on to the next page: after a click
// on Add the focus moves on to Add All, which must not take the key and
// grant the key to everyone listed.
TEST_F(KeyUserWizardPageTest, ReturnOnTheUserPageGoesOnWithoutAddingEveryone)
{
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<QWizard>()> build;
    } wizards[] = {
        {"document key",
         [] {
             return std::make_unique<CreateDocumentKeyWizard>(D::PlanDocumentId, QStringLiteral("Plan"),
                                                              nullptr);
         }},
        {"folder key",
         [] {
             return std::make_unique<CreateFolderKeyWizard>(D::ProjectsFolderId, QStringLiteral("Projects"),
                                                            nullptr);
         }},
    };
    // Jane's home groups list everybody else.
    const vd::User saved = Registry::instance().getUser();
    Registry::instance().getUser().set_user_id(D::JaneId);
    for (const auto &row : wizards) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<QWizard> wizard = row.build();
        int userPageId = -1;
        for (const int id : wizard->pageIds())
            if (qobject_cast<KeyUserWizardPage *>(wizard->page(id)))
                userPageId = id;
        ASSERT_GE(userPageId, 0);
        wizard->setStartId(userPageId);
        wizard->show();
        wizard->restart();
        ASSERT_TRUE(waitFor([&wizard] { return wizard->isActiveWindow(); }));

        EXPECT_FALSE(userpickerdriver::ClickOneUserAndAdd(wizard.get()).isEmpty());
        userpickerdriver::PressReturn(wizard.get());
        EXPECT_EQ(userpickerdriver::ChosenCount(wizard.get()), 1);
        EXPECT_GT(wizard->currentId(), userPageId);
    }
    Registry::instance().getUser() = saved;
}
