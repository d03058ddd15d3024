// The document and folder keyring trees: the cells of a key row in two time
// zones, the look of a key that is off, check boxes toggled by mouse and
// keyboard writing the key's bits and icon, the View groups, and rows found
// by grantee.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/folderkeyreader.h"
#include "product/client/view/keyring/documentkeyringpanetreewidget.h"
#include "product/client/view/keyring/documentkeyspanetreewidget.h"
#include "product/client/view/keyring/folderkeyringpanetreewidget.h"
#include "product/client/view/keyring/folderkeyspanetreewidget.h"
#include "support/client/clienttest.h"
#include "support/scopedtimezone.h"

namespace vd = vuka::data;

namespace {

// Bits 0 to 19. Bit 0 is the master switch, bits 1 to 12 (0x1FFE) are the months and bits 13 to 19
// (0xFE000) the weekdays. A test that turns one condition off masks its bits out of this value.
constexpr std::uint32_t EveryActiveBit = 0xFFFFF;

vd::SecurityDescriptor descriptor(std::uint32_t permissions)
{
    vd::SecurityDescriptor d;
    d.set_active(EveryActiveBit);
    d.set_permissions(permissions);
    // Equal start and end times mean no limit by hour, so the hours cell of such a key stays empty
    // until a test sets other times.
    d.set_active_from("00:00:00");
    d.set_active_to("00:00:00");
    return d;
}

vd::User grantee(int id, const char *last, const char *first)
{
    vd::User user;
    // With id 0 the field is left unset, which makes a grantee without an id. Protobuf reads an
    // unset number as 0, so such a key is still found when 0 is asked for.
    if (id != 0)
        user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    return user;
}

// A key with nothing switched off: 4095 is 0xFFF, permission bits 0 to 11, and the descriptor adds
// each active bit. Tests start from this and clear what they are about. The document id is the
// same for each key, so the keys of one tree differ by grantee.
vd::DocumentKey documentKey(int userId, const char *last = "Smith", const char *first = "Ann")
{
    vd::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(1001);
    *key.mutable_document_key_user() = grantee(userId, last, first);
    *key.mutable_document_key_security_descriptor() = descriptor(4095);
    return key;
}

// 0x41 sets permission bits 0 and 6. Clearing one of them leaves the key on, clearing both leaves
// it without a permission and so off.
vd::FolderKey folderKey(int userId, const char *last = "Smith", const char *first = "Ann")
{
    vd::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(103);
    *key.mutable_folder_key_user() = grantee(userId, last, first);
    // View and Search, the two permissions a folder key grants.
    *key.mutable_folder_key_security_descriptor() = descriptor(0x41);
    return key;
}

// The loop runs over the columns the item itself holds, not those of the tree. An expected list
// that ends in an empty text therefore also requires the row to have stored that last cell.
QStringList cells(const QTreeWidgetItem *row)
{
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column)
        texts << row->text(column);
    return texts;
}

// QIcon has no comparison, so both icons are drawn at the same size and compared as images.
bool showsIcon(const QTreeWidgetItem *row, const char *path)
{
    return row->icon(0).pixmap(32).toImage() == QIcon(QString::fromLatin1(path)).pixmap(32).toImage();
}

// The weight counts as well as the line through the text. A bold struck-out font passes neither
// this check nor bold(), so the two are not opposites and a test of both states asks both.
bool struckOut(const QTreeWidgetItem *row)
{
    const QFont font = row->font(0);
    return font.strikeOut() && font.weight() == QFont::Normal;
}

bool bold(const QTreeWidgetItem *row)
{
    const QFont font = row->font(0);
    return !font.strikeOut() && font.weight() == QFont::Bold;
}

// The check box of the cell, where the view draws it.
QPoint checkBoxCentre(QTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    // The item is made current before its rectangle is read: visualRect() wants a model index,
    // which currentIndex() then gives for this very column, and the change can scroll the view and
    // move the cell.
    tree->setCurrentItem(item, column);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualRect(tree->currentIndex());
    // The style sets room aside for a check box only when the option says there is one; without
    // this flag the rectangle returned would not be that of the box.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.state |= QStyle::State_Enabled;
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree).center();
}

enum class Toggle
{
    Click,
    Space
};

// Turns one box over in the way a user would, through the view's own event handling. A mouse click
// depends on geometry, so the tree has to be shown and the item's parents expanded beforehand.
void toggle(QTreeWidget *tree, QTreeWidgetItem *item, int column, Toggle how)
{
    if (how == Toggle::Click) {
        const QPoint at = checkBoxCentre(tree, item, column);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    } else {
        tree->setCurrentItem(item, column);
        // Space goes to the current cell, not to the row, so the column given to setCurrentItem
        // decides which box is turned.
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
    }
}

class KeyringPaneTreeTest : public ClientTest
{
};

} // namespace

// Revision and expiration are stored in UTC and shown in the local zone: 15:20:11 on 4 March
// becomes 10:20:11 in New York and 00:20:11 on the 5th in Tokyo. The active hours keep their text
// in both zones, because the region they belong to is shown in the next column.
TEST_F(KeyringPaneTreeTest, CellsOfADocumentKeyInTwoTimeZones)
{
    struct Row
    {
        const char *zone;
        const char *revision;
        const char *from;
        const char *to;
        int duration;
        const char *expiration;
        QStringList expected; // columns 2 to 6
    };
    // Besides the two zones, the rows cover the values that show as nothing: the revisions
    // 9999-12-31 and 1400-01-01, equal start and end times whether midnight or 09:00, a duration
    // of 0 and an expiration without text.
    const Row rows[] = {
        {"America/New_York",
         "2026-03-04 15:20:11",
         "08:00:00",
         "17:00:00",
         5400,
         "2027-01-15 05:00:00",
         {"2026-03-04 10:20:11", "08:00 AM - 05:00 PM", "America/New_York", "90 minutes",
          "2027-01-15 00:00:00"}},
        {"Asia/Tokyo",
         "2026-03-04 15:20:11",
         "08:00:00",
         "17:00:00",
         5400,
         "2027-01-15 05:00:00",
         {"2026-03-05 00:20:11", "08:00 AM - 05:00 PM", "America/New_York", "90 minutes",
          "2027-01-15 14:00:00"}},
        // The latest and the earliest revision, open hours, no limit, a
        // fraction of a second in the expiration.
        {"Asia/Tokyo",
         "9999-12-31 00:00:00",
         "00:00:00",
         "00:00:00",
         0,
         "2027-01-15 05:00:00.5",
         {"", "", "America/New_York", "", "2027-01-15 14:00:00.500000"}},
        {"America/New_York",
         "1400-01-01 00:00:00",
         "09:00:00",
         "09:00:00",
         60,
         "",
         {"", "", "America/New_York", "1 minute", ""}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.zone) + " " + row.revision);
        // Set before the tree is built, since the cells are formatted when the key is added. Being
        // declared first, it also outlives the tree.
        const ScopedTimeZone zone(row.zone);
        vd::DocumentKey key = documentKey(44);
        key.set_document_key_document_revision(row.revision);
        vd::SecurityDescriptor *d = key.mutable_document_key_security_descriptor();
        d->set_active_from(row.from);
        d->set_active_to(row.to);
        d->set_active_region("America/New_York");
        d->set_session_duration(row.duration);
        d->set_expiration_date(row.expiration);
        DocumentKeyringPaneTreeWidget tree;
        tree.addDocumentKey(key);
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        // Columns 0 and 1 hold the name and the Active box, so the compared cells begin at 2.
        EXPECT_EQ(cells(tree.topLevelItem(0)).mid(2), row.expected);
        EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Smith, Ann"));
    }
}

// A folder key row has no revision column, so each condition cell stands one column further left
// than in the document tree and the list ends at column 5.
TEST_F(KeyringPaneTreeTest, CellsOfAFolderKeyInTwoTimeZonesWithoutAFraction)
{
    const struct
    {
        const char *zone;
        QStringList expected; // columns 2 to 5
    } rows[] = {
        {"America/New_York", {"08:00 AM - 05:00 PM", "America/New_York", "2 hours", "2027-01-15 00:00:00"}},
        {"Asia/Tokyo", {"08:00 AM - 05:00 PM", "America/New_York", "2 hours", "2027-01-15 14:00:00"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.zone);
        const ScopedTimeZone zone(row.zone);
        vd::FolderKey key = folderKey(44);
        vd::SecurityDescriptor *d = key.mutable_folder_key_security_descriptor();
        d->set_active_from("08:00:00");
        d->set_active_to("17:00:00");
        d->set_active_region("America/New_York");
        d->set_session_duration(7200);
        // The document tree shows this same value with its fraction, as 14:00:00.500000 in Tokyo.
        // The folder tree drops the half second.
        d->set_expiration_date("2027-01-15 05:00:00.5");
        FolderKeyringPaneTreeWidget tree;
        tree.addFolderKey(key);
        EXPECT_EQ(cells(tree.topLevelItem(0)).mid(2), row.expected);
    }
}

// Whole hours are told in hours and the rest in minutes rounded down: 7200 gives "2 hours", 5400
// is an hour and a half and gives "90 minutes", 90 gives "1 minute" and 30 gives "0 minutes". Zero
// and negative durations mean no limit and leave the cell empty.
TEST_F(KeyringPaneTreeTest, SessionDurationTexts)
{
    const struct
    {
        int seconds;
        const char *text;
    } rows[] = {{60, "1 minute"},
                {90, "1 minute"},
                {120, "2 minutes"},
                {3600, "1 hour"},
                {5400, "90 minutes"},
                {7200, "2 hours"},
                {30, "0 minutes"},
                {0, ""},
                {-60, ""}};
    DocumentKeyringPaneTreeWidget tree;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.seconds);
        vd::DocumentKey key = documentKey(44);
        key.mutable_document_key_security_descriptor()->set_session_duration(row.seconds);
        // One tree serves all the rows, so it is emptied first; otherwise row 0 would still be the
        // key of the first duration.
        tree.clear();
        tree.addDocumentKey(key);
        EXPECT_EQ(tree.topLevelItem(0)->text(5), QString::fromLatin1(row.text));
    }
}

// A key is on only while its master bit, at least one month, at least one weekday and at least one
// permission are set. Each row after the first takes away one of these, or the whole descriptor,
// and leaves the rest, so every condition is shown to be enough to turn the key off.
TEST_F(KeyringPaneTreeTest, AKeyThatIsOffIsStruckOutInNormalWeight)
{
    struct Row
    {
        const char *name;
        std::function<void(vd::DocumentKey &)> change;
        bool off;
    };
    const Row rows[] = {
        {"every condition on", [](vd::DocumentKey &) {}, false},
        {"no descriptor", [](vd::DocumentKey &k) { k.clear_document_key_security_descriptor(); }, true},
        {"master off",
         [](vd::DocumentKey &k) {
             // Leaves 0xFFFFE: all months and weekdays are still set.
             k.mutable_document_key_security_descriptor()->set_active(EveryActiveBit & ~1U);
         },
         true},
        {"no month",
         [](vd::DocumentKey &k) {
             // Clears bits 1 to 12 and leaves 0xFE001, the master bit and the weekdays.
             k.mutable_document_key_security_descriptor()->set_active(EveryActiveBit & ~0x1FFEU);
         },
         true},
        {"no weekday",
         [](vd::DocumentKey &k) {
             // Clears bits 13 to 19 and leaves 0x1FFF, the master bit and the months.
             k.mutable_document_key_security_descriptor()->set_active(EveryActiveBit & ~0xFE000U);
         },
         true},
        {"no permission",
         [](vd::DocumentKey &k) { k.mutable_document_key_security_descriptor()->set_permissions(0); }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        vd::DocumentKey key = documentKey(44);
        row.change(key);
        DocumentKeyringPaneTreeWidget tree;
        tree.addDocumentKey(key);
        QTreeWidgetItem *keyRow = tree.topLevelItem(0);
        EXPECT_EQ(struckOut(keyRow), row.off);
        EXPECT_EQ(bold(keyRow), !row.off);
        // The key was changed before it was added, so what the tree holds is the saved state. The
        // icon tells edits, and being off is left to the font.
        EXPECT_TRUE(showsIcon(keyRow, ":icons/32x32/key.png"));
    }
    // Without a descriptor every box is clear and every condition cell empty.
    vd::DocumentKey bare = documentKey(44);
    bare.clear_document_key_security_descriptor();
    DocumentKeyringPaneTreeWidget tree;
    tree.addDocumentKey(bare);
    QTreeWidgetItem *keyRow = tree.topLevelItem(0);
    EXPECT_EQ(keyRow->checkState(1), Qt::Unchecked);
    EXPECT_EQ(cells(keyRow).mid(2), QStringList({"", "", "", "", ""}));
    // The groups are permissions, days and months, in that order. A permission row has its box in
    // column 0, a day or month row in column 1.
    for (int group = 0; group < 3; ++group)
        for (int check = 0; check < keyRow->child(group)->childCount(); ++check)
            EXPECT_EQ(keyRow->child(group)->child(check)->checkState(group == 0 ? 0 : 1), Qt::Unchecked);
}

// Every box of a document key row, toggled by mouse and by keyboard: the
// bit of the key being changed follows, the icon shows the edit, and a
// second toggle restores both. The saved key stays as it was.
TEST_F(KeyringPaneTreeTest, DocumentBoxesToggledByMouseOrKeyboardEditTheKey)
{
    struct Box
    {
        int group; // -1: the key row's Active box
        int check;
        // The number the row stores under Qt::UserRole + 2 in the column of its box. It is checked
        // before the toggle, to show that group and check led to the intended row.
        int kind;
        bool permission;
        // Permissions and active conditions are separate sets of bits, so bit 0 occurs in both and
        // the field before this one tells which is meant.
        int bit;
    };
    // A row's place does not give its bit. The third permission row writes bit 7 and the eighth
    // bit 6; the first day row writes bit 14 and the seventh bit 13. Months do run in step, from
    // bit 1 in row 0 to bit 12 in row 11.
    const Box boxes[] = {
        {-1, 0, 1, false, 0}, {0, 0, 3, true, 0},     {0, 1, 4, true, 1},    {0, 2, 9, true, 7},
        {0, 3, 10, true, 8},  {0, 4, 11, true, 9},    {0, 5, 12, true, 10},  {0, 6, 13, true, 11},
        {0, 7, 14, true, 6},  {1, 0, 16, false, 14},  {1, 5, 21, false, 19}, {1, 6, 22, false, 13},
        {2, 0, 24, false, 1}, {2, 11, 35, false, 12},
    };
    for (const Toggle how : {Toggle::Click, Toggle::Space}) {
        for (const Box &box : boxes) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << box.kind << (how == Toggle::Click ? " by mouse" : " by keyboard"));
            DocumentKeyringPaneTreeWidget tree;
            tree.resize(900, 900);
            // Clicks are aimed at positions on the viewport, so the tree needs a size and has to
            // be shown before anything is toggled.
            tree.show();
            tree.addDocumentKey(documentKey(44));
            QTreeWidgetItem *keyRow = tree.topLevelItem(0);
            // A row inside a collapsed parent has no rectangle on the viewport, and a click meant
            // for it would miss.
            tree.expandAll();
            QTreeWidgetItem *item = box.group < 0 ? keyRow : keyRow->child(box.group)->child(box.check);
            const int column = box.group == 0 ? 0 : 1;
            EXPECT_EQ(item->data(column, Qt::UserRole + 2).toInt(), box.kind);
            // Reads the box's bit from whichever key it is given, so that one lambda serves both
            // the key being edited and the saved one.
            const auto bitOf = [&](const vd::DocumentKey &key) {
                const DocumentKeyReader reader(key);
                return box.permission ? reader.permission(static_cast<DocumentKeyProxy::Permission>(box.bit))
                                      : reader.active(static_cast<KeyProxy::Active>(box.bit));
            };
            toggle(&tree, item, column, how);
            EXPECT_EQ(item->checkState(column), Qt::Unchecked);
            // The row keeps two keys. GetDocumentKey gives the one the boxes write to,
            // GetDocumentKeyBase the saved one an edit is measured against.
            EXPECT_FALSE(bitOf(GetDocumentKey(keyRow)));
            EXPECT_TRUE(bitOf(GetDocumentKeyBase(keyRow)));
            EXPECT_TRUE(showsIcon(keyRow, ":icons/32x32/key_edit.png"));
            // Only the master box alone turns the whole key off.
            EXPECT_EQ(struckOut(keyRow), box.group < 0);

            toggle(&tree, item, column, how);
            EXPECT_TRUE(bitOf(GetDocumentKey(keyRow)));
            EXPECT_TRUE(showsIcon(keyRow, ":icons/32x32/key.png"));
            EXPECT_TRUE(bold(keyRow));
        }
    }
}

// Starting from 0x41, the click clears bit 6 and leaves bit 0, so the key still grants something.
// The second toggle then takes away bit 0 too.
TEST_F(KeyringPaneTreeTest, FolderSearchRowWritesBitSixAndGroupRowsChangeNothing)
{
    FolderKeyringPaneTreeWidget tree;
    tree.resize(900, 900);
    tree.show();
    tree.addFolderKey(folderKey(44));
    tree.expandAll();
    QTreeWidgetItem *keyRow = tree.topLevelItem(0);
    QTreeWidgetItem *search = keyRow->child(0)->child(1);
    ASSERT_EQ(search->text(0), QStringLiteral("Search"));
    toggle(&tree, search, 0, Toggle::Click);
    EXPECT_FALSE(
        FolderKeyReader(GetFolderKey(keyRow)).permission(FolderKeyProxy::PermissionSearchFolderContents));
    EXPECT_TRUE(
        FolderKeyReader(GetFolderKey(keyRow)).permission(FolderKeyProxy::PermissionViewFolderContents));
    // View and Search both off: the key is off whatever else is on.
    toggle(&tree, keyRow->child(0)->child(0), 0, Toggle::Space);
    EXPECT_TRUE(struckOut(keyRow));

    // Taken after both toggles, so the rows without a box are tried on a key that already carries
    // edits.
    const vd::FolderKey before = GetFolderKey(keyRow);
    // The key row belongs here because its Active box is in column 1; in column 0, which is made
    // current below, it has none.
    for (QTreeWidgetItem *plain : {keyRow, keyRow->child(0), keyRow->child(1), keyRow->child(2)}) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(plain).center());
        tree.setCurrentItem(plain, 0);
        QTest::keyClick(tree.viewport(), Qt::Key_Space);
    }
    // Protobuf messages have no equality operator, so the two keys are compared by their
    // serialized bytes.
    EXPECT_EQ(GetFolderKey(keyRow).SerializeAsString(), before.SerializeAsString());
}

TEST_F(KeyringPaneTreeTest, UpdateRevertAndDeleteFindTheRowByGrantee)
{
    DocumentKeyringPaneTreeWidget tree;
    tree.addDocumentKey(documentKey(44, "Smith", "Ann"));
    // This grantee has no user id. The row stands between the two others, so that deleting it also
    // shows the row below moving up.
    tree.addDocumentKey(documentKey(0, "Nobody", "Known"));
    tree.addDocumentKey(documentKey(45, "Jones", "Bo"));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Nobody, Known"));

    // An update makes the key saved and shows it; the name stays.
    vd::DocumentKey changed = documentKey(45, "Renamed", "Bo");
    changed.mutable_document_key_security_descriptor()->set_session_duration(3600);
    // The pointer is used to the end of the test: an update has to change the row in place, and
    // deleting another row must leave this one alive.
    QTreeWidgetItem *bo = tree.topLevelItem(2);
    tree.updateDocumentKey(changed);
    EXPECT_EQ(bo->text(5), QStringLiteral("1 hour"));
    EXPECT_EQ(bo->text(0), QStringLiteral("Jones, Bo"));
    // The saved key takes over the whole update, the new name included, although the name cell
    // goes on showing the old one.
    EXPECT_EQ(GetDocumentKeyBase(bo).SerializeAsString(), changed.SerializeAsString());

    // Grantees nobody holds change nothing.
    tree.updateDocumentKey(documentKey(99));
    tree.deleteDocumentKey(99);
    EXPECT_EQ(tree.topLevelItemCount(), 3);

    // Finds the grantee without an id, since the unset field reads as 0. Bo's row goes from index
    // 2 to index 1.
    tree.deleteDocumentKey(0);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Jones, Bo"));

    EXPECT_TRUE(IsDocumentKeyTreeWidgetItem(bo));
    EXPECT_FALSE(IsDocumentKeyTreeWidgetItem(bo->child(0)));
    // From a month's check row the search climbs two levels, over its group, to the key row.
    EXPECT_EQ(GetDocumentKeyTreeWidgetItem(bo->child(2)->child(3)), bo);
    EXPECT_FALSE(IsDocumentKeyTreeWidgetItem(nullptr));
}

TEST_F(KeyringPaneTreeTest, ViewActionsExpandAndCollapseTheirGroups)
{
    DocumentKeyringPaneTreeWidget tree;
    tree.addDocumentKey(documentKey(44));
    tree.addDocumentKey(documentKey(45));
    // Gives two flags for each key, first whether its row is open, then whether the asked group
    // is. With two keys, {true, false, true, false} means both rows open and that group closed in
    // both.
    const auto expanded = [&](int group) {
        std::vector<bool> states;
        for (int row = 0; row < tree.topLevelItemCount(); ++row) {
            states.push_back(tree.topLevelItem(row)->isExpanded());
            states.push_back(tree.topLevelItem(row)->child(group)->isExpanded());
        }
        return states;
    };
    // Opening a group opens the key row around it as well, since the group would stay hidden in a
    // closed row. The other groups are left closed.
    tree.viewPermissionsToggled(true);
    EXPECT_EQ(expanded(0), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(expanded(1), (std::vector<bool>{true, false, true, false}));
    tree.viewDaysToggled(true);
    tree.viewMonthsToggled(true);
    EXPECT_EQ(expanded(2), (std::vector<bool>{true, true, true, true}));
    // Closes the permission groups alone. The key rows stay open, because the days and months
    // inside them are still on view.
    tree.viewPermissionsToggled(false);
    EXPECT_EQ(expanded(0), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(expanded(1), (std::vector<bool>{true, true, true, true}));
}

// Keys added in a batch leave the columns fitted as wide as keys added one by
// one do, once the batch ends; so do the View groups opened over many rows.
TEST_F(KeyringPaneTreeTest, ABatchOfKeysEndsWithTheColumnsFittedToThem)
{
    // The widest name comes second, after the inner batch below has ended, so a fit made at that
    // point would be too narrow.
    const std::vector<vd::DocumentKey> keys = {
        documentKey(44), documentKey(45, "Featherstonehaugh-Montgomery"), documentKey(46, "Li", "Bo")};
    const auto widths = [](const QTreeWidget &tree) {
        std::vector<int> result;
        for (int column = 0; column < tree.columnCount(); ++column)
            result.push_back(tree.columnWidth(column));
        return result;
    };
    DocumentKeyringPaneTreeWidget oneByOne;
    for (const vd::DocumentKey &key : keys)
        oneByOne.addDocumentKey(key);
    DocumentKeyringPaneTreeWidget batched;
    {
        // Batches nest, and each ends with its block. The outer one is still open when the inner
        // one closes, and the widths are read after both.
        const AbstractKeyringPaneTreeWidget::Batch batch(batched);
        {
            const AbstractKeyringPaneTreeWidget::Batch inner(batched);
            batched.addDocumentKey(keys[0]);
        }
        batched.addDocumentKey(keys[1]);
        batched.addDocumentKey(keys[2]);
    }
    EXPECT_EQ(widths(batched), widths(oneByOne));
    // Equal widths alone would also be found if neither tree had been fitted. An empty tree gives
    // the width to be exceeded.
    EXPECT_GT(batched.columnWidth(0), DocumentKeyringPaneTreeWidget().columnWidth(0));

    oneByOne.viewMonthsToggled(true);
    batched.viewMonthsToggled(true);
    EXPECT_EQ(widths(batched), widths(oneByOne));
}

// The trees fit their columns laying each distinct text out once; the widths
// must be those Qt's own fit gives, for key rows in every state (bold, struck
// out), their icons and boxes, and the opened groups' check rows.
TEST_F(KeyringPaneTreeTest, ColumnsAreFittedAsWideAsQtFitsThem)
{
    // With no active bit the key is struck out in normal weight, so its texts measure differently
    // from those of the bold keys beside it. Region and duration fill cells the other keys leave
    // empty.
    vd::DocumentKey off = documentKey(46, "Li", "Bo");
    off.mutable_document_key_security_descriptor()->set_active(0);
    off.mutable_document_key_security_descriptor()->set_active_region("Europe/Berlin");
    off.mutable_document_key_security_descriptor()->set_session_duration(5400);
    vd::DocumentKey longNames = documentKey(45, "Featherstonehaugh-Montgomery", "Anastasia");
    longNames.mutable_document_key_document()->set_document_name("A document of a rather long name");
    longNames.set_document_key_document_revision("2025-06-01 12:00:00");
    vd::FolderKey offFolder = folderKey(46, "Li", "Bo");
    offFolder.mutable_folder_key_security_descriptor()->set_active(0);
    DocumentKeyringPaneTreeWidget documentKeyring;
    FolderKeyringPaneTreeWidget folderKeyring;
    DocumentKeysPaneTreeWidget documentKeys;
    FolderKeysPaneTreeWidget folderKeys;
    for (const vd::DocumentKey &key : {documentKey(44), longNames, off}) {
        documentKeyring.addDocumentKey(key);
        documentKeys.addDocumentKey(key);
    }
    for (const vd::FolderKey &key : {folderKey(44, "Featherstonehaugh-Montgomery", "Anastasia"), offFolder}) {
        folderKeyring.addFolderKey(key);
        folderKeys.addFolderKey(key);
    }
    const struct
    {
        const char *name;
        AbstractKeyringPaneTreeWidget *tree;
    } trees[] = {{"document keyring", &documentKeyring},
                 {"folder keyring", &folderKeyring},
                 {"document keys", &documentKeys},
                 {"folder keys", &folderKeys}};
    for (const auto &each : trees) {
        SCOPED_TRACE(each.name);
        // Closed comes first: the same trees are used for both passes, and the second adds the
        // check rows to what has to be measured.
        for (const bool opened : {false, true}) {
            SCOPED_TRACE(opened ? "groups opened" : "groups closed");
            each.tree->viewPermissionsToggled(opened);
            each.tree->viewMonthsToggled(opened);
            each.tree->resizeColumnsToContents();
            std::vector<int> fitted;
            std::vector<int> qts;
            // Every width is read before the next loop starts, because Qt's fit writes to the same
            // columns and would replace the values under test.
            for (int column = 0; column < each.tree->columnCount(); ++column)
                fitted.push_back(each.tree->columnWidth(column));
            for (int column = 0; column < each.tree->columnCount(); ++column) {
                // The qualified name reaches Qt's own fit even if the tree's class has a method of
                // the same name.
                each.tree->QTreeView::resizeColumnToContents(column);
                qts.push_back(each.tree->columnWidth(column));
            }
            EXPECT_EQ(fitted, qts);
        }
    }
}
