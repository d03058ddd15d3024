// The message list against the stand-in (it looks the addressees up): item
// states and icons, the permission leaves and the modification they make,
// reading, refreshing, moving and removing items, the drag start and its
// payload, and the drops the pane refuses.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDrag>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "core/proxy/publicuser.h"
#include "gui/list/columnfit.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/recordmime.h"
#include "messagetestdata.h"
#include "messageviewtest.h"
#include "network/codes.h"
#include "product/client/view/message/messagebrowsermainpanetreewidget.h"
#include "schema/metatypes.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/paintedrow.h"
#include "support/scopedtimezone.h"
#include "support/shownlabeltext.h"
#include "support/warningcapture.h"
#include "support/watchdog.h"

namespace {

namespace data = messagetestdata;
using D = StandInDemoData;
using MainPane = MessageBrowserMainPaneTreeWidget;

constexpr int Me = D::JaneId;

// The pane with its drop handler open to the test.
class TestPane : public MessageBrowserMainPaneTreeWidget
{
public:
    using MessageBrowserMainPaneTreeWidget::dropEvent;
    using MessageBrowserMainPaneTreeWidget::initViewItemOption;
    using MessageBrowserMainPaneTreeWidget::MessageBrowserMainPaneTreeWidget;
    using MessageBrowserMainPaneTreeWidget::sizeHintForColumn;
};

// Compares the rendered pixels, since QIcon has no equality operator and two icons built from the
// same resource are still separate objects. Both sides are drawn at the same size, so equal images
// mean the same picture.
bool sameIcon(const QIcon &shown, const QString &resource)
{
    return shown.pixmap(32).toImage() == QIcon(resource).pixmap(32).toImage();
}

class MessageBrowserMainPaneTreeWidgetTest : public MessageViewTest
{
protected:
    // The pane is reset without a folder here. Tests whose outcome depends on the folder on show,
    // such as those that move messages, call resetPane again with a folder id.
    void SetUp() override
    {
        MessageViewTest::SetUp();
        m_pane = std::make_unique<TestPane>(nullptr);
        m_pane->resetPane();
        m_pane->resize(900, 400);
    }

    // Jane's own message to Richard, in her Sent folder.
    vuka::data::Message own(int id, const std::string &subject = "Own")
    {
        auto message =
            data::sentMessage(id, 0, m_jane, D::SentFolderId, subject, "<p>body</p>", data::ViewPermission);
        // The addressee goes in as a row of its own beside the message. The To column is filled
        // from such rows, so a message stored without them would have no name to show.
        data::store(m_store, message, {{D::RichardId, vuka::data::Message::TO}});
        return message;
    }

    // Richard's message as Jane's copy holds it, in her inbox.
    vuka::data::Message received(int id, bool unread, const std::string &subject = "Received")
    {
        auto sent = data::sentMessage(id, 0, m_richard, D::RichardMessageHomeFolderId, subject, "<p>body</p>",
                                      data::ViewPermission);
        // The sender's message is stored first and without addressee rows, then the copy made from
        // it is inserted. That copy carries its own recipient, which is what the pane shows in the
        // To column of a received message.
        data::store(m_store, sent, {});
        auto copy = data::receivedCopy(sent, m_jane, vuka::data::Message::TO, D::InboxFolderId, unread);
        m_store.insert(copy);
        return copy;
    }

    // Finds the item by the id in its working message and not by its row, because sorting, moving
    // and removing change the rows. Returns null when no listed message has the id, which the
    // tests also use to show that an item is gone. Look the item up again after a reset, as the
    // old pointer is then dangling.
    QTreeWidgetItem *itemOf(int id) const
    {
        for (int i = 0; i < m_pane->topLevelItemCount(); ++i)
            if (m_pane->topLevelItem(i)
                    ->data(0, MainPane::WorkingMessageRole)
                    .value<vuka::data::Message>()
                    .message_id() == id)
                return m_pane->topLevelItem(i);
        return nullptr;
    }

    // The one child of a message item is its permissions node, and the leaves hang below that. In
    // the order they are made, leaf n has level n + 2: leaf 0 is view (bit 0), and leaf 4 has
    // level 6 and stands for bit 6, 0x40. After a sort the position no longer tells the
    // permission; LevelRole does.
    static QTreeWidgetItem *leaf(QTreeWidgetItem *item, int child) { return item->child(0)->child(child); }

    // As a member of the derived fixture the pane is destroyed before the members of the base
    // fixture, so it does not outlive what the base holds for it.
    std::unique_ptr<TestPane> m_pane;
};

TEST_F(MessageBrowserMainPaneTreeWidgetTest, ItemStatesAndIcons)
{
    // The date columns are compared with fixed text, so the zone is pinned; otherwise the expected
    // hour would depend on the machine running the test.
    const ScopedTimeZone zone("UTC");
    // An absent relation (-1) and a relation set to 0 are separate cases, because an unset field
    // and a field holding its zero value are different messages. Relation 7 checks that a value
    // without an icon of its own falls back to the plain outgoing one. Bold follows unread, and
    // enabled is the opposite of received.
    const struct
    {
        const char *name;
        int relation; // -1: absent
        bool received, unread;
        const char *icon;
        bool bold, enabled;
    } cases[] = {
        {"own, no relation", -1, false, false, ":icons/32x32/mail_out.png", false, true},
        {"own, none", 0, false, false, ":icons/32x32/mail_out.png", false, true},
        {"own reply", 1, false, false, ":icons/32x32/mail_reply.png", false, true},
        {"received reply to all, unread", 2, true, true, ":icons/32x32/mail_reply_all.png", true, false},
        {"received forward, read", 3, true, false, ":icons/32x32/mail_forward.png", false, false},
        {"received, unknown relation", 7, true, true, ":icons/32x32/mail_out.png", true, false},
    };
    // Counted up before use, so the first case has id 5001. The ids differ so that the cases pile
    // up as separate items; a repeated id would refresh the earlier item instead of adding one.
    int id = 5000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto message = c.received ? received(++id, c.unread) : own(++id);
        if (c.relation >= 0)
            message.set_message_parent_relation(static_cast<vuka::data::Message_rfield>(c.relation));
        else
            message.clear_message_parent_relation();
        m_pane->addMessageItem(message);
        QTreeWidgetItem *item = itemOf(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(m_pane->currentItem(), item);

        EXPECT_TRUE(sameIcon(item->icon(0), QString::fromLatin1(c.icon)));
        // To is expected inside direction isolates and From as the bare name. Both are trimmed, so
        // padding around the cell text does not matter here.
        EXPECT_EQ(item->text(MainPane::ToColumn).trimmed(),
                  outsidetext::Isolated(QString::fromLatin1(c.received ? "Doe, Jane Q." : "Roe, Richard")));
        EXPECT_EQ(item->text(MainPane::FromColumn).trimmed(),
                  QString::fromLatin1(c.received ? "Roe, Richard" : "Doe, Jane Q."));
        EXPECT_EQ(item->text(MainPane::CreatedColumn), QStringLiteral("2024-07-01 10:00:00"));
        EXPECT_EQ(item->text(MainPane::ModifiedColumn), QStringLiteral("2024-07-01 10:00:00"));
        // Unread shows in the weight of the subject and the modified date. From is checked as
        // well, to show that the bold does not spread over the whole row.
        for (const int column : {MainPane::SubjectColumn, MainPane::ModifiedColumn})
            EXPECT_EQ(item->font(column).weight(), c.bold ? QFont::Bold : QFont::Normal) << column;
        EXPECT_EQ(item->font(MainPane::FromColumn).weight(), QFont::Normal);

        ASSERT_EQ(item->childCount(), 1);
        QTreeWidgetItem *permissions = item->child(0);
        EXPECT_FALSE(permissions->isExpanded());
        ASSERT_EQ(permissions->childCount(), 9);
        // Permissions can be changed on own messages and not on received ones. The received leaves
        // stay checkable all the same, so their boxes still show what is granted while the
        // disabled flag keeps the user from ticking them.
        EXPECT_EQ(permissions->flags().testFlag(Qt::ItemIsEnabled), c.enabled);
        for (int child = 0; child < 9; ++child) {
            EXPECT_EQ(leaf(item, child)->flags().testFlag(Qt::ItemIsEnabled), c.enabled);
            EXPECT_TRUE(leaf(item, child)->flags().testFlag(Qt::ItemIsUserCheckable));
            // Levels run from 2 to 10 over the nine leaves. The level is what ties a leaf to its
            // permission bit, so a change to this numbering changes which bit a tick sets.
            EXPECT_EQ(leaf(item, child)->data(0, MainPane::LevelRole).toInt(), child + 2);
        }
        EXPECT_EQ(leaf(item, 0)->checkState(0), Qt::Checked); // view
        EXPECT_EQ(leaf(item, 1)->checkState(0), Qt::Unchecked);
        // Filling in the check boxes must not count as a change by the user, or a message would
        // ask to be saved as soon as it is listed.
        EXPECT_FALSE(m_pane->isMessageModified(item));
    }
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, TheToColumnNamesTheToAddressees)
{
    // Two TO addressees and one CC: the column has to join the first two and leave the third out,
    // although all three rows belong to the same message.
    auto message = data::sentMessage(5100, 0, m_jane, D::SentFolderId, "Many", "", data::ViewPermission);
    data::store(m_store, message,
                {{D::RichardId, vuka::data::Message::TO},
                 {D::AnnId, vuka::data::Message::TO},
                 {D::BoId, vuka::data::Message::CC}});
    m_pane->addMessageItem(message);
    const QString to = itemOf(5100)->text(MainPane::ToColumn);
    // Each name on its own, so that none can reorder the others.
    EXPECT_TRUE(to.contains(outsidetext::Isolated(QStringLiteral("Roe, Richard"))));
    // The separator stands outside the isolates and in front of the second name, which also fixes
    // the order of the two names.
    EXPECT_TRUE(to.contains(QStringLiteral("; ") + outsidetext::Isolated(QStringLiteral("Smith, Ann"))));
    EXPECT_FALSE(to.contains(QStringLiteral("Jones")));
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, TickedLeavesMakeTheMessageModifiedUntilItIsSaved)
{
    m_pane->addMessageItem(own(5200, "First"));
    m_pane->addMessageItem(own(5201, "Second"));
    QTreeWidgetItem *item = itemOf(5200);
    EXPECT_FALSE(m_pane->isMessageModified());

    leaf(item, 4)->setCheckState(0, Qt::Checked); // print
    // Setting a check state changes the box alone; this call reads the boxes into the working
    // message. It takes an item from anywhere in the message's subtree: the leaf here, then the
    // permissions node, then the message item itself.
    m_pane->updateMessageItem(leaf(item, 4), 0);
    EXPECT_TRUE(m_pane->isMessageModified(item));
    // This leaf was not ticked. The answer is about the whole message, whichever of its items is
    // asked, and the next check shows that it does not reach the other message.
    EXPECT_TRUE(m_pane->isMessageModified(leaf(item, 2)));
    EXPECT_FALSE(m_pane->isMessageModified(itemOf(5201)));
    EXPECT_TRUE(m_pane->isMessageModified());
    QList<QString> subjects;
    // This overload looks through all listed messages and gathers the subjects of the modified
    // ones, so the second message must not appear in the list.
    EXPECT_TRUE(m_pane->isMessageModified(subjects));
    EXPECT_EQ(subjects, QList<QString>{QStringLiteral("First")});
    vuka::data::Message working, saved;
    EXPECT_TRUE(m_pane->isMessageModified(item, working, saved));
    // Leaf 4 has level 6, so its tick adds bit 6, 0x40, to the view bit. The saved copy keeps the
    // old word, and the difference between the two is what makes the message modified.
    EXPECT_EQ(working.message_security_descriptor().permissions(), data::ViewPermission | 0x40);
    EXPECT_EQ(saved.message_security_descriptor().permissions(), data::ViewPermission);

    // Taking the tick back makes the working copy equal to the saved one again. The state comes
    // from comparing the two, so a change that was undone leaves nothing to save.
    leaf(item, 4)->setCheckState(0, Qt::Unchecked);
    m_pane->updateMessageItem(item->child(0), 0);
    EXPECT_FALSE(m_pane->isMessageModified(item));

    // The save reply refreshes the item and ends the change.
    leaf(item, 8)->setCheckState(0, Qt::Checked);
    m_pane->updateMessageItem(item, 0);
    ASSERT_TRUE(m_pane->isMessageModified(item, working, saved));
    // The working copy stands in for the server's reply. The refresh makes it the saved copy too,
    // so the two agree again while the new tick on leaf 8 stays.
    m_pane->updateMessageItem(working);
    EXPECT_FALSE(m_pane->isMessageModified(item));
    EXPECT_EQ(leaf(item, 8)->checkState(0), Qt::Checked);
    // Emptied first, so that the check below speaks for this call and not for the subject left
    // over from the earlier one.
    subjects.clear();
    EXPECT_FALSE(m_pane->isMessageModified(subjects));
    EXPECT_TRUE(subjects.isEmpty());
}

// Sorting by a column reorders the leaves under their node: each leaf stands
// for its own permission wherever it stands, both when a click records the
// ticks and when a save shows them again.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, EachLeafKeepsItsPermissionInEverySortOrder)
{
    // View, search, reply, reply to all, forward: no leaf next to another of the same state.
    constexpr std::uint32_t Word = 0x781;
    auto sentOne = own(5250, "Mine");
    // 0x781 sets bits 0, 7, 8, 9 and 10, so the leaves of levels 2, 7, 8, 9 and 10 are ticked and
    // those of levels 3 to 6 are not. Both an own and a received message get it, as the enabled
    // and the disabled leaves must keep their meaning alike.
    sentOne.mutable_message_security_descriptor()->set_permissions(Word);
    auto got = received(5251, false, "Theirs");
    got.mutable_message_security_descriptor()->set_permissions(Word);
    m_pane->addMessageItem(sentOne);
    m_pane->addMessageItem(got);
    const auto leavesShow = [](QTreeWidgetItem *item, std::uint32_t word) {
        QTreeWidgetItem *permissions = item->child(0);
        for (int child = 0; child < permissions->childCount(); ++child) {
            // The level is read from the leaf itself, since its position is what the sort has
            // changed. Level 8, for example, is compared with bit 8 (0x100) wherever the leaf now
            // stands.
            const int level = permissions->child(child)->data(0, MainPane::LevelRole).toInt();
            const int bit = level == 2 ? 0 : level; // view is bit 0; levels 3 to 10 are bits 3 to 10
            if ((permissions->child(child)->checkState(0) == Qt::Checked) != ((word >> bit) & 1U))
                return false;
        }
        return true;
    };
    for (int column = 0; column < MainPane::ColumnCount; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", order " << order);
            m_pane->sortByColumn(column, order);
            for (const int id : {5250, 5251}) {
                // Looked up anew for each order. The leaf passed below is whichever one stands
                // first after the sort; no box was touched, so recording the ticks has to give the
                // same word back. Reading the boxes by position would fail here: with the leaves
                // reversed, the tick of level 10 would land in bit 0.
                QTreeWidgetItem *item = itemOf(id);
                // What a click on the message records.
                m_pane->updateMessageItem(leaf(item, 0), 0);
                vuka::data::Message working, saved;
                EXPECT_FALSE(m_pane->isMessageModified(item, working, saved)) << id;
                EXPECT_EQ(working.message_security_descriptor().permissions(), Word) << id;
                EXPECT_TRUE(leavesShow(item, Word)) << id;
            }
            EXPECT_FALSE(m_pane->isMessageModified());

            // A save of other permissions ticks the leaves that stand for them.
            auto saved = sentOne;
            // 0x0019 is bits 0, 3 and 4, so the leaves of levels 2, 3 and 4 must be ticked and the
            // rest cleared, including the four high ones set until now.
            saved.mutable_message_security_descriptor()->set_permissions(0x0019); // view, copy, text
            m_pane->updateMessageItem(saved);
            EXPECT_TRUE(leavesShow(itemOf(5250), 0x0019));
            // Puts the first word back, so that the next sort order starts from the same ticks and
            // finds the message unmodified.
            m_pane->updateMessageItem(sentOne);
        }
    }
}

// A listing added as one batch ends as the same messages added one by one:
// the order (equal dates in the order they came), the current item, a
// repeated message refreshed in place, and the To names once the event loop
// has looked them up.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, AListingEndsAsItsMessagesAddedOneByOne)
{
    std::vector<vuka::data::Message> first, second;
    // The ten messages are mixed on purpose. 5262, 5265 and 5268 are divisible by 3 and so
    // received, the others are own. Subjects repeat through id % 4, which gives ties when sorting
    // by subject. 5260, 5264 and 5268 get their own modification dates (4, 1 and 5 August), while
    // the rest share a date and test the order of equal rows.
    for (int id = 5260; id < 5270; ++id) {
        auto message = id % 3 == 0 ? received(id, id % 2 == 0, "R" + std::to_string(id % 4))
                                   : own(id, "S" + std::to_string(id % 4));
        if (id % 4 == 0)
            message.set_message_modification_date("2024-08-0" + std::to_string(id % 7 + 1) + " 10:00:00");
        first.push_back(message);
    }
    // A second message with the id of the third one, 5262, appended to the same batch. It must
    // refresh the item made moments earlier in that batch, so the eleven entries of the first
    // listing end as ten items.
    auto renamed = first[2];
    renamed.set_message_subject("Renamed");
    first.push_back(renamed);
    for (int id = 5270; id < 5274; ++id)
        second.push_back(own(id, "Later"));

    const auto rowsOf = [](const MainPane &pane) {
        std::vector<std::string> rows;
        for (int i = 0; i < pane.topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = pane.topLevelItem(i);
            std::string row;
            for (int column = 0; column < MainPane::ColumnCount; ++column)
                row += item->text(column).toStdString() + "|";
            // The id goes into the row text because subjects, names and dates repeat; without it
            // two swapped rows could look the same. The leaf labels follow in their current order,
            // so a difference in how the leaves were sorted shows too.
            row += std::to_string(
                item->data(0, MainPane::WorkingMessageRole).value<vuka::data::Message>().message_id());
            for (int child = 0; child < item->child(0)->childCount(); ++child)
                row += "|" + item->child(0)->child(child)->text(0).toStdString();
            rows.push_back(row);
        }
        return rows;
    };
    // By To the names place the rows, so they are looked up in the batch.
    for (const int column :
         {int(MainPane::SubjectColumn), int(MainPane::ToColumn), int(MainPane::ModifiedColumn)}) {
        SCOPED_TRACE(testing::Message() << "sorted by column " << column);
        TestPane batch(nullptr);
        TestPane single(nullptr);
        for (TestPane *pane : {&batch, &single}) {
            pane->resetPane();
            pane->resize(900, 400);
            // Sorting is set before anything is listed, so every message has to find its place
            // among the rows already there.
            pane->sortByColumn(column, Qt::AscendingOrder);
        }
        // The second listing follows the first with no turn of the event loop asked for in
        // between, so a batch can arrive while names from the one before are still to be looked
        // up.
        for (const std::vector<vuka::data::Message> *listing : {&first, &second}) {
            google::protobuf::RepeatedPtrField<vuka::data::Message> rows(listing->begin(), listing->end());
            batch.addMessageItems(rows);
            for (const vuka::data::Message &message : *listing)
                single.addMessageItem(message);
        }
        // Under the other two sort columns the rows can be placed without the names, and the
        // look-up is left to the event loop. That is why the batch pane has to be given turns of
        // the loop before its rows are compared.
        EXPECT_EQ(batch.namesPending(), column != MainPane::ToColumn);
        while (batch.namesPending())
            QCoreApplication::processEvents();

        EXPECT_EQ(rowsOf(batch), rowsOf(single));
        // Ten items from the first listing, where the repeated id adds none, and four from the
        // second.
        ASSERT_EQ(batch.topLevelItemCount(), 14);
        ASSERT_NE(batch.currentItem(), nullptr);
        EXPECT_EQ(batch.indexOfTopLevelItem(batch.currentItem()),
                  single.indexOfTopLevelItem(single.currentItem()));
        EXPECT_FALSE(batch.isMessageModified());
    }

    google::protobuf::RepeatedPtrField<vuka::data::Message> rows(first.begin(), first.end());
    m_pane->addMessageItems(rows);
    while (m_pane->namesPending())
        QCoreApplication::processEvents();
    EXPECT_EQ(itemOf(5262)->text(MainPane::SubjectColumn), QStringLiteral("Renamed"));
    // Here the isolates are written out as U+2068 and U+2069, which pins the actual characters and
    // not just whatever outsidetext::Isolated returns.
    EXPECT_EQ(itemOf(5261)->text(MainPane::ToColumn), QStringLiteral("\u2068Roe, Richard\u2069"));

    // A pane emptied while names are pending forgets them.
    google::protobuf::RepeatedPtrField<vuka::data::Message> again(first.begin(), first.end());
    m_pane->addMessageItems(again);
    // The reset takes the items away, so a look-up left over from the batch would have no cell to
    // write to. Nothing may be pending right after it, without waiting for the event loop.
    m_pane->resetPane();
    EXPECT_FALSE(m_pane->namesPending());
    EXPECT_EQ(itemOf(5261), nullptr);
}

// A listing in a shown pane: the last message current and selected, the
// updates as the caller left them, and the columns fitted to the rows after
// every batch, one that only refreshes rows included.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, AShownListingFitsItsColumnsAfterEveryBatch)
{
    m_pane->show();
    const auto addAndSettle = [this](const std::vector<vuka::data::Message> &listing) {
        google::protobuf::RepeatedPtrField<vuka::data::Message> rows(listing.begin(), listing.end());
        m_pane->addMessageItems(rows);
        // Fitted to their contents from the batch on, before any name comes in.
        for (const auto &row : listing)
            EXPECT_GE(m_pane->header()->sectionSize(MainPane::SubjectColumn),
                      m_pane->fontMetrics().horizontalAdvance(QString::fromStdString(row.message_subject())))
                << row.message_subject();
        while (m_pane->namesPending())
            QCoreApplication::processEvents();
        // One more turn after the last names, so that events they posted are handled before the
        // widths are read.
        QCoreApplication::processEvents();
    };
    std::vector<vuka::data::Message> listing;
    for (int id = 5280; id < 5290; ++id)
        listing.push_back(own(id, "S"));
    const QString longSubject(60, QLatin1Char('W'));
    // The long subject sits in the middle, at id 5284, so a fit that measured just the last or the
    // current row would come out too narrow.
    listing[4].set_message_subject(longSubject.toStdString());
    addAndSettle(listing);

    ASSERT_NE(itemOf(5289), nullptr);
    EXPECT_EQ(m_pane->currentItem(), itemOf(5289));
    EXPECT_TRUE(itemOf(5289)->isSelected());
    EXPECT_TRUE(m_pane->updatesEnabled());
    const int wide = m_pane->header()->sectionSize(MainPane::SubjectColumn);
    EXPECT_GE(wide, m_pane->fontMetrics().horizontalAdvance(longSubject));

    // Only refreshed: the long subject goes, and the column with it.
    listing[4].set_message_subject("S");
    // All ten ids are listed already, so this batch adds no row. The column has to shrink as well
    // as grow: a fit that merely widened would leave it at the old width.
    addAndSettle(listing);
    EXPECT_LT(m_pane->header()->sectionSize(MainPane::SubjectColumn), wide / 2);
    EXPECT_EQ(m_pane->topLevelItemCount(), 10);

    // Updates the caller turned off stay off.
    m_pane->setUpdatesEnabled(false);
    addAndSettle({own(5290, "Later")});
    EXPECT_FALSE(m_pane->updatesEnabled());
    EXPECT_EQ(m_pane->currentItem(), itemOf(5290));
}

// With room for every column, each is fitted as Qt's own fit would make it
// (the last one stretches to the pane's edge), whatever the subjects hold,
// before the To names come in and after; and the pane's rows are all of
// kinds the quicker fit measures as Qt does.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, TheColumnsFitTheirContentsAsQtFitsThem)
{
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD (3)");
    const QString arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627 2024");
    const struct
    {
        const char *name;
        std::vector<vuka::data::Message> listing;
    } cases[] = {
        {"own, unread and read", {own(5500), received(5501, true), received(5502, false, "Read it")}},
        {"wide subjects",
         {own(5510, std::string(300, 'W')), received(5511, true, std::string(3000, 'M')), own(5512, "x")}},
        {"right-to-left subjects",
         {own(5520, hebrew.toStdString()), received(5521, true, arabic.toStdString()),
          received(5522, false, (QStringLiteral("abc ") + hebrew).toStdString())}},
        {"empty listing", {}},
    };
    // The pane is this wide so that the contents decide the section widths and not the room left
    // in the pane.
    m_pane->resize(12000, 400);
    m_pane->show();
    // The reference widths come from Qt's own sizeHintForColumn, which is protected in the view
    // and opened by TestPane.
    const auto qtContents = [this] {
        std::vector<int> widths;
        for (int column = 0; column < MainPane::ColumnCount; ++column)
            widths.push_back(m_pane->sizeHintForColumn(column));
        return widths;
    };
    // The option is initialised by the pane, so the quicker fit measures with the pane's own font
    // and style. If the fit declines to give widths, this returns an empty vector; that cannot
    // equal the one width per column from Qt, so declining fails the test.
    const auto fitted = [this] {
        QStyleOptionViewItem option;
        m_pane->initViewItemOption(&option);
        ColumnFit fit;
        const std::optional<QList<int>> widths = fit.widths(*m_pane, option);
        return widths ? std::vector<int>(widths->begin(), widths->end()) : std::vector<int>();
    };
    // An empty listing fits nothing: the columns keep their widths.
    const auto expectQtsFit = [&](bool sections) {
        const std::vector<int> contents = qtContents();
        EXPECT_EQ(fitted(), contents);
        for (int column = 0; sections && column < MainPane::ColumnCount; ++column) {
            // A section has to hold its header as well as its cells, so the expected width is the
            // larger of the two hints. The last section can only be given a lower bound, since it
            // is stretched to the edge.
            const int qt = std::max(m_pane->header()->sectionSizeHint(column), contents[column]);
            if (column + 1 < MainPane::ColumnCount)
                EXPECT_EQ(m_pane->header()->sectionSize(column), qt) << column;
            else
                EXPECT_GE(m_pane->header()->sectionSize(column), qt);
        }
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        m_pane->resetPane();
        google::protobuf::RepeatedPtrField<vuka::data::Message> rows(testCase.listing.begin(),
                                                                     testCase.listing.end());
        m_pane->addMessageItems(rows);
        // Checked once with the names still out and again below when they are in, because the
        // names change the To column's contents and it has to be fitted a second time.
        expectQtsFit(!testCase.listing.empty());
        while (m_pane->namesPending())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        expectQtsFit(!testCase.listing.empty());
    }
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, OpeningAnUnreadMessageMarksItRead)
{
    const auto message = received(5300, true);
    m_pane->addMessageItem(message);
    QTreeWidgetItem *item = itemOf(5300);
    ASSERT_EQ(item->font(MainPane::SubjectColumn).weight(), QFont::Bold);

    m_pane->handleOpenMessage(message);
    EXPECT_EQ(item->font(MainPane::SubjectColumn).weight(), QFont::Normal);
    EXPECT_EQ(item->font(MainPane::ModifiedColumn).weight(), QFont::Normal);
    // Marking as read is not an edit: it goes into the saved and the working copy alike, so
    // nothing is left to save.
    EXPECT_FALSE(m_pane->isMessageModified(item));
    // Bit 0 of the user properties is the unread mark. It has to go from both copies, because edit
    // and delete hand out the working one and would otherwise pass on a message that still counts
    // as unread.
    for (const int role : {MainPane::SavedMessageRole, MainPane::WorkingMessageRole})
        EXPECT_EQ(item->data(0, role).value<vuka::data::Message>().message_user_properties() & 1u, 0u)
            << role;
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, AddingAListedMessageRefreshesItsItem)
{
    const ScopedTimeZone zone("UTC");
    auto message = own(5400, "Before");
    m_pane->addMessageItem(message);
    message.set_message_subject("After");
    // The creation date is changed just to show that a refresh does not rewrite the Created
    // column, which keeps the text from when the item was made. The modified date is taken over.
    message.set_message_creation_date("2030-01-01 00:00:00");
    message.set_message_modification_date("2025-02-03 04:05:06");
    message.mutable_message_security_descriptor()->set_permissions(data::ViewPermission | 0x100);
    m_pane->addMessageItem(message);

    ASSERT_EQ(m_pane->topLevelItemCount(), 1);
    QTreeWidgetItem *item = itemOf(5400);
    EXPECT_EQ(item->text(MainPane::SubjectColumn), QStringLiteral("After"));
    EXPECT_EQ(item->text(MainPane::CreatedColumn), QStringLiteral("2024-07-01 10:00:00"));
    EXPECT_EQ(item->text(MainPane::ModifiedColumn), QStringLiteral("2025-02-03 04:05:06"));
    // 0x100 is bit 8, which belongs to level 8 and so to leaf 6.
    EXPECT_EQ(leaf(item, 6)->checkState(0), Qt::Checked); // reply
    EXPECT_EQ(item->data(0, MainPane::SavedMessageRole).value<vuka::data::Message>().message_subject(),
              "After");

    // A date before 1970 shows empty, and nothing throws.
    message.set_message_modification_date("1969-07-20 20:17:00");
    m_pane->updateMessageItem(message);
    EXPECT_EQ(item->text(MainPane::ModifiedColumn), QString());
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, MovedAndRemovedMessagesLeaveThePane)
{
    // The pane has to know which folder it shows, as moveMessageItem decides by it whether a
    // message stays, goes or is added.
    m_pane->resetPane(D::InboxFolderId);
    for (const int id : {5500, 5501, 5502, 5503})
        m_pane->addMessageItem(received(id, false));
    auto other = own(5504);
    other.set_message_folder_id(D::InboxFolderId); // listed here, and filed elsewhere below
    m_pane->addMessageItem(other);
    QSignalSpy resets(m_pane.get(), &MainPane::resetMessageViewerPane);

    // Still in this folder: refreshed in place.
    auto moved = received(5500, false, "Moved");
    m_pane->moveMessageItem(moved);
    EXPECT_EQ(m_pane->topLevelItemCount(), 5);
    EXPECT_EQ(resets.count(), 0);
    // Filed in another folder: its item goes, once.
    moved.set_message_user_message_folder_id(D::SentFolderId);
    m_pane->moveMessageItem(moved);
    EXPECT_EQ(m_pane->topLevelItemCount(), 4);
    EXPECT_EQ(itemOf(5500), nullptr);
    EXPECT_EQ(resets.count(), 1);
    // An id that is not listed removes nothing, and the viewer is not reset either, since the
    // message it shows may still be listed.
    m_pane->removeMessageItem(9999);
    EXPECT_EQ(resets.count(), 1);

    // Another folder's messages, next to each other in the list.
    m_pane->removeMessageFolderMessageItems(D::SentFolderId);
    EXPECT_EQ(m_pane->topLevelItemCount(), 4);
    other.set_message_folder_id(D::SentFolderId);
    // An update refreshes the item and leaves it listed although its folder is now another one;
    // taking items out is the work of the move and remove calls.
    m_pane->updateMessageItem(other);
    m_pane->removeMessageFolderMessageItems(D::SentFolderId);
    EXPECT_EQ(m_pane->topLevelItemCount(), 3);
    EXPECT_EQ(itemOf(5504), nullptr);

    // The folder on show: the pane empties and points at the root folder.
    resets.clear();
    m_pane->removeMessageFolderMessageItems(D::InboxFolderId);
    EXPECT_EQ(m_pane->topLevelItemCount(), 0);
    EXPECT_EQ(resets.count(), 1);
    // This message was not listed before. It is filed in the root folder, which the pane shows
    // after the removal above, so moving it adds an item. That is how the test sees which folder
    // the pane now points at.
    auto rooted = received(5505, false);
    rooted.set_message_user_message_folder_id(D::JaneMessageHomeFolderId);
    m_pane->moveMessageItem(rooted);
    EXPECT_NE(itemOf(5505), nullptr);
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, EveryItemOfASubtreeLeadsToItsMessageItem)
{
    m_pane->addMessageItem(own(5600));
    QTreeWidgetItem *item = itemOf(5600);
    EXPECT_EQ(m_pane->getTopLevelItem(item), item);
    EXPECT_EQ(m_pane->getTopLevelItem(item->child(0)), item);
    for (int child = 0; child < 9; ++child)
        EXPECT_EQ(m_pane->getTopLevelItem(leaf(item, child)), item);

    // Values that no item of the pane carries: 11 is one above the last leaf level, -1 lies below
    // them all, and the empty and the text variant both convert to 0. The stray item has no tree
    // or parent to climb, so the answer must be null together with a warning.
    for (const QVariant &level : {QVariant(11), QVariant(-1), QVariant(), QVariant(QStringLiteral("x"))}) {
        QTreeWidgetItem stray;
        stray.setData(0, MainPane::LevelRole, level);
        const WarningCapture warnings;
        EXPECT_EQ(m_pane->getTopLevelItem(&stray), nullptr);
        EXPECT_TRUE(warnings.warnings().contains(
            QStringLiteral("MessageBrowserMainPaneTreeWidget::getTopLevelItem: no top level item found!")));
    }
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, EditAndDeleteRaiseTheWorkingCopyOfTheCurrentMessage)
{
    m_pane->addMessageItem(own(5700));
    QTreeWidgetItem *item = itemOf(5700);
    // The overload is named because editMessage and deleteMessage each exist twice: without
    // arguments, as called below, and with a message, as the signal watched here.
    QSignalSpy edits(m_pane.get(), qOverload<const vuka::data::Message &>(&MainPane::editMessage));
    QSignalSpy deletes(m_pane.get(), qOverload<const vuka::data::Message &>(&MainPane::deleteMessage));
    leaf(item, 3)->setCheckState(0, Qt::Checked);
    m_pane->updateMessageItem(item, 0);

    // With a permission leaf current neither call raises anything, although the leaf belongs to a
    // message. The message item itself has to be current.
    m_pane->setCurrentItem(leaf(item, 3));
    m_pane->editMessage();
    m_pane->deleteMessage();
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(deletes.count(), 0);

    m_pane->setCurrentItem(item);
    m_pane->editMessage();
    m_pane->deleteMessage();
    ASSERT_EQ(edits.count(), 1);
    ASSERT_EQ(deletes.count(), 1);
    // Leaf 3 has level 5, bit 5, 0x20. The tick was recorded but not saved, so finding it here
    // shows that the signal carries the working copy.
    EXPECT_EQ(edits[0][0].value<vuka::data::Message>().message_security_descriptor().permissions(),
              data::ViewPermission | 0x20);
    EXPECT_EQ(deletes[0][0].value<vuka::data::Message>().message_id(), 5700);
}

// What leaves the process with a drag: what a drop needs, not the text.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, TheDragCarriesTheWorkingCopyWithoutBodyCachesOrSecrets)
{
    auto message = received(5800, false);
    // Fills the fields that must stay behind, so that their absence from the payload means
    // something.
    message.set_message_chain_cache("<p>chain</p>");
    message.set_message_parent_chain_cache("<p>parent chain</p>");
    message.mutable_message_recipient()->set_user_name("hashed name");
    message.mutable_message_recipient()->mutable_user_security_descriptor()->set_password("encoded");
    m_pane->addMessageItem(message);
    QTreeWidgetItem *item = itemOf(5800);
    // Clearing view leaves the working copy with permissions 0 while the saved copy still has the
    // view bit. The payload can therefore be told apart by which copy it came from.
    leaf(item, 0)->setCheckState(0, Qt::Unchecked);
    m_pane->updateMessageItem(item, 0);

    // The permissions of an own message can be current; they never drag.
    m_pane->addMessageItem(own(5801));
    QTreeWidgetItem *ownItem = itemOf(5801);
    ownItem->setExpanded(true);
    ownItem->child(0)->setExpanded(true);
    for (QTreeWidgetItem *part : {ownItem->child(0), leaf(ownItem, 1)}) {
        m_pane->setCurrentItem(part);
        ASSERT_EQ(m_pane->currentItem(), part);
        EXPECT_EQ(m_pane->dragData(), nullptr);
    }

    m_pane->setCurrentItem(item);
    const auto data = m_pane->dragData();
    ASSERT_NE(data, nullptr);
    // One private format and nothing else: no plain text or HTML that another program could accept
    // from the drop.
    EXPECT_EQ(data->formats(), QStringList{QString::fromLatin1(recordmime::MessageFormat)});
    const auto carried = recordmime::messageFrom(data.get());
    ASSERT_TRUE(carried.has_value());
    auto expected = item->data(0, MainPane::WorkingMessageRole).value<vuka::data::Message>();
    EXPECT_EQ(expected.message_security_descriptor().permissions(), 0u);
    expected.clear_message_body();
    expected.clear_message_chain_cache();
    expected.clear_message_parent_chain_cache();
    // The sender must have an address to begin with, or the check at the end that none is carried
    // would pass without proving anything.
    ASSERT_TRUE(expected.message_sender().has_user_email_address());
    *expected.mutable_message_sender() = PublicUser(expected.message_sender());
    *expected.mutable_message_recipient() = PublicUser(expected.message_recipient());
    // Comparing the serialized messages covers the fields not named here as well, so a field
    // dropped from the payload by mistake fails the test just as one too many does.
    EXPECT_EQ(carried->SerializeAsString(), expected.SerializeAsString());
    EXPECT_FALSE(carried->has_message_body());
    EXPECT_FALSE(carried->message_recipient().has_user_name());
    EXPECT_FALSE(carried->message_sender().has_user_email_address());
}

TEST_F(MessageBrowserMainPaneTreeWidgetTest, ADragStartsOnlyBeyondTheDragDistance)
{
    m_pane->addMessageItem(own(5900));
    m_pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pane.get()));
    const QPoint start = m_pane->visualItemRect(itemOf(5900)).center();
    // The threshold is 25 pixels above Qt's own drag distance and is measured as the sum of the
    // steps across and down. With a Qt distance of 10 the limit is 35: a move of (17, 18) adds up
    // to 35 and does not start a drag, (17, 19) adds up to 36 and does.
    const int limit = QApplication::startDragDistance() + 25;
    const struct
    {
        const char *name;
        QPoint by;
        bool starts;
    } cases[] = {
        {"at the limit, across", QPoint(limit, 0), false},
        {"at the limit, diagonal", QPoint(limit / 2, limit - limit / 2), false},
        {"one pixel beyond", QPoint(limit / 2, limit - limit / 2 + 1), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Carries out pending deletions first, so that a drag left from an earlier case is not
        // counted for this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mousePress(m_pane->viewport(), Qt::LeftButton, {}, start);
        // A move event has no button of its own; the left button is given as held, which is what
        // makes the move a possible drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + c.by),
                         m_pane->viewport()->mapToGlobal(QPointF(start + c.by)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_pane->viewport(), &move);
        // The pane owns each drag it starts until Qt deletes it after the drag.
        const int started = int(m_pane->findChildren<QDrag *>().size());
        QTest::mouseRelease(m_pane->viewport(), Qt::LeftButton, {}, start + c.by);
        EXPECT_EQ(started, c.starts ? 1 : 0);
    }
}

// Qt hands a drop its source only inside a running drag; a drop that names
// no tree widget as its source is refused like one from this pane itself.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, RefusesDropsWithoutAnotherListAsTheirSource)
{
    m_pane->resetPane(D::SentFolderId);
    const auto message = received(6000, false);
    const auto data = recordmime::toMimeData(message);
    QSignalSpy moves(m_pane.get(), &MainPane::moveMessage);
    // The payload is a valid message and the action a move, so the missing source is what gets it
    // refused. The local variable data does not hide the namespace here, because a name before ::
    // is not looked up among variables.
    EXPECT_FALSE(data::drop(*m_pane, QPoint(10, 10), *data, Qt::MoveAction));
    EXPECT_EQ(moves.count(), 0);
}

// The To names, keyed by their operation, by each way the pane looks them
// up: a look-up that failed is told once, and a cell whose names were not
// read says so instead of standing empty; listed again with the server
// healthy, every cell shows its names.
struct NameLookUp
{
    int major;
    int minor;
    const char *name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing and convert
    // to it. All they need is passed in.
    void (*list)(MainPane &pane, const std::vector<vuka::data::Message> &messages);
};

const NameLookUp NameLookUps[] = {
    {common::Opcode::SelectMessageUser, common::Opcode::Default, "messages added one by one",
     [](MainPane &pane, const std::vector<vuka::data::Message> &messages) {
         for (const vuka::data::Message &message : messages)
             pane.addMessageItem(message);
     }},
    {common::Opcode::SelectMessageUser, common::Opcode::Default, "a listing, named once it shows",
     [](MainPane &pane, const std::vector<vuka::data::Message> &messages) {
         google::protobuf::RepeatedPtrField<vuka::data::Message> listing(messages.begin(), messages.end());
         pane.addMessageItems(listing);
     }},
};

TEST_F(MessageBrowserMainPaneTreeWidgetTest, AToLookUpThatFailedIsToldAndNotShownAsEmpty)
{
    const std::vector<vuka::data::Message> messages = {own(5200, "First"), own(5201, "Second")};
    const QString richard = outsidetext::Isolated(QStringLiteral("Roe, Richard"));
    for (const NameLookUp &row : NameLookUps) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            const QString told = QString::fromLatin1(failure.told);
            m_pane->resetPane();
            // Set after the reset and before the listing, so that the failure meets the listing's
            // look-up. It is keyed by the major operation code alone.
            failure.failNext(m_server, row.major);
            // Set up before the listing, because an error dialog opened inside the call would
            // block it until the button is pressed. In the listing row the look-up comes later
            // from the event loop, which is why the test then waits for the helper.
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            row.list(*m_pane, messages);
            ASSERT_TRUE(helper.waitUntilDone());
            // Two messages are listed, yet the failure is told in one dialog and not once per
            // message.
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(told)) << helper.seen()[0].text.toStdString();
            int unread = 0;
            for (const vuka::data::Message &message : messages) {
                const QTreeWidgetItem *item = itemOf(message.message_id());
                ASSERT_TRUE(item);
                const QString to = item->text(MainPane::ToColumn);
                EXPECT_FALSE(to.isEmpty());
                // The failure may hit one look-up and spare the other, so a cell may show its
                // name. A cell that does not must explain itself in its tooltip, and at least one
                // such cell has to be found.
                if (to != richard) {
                    EXPECT_TRUE(item->toolTip(MainPane::ToColumn).contains(told));
                    ++unread;
                }
            }
            EXPECT_GE(unread, 1);

            recoverFrom(failure);
            // No button is set to be pressed here; this helper is there to show that the second
            // listing opens no dialog.
            ModalDialogHelper none;
            m_pane->resetPane();
            row.list(*m_pane, messages);
            const auto named = [&] {
                for (const vuka::data::Message &message : messages)
                    if (itemOf(message.message_id())->text(MainPane::ToColumn) != richard)
                        return false;
                return true;
            };
            // The wait is bounded: after five seconds the loop gives up and the check below fails
            // instead of the test hanging. Messages added one by one may have their names at once,
            // and then the loop does not run.
            QElapsedTimer waited;
            waited.start();
            while (!named() && waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            EXPECT_TRUE(named());
            EXPECT_TRUE(none.seen().isEmpty());
            for (const vuka::data::Message &message : messages)
                EXPECT_TRUE(itemOf(message.message_id())->toolTip(MainPane::ToColumn).isEmpty());
        }
    }
}

} // namespace

// Subjects and names a sender chose to cost the layout most (one letter
// carrying 300,000 marks, half a million letters) list promptly, with their
// columns fitted and the rows painted, and the list shows them bounded.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, HostileSubjectsListPromptlyAndShowBounded)
{
    // The bytes CC 81 are U+0301, a combining accent, in UTF-8. All of them attach to the one
    // letter in front, so the whole subject is a single character to the eye and one huge cluster
    // to the text layout.
    std::string manyMarks = "e";
    for (int i = 0; i < 300000; ++i)
        manyMarks += "\xCC\x81";
    const std::string hostileSubjects[] = {manyMarks, std::string(500000, 'W'), "Plain"};
    m_pane->show();
    std::vector<vuka::data::Message> listing;
    int id = 5400;
    // Every subject is listed both as a received and as an own message, which gives ids 5400 to
    // 5405. The own message with the plain subject is 5405, used at the end.
    for (const std::string &subject : hostileSubjects) {
        listing.push_back(received(id++, true, subject));
        listing.push_back(own(id++, subject));
    }
    {
        const Watchdog watchdog(std::chrono::seconds(60), "listing messages with hostile subjects");
        google::protobuf::RepeatedPtrField<vuka::data::Message> rows(listing.begin(), listing.end());
        m_pane->addMessageItems(rows);
        while (m_pane->namesPending())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Painting is part of the cost, so the pane is drawn into a pixmap while the watchdog
        // still runs; the picture itself is not used.
        m_pane->grab();
    }
    auto *delegate = qobject_cast<QStyledItemDelegate *>(m_pane->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (const auto &message : listing) {
        SCOPED_TRACE(message.message_id());
        QTreeWidgetItem *item = itemOf(message.message_id());
        ASSERT_NE(item, nullptr);
        const QString subject = QString::fromStdString(message.message_subject());
        // The text is taken through the delegate, because that is what the view paints, and the
        // bound has to hold there.
        const QString shown =
            delegate->displayText(item->data(MainPane::SubjectColumn, Qt::DisplayRole), QLocale());
        EXPECT_LE(shown.size(), outsidetext::MaxShownUnits + 3);
        // The start of the subject must survive the shortening: its first 31 units, or all of it
        // when it is shorter, as with the plain one.
        EXPECT_TRUE(shown.contains(subject.left(std::min<qsizetype>(subject.size(), 31))));
    }
    EXPECT_EQ(delegate->displayText(itemOf(5405)->data(MainPane::SubjectColumn, Qt::DisplayRole), QLocale()),
              outsidetext::Isolated(QStringLiteral("Plain")));
}

// A subject of many short lines makes its row a few lines tall: the row
// paints the subject's start and the cut mark, and the rows around it stay in
// sight.
TEST_F(MessageBrowserMainPaneTreeWidgetTest, ASubjectOfManyLinesMakesARowAFewLinesTall)
{
    QStringList forty;
    for (int line = 1; line <= 40; ++line)
        forty.append(QStringLiteral("Line %1").arg(line));
    const QString subject = forty.join(QLatin1Char('\n'));
    QStringList few;
    // The second message has exactly as many lines as a row may show. It is the yardstick: the row
    // with forty lines must not be taller than this one.
    for (int line = 1; line <= outsidetext::MaxRowLines; ++line)
        few.append(QStringLiteral("Row %1").arg(line));
    m_pane->resize(900, 600);
    m_pane->show();
    std::vector<vuka::data::Message> listing = {received(5501, true, subject.toStdString()),
                                                own(5502, few.join(QLatin1Char('\n')).toStdString()),
                                                own(5503, "Plain")};
    google::protobuf::RepeatedPtrField<vuka::data::Message> rows(listing.begin(), listing.end());
    m_pane->addMessageItems(rows);
    while (m_pane->namesPending())
        QCoreApplication::processEvents();
    const auto paintedSubject = [this](int id) {
        return PaintedRowOf(*m_pane, m_pane->indexFromItem(itemOf(id), MainPane::SubjectColumn));
    };
    const std::optional<PaintedRow> row = paintedSubject(5501);
    const std::optional<PaintedRow> fewLines = paintedSubject(5502);
    const std::optional<PaintedRow> plain = paintedSubject(5503);
    ASSERT_TRUE(row && fewLines && plain);
    EXPECT_TRUE(ShowsTheStartOf(row->text, subject, outsidetext::MaxRowLines));
    EXPECT_LE(row->height, fewLines->height);
    // A second bound that does not rest on the row with several lines: if both of those rows grew
    // too tall together, comparing them with each other would not show it, but a multiple of a
    // single-line row does.
    EXPECT_LE(row->height, outsidetext::MaxRowLines * plain->height);
    // Every row is in sight with it.
    EXPECT_LE(m_pane->visualItemRect(itemOf(5501)).height() + m_pane->visualItemRect(itemOf(5502)).height() +
                  m_pane->visualItemRect(itemOf(5503)).height(),
              m_pane->viewport()->height());
}
