// The create folder key wizard: grantees carry only their id and names, no
// owner is named, and the summary lists the folder permissions.
#include <gtest/gtest.h>

#include <QDate>
#include <QTextEdit>

#include "gui/dialog/selectuserswidget.h"
#include "product/client/wizard/createfolderkeyconfirmationwizardpage.h"
#include "product/client/wizard/createfolderkeywizard.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectfolderkeyuserwizardpage.h"
#include "standinwizardpagetest.h"
#include "support/scopedtimezone.h"
#include "support/standindemodata.h"

namespace {

using D = StandInDemoData;
namespace vd = vuka::data;
namespace f = keywizardfields;

// Each test starts with a new, unshown wizard for the projects folder and no grantees. Fields are
// set directly, then keys or summary text are read without stepping through the pages.
class CreateFolderKeyWizardTest : public StandInWizardPageTest
{
protected:
    void SetUp() override
    {
        StandInWizardPageTest::SetUp();
        m_keyWizard =
            std::make_unique<CreateFolderKeyWizard>(D::ProjectsFolderId, QStringLiteral("Projects"), nullptr);
    }

    void TearDown() override
    {
        // The wizard is destroyed before the base class takes down what it set up, the reverse of
        // SetUp.
        m_keyWizard.reset();
        StandInWizardPageTest::TearDown();
    }

    void set(const char *name, const QVariant &value)
    {
        m_keyWizard->setField(QString::fromLatin1(name), value);
    }

    std::unique_ptr<CreateFolderKeyWizard> m_keyWizard;
};

} // namespace

// The grantees are added once, before the loop over time zones. Adding them inside it would leave
// the second zone with four users and break the count of two keys.
TEST_F(CreateFolderKeyWizardTest, GranteeIdAndNamesOnlyAndNoOwner)
{
    // One grantee carries a login name and e-mail address that must be dropped, the other only an
    // id and names. Neither sets a middle name, so both keys must supply it as empty text.
    vd::User full;
    full.set_user_id(D::JaneId);
    full.set_user_last_name("Doe");
    full.set_user_first_name("Jane");
    full.set_user_name("jane");
    full.set_user_email_address("jane@example.org");
    vd::User bare;
    bare.set_user_id(901);
    bare.set_user_last_name("Ng");
    bare.set_user_first_name("Al");
    for (const vd::User &grantee : {full, bare})
        m_keyWizard->getSelectFolderKeyUserWizardPage()->m_selectUsersWidget->addUser(grantee);
    for (const char *zone : {"Europe/Berlin", "America/New_York"}) {
        const ScopedTimeZone pinned(zone);
        set(f::PermissionViewFolderContents, false);
        set(f::PermissionSearchFolderContents, true);
        set(f::ExpirationDateCalendar, QDate(2027, 3, 10));
        const QList<vd::FolderKey> keys = m_keyWizard->folderKeys();
        ASSERT_EQ(keys.size(), 2);
        for (const vd::FolderKey &key : keys) {
            SCOPED_TRACE(key.folder_key_user().user_id());
            EXPECT_EQ(key.folder_key_folder().folder_id(), D::ProjectsFolderId);
            EXPECT_EQ(key.folder_key_folder().folder_name(), "Projects");
            // Unlike a document key, a folder key leaves the owner unset; it isn't filled with the
            // current user.
            EXPECT_FALSE(key.has_folder_key_owner());
            const vd::User &grantee = key.folder_key_user();
            EXPECT_FALSE(grantee.has_user_name());
            EXPECT_FALSE(grantee.has_user_email_address());
            // The two checks go together: the field must be present and empty. Merely copying the
            // unset field would fail the first.
            EXPECT_TRUE(grantee.has_user_middle_name());
            EXPECT_TRUE(grantee.user_middle_name().empty());
            // View is switched off explicitly, so search alone remains: bit 6, or 64. Had view
            // stayed on, its bit would make the mask differ.
            EXPECT_EQ(key.folder_key_security_descriptor().permissions(), 1u << 6);
            // The chosen day at midnight, unshifted in a zone ahead of UTC and in one behind it.
            EXPECT_EQ(key.folder_key_security_descriptor().expiration_date(), "2027-03-10 00:00:00");
            EXPECT_EQ(key.folder_key_creation_date(), keys[0].folder_key_creation_date());
        }
        // Keys come in the order in which users were added.
        EXPECT_EQ(keys[0].folder_key_user().user_last_name(), "Doe");
        EXPECT_EQ(keys[1].folder_key_user().user_id(), 901);
    }
}

// The wizard is shared by the rows, and each row sets both permissions, so nothing carries over
// from the one before.
TEST_F(CreateFolderKeyWizardTest, SummaryPermissions)
{
    struct Row
    {
        bool view;
        bool search;
        const char *expected;
    };
    // The first two texts run on into the sentence after the list. That pins the end of the list
    // too: an extra permission or a blank line in between would fail.
    const Row rows[] = {
        {true, true,
         "permissions associated with it:\nAllow the contents of the folder to be viewed\nAllow the "
         "contents of the folder to be searched\nThe folder key will"},
        {false, true,
         "permissions associated with it:\nAllow the contents of the folder to be searched\nThe folder"},
        {false, false, "The folder key does not have any permissions associated with it."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected);
        set(f::PermissionViewFolderContents, row.view);
        set(f::PermissionSearchFolderContents, row.search);
        CreateFolderKeyConfirmationWizardPage *page = m_keyWizard->getCreateFolderKeyConfirmationWizardPage();
        // Called by hand because the page is never entered, and once per row so that the text
        // reflects the fields just set.
        page->initializePage();
        const QString shown = page->findChild<QTextEdit *>()->toPlainText();
        EXPECT_TRUE(shown.contains(QString::fromLatin1(row.expected))) << shown.toStdString();
        // No user is added in this test, so this line must appear whichever permissions are
        // chosen.
        EXPECT_TRUE(shown.contains(QStringLiteral("No users have been selected.")));
    }
}
