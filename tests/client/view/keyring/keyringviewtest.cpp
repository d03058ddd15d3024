// The document and folder keyring windows against the stand-in, opened from
// the document browser as a user does: the keys listed, box edits saved,
// reverted and kept by the close guard, keys deleted and granted, one
// condition changed through its wizard in two time zones, replies for
// another record ignored, and the managers raising and closing windows.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidget>
#include <QWizard>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyproxy.h"
#include "core/proxy/publicuser.h"
#include "core/proxy/userreader.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "gui/rules/outsidetext.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/manager/folderkeyringmanager.h"
#include "product/client/view/consoleview.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/keyring/abstractkeyringpanetreewidget.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "product/client/wizard/keyuserwizardpage.h"
#include "product/client/wizard/keywizardfields.h"
#include "support/client/othersession.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/scopedtimezone.h"
#include "support/shownlabeltext.h"
#include "support/windowharness.h"
#include "support/wizarddriver.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;

namespace {

QStringList names(const QTreeWidget *tree)
{
    QStringList result;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        result << tree->topLevelItem(row)->text(0);
    return result;
}

QTreeWidgetItem *rowNamed(const QTreeWidget *tree, const QString &name)
{
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        if (tree->topLevelItem(row)->text(0) == name)
            return tree->topLevelItem(row);
    ADD_FAILURE() << "no key of " << name.toStdString();
    return nullptr;
}

// Toggles a check row's box with the keyboard, as a user does.
void toggle(QTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    tree->expandAll();
    tree->setCurrentItem(item, column);
    QTest::keyClick(tree->viewport(), Qt::Key_Space);
}

// Walks a one-condition wizard: introduction, the values, confirmation.
ModalDialogHelper::Action setFields(std::vector<std::pair<const char *, QVariant>> values)
{
    return [values](QWidget *modal) {
        auto *wizard = qobject_cast<QWizard *>(modal);
        ASSERT_TRUE(wizard);
        WizardDriver driver(wizard);
        ASSERT_TRUE(driver.next());
        for (const auto &[name, value] : values)
            wizard->setField(QString::fromLatin1(name), value);
        ASSERT_TRUE(driver.next());
        ASSERT_TRUE(driver.finish());
    };
}

class KeyringViewTest : public ConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ConsoleWindowTest::SetUp();
        logOnAs();
        ASSERT_TRUE(WindowHarness(m_console).trigger(QStringLiteral("documentBrowserAction")));
        ASSERT_EQ(visibleWindows<DocumentBrowserView>().size(), 1U);
        m_browser = visibleWindows<DocumentBrowserView>().front();
    }

    // An edited keyring is closed without saving, so that the base closes
    // every window without a question.
    void TearDown() override
    {
        for (KeyringView *keyring : visibleWindows<KeyringView>())
            closeDiscarding(keyring);
        ConsoleWindowTest::TearDown();
    }

    void openKeyringOf(const QStringList &path) { ASSERT_TRUE(openKeyringFrom(m_browser, path)); }

    DocumentKeyringView *openDocumentKeyring()
    {
        openKeyringOf({QStringLiteral("Projects"), QStringLiteral("Budget")});
        const auto views = visibleWindows<DocumentKeyringView>();
        return views.size() == 1 ? views.front() : nullptr;
    }

    FolderKeyringView *openFolderKeyring()
    {
        openKeyringOf({QStringLiteral("Notes")});
        const auto views = visibleWindows<FolderKeyringView>();
        return views.size() == 1 ? views.front() : nullptr;
    }

    KeyringView *openKeyring(bool folder)
    {
        return folder ? static_cast<KeyringView *>(openFolderKeyring())
                      : static_cast<KeyringView *>(openDocumentKeyring());
    }

    vd::DocumentKey storedDocumentKey(int userId) const
    {
        return m_store.find<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId, userId))
            .value_or(vd::DocumentKey());
    }
    vd::FolderKey storedFolderKey(int userId) const
    {
        return m_store.find<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, userId))
            .value_or(vd::FolderKey());
    }

    // Ann's key as the owner's other client saves it after `change` (given
    // the key's writer): read from the server, users named by id as a client
    // names them.
    template <class Change>
    void saveAnnElsewhere(const OtherSession &otherClient, bool folder, Change change)
    {
        if (folder) {
            vd::FolderKey key = storedFolderKey(D::AnnId);
            FolderKeyWriter writer(key);
            change(writer);
            vd::UpdateFolderKeyRequest update;
            *update.mutable_folder_key() = WithPublicUsers(key);
            otherClient.ask<vd::UpdateFolderKeyReply>(Opcode::UpdateFolderKey, update);
        } else {
            vd::DocumentKey key = storedDocumentKey(D::AnnId);
            DocumentKeyWriter writer(key, DocumentKeyWriter::InitializationNone);
            change(writer);
            vd::UpdateDocumentKeyRequest update;
            *update.mutable_document_key() = WithPublicUsers(key);
            otherClient.ask<vd::UpdateDocumentKeyReply>(Opcode::UpdateDocumentKey, update);
        }
    }

    // A reply as the service bus carries it up to the windows and managers.
    // A deletion the server did: the delete replies carry the return code at
    // the same field.
    void replyOnTheBus(int majorOpcode, const google::protobuf::MessageLite &request)
    {
        vd::DeleteDocumentReply done;
        done.set_return_code(1);
        emit m_component->getServiceConnector()->deliverReply(
            majorOpcode, Opcode::Default, request.SerializeAsString(), 0, 0, done.SerializeAsString());
    }

    DocumentBrowserView *m_browser = nullptr;
};

// How a key command is given in a keyring window.
enum class KeyGesture
{
    Save,      // a box of Ann's key unticked, then Save
    Condition, // Ann's session duration set to 90 minutes through its wizard
    Delete,    // Ann's key deleted
    Grant,     // a key granted to Ann through the new-key wizard
};

// The keyrings' key commands, each on the document or the folder keyring, in
// the order they run: each works on what the one before left. `pairOnly`: no
// reply message, so the error pair alone can fail it.
struct KeyCommandSite
{
    std::int32_t major;
    std::int32_t minor;
    bool folder;
    KeyGesture gesture;
    bool pairOnly;
};

const KeyCommandSite KeyCommandSites[] = {
    // The read of the keys as the server holds them, before a save.
    {Opcode::SelectDocumentKey, Opcode::Default, false, KeyGesture::Save, false},
    {Opcode::UpdateDocumentKey, Opcode::Default, false, KeyGesture::Save, false},
    {Opcode::UpdateDocumentKey, Opcode::Default, false, KeyGesture::Condition, false},
    {Opcode::DeleteDocumentKey, Opcode::Default, false, KeyGesture::Delete, false},
    {Opcode::InsertDocumentKey, Opcode::Default, false, KeyGesture::Grant, false},
    {Opcode::SelectFolderKey, Opcode::Default, true, KeyGesture::Save, false},
    {Opcode::UpdateFolderKey, Opcode::Default, true, KeyGesture::Save, false},
    {Opcode::UpdateFolderKey, Opcode::Default, true, KeyGesture::Condition, false},
    {Opcode::DeleteFolderKey, Opcode::Default, true, KeyGesture::Delete, true},
    {Opcode::InsertFolderKey, Opcode::Default, true, KeyGesture::Grant, false},
};

// Whether the kind fails a request through its reply's body, which a
// request without a reply message does not have.
bool failsThroughTheBody(const ServerFailure &failure)
{
    return std::string(failure.name) != "no reply" && std::string(failure.name) != "failure kind";
}

int columnNamed(const QTreeWidget *tree, const QString &header)
{
    for (int column = 0; column < tree->columnCount(); ++column)
        if (tree->headerItem()->text(column) == header)
            return column;
    ADD_FAILURE() << "no column " << header.toStdString();
    return 0;
}

} // namespace

// Every key command over every way the server can fail it: the window tells
// why in words; the row shows neither the change nor its absence as done (a
// condition not taken is not shown, an unsaved tick stays unsaved, a row the
// server kept stays, a key not granted is not listed); and the same command
// given again is done.
TEST_F(KeyringViewTest, EveryKeyCommandThatFailsIsToldAndShownOnlyOnceDone)
{
    const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    for (const KeyCommandSite &site : KeyCommandSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor) + ", gesture " +
                     std::to_string(static_cast<int>(site.gesture)));
        KeyringView *view = openKeyring(site.folder);
        ASSERT_TRUE(view);
        auto *tree = view->findChild<QTreeWidget *>();
        ASSERT_TRUE(tree);
        const int duration = columnNamed(tree, QStringLiteral("Duration"));
        const auto annRow = [&] {
            for (int row = 0; row < tree->topLevelItemCount(); ++row)
                if (tree->topLevelItem(row)->text(0) == QStringLiteral("Smith, Ann"))
                    return tree->topLevelItem(row);
            return static_cast<QTreeWidgetItem *>(nullptr);
        };
        // The box the user unticks: Print of a document key, Search of a folder key.
        const auto box = [&] { return annRow()->child(0)->child(site.folder ? 1 : 6); };
        // Gives the command; `boxes` more boxes are answered after its own
        // dialogs, all of which `seen` then holds. A wizard whose Finish
        // failed where another try may help comes back, and is cancelled.
        QList<ModalDialogHelper::Seen> seen;
        const auto give = [&](int boxes, bool wizardBack = false) {
            ModalDialogHelper helper;
            const char *action = nullptr;
            switch (site.gesture) {
            case KeyGesture::Save:
                tree->setCurrentItem(annRow());
                action = "saveAction";
                break;
            case KeyGesture::Condition:
                tree->setCurrentItem(annRow());
                helper.run(setFields({{keywizardfields::RestrictedDuration, true},
                                      {keywizardfields::DurationSpinBox, 90},
                                      {keywizardfields::DurationComboBox, 0}}),
                           QStringLiteral("90 minutes"));
                action = "setSessionDurationAction";
                break;
            case KeyGesture::Delete:
                tree->setCurrentItem(annRow());
                helper.pressButton(QDialogButtonBox::Ok);
                action = "deleteAction";
                break;
            case KeyGesture::Grant:
                helper.run([&](QWidget *modal) { grantThroughWizard(modal, {ann}); },
                           QStringLiteral("grant Ann a key"));
                action = "newAction";
                break;
            }
            for (int i = 0; i < boxes; ++i)
                helper.pressButton(QDialogButtonBox::Ok);
            if (wizardBack)
                helper.pressButton(QStringLiteral("Cancel"));
            ASSERT_TRUE(WindowHarness(view).trigger(QString::fromLatin1(action)));
            ASSERT_TRUE(helper.waitUntilDone(20000));
            seen = helper.seen();
        };
        // Save and the condition start from an unsaved tick, which they keep.
        if (site.gesture == KeyGesture::Save || site.gesture == KeyGesture::Condition)
            toggle(tree, box(), 0);
        const QStringList before = names(tree);
        const bool modifiedBefore = view->isModified();
        const QString durationBefore = annRow() != nullptr ? annRow()->text(duration) : QString();
        const Qt::CheckState boxBefore = annRow() != nullptr ? box()->checkState(0) : Qt::Unchecked;
        for (const ServerFailure &failure : ServerFailures()) {
            if (site.pairOnly && failsThroughTheBody(failure))
                continue;
            // A listing's reply has no return code to fail it.
            const bool listing =
                site.major == Opcode::SelectDocumentKey || site.major == Opcode::SelectFolderKey;
            if (listing && failure.needsReturnCode)
                continue;
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, site.major);
            const bool wizard = site.gesture == KeyGesture::Grant || site.gesture == KeyGesture::Condition;
            const bool wizardBack = wizard && !ForgetsSession(failure);
            give(1, wizardBack);
            ASSERT_GE(seen.size(), wizardBack ? 2 : 1);
            const ModalDialogHelper::Seen &told = seen[seen.size() - (wizardBack ? 2 : 1)];
            EXPECT_TRUE(told.text.contains(QString::fromLatin1(failure.told))) << told.text.toStdString();
            EXPECT_EQ(names(tree), before);
            EXPECT_EQ(view->isModified(), modifiedBefore);
            if (annRow() != nullptr) {
                EXPECT_EQ(annRow()->text(duration), durationBefore);
                EXPECT_EQ(box()->checkState(0), boxBefore);
            }
            recoverFrom(failure);
        }
        give(0);
        EXPECT_FALSE(view->isModified());
        switch (site.gesture) {
        case KeyGesture::Save:
            EXPECT_EQ(box()->checkState(0), boxBefore);
            break;
        case KeyGesture::Condition:
            EXPECT_EQ(annRow()->text(duration), QStringLiteral("90 minutes"));
            EXPECT_EQ(box()->checkState(0), boxBefore);
            break;
        case KeyGesture::Delete:
            EXPECT_FALSE(names(tree).contains(QStringLiteral("Smith, Ann")));
            break;
        case KeyGesture::Grant:
            EXPECT_TRUE(names(tree).contains(QStringLiteral("Smith, Ann")));
            break;
        }
    }
}

TEST_F(KeyringViewTest, OpensFromTheBrowserAndRaisesInsteadOfASecond)
{
    DocumentKeyringView *documents = openDocumentKeyring();
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->getDocumentId(), D::KeyringDocumentId);
    EXPECT_EQ(documents->windowTitle(), QStringLiteral("\u2068Budget\u2069 Document Keyring [127.0.0.1]"));
    // The server's order: by grantee id.
    EXPECT_EQ(names(documents->tree()), (QStringList{"Roe, Richard", "Smith, Ann", "Jones, Bo"}));
    EXPECT_EQ(documents->tree()->headerItem()->text(2), QStringLiteral("Revision"));

    openDocumentKeyring();
    EXPECT_EQ(visibleWindows<DocumentKeyringView>().size(), 1U);
    EXPECT_EQ(documents->tree()->topLevelItemCount(), 3);

    // The folder keyring sorts its keys by the grantees' names.
    FolderKeyringView *folders = openFolderKeyring();
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->getFolderName(), QStringLiteral("Notes"));
    EXPECT_EQ(names(folders->tree()), (QStringList{"Jones, Bo", "Roe, Richard", "Smith, Ann"}));
    EXPECT_EQ(folders->tree()->columnCount(), 6);
}

TEST_F(KeyringViewTest, FolderKeysSortByLastNameFirstBytewise)
{
    struct Grantee
    {
        const char *last;
        const char *first;
    };
    // Listed out of order. No last name: an empty name, before every named
    // grantee; a prefix first; bytes, so capitals before small letters; keys
    // of one name keep the order they came in.
    const Grantee grantees[] = {{"Miller", "Ann"}, {"de Vries", "Al"}, {"Lee", "Alan"}, {"Zed", "Al"},
                                {"", "Ann"},       {"Clark", "Zoe"},   {"Lee", "Al"},   {"Miller", "Ann"}};
    google::protobuf::RepeatedPtrField<vd::FolderKey> keys;
    for (const Grantee &grantee : grantees) {
        vd::FolderKey *key = keys.Add();
        if (*grantee.last != '\0')
            key->mutable_folder_key_user()->set_user_last_name(grantee.last);
        key->mutable_folder_key_user()->set_user_first_name(grantee.first);
    }
    const std::vector<const vd::FolderKey *> sorted = SortFolderKeysByUserName(keys);
    std::vector<const vd::FolderKey *> expected;
    for (const int index : {4, 5, 6, 2, 0, 7, 3, 1})
        expected.push_back(&keys.Get(index));
    EXPECT_EQ(sorted, expected);
    // The comparison gives the same order, pair by pair.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
        EXPECT_FALSE(CompareFolderKeysByUserName(*sorted[i + 1], *sorted[i])) << i;
    EXPECT_TRUE(CompareFolderKeysByUserName(keys.Get(5), keys.Get(0)));
    EXPECT_FALSE(CompareFolderKeysByUserName(keys.Get(0), keys.Get(7)));
}

TEST_F(KeyringViewTest, SaveRevertAndSaveAllOfDocumentKeys)
{
    DocumentKeyringView *view = openDocumentKeyring();
    ASSERT_TRUE(view);
    QTreeWidget *tree = view->tree();
    QTreeWidgetItem *ann = rowNamed(tree, QStringLiteral("Smith, Ann"));
    ASSERT_TRUE(ann);
    QTreeWidgetItem *print = ann->child(0)->child(6);

    // An edit, then Revert: nothing sent, the box back on.
    toggle(tree, print, 0);
    EXPECT_TRUE(view->isModified());
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("revertAction")));
    EXPECT_FALSE(view->isModified());
    EXPECT_EQ(print->checkState(0), Qt::Checked);
    EXPECT_TRUE(sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey).empty());

    // An edit saved: the server holds it and the row is clean again.
    toggle(tree, print, 0);
    tree->setCurrentItem(print);
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAction")));
    const auto updates = sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey);
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(updates[0].document_key().document_key_user().user_id(), D::AnnId);
    EXPECT_FALSE(DocumentKeyReader(storedDocumentKey(D::AnnId))
                     .permission(DocumentKeyProxy::PermissionPrintDocumentContents));
    EXPECT_FALSE(view->isModified());

    // An unchanged key is not written back over what the server holds: Save
    // All of keys that are all saved sends nothing.
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAllAction")));
    EXPECT_EQ(sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey).size(), 1U);

    // Revert All takes back edits of every key.
    toggle(tree, ann, 1);
    toggle(tree, rowNamed(tree, QStringLiteral("Jones, Bo"))->child(1)->child(0), 1);
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("revertAllAction")));
    EXPECT_FALSE(view->isModified());
}

TEST_F(KeyringViewTest, FolderSavesOnlyModifiedKeys)
{
    FolderKeyringView *view = openFolderKeyring();
    ASSERT_TRUE(view);
    QTreeWidget *tree = view->tree();
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAllAction")));
    tree->setCurrentItem(tree->topLevelItem(0));
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAction")));
    EXPECT_TRUE(sent<vd::UpdateFolderKeyRequest>(Opcode::UpdateFolderKey).empty());

    QTreeWidgetItem *bo = rowNamed(tree, QStringLiteral("Jones, Bo"));
    toggle(tree, bo->child(2)->child(0), 1); // January off
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAllAction")));
    const auto updates = sent<vd::UpdateFolderKeyRequest>(Opcode::UpdateFolderKey);
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_FALSE(FolderKeyReader(storedFolderKey(D::BoId)).activeDuringJanuary());
    EXPECT_FALSE(view->isModified());
}

// A day's or a month's box sits in the column its group is in, beside the
// name column. Reached with keys alone (from the key's row, with Down),
// Space toggles it as a click does, and Save sends it; so
// does Space on the blank name cell of such a row. Right and Left step
// between the cells of a key's row. In both keyrings.
TEST_F(KeyringViewTest, TheKeyboardReachesAndTogglesEveryCheckBoxOfAKey)
{
    using Group = AbstractKeyringPaneTreeWidget;
    // The check rows, top to bottom.
    const struct
    {
        int group;
        int row;
    } boxes[] = {
        {Group::DaysGroup, 2},    // Wednesday
        {Group::DaysGroup, 6},    // Sunday
        {Group::MonthsGroup, 2},  // March
        {Group::MonthsGroup, 11}, // December
    };
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder keyring" : "document keyring");
        KeyringView *view = openKeyring(folder);
        ASSERT_TRUE(view);
        QTreeWidget *tree = view->findChild<AbstractKeyringPaneTreeWidget *>();
        ASSERT_TRUE(tree);
        QTreeWidgetItem *ann = rowNamed(tree, QStringLiteral("Smith, Ann"));
        ASSERT_TRUE(ann);
        QApplication::setActiveWindow(view);
        tree->setFocus();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(tree->indexFromItem(ann)).center());
        ASSERT_EQ(tree->currentItem(), ann);
        ASSERT_EQ(tree->currentColumn(), 0);
        // Every group open, as the View menu opens them.
        tree->expandAll();
        // Right reaches the master box beside the name, Left goes back.
        QTest::keyClick(tree->viewport(), Qt::Key_Right);
        EXPECT_EQ(tree->currentItem(), ann);
        EXPECT_TRUE(tree->currentIndex().data(Qt::CheckStateRole).isValid());
        QTest::keyClick(tree->viewport(), Qt::Key_Left);
        EXPECT_EQ(tree->currentColumn(), 0);

        std::vector<std::pair<QTreeWidgetItem *, int>> toggled;
        for (const auto &box : boxes) {
            SCOPED_TRACE(testing::Message() << "group " << box.group << ", row " << box.row);
            QTreeWidgetItem *check = ann->child(box.group)->child(box.row);
            ASSERT_TRUE(check);
            for (int presses = 0; tree->currentItem() != check && presses < 80; ++presses)
                QTest::keyClick(tree->viewport(), Qt::Key_Down);
            ASSERT_EQ(tree->currentItem(), check);
            const int column = tree->currentColumn();
            ASSERT_TRUE(tree->currentIndex().data(Qt::CheckStateRole).isValid());
            const Qt::CheckState before = check->checkState(column);
            QTest::keyClick(tree->viewport(), Qt::Key_Space);
            EXPECT_NE(check->checkState(column), before);
            toggled.emplace_back(check, column);
        }
        // Space on a blank cell toggles the row's one box.
        QTreeWidgetItem *monday = ann->child(Group::DaysGroup)->child(0);
        const int daysColumn = toggled.front().second;
        ASSERT_NE(daysColumn, 0);
        ASSERT_TRUE(monday->text(0).isEmpty());
        tree->setCurrentItem(monday, 0);
        const Qt::CheckState mondayBefore = monday->checkState(daysColumn);
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
        EXPECT_NE(monday->checkState(daysColumn), mondayBefore);
        toggled.emplace_back(monday, daysColumn);
        EXPECT_TRUE(view->isModified());

        tree->setCurrentItem(ann);
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAction")));
        EXPECT_FALSE(view->isModified());
        // What the server holds is what the boxes show.
        const KeyProxy::Active bits[] = {KeyProxy::ActiveOnWednesday, KeyProxy::ActiveOnSunday,
                                         KeyProxy::ActiveDuringMarch, KeyProxy::ActiveDuringDecember,
                                         KeyProxy::ActiveOnMonday};
        ASSERT_EQ(std::size(bits), toggled.size());
        for (std::size_t i = 0; i < toggled.size(); ++i) {
            SCOPED_TRACE(i);
            const bool stored = folder ? FolderKeyReader(storedFolderKey(D::AnnId)).active(bits[i])
                                       : DocumentKeyReader(storedDocumentKey(D::AnnId)).active(bits[i]);
            EXPECT_EQ(stored, toggled[i].first->checkState(toggled[i].second) == Qt::Checked);
        }
        closeDiscarding(view);
    }
}

// What a keyring window read before the owner's other client switched Ann's
// key off, written back in each way a window writes a key: a box ticked and
// saved, a condition set through its wizard, Save All over rows it did not
// change. The key stays off, so the grant gives Ann nothing; what the window
// changed is stored beside it; a row it wrote shows the key as the server
// holds it.
TEST_F(KeyringViewTest, AKeyringReadBeforeAKeyWasSwitchedOffCannotSwitchItBackOn)
{
    enum class Write
    {
        TickAndSave,
        Condition,
        SaveAllUnchanged,
    };
    const struct
    {
        const char *name;
        bool folder;
        Write write;
    } cases[] = {
        {"document key, box ticked and saved", false, Write::TickAndSave},
        {"document key, duration set", false, Write::Condition},
        {"document key, Save All of unchanged rows", false, Write::SaveAllUnchanged},
        {"folder key, box ticked and saved", true, Write::TickAndSave},
        {"folder key, duration set", true, Write::Condition},
        {"folder key, Save All of unchanged rows", true, Write::SaveAllUnchanged},
    };
    const OtherSession otherClient(*m_account, UserId);
    // The key as the owner's other client saves it: on or off.
    const auto switchAnn = [&](bool folder, bool on) {
        saveAnnElsewhere(otherClient, folder,
                         [on](auto &writer) { writer.setActive(KeyProxy::ActiveMaster, on); });
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        switchAnn(c.folder, true);
        KeyringView *view = openKeyring(c.folder);
        ASSERT_TRUE(view);
        auto *tree = view->findChild<QTreeWidget *>();
        QTreeWidgetItem *ann = rowNamed(tree, QStringLiteral("Smith, Ann"));
        ASSERT_TRUE(ann);
        ASSERT_EQ(ann->checkState(1), Qt::Checked);
        switchAnn(c.folder, false);

        // The box: Print of a document key, Search of a folder key.
        QTreeWidgetItem *box = ann->child(0)->child(c.folder ? 1 : 6);
        const std::int32_t durationBefore =
            c.folder ? storedFolderKey(D::AnnId).folder_key_security_descriptor().session_duration()
                     : storedDocumentKey(D::AnnId).document_key_security_descriptor().session_duration();
        ModalDialogHelper helper;
        switch (c.write) {
        case Write::TickAndSave:
            toggle(tree, box, 0);
            ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAction")));
            break;
        case Write::Condition:
            tree->setCurrentItem(ann);
            helper.run(setFields({{keywizardfields::RestrictedDuration, true},
                                  {keywizardfields::DurationSpinBox, 90},
                                  {keywizardfields::DurationComboBox, 0}}),
                       QStringLiteral("90 minutes"));
            ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("setSessionDurationAction")));
            break;
        case Write::SaveAllUnchanged:
            ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAllAction")));
            break;
        }
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_TRUE(helper.seen().size() == (c.write == Write::Condition ? 1 : 0));

        const vd::SecurityDescriptor stored =
            c.folder ? storedFolderKey(D::AnnId).folder_key_security_descriptor()
                     : storedDocumentKey(D::AnnId).document_key_security_descriptor();
        EXPECT_EQ(stored.active() & 1U, 0U) << "the key is on again";
        EXPECT_EQ(box->checkState(0) == Qt::Checked,
                  (stored.permissions() & (c.folder ? 1U << 6 : 1U << 11)) != 0);
        if (c.write == Write::TickAndSave) {
            EXPECT_EQ(box->checkState(0), Qt::Unchecked);
        }
        EXPECT_EQ(stored.session_duration(), c.write == Write::Condition ? 5400 : durationBefore);
        // A window that wrote shows the key as the server holds it; Save All
        // of unchanged rows writes and reads nothing.
        if (c.write != Write::SaveAllUnchanged) {
            EXPECT_EQ(ann->checkState(1), Qt::Unchecked);
        }
        EXPECT_FALSE(view->isModified());
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ann's key changed in one condition by a keyring window and, since the
// window read it, by the owner's other client, to another value; the other
// client also moved the conditions the window left and switched January
// off. The active hours are one condition: the window moves their end, the
// other client their start, and a window of the two would end before it
// starts. The window's save asks whose value stays: either answer keeps what
// only the other side changed, and a box the window unticked before is
// saved with it. Keeping theirs with nothing
// else to write sends nothing. A Save or Save All of boxes alone asks
// nothing, since a bit never clashes, and keeps both of the other side's
// conditions, and so does a duration both sides set alike. Each row then
// shows the key as the server holds it.
TEST_F(KeyringViewTest, AConditionChangedOnBothSidesAsksWhoseValueStays)
{
    enum class Write
    {
        Duration,
        Expiry,
        Hours,
        Save, // the box alone
        SaveAll,
    };
    struct Case
    {
        bool folder;
        Write write;
        bool tick;  // the box unticked before the write
        bool mine;  // the answer keeps the window's value
        bool agree; // the other client set the window's duration too
    };
    std::vector<Case> cases;
    for (const bool folder : {false, true}) {
        for (const Write write : {Write::Duration, Write::Expiry, Write::Hours})
            for (const bool tick : {false, true})
                for (const bool mine : {true, false})
                    cases.push_back({folder, write, tick, mine, false});
        for (const Write write : {Write::Save, Write::SaveAll})
            cases.push_back({folder, write, true, false, false});
        cases.push_back({folder, Write::Duration, false, false, true});
    }
    const auto at = [](int hour) { return QDateTime(QDate(2000, 1, 1), QTime(hour, 0), Qt::UTC); };
    const QString region = QStringLiteral("America/New_York");
    // Each write: its name, its action, and the wizard's fields when it has one.
    const struct
    {
        const char *name;
        const char *action;
        std::vector<std::pair<const char *, QVariant>> fields;
    } ways[] = {
        {"duration",
         "setSessionDurationAction",
         {{keywizardfields::RestrictedDuration, true},
          {keywizardfields::DurationSpinBox, 45},
          {keywizardfields::DurationComboBox, 0}}},
        {"expiry",
         "setExpirationDateAction",
         {{keywizardfields::ExpirationDateCalendar, QDate(2027, 3, 10)}}},
        {"hours",
         "setActiveHoursAction",
         {{keywizardfields::RestrictedHours, true},
          {keywizardfields::FromTime, at(8)},
          {keywizardfields::ToTime, at(10)},
          {keywizardfields::Region, region}}},
        {"Save", "saveAction", {}},
        {"Save All", "saveAllAction", {}},
    };
    constexpr std::int32_t TheirDuration = 7200;
    constexpr std::int32_t MyDuration = 45 * 60;
    const std::string theirExpiry = "2028-06-01 00:00:00";
    const std::string myExpiry = "2027-03-10 00:00:00";
    // Ann's hours run from 08:00 to 17:00 in the demo's zone.
    const std::string theirFrom = "12:00:00";
    const std::string myTo = "10:00:00";
    // The chosen day is the day stored.
    const ScopedTimeZone utc("UTC");
    const OtherSession otherClient(*m_account, UserId);
    const vd::DocumentKey seededDocumentKey = storedDocumentKey(D::AnnId);
    const vd::FolderKey seededFolderKey = storedFolderKey(D::AnnId);
    for (const Case &c : cases) {
        const auto &way = ways[static_cast<int>(c.write)];
        const bool asks = !way.fields.empty() && !c.agree;
        SCOPED_TRACE(std::string(c.folder ? "folder key, " : "document key, ") + way.name +
                     (c.tick ? " with a box" : "") +
                     (c.agree ? ", set alike"
                      : asks  ? (c.mine ? ", mine kept" : ", theirs kept")
                              : ""));
        const std::int32_t theirDuration = c.agree ? MyDuration : TheirDuration;
        m_store.update(seededDocumentKey);
        m_store.update(seededFolderKey);
        KeyringView *view = openKeyring(c.folder);
        ASSERT_TRUE(view);
        auto *tree = view->findChild<QTreeWidget *>();
        QTreeWidgetItem *ann = rowNamed(tree, QStringLiteral("Smith, Ann"));
        ASSERT_TRUE(ann);
        saveAnnElsewhere(otherClient, c.folder, [&](auto &writer) {
            writer.setSessionDuration(theirDuration);
            writer.setExpirationDate(theirExpiry);
            writer.setActive(KeyProxy::ActiveDuringJanuary, false);
            writer.setActiveFrom(theirFrom);
        });
        const auto updatesSent = [&] {
            return c.folder ? sent<vd::UpdateFolderKeyRequest>(Opcode::UpdateFolderKey).size()
                            : sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey).size();
        };
        const std::size_t updatesBefore = updatesSent();

        // The box: Print of a document key, Search of a folder key.
        QTreeWidgetItem *box = ann->child(0)->child(c.folder ? 1 : 6);
        if (c.tick)
            toggle(tree, box, 0);
        tree->setCurrentItem(ann);
        ModalDialogHelper helper;
        if (!way.fields.empty())
            helper.run(setFields(way.fields), QString::fromLatin1(way.name));
        if (asks)
            helper.pressButton(c.mine ? QDialogButtonBox::Yes : QDialogButtonBox::No);
        ASSERT_TRUE(WindowHarness(view).trigger(QString::fromLatin1(way.action)));
        ASSERT_TRUE(helper.waitUntilDone());
        if (asks) {
            ASSERT_EQ(helper.seen().size(), 2);
            const ModalDialogHelper::Seen &question = helper.seen()[1];
            EXPECT_EQ(question.className, QStringLiteral("QMessageBox"));
            EXPECT_TRUE(question.shownText.contains(QStringLiteral("was changed elsewhere")))
                << question.shownText.toStdString();
            EXPECT_TRUE(question.shownText.contains(QStringLiteral("Ann Smith")))
                << question.shownText.toStdString();
        } else {
            EXPECT_EQ(helper.seen().size(), way.fields.empty() ? 0 : 1) << "only the wizard";
        }

        const vd::FolderKey folderKey = storedFolderKey(D::AnnId);
        const vd::DocumentKey documentKey = storedDocumentKey(D::AnnId);
        const vd::SecurityDescriptor &stored = c.folder ? folderKey.folder_key_security_descriptor()
                                                        : documentKey.document_key_security_descriptor();
        EXPECT_EQ(stored.session_duration(),
                  c.write == Write::Duration && c.mine ? MyDuration : theirDuration);
        EXPECT_EQ(stored.expiration_date(), c.write == Write::Expiry && c.mine ? myExpiry : theirExpiry);
        const bool myHours = c.write == Write::Hours && c.mine;
        EXPECT_EQ(stored.active_from(), myHours ? "08:00:00" : theirFrom);
        EXPECT_EQ(stored.active_to(), myHours ? myTo : "17:00:00");
        EXPECT_EQ(stored.active_region(), region.toStdString());
        const bool january = c.folder ? FolderKeyReader(folderKey).activeDuringJanuary()
                                      : DocumentKeyReader(documentKey).activeDuringJanuary();
        EXPECT_FALSE(january) << "the other side's January is on again";
        const bool boxOn =
            c.folder ? FolderKeyReader(folderKey).permission(FolderKeyProxy::PermissionSearchFolderContents)
                     : DocumentKeyReader(documentKey)
                           .permission(DocumentKeyProxy::PermissionPrintDocumentContents);
        EXPECT_EQ(boxOn, !c.tick);
        // Nothing to write once the stored value stays and no box changed.
        const bool storedStays = !c.mine || c.agree;
        EXPECT_EQ(updatesSent() - updatesBefore, c.tick || !storedStays ? 1U : 0U);

        // The row shows the key as the server holds it, and is clean.
        const int duration = columnNamed(tree, QStringLiteral("Duration"));
        const int hours = columnNamed(tree, QStringLiteral("Hours"));
        const std::string shownDuration = c.folder ? FolderKeyReader(folderKey).sessionDurationDisplay()
                                                   : DocumentKeyReader(documentKey).sessionDurationDisplay();
        const std::string shownHours = c.folder ? FolderKeyReader(folderKey).activeHoursDisplay()
                                                : DocumentKeyReader(documentKey).activeHoursDisplay();
        EXPECT_EQ(ann->text(duration), QString::fromStdString(shownDuration));
        EXPECT_EQ(ann->text(hours), QString::fromStdString(shownHours));
        EXPECT_EQ(ann->child(2)->child(0)->checkState(1), Qt::Unchecked) << "January";
        EXPECT_EQ(box->checkState(0), c.tick ? Qt::Unchecked : Qt::Checked);
        EXPECT_FALSE(view->isModified());
        closeDiscarding(view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A key's box clicked while another row is current, or another row clicked
// after it, and then Save: the change is saved, the row is clean, and so is
// the window; an unchanged key is not written.
TEST_F(KeyringViewTest, SaveSavesTheKeyWhoseBoxWasClickedWhicheverRowIsCurrent)
{
    const struct
    {
        const char *name;
        bool folder;
        bool clickElsewhereAfter;
    } cases[] = {
        {"document key, the box's row never current", false, false},
        {"document key, another row clicked after", false, true},
        {"folder key, the box's row never current", true, false},
        {"folder key, another row clicked after", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KeyringView *view = openKeyring(c.folder);
        ASSERT_TRUE(view);
        auto *tree = view->findChild<QTreeWidget *>();
        QTreeWidgetItem *ann = rowNamed(tree, QStringLiteral("Smith, Ann"));
        QTreeWidgetItem *bo = rowNamed(tree, QStringLiteral("Jones, Bo"));
        ASSERT_TRUE(ann && bo);
        const std::size_t updatesBefore =
            c.folder ? sent<vd::UpdateFolderKeyRequest>(Opcode::UpdateFolderKey).size()
                     : sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey).size();
        // Each case switches the key the other way.
        const Qt::CheckState wanted = ann->checkState(1) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        if (c.clickElsewhereAfter) {
            toggle(tree, ann, 1);
            tree->setCurrentItem(bo);
        } else {
            // A click on the box that leaves the current row where it was.
            tree->setCurrentItem(bo);
            ann->setCheckState(1, wanted);
        }
        ASSERT_TRUE(view->isModified());
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("saveAction")));

        const bool active =
            c.folder ? FolderKeyReader(storedFolderKey(D::AnnId)).active(KeyProxy::ActiveMaster)
                     : DocumentKeyReader(storedDocumentKey(D::AnnId)).active(KeyProxy::ActiveMaster);
        EXPECT_EQ(active, wanted == Qt::Checked);
        EXPECT_FALSE(view->isModified());
        EXPECT_EQ(ann->checkState(1), wanted);
        const std::size_t updates =
            c.folder ? sent<vd::UpdateFolderKeyRequest>(Opcode::UpdateFolderKey).size()
                     : sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey).size();
        EXPECT_EQ(updates - updatesBefore, 1U) << "only the changed key is written";
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyringViewTest, DeleteAsksAndTheRowGoesWithTheReply)
{
    DocumentKeyringView *view = openDocumentKeyring();
    ASSERT_TRUE(view);
    QTreeWidget *tree = view->tree();
    tree->setCurrentItem(rowNamed(tree, QStringLiteral("Jones, Bo"))->child(0));

    ModalDialogHelper cancel;
    cancel.pressButton(QDialogButtonBox::Cancel);
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("deleteAction")));
    ASSERT_TRUE(cancel.waitUntilDone());
    EXPECT_EQ(cancel.seen().front().text, QStringLiteral("Delete Document Key Confirmation"));
    EXPECT_TRUE(sent<vd::DeleteDocumentKeyRequest>(Opcode::DeleteDocumentKey).empty());

    ModalDialogHelper ok;
    ok.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("deleteAction")));
    ASSERT_TRUE(ok.waitUntilDone());
    const auto deletes = sent<vd::DeleteDocumentKeyRequest>(Opcode::DeleteDocumentKey);
    ASSERT_EQ(deletes.size(), 1U);
    EXPECT_EQ(deletes[0].document_key_document_id(), D::KeyringDocumentId);
    EXPECT_EQ(deletes[0].document_key_user_id(), D::BoId);
    EXPECT_EQ(names(tree), (QStringList{"Roe, Richard", "Smith, Ann"}));
    EXPECT_FALSE(m_store.find<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId, D::BoId)));

    // A key the server no longer holds: the refusal is told and leaves the row.
    m_store.remove<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId, D::AnnId));
    tree->setCurrentItem(rowNamed(tree, QStringLiteral("Smith, Ann")));
    ModalDialogHelper again;
    again.pressButton(QDialogButtonBox::Ok).pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("deleteAction")));
    ASSERT_TRUE(again.waitUntilDone());
    ASSERT_EQ(again.seen().size(), 2);
    EXPECT_EQ(again.seen()[1].className, QStringLiteral("QMessageBox"));
    EXPECT_NE(again.seen()[1].text, again.seen()[0].text);
    EXPECT_EQ(names(tree), (QStringList{"Roe, Richard", "Smith, Ann"}));
}

// The grantee's name is that user's own text: the delete question shows it
// as typed.
TEST_F(KeyringViewTest, TheDeleteQuestionShowsTheGranteeAsTyped)
{
    for (const QString &typed : MarkupLikeTexts()) {
        SCOPED_TRACE(typed.toStdString());
        vd::User bo = *m_store.find<vd::User>(StandInStore::key(D::BoId));
        bo.set_user_last_name(typed.toStdString());
        m_store.update(bo);
        vd::DocumentKey key = storedDocumentKey(D::BoId);
        *key.mutable_document_key_user() = bo;
        m_store.update(key);

        DocumentKeyringView *view = openDocumentKeyring();
        ASSERT_TRUE(view);
        QTreeWidget *tree = view->tree();
        QTreeWidgetItem *row = nullptr;
        for (int index = 0; index < tree->topLevelItemCount(); ++index)
            if (tree->topLevelItem(index)->text(0).contains(typed))
                row = tree->topLevelItem(index);
        ASSERT_TRUE(row);
        tree->setCurrentItem(row->child(0));
        ModalDialogHelper cancel;
        cancel.pressButton(QDialogButtonBox::Cancel);
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("deleteAction")));
        ASSERT_TRUE(cancel.waitUntilDone());
        ASSERT_EQ(cancel.seen().size(), 1);
        EXPECT_EQ(cancel.seen().front().shownInformativeText,
                  QStringLiteral("Delete document key for %1?")
                      .arg(outsidetext::Isolated(QString::fromStdString(UserReader(bo).displayName()))));
        EXPECT_TRUE(cancel.seen().front().shownInformativeText.contains(typed));
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A document's name and a grantee's name, of many lines or of one long
// line, show their start in the keyring's title and rows and say that they
// go on.
TEST_F(KeyringViewTest, NamesShowTheirStartInTheTitleAndTheRows)
{
    // Opens the keyring of Budget, under the name it now has, reads it with
    // `read` and closes it.
    const auto shownIn = [this](const QString &documentName,
                                const std::function<QString(DocumentKeyringView *)> &read) {
        QString shown;
        if (openKeyringFrom(m_browser, {QStringLiteral("Projects"), documentName})) {
            const auto views = visibleWindows<DocumentKeyringView>();
            EXPECT_EQ(views.size(), 1U);
            if (views.size() == 1) {
                shown = read(views.front());
                closeDiscarding(views.front());
            }
        } else {
            ADD_FAILURE() << "no keyring opened";
        }
        return shown;
    };
    const std::vector<ShownPlace> places = {
        {"the title",
         [&](const QString &text, qint64 &) {
             auto budget = m_store.find<vd::Document>(StandInStore::key(D::KeyringDocumentId));
             EXPECT_TRUE(budget);
             if (!budget)
                 return QString();
             const std::string before = budget->document_name();
             budget->set_document_name(text.toStdString());
             EXPECT_TRUE(m_store.update(*budget).done());
             const QString shown =
                 shownIn(text, [](DocumentKeyringView *view) { return view->windowTitle(); });
             budget->set_document_name(before);
             EXPECT_TRUE(m_store.update(*budget).done());
             return shown;
         }},
        {"the grantee's row",
         [&](const QString &text, qint64 &) {
             vd::User bo = *m_store.find<vd::User>(StandInStore::key(D::BoId));
             bo.set_user_last_name(text.toStdString());
             EXPECT_TRUE(m_store.update(bo).done());
             vd::DocumentKey key = storedDocumentKey(D::BoId);
             *key.mutable_document_key_user() = bo;
             EXPECT_TRUE(m_store.update(key).done());
             return shownIn(QStringLiteral("Budget"), [](DocumentKeyringView *view) {
                 QTreeWidget *tree = view->tree();
                 for (int index = 0; index < tree->topLevelItemCount(); ++index)
                     if (tree->topLevelItem(index)->text(0).size() > outsidetext::MaxShownUnits)
                         return qobject_cast<QStyledItemDelegate *>(tree->itemDelegate())
                             ->displayText(tree->topLevelItem(index)->data(0, Qt::DisplayRole), QLocale());
                 return QString();
             });
         },
         outsidetext::MaxRowLines},
    };
    ExpectEachPlaceShowsTheStart(places, 10000);
}

TEST_F(KeyringViewTest, FolderKeyDeletedAndARefusalKeepsTheRow)
{
    FolderKeyringView *view = openFolderKeyring();
    ASSERT_TRUE(view);
    QTreeWidget *tree = view->tree();
    m_store.remove<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, D::RichardId));
    // The refusal is told after the question; the deletion that was done is not.
    for (const auto &[name, boxes] : {std::pair{"Roe, Richard", 2}, std::pair{"Jones, Bo", 1}}) {
        tree->setCurrentItem(rowNamed(tree, QString::fromLatin1(name)));
        ModalDialogHelper ok;
        for (int box = 0; box < boxes; ++box)
            ok.pressButton(QDialogButtonBox::Ok);
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("deleteAction")));
        ASSERT_TRUE(ok.waitUntilDone());
        EXPECT_EQ(ok.seen().size(), boxes);
    }
    EXPECT_EQ(names(tree), (QStringList{"Roe, Richard", "Smith, Ann"}));
}

TEST_F(KeyringViewTest, NewKeysComeFromTheWizardWithTheirInsertReplies)
{
    m_store.remove<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId, D::AnnId));
    m_store.remove<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, D::AnnId));
    const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));

    DocumentKeyringView *documents = openDocumentKeyring();
    ASSERT_TRUE(documents);
    ModalDialogHelper helper;
    helper.run([&](QWidget *modal) { grantThroughWizard(modal, {ann}); }, QStringLiteral("grant Ann a key"));
    ASSERT_TRUE(WindowHarness(documents).trigger(QStringLiteral("newAction")));
    ASSERT_TRUE(helper.waitUntilDone(20000));
    EXPECT_EQ(names(documents->tree()), (QStringList{"Roe, Richard", "Jones, Bo", "Smith, Ann"}));
    const auto inserts = sent<vd::InsertDocumentKeyRequest>(Opcode::InsertDocumentKey);
    ASSERT_EQ(inserts.size(), 1U);
    EXPECT_EQ(inserts[0].document_key().document_key_document().document_id(), D::KeyringDocumentId);
    EXPECT_TRUE(m_store.find<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId, D::AnnId)));

    FolderKeyringView *folders = openFolderKeyring();
    ASSERT_TRUE(folders);
    ModalDialogHelper folderHelper;
    folderHelper.run([&](QWidget *modal) { grantThroughWizard(modal, {ann}); },
                     QStringLiteral("grant Ann a folder key"));
    ASSERT_TRUE(WindowHarness(folders).trigger(QStringLiteral("newAction")));
    ASSERT_TRUE(folderHelper.waitUntilDone(20000));
    // Added at the end, as sent.
    EXPECT_EQ(names(folders->tree()), (QStringList{"Jones, Bo", "Roe, Richard", "Smith, Ann"}));
    // The document window heard the folder key's insert and took nothing.
    EXPECT_EQ(documents->tree()->topLevelItemCount(), 3);
}

// A wizard's Finish that got no reply brings the wizard back on the page it
// was left on, its choices in place (the grantee, a duration no key of the
// demo has), and a second
// Finish does what the first could not, for each keyring and each kind of
// wizard.
TEST_F(KeyringViewTest, AWizardWhoseFinishGotNoReplyKeepsItsChoicesForASecondFinish)
{
    const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    for (const KeyCommandSite &site : KeyCommandSites) {
        if (site.gesture != KeyGesture::Grant && site.gesture != KeyGesture::Condition)
            continue;
        SCOPED_TRACE(std::to_string(site.major) + (site.folder ? " folder" : " document"));
        if (site.gesture == KeyGesture::Grant && site.folder)
            m_store.remove<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, D::AnnId));
        else if (site.gesture == KeyGesture::Grant)
            m_store.remove<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId, D::AnnId));
        KeyringView *view = openKeyring(site.folder);
        ASSERT_TRUE(view);
        auto *tree = view->findChild<QTreeWidget *>();
        ASSERT_TRUE(tree);
        const char *action = "newAction";
        ModalDialogHelper helper;
        if (site.gesture == KeyGesture::Grant) {
            helper.run([&](QWidget *modal) { grantThroughWizard(modal, {ann}); },
                       QStringLiteral("grant Ann a key"));
        } else {
            for (int row = 0; row < tree->topLevelItemCount(); ++row)
                if (tree->topLevelItem(row)->text(0) == QStringLiteral("Smith, Ann"))
                    tree->setCurrentItem(tree->topLevelItem(row));
            helper.run(setFields({{keywizardfields::RestrictedDuration, true},
                                  {keywizardfields::DurationSpinBox, 45},
                                  {keywizardfields::DurationComboBox, 0}}),
                       QStringLiteral("45 minutes"));
            action = "setSessionDurationAction";
        }
        m_server.hangUpNext(site.major);
        const std::size_t sentBefore = bodiesSent(site.major).size();
        helper.pressButton(QDialogButtonBox::Ok);
        int lastPage = -1;
        QString grantee;
        int minutes = 0;
        helper.run(
            [&](QWidget *modal) {
                auto *wizard = qobject_cast<QWizard *>(modal);
                ASSERT_TRUE(wizard);
                WizardDriver driver(wizard);
                lastPage = driver.pageId();
                if (site.gesture == KeyGesture::Condition) {
                    minutes = wizard->field(QString::fromLatin1(keywizardfields::DurationSpinBox)).toInt();
                } else {
                    for (KeyUserWizardPage *users : wizard->findChildren<KeyUserWizardPage *>())
                        for (QListWidgetItem *item : users->selectedItems())
                            grantee = item->text();
                }
                ASSERT_TRUE(driver.finish());
            },
            QStringLiteral("the wizard again: Finish"));
        ASSERT_TRUE(WindowHarness(view).trigger(QString::fromLatin1(action)));
        ASSERT_TRUE(helper.waitUntilDone(20000));
        ASSERT_EQ(helper.seen().size(), 3);
        EXPECT_TRUE(helper.seen()[1].text.contains(QStringLiteral("could not be reached")))
            << helper.seen()[1].text.toStdString();
        EXPECT_EQ(bodiesSent(site.major).size(), sentBefore + 2);
        EXPECT_NE(lastPage, 0);
        if (site.gesture == KeyGesture::Grant) {
            EXPECT_TRUE(grantee.contains(QStringLiteral("Smith"))) << grantee.toStdString();
            EXPECT_TRUE(names(tree).contains(QStringLiteral("Smith, Ann")));
        } else {
            EXPECT_EQ(minutes, 45);
            EXPECT_TRUE(names(tree).contains(QStringLiteral("Smith, Ann")));
            const int duration = columnNamed(tree, QStringLiteral("Duration"));
            for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                if (tree->topLevelItem(row)->text(0) == QStringLiteral("Smith, Ann")) {
                    EXPECT_EQ(tree->topLevelItem(row)->text(duration), QStringLiteral("45 minutes"));
                }
            }
        }
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyringViewTest, OneConditionWizardsWriteTheKeyInTwoTimeZones)
{
    for (const char *zone : {"Europe/Helsinki", "America/New_York"}) {
        SCOPED_TRACE(zone);
        const ScopedTimeZone pinned(zone);
        DocumentKeyringView *view = openDocumentKeyring();
        ASSERT_TRUE(view);
        QTreeWidget *tree = view->tree();
        QTreeWidgetItem *ann = rowNamed(tree, QStringLiteral("Smith, Ann"));
        tree->setCurrentItem(ann);

        ModalDialogHelper helper;
        helper.run(setFields({{keywizardfields::RestrictedDuration, true},
                              {keywizardfields::DurationSpinBox, 90},
                              {keywizardfields::DurationComboBox, 0}}),
                   QStringLiteral("90 minutes"));
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("setSessionDurationAction")));
        // The day chosen is the day stored, east and west of UTC.
        helper.run(setFields({{keywizardfields::ExpirationDateCalendar, QDate(2027, 3, 10)}}),
                   QStringLiteral("10 March 2027"));
        ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("setExpirationDateAction")));
        ASSERT_TRUE(helper.waitUntilDone());

        const vd::DocumentKey stored = storedDocumentKey(D::AnnId);
        EXPECT_EQ(stored.document_key_security_descriptor().session_duration(), 5400);
        EXPECT_EQ(stored.document_key_security_descriptor().expiration_date(), "2027-03-10 00:00:00");
        EXPECT_EQ(ann->text(5), QStringLiteral("90 minutes"));
        EXPECT_FALSE(view->isModified());
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyringViewTest, WizardChoicesThatAreNoChangeSendNothing)
{
    FolderKeyringView *view = openFolderKeyring();
    ASSERT_TRUE(view);
    QTreeWidget *tree = view->tree();
    tree->setCurrentItem(rowNamed(tree, QStringLiteral("Smith, Ann")));

    ModalDialogHelper helper;
    // Hours from nine to nine are no window: Finish stays off, Cancel is left.
    helper.run(
        [](QWidget *modal) {
            auto *wizard = qobject_cast<QWizard *>(modal);
            ASSERT_TRUE(wizard);
            WizardDriver driver(wizard);
            ASSERT_TRUE(driver.next());
            const QDateTime nine(QDate(2000, 1, 1), QTime(9, 0), Qt::UTC);
            wizard->setField(QString::fromLatin1(keywizardfields::RestrictedHours), true);
            wizard->setField(QString::fromLatin1(keywizardfields::FromTime), nine);
            wizard->setField(QString::fromLatin1(keywizardfields::ToTime), nine);
            ASSERT_TRUE(driver.next());
            EXPECT_FALSE(driver.finish());
            wizard->reject();
        },
        QStringLiteral("nine to nine"));
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("setActiveHoursAction")));
    // No passcode on a key without one leaves the folder key as it was.
    helper.run(setFields({{keywizardfields::NoPasscode, true}}), QStringLiteral("no passcode"));
    ASSERT_TRUE(WindowHarness(view).trigger(QStringLiteral("setPasscodeAction")));
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(sent<vd::UpdateFolderKeyRequest>(Opcode::UpdateFolderKey).empty());
}

TEST_F(KeyringViewTest, CloseGuard)
{
    struct Row
    {
        const char *name;
        bool edit;
        std::optional<QDialogButtonBox::StandardButton> answer;
        bool refuseSave;
        bool closed;
        bool saved; // the store holds the edit
    };
    const Row rows[] = {
        {"unmodified", false, std::nullopt, false, true, false},
        {"save", true, QDialogButtonBox::Save, false, true, true},
        {"discard", true, QDialogButtonBox::Discard, false, true, false},
        {"cancel", true, QDialogButtonBox::Cancel, false, false, false},
        {"save refused", true, QDialogButtonBox::Save, true, false, false},
    };
    const vd::FolderKey seeded = storedFolderKey(D::AnnId);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_store.remove<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, D::AnnId));
        m_store.insert(seeded);
        FolderKeyringView *opened = openFolderKeyring();
        ASSERT_TRUE(opened);
        QPointer<FolderKeyringView> view(opened);
        QTreeWidgetItem *ann = rowNamed(view->tree(), QStringLiteral("Smith, Ann"));
        if (row.edit)
            toggle(view->tree(), ann->child(0)->child(1), 0); // Search off
        if (row.refuseSave)
            m_store.remove<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, D::AnnId));
        ModalDialogHelper helper;
        if (row.answer)
            helper.pressButton(*row.answer);
        // The refused save is told.
        if (row.refuseSave)
            helper.pressButton(QDialogButtonBox::Ok);
        view->close();
        ASSERT_TRUE(helper.waitUntilDone());
        if (row.answer) {
            ASSERT_EQ(helper.seen().size(), row.refuseSave ? 2 : 1);
            EXPECT_EQ(helper.seen().front().text, QStringLiteral("Do you want to save your changes?"));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(view.isNull(), row.closed);
        EXPECT_EQ(!FolderKeyReader(storedFolderKey(D::AnnId))
                          .permission(FolderKeyProxy::PermissionSearchFolderContents) &&
                      m_store.find<vd::FolderKey>(StandInStore::key(D::KeyringFolderId, D::AnnId)),
                  row.saved);
        if (view) {
            EXPECT_TRUE(view->isModified());
            ModalDialogHelper discard;
            discard.pressButton(QDialogButtonBox::Discard);
            view->close();
            ASSERT_TRUE(discard.waitUntilDone());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(KeyringViewTest, RepliesForAnotherRecordAreIgnoredAndADeletionClosesWithoutAQuestion)
{
    DocumentKeyringView *budget = openDocumentKeyring();
    ASSERT_TRUE(budget);
    auto *plan = new DocumentKeyringView(D::PlanDocumentId, QStringLiteral("Plan"));
    QPointer<DocumentKeyringView> planGuard(plan);
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), plan));
    plan->show();

    // A key saved and deleted on Budget changes nothing in Plan's window.
    QTreeWidget *tree = budget->tree();
    tree->setCurrentItem(rowNamed(tree, QStringLiteral("Jones, Bo")));
    ASSERT_TRUE(WindowHarness(budget).trigger(QStringLiteral("saveAction")));
    ModalDialogHelper ok;
    ok.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(budget).trigger(QStringLiteral("deleteAction")));
    ASSERT_TRUE(ok.waitUntilDone());
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(plan->tree()->topLevelItemCount(), 0);

    // Budget's key edited, then Plan deleted: only Plan's window closes.
    toggle(tree, rowNamed(tree, QStringLiteral("Smith, Ann")), 1);
    vd::DeleteDocumentRequest deleted;
    deleted.set_document_id(D::PlanDocumentId);
    replyOnTheBus(Opcode::DeleteDocument, deleted);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(planGuard.isNull());
    ASSERT_EQ(visibleWindows<DocumentKeyringView>().size(), 1U);

    // Budget deleted while its key is edited: closed, nothing asked or sent.
    const std::size_t updates = sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey).size();
    QPointer<DocumentKeyringView> budgetGuard(budget);
    deleted.set_document_id(D::KeyringDocumentId);
    replyOnTheBus(Opcode::DeleteDocument, deleted);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(budgetGuard.isNull());
    EXPECT_EQ(sent<vd::UpdateDocumentKeyRequest>(Opcode::UpdateDocumentKey).size(), updates);

    // A folder deletion closes its keyring and leaves the browser open.
    ASSERT_TRUE(openFolderKeyring());
    vd::DeleteFolderRequest folder;
    folder.set_folder_id(D::KeyringFolderId);
    replyOnTheBus(Opcode::DeleteFolder, folder);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(visibleWindows<FolderKeyringView>().empty());
    EXPECT_EQ(visibleWindows<DocumentBrowserView>().size(), 1U);
}
