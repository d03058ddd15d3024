// The document browser's panes, countdown and create dialogs on their own:
// key items by validator state, shortcuts, drops refused and taken, the
// countdown's texts, colours and closing against a clock the test moves, and
// the dialogs' trimmed fields.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "pinnedclock.h"
#include "product/client/dialog/createdocumentdialog.h"
#include "product/client/dialog/createfolderdialog.h"
#include "product/client/view/document/browseritem.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/document/mainpanelistwidget.h"
#include "product/client/view/document/sessionduration.h"
#include "product/client/view/document/sidepanelistwidget.h"
#include "schema/metatypes.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "support/client/clienttest.h"
#include "support/modaldialoghelper.h"
#include "support/standinserver.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderrequest3.pb.h"

namespace vd = vuka::data;

namespace {

// The home folder of the user whom SetUp logs on. Records that lie directly in the home folder
// take it as their parent or folder id, and a move to Home Folder must carry it as its target. One
// drop test logs the user on again with 0 in its place.
constexpr int HomeFolderId = 100;
// Bits 0 to 19 all set, so that no part of the active mask holds a key back. The cases take bits
// away from it: bit 0 is the master switch, and bits 1 to 12 (0x1FFE) are the months.
constexpr std::uint32_t AllActive = 0xFFFFF;
constexpr std::uint32_t MasterSwitch = 0x1;
// Far enough ahead that the date never decides a case, which leaves the mask or the permissions to
// do it. Only the expired case passes another date.
constexpr char NeverExpires[] = "9999-12-31 00:00:00";

// Start and end of the active time are both midnight. The usable cases are expected to be enabled
// with these values, so equal times must count as no limit on the hours rather than as an empty
// span.
vd::SecurityDescriptor descriptor(std::uint32_t active, std::uint32_t permissions, const char *expiration)
{
    vd::SecurityDescriptor d;
    d.set_active(active);
    d.set_active_region("America/New_York");
    d.set_active_from("00:00:00");
    d.set_active_to("00:00:00");
    d.set_permissions(permissions);
    d.set_expiration_date(expiration);
    return d;
}

// The description is made from the name: "Projects" gets "Projects folder". A test that is about
// descriptions sets its own afterwards.
vd::Folder folder(int id, int parentId, const std::string &name)
{
    vd::Folder f;
    f.set_folder_id(id);
    f.set_folder_parent_id(parentId);
    f.set_folder_name(name);
    f.set_folder_description(name + " folder");
    return f;
}

// Leaves the description and the body unset, so a test that compares them must fill them in
// itself.
vd::Document document(int id, int folderId, const std::string &name)
{
    vd::Document d;
    d.set_document_id(id);
    d.set_document_folder_id(folderId);
    d.set_document_name(name);
    return d;
}

class BrowserPanesTest : public ClientTest
{
protected:
    // The user has to be logged on before a test builds a pane: a new SidePaneListWidget already
    // holds a Home Folder entry with this user's folder id in its record.
    void SetUp() override
    {
        ClientTest::SetUp();
        setLoggedOnUser(42, HomeFolderId);
    }
};

// ---- Key items by validator state ----

struct KeyCase
{
    const char *state;
    std::uint32_t active;
    std::uint32_t permissions;
    const char *expiration;
    // 1 marks a key that is new, 0 one that has been opened. It shows as bold type, but only on a
    // key that is usable.
    std::uint32_t properties;
    // False means that the pane makes no item at all for the key; the expectations after this one
    // are then not looked at.
    bool listed;
    bool enabled;
    bool bold;
    const char *toolTip;
};

// Other tests pick rows by index (0 usable, 1 usable and new, 2 expired, 4 switched off), so a new
// row belongs at the end. The switched-off row is new as well, with properties 1, and still
// expects plain type: being inactive outweighs being new. Permissions 0x7E are 0x7F without bit 0,
// and the missing bit alone disables the item.
const KeyCase KeyCases[] = {
    {"usable", AllActive, 0x7F, NeverExpires, 0, true, true, false, ""},
    {"usable and new", AllActive, 0x7F, NeverExpires, 1, true, true, true, ""},
    {"expired", AllActive, 0x7F, "2020-01-01 00:00:00", 0, false, false, false, ""},
    {"no view permission", AllActive, 0x7E, NeverExpires, 0, true, false, false, "View Permission Denied"},
    {"switched off", AllActive & ~MasterSwitch, 0x7F, NeverExpires, 1, true, false, false, "Key Inactive"},
    {"in no month", AllActive & ~0x1FFEu, 0x7F, NeverExpires, 0, true, false, false, "Key Inactive"},
};

// Has no general body; each kind of key needs a specialization, because the generated setters
// carry the kind in their names.
template <typename Key>
Key keyOf(const KeyCase &c, int id);

// The id goes to the folder inside the key, and the panes find a key's item by that id. The parent
// is 7 in each key, so only the id tells two of them apart.
template <>
vd::FolderKey keyOf<vd::FolderKey>(const KeyCase &c, int id)
{
    vd::FolderKey key;
    *key.mutable_folder_key_folder() = folder(id, 7, "Shared");
    key.set_folder_key_properties(c.properties);
    *key.mutable_folder_key_security_descriptor() = descriptor(c.active, c.permissions, c.expiration);
    return key;
}

// Built like the folder key, with the permissions cut to their low 12 bits. The table's values lie
// below that limit (0x7F & 0xFFF is still 0x7F), so both kinds of key are tested with the same
// permissions.
template <>
vd::DocumentKey keyOf<vd::DocumentKey>(const KeyCase &c, int id)
{
    vd::DocumentKey key;
    *key.mutable_document_key_document() = document(id, 7, "Shared");
    key.set_document_key_properties(c.properties);
    *key.mutable_document_key_security_descriptor() =
        descriptor(c.active, c.permissions & 0xFFF, c.expiration);
    return key;
}

// This overload and the next give both add methods one name, so that the template below can call
// either by the type of its key.
void addKey(MainPaneListWidget &pane, const vd::FolderKey &key)
{
    pane.addFolderKeyItem(key);
}
void addKey(MainPaneListWidget &pane, const vd::DocumentKey &key)
{
    pane.addDocumentKeyItem(key);
}

// Runs the whole table through a single pane. The ids count up from 1 because a second key with a
// listed id would refresh that item instead of adding one.
template <typename Key>
void expectKeyTable(int itemType)
{
    MainPaneListWidget pane;
    int id = 1;
    for (const KeyCase &c : KeyCases) {
        SCOPED_TRACE(c.state);
        const Key key = keyOf<Key>(c, id);
        addKey(pane, key);
        QListWidgetItem *item = pane.findItem(itemType, id);
        // Counted on before the checks, since the loop goes on early for a key that is not listed.
        // The expired case uses up id 3 in this way, and the next case gets 4.
        ++id;
        // Compares being there with being expected, so it fails both for a missing item and for
        // one that should not be listed. A failure leaves this helper with the remaining cases
        // unchecked.
        ASSERT_EQ(item != nullptr, c.listed);
        if (!item)
            continue;
        // Enabled and selectable are separate flags in Qt, and a refused key must lose both.
        EXPECT_EQ(item->flags().testFlag(Qt::ItemIsEnabled), c.enabled);
        EXPECT_EQ(item->flags().testFlag(Qt::ItemIsSelectable), c.enabled);
        EXPECT_EQ(item->font().bold(), c.bold);
        EXPECT_EQ(item->toolTip(), QString::fromLatin1(c.toolTip));
        // The name shows whatever the state of the key; a refused key differs only in its flags,
        // its type and its tool tip.
        EXPECT_EQ(item->text(), QStringLiteral("Shared"));
    }
}

TEST_F(BrowserPanesTest, ListsFolderKeysByTheirValidatorState)
{
    // The table's tool tips are English, so the comparison has a meaning only where the program's
    // texts are not translated.
    SKIP_WITHOUT_ENGLISH_TEXTS();
    expectKeyTable<vd::FolderKey>(ItemType::FolderKey);
}

TEST_F(BrowserPanesTest, ListsDocumentKeysByTheirValidatorState)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    expectKeyTable<vd::DocumentKey>(ItemType::DocumentKey);
}

TEST_F(BrowserPanesTest, ARefreshedKeyItemFollowsTheKeyAndAnOpenedKeyIsNoLongerBold)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    MainPaneListWidget pane;
    // Taken from the table by position: row 1 is usable and new, row 4 switched off, row 2
    // expired. All three are used below with id 5, so that each stands for a later state of the
    // same key.
    const KeyCase &usable = KeyCases[1];
    const KeyCase &switchedOff = KeyCases[4];
    const KeyCase &expired = KeyCases[2];
    pane.addDocumentKeyItem(keyOf<vd::DocumentKey>(switchedOff, 5));
    // Passing now: selectable, bold while new, the old tool tip kept.
    pane.addDocumentKeyItem(keyOf<vd::DocumentKey>(usable, 5));
    ASSERT_EQ(pane.count(), 1);
    // The pointer is fetched once and read again after the update below, which relies on a refresh
    // changing the item in place. It must not be used after the expired key is added, because that
    // takes the item away.
    QListWidgetItem *item = pane.findItem(ItemType::DocumentKey, 5);
    EXPECT_TRUE(item->flags().testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(item->font().bold());
    EXPECT_EQ(item->toolTip(), QStringLiteral("Key Inactive"));

    vd::DocumentKey opened = keyOf<vd::DocumentKey>(usable, 5);
    // The same key without its mark for new, as it comes back once it has been opened. The type
    // must go back to plain while the item stays.
    opened.set_document_key_properties(0);
    pane.updateDocumentKeyItem(opened);
    EXPECT_FALSE(item->font().bold());

    // Adding is also how a listed key disappears: the expired state is not merely refused, it
    // removes the item that the earlier states left under id 5.
    pane.addDocumentKeyItem(keyOf<vd::DocumentKey>(expired, 5));
    EXPECT_EQ(pane.count(), 0);
    EXPECT_EQ(pane.findItem(ItemType::DocumentKey, 5), nullptr);
}

// ---- Main pane items ----

TEST_F(BrowserPanesTest, KeepsOneItemPerRecordAndRemovesAFolderWithItsContents)
{
    MainPaneListWidget pane;
    QSignalSpy removedShortcut(&pane, &MainPaneListWidget::removeFolderShortcutItem);
    QSignalSpy renamedShortcut(&pane, &MainPaneListWidget::renameFolderShortcutItem);
    pane.addFolderItem(folder(7, HomeFolderId, "Projects"));
    pane.addFolderItem(folder(7, HomeFolderId, "Renamed elsewhere"));
    pane.addFolderItem(folder(8, 7, "Archive"));
    pane.addDocumentItem(document(70, 7, "Plan"));
    pane.addDocumentItem(document(70, 7, "Plan again"));
    pane.addDocumentItem(document(71, HomeFolderId, "Ideas"));
    // With neither name set, only the separator is left as the item's text, ", ". A user with just
    // the last name Roe shows as "Roe, " in the drop tests.
    vd::User nameless;
    nameless.set_user_id(3);
    pane.addUserItem(nameless);
    // Seven adds give five items: folders 7 and 8, documents 70 and 71, and the user. The second
    // records with ids 7 and 70 are dropped, and the first name stays.
    ASSERT_EQ(pane.count(), 5);
    EXPECT_EQ(pane.item(0)->text(), QStringLiteral("Projects"));
    EXPECT_EQ(pane.item(4)->text(), QStringLiteral(", "));

    // A description is shown as the text it is, never as markup that could
    // name a picture to load.
    vd::Folder marked = folder(9, HomeFolderId, "Marked");
    marked.set_folder_description("<img src=\"/etc/hostname\"> & co");
    pane.addFolderItem(marked);
    const QString tip = pane.findItem(ItemType::Folder, 9)->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;img src=")));
    EXPECT_TRUE(tip.contains(QStringLiteral("&amp; co"))) << tip.toStdString();
    EXPECT_FALSE(tip.contains(QStringLiteral("<img")));
    pane.removeFolderItem(9);

    // Folder 99 has no item here, yet the signal for its shortcut must still go out, since the
    // side pane can hold a shortcut to a folder that this pane does not show.
    pane.renameFolderItem(folder(99, HomeFolderId, "Not listed"));
    EXPECT_EQ(renamedShortcut.count(), 1);

    pane.removeFolderItem(7);
    // Projects takes Archive and Plan with it, as both name folder 7 as the place they lie in.
    // Ideas, in the home folder, and the user remain.
    ASSERT_EQ(pane.count(), 2);
    EXPECT_EQ(pane.item(0)->text(), QStringLiteral("Ideas"));
    // Two removals were asked for, of folders 9 and 7, and two signals are expected. Archive goes
    // along with its parent and adds no third.
    EXPECT_EQ(removedShortcut.count(), 2);
    // What was removed can be listed again.
    pane.addFolderItem(folder(7, HomeFolderId, "Projects"));
    EXPECT_EQ(pane.count(), 3);
    // Clearing must forget the ids as well as the items, or document 71 would count as listed
    // already and would not be added again.
    pane.clear();
    pane.addDocumentItem(document(71, HomeFolderId, "Ideas"));
    EXPECT_EQ(pane.count(), 1);
}

// A listing's records are handed on to the items rather than copied; what the
// pane shows and carries must be what adding them one by one shows.
TEST_F(BrowserPanesTest, AFolderListingShowsWhatAddingItsRecordsOneByOneShows)
{
    vd::Document marked = document(72, HomeFolderId, "Marked");
    marked.set_document_description("<b>bold</b> & co");
    vd::Document described = document(73, HomeFolderId, "Described");
    described.set_document_description("Plain words");
    described.set_document_body("<p>Body</p>");
    // Five records for four items: the second one with id 70 must be dropped as it is when adding
    // one by one. The list also has markup, a body and an empty name, where the two ways of
    // filling a pane could differ.
    const vd::Document listed[] = {
        document(70, HomeFolderId, "Plan"), marked, document(70, HomeFolderId, "Plan again"), described,
        document(71, HomeFolderId, ""),
    };
    vd::SelectDocumentReply documents;
    vd::SelectFolderReply folders;
    *folders.add_folder() = folder(7, HomeFolderId, "Projects");
    // The pane to compare with, filled by single adds, the folder first and then the documents in
    // the order of the reply.
    MainPaneListWidget expected;
    expected.addFolderItem(folders.folder(0));
    for (const vd::Document &d : listed) {
        *documents.add_document() = d;
        expected.addDocumentItem(d);
    }

    DocumentBrowserView browser;
    browser.show();
    // Plays the server: each request is answered inside the signal itself, so the pane is filled
    // by the time openFolder returns. A request that is not for documents gets the folder reply.
    // The replies are declared before the browser and so outlive this connection.
    QObject::connect(&browser, &DocumentBrowserView::deliverRequest,
                     [&](int major, int minor, const std::string &request) {
                         browser.receiveReply(major, minor, request, 0, 0,
                                              major == common::Opcode::SelectDocument
                                                  ? documents.SerializeAsString()
                                                  : folders.SerializeAsString());
                     });
    QSignalSpy selected(browser.mainPane(), &MainPaneListWidget::documentItemSelected);
    vd::Folder home;
    home.set_folder_id(HomeFolderId);
    browser.openFolder(home);

    MainPaneListWidget *pane = browser.mainPane();
    // Both counts must hold before the loop, which reads the same row from each pane without
    // checking for null. Five is one folder and four documents.
    ASSERT_EQ(pane->count(), expected.count());
    ASSERT_EQ(pane->count(), 5);
    for (int row = 0; row < pane->count(); ++row) {
        SCOPED_TRACE(row);
        const QListWidgetItem &got = *pane->item(row);
        const QListWidgetItem &want = *expected.item(row);
        EXPECT_EQ(got.type(), want.type());
        EXPECT_EQ(got.text(), want.text());
        EXPECT_EQ(got.toolTip(), want.toolTip());
        // Icons have the same key when they are copies of one icon, so this also fails if a
        // listing loads an icon of its own for each item.
        EXPECT_EQ(got.icon().cacheKey(), want.icon().cacheKey());
        EXPECT_EQ(got.flags(), want.flags());
        // Folder items keep another type of record under another role, so the record is compared
        // only for documents. The serialized bytes cover every field that was set, including those
        // the item does not show.
        if (got.type() == ItemType::Document) {
            EXPECT_EQ(listitem::GetRecord<vd::Document>(got, ItemRole::Document).SerializeAsString(),
                      listitem::GetRecord<vd::Document>(want, ItemRole::Document).SerializeAsString());
        }
    }
    // Row 3 is Described, after Projects, Plan and Marked. The body is checked by its value too,
    // because the comparison in the loop would also pass if both panes had lost it.
    EXPECT_EQ(listitem::GetRecord<vd::Document>(*pane->item(3), ItemRole::Document).document_body(),
              "<p>Body</p>");
    EXPECT_EQ(pane->findItem(ItemType::Document, 70)->text(), QStringLiteral("Plan"));
    // Filling the pane must not select anything: with a selection, Open would be enabled for an
    // item the user never chose.
    EXPECT_TRUE(pane->selectedItems().isEmpty());
    EXPECT_EQ(selected.count(), 0);
    EXPECT_FALSE(browser.action(DocumentBrowserView::OpenAction)->isEnabled());

    // Listing again replaces the items rather than adding to them.
    browser.openFolder(home);
    EXPECT_EQ(pane->count(), 5);
}

// ---- Side pane ----

TEST_F(BrowserPanesTest, TheShortcutPaneKeepsOneEntryPerPlaceAndGreysOutAnInactiveKey)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    SidePaneListWidget pane;
    // A new pane starts with Home Folder in row 0 and Home Groups in row 1, so what the test adds
    // begins at row 2.
    ASSERT_EQ(pane.count(), 2);
    EXPECT_EQ(pane.item(0)->text(), QStringLiteral("Home Folder"));
    EXPECT_EQ(listitem::GetRecord<vd::Folder>(*pane.item(0), ItemRole::Folder).folder_id(), HomeFolderId);
    QSignalSpy selected(&pane, &SidePaneListWidget::groupKeyItemSelected);
    QSignalSpy openedGroups(&pane, &SidePaneListWidget::openHomeGroups);
    QSignalSpy openedFolder(&pane, &SidePaneListWidget::openFolder);

    pane.addFolderShortcutItem(folder(7, HomeFolderId, "Projects"));
    pane.addFolderShortcutItem(folder(7, HomeFolderId, "Projects"));
    // The second add finds the entry for folder 7 and makes no other. A shortcut that is added
    // becomes the current entry, but that alone must not open the folder.
    EXPECT_EQ(pane.count(), 3);
    EXPECT_EQ(pane.currentItem(), pane.item(2));
    EXPECT_TRUE(openedFolder.isEmpty());

    // Row 4 of the table is the switched-off key. It gets its entry, greyed out, and the current
    // entry stays on Projects instead of moving to one that cannot be used.
    pane.addFolderKeyShortcutItem(keyOf<vd::FolderKey>(KeyCases[4], 11));
    ASSERT_EQ(pane.count(), 4);
    EXPECT_FALSE(pane.item(3)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(pane.currentItem(), pane.item(2));

    // Two keys of different folders: a refreshed key replaces only its own.
    pane.addFolderKeyShortcutItem(keyOf<vd::FolderKey>(KeyCases[0], 12));
    vd::FolderKey refreshed = keyOf<vd::FolderKey>(KeyCases[1], 12);
    pane.updateFolderKeyShortcutItem(refreshed);
    EXPECT_EQ(listitem::GetRecord<vd::FolderKey>(*pane.item(4), ItemRole::FolderKey).folder_key_properties(),
              1U);
    EXPECT_EQ(listitem::GetRecord<vd::FolderKey>(*pane.item(3), ItemRole::FolderKey).folder_key_properties(),
              1U)
        << "the inactive demo key is new too";

    // Renamed: the new name shows and is what a click opens.
    vd::Folder renamed;
    // Carries only the id and the new name, no parent. The entry must take over the name alone and
    // keep the rest of its record, which the check of the parent id further down shows.
    renamed.set_folder_id(7);
    renamed.set_folder_name("Plans");
    pane.renameFolderShortcutItem(renamed);
    EXPECT_EQ(pane.item(2)->text(), QStringLiteral("Plans"));
    pane.open(pane.item(2));
    ASSERT_EQ(openedFolder.count(), 1);
    // The first argument of the first signal, unpacked from its variant. This needs vd::Folder to
    // be known to Qt's meta types.
    const auto opened = openedFolder.front().front().value<vd::Folder>();
    EXPECT_EQ(opened.folder_name(), "Plans");
    EXPECT_EQ(opened.folder_parent_id(), HomeFolderId);

    // Home Groups selects an empty group key before it opens.
    pane.open(pane.item(1));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_FALSE(selected.front().front().value<vd::GroupKey>().has_group_key_group());
    EXPECT_EQ(openedGroups.count(), 1);

    // Arrow keys do not move the entry.
    pane.setCurrentItem(pane.item(0));
    QTest::keyClick(&pane, Qt::Key_Down);
    EXPECT_EQ(pane.currentItem(), pane.item(0));

    pane.removeFolderShortcutItem(7);
    EXPECT_EQ(pane.count(), 4);
    // The home folder's entry is a fixed part of the pane: asking to remove it by its id must
    // leave it in row 0.
    pane.removeFolderShortcutItem(HomeFolderId);
    EXPECT_EQ(pane.item(0)->type(), ItemType::HomeFolder);
}

// ---- Drops ----

// A drop as Qt delivers it, from a drag that started on `source`.
struct Dropped
{
    std::vector<std::string> requests; // "major,minor,target"
};

class DropTest : public BrowserPanesTest
{
protected:
    void SetUp() override
    {
        BrowserPanesTest::SetUp();
        // A move reads the document by id first; the stand-in answers with
        // the dropped one.
        m_server.on<vd::SelectDocumentRequest, vd::SelectDocumentReply>(
            common::Opcode::SelectDocument, [](const vd::SelectDocumentRequest &request) {
                vd::SelectDocumentReply reply;
                *reply.add_document() = document(request.document_id(), HomeFolderId, "Ideas");
                return reply;
            });
        // The session is shared and the server started before its port is read, and the dispatcher
        // is pointed at it before a browser exists that could send anything.
        ShareSession(m_server);
        m_server.start();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server.port());
        // Two browsers, because a drop depends on where its drag began: m_browser takes the drops,
        // and the main pane of m_other serves as the source in another window.
        m_browser = std::make_unique<DocumentBrowserView>();
        m_other = std::make_unique<DocumentBrowserView>();
        for (DocumentBrowserView *browser : {m_browser.get(), m_other.get()}) {
            browser->resize(800, 600);
            browser->show();
            QObject::connect(
                browser, &DocumentBrowserView::deliverRequest,
                [this](int major, int minor, const std::string &body) {
                    // A folder's move names its target as the parent id, a document's as its
                    // folder id; both are kept as one target number. Other requests are passed
                    // over, and no reply goes back to the browser.
                    if (major == common::Opcode::UpdateFolder) {
                        vd::UpdateFolderRequest request;
                        request.ParseFromString(body);
                        m_sent.push_back({major, minor, request.folder().folder_parent_id()});
                    } else if (major == common::Opcode::UpdateDocument) {
                        vd::UpdateDocumentRequest request;
                        request.ParseFromString(body);
                        m_sent.push_back({major, minor, request.document().document_folder_id()});
                    }
                });
        }
        // The browser shows the home folder with Projects (and Archive below
        // it), a document, a nameless folder record, and shortcuts.
        m_browser->sidePane()->setCurrentItem(m_browser->sidePane()->item(0));
        MainPaneListWidget *pane = m_browser->mainPane();
        pane->addFolderItem(folder(7, HomeFolderId, "Projects"));
        pane->addDocumentItem(document(70, HomeFolderId, "Ideas"));
        // An item of the folder type that carries no record, so a drop on it finds no folder id to
        // move to. The pane owns it once it is added.
        auto *empty = new QListWidgetItem(QStringLiteral("No record"), nullptr, ItemType::Folder);
        pane->addItem(empty);
        m_browser->sidePane()->addFolderShortcutItem(folder(7, HomeFolderId, "Projects"));
        // Archive names folder 7 as its parent. That makes it the place below Projects which a
        // drop of Projects must not take.
        m_browser->sidePane()->addFolderShortcutItem(folder(8, 7, "Archive"));
        vd::User user;
        user.set_user_id(43);
        user.set_user_last_name("Roe");
        m_browser->sidePane()->addUserShortcutItem(user);
        // Adding a folder shortcut makes it the current entry, so Home Folder is chosen again
        // here. A drop on empty space is expected to go to the home folder, 100.
        m_browser->sidePane()->setCurrentItem(m_browser->sidePane()->item(0));
        // The drops aim at the places of items on the screen, so both windows have to be shown and
        // laid out first. A failure here keeps the test body from running.
        for (DocumentBrowserView *browser : {m_browser.get(), m_other.get()})
            ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    }

    struct Sent
    {
        int major;
        int minor;
        int target;
        bool operator==(const Sent &o) const
        {
            return major == o.major && minor == o.minor && target == o.target;
        }
    };

    // Drops the data on the item of that text in the pane (empty space
    // below the items when the text is empty), from a drag of `source`.
    bool drop(QListWidget *pane, const QString &itemText, std::unique_ptr<QMimeData> data, QObject *source,
              Qt::DropAction action = Qt::MoveAction)
    {
        // Five pixels in from the lower left corner, below the few items a test lists. A text that
        // matches no item leaves the point here too, so a mistyped target turns into a drop on
        // empty space.
        QPoint at(5, pane->viewport()->height() - 5);
        for (int row = 0; row < pane->count(); ++row)
            if (!itemText.isEmpty() && pane->item(row)->text() == itemText)
                at = pane->visualItemRect(pane->item(row)).center();
        // The source is noted in the data itself, so this has to happen before the first event
        // lets the pane look at it.
        if (source != nullptr)
            browseritem::recordDragSource(*data, source);
        // As a drag arrives: enter, move over the target, drop.
        QDragEnterEvent enter(at, action, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Item views take their drag events through the viewport, and the points are in its
        // coordinates. Each event is handled before sendEvent returns and only points to the data,
        // which this function owns until its end.
        QCoreApplication::sendEvent(pane->viewport(), &enter);
        QDragMoveEvent move(at, action, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pane->viewport(), &move);
        QDropEvent dropEvent(QPointF(at), action, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pane->viewport(), &dropEvent);
        return dropEvent.isAccepted();
    }

    void TearDown() override
    {
        // The browsers go before the server they talk to and while m_sent, which their connections
        // write to, still exists.
        m_browser.reset();
        m_other.reset();
        m_server.stop();
        BrowserPanesTest::TearDown();
    }

    StandInServer m_server;
    std::unique_ptr<DocumentBrowserView> m_browser;
    std::unique_ptr<DocumentBrowserView> m_other;
    // The moves sent by either browser since the list was last cleared, in order.
    std::vector<Sent> m_sent;
};

TEST_F(DropTest, MovesOnlyWhereAFolderCanTakeTheItem)
{
    using common::Opcode;
    const vd::Document ideas = document(70, HomeFolderId, "Ideas");
    const vd::Folder projects = folder(7, HomeFolderId, "Projects");
    const vd::Folder archive = folder(8, 7, "Archive");
    SidePaneListWidget *side = m_browser->sidePane();
    MainPaneListWidget *main = m_browser->mainPane();
    MainPaneListWidget *otherMain = m_other->mainPane();
    // Rows often differ in one thing only. Ideas dropped on empty space is refused when the drag
    // began in the same pane, but from m_other's pane it becomes a move to folder 100. Projects,
    // folder 7, is refused on its item, on its shortcut and on Archive below it.
    const struct
    {
        const char *what;
        QListWidget *pane;
        const char *target;
        // A function, not the data itself: a drop uses up its data, and building it only when the
        // row runs leaves the table free of owned objects.
        std::function<std::unique_ptr<QMimeData>()> data;
        QObject *source;
        Qt::DropAction action;
        std::optional<Sent> sent; // nothing: refused
    } cases[] = {
        {"document on Home Folder", side, "Home Folder", [&] { return recordmime::toMimeData(ideas); },
         otherMain, Qt::MoveAction, Sent{Opcode::UpdateDocument, Opcode::MoveDocument, HomeFolderId}},
        {"document on a folder shortcut", side, "Projects", [&] { return recordmime::toMimeData(ideas); },
         main, Qt::MoveAction, Sent{Opcode::UpdateDocument, Opcode::MoveDocument, 7}},
        {"document on Home Groups", side, "Home Groups", [&] { return recordmime::toMimeData(ideas); }, main,
         Qt::MoveAction, std::nullopt},
        {"document on a user", side, "Roe, ", [&] { return recordmime::toMimeData(ideas); }, main,
         Qt::MoveAction, std::nullopt},
        {"from the side pane itself", side, "Projects", [&] { return recordmime::toMimeData(ideas); }, side,
         Qt::MoveAction, std::nullopt},
        {"a copy, not a move", side, "Projects", [&] { return recordmime::toMimeData(ideas); }, main,
         Qt::CopyAction, std::nullopt},
        {"another program's data", side, "Projects",
         [] {
             // Has the right format and a complete record, but is put together by hand rather than
             // by recordmime::toMimeData. The format alone must not be enough for a move.
             auto data = std::make_unique<QMimeData>();
             data->setData(QString::fromLatin1(recordmime::DocumentFormat),
                           QByteArray::fromStdString(document(70, 1, "x").SerializeAsString()));
             return data;
         },
         main, Qt::MoveAction, std::nullopt},
        {"folder on itself", main, "Projects", [&] { return recordmime::toMimeData(projects); }, otherMain,
         Qt::MoveAction, std::nullopt},
        {"folder on its own shortcut", side, "Projects", [&] { return recordmime::toMimeData(projects); },
         main, Qt::MoveAction, std::nullopt},
        {"folder below itself", side, "Archive", [&] { return recordmime::toMimeData(projects); }, main,
         Qt::MoveAction, std::nullopt},
        {"folder into another folder", side, "Home Folder", [&] { return recordmime::toMimeData(archive); },
         main, Qt::MoveAction, Sent{Opcode::UpdateFolder, Opcode::MoveFolder, HomeFolderId}},
        {"document on a document", main, "Ideas", [&] { return recordmime::toMimeData(ideas); }, otherMain,
         Qt::MoveAction, std::nullopt},
        {"document on a folder item", main, "Projects", [&] { return recordmime::toMimeData(ideas); },
         otherMain, Qt::MoveAction, Sent{Opcode::UpdateDocument, Opcode::MoveDocument, 7}},
        {"document on a folder item without a record", main, "No record",
         [&] { return recordmime::toMimeData(ideas); }, otherMain, Qt::MoveAction, std::nullopt},
        {"document on empty space of its own pane", main, "", [&] { return recordmime::toMimeData(ideas); },
         main, Qt::MoveAction, std::nullopt},
        {"document on empty space of another browser", main, "",
         [&] { return recordmime::toMimeData(ideas); }, otherMain, Qt::MoveAction,
         Sent{Opcode::UpdateDocument, Opcode::MoveDocument, HomeFolderId}},
        {"folder on empty space of another browser", main, "",
         [&] { return recordmime::toMimeData(archive); }, otherMain, Qt::MoveAction,
         Sent{Opcode::UpdateFolder, Opcode::MoveFolder, HomeFolderId}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The panes and the list are shared by all rows, so what an earlier row sent must not
        // count for this one.
        m_sent.clear();
        // No server answers here: a move that is sent is told as unanswered.
        ModalDialogHelper helper;
        // Arranged before the drop, because the message about the unanswered move is modal and
        // drop would not return until it is closed.
        if (c.sent)
            helper.pressButton(QDialogButtonBox::Ok);
        // The returned acceptance is not used; a row is judged by the requests that were sent.
        drop(c.pane, QString::fromLatin1(c.target), c.data(), c.source, c.action);
        EXPECT_TRUE(helper.waitUntilDone());
        if (c.sent) {
            EXPECT_EQ(m_sent.size(), 1U);
            // Goes on to the next row, as reading the front of an empty list is undefined and a
            // fatal check would end the whole table.
            if (m_sent.size() != 1U)
                continue;
            EXPECT_TRUE(m_sent.front() == *c.sent)
                << m_sent.front().major << "," << m_sent.front().minor << "," << m_sent.front().target;
        } else {
            EXPECT_TRUE(m_sent.empty());
        }
    }
}

TEST_F(DropTest, ADropOnAHomeFolderWithoutAnIdMovesNothing)
{
    // Logged on again before the browser is built, since the Home Folder entry takes its id when
    // the pane is made. The fixture's browsers still carry 100, which is why this test uses one of
    // its own.
    setLoggedOnUser(42, 0);
    DocumentBrowserView browser;
    browser.show();
    // Holds the kind of every request, not just of moves, so the drop must cause no traffic at
    // all.
    std::vector<int> sent;
    QObject::connect(&browser, &DocumentBrowserView::deliverRequest,
                     [&sent](int major, int, const std::string &) { sent.push_back(major); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    QListWidget *side = browser.sidePane();
    drop(side, QStringLiteral("Home Folder"), recordmime::toMimeData(document(70, 1, "Ideas")),
         m_other->mainPane());
    EXPECT_TRUE(sent.empty());
}

// ---- Countdown ----

// A window as the countdown's owners are: shown, and deleted once closed.
QPointer<QMainWindow> shownSelfDeletingWindow()
{
    // Made with new because the window deletes itself when closed; any other owner would delete it
    // a second time. The QPointer turns null at that moment, which is how the tests see the
    // closing. A window that stays open is the caller's to delete.
    auto *window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

TEST_F(BrowserPanesTest, CountsDownAndClosesTheWindowWhenLessThanAMinuteIsLeft)
{
    using boost::posix_time::seconds;
    const boost::posix_time::ptime start(boost::gregorian::date(2026, 3, 1), boost::posix_time::hours(12));
    // Worked through: 5400 seconds less 1830 leaves 3570, shown as 00:59 and in red. With 90
    // seconds, a tick after 30 leaves exactly 60 and the window stays, while one after 31 leaves
    // 59 and closes it. Starting with 59 does not close it either; only the first tick does, even
    // with no time passed.
    const struct
    {
        const char *what;
        unsigned startSeconds;
        // 0 and -1 differ: 0 is a tick at the very start, while -1 leaves the countdown as
        // initializeStatus set it.
        int ticksAfterSeconds; // a tick this long after the start; -1: none
        const char *text;
        const char *colour;
        bool closed;
    } rows[] = {
        {"no limit", 0, 100000, "", "", false},
        {"an hour and a half", 5400, -1, "Session Duration [01:30]", "gray", false},
        {"59 minutes and some seconds left", 5400, 1830, "Session Duration [00:59]", "red", false},
        {"59 seconds", 59, -1, "Session Duration [00:00]", "red", false},
        {"59 seconds, first tick", 59, 0, "Session Duration [00:00]", "red", true},
        {"exactly a minute left", 90, 30, "Session Duration [00:01]", "red", false},
        {"less than a minute left", 90, 31, "Session Duration [00:01]", "red", true},
        {"past the end", 90, 200, "Session Duration [00:01]", "red", true},
        {"a hundred hours", 360000, -1, "Session Duration [100:00]", "gray", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        PinnedClock now(start);
        const QPointer<QMainWindow> window = shownSelfDeletingWindow();
        SessionDuration countdown(window, now.clock());
        countdown.initializeStatus(row.startSeconds);
        if (row.ticksAfterSeconds >= 0) {
            now += seconds(row.ticksAfterSeconds);
            // Called directly in place of a timer, so the row takes no real time and the clock
            // shows exactly what was set.
            countdown.timeoutEventHandler(1, std::string());
        }
        // A window that deletes itself on closing only posts its deletion, and no event loop runs
        // here to carry it out. Without this the pointer would still be set and each closing row
        // would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!window, row.closed);
        // A closed row ends here, so its text and colour in the table are not compared.
        if (!window)
            continue;
        EXPECT_EQ(countdown.label()->text(), QString::fromLatin1(row.text));
        if (*row.colour != '\0') {
            EXPECT_TRUE(countdown.label()->styleSheet().contains(QString::fromLatin1(row.colour)));
        }
        // After a reset the countdown has no limit any more: a tick 100000 seconds later, past the
        // end of most rows, must leave the window open.
        countdown.reset();
        EXPECT_TRUE(countdown.label()->text().isEmpty());
        now += seconds(100000);
        countdown.timeoutEventHandler(1, std::string());
        EXPECT_TRUE(window);
        delete window.data();
    }
}

// The calendar is the user's to set; the time left by a key never grows for
// it. A countdown counts the time that passed on a clock that only moves on
// as well, and its window closes at whichever of the two ends comes first.
TEST_F(BrowserPanesTest, SettingTheCalendarBackGivesAKeyNoMoreTime)
{
    using boost::posix_time::hours;
    using boost::posix_time::minutes;
    const boost::posix_time::ptime start(boost::gregorian::date(2026, 3, 1), hours(12));
    // Each row starts with two hours, and the larger of the two times passed counts. Half an hour
    // on with the calendar set back one hour, the calendar shows less than no time passed, so the
    // 30 minutes decide and 01:30 is left. Set forward one hour instead, it shows 90 minutes
    // passed and 00:30 is left. After 119 minutes and a second only 59 seconds remain, which
    // closes the window whatever the calendar says.
    const struct
    {
        const char *what;
        boost::posix_time::time_duration passed;
        boost::posix_time::time_duration calendarSet; // by this much after the time passed
        const char *text;                             // at the tick; none once closed
    } rows[] = {
        {"set back an hour at once", minutes(0), hours(-1), "Session Duration [02:00]"},
        {"set back an hour after half an hour", minutes(30), hours(-1), "Session Duration [01:30]"},
        {"set back an hour, two hours and ten minutes on", minutes(130), hours(-1), nullptr},
        {"set back a day, the key's time just over", minutes(119) + boost::posix_time::seconds(1), hours(-24),
         nullptr},
        {"set forward an hour after half an hour", minutes(30), hours(1), "Session Duration [00:30]"},
        {"left alone", minutes(30), minutes(0), "Session Duration [01:30]"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        PinnedClock now(start);
        const QPointer<QMainWindow> window = shownSelfDeletingWindow();
        SessionDuration countdown(window, now.clock());
        countdown.initializeStatus(2 * 3600);
        // Time passes first, for both clocks; the next line then moves the calendar alone, counted
        // from where it has got to.
        now += row.passed;
        now.setCalendar(now.calendar() + row.calendarSet);
        countdown.timeoutEventHandler(1, std::string());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A row without a text is one whose window must be gone, so this single check covers both
        // outcomes.
        EXPECT_EQ(!window, row.text == nullptr);
        if (!window)
            continue;
        EXPECT_EQ(countdown.label()->text(), QString::fromLatin1(row.text));
        delete window.data();
    }
}

// ---- Create dialogs ----

TEST_F(BrowserPanesTest, TheCreateDialogsGiveTrimmedFieldsOrNothingWhenCancelled)
{
    const struct
    {
        const char *what;
        QString name;
        QString description;
        QString button;
        // Nothing means cancelled, which is not the same as a pair of empty texts: blanks
        // confirmed with OK are still an answer. QString() equals any empty text, so it matches a
        // field trimmed down to nothing.
        std::optional<std::pair<QString, QString>> expected;
    } rows[] = {
        {"blanks around", "  Reports  ", " Q1 ", "OK", std::make_pair(QString("Reports"), QString("Q1"))},
        {"blanks only", "   ", "", "OK", std::make_pair(QString(), QString())},
        {"cancelled", "Reports", "", "Cancel", std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Both dialogs name their fields and buttons alike, so the same steps drive either one.
        for (const bool folderDialog : {true, false}) {
            ModalDialogHelper helper;
            // The steps are lined up before the dialog opens, because running it blocks until one
            // of its buttons is pressed.
            helper.typeText(row.name, QStringLiteral("nameLineEdit"));
            if (!row.description.isEmpty())
                helper.typeText(row.description, QStringLiteral("descriptionLineEdit"));
            helper.pressButton(row.button);
            std::optional<std::pair<QString, QString>> answer;
            if (folderDialog)
                answer = modal::execAccepted(new CreateFolderDialog, [](CreateFolderDialog &d) {
                    return std::make_pair(d.getFolderName(), d.getFolderDescription());
                });
            else
                answer = modal::execAccepted(new CreateDocumentDialog, [](CreateDocumentDialog &d) {
                    return std::make_pair(d.getDocumentName(), d.getDocumentDescription());
                });
            EXPECT_TRUE(helper.waitUntilDone());
            EXPECT_EQ(answer, row.expected);
        }
    }
}

} // namespace

namespace {

// Shows the pane's context menu at the point, writes down what the menu
// offers (a separator as "|") and picks the entry of that text, if any.
QStringList contextMenuAt(QListWidget *pane, const QPoint &at, const QString &pick)
{
    QStringList offered;
    // Stopped with this function when no menu showed up.
    QTimer watch;
    watch.setSingleShot(true);
    // Runs inside the menu's own event loop, while sendEvent below is still waiting for the menu
    // to end. It can therefore write to the local list, which the function returns only
    // afterwards.
    QObject::connect(&watch, &QTimer::timeout, [&offered, pick] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            offered << (action->isSeparator() ? QStringLiteral("|") : action->text());
            if (!action->isSeparator() && action->text() == pick)
                chosen = action;
        }
        // With nothing to pick the menu must be closed here, or the call that opened it would not
        // return.
        if (chosen == nullptr) {
            menu->close();
            return;
        }
        // As a user picks it: the entry made active, then Return.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Started before the event is sent, as there is no chance to do it once the menu is open. With
    // a delay of 0 it fires as soon as an event loop runs.
    watch.start(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(pane->viewport(), &event);
    return offered;
}

TEST_F(BrowserPanesTest, TheMainPaneOffersTheMenuOfTheSelectedItemOrOfTheFolder)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    DocumentBrowserView browser;
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    MainPaneListWidget *pane = browser.mainPane();
    pane->addFolderItem(folder(7, HomeFolderId, "Projects"));
    pane->addDocumentItem(document(70, HomeFolderId, "Ideas"));
    QSignalSpy renamed(pane, &MainPaneListWidget::renameFolder);
    QSignalSpy copied(pane, &MainPaneListWidget::copyDocument);
    // The menus are asked for over empty space each time, so what they offer follows from the
    // selection and not from the item under the pointer.
    const QPoint empty(5, pane->viewport()->height() - 5);

    // Nothing selected and nothing enabled: no menu.
    EXPECT_TRUE(contextMenuAt(pane, empty, QString()).isEmpty());

    pane->setCurrentItem(pane->item(0));
    // The browser asks for the new name; the user cancels.
    ModalDialogHelper helper;
    // Choosing Rename brings up a modal dialog from within the menu call, so its answer has to be
    // arranged beforehand.
    helper.pressButton(QDialogButtonBox::Cancel);
    EXPECT_EQ(contextMenuAt(pane, empty, QStringLiteral("Rename")),
              (QStringList{"Open", "|", "Delete", "|", "Rename", "Redescribe", "|", "Open Keyring..."}));
    EXPECT_TRUE(helper.waitUntilDone());
    // Counts the pane's signal, which only asks for a renaming; it goes out even though the user
    // then cancels.
    EXPECT_EQ(renamed.count(), 1);

    pane->setCurrentItem(pane->item(1));
    // A document's menu has Copy in addition to what a folder's offers.
    EXPECT_EQ(contextMenuAt(pane, empty, QStringLiteral("Copy")),
              (QStringList{"Open", "|", "Copy", "|", "Delete", "|", "Rename", "Redescribe", "|",
                           "Open Keyring..."}));
    EXPECT_EQ(copied.count(), 1);

    // With the home folder current and a document on the clipboard, the
    // empty pane offers the browser's own Paste and New actions.
    pane->clearSelection();
    browser.sidePane()->setCurrentItem(browser.sidePane()->item(0));
    // Tells the browser directly that a folder shortcut was selected, with an empty folder, so
    // that its actions follow the current entry before the menu is asked for.
    browser.folderShortcutItemSelected(vd::Folder());
    browser.copyDocument(document(70, HomeFolderId, "Ideas"));
    EXPECT_EQ(contextMenuAt(pane, empty, QString()), (QStringList{"Paste", "|", "Folder...", "Document..."}));
    // The clipboard belongs to the whole application; a document left on it would enable Paste in
    // tests that run later.
    QApplication::clipboard()->clear();
}

} // namespace
