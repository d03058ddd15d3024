// A folder shared between two users of one stand-in, each in a session of
// her own through the client: the owner grants a folder key as the folder
// keyring's wizard makes it, and the grantee opens the key in her document
// browser, lists and searches the folder's documents and opens one.
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <vector>

#include "documentbrowserfixture.h"
#include "gui/dialog/folderkeydocumentsearchdialog.h"
#include "gui/list/listitem.h"
#include "insertfolderkeyrequest3.pb.h"
#include "network/codes.h"
#include "product/client/view/document/documenteditorview.h"
#include "schema/metatypes.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "support/modaldialoghelper.h"
#include "support/standinrights.h"
#include "support/windowharness.h"

namespace vd = vuka::data;
using D = StandInDemoData;

namespace {

class FolderKeySharingTest : public DocumentBrowserFixture
{
protected:
    // Jane's client grants Ann a key on Projects that lets her view and
    // search it, as the wizard builds one: the folder by id and name, the
    // grantee by id and names, no owner.
    void grantProjectsToAnn()
    {
        logOnAs(D::JaneId);
        const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
        vd::InsertFolderKeyRequest grant;
        vd::FolderKey &key = *grant.mutable_folder_key();
        key.mutable_folder_key_folder()->set_folder_id(D::ProjectsFolderId);
        key.mutable_folder_key_folder()->set_folder_name("Projects");
        key.mutable_folder_key_user()->set_user_id(D::AnnId);
        key.mutable_folder_key_user()->set_user_last_name(ann.user_last_name());
        key.mutable_folder_key_user()->set_user_first_name(ann.user_first_name());
        key.set_folder_key_description("");
        key.set_folder_key_properties(0);
        key.set_folder_key_creation_date("2026-03-04 09:00:00.000000");
        vd::SecurityDescriptor &conditions = *key.mutable_folder_key_security_descriptor();
        conditions.set_active(0xFFFFFu);
        conditions.set_active_region("");
        conditions.set_active_from("00:00:00");
        conditions.set_active_to("00:00:00");
        conditions.set_audits(0);
        conditions.set_password("");
        conditions.set_permissions(StandInRights::ViewPermission | StandInRights::SearchPermission);
        conditions.set_session_duration(0);
        conditions.set_expiration_date("9999-12-31 00:00:00");
        conditions.set_expiration_action(0);
        emit m_console->deliverRequest(common::Opcode::InsertFolderKey, common::Opcode::Default,
                                       grant.SerializeAsString());
        ASSERT_TRUE(m_store.find<vd::FolderKey>(StandInStore::key(D::ProjectsFolderId, D::AnnId)));
    }
};

// Ann walks to Jane's keys in her browser: the key shows Jane as its owner,
// though the wizard named none. Opened, it lists the two documents that lie
// in Projects; a search through it, subfolders included, finds those two and
// not Archive's, on which she holds nothing; the chosen result opens in the
// editor with its text.
TEST_F(FolderKeySharingTest, AGranteeListsSearchesAndOpensTheDocumentsOfAFolderKey)
{
    grantProjectsToAnn();
    logOnAs(D::AnnId);

    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Groups"));
    activateItem(browser->mainPane(), QStringLiteral("Staff"));
    activateItem(browser->mainPane(), QStringLiteral("Doe, Jane"));
    QListWidgetItem *keyItem = itemNamed(browser->mainPane(), QStringLiteral("Projects"));
    ASSERT_TRUE(keyItem);
    const auto key = listitem::GetRecord<vd::FolderKey>(*keyItem, ItemRole::FolderKey);
    EXPECT_EQ(key.folder_key_owner().user_id(), D::JaneId);
    EXPECT_EQ(key.folder_key_owner().user_last_name(), "Doe");

    activateItem(browser->mainPane(), QStringLiteral("Projects"));
    QStringList listed = texts(browser->mainPane());
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Budget", "Plan"}));
    const auto asked = sent<vd::SelectDocumentKeyRequest>(common::Opcode::SelectDocumentKey);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().document_folder_id(), D::ProjectsFolderId);
    EXPECT_EQ(asked.back().document_key_user_id(), D::AnnId);

    QStringList found;
    ModalDialogHelper helper;
    helper.run([&](QWidget *modal) {
        auto *dialog = qobject_cast<FolderKeyDocumentSearchDialog *>(modal);
        ASSERT_TRUE(dialog);
        dialog->searchSubfoldersBox()->setChecked(true);
        QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        QTableWidget *results = dialog->results();
        for (int row = 0; row < results->rowCount(); ++row) {
            found << results->item(row, 0)->text();
            if (results->item(row, 0)->text() == QStringLiteral("Plan"))
                results->selectRow(row);
        }
        QTest::mouseClick(dialog->openButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(WindowHarness(browser).trigger(QStringLiteral("searchAction")));
    ASSERT_TRUE(helper.waitUntilDone());
    found.sort();
    EXPECT_EQ(found, (QStringList{"Budget", "Plan"}));

    const std::vector<DocumentEditorView *> editors = visibleWindows<DocumentEditorView>();
    ASSERT_EQ(editors.size(), 1U);
    EXPECT_TRUE(editors.front()->getEditor()->toPlainText().contains(QStringLiteral("The plan as agreed.")))
        << editors.front()->getEditor()->toPlainText().toStdString();
}

} // namespace
