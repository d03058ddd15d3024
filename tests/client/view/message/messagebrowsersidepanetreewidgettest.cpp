// The message folder pane: its root and folder items, what a click and the
// window's actions raise, the folder items the window adds, renames and
// removes, and which drops of a message it takes.
#include <QIcon>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "core/lib/registry.h"
#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "messagetestdata.h"
#include "product/client/view/message/messagebrowsersidepanetreewidget.h"
#include "schema/metatypes.h"
#include "support/client/clienttest.h"

namespace {

// The four ids are all different, so a mix-up shows as a wrong number: user 42 owns the folders,
// folder 200 is the root, and 201 and 202 hang below it with 200 as their parent id.
constexpr int SidePaneMe = 42;
constexpr int RootFolderId = 200;
constexpr int InboxId = 201;
constexpr int SentId = 202;

// The parent id decides whether the pane lists the record: with parent 200 it becomes a child of
// the root item, while folder(300, InboxId, "Nested") is left out. The owner is SidePaneMe in
// every record made here.
vuka::data::MessageFolder folder(int id, int parentId, const char *name)
{
    vuka::data::MessageFolder record;
    record.set_message_folder_id(id);
    record.set_message_folder_user_id(SidePaneMe);
    record.set_message_folder_parent_id(parentId);
    record.set_message_folder_name(name);
    return record;
}

// Reads back the record kept in column 0. The item must not be null; one that carries no such
// record gives a default-constructed folder, so a missing record fails the id checks instead of
// crashing.
vuka::data::MessageFolder folderOf(const QTreeWidgetItem *item)
{
    return item->data(0, ItemRole::MessageFolder).value<vuka::data::MessageFolder>();
}

// The pane with its drop handler open to the test.
class SidePane : public MessageBrowserSidePaneTreeWidget
{
public:
    using MessageBrowserSidePaneTreeWidget::dropEvent;
    using MessageBrowserSidePaneTreeWidget::MessageBrowserSidePaneTreeWidget;
};

// Each test starts from one top-level item with Inbox at child 0 and Sent at child 1. The pane is
// really shown, because the tests aim clicks and drops at the rectangles its items take on the
// screen.
class MessageBrowserSidePaneTreeWidgetTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        vuka::data::User me;
        me.set_user_id(SidePaneMe);
        me.set_user_message_folder_id(RootFolderId);
        // The user is registered before the pane is built. The constructor gets only a null
        // parent, yet the root item must carry user id 42 and folder id 200, so the registry is
        // where the pane learns both.
        Registry::instance().setUser(me);
        m_pane = std::make_unique<SidePane>(nullptr);
        m_pane->addMessageFolderItem(folder(InboxId, RootFolderId, "Inbox"));
        m_pane->addMessageFolderItem(folder(SentId, RootFolderId, "Sent"));
        m_pane->resize(300, 300);
        m_pane->showPane();
        // Item rectangles and mouse events need a window that is laid out and exposed. When it
        // does not come up, the fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pane.get()));
    }

    QTreeWidgetItem *root() const { return m_pane->topLevelItem(0); }
    // The index follows the order of adding and is looked up anew on each call, so it shifts with
    // removals. Once Sent is gone, item(1) is null.
    QTreeWidgetItem *item(int child) const { return root()->child(child); }
    // The centre is in viewport coordinates, so clicks go to viewport() and not to the pane
    // itself. An item under a collapsed parent has no rectangle to aim at, and the root must be
    // expanded before its children are used.
    QPoint pointOf(const QTreeWidgetItem *item) const { return m_pane->visualItemRect(item).center(); }

    // Built with a null parent, so the fixture is the one owner and no Qt parent deletes the pane
    // a second time.
    std::unique_ptr<SidePane> m_pane;
};

TEST_F(MessageBrowserSidePaneTreeWidgetTest, TheRootStandsForTheUsersRootMessageFolder)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    ASSERT_EQ(m_pane->topLevelItemCount(), 1);
    EXPECT_EQ(root()->type(), ItemType::RootMessageFolder);
    EXPECT_EQ(root()->text(0), QStringLiteral("Messages"));
    EXPECT_FALSE(root()->icon(0).isNull());
    const vuka::data::MessageFolder rootFolder = folderOf(root());
    EXPECT_EQ(rootFolder.message_folder_id(), RootFolderId);
    EXPECT_EQ(rootFolder.message_folder_user_id(), SidePaneMe);
    EXPECT_EQ(rootFolder.message_folder_description(), "Root Message Folder");
    EXPECT_FALSE(rootFolder.has_message_folder_name());
    EXPECT_TRUE(m_pane->isHeaderHidden());
    ASSERT_EQ(root()->childCount(), 2);
    EXPECT_EQ(item(0)->type(), ItemType::MessageFolder);
    EXPECT_EQ(item(0)->text(0), QStringLiteral("Inbox"));
    EXPECT_FALSE(item(0)->icon(0).isNull());
    EXPECT_EQ(folderOf(item(1)).message_folder_id(), SentId);
}

TEST_F(MessageBrowserSidePaneTreeWidgetTest, ClicksAndActionsRaiseWhatTheSelectedItemStandsFor)
{
    QSignalSpy messages(m_pane.get(), &MessageBrowserSidePaneTreeWidget::messagesSelected);
    QSignalSpy folders(m_pane.get(), &MessageBrowserSidePaneTreeWidget::messageFolderItemSelected);
    // The name is overloaded: the signal carries a folder id, and the method without arguments,
    // called further down, raises it for the selected item. qOverload picks the signal.
    QSignalSpy newMessage(m_pane.get(), qOverload<int>(&MessageBrowserSidePaneTreeWidget::newMessage));
    QSignalSpy newFolder(m_pane.get(), qOverload<int>(&MessageBrowserSidePaneTreeWidget::newMessageFolder));
    QSignalSpy edit(m_pane.get(), qOverload<const vuka::data::MessageFolder &>(
                                      &MessageBrowserSidePaneTreeWidget::editMessageFolder));
    QSignalSpy remove(m_pane.get(), qOverload<const vuka::data::MessageFolder &>(
                                        &MessageBrowserSidePaneTreeWidget::deleteMessageFolder));

    const struct
    {
        const char *name;
        int selected; // -1: the root, else the folder's child index
        // The folder a new message would go into, 200 for the root and otherwise the selected
        // folder. For a folder row it is also the id that the click's own signal must carry.
        int newMessageFolderId;
        int editedFolderId; // 0: nothing raised
    } cases[] = {
        {"root", -1, RootFolderId, 0},
        {"inbox", 0, InboxId, InboxId},
        {"sent", 1, SentId, SentId},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The spies live across all the rows, so without this the counts of 1 would hold for the
        // first row only.
        messages.clear(), folders.clear(), newMessage.clear(), newFolder.clear(), edit.clear(),
            remove.clear();
        QTreeWidgetItem *target = c.selected < 0 ? root() : item(c.selected);
        // Collapsed first, so that the expansion checked after the click is the click's doing. The
        // folder rows skip this, since their items could not be clicked under a collapsed root.
        if (c.selected < 0)
            root()->setExpanded(false);
        QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, {}, pointOf(target));
        EXPECT_TRUE(root()->isExpanded());
        EXPECT_EQ(messages.count(), c.selected < 0 ? 1 : 0);
        ASSERT_EQ(folders.count(), c.selected < 0 ? 0 : 1);
        if (c.selected >= 0) {
            EXPECT_EQ(folders[0][0].value<vuka::data::MessageFolder>().message_folder_id(),
                      c.newMessageFolderId);
        }

        m_pane->newMessage();
        ASSERT_EQ(newMessage.count(), 1);
        EXPECT_EQ(newMessage[0][0].toInt(), c.newMessageFolderId);
        m_pane->newMessageFolder();
        ASSERT_EQ(newFolder.count(), 1);
        // The same for each row: with Inbox selected a new message goes to 201, but a new folder
        // still goes to 200, because the pane keeps folders one level deep.
        EXPECT_EQ(newFolder[0][0].toInt(), RootFolderId);
        m_pane->editMessageFolder();
        m_pane->deleteMessageFolder();
        ASSERT_EQ(edit.count(), c.editedFolderId == 0 ? 0 : 1);
        ASSERT_EQ(remove.count(), c.editedFolderId == 0 ? 0 : 1);
        if (c.editedFolderId != 0) {
            EXPECT_EQ(edit[0][0].value<vuka::data::MessageFolder>().message_folder_id(), c.editedFolderId);
            EXPECT_EQ(remove[0][0].value<vuka::data::MessageFolder>().message_folder_id(), c.editedFolderId);
        }
    }

    // Nothing selected: only the new folder, always under the root.
    m_pane->clearSelection();
    newMessage.clear(), newFolder.clear(), edit.clear();
    m_pane->newMessage();
    m_pane->newMessageFolder();
    m_pane->editMessageFolder();
    EXPECT_EQ(newMessage.count(), 0);
    EXPECT_EQ(newFolder.count(), 1);
    EXPECT_EQ(edit.count(), 0);
}

TEST_F(MessageBrowserSidePaneTreeWidgetTest, FolderItemsAreAddedRenamedInPlaceAndRemoved)
{
    // Only folders right under the root; the same one twice shows twice.
    m_pane->addMessageFolderItem(folder(300, InboxId, "Nested"));
    EXPECT_EQ(root()->childCount(), 2);
    m_pane->addMessageFolderItem(folder(SentId, RootFolderId, "Sent"));
    EXPECT_EQ(root()->childCount(), 3);
    // Sent is listed twice at this point, and 3 children become 2: one call takes away one item of
    // that id, not both.
    m_pane->removeMessageFolderItem(SentId);
    ASSERT_EQ(root()->childCount(), 2);

    // A rename changes the text and the record, and keeps the item and its icon.
    QTreeWidgetItem *inbox = item(0);
    // Taken before the rename, to be compared after it. An icon set anew from a fresh load would
    // carry another key even if it looked the same.
    const qint64 iconKey = inbox->icon(0).cacheKey();
    m_pane->updateMessageFolderItem(folder(InboxId, RootFolderId, "Incoming"));
    EXPECT_EQ(item(0), inbox);
    EXPECT_EQ(inbox->text(0), QStringLiteral("Incoming"));
    EXPECT_EQ(folderOf(inbox).message_folder_name(), "Incoming");
    EXPECT_EQ(inbox->icon(0).cacheKey(), iconKey);
    // No item has id 999. The call must neither add an item nor rename a neighbour, so Sent is
    // still found at index 1.
    m_pane->updateMessageFolderItem(folder(999, RootFolderId, "Nobody"));
    EXPECT_EQ(item(1)->text(0), QStringLiteral("Sent"));

    // Removing the selected folder leaves the root current.
    m_pane->setCurrentItem(item(1));
    m_pane->removeMessageFolderItem(SentId);
    EXPECT_EQ(root()->childCount(), 1);
    EXPECT_EQ(m_pane->currentItem(), root());
    m_pane->removeMessageFolderItem(999);
    EXPECT_EQ(root()->childCount(), 1);

    // A reset drops the folder items but not the root's record. root() looks its item up again, so
    // the check holds whether the item was kept or made anew.
    m_pane->resetPane();
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_EQ(folderOf(root()).message_folder_id(), RootFolderId);
}

TEST_F(MessageBrowserSidePaneTreeWidgetTest, ArrowKeysDoNotMoveTheCurrentItem)
{
    m_pane->setCurrentItem(item(0));
    // From child 0 each key has somewhere to go, Down, End and PageDown to Sent, Up and Home to
    // the root, so an unchanged current item shows that the key was ignored.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown}) {
        QTest::keyClick(m_pane.get(), key);
        EXPECT_EQ(m_pane->currentItem(), item(0)) << key;
    }
}

TEST_F(MessageBrowserSidePaneTreeWidgetTest, TakesOnlyOwnMessageMovesToAnotherFolder)
{
    vuka::data::User richard;
    richard.set_user_id(43);
    richard.set_user_name("hashed name");
    vuka::data::User me = Registry::instance().getUser();
    vuka::data::Message sent = messagetestdata::sentMessage(7, 0, me, SentId, "Mine", "", 1);
    // The received message knows two folders: 210, where its sender keeps the original, and
    // InboxId on this user's addressee row. The pane must go by the second, so a drop on Inbox
    // would move nothing and is refused.
    vuka::data::Message received =
        messagetestdata::receivedCopy(messagetestdata::sentMessage(8, 0, richard, 210, "Yours", "", 1), me,
                                      vuka::data::Message::TO, InboxId, true);

    // The right format and readable bytes, but not made by recordmime::toMimeData in this program.
    // The refusal shows that the format alone does not make a drop acceptable.
    QMimeData foreign;
    foreign.setData(QString::fromLatin1(recordmime::MessageFormat),
                    QByteArray::fromStdString(received.SerializeAsString()));
    QMimeData unreadable;
    // Each 0xff byte says that another byte of the number follows, so the three end in the middle
    // of a field tag and protobuf cannot parse them.
    unreadable.setData(QString::fromLatin1(recordmime::MessageFormat), QByteArray("\xff\xff\xff", 3));
    const auto ownReceived = recordmime::toMimeData(received);
    const auto ownSent = recordmime::toMimeData(sent);
    const auto ownDocument = recordmime::toMimeData(vuka::data::Document());

    const struct
    {
        const char *name;
        const QMimeData *data;
        Qt::DropAction action;
        int target;  // -1 the root, -2 no item, else the folder's child index
        int movedTo; // 0: refused
    } cases[] = {
        {"received, on the root", ownReceived.get(), Qt::MoveAction, -1, RootFolderId},
        {"received, on the folder of its addressee row", ownReceived.get(), Qt::MoveAction, 0, 0},
        {"received, on another folder", ownReceived.get(), Qt::MoveAction, 1, SentId},
        {"sent, on its own folder", ownSent.get(), Qt::MoveAction, 1, 0},
        {"sent, on the inbox", ownSent.get(), Qt::MoveAction, 0, InboxId},
        {"offered as a copy", ownReceived.get(), Qt::CopyAction, -1, 0},
        {"outside every item", ownReceived.get(), Qt::MoveAction, -2, 0},
        {"from another program", &foreign, Qt::MoveAction, -1, 0},
        {"bytes that do not parse", &unreadable, Qt::MoveAction, -1, 0},
        {"a document", ownDocument.get(), Qt::MoveAction, -1, 0},
    };
    // The children need rectangles before pointOf can aim at them.
    root()->setExpanded(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy moves(m_pane.get(), &MessageBrowserSidePaneTreeWidget::moveMessage);
        // For -2 the point lies 5 pixels above the lower edge of the 300-pixel pane, well below
        // its three rows, so it hits no item.
        const QPoint point = c.target == -2   ? QPoint(5, m_pane->viewport()->height() - 5)
                             : c.target == -1 ? pointOf(root())
                                              : pointOf(item(c.target));
        const bool accepted = messagetestdata::drop(*m_pane, point, *c.data, c.action);
        // Both sides must agree: a refused drop raises no move, and an accepted one raises exactly
        // one. The spy is made anew for each case, so its count starts at 0.
        EXPECT_EQ(accepted, c.movedTo != 0);
        ASSERT_EQ(moves.count(), c.movedTo != 0 ? 1 : 0);
        if (c.movedTo != 0) {
            EXPECT_EQ(moves[0][1].toInt(), c.movedTo);
            EXPECT_EQ(moves[0][0].value<vuka::data::Message>().message_id(), c.data == ownSent.get() ? 7 : 8);
        }
    }
}

} // namespace
