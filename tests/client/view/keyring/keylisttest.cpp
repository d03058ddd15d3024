// The My Document Keyring and My Folder Keyring windows against the
// stand-in, opened from the console: the keys the user holds, read only,
// refreshed, opened through their openers, and the managers opening a new
// window on every request.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "core/proxy/folderkeyreader.h"
#include "network/codes.h"
#include "openfolderkeyrequest3.pb.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/consoleview.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/keyring/documentkeysview.h"
#include "product/client/view/keyring/folderkeysview.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "support/client/busrecorder.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/scopedtimezone.h"
#include "support/windowharness.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;

namespace {

QStringList column(const QTreeWidget *tree, int index)
{
    QStringList result;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        result << tree->topLevelItem(row)->text(index);
    return result;
}

class KeyListTest : public ConsoleWindowTest
{
public:
    // Opens a window through the console's action; the newest one.
    template <typename View>
    View *open(const char *action)
    {
        return openThroughConsole<View>(QString::fromLatin1(action));
    }

protected:
    void SetUp() override
    {
        ConsoleWindowTest::SetUp();
        logOnAs();
    }
};

// The key lists' listings, keyed by what they send, with the window that
// sends them.
struct KeyListSite
{
    std::int32_t major;
    std::int32_t minor;
    AbstractViewWindow *(*open)(KeyListTest &test);
};

const KeyListSite KeyListSites[] = {
    {Opcode::SelectDocumentKey, Opcode::RefreshDocumentKeys,
     [](KeyListTest &test) -> AbstractViewWindow * {
         return test.open<DocumentKeysView>("documentKeysAction");
     }},
    {Opcode::SelectFolderKey, Opcode::RefreshFolderKeys,
     [](KeyListTest &test) -> AbstractViewWindow * { return test.open<FolderKeysView>("folderKeysAction"); }},
};

// The requests with which the document keys window opens a key's document:
// the select after which the editor opens, and, for a key never opened, the
// update that clears its new mark (`newKey` marks Jane's active key new).
struct KeyOpeningSite
{
    std::int32_t major;
    std::int32_t minor;
    bool newKey;
};

const KeyOpeningSite KeyOpeningSites[] = {
    {Opcode::SelectDocumentKey, Opcode::OpenDocument, false},
    {Opcode::UpdateDocumentKey, Opcode::OpenDocumentKey, true},
};

} // namespace

TEST_F(KeyListTest, DocumentKeysAreListedReadOnly)
{
    const ScopedTimeZone zone("America/New_York");
    vd::DocumentKey bound =
        *m_store.find<vd::DocumentKey>(StandInStore::key(D::RichardDocumentIds[D::KeyActive], D::JaneId));
    bound.set_document_key_document_revision("2026-03-04 15:20:11");
    m_store.update(bound);

    DocumentKeysView *view = open<DocumentKeysView>("documentKeysAction");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("My Document Keyring [127.0.0.1]"));
    const auto selects = sent<vd::SelectDocumentKeyRequest>(Opcode::SelectDocumentKey);
    ASSERT_EQ(selects.size(), 1U);
    EXPECT_EQ(selects[0].document_key_user_id(), D::JaneId);
    EXPECT_FALSE(selects[0].has_document_key_document_id());

    QTreeWidget *tree = view->tree();
    ASSERT_EQ(tree->topLevelItemCount(), D::KeyStateCount);
    EXPECT_EQ(column(tree, 0), QStringList(D::KeyStateCount, QStringLiteral("Roe, Richard")));
    EXPECT_EQ(tree->topLevelItem(0)->text(1), QStringLiteral("Shared with Jane, active"));
    EXPECT_EQ(tree->topLevelItem(0)->text(2), QStringLiteral("2026-03-04 10:20:11"));
    EXPECT_EQ(tree->topLevelItem(1)->text(2), QString());
    EXPECT_EQ(tree->topLevelItem(0)->text(6), QStringLiteral("1 minute"));
    // The inactive key: its box clear, its name in the plain font.
    EXPECT_EQ(tree->topLevelItem(1)->checkState(3), Qt::Unchecked);
    EXPECT_FALSE(tree->topLevelItem(1)->font(0).strikeOut());
    EXPECT_EQ(tree->topLevelItem(0)->checkState(3), Qt::Checked);
    // The no-view key shows its cleared permission.
    EXPECT_EQ(tree->topLevelItem(3)->child(0)->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(tree->topLevelItem(3)->child(1)->text(3), QStringLiteral("Days"));

    // Rows can be chosen, details only read; a click or Space changes nothing.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        const Qt::ItemFlags expected =
            (*it)->parent() == nullptr ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
        EXPECT_EQ((*it)->flags(), expected) << (*it)->text(0).toStdString() << (*it)->text(3).toStdString();
    }
    tree->expandAll();
    QTreeWidgetItem *monday = tree->topLevelItem(0)->child(1)->child(0);
    tree->setCurrentItem(tree->topLevelItem(0), 3);
    QTest::keyClick(tree->viewport(), Qt::Key_Space);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(monday).center());
    EXPECT_EQ(tree->topLevelItem(0)->checkState(3), Qt::Checked);
    EXPECT_EQ(monday->checkState(3), Qt::Checked);
}

TEST_F(KeyListTest, RefreshUnchecksTheViewsAndLoadsTheListAgain)
{
    DocumentKeysView *view = open<DocumentKeysView>("documentKeysAction");
    ASSERT_TRUE(view);
    QTreeWidget *tree = view->tree();
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("viewPermissionsAction")));
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isExpanded());
    EXPECT_FALSE(tree->topLevelItem(0)->child(1)->isExpanded());
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("viewDaysAction")));
    EXPECT_TRUE(tree->topLevelItem(0)->child(1)->isExpanded());
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("viewDaysAction")));
    EXPECT_FALSE(tree->topLevelItem(0)->child(1)->isExpanded());
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isExpanded());

    m_store.remove<vd::DocumentKey>(StandInStore::key(D::RichardDocumentIds[D::KeyExpired], D::JaneId));
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("refreshAction")));
    EXPECT_FALSE(WindowHarness(view).action(QStringLiteral("viewPermissionsAction"))->isChecked());
    ASSERT_EQ(tree->topLevelItemCount(), D::KeyStateCount - 1);
    EXPECT_FALSE(tree->topLevelItem(0)->child(0)->isExpanded());

    // A refused select is told and leaves the list as it was.
    m_server.refuse(Opcode::SelectDocumentKey, 4, 2);
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("refreshAction")));
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(tree->topLevelItemCount(), D::KeyStateCount - 1);
}

// Each key list's Refresh over every way the server can fail it: told in
// words, the keys shown stay, and the next Refresh lists again.
TEST_F(KeyListTest, ARefreshThatFailsIsToldAndKeepsTheKeysShown)
{
    for (const KeyListSite &site : KeyListSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        AbstractViewWindow *view = site.open(*this);
        ASSERT_TRUE(view);
        auto *tree = view->findChild<QTreeWidget *>();
        ASSERT_TRUE(tree);
        const QStringList listed = column(tree, 0);
        ASSERT_FALSE(listed.isEmpty());
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("refreshAction")));
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            EXPECT_EQ(column(tree, 0), listed);
            recoverFrom(failure);
        }
        const std::size_t asked = bodiesSent(site.major).size();
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("refreshAction")));
        EXPECT_EQ(bodiesSent(site.major).size(), asked + 1);
        EXPECT_EQ(column(tree, 0), listed);
    }
}

// A key list whose first listing failed is told once, where the keys would
// be, never an empty list that reads as holding no keys, and not in a box
// besides; Refresh then lists the keys in its place.
TEST_F(KeyListTest, AKeyListThatCouldNotBeReadShowsTheFailureInPlace)
{
    for (const KeyListSite &site : KeyListSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, site.major);
            ModalDialogHelper noBox;
            AbstractViewWindow *view = site.open(*this);
            ASSERT_TRUE(view);
            EXPECT_TRUE(noBox.seen().isEmpty());
            auto *tree = view->findChild<QTreeWidget *>();
            ASSERT_TRUE(tree);
            ASSERT_EQ(tree->topLevelItemCount(), 1);
            QTreeWidgetItem *failed = tree->topLevelItem(0);
            EXPECT_TRUE(failed->text(0).contains(QString::fromLatin1(failure.told)))
                << failed->text(0).toStdString();
            EXPECT_TRUE(ToldAsListing(failed->text(0))) << failed->text(0).toStdString();
            EXPECT_FALSE(failed->flags() & Qt::ItemIsSelectable);

            recoverFrom(failure);
            ModalDialogHelper none;
            ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("refreshAction")));
            EXPECT_TRUE(none.seen().isEmpty());
            ASSERT_GT(tree->topLevelItemCount(), 0);
            EXPECT_TRUE(tree->topLevelItem(0)->flags() & Qt::ItemIsSelectable);
            view->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Opening a key whose request fails is told over the window, whatever the
// way it failed: no editor opens on a failed select, and a key whose mark
// was not cleared stays new. Opened again, the document opens and the key is
// no longer new.
TEST_F(KeyListTest, AnOpeningThatFailsIsToldAndLeavesTheKeyAsItWas)
{
    const auto activeKey = [this] {
        return *m_store.find<vd::DocumentKey>(
            StandInStore::key(D::RichardDocumentIds[D::KeyActive], D::JaneId));
    };
    const auto closeEditors = [] {
        for (QWidget *editor : visibleWindows<DocumentEditorView>())
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const KeyOpeningSite &site : KeyOpeningSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        if (site.newKey) {
            vd::DocumentKey key = activeKey();
            key.set_document_key_properties(1);
            ASSERT_TRUE(m_store.update(key).done());
        }
        DocumentKeysView *view = open<DocumentKeysView>("documentKeysAction");
        ASSERT_TRUE(view);
        const auto give = [view] {
            view->tree()->setCurrentItem(view->tree()->topLevelItem(0));
            ASSERT_EQ(DocumentKeysPaneTreeWidget::keyOf(view->tree()->currentItem())
                          .document_key_document()
                          .document_id(),
                      D::RichardDocumentIds[D::KeyActive]);
            ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("openDocumentAction")));
        };
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(failure.name);
            closeEditors();
            failure.failNext(m_server, site.major);
            const auto box = TheBoxThatTells(give);
            ASSERT_TRUE(box);
            // A select that brings no key opens no document: told as well.
            const bool nothingSent = failure.needsReturnCode && site.major == Opcode::SelectDocumentKey;
            EXPECT_TRUE(
                box->text.contains(QString::fromLatin1(nothingSent ? NoDocumentToOpen : failure.told)))
                << box->text.toStdString();
            if (site.major == Opcode::SelectDocumentKey) {
                EXPECT_TRUE(ToldAsOpening(box->text)) << box->text.toStdString();
            }
            if (site.newKey) {
                EXPECT_EQ(activeKey().document_key_properties() & 1, 1);
            } else {
                EXPECT_TRUE(visibleWindows<DocumentEditorView>().empty());
            }
            recoverFrom(failure);
        }
        closeEditors();
        give();
        EXPECT_EQ(visibleWindows<DocumentEditorView>().size(), 1U);
        EXPECT_EQ(activeKey().document_key_properties() & 1, 0);
        closeEditors();
        view->close();
    }
}

TEST_F(KeyListTest, OpenSendsTheKeysRequestOnlyForACurrentRow)
{
    DocumentKeysView *view = open<DocumentKeysView>("documentKeysAction");
    ASSERT_TRUE(view);
    BusRecorder heard;
    heard.listenTo(view);
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("openDocumentAction")));
    EXPECT_TRUE(heard.empty());

    // A check row stands for its key.
    QTreeWidget *tree = view->tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(2)->child(4));
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("openDocumentAction")));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].majorOpcode, Opcode::SelectDocumentKey);
    EXPECT_EQ(heard[0].minorOpcode, Opcode::OpenDocument);
    vd::SelectDocumentKeyRequest request;
    ASSERT_TRUE(request.ParseFromString(heard[0].request));
    EXPECT_EQ(request.document_key_document_id(), D::RichardDocumentIds[D::KeyActive]);
}

TEST_F(KeyListTest, EveryRequestOpensANewWindow)
{
    ASSERT_TRUE(open<DocumentKeysView>("documentKeysAction"));
    ASSERT_TRUE(open<DocumentKeysView>("documentKeysAction"));
    EXPECT_EQ(visibleWindows<DocumentKeysView>().size(), 2U);
    // Any minor opens one.
    emit m_console->deliverRequest(Opcode::NewFolderKeys, 2, std::string());
    EXPECT_EQ(visibleWindows<FolderKeysView>().size(), 1U);
}

TEST_F(KeyListTest, TwoFolderKeysOpenTwoBrowsers)
{
    // Ann grants Jane a second folder key that admits her now.
    vd::FolderKey ann =
        *m_store.find<vd::FolderKey>(StandInStore::key(D::RichardFolderIds[D::KeyActive], D::JaneId));
    *ann.mutable_folder_key_folder() = *m_store.find<vd::Folder>(StandInStore::key(D::AnnHomeFolderId));
    *ann.mutable_folder_key_owner() = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    ASSERT_TRUE(m_store.insert(ann).done());

    FolderKeysView *view = open<FolderKeysView>("folderKeysAction");
    ASSERT_TRUE(view);
    QTreeWidget *tree = view->tree();
    ASSERT_EQ(tree->topLevelItemCount(), D::KeyStateCount + 1);
    EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Folder"));
    const auto selects = sent<vd::SelectFolderKeyRequest>(Opcode::SelectFolderKey);
    ASSERT_EQ(selects.size(), 1U);
    EXPECT_EQ(selects[0].folder_key_user_id(), D::JaneId);

    std::vector<int> opened;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const vd::FolderKey key = FolderKeysPaneTreeWidget::keyOf(tree->topLevelItem(row));
        const int folderId = key.folder_key_folder().folder_id();
        if (folderId != D::RichardFolderIds[D::KeyActive] && folderId != D::AnnHomeFolderId)
            continue;
        tree->setCurrentItem(tree->topLevelItem(row));
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("openFolderAction")));
        opened.push_back(folderId);
    }
    EXPECT_EQ(opened.size(), 2U);
    EXPECT_EQ(visibleWindows<DocumentBrowserView>().size(), 2U);
}
