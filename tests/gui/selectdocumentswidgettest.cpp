// The document picker against the stand-in server: its mode table, the
// requests it sends (exclusions in every document request, never in a folder
// request), the moves between its panes, the history, and the dialog's OK.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "gui/dialog/selectdocumentsdialog.h"
#include "gui/dialog/selectdocumentswidget.h"
#include "gui/list/listitem.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/windowharness.h"

namespace {

// Serves as both the logged-on user's folder and a key into the two listing maps, so a listing
// that starts at home finds rows under 100.
constexpr int HomeFolder = 100;

vuka::data::Folder widgetFolder(int id, const char *name)
{
    vuka::data::Folder record;
    record.set_folder_id(id);
    record.set_folder_name(name);
    return record;
}

// The folder id is stored in the record as well as being the key in m_documents. Callers pass the
// same number in both places, as with 110 for "Budget".
vuka::data::Document document(int id, int folderId, const char *name)
{
    vuka::data::Document record;
    record.set_document_id(id);
    record.set_document_folder_id(folderId);
    record.set_document_name(name);
    return record;
}

// Reads the rows from top to bottom, so comparing the result with a literal list checks the order
// shown as well as the contents.
QStringList texts(const QListWidget &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.item(row)->text());
    return result;
}

// Each test gets its own listings and a freshly built dialog. A test changes the listings or arms
// a failure, drives the picker through its buttons or directly, then checks the panes and the
// request bodies the server recorded. SetUp does not call init(), so a test that needs the home
// listing calls it itself.
class SelectDocumentsWidgetTest : public StandInTest
{
protected:
    // The base SetUp comes first because the handlers and the logged-on user rest on it. The
    // dialog is built last, when the server can already answer both listings.
    void SetUp() override
    {
        StandInTest::SetUp();
        // Folders are given as "Beta" before "Alpha" and documents as "Notes" before "Agenda". A
        // pane that merely kept the order of the reply would fail the tests that expect sorted
        // text.
        setLoggedOnUser(42, HomeFolder);
        // Home holds two folders and two documents; "Beta" holds one folder
        // and a document that is also in home's listing under another name.
        m_folders = {{HomeFolder, {widgetFolder(110, "Beta"), widgetFolder(120, "Alpha")}},
                     {110, {widgetFolder(111, "Gamma")}},
                     {111, {}},
                     {120, {}}};
        m_documents = {{HomeFolder, {document(1, HomeFolder, "Notes"), document(2, HomeFolder, "Agenda")}},
                       {110, {document(3, 110, "Budget"), document(4, 110, "Minutes")}},
                       {111, {document(5, 111, "Zeta")}},
                       {120, {document(6, 120, "Charter")}}};
        // The lambda looks the rows up when a request arrives, so a test may replace a listing
        // after SetUp. The map's operator[] creates an empty entry for an unknown parent, so
        // folder 0, for example, gets an empty reply rather than an error.
        m_server.setHandler(44, [this](const std::string &body, const StandInServer::Received &) {
            vuka::data::SelectFolderRequest request;
            vuka::data::SelectFolderReply reply;
            if (request.ParseFromString(body))
                for (const vuka::data::Folder &row : m_folders[request.folder_parent_id()])
                    *reply.add_folder() = row;
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });
        // Like the server, leaves out the excluded documents.
        m_server.setHandler(41, [this](const std::string &body, const StandInServer::Received &) {
            vuka::data::SelectDocumentRequest request;
            vuka::data::SelectDocumentReply reply;
            if (request.ParseFromString(body)) {
                // Matching is by document id alone. Excluding 2 and -7 from home drops "Agenda"
                // (2) and leaves "Notes" (1), while -7 matches no row.
                const std::set<int> excluded(request.exclude_document_id().begin(),
                                             request.exclude_document_id().end());
                for (const vuka::data::Document &row : m_documents[request.document_folder_id()])
                    if (!excluded.count(row.document_id()))
                        *reply.add_document() = row;
            }
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });
        // Built without a parent, so the unique_ptr is the sole owner. The pointers fetched below
        // are children of this dialog and end with it.
        m_dialog = std::make_unique<SelectDocumentsDialog>(nullptr);
        m_picker = m_dialog->findChild<SelectDocumentsWidget *>();
        m_folderPane = m_dialog->findChild<QListWidget *>(QStringLiteral("foldersListWidget"));
        m_candidates = m_dialog->findChild<QListWidget *>(QStringLiteral("unselectedDocumentsListWidget"));
        m_chosen = m_dialog->findChild<QListWidget *>(QStringLiteral("selectedDocumentsListWidget"));
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use these pointers without checking them again.
        ASSERT_NE(m_picker, nullptr);
        ASSERT_NE(m_folderPane, nullptr);
        ASSERT_NE(m_candidates, nullptr);
        ASSERT_NE(m_chosen, nullptr);
        // The panes belong to the dialog the layout was installed on.
        EXPECT_EQ(m_folderPane->parentWidget(), m_dialog.get());
    }

    // Finds the button by its translated caption, so the same key works in whatever language the
    // texts are loaded. When nothing matches, the failure is recorded without stopping the test,
    // and null is returned.
    QPushButton *button(const char *key) const
    {
        for (QPushButton *candidate : m_dialog->findChildren<QPushButton *>())
            if (candidate->text() == Linguist::tr(key))
                return candidate;
        ADD_FAILURE() << "no button " << key;
        return nullptr;
    }

    QAbstractButton *okButton() const
    {
        return m_dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    }

    // The text must match exactly one row, so a test cannot act on the wrong one of two equal
    // names. A failed ASSERT leaves only this helper; the calling test goes on.
    void select(QListWidget *pane, const QString &text)
    {
        const QList<QListWidgetItem *> items = pane->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        // Changing the selection on the item itself lets the picker react as it would to a user's
        // choice; MovesKeepEachDocumentInOnePane relies on this to see Add enabled before it
        // clicks.
        items.first()->setSelected(true);
    }

    // Returns a snapshot of what has been sent so far, so tests call it again after each action.
    // They take back() as the latest request.
    std::vector<vuka::data::SelectFolderRequest> folderRequests() const
    {
        std::vector<vuka::data::SelectFolderRequest> requests;
        for (const std::string &body : bodiesSent(44)) {
            // The message is added before it is parsed, so a body that fails to parse still counts
            // as one request and the sizes the tests compare stay true.
            requests.emplace_back();
            EXPECT_TRUE(requests.back().ParseFromString(body));
        }
        return requests;
    }

    // Does for opcode 41 what folderRequests() does for 44. Keeping the two apart lets a test show
    // that including a folder asks for documents and sends no new folder request.
    std::vector<vuka::data::SelectDocumentRequest> documentRequests() const
    {
        std::vector<vuka::data::SelectDocumentRequest> requests;
        for (const std::string &body : bodiesSent(41)) {
            requests.emplace_back();
            EXPECT_TRUE(requests.back().ParseFromString(body));
        }
        return requests;
    }

    // Keyed by folder id and read by the handlers at each request. Both maps are declared before
    // the dialog, so they are destroyed after it.
    std::map<int, std::vector<vuka::data::Folder>> m_folders;
    std::map<int, std::vector<vuka::data::Document>> m_documents;
    std::unique_ptr<SelectDocumentsDialog> m_dialog;
    // Not owned here: these four point into the dialog's tree of children and are valid only while
    // m_dialog holds it.
    SelectDocumentsWidget *m_picker = nullptr;
    QListWidget *m_folderPane = nullptr;
    QListWidget *m_candidates = nullptr;
    QListWidget *m_chosen = nullptr;
};

} // namespace

// Entering a mode sets only its own cells: each mode is entered once over all
// buttons on and once over all off; a blank cell keeps what was there.
TEST_F(SelectDocumentsWidgetTest, ModeTable)
{
    using W = WindowHarness;
    // Columns: Include, IncludeAll, Add, AddAll, Remove, RemoveAll.
    const std::vector<W::ModeRow> table = {
        {0, {W::Off, W::Off, W::Off, W::Off, W::Off, W::Off}},
        {1, {W::Off, W::Off, W::Same, W::Same, W::Same, W::Same}},
        {2, {W::Same, W::On, W::Off, W::Off, W::Same, W::Same}},
        {3, {W::Off, W::Same, W::Same, W::Same, W::Same, W::Same}},
        {4, {W::On, W::Same, W::Same, W::Same, W::Same, W::Same}},
        {5, {W::Off, W::Same, W::Same, W::Same, W::Same, W::Same}},
        {6, {W::Off, W::Off, W::Same, W::Same, W::Same, W::Same}},
        {7, {W::Same, W::Same, W::Off, W::Off, W::Same, W::Same}},
        {8, {W::Same, W::Same, W::Off, W::On, W::Same, W::Same}},
        {9, {W::Same, W::Same, W::Off, W::Same, W::Same, W::Same}},
        {10, {W::Same, W::Same, W::On, W::Same, W::Same, W::Same}},
        {11, {W::Same, W::Same, W::Same, W::Same, W::Off, W::Off}},
        {12, {W::Same, W::Same, W::Same, W::Same, W::Same, W::On}},
        {13, {W::Same, W::Same, W::Same, W::Same, W::Off, W::Same}},
        {14, {W::Same, W::Same, W::Same, W::Same, W::On, W::Same}},
    };
    // The keys must stand in the same order as the cells of each table row, since a cell is
    // matched to its button by position alone.
    std::vector<W::Column> columns;
    for (const char *key : {"Include", "IncludeAll", "Add", "AddAll", "Remove", "RemoveAll"})
        columns.push_back({button(key)});
    // Mode 2 shows how a row is read: entered with all buttons on, it leaves Include, IncludeAll,
    // Remove and RemoveAll on; entered with all off, it leaves only IncludeAll on. Running both
    // ways is what tells a Same cell from an On or an Off.
    W::expectModeTable(columns, table, [this](int mode) { emit m_picker->setMode(mode); });
}

TEST_F(SelectDocumentsWidgetTest, StartsInModeZeroWithOkDisabled)
{
    for (const char *key : {"Include", "IncludeAll", "Add", "AddAll", "Remove", "RemoveAll"})
        EXPECT_FALSE(button(key)->isEnabled()) << key;
    EXPECT_FALSE(okButton()->isEnabled());
    // Building the dialog must not contact the server; the first listing waits for init().
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(SelectDocumentsWidgetTest, InitListsTheHomeFolderAndSendsExclusionsOnlyWithDocuments)
{
    // The exclusions are registered before init() because init() already sends a document request.
    // The id -7 belongs to no document, yet it must travel too: the picker passes on what it was
    // given without checking it against a listing.
    m_picker->addExcludedDocument(2);
    m_picker->addExcludedDocument(-7);
    m_picker->init();

    // Folders are asked for first, then documents, once each.
    EXPECT_EQ(majorOpcodes(), (std::vector<std::int32_t>{44, 41}));
    const auto folders = folderRequests();
    ASSERT_EQ(folders.size(), 1u);
    // The oneof case is checked as well as the value, since a getter returns a default when a
    // different member is set.
    EXPECT_EQ(folders[0].id_folder_id_parent_id_enum_case(),
              vuka::data::SelectFolderRequest::kFolderParentId);
    EXPECT_EQ(folders[0].folder_parent_id(), HomeFolder);
    EXPECT_EQ(folders[0].exclude_folder_id_size(), 0);
    EXPECT_FALSE(folders[0].has_folder_user_id());
    const auto documents = documentRequests();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].id_enum_case(), vuka::data::SelectDocumentRequest::kDocumentFolderId);
    EXPECT_EQ(documents[0].document_folder_id(), HomeFolder);
    // The ids were added as 2, then -7, but are expected in ascending order, so this comparison
    // fixes the order in the request too.
    EXPECT_EQ(std::vector<int>(documents[0].exclude_document_id().begin(),
                               documents[0].exclude_document_id().end()),
              (std::vector<int>{-7, 2}));

    // Sorted by display text; the excluded document is not offered.
    EXPECT_EQ(texts(*m_folderPane), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(texts(*m_candidates), (QStringList{"Notes"}));
    const QListWidgetItem *item = m_folderPane->item(0);
    EXPECT_EQ(item->type(), ItemType::Folder);
    // Row 0 is "Alpha", which the server sent second. Finding id 120 there shows that the record
    // moved with its text when the rows were sorted.
    EXPECT_EQ(listitem::GetRecord<vuka::data::Folder>(*item, ItemRole::Folder).folder_id(), 120);
    EXPECT_EQ(m_candidates->item(0)->type(), ItemType::Document);
    EXPECT_TRUE(button("IncludeAll")->isEnabled());
    // Candidates alone do not enable OK; that takes at least one chosen document.
    EXPECT_FALSE(okButton()->isEnabled());

    // A later include still sends the exclusions.
    select(m_folderPane, QStringLiteral("Beta"));
    button("Include")->click();
    // Index 0 is the request from init() and index 1 the one for "Beta". The count of folder
    // requests stays at one because an include does not list the folder's subfolders.
    const auto later = documentRequests();
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].document_folder_id(), 110);
    EXPECT_EQ(later[1].exclude_document_id_size(), 2);
    EXPECT_EQ(folderRequests().size(), 1u);
}

TEST_F(SelectDocumentsWidgetTest, UserWithoutHomeFolderAsksForFolderZero)
{
    // SetUp has already logged on a user with a home folder and built the dialog. Changing the
    // user here and still expecting 0 shows that the folder is read when init() runs, not when the
    // dialog is constructed.
    setLoggedOnUser(42, 0);
    // Clearing the oneof leaves the user with no folder field at all, which is different from a
    // folder field holding 0.
    Registry::instance().getUser().clear_user_folder_id_enum();
    m_picker->init();
    ASSERT_EQ(folderRequests().size(), 1u);
    EXPECT_EQ(folderRequests()[0].folder_parent_id(), 0);
    ASSERT_EQ(documentRequests().size(), 1u);
    EXPECT_EQ(documentRequests()[0].document_folder_id(), 0);
    EXPECT_EQ(m_folderPane->count(), 0);
}

TEST_F(SelectDocumentsWidgetTest, MovesKeepEachDocumentInOnePane)
{
    m_picker->init();
    // Choose "Notes", then include "Beta": its documents become candidates.
    select(m_candidates, QStringLiteral("Notes"));
    EXPECT_TRUE(button("Add")->isEnabled());
    button("Add")->click();
    EXPECT_EQ(texts(*m_chosen), (QStringList{"Notes"}));
    EXPECT_EQ(texts(*m_candidates), (QStringList{"Agenda"}));
    EXPECT_TRUE(okButton()->isEnabled());
    EXPECT_TRUE(button("RemoveAll")->isEnabled());

    // Home's documents listed again: "Notes" is chosen, "Agenda" a candidate,
    // so nothing is added twice.
    m_picker->includeFolder(widgetFolder(HomeFolder, "Home"));
    EXPECT_EQ(texts(*m_candidates), (QStringList{"Agenda"}));

    // Removing puts it back among the candidates; including again lists it once.
    select(m_chosen, QStringLiteral("Notes"));
    button("Remove")->click();
    EXPECT_TRUE(m_chosen->count() == 0);
    EXPECT_FALSE(okButton()->isEnabled());
    EXPECT_FALSE(button("RemoveAll")->isEnabled());
    m_picker->includeFolder(widgetFolder(HomeFolder, "Home"));
    EXPECT_EQ(texts(*m_candidates), (QStringList{"Agenda", "Notes"}));

    // Include All lists both folders' documents and empties the folder pane.
    button("IncludeAll")->click();
    EXPECT_EQ(m_folderPane->count(), 0);
    EXPECT_EQ(texts(*m_candidates), (QStringList{"Agenda", "Budget", "Charter", "Minutes", "Notes"}));
    EXPECT_FALSE(button("Include")->isEnabled());
    EXPECT_FALSE(button("IncludeAll")->isEnabled());
    EXPECT_TRUE(button("AddAll")->isEnabled());

    button("AddAll")->click();
    EXPECT_EQ(m_candidates->count(), 0);
    EXPECT_FALSE(button("Add")->isEnabled());
    EXPECT_FALSE(button("AddAll")->isEnabled());
    // Every chosen document, selected or not, in the pane's order.
    const vuka::data::Documents chosen = m_dialog->selectedDocuments();
    std::vector<int> ids;
    for (const vuka::data::Document &row : chosen.document())
        ids.push_back(row.document_id());
    // In text order the rows are Agenda (2), Budget (3), Charter (6), Minutes (4) and Notes (1),
    // so the ids come out in an order that neither sorting by id nor the order of arrival would
    // give.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 6, 4, 1}));
    EXPECT_EQ(m_picker->selectedItems().size(), 5);
}

TEST_F(SelectDocumentsWidgetTest, ALargeListingIsInThePanesOwnOrderOnceEachWithItsRecord)
{
    // Texts that tie, differ only in case or hold digits and accents, in no
    // order, with one document listed twice in the same reply; more rows than
    // any dialog shows.
    const char *const names[] = {"beta",   "Beta", "alpha", "Älpha", "item 10",
                                 "item 9", "",     "beta",  "Zulu",  "zulu"};
    std::vector<vuka::data::Document> rows;
    for (int i = 0; i < 2000; ++i) {
        // Ten names with two endings give 18 different texts, as "beta" is in the list twice, so
        // the 2000 rows hold many ties. Row 6 has an empty text and row 1 is "Beta x".
        const std::string name = names[i % 10] + std::string(i % 3 == 0 ? "" : " x");
        rows.push_back(document(1000 + i, 300, name.c_str()));
    }
    // Repeats id 1017 in the same reply, so the picker must compare a row with others of its own
    // batch and not only with those already in the panes.
    rows.push_back(rows[17]);
    m_documents[300] = rows;

    m_picker->includeFolder(widgetFolder(300, "Large"));

    // The order a list widget's own sort gives the same texts.
    QListWidget reference;
    // Stops one short of the end to leave out the repeated row, giving the 2000 texts expected.
    // Only texts are compared, because rows with equal text may stand in either order.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        reference.addItem(QString::fromStdString(rows[i].document_name()));
    reference.sortItems(Qt::AscendingOrder);
    EXPECT_EQ(texts(*m_candidates), texts(reference));

    std::set<int> ids;
    for (int row = 0; row < m_candidates->count(); ++row) {
        const QListWidgetItem &item = *m_candidates->item(row);
        const auto record = listitem::GetRecord<vuka::data::Document>(item, ItemRole::Document);
        EXPECT_EQ(ItemType::Document, item.type());
        EXPECT_EQ(item.text().toStdString(), record.document_name());
        EXPECT_EQ(300, record.document_folder_id());
        ids.insert(record.document_id());
    }
    // The pane was just shown to hold 2000 rows, so 2000 different ids mean that no document is
    // listed twice and none is lost.
    EXPECT_EQ(2000u, ids.size());

    // Moved across in one batch, they keep their records and their order.
    m_picker->addAll();
    EXPECT_EQ(m_candidates->count(), 0);
    EXPECT_EQ(texts(*m_chosen), texts(reference));
    EXPECT_EQ(2000, m_dialog->selectedDocuments().document_size());
    // The last generated row, id 2999, must be recognised as chosen after the batch move, not only
    // be visible in the pane.
    EXPECT_TRUE(m_picker->isDocumentAdded(rows[1999]));
    EXPECT_TRUE(okButton()->isEnabled());
}

TEST_F(SelectDocumentsWidgetTest, ABatchIsLaidOutByTheShownPaneInEmptyAndFilledPanes)
{
    // The rows must reach the view itself, not only the model: a shown pane
    // finds every row where it draws it, the first batch and a later one.
    std::vector<vuka::data::Document> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back(document(2000 + i, 300, ("Row " + std::to_string(1000 + i)).c_str()));
    m_documents[300] = rows;
    m_dialog->show();
    // Positions inside the viewport mean something only once the window is really shown, so the
    // checks wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));

    // Folder 300 fills an empty pane; folder 110 then adds "Budget" and "Minutes", which sort
    // above every "Row" text. The second batch therefore goes in before rows already laid out. The
    // rows looked at are 0, 150 and 299, then 0, 151 and 301.
    for (const int folderId : {300, 110}) {
        SCOPED_TRACE(folderId);
        m_picker->includeFolder(widgetFolder(folderId, "Listed"));
        // Lets the view carry out any layout it put off until the event loop runs, before
        // positions are read.
        QCoreApplication::processEvents();
        for (const int row : {0, m_candidates->count() / 2, m_candidates->count() - 1}) {
            QListWidgetItem *item = m_candidates->item(row);
            m_candidates->scrollToItem(item);
            QCoreApplication::processEvents();
            const QRect place = m_candidates->visualItemRect(item);
            ASSERT_TRUE(m_candidates->viewport()->rect().contains(place.center())) << row;
            // Goes the full way round: item to rectangle, then the rectangle's centre back to an
            // item. A row known to the model but not placed by the view would fail here.
            EXPECT_EQ(item, m_candidates->itemAt(place.center())) << row;
        }
    }
    EXPECT_EQ(m_candidates->count(), 302);
}

TEST_F(SelectDocumentsWidgetTest, IncludingAFolderWhoseDocumentsAreChosenAddsNoCandidate)
{
    // Documents can be chosen before anything is listed; init() comes afterwards and must leave
    // them in the chosen pane.
    m_picker->addDocument(document(3, 110, "Budget"));
    m_picker->addDocument(document(4, 110, "Minutes"));
    m_picker->addDocument(document(4, 110, "Minutes again")); // same identifier: not added
    EXPECT_EQ(m_chosen->count(), 2);
    m_picker->init();
    // Removes home's own candidates, so that a count of 0 after the include speaks for Beta's
    // documents alone.
    m_candidates->clear();
    select(m_folderPane, QStringLiteral("Beta"));
    button("Include")->click();
    EXPECT_EQ(m_candidates->count(), 0);
    // An included folder leaves the pane even when it contributes no candidate.
    EXPECT_EQ(texts(*m_folderPane), (QStringList{"Alpha"}));
    EXPECT_FALSE(button("AddAll")->isEnabled());
}

TEST_F(SelectDocumentsWidgetTest, BackAndForwardWalkTheHistory)
{
    QToolButton *back = nullptr;
    QToolButton *forward = nullptr;
    // The arrow direction is what tells the two tool buttons apart, so no caption is needed.
    for (QToolButton *tool : m_dialog->findChildren<QToolButton *>()) {
        if (tool->arrowType() == Qt::LeftArrow)
            back = tool;
        if (tool->arrowType() == Qt::RightArrow)
            forward = tool;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);

    m_picker->init();
    back->click(); // only home in the history: nothing happens
    // The count is still the one from init(), so the click on Back sent no listing request.
    EXPECT_EQ(folderRequests().size(), 1u);

    m_picker->folderItemDoubleClicked(m_folderPane->findItems(QStringLiteral("Beta"), Qt::MatchExactly)[0]);
    EXPECT_EQ(texts(*m_folderPane), (QStringList{"Gamma"}));
    m_picker->folderItemDoubleClicked(m_folderPane->item(0));
    EXPECT_EQ(m_folderPane->count(), 0);
    // The folder reached here has no subfolders, so there is nothing for Include All to work on.
    EXPECT_FALSE(button("IncludeAll")->isEnabled());

    back->click();
    // Back asks the server for the folder again; the last request shows which folder the history
    // led to.
    EXPECT_EQ(folderRequests().back().folder_parent_id(), 110);
    EXPECT_EQ(texts(*m_folderPane), (QStringList{"Gamma"}));
    forward->click();
    EXPECT_EQ(folderRequests().back().folder_parent_id(), 111);

    // A double-click after Back keeps the forward history.
    back->click();
    back->click();
    EXPECT_EQ(folderRequests().back().folder_parent_id(), HomeFolder);
    m_picker->folderItemDoubleClicked(m_folderPane->findItems(QStringLiteral("Alpha"), Qt::MatchExactly)[0]);
    // The history walked so far is 100, 110, 111, and the picker stood at home when "Alpha" was
    // opened. Forward goes to 110, the entry after home.
    forward->click();
    EXPECT_EQ(folderRequests().back().folder_parent_id(), 110);
}

TEST_F(SelectDocumentsWidgetTest, FailedListingLeavesThePanesEmpty)
{
    m_picker->init();
    // Set only after init() has succeeded, so the panes hold rows beforehand and their being empty
    // at the end shows that the failed listing cleared them.
    m_server.setMisbehaviour(StandInServer::Misbehaviour::CloseAfter79HeaderBytes);
    // The empty panes are not the folder's: the failure is told.
    ModalDialogHelper helper;
    // The button press is arranged before the double-click because the message is modal: the call
    // that raises it would not return until someone closed it.
    helper.pressButton(QDialogButtonBox::Ok);
    m_picker->folderItemDoubleClicked(m_folderPane->findItems(QStringLiteral("Beta"), Qt::MatchExactly)[0]);
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_TRUE(helper.seen()[0].text.contains(QStringLiteral("could not be reached")));
    EXPECT_EQ(m_folderPane->count(), 0);
    EXPECT_EQ(m_candidates->count(), 0);
    EXPECT_FALSE(button("Include")->isEnabled());
    EXPECT_FALSE(button("IncludeAll")->isEnabled());
}

// The picker's listings, keyed by what they send: the home folder's folders
// when it starts, and a folder's documents when it is included.
struct PickerListingSite
{
    // Picks the request that is made to fail; minor only labels the trace, and include decides
    // which action sends the request.
    std::int32_t major;
    std::int32_t minor;
    bool include;
};

const PickerListingSite PickerListingSites[] = {
    {44, 1, false},
    {41, 1, true},
};

// A listing that fails is told in words, whatever the way it failed, and the
// candidates offered stay as they were; asked again, it lists.
TEST_F(SelectDocumentsWidgetTest, AListingThatFailsIsToldAndOffersNothingNew)
{
    for (const PickerListingSite &site : PickerListingSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        // An include starts from the home folder listed afresh.
        const auto prepare = [&] {
            if (site.include)
                m_picker->init();
        };
        const auto give = [&] {
            if (site.include) {
                select(m_folderPane, QStringLiteral("Beta"));
                button("Include")->click();
            } else {
                m_picker->init();
            }
        };
        m_picker->init();
        const QStringList candidates = texts(*m_candidates);
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            prepare();
            // Armed after prepare(), since for an include that step sends its own document request
            // under the same opcode and would otherwise meet the failure first.
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            give();
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            // A session the server forgot ends the start before the documents
            // are asked for: they would only tell it again.
            const bool startEnded = !site.include && ForgetsSession(failure);
            // When only the folder listing of a start fails, the documents are still asked for, so
            // home's candidates appear as before.
            EXPECT_EQ(texts(*m_candidates), startEnded ? QStringList() : candidates);
            if (!site.include) {
                EXPECT_EQ(m_folderPane->count(), 0);
            }
            // Undoes the effect of this failure so that the next one, and the successful listing
            // after the loop, start from a working connection.
            recoverFrom(failure);
        }
        prepare();
        give();
        if (site.include) {
            EXPECT_TRUE(texts(*m_candidates).contains(QStringLiteral("Budget")));
            // Home's two documents stay and Beta's two are added, making four.
            EXPECT_EQ(texts(*m_candidates).size(), candidates.size() + 2);
        } else {
            EXPECT_EQ(texts(*m_folderPane), (QStringList{"Alpha", "Beta"}));
        }
    }
}

TEST_F(SelectDocumentsWidgetTest, AcceptedDialogYieldsTheChosenDocuments)
{
    // The captions below are compared with literal English words, unlike button(), which
    // translates its key.
    SKIP_WITHOUT_ENGLISH_TEXTS();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Select Documents"));
    QStringList labels;
    for (QLabel *label : m_dialog->findChildren<QLabel *>())
        labels.append(label->text());
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Selected documents:", "Unselected documents:"}));
    QStringList buttons;
    for (QPushButton *b : m_dialog->findChildren<QPushButton *>())
        if (!b->parentWidget()->inherits("QDialogButtonBox"))
            buttons.append(b->text());
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Add", "Add All", "Include", "Include All", "Remove", "Remove All"}));
    ModalDialogHelper helper;
    // The steps are set up before exec(), which blocks until the dialog closes. They must run in
    // this order: OK is disabled until a document has been chosen.
    helper
        .run(
            [this](QWidget *) {
                select(m_candidates, QStringLiteral("Agenda"));
                button("Add")->click();
            },
            QStringLiteral("choose Agenda"))
        .pressButton(QDialogButtonBox::Ok);
    // Fills the candidates before the dialog opens, so "Agenda" is already there for the first
    // step to select.
    m_dialog->init();
    ASSERT_EQ(m_dialog->exec(), QDialog::Accepted);
    ASSERT_TRUE(helper.waitUntilDone());
    // The result is read after the dialog has closed. The fixture still owns it, so the chosen
    // pane and its records are still there.
    const vuka::data::Documents chosen = m_dialog->selectedDocuments();
    ASSERT_EQ(chosen.document_size(), 1);
    EXPECT_EQ(chosen.document(0).document_name(), "Agenda");
}
