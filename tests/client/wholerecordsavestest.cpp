// The saves that write a whole record back, each given as a user gives it:
// the record is read as the server holds it now, and the write goes only
// over a record read in that gesture. A read the server failed, in any way
// a listing can fail, is told in one box; nothing is written; the window
// keeps the edits, and saving again once the server answers stores them. A
// record gone since is told as gone. Against a server that stays silent the
// read and the write end within one exchange wait. A read a window only
// shows is held to the record it asked for as these are.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "core/lib/registry.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "network/codes.h"
#include "network/messagechannel.h"
#include "network/operationtable.h"
#include "product/client/component/servicerouter.h"
#include "product/client/requestinventory.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/keyring/documentkeyringview.h"
#include "product/client/view/keyring/folderkeyringview.h"
#include "product/client/view/message/messagebrowsermainpanetreewidget.h"
#include "product/client/view/message/messagebrowserview.h"
#include "product/client/view/message/messageeditorview.h"
#include "product/client/view/message/messagereaderview.h"
#include "product/client/view/usergroup/usergroupbrowserview.h"
#include "schema/sqlstate.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectuserreply3.pb.h"
#include "support/client/busrecorder.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/standinoperations.h"
#include "support/watchdog.h"
#include "support/windowharness.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updateusergrouprequest3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "usergroupuser3.pb.h"
#include "view/message/messagewindowtest.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

class WholeRecordSavesTest;
using Step = std::function<void(WholeRecordSavesTest &)>;
using Dialogs = std::function<void(WholeRecordSavesTest &, ModalDialogHelper &)>;

// A whole-record save as a user gives it. `open` shows its window while the
// server answers; `edit` makes the user's change; `ask` queues the steps of
// the dialogs the gesture opens before its first request; `give` is the
// gesture; `after` queues what the user does once the box that tells is
// answered; `kept` checks that the change is still there for another try;
// `remove` takes the record away as another client would.
struct WholeRecordSave
{
    std::int32_t read;  // major of the read, the first request of the gesture
    std::int32_t minor; // and its minor
    std::int32_t write; // major of the write over it
    const char *what;   // the inventory's name for the gesture
    Step open;
    Step edit;
    Dialogs ask;
    Step give;
    Dialogs after;
    Step kept;
    Step remove;
    std::int32_t record; // the id the read asks for: the record's, or the keyring's record's
};

// Long enough for the stand-in to answer the listings that open a window on
// a loaded machine; the silent server then holds each exchange this long.
constexpr auto SilentWait = 3s;

class WholeRecordSavesTest : public MessageWindowTest
{
public:
    // For the rows of the table below.
    using MessageWindowTest::closeDiscarding;
    using MessageWindowTest::m_server;
    using MessageWindowTest::m_store;
    using MessageWindowTest::open;
    using MessageWindowTest::openKeyringFrom;
    using MessageWindowTest::openThroughConsole;
    using MessageWindowTest::sent;
    using MessageWindowTest::stored;
    using MessageWindowTest::visibleWindows;
    using MessageWindowTest::windowOf;

    void TearDown() override
    {
        speak();
        // The browser's unsaved permissions are let go.
        if (m_messageBrowser && m_messageBrowser->mainPane()->isMessageModified()) {
            ModalDialogHelper letGo;
            letGo.pressButton(QDialogButtonBox::No);
            m_messageBrowser->close();
            EXPECT_TRUE(letGo.waitUntilDone());
        }
        for (KeyringView *keyring : visibleWindows<KeyringView>())
            closeDiscarding(keyring);
        for (DocumentEditorView *editor : visibleWindows<DocumentEditorView>())
            editor->getEditor()->document()->setModified(false);
        for (MessageEditorView *editor : visibleWindows<MessageEditorView>())
            editor->getEditor()->document()->setModified(false);
        MessageWindowTest::TearDown();
    }

    void silence()
    {
        MessageChannel::setTimeouts(5s, SilentWait, SilentWait);
        m_server.setMisbehaviour(StandInServer::Misbehaviour::Silence);
    }
    void speak()
    {
        m_server.setMisbehaviour(StandInServer::Misbehaviour::None);
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                    MessageChannel::m_DefaultIdleTimeout);
    }

    // Every event audited from here on; the router that raises them.
    ServiceRouter *auditEverything()
    {
        vd::User audited = Registry::instance().getUser();
        audited.mutable_user_security_descriptor()->set_audits(0xFFFFFFFFu);
        Registry::instance().setUser(audited);
        return m_component->findChild<ServiceRouter *>();
    }

    static const ServerFailure *ReferencedRefusal()
    {
        for (const ServerFailure &failure : ServerFailures())
            if (IsReferencedRefusal(failure))
                return &failure;
        return nullptr;
    }

    // One audit record of that kind went out, a failure for the refusal's
    // state.
    static void ExpectOneRefusalAudited(const BusRecorder &events, common::Evcode kind)
    {
        std::vector<std::string> records;
        for (const BusRecorder::Heard &heard : events.heard())
            if (heard.kind == "event" && heard.majorOpcode == common::Evcode::AuditLogEvent &&
                heard.minorOpcode == kind)
                records.push_back(heard.reply);
        ASSERT_EQ(records.size(), 1U);
        EXPECT_NE(records.front().find("outcome=failure"), std::string::npos) << records.front();
        EXPECT_NE(records.front().find("reason=23503"), std::string::npos) << records.front();
        EXPECT_EQ(records.front().find("outcome=success"), std::string::npos) << records.front();
    }

    std::size_t writes(std::int32_t major) const { return bodiesSent(major).size(); }

    // The texts of the message boxes the helper answered, in turn.
    static QStringList boxes(const ModalDialogHelper &helper)
    {
        QStringList texts;
        for (const ModalDialogHelper::Seen &seen : helper.seen())
            if (seen.className == QStringLiteral("QMessageBox"))
                texts << seen.text;
        return texts;
    }

    static void typeInto(QTextEdit *editor, const QString &text)
    {
        editor->moveCursor(QTextCursor::End);
        editor->insertPlainText(text);
    }

    // The editor of a window that is still there holds the user's text,
    // unsaved.
    template <typename Window>
    static void expectTextKept(const QPointer<Window> &window)
    {
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->getEditor()->document()->isModified());
        EXPECT_TRUE(window->getEditor()->toPlainText().endsWith(QStringLiteral(" Mine.")));
    }

    // Clicks the side pane's entry of that name.
    static void clickEntry(QTreeWidget *pane, const QString &name)
    {
        const QList<QTreeWidgetItem *> found = pane->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualItemRect(found.front()).center());
    }

    DocumentBrowserView *browser()
    {
        if (!m_browser)
            m_browser = openThroughConsole<DocumentBrowserView>(QStringLiteral("documentBrowserAction"));
        return m_browser;
    }

    void openDocumentEditor()
    {
        ASSERT_TRUE(browser());
        vd::Document plan;
        plan.set_document_id(D::PlanDocumentId);
        m_browser->openDocument(plan);
        for (DocumentEditorView *editor : visibleWindows<DocumentEditorView>())
            if (editor->recordId() == D::PlanDocumentId)
                m_documentEditor = editor;
        ASSERT_TRUE(m_documentEditor);
    }

    void openKeyring(bool folder)
    {
        if (m_keyring)
            closeDiscarding(m_keyring);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(browser());
        const QStringList path = folder ? QStringList{QStringLiteral("Notes")}
                                        : QStringList{QStringLiteral("Projects"), QStringLiteral("Budget")};
        ASSERT_TRUE(openKeyringFrom(m_browser, path));
        const std::vector<KeyringView *> views = visibleWindows<KeyringView>();
        ASSERT_EQ(views.size(), 1U);
        m_keyring = views.front();
    }

    // The first key of the keyring changed by one box, as the user ticks it.
    void tickFirstKey()
    {
        auto *tree = m_keyring->findChild<QTreeWidget *>();
        ASSERT_TRUE(tree && tree->topLevelItemCount() > 0);
        tree->expandAll();
        tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(1), 0);
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
    }

    // The group Friends deleted, its members first.
    void removeFriends()
    {
        for (const vd::UserGroupUser &member :
             m_store.select<vd::UserGroupUser>([](const vd::UserGroupUser &m) {
                 return m.user_group().user_group_group_id() == D::FriendsGroupId;
             }))
            ASSERT_TRUE(
                m_store
                    .remove<vd::UserGroupUser>(StandInStore::key(D::FriendsGroupId, member.user().user_id()))
                    .done());
        ASSERT_TRUE(m_store.remove<vd::UserGroup>(StandInStore::key(D::FriendsGroupId)).done());
    }

    void saveAllKeys() { ASSERT_TRUE(WindowHarness(m_keyring).trigger(QStringLiteral("saveAllAction"))); }

    void expectKeysKept() const
    {
        ASSERT_TRUE(m_keyring);
        EXPECT_TRUE(m_keyring->isModified());
    }

    // The keys of the keyring's record taken away, as its owner's other
    // client takes them.
    void removeFirstKey(bool folder)
    {
        if (folder) {
            const auto keys = m_store.select<vd::FolderKey>([](const vd::FolderKey &k) {
                return k.folder_key_folder().folder_id() == D::KeyringFolderId;
            });
            ASSERT_FALSE(keys.empty());
            for (const vd::FolderKey &key : keys)
                ASSERT_TRUE(m_store
                                .remove<vd::FolderKey>(
                                    StandInStore::key(D::KeyringFolderId, key.folder_key_user().user_id()))
                                .done());
        } else {
            const auto keys = m_store.select<vd::DocumentKey>([](const vd::DocumentKey &k) {
                return k.document_key_document().document_id() == D::KeyringDocumentId;
            });
            ASSERT_FALSE(keys.empty());
            for (const vd::DocumentKey &key : keys)
                ASSERT_TRUE(m_store
                                .remove<vd::DocumentKey>(StandInStore::key(D::KeyringDocumentId,
                                                                           key.document_key_user().user_id()))
                                .done());
        }
    }

    // The list looks its To names up on its own, one at a time, from the
    // event loop; on a loaded machine that outlasts any fixed wait. They are
    // all in before the user acts: a look-up still going when the server
    // falls silent would be the list's own wait and box, not the save's.
    void awaitToNames()
    {
        const Clock::time_point until = Clock::now() + 60s;
        while (m_messageBrowser && m_messageBrowser->mainPane()->namesPending() && Clock::now() < until)
            QTest::qWait(10);
        ASSERT_TRUE(m_messageBrowser);
        ASSERT_FALSE(m_messageBrowser->mainPane()->namesPending());
    }

    // A permission of the sent message "Re: Welcome" ticked, as the user
    // ticks it in the message browser's list.
    // Toggles one permission of the message Re: Welcome, the first unless
    // named by its place.
    void tickWelcomeReply(const int permission = 0)
    {
        MessageBrowserMainPaneTreeWidget *list = m_messageBrowser->mainPane();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = list->topLevelItem(row);
            if (item->text(MessageBrowserMainPaneTreeWidget::SubjectColumn) != QStringLiteral("Re: Welcome"))
                continue;
            ASSERT_TRUE(item->child(0) && item->child(0)->child(permission));
            QTreeWidgetItem *leaf = item->child(0)->child(permission);
            leaf->setCheckState(0, leaf->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            list->setCurrentItem(leaf);
            emit list->itemClicked(leaf, 0);
            return;
        }
        ADD_FAILURE() << "no message Re: Welcome";
    }

    // The reply to the row's read listing, in place of its record, another
    // one of its kind: another document, message or group, or the keys of
    // another record for the same grantees.
    std::string anotherRecordsReply(const std::int32_t read, const std::int32_t record) const
    {
        switch (read) {
        case Opcode::SelectDocument: {
            vd::SelectDocumentReply reply;
            *reply.add_document() = *m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
            return reply.SerializeAsString();
        }
        case Opcode::SelectMessage: {
            vd::SelectMessageReply reply;
            *reply.add_message() = *m_store.find<vd::Message>(StandInStore::key(D::ForwardMessageId));
            return reply.SerializeAsString();
        }
        case Opcode::SelectUserGroup: {
            vd::SelectUserGroupReply reply;
            *reply.add_user_group() = *m_store.find<vd::UserGroup>(StandInStore::key(D::ReviewersGroupId));
            return reply.SerializeAsString();
        }
        case Opcode::SelectDocumentKey: {
            vd::SelectDocumentKeyReply reply;
            for (vd::DocumentKey key : m_store.select<vd::DocumentKey>([record](const vd::DocumentKey &k) {
                     return k.document_key_document().document_id() == record;
                 })) {
                key.mutable_document_key_document()->set_document_id(D::PlanDocumentId);
                *reply.add_document_key() = key;
            }
            return reply.SerializeAsString();
        }
        default: {
            vd::SelectFolderKeyReply reply;
            for (vd::FolderKey key : m_store.select<vd::FolderKey>([record](const vd::FolderKey &k) {
                     return k.folder_key_folder().folder_id() == record;
                 })) {
                key.mutable_folder_key_folder()->set_folder_id(D::ArchiveFolderId);
                *reply.add_folder_key() = key;
            }
            return reply.SerializeAsString();
        }
        }
    }

    // The reply of another select whose record carries the sought id, as
    // the row's read takes it: a record of its kind without what every
    // stored one holds (a name, a sender, an owner, a record and grantee).
    static std::string anotherTypesReply(const std::int32_t read, const std::int32_t record)
    {
        switch (read) {
        case Opcode::SelectDocument: {
            vd::SelectUserGroupReply reply;
            vd::UserGroup *group = reply.add_user_group();
            group->set_user_group_group_id(record);
            group->set_user_group_name("Plan");
            return reply.SerializeAsString();
        }
        case Opcode::SelectMessage: {
            vd::SelectMessageFolderReply reply;
            vd::MessageFolder *folder = reply.add_message_folder();
            folder->set_message_folder_id(record);
            folder->set_message_folder_name("Sent");
            return reply.SerializeAsString();
        }
        case Opcode::SelectUserGroup:
        case Opcode::SelectDocumentKey: {
            vd::SelectDocumentReply reply;
            vd::Document *document = reply.add_document();
            document->set_document_id(record);
            document->set_document_name("Another text");
            return reply.SerializeAsString();
        }
        default: {
            vd::SelectFolderReply reply;
            vd::Folder *folder = reply.add_folder();
            folder->set_folder_id(record);
            folder->set_folder_name("Notes");
            return reply.SerializeAsString();
        }
        }
    }

    // What the words name for the reply of another kind to a read: a folder
    // or a key of the other kind does not even parse as the reply asked for,
    // and is told as a reply that could not be read.
    static const char *anotherKindNamed(const std::int32_t read)
    {
        return read == Opcode::SelectMessage || read == Opcode::SelectUserGroup ? OtherKindNamed : nullptr;
    }

    // The reply of another select listing a whole stored record of another
    // kind that carries the sought id, which parses as the row's read takes
    // it: a message folder for a message, a user for a group, a folder for a
    // document, a key of the other kind for a key.
    std::string anotherKindsReply(const std::int32_t read, const std::int32_t record) const
    {
        switch (read) {
        case Opcode::SelectDocument: {
            vd::SelectFolderReply reply;
            vd::Folder *folder = reply.add_folder();
            *folder = *m_store.find<vd::Folder>(StandInStore::key(D::NotesFolderId));
            folder->set_folder_id(record);
            return reply.SerializeAsString();
        }
        case Opcode::SelectMessage: {
            vd::SelectMessageFolderReply reply;
            vd::MessageFolder *folder = reply.add_message_folder();
            *folder = *m_store.find<vd::MessageFolder>(StandInStore::key(D::SentFolderId));
            folder->set_message_folder_id(record);
            return reply.SerializeAsString();
        }
        case Opcode::SelectUserGroup: {
            vd::SelectUserReply reply;
            vd::User *user = reply.add_user();
            *user = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
            user->set_user_id(record);
            return reply.SerializeAsString();
        }
        case Opcode::SelectDocumentKey: {
            vd::SelectFolderKeyReply reply;
            for (vd::FolderKey key : m_store.select<vd::FolderKey>([](const vd::FolderKey &k) {
                     return k.folder_key_folder().folder_id() == D::KeyringFolderId;
                 })) {
                key.mutable_folder_key_folder()->set_folder_id(record);
                *reply.add_folder_key() = key;
            }
            return reply.SerializeAsString();
        }
        default: {
            vd::SelectDocumentKeyReply reply;
            for (vd::DocumentKey key : m_store.select<vd::DocumentKey>([](const vd::DocumentKey &k) {
                     return k.document_key_document().document_id() == D::KeyringDocumentId;
                 })) {
                key.mutable_document_key_document()->set_document_id(record);
                *reply.add_document_key() = key;
            }
            return reply.SerializeAsString();
        }
        }
    }

    // The record the read asks for as stored, less what every stored record
    // of its kind holds: a document without its name, a message without
    // its sender, one of a document's keys without its grantee.
    std::string lackingReply(const std::int32_t read, const std::int32_t record) const
    {
        switch (read) {
        case Opcode::SelectDocument: {
            vd::SelectDocumentReply reply;
            vd::Document *document = reply.add_document();
            *document = *m_store.find<vd::Document>(StandInStore::key(record));
            document->clear_document_name();
            return reply.SerializeAsString();
        }
        case Opcode::SelectMessage: {
            vd::SelectMessageReply reply;
            vd::Message *message = reply.add_message();
            *message = stored(record);
            message->clear_message_user_id();
            return reply.SerializeAsString();
        }
        default: {
            vd::SelectDocumentKeyReply reply;
            for (const vd::DocumentKey &key :
                 m_store.select<vd::DocumentKey>([record](const vd::DocumentKey &k) {
                     return k.document_key_document().document_id() == record;
                 }))
                *reply.add_document_key() = key;
            if (reply.document_key_size() > 0)
                reply.mutable_document_key(reply.document_key_size() - 1)->clear_document_key_user();
            return reply.SerializeAsString();
        }
        }
    }

    QPointer<DocumentBrowserView> m_browser;
    QPointer<DocumentEditorView> m_documentEditor;
    QPointer<MessageEditorView> m_messageEditor;
    QPointer<MessageBrowserView> m_messageBrowser;
    QPointer<UserGroupBrowserView> m_groups;
    QPointer<KeyringView> m_keyring;
    QString m_typedDescription;
    QString m_keptDescription;
    int m_edits = 0;
};

using T = WholeRecordSavesTest;

// The saves of a whole record, in the inventory's words.
const WholeRecordSave WholeRecordSaves[] = {
    {Opcode::SelectDocument, Opcode::Default, Opcode::UpdateDocument, "Save of the document editor",
     [](T &t) { t.openDocumentEditor(); },
     [](T &t) { T::typeInto(t.m_documentEditor->getEditor(), QStringLiteral(" Mine.")); }, nullptr,
     [](T &t) { t.m_documentEditor->saveDocument(); }, nullptr,
     [](T &t) { T::expectTextKept(t.m_documentEditor); },
     [](T &t) { ASSERT_TRUE(t.m_store.remove<vd::Document>(StandInStore::key(D::PlanDocumentId)).done()); },
     D::PlanDocumentId},
    {Opcode::SelectMessage, Opcode::Default, Opcode::UpdateMessage, "Save of the message editor",
     [](T &t) {
         t.m_messageEditor = t.open<MessageEditorView>(t.stored(D::BudgetReplyMessageId));
         ASSERT_TRUE(t.m_messageEditor);
     },
     [](T &t) { T::typeInto(t.m_messageEditor->getEditor(), QStringLiteral(" Mine.")); }, nullptr,
     [](T &t) { t.m_messageEditor->saveMessage(); }, nullptr,
     [](T &t) { T::expectTextKept(t.m_messageEditor); },
     [](T &t) {
         ASSERT_TRUE(t.m_store.remove<vd::Message>(StandInStore::key(D::BudgetReplyMessageId)).done());
     },
     D::BudgetReplyMessageId},
    {Opcode::SelectMessage, Opcode::Default, Opcode::UpdateMessage,
     "Save of a message in the message browser",
     [](T &t) {
         t.m_messageBrowser =
             t.openThroughConsole<MessageBrowserView>(QStringLiteral("messageBrowserAction"));
         ASSERT_TRUE(t.m_messageBrowser);
         QApplication::setActiveWindow(t.m_messageBrowser);
         // Every message, the sent ones among them.
         T::clickEntry(t.m_messageBrowser->sidePane(), QStringLiteral("Messages"));
         t.awaitToNames();
     },
     [](T &t) { t.tickWelcomeReply(); }, nullptr,
     [](T &t) { ASSERT_TRUE(WindowHarness(t.m_messageBrowser).trigger(QStringLiteral("saveAction"))); },
     nullptr,
     [](T &t) {
         ASSERT_TRUE(t.m_messageBrowser);
         EXPECT_TRUE(t.m_messageBrowser->mainPane()->isMessageModified());
     },
     [](T &t) { ASSERT_TRUE(t.m_store.remove<vd::Message>(StandInStore::key(D::ReplyMessageId)).done()); },
     D::ReplyMessageId},
    {Opcode::SelectUserGroup, Opcode::Default, Opcode::UpdateUserGroup, "Edit of a group in My Groups",
     [](T &t) {
         t.m_groups = t.openThroughConsole<UserGroupBrowserView>(QStringLiteral("userGroupBrowserAction"));
         ASSERT_TRUE(t.m_groups);
         T::clickEntry(t.m_groups->sidePane(), QStringLiteral("Friends"));
     },
     [](T &t) { t.m_typedDescription = QStringLiteral("Met at the choir, %1").arg(++t.m_edits); },
     [](T &t, ModalDialogHelper &helper) {
         helper.run(
             [&t](QWidget *modal) {
                 const QList<QLineEdit *> lines = modal->findChildren<QLineEdit *>();
                 ASSERT_EQ(lines.size(), 2);
                 lines[1]->setText(t.m_typedDescription);
             },
             QStringLiteral("describe the group"));
         helper.pressButton(QStringLiteral("OK"));
     },
     [](T &t) { ASSERT_TRUE(WindowHarness(t.m_groups).trigger(QStringLiteral("editUserGroupAction"))); },
     // The dialog comes back with what the user typed; she leaves it.
     [](T &t, ModalDialogHelper &helper) {
         helper.run(
             [&t](QWidget *modal) {
                 const QList<QLineEdit *> lines = modal->findChildren<QLineEdit *>();
                 ASSERT_EQ(lines.size(), 2);
                 t.m_keptDescription = lines[1]->text();
             },
             QStringLiteral("the dialog again"));
         helper.pressButton(QStringLiteral("Cancel"));
     },
     [](T &t) { EXPECT_EQ(t.m_keptDescription, t.m_typedDescription); }, [](T &t) { t.removeFriends(); },
     D::FriendsGroupId},
    {Opcode::SelectDocumentKey, Opcode::Default, Opcode::UpdateDocumentKey,
     "Save of a key in a document keyring", [](T &t) { t.openKeyring(false); },
     [](T &t) { t.tickFirstKey(); }, nullptr, [](T &t) { t.saveAllKeys(); }, nullptr,
     [](T &t) { t.expectKeysKept(); }, [](T &t) { t.removeFirstKey(false); }, D::KeyringDocumentId},
    {Opcode::SelectFolderKey, Opcode::Default, Opcode::UpdateFolderKey, "Save of a key in a folder keyring",
     [](T &t) { t.openKeyring(true); }, [](T &t) { t.tickFirstKey(); }, nullptr,
     [](T &t) { t.saveAllKeys(); }, nullptr, [](T &t) { t.expectKeysKept(); },
     [](T &t) { t.removeFirstKey(true); }, D::KeyringFolderId},
};

} // namespace

// Every whole-record save of the inventory has its row here.
TEST_F(WholeRecordSavesTest, EveryWholeRecordSaveOfTheInventoryIsGivenHere)
{
    std::set<std::string> given;
    for (const WholeRecordSave &save : WholeRecordSaves)
        given.insert(save.what);
    for (const requestinventory::Action *action = requestinventory::beginActions();
         action != requestinventory::endActions(); ++action) {
        const std::string name(action->name);
        if (name.rfind("Save of ", 0) == 0 || name.rfind("Edit of ", 0) == 0) {
            SCOPED_TRACE(name);
            const bool elsewhere = name == "Save of the user options" ||
                                   name == "Save of the modified messages of the message browser";
            EXPECT_TRUE(given.count(name) == 1 || elsewhere);
        }
    }
}

// The read fails in each way a listing can: one box says so, the write
// never goes out, and the edits stay; saving again once the server answers
// stores them.
TEST_F(WholeRecordSavesTest, AReadTheServerFailedWritesNothingTellsOnceAndKeepsTheEdits)
{
    const Watchdog watchdog(300s, "the whole-record saves whose read fails");
    for (const WholeRecordSave &save : WholeRecordSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            save.edit(*this);
            const std::size_t before = writes(save.write);
            failure.failNext(m_server, save.read);
            // A dialog comes back for another try only where one may help:
            // not before the user has logged on again.
            const bool dialogBack = save.after && !ForgetsSession(failure);
            ModalDialogHelper helper;
            if (save.ask)
                save.ask(*this, helper);
            helper.pressButton(QDialogButtonBox::Ok);
            if (dialogBack)
                save.after(*this, helper);
            save.give(*this);
            ASSERT_TRUE(helper.waitUntilDone());
            const QStringList told = boxes(helper);
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(ToldAsReadBeforeSave(told.front())) << told.front().toStdString();
            EXPECT_TRUE(told.front().contains(QString::fromLatin1(failure.told)))
                << told.front().toStdString();
            EXPECT_EQ(writes(save.write), before);
            if (dialogBack || !save.after)
                save.kept(*this);
            recoverFrom(failure);
            if (save.after)
                continue;
            // Another try, the server answering, stores the edits.
            save.give(*this);
            EXPECT_EQ(writes(save.write), before + 1);
        }
    }
}

// A record another client deleted since the window showed it is told as
// gone, and nothing is written.
TEST_F(WholeRecordSavesTest, ARecordGoneIsToldAsGoneAndNothingIsWritten)
{
    for (const WholeRecordSave &save : WholeRecordSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        save.edit(*this);
        save.remove(*this);
        const std::size_t before = writes(save.write);
        ModalDialogHelper helper;
        if (save.ask)
            save.ask(*this, helper);
        helper.pressButton(QDialogButtonBox::Ok);
        save.give(*this);
        ASSERT_TRUE(helper.waitUntilDone());
        const QStringList told = boxes(helper);
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.front().contains(QStringLiteral("no longer exists"))) << told.front().toStdString();
        EXPECT_EQ(writes(save.write), before);
    }
}

// Against a server that accepts and stays silent, the read and the write of
// one save hold the user one exchange wait, not one for each: the read that
// got no answer is the last request of the gesture, told once, as the save
// that wrote nothing.
TEST_F(WholeRecordSavesTest, ASaveAgainstASilentServerWaitsOnceAndTellsOnce)
{
    const Watchdog watchdog(300s, "the whole-record saves against a silent server");
    for (const WholeRecordSave &save : WholeRecordSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        save.edit(*this);
        ModalDialogHelper helper(10000);
        if (save.ask)
            save.ask(*this, helper);
        helper.pressButton(QDialogButtonBox::Ok);
        if (save.after)
            save.after(*this, helper);
        // What the window does on its own after the user's edit is done
        // before the server falls silent.
        QTest::qWait(500);
        silence();
        const std::size_t connections = m_server.connectionCount();
        const Clock::time_point silenced = Clock::now();
        save.give(*this);
        const auto took = Clock::now() - silenced;
        EXPECT_TRUE(helper.waitUntilDone(10000));
        QTest::qWait(300);
        const std::size_t asked = m_server.connectionCount() - connections;
        speak();
        EXPECT_LT(took, SilentWait * 3 / 2)
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        EXPECT_EQ(asked, 1U);
        const QStringList told = boxes(helper);
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.front().contains(QStringLiteral("could not be reached")))
            << told.front().toStdString();
        // The words speak of the save the stalled read stopped.
        EXPECT_TRUE(ToldAsReadBeforeSave(told.front())) << told.front().toStdString();
        save.kept(*this);
    }
}

// A read answered with what is not the record asked for (another record of
// its kind, or another select's record carrying the sought id) is a reply
// the server got wrong: it is told once as a list that could not be read,
// nothing is written over it, and the edits stay.
TEST_F(WholeRecordSavesTest, AReadOfAnotherRecordWritesNothingAndTellsOnce)
{
    const Watchdog watchdog(300s, "the whole-record saves whose read lists another record");
    const struct
    {
        const char *what;
        std::string (*reply)(const T &, const WholeRecordSave &);
        // What the words name as wrong; null where the reply does not parse.
        const char *(*named)(std::int32_t read);
    } answers[] = {
        {"another record of its kind",
         [](const T &t, const WholeRecordSave &save) {
             return t.anotherRecordsReply(save.read, save.record);
         },
         [](std::int32_t) -> const char * { return OtherRecordNamed; }},
        {"a record of another type",
         [](const T &, const WholeRecordSave &save) { return T::anotherTypesReply(save.read, save.record); },
         [](std::int32_t) -> const char * { return nullptr; }},
        {"a whole record of another kind",
         [](const T &t, const WholeRecordSave &save) { return t.anotherKindsReply(save.read, save.record); },
         T::anotherKindNamed},
    };
    for (const WholeRecordSave &save : WholeRecordSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        for (const auto &answer : answers) {
            SCOPED_TRACE(answer.what);
            save.edit(*this);
            const std::size_t before = writes(save.write);
            m_server.answerNext(save.read, {0, 0, answer.reply(*this, save)});
            ModalDialogHelper helper;
            if (save.ask)
                save.ask(*this, helper);
            helper.pressButton(QDialogButtonBox::Ok);
            if (save.after)
                save.after(*this, helper);
            save.give(*this);
            ASSERT_TRUE(helper.waitUntilDone());
            const QStringList told = boxes(helper);
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(ToldAsReadBeforeSave(told.front())) << told.front().toStdString();
            if (const char *named = answer.named(save.read)) {
                EXPECT_TRUE(told.front().contains(QLatin1String(named))) << told.front().toStdString();
                EXPECT_FALSE(told.front().contains(QLatin1String("try again"))) << told.front().toStdString();
            }
            EXPECT_EQ(writes(save.write), before);
            save.kept(*this);
            if (save.after)
                continue;
            // Another try, the server answering rightly, stores the edits.
            save.give(*this);
            EXPECT_EQ(writes(save.write), before + 1);
        }
    }
}

// A save the server refused with a SQLSTATE under the success pair is
// audited as the failure every window takes it for, in each row whose
// write is audited.
TEST_F(WholeRecordSavesTest, ARefusedSaveIsAuditedAsAFailure)
{
    ServiceRouter *router = auditEverything();
    ASSERT_TRUE(router);
    const ServerFailure *refusal = ReferencedRefusal();
    ASSERT_TRUE(refusal);
    int checked = 0;
    for (const WholeRecordSave &save : WholeRecordSaves) {
        const std::optional<common::Evcode> kind = common::auditKind(save.write);
        if (!kind)
            continue;
        SCOPED_TRACE(save.what);
        ++checked;
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        save.edit(*this);
        BusRecorder events;
        events.listenTo(router);
        refusal->failNext(m_server, save.write);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        save.give(*this);
        ASSERT_TRUE(helper.waitUntilDone());
        ExpectOneRefusalAudited(events, *kind);
    }
    EXPECT_EQ(checked, 3);
}

namespace {

// A save of a text no earlier version of which the server may keep: the
// document editor's and the message editor's, on a record whose text the
// test sets as another client saves it.
struct TextSave
{
    const char *what;
    std::int32_t write;
    Step open;
    std::function<QTextEdit *(T &)> editor;
    std::function<std::string(T &)> storedText;
    std::function<void(T &, const std::string &)> saveElsewhere;
    // The text of the last write that went out.
    std::function<std::string(T &)> lastSent;
};

const TextSave TextSaves[] = {
    {"the document editor", Opcode::UpdateDocument, [](T &t) { t.openDocumentEditor(); },
     [](T &t) -> QTextEdit * { return t.m_documentEditor->getEditor(); },
     [](T &t) { return t.m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId))->document_body(); },
     [](T &t, const std::string &text) {
         vd::Document changed;
         changed.set_document_id(D::PlanDocumentId);
         changed.set_document_body(text);
         ASSERT_TRUE(t.m_store.amend(changed).done());
     },
     [](T &t) {
         return t.sent<vd::UpdateDocumentRequest>(Opcode::UpdateDocument).back().document().document_body();
     }},
    {"the message editor", Opcode::UpdateMessage,
     [](T &t) {
         t.m_messageEditor = t.open<MessageEditorView>(t.stored(D::BudgetReplyMessageId));
         ASSERT_TRUE(t.m_messageEditor);
     },
     [](T &t) -> QTextEdit * { return t.m_messageEditor->getEditor(); },
     [](T &t) { return t.stored(D::BudgetReplyMessageId).message_body(); },
     [](T &t, const std::string &text) {
         vd::Message changed = t.stored(D::BudgetReplyMessageId);
         changed.set_message_body(text);
         ASSERT_TRUE(t.m_store.update(changed).done());
     },
     [](T &t) {
         return t.sent<vd::UpdateMessageRequest>(Opcode::UpdateMessage).back().message().message_body();
     }},
};

void Save(T &t, const TextSave &save)
{
    if (save.write == Opcode::UpdateDocument)
        t.m_documentEditor->saveDocument();
    else
        t.m_messageEditor->saveMessage();
}

// The user types " First." and saves; the server stores it, but its answer
// is lost on the way, which the window tells.
void SaveStoredButUnanswered(T &t, const TextSave &save)
{
    T::typeInto(save.editor(t), QStringLiteral(" First."));
    t.m_server.hangUpNext(save.write);
    ModalDialogHelper lost;
    lost.pressButton(QDialogButtonBox::Ok);
    Save(t, save);
    ASSERT_TRUE(lost.waitUntilDone());
    ASSERT_EQ(T::boxes(lost).size(), 1);
    EXPECT_TRUE(T::boxes(lost).front().contains(QStringLiteral("could not be reached")));
    save.saveElsewhere(t, save.lastSent(t));
}

} // namespace

// Another client saved a text of its own since the window read it: the user
// is asked before hers is written over it, and told afterwards what became
// of both. No writes nothing and keeps her text; Yes writes it.
TEST_F(WholeRecordSavesTest, ATextSavedElsewhereIsWrittenOverOnlyWhenTheUserSaysSo)
{
    for (const TextSave &save : TextSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        const struct
        {
            QDialogButtonBox::StandardButton answer;
            bool written;
            const char *told; // the box after the answer
        } answers[] = {
            {QDialogButtonBox::No, false, "Nothing was saved"},
            {QDialogButtonBox::Yes, true, "is saved"},
        };
        int round = 0;
        for (const auto &a : answers) {
            SCOPED_TRACE(a.written ? "yes" : "no");
            T::typeInto(save.editor(*this), QStringLiteral(" Mine."));
            const std::string theirs = "<p>Theirs, " + std::to_string(++round) + ".</p>";
            save.saveElsewhere(*this, theirs);
            const std::size_t before = writes(save.write);
            ModalDialogHelper helper;
            helper.pressButton(a.answer).pressButton(QDialogButtonBox::Ok);
            Save(*this, save);
            ASSERT_TRUE(helper.waitUntilDone());
            const QStringList told = boxes(helper);
            ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told[0].contains(QStringLiteral("was saved elsewhere"))) << told[0].toStdString();
            EXPECT_TRUE(told[1].contains(QString::fromLatin1(a.told))) << told[1].toStdString();
            EXPECT_EQ(writes(save.write), before + (a.written ? 1 : 0));
            EXPECT_EQ(save.storedText(*this) == theirs, !a.written);
            EXPECT_EQ(save.editor(*this)->document()->isModified(), !a.written);
            EXPECT_TRUE(save.editor(*this)->toPlainText().endsWith(QStringLiteral(" Mine.")));
        }
    }
}

// A save whose answer was lost on the way may have been stored: the text the
// window sent is its own, and the next save writes over it without asking.
TEST_F(WholeRecordSavesTest, ASaveWhoseAnswerWasLostIsNotTakenForAnotherClients)
{
    for (const TextSave &save : TextSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        SaveStoredButUnanswered(*this, save);
        if (testing::Test::HasFatalFailure())
            return;

        T::typeInto(save.editor(*this), QStringLiteral(" Second."));
        const std::size_t before = writes(save.write);
        // No box: a question would be a box no step answers.
        Save(*this, save);
        EXPECT_EQ(writes(save.write), before + 1);
        EXPECT_NE(save.storedText(*this).find("Second."), std::string::npos);
        EXPECT_FALSE(save.editor(*this)->document()->isModified());
    }
}

// At log-off the editor's close question saves; the user answers No to
// writing over a text saved elsewhere, so the editor stays open with her
// text, and the log-off says it stopped rather than leaving her half logged
// off without a word.
TEST_F(WholeRecordSavesTest, ALogOffStoppedByTheQuestionOfATextSavedElsewhereSaysSo)
{
    const TextSave &save = TextSaves[0];
    save.open(*this);
    ASSERT_TRUE(m_documentEditor);
    m_console->show();
    T::typeInto(save.editor(*this), QStringLiteral(" Mine."));
    save.saveElsewhere(*this, "<p>Theirs.</p>");
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Yes)
        .pressButton(QDialogButtonBox::Save)
        .pressButton(QDialogButtonBox::No)
        .pressButton(QDialogButtonBox::Ok)
        .pressButton(QDialogButtonBox::Ok);
    EXPECT_FALSE(m_console->logOff());
    ASSERT_TRUE(helper.waitUntilDone());
    const QStringList told = boxes(helper);
    ASSERT_EQ(told.size(), 5) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[2].contains(QStringLiteral("was saved elsewhere"))) << told[2].toStdString();
    EXPECT_TRUE(told[3].contains(QStringLiteral("Nothing was saved"))) << told[3].toStdString();
    EXPECT_TRUE(told[4].contains(QStringLiteral("still logged on"))) << told[4].toStdString();
    EXPECT_TRUE(told[4].contains(QStringLiteral("Plan"))) << told[4].toStdString();
    ASSERT_TRUE(m_documentEditor);
    EXPECT_TRUE(m_documentEditor->isVisible());
    EXPECT_TRUE(m_documentEditor->getEditor()->document()->isModified());
    EXPECT_EQ(save.storedText(*this), "<p>Theirs.</p>");
    EXPECT_TRUE(m_console->isVisible());
}

// The user saves " First."; the answer is lost though the server stored it,
// and she takes it back with one Undo. The window does not read as saved:
// closing asks, and its Save leaves on the server the text it shows.
TEST_F(WholeRecordSavesTest, AnUndoBackToTheFirstTextAfterALostAnswerIsStillToSave)
{
    for (const TextSave &save : TextSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        QPointer<QTextEdit> editor = save.editor(*this);
        const QString first = editor->toPlainText();
        SaveStoredButUnanswered(*this, save);
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_NE(save.storedText(*this).find("First."), std::string::npos);
        editor->undo();
        ASSERT_EQ(editor->toPlainText(), first);
        EXPECT_TRUE(editor->document()->isModified());

        const std::size_t before = writes(save.write);
        ModalDialogHelper closing;
        closing.pressButton(QDialogButtonBox::Save);
        editor->window()->close();
        ASSERT_TRUE(closing.waitUntilDone());
        const QStringList told = boxes(closing);
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.front().contains(QStringLiteral("Do you want to save")))
            << told.front().toStdString();
        EXPECT_EQ(writes(save.write), before + 1);
        EXPECT_EQ(save.storedText(*this).find("First."), std::string::npos) << save.storedText(*this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(editor);
    }
}

// After a lost answer whose text the server stored, the next save is lost
// too, or refused: neither is a text saved elsewhere. The window's next
// save asks nothing about its own text and writes what it shows.
TEST_F(WholeRecordSavesTest, ALostAnswerAndThenAnotherLostOrRefusedSaveAskNothingOfTheWindowsOwnText)
{
    const struct
    {
        const char *what;
        void (*failNext)(T &, std::int32_t write);
        const char *told;
    } seconds[] = {
        {"lost", [](T &t, std::int32_t write) { t.m_server.hangUpNext(write); }, "could not be reached"},
        {"refused",
         [](T &t, std::int32_t write) {
             vd::UpdateDocumentReply refused; // its fields are those of every update reply
             refused.mutable_sql_diag_rec()->set_sqlc(sqlstate::UniqueViolation);
             t.m_server.answerNext(write, {0, 0, refused.SerializeAsString()});
         },
         "SQLSTATE 23505"},
    };
    for (const TextSave &save : TextSaves) {
        SCOPED_TRACE(save.what);
        for (const auto &second : seconds) {
            SCOPED_TRACE(second.what);
            save.open(*this);
            if (testing::Test::HasFatalFailure())
                return;
            SaveStoredButUnanswered(*this, save);
            if (testing::Test::HasFatalFailure())
                return;
            T::typeInto(save.editor(*this), QStringLiteral(" Second."));
            second.failNext(*this, save.write);
            ModalDialogHelper failed;
            failed.pressButton(QDialogButtonBox::Ok);
            Save(*this, save);
            ASSERT_TRUE(failed.waitUntilDone());
            ASSERT_EQ(boxes(failed).size(), 1);
            EXPECT_TRUE(boxes(failed).front().contains(QString::fromLatin1(second.told)))
                << boxes(failed).front().toStdString();
            ASSERT_NE(save.storedText(*this).find("First."), std::string::npos);

            T::typeInto(save.editor(*this), QStringLiteral(" Third."));
            const std::size_t before = writes(save.write);
            // No box: a question would be a box no step answers.
            Save(*this, save);
            EXPECT_EQ(writes(save.write), before + 1);
            EXPECT_NE(save.storedText(*this).find("Third."), std::string::npos) << save.storedText(*this);
            EXPECT_FALSE(save.editor(*this)->document()->isModified());
            // The window is opened again for the next round.
            save.editor(*this)->document()->setModified(false);
            save.editor(*this)->window()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The message browser: permissions ticked and saved, each answer lost, the
// server holding the first change only, and every tick taken back. Any of
// the changes sent may be what the server holds: the message is still to
// save, and Save leaves the permissions as shown.
TEST_F(WholeRecordSavesTest, TicksTakenBackAfterLostAnswersAreStillToSave)
{
    const WholeRecordSave &save = WholeRecordSaves[2];
    ASSERT_EQ(save.write, Opcode::UpdateMessage);
    save.open(*this);
    ASSERT_TRUE(m_messageBrowser);
    const std::uint32_t first = stored(D::ReplyMessageId).message_security_descriptor().permissions();
    const struct
    {
        const char *what;
        // The permissions toggled before each save whose answer is lost.
        std::vector<std::vector<int>> lost;
        // The permissions toggled then, which take every tick back.
        std::vector<int> back;
    } cases[] = {
        {"one lost answer", {{0}}, {0}},
        {"two lost answers", {{0}, {0, 1}}, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t round = 0; round < c.lost.size(); ++round) {
            for (const int permission : c.lost[round])
                tickWelcomeReply(permission);
            m_server.hangUpNext(save.write);
            ModalDialogHelper lost;
            lost.pressButton(QDialogButtonBox::Ok);
            save.give(*this);
            ASSERT_TRUE(lost.waitUntilDone());
            ASSERT_EQ(boxes(lost).size(), 1);
            if (round != 0)
                continue;
            // The server stored the first change.
            vd::Message ticked = stored(D::ReplyMessageId);
            *ticked.mutable_message_security_descriptor() =
                sent<vd::UpdateMessageRequest>(Opcode::UpdateMessage)
                    .back()
                    .message()
                    .message_security_descriptor();
            ASSERT_TRUE(m_store.update(ticked).done());
            ASSERT_NE(stored(D::ReplyMessageId).message_security_descriptor().permissions(), first);
        }

        for (const int permission : c.back)
            tickWelcomeReply(permission);
        EXPECT_TRUE(m_messageBrowser->mainPane()->isMessageModified());
        const std::size_t before = writes(save.write);
        save.give(*this);
        EXPECT_EQ(writes(save.write), before + 1);
        EXPECT_EQ(stored(D::ReplyMessageId).message_security_descriptor().permissions(), first);
        EXPECT_FALSE(m_messageBrowser->mainPane()->isMessageModified());
    }
}

// A change and the change that takes it back, each answer lost on the way,
// the server holding the first: either may be what the server holds, so a
// keyring is still to save, and the next save of each window leaves on the
// server what it shows.
TEST_F(WholeRecordSavesTest, AChangeTakenBackAfterTwoLostAnswersIsWrittenAsShown)
{
    const Watchdog watchdog(300s, "changes taken back after lost answers");
    const auto group = [this] { return *m_store.find<vd::UserGroup>(StandInStore::key(D::FriendsGroupId)); };
    // What the changes touch, as the server holds it.
    const auto held = [&](const std::int32_t write) {
        std::string held;
        if (write == Opcode::UpdateUserGroup)
            return group().user_group_description();
        if (write == Opcode::UpdateDocumentKey) {
            for (const vd::DocumentKey &key : m_store.select<vd::DocumentKey>([](const vd::DocumentKey &k) {
                     return k.document_key_document().document_id() == D::KeyringDocumentId;
                 }))
                held += key.document_key_security_descriptor().SerializeAsString();
            return held;
        }
        for (const vd::FolderKey &key : m_store.select<vd::FolderKey>([](const vd::FolderKey &k) {
                 return k.folder_key_folder().folder_id() == D::KeyringFolderId;
             }))
            held += key.folder_key_security_descriptor().SerializeAsString();
        return held;
    };
    // The server stores the change whose answer it lost.
    const auto storeSent = [&](const std::int32_t write) {
        if (write == Opcode::UpdateUserGroup) {
            vd::UserGroup stored = group();
            stored.set_user_group_description(
                sent<vd::UpdateUserGroupRequest>(write).back().user_group().user_group_description());
            return m_store.update(stored).done();
        }
        if (write == Opcode::UpdateDocumentKey)
            return m_store.update(sent<vd::UpdateDocumentKeyRequest>(write).back().document_key()).done();
        return m_store.update(sent<vd::UpdateFolderKeyRequest>(write).back().folder_key()).done();
    };
    for (const WholeRecordSave &save : WholeRecordSaves) {
        if (save.write != Opcode::UpdateUserGroup && save.write != Opcode::UpdateDocumentKey &&
            save.write != Opcode::UpdateFolderKey)
            continue;
        SCOPED_TRACE(save.what);
        const bool groups = save.write == Opcode::UpdateUserGroup;
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        const std::string first = held(save.write);
        const QString firstDescription = QString::fromStdString(group().user_group_description());
        for (int round = 0; round < 2; ++round) {
            // A tick, then the same tick again; a description, then the
            // one the group had.
            if (groups)
                m_typedDescription = round == 0 ? QStringLiteral("Met at the choir") : firstDescription;
            else
                tickFirstKey();
            m_server.hangUpNext(save.write);
            ModalDialogHelper lost;
            if (save.ask)
                save.ask(*this, lost);
            lost.pressButton(QDialogButtonBox::Ok);
            if (save.after)
                save.after(*this, lost);
            save.give(*this);
            ASSERT_TRUE(lost.waitUntilDone());
            ASSERT_EQ(boxes(lost).size(), 1);
            EXPECT_TRUE(boxes(lost).front().contains(QStringLiteral("could not be reached")));
            if (round == 0) {
                ASSERT_TRUE(storeSent(save.write));
            }
        }
        ASSERT_NE(held(save.write), first);
        if (!groups) {
            EXPECT_TRUE(m_keyring->isModified());
        }
        const std::size_t before = writes(save.write);
        ModalDialogHelper helper;
        if (save.ask)
            save.ask(*this, helper);
        save.give(*this);
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(writes(save.write), before + 1);
        EXPECT_EQ(held(save.write), first);
        if (!groups) {
            EXPECT_FALSE(m_keyring->isModified());
        }
    }
}

// The user saves " First."; the answer is lost though the server stored it.
// She deletes it and saves again: the server ends without it, as the window
// shows, and the window is marked saved only then.
TEST_F(WholeRecordSavesTest, ATextRemovedAfterALostAnswerIsStoredAsShown)
{
    for (const TextSave &save : TextSaves) {
        SCOPED_TRACE(save.what);
        save.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        QTextEdit *editor = save.editor(*this);
        // A save answered first: the window's last saved text is its own.
        T::typeInto(editor, QStringLiteral(" Mine."));
        Save(*this, save);
        ASSERT_FALSE(editor->document()->isModified());
        SaveStoredButUnanswered(*this, save);
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_NE(save.storedText(*this).find("First."), std::string::npos);

        editor->moveCursor(QTextCursor::End);
        for (int i = 0; i < QStringLiteral(" First.").size(); ++i)
            QTest::keyClick(editor, Qt::Key_Backspace);
        ASSERT_FALSE(editor->toPlainText().contains(QStringLiteral("First.")));
        const std::size_t before = writes(save.write);
        // A box would be one no step answers: the stored text is the
        // window's own.
        Save(*this, save);
        EXPECT_EQ(writes(save.write), before + 1);
        EXPECT_EQ(save.storedText(*this).find("First."), std::string::npos) << save.storedText(*this);
        EXPECT_FALSE(editor->document()->isModified());
    }
}

// Another client saves a new body; the user changes only the subject, which
// rightly keeps that body. The editor does not take the other text for its
// own, nor mark its older one as saved: the next body save asks, and No
// loses neither text.
TEST_F(WholeRecordSavesTest, ASubjectSaveAfterAnotherClientsTextLeavesTheNextBodySaveAsking)
{
    const TextSave &save = TextSaves[1];
    save.open(*this);
    ASSERT_TRUE(m_messageEditor);
    const std::string theirs = "<p>Theirs.</p>";
    save.saveElsewhere(*this, theirs);

    ModalDialogHelper subject;
    subject.run(
        [](QWidget *modal) {
            auto *line = modal->findChild<QLineEdit *>();
            ASSERT_TRUE(line);
            line->setText(QStringLiteral("New subject"));
        },
        QStringLiteral("type the subject"));
    subject.pressButton(QDialogButtonBox::Ok);
    m_messageEditor->editSubject();
    ASSERT_TRUE(subject.waitUntilDone());
    EXPECT_TRUE(boxes(subject).isEmpty()) << boxes(subject).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(D::BudgetReplyMessageId).message_subject(), "New subject");
    EXPECT_EQ(save.storedText(*this), theirs);
    // What the window shows is not what the server holds.
    EXPECT_TRUE(m_messageEditor->getEditor()->document()->isModified());

    T::typeInto(save.editor(*this), QStringLiteral(" Mine."));
    const std::size_t before = writes(save.write);
    ModalDialogHelper body;
    body.pressButton(QDialogButtonBox::No).pressButton(QDialogButtonBox::Ok);
    Save(*this, save);
    ASSERT_TRUE(body.waitUntilDone());
    const QStringList told = boxes(body);
    ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("was saved elsewhere"))) << told[0].toStdString();
    EXPECT_TRUE(told[1].contains(QStringLiteral("Nothing was saved"))) << told[1].toStdString();
    EXPECT_EQ(writes(save.write), before);
    EXPECT_EQ(save.storedText(*this), theirs);
    EXPECT_TRUE(m_messageEditor->getEditor()->document()->isModified());
    EXPECT_TRUE(m_messageEditor->getEditor()->toPlainText().endsWith(QStringLiteral(" Mine.")));
}

// The document editor's save refused as a duplicate name is told once, in
// the editor the user saved from, though a browser is open too.
TEST_F(WholeRecordSavesTest, ASaveRefusedAsADuplicateIsToldOnce)
{
    const WholeRecordSave &save = WholeRecordSaves[0];
    save.open(*this);
    ASSERT_TRUE(m_browser && m_documentEditor);
    save.edit(*this);
    vd::UpdateDocumentReply refused;
    refused.mutable_sql_diag_rec()->set_sqlc(sqlstate::UniqueViolation);
    m_server.answerNext(save.write, {0, 0, refused.SerializeAsString()});
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    save.give(*this);
    ASSERT_TRUE(helper.waitUntilDone());
    // A second box would be one no step answers.
    QTest::qWait(200);
    const QStringList told = boxes(helper);
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told.front().contains(QStringLiteral("SQLSTATE 23505"))) << told.front().toStdString();
    save.kept(*this);
}

namespace {

// A read whose reply a window shows, as a user makes it: `open` readies
// what the gesture is given in, `give` makes the read, `shown` tells whether
// anything of its reply is on screen, `close` ends what it opened.
struct ShownRead
{
    const char *what;
    std::int32_t read;
    // The id the read asks for: the record's, or the keyring's record's.
    std::int32_t (*record)(const T &);
    Step open;
    Step give;
    std::function<bool(T &)> shown;
    Step close;
    // Told in the words of an opening, not those of a listing.
    bool opening;
    // The read names its record by id, so that another record of its kind
    // can be told from it; a chain's messages are read by their chain.
    bool byId;
    // Told where the reply would show, not in a box.
    bool toldInPlace;
};

MessageEditorView *budgetReplyEditor()
{
    return T::windowOf<MessageEditorView>(D::BudgetReplyMessageId);
}

QString welcomeChain()
{
    MessageReaderView *reader = T::windowOf<MessageReaderView>(D::WelcomeMessageId);
    auto *chain = reader ? reader->findChild<QTextEdit *>(QStringLiteral("messageChainView")) : nullptr;
    return chain ? chain->toPlainText() : QString();
}

const ShownRead ShownReads[] = {
    {"the document editor opening a document from the browser", Opcode::SelectDocument,
     [](const T &) { return D::PlanDocumentId; }, [](T &t) { ASSERT_TRUE(t.browser()); },
     [](T &t) {
         vd::Document plan;
         plan.set_document_id(D::PlanDocumentId);
         t.m_browser->openDocument(plan);
     },
     [](T &) { return !T::visibleWindows<DocumentEditorView>().empty(); },
     [](T &) {
         for (DocumentEditorView *editor : T::visibleWindows<DocumentEditorView>())
             editor->close();
     },
     true, true, false},
    {"the message editor's chain of the message it answers", Opcode::SelectMessage,
     [](const T &t) { return t.stored(D::BudgetReplyMessageId).message_parent_id(); }, nullptr,
     [](T &t) { t.m_messageEditor = t.open<MessageEditorView>(t.stored(D::BudgetReplyMessageId)); },
     [](T &) {
         MessageEditorView *editor = budgetReplyEditor();
         auto *chain = editor ? editor->findChild<QTextEdit *>(QStringLiteral("messageChainView")) : nullptr;
         return chain && !chain->toPlainText().isEmpty();
     },
     [](T &) {
         if (MessageEditorView *editor = budgetReplyEditor())
             editor->close();
     },
     false, true, false},
    {"the message reader's chain", Opcode::SelectMessage, [](const T &) { return D::WelcomeMessageId; },
     nullptr, [](T &t) { t.open<MessageReaderView>(t.stored(D::WelcomeMessageId, D::JaneId)); },
     // The message's own text heads the chain: what follows it is the
     // chain read, or the words that say it could not be.
     [](T &) {
         const QString chain = welcomeChain();
         return chain.contains(QStringLiteral("Two documents for you.")) && !ToldAsListing(chain);
     },
     [](T &) {
         if (MessageReaderView *reader = T::windowOf<MessageReaderView>(D::WelcomeMessageId))
             reader->close();
     },
     false, false, true},
    {"the keyring of a document", Opcode::SelectDocumentKey, [](const T &) { return D::KeyringDocumentId; },
     [](T &t) { ASSERT_TRUE(t.browser()); },
     [](T &t) {
         EXPECT_TRUE(T::openKeyringFrom(t.m_browser, {QStringLiteral("Projects"), QStringLiteral("Budget")}));
     },
     [](T &) { return !T::visibleWindows<KeyringView>().empty(); },
     [](T &) {
         for (KeyringView *keyring : T::visibleWindows<KeyringView>())
             T::closeDiscarding(keyring);
     },
     false, true, false},
};

} // namespace

// A read a window shows, answered with what is not the record asked for
// (another record of its kind, a key of another record, another select's
// record carrying the sought id, or the record without what every stored
// one of its kind holds), shows nothing of it and is told once (the reader's
// chain where it would show); the same gesture answered rightly shows the
// record.
TEST_F(WholeRecordSavesTest, AShownReadOfAnotherRecordShowsNothingAndTellsOnce)
{
    const Watchdog watchdog(300s, "the shown reads whose reply is another record");
    const struct
    {
        const char *what;
        std::string (*reply)(const T &, std::int32_t read, std::int32_t record);
        // What the words name as wrong; null where the reply does not parse.
        const char *(*named)(std::int32_t read);
    } answers[] = {
        {"another record of its kind",
         [](const T &t, std::int32_t read, std::int32_t record) {
             return t.anotherRecordsReply(read, record);
         },
         [](std::int32_t) -> const char * { return OtherRecordNamed; }},
        {"a record of another type",
         [](const T &, std::int32_t read, std::int32_t record) { return T::anotherTypesReply(read, record); },
         [](std::int32_t) -> const char * { return nullptr; }},
        {"the record without what its kind holds",
         [](const T &t, std::int32_t read, std::int32_t record) { return t.lackingReply(read, record); },
         [](std::int32_t) -> const char * { return OtherKindNamed; }},
        {"a whole record of another kind",
         [](const T &t, std::int32_t read, std::int32_t record) { return t.anotherKindsReply(read, record); },
         T::anotherKindNamed},
    };
    for (const ShownRead &row : ShownReads) {
        SCOPED_TRACE(row.what);
        if (row.open)
            row.open(*this);
        if (testing::Test::HasFatalFailure())
            return;
        for (const auto &answer : answers) {
            if (!row.byId && answer.reply == answers[0].reply)
                continue;
            SCOPED_TRACE(answer.what);
            m_server.answerNext(row.read, {0, 0, answer.reply(*this, row.read, row.record(*this))});
            ModalDialogHelper helper;
            if (!row.toldInPlace)
                helper.pressButton(QDialogButtonBox::Ok);
            row.give(*this);
            ASSERT_TRUE(helper.waitUntilDone());
            QStringList told = boxes(helper);
            if (row.toldInPlace) {
                EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
                told = QStringList{welcomeChain()};
            }
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(row.opening ? ToldAsOpening(told.front()) : ToldAsListing(told.front()))
                << told.front().toStdString();
            if (const char *named = answer.named(row.read)) {
                EXPECT_TRUE(told.front().contains(QLatin1String(named))) << told.front().toStdString();
                EXPECT_FALSE(told.front().contains(QLatin1String("try again"))) << told.front().toStdString();
            }
            EXPECT_FALSE(row.shown(*this));
            row.close(*this);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        row.give(*this);
        EXPECT_TRUE(row.shown(*this));
        row.close(*this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A keyring lists the keys of its own record only: a listing that holds a
// key of another record is not shown as this record's keys, whatever the
// other keys are.
TEST_F(WholeRecordSavesTest, AKeyringListingAKeyOfAnotherRecordShowsNone)
{
    ASSERT_TRUE(browser());
    vd::SelectDocumentKeyReply reply;
    for (const vd::DocumentKey &key : m_store.select<vd::DocumentKey>([](const vd::DocumentKey &k) {
             return k.document_key_document().document_id() == D::KeyringDocumentId;
         }))
        *reply.add_document_key() = key;
    ASSERT_GT(reply.document_key_size(), 0);
    vd::DocumentKey stray = reply.document_key(0);
    stray.mutable_document_key_document()->set_document_id(D::PlanDocumentId);
    *reply.add_document_key() = stray;
    m_server.answerNext(Opcode::SelectDocumentKey, {0, 0, reply.SerializeAsString()});
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    EXPECT_TRUE(openKeyringFrom(m_browser, {QStringLiteral("Projects"), QStringLiteral("Budget")}));
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(boxes(helper).size(), 1);
    EXPECT_TRUE(ToldAsListing(boxes(helper).front())) << boxes(helper).front().toStdString();
    EXPECT_TRUE(visibleWindows<KeyringView>().empty());
}

// An insert or a delete the server refused with a SQLSTATE under the
// success pair is audited as the failure every window takes it for.
TEST_F(WholeRecordSavesTest, ARefusedInsertOrDeleteIsAuditedAsAFailure)
{
    ServiceRouter *router = auditEverything();
    ASSERT_TRUE(router);
    const ServerFailure *refusal = ReferencedRefusal();
    ASSERT_TRUE(refusal);
    const auto folderNamed = [](const char *name) {
        vd::InsertFolderRequest request;
        request.mutable_folder()->set_folder_name(name);
        request.mutable_folder()->set_folder_parent_id(D::ProjectsFolderId);
        return request.SerializeAsString();
    };
    const struct
    {
        const char *what;
        std::int32_t major;
        std::string request;
    } changes[] = {
        {"a folder inserted", Opcode::InsertFolder, folderNamed("Minutes")},
        {"a document inserted", Opcode::InsertDocument,
         [] {
             vd::InsertDocumentRequest request;
             request.mutable_document()->set_document_name("Minutes");
             request.mutable_document()->set_document_folder_id(D::ProjectsFolderId);
             return request.SerializeAsString();
         }()},
        {"a document deleted", Opcode::DeleteDocument,
         [] {
             vd::DeleteDocumentRequest request;
             request.set_document_id(D::IdeasDocumentId);
             request.set_document_name("Ideas");
             return request.SerializeAsString();
         }()},
        {"a folder deleted", Opcode::DeleteFolder,
         [] {
             vd::DeleteFolderRequest request;
             request.set_folder_id(D::ArchiveFolderId);
             request.set_folder_name("Archive");
             return request.SerializeAsString();
         }()},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.what);
        const std::optional<common::Evcode> kind = common::auditKind(change.major);
        ASSERT_TRUE(kind);
        BusRecorder events;
        events.listenTo(router);
        refusal->failNext(m_server, change.major);
        emit m_otherWindow.deliverRequest(change.major, Opcode::Default, change.request);
        ExpectOneRefusalAudited(events, *kind);
    }
}
