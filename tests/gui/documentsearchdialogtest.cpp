// The document and document-key search dialogs against the stand-in: which
// request field each criteria row fills, the byte cuts, the dates as the UTC
// text of local midnight, the results and what a refusal shows.
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lib/registry.h"
#include "gui/dialog/folderdocumentsearchdialog.h"
#include "gui/dialog/folderkeydocumentsearchdialog.h"
#include "network/codes.h"
#include "schema/metatypes.h"
#include "searchcriteria.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/scopedtimezone.h"
#include "support/standindemodata.h"

namespace {

namespace vd = vuka::data;
using D = StandInDemoData;

// The repeated fields that carry any value.
int filledRepeatedFields(const google::protobuf::Message &request)
{
    // ListFields reports only fields that hold something: for a repeated field, at least one
    // value. Singular fields such as the folder or the operator are listed too but not counted, so
    // a result of 1 means that a single criteria field was filled, however many values it has.
    std::vector<const google::protobuf::FieldDescriptor *> fields;
    request.GetReflection()->ListFields(request, &fields);
    int count = 0;
    for (const auto *field : fields)
        count += field->is_repeated() ? 1 : 0;
    return count;
}

vd::Folder searchFolder(int id, const char *name)
{
    vd::Folder record;
    record.set_folder_id(id);
    record.set_folder_name(name);
    return record;
}

// The names in the results, row by row.
// What the results table holds after a search that failed.
const QString SearchFailedInPlace = QStringLiteral("The search could not be completed.");

QStringList resultNames(const QTableWidget &results)
{
    QStringList names;
    // A row without an item gives an empty string, so the list keeps one entry per table row and
    // comparisons also notice blank rows.
    for (int row = 0; row < results.rowCount(); ++row)
        names << (results.item(row, 0) != nullptr ? results.item(row, 0)->text() : QString());
    return names;
}

// The two searches, keyed by what they send: the documents of Jane's
// Projects folder, and the keys Jane holds below Richard's home folder.
// `wanted` is the name a user then searches for.
struct SearchSite
{
    // The opcode for which the server is told to fail; the minor code appears only in the trace
    // text.
    std::int32_t major;
    std::int32_t minor;
    // Picks the dialog class to build: the key search when true, the document search when false.
    bool keys;
    const char *wanted;
};

// Each wanted name has to match one entry alone, while the same search without criteria must list
// at least two. Otherwise the test could not tell a filtered result from an unfiltered one.
const SearchSite SearchSites[] = {
    {common::Opcode::SelectDocument, common::Opcode::Default, false, "Plan"},
    {common::Opcode::SelectDocumentKey, common::Opcode::Default, true, "Shared with Jane, active"},
};

class DocumentSearchDialogTest : public StandInTest
{
protected:
    // Logging on needs what the base set-up prepares, so the base class goes first; the tests then
    // start with a session in place.
    void SetUp() override
    {
        StandInTest::SetUp();
        logOn();
    }
};

// Both dialogs get the same row, and the field numbers show where it lands. Within the name and
// the two date subjects, each further predicate adds 10, and the key request's number is 10 below
// the document request's. For subject 3 with predicate 4 this gives 1190 + 40 = 1230 and, for
// keys, 1220.
TEST_F(DocumentSearchDialogTest, EachRowFillsTheFieldOfItsSubjectAndPredicateInBothRequests)
{
    // With the local zone at UTC, local midnight and its UTC text are the same, so this test
    // checks only the choice of field; the shift between zones has its own test.
    const ScopedTimeZone utc("UTC");
    const QDate day(2024, 5, 1);
    const struct
    {
        // A row gives the subject, the predicate, the text and the date. Text subjects leave the
        // date invalid, and date subjects leave the text empty.
        Criterion row;
        int documentField;
        int documentKeyField;
        std::string value;
    } cases[] = {
        {{0, 0, "Plan", {}}, 1090, 1080, "Plan"},
        {{0, 1, "Plan", {}}, 1100, 1090, "Plan"},
        {{0, 2, "Pl%", {}}, 1110, 1100, "Pl%"},
        {{0, 3, "Pl%", {}}, 1120, 1110, "Pl%"},
        {{1, 0, "budget", {}}, 1250, 1240, "budget"},
        {{2, 0, "", day}, 1130, 1120, "2024-05-01 00:00:00"},
        {{2, 1, "", day}, 1140, 1130, "2024-05-01 00:00:00"},
        {{2, 2, "", day}, 1150, 1140, "2024-05-01 00:00:00"},
        {{2, 3, "", day}, 1160, 1150, "2024-05-01 00:00:00"},
        {{2, 4, "", day}, 1170, 1160, "2024-05-01 00:00:00"},
        {{2, 5, "", day}, 1180, 1170, "2024-05-01 00:00:00"},
        {{3, 0, "", day}, 1190, 1180, "2024-05-01 00:00:00"},
        {{3, 1, "", day}, 1200, 1190, "2024-05-01 00:00:00"},
        {{3, 2, "", day}, 1210, 1200, "2024-05-01 00:00:00"},
        {{3, 3, "", day}, 1220, 1210, "2024-05-01 00:00:00"},
        {{3, 4, "", day}, 1230, 1220, "2024-05-01 00:00:00"},
        {{3, 5, "", day}, 1240, 1230, "2024-05-01 00:00:00"},
    };
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    vd::FolderKey key;
    *key.mutable_folder_key_folder() = projects;
    FolderDocumentSearchDialog documents(projects, nullptr);
    FolderKeyDocumentSearchDialog documentKeys(key, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.documentField);
        // The same two dialogs serve all cases, so setCriteria has to replace the row of the
        // previous case; a leftover row would raise the field counts below.
        setCriteria(*documents.criteria()->getStandardItemModel(), {c.row});
        setCriteria(*documentKeys.criteria()->getStandardItemModel(), {c.row});
        const vd::SelectDocumentRequest request = documents.getSelectDocumentRequest();
        const vd::SelectDocumentKeyRequest keyRequest = documentKeys.getSelectDocumentKeyRequest();
        EXPECT_EQ(values(request, c.documentField), std::vector<std::string>{c.value});
        EXPECT_EQ(values(keyRequest, c.documentKeyField), std::vector<std::string>{c.value});
        // The value check alone would miss a row that fills a second field as well; the count
        // rules that out.
        EXPECT_EQ(filledRepeatedFields(request), 1);
        EXPECT_EQ(filledRepeatedFields(keyRequest), 1);
    }
}

TEST_F(DocumentSearchDialogTest, RowsThatCannotBecomeFiltersAreLeftOutAndRowsOfOneFieldKeepTheirOrder)
{
    // Covers both ends: a dialog nobody has touched, then one where good and useless rows are
    // mixed.
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    FolderDocumentSearchDialog dialog(projects, nullptr);
    // The untouched row sends only the folder, the subfolder flag and the operator.
    vd::SelectDocumentRequest request = dialog.getSelectDocumentRequest();
    EXPECT_EQ(filledRepeatedFields(request), 0);
    EXPECT_EQ(request.document_folder_id(), D::ProjectsFolderId);
    // The flag is checked for presence as well as value, because an unset bool also reads as
    // false.
    EXPECT_TRUE(request.has_search_subfolders());
    EXPECT_FALSE(request.search_subfolders());
    EXPECT_EQ(request.logical_operator(), vd::SelectDocumentRequest::LOGICAL_AND);

    // Only the first and the last row can be sent, and both go to field 1110. Of those between,
    // the name subject has no predicate 4, subject 1 has no predicate 1, the date is invalid, and
    // there is no subject 7. Skipping them must not disturb the order of "a%" and "b%".
    setCriteria(*dialog.criteria()->getStandardItemModel(), {{0, 2, "a%", {}},
                                                             {0, 4, "x", {}},
                                                             {1, 1, "x", {}},
                                                             {2, 0, "", {}},
                                                             {7, 0, "x", {}},
                                                             {0, 2, "b%", {}}});
    dialog.anyOfTheFollowingButton()->setChecked(true);
    dialog.searchSubfoldersBox()->setChecked(true);
    // The request is built anew from the widgets; the message taken earlier does not follow later
    // changes.
    request = dialog.getSelectDocumentRequest();
    EXPECT_EQ(values(request, 1110), (std::vector<std::string>{"a%", "b%"}));
    EXPECT_EQ(filledRepeatedFields(request), 1);
    EXPECT_TRUE(request.search_subfolders());
    EXPECT_EQ(request.logical_operator(), vd::SelectDocumentRequest::LOGICAL_OR);
}

TEST_F(DocumentSearchDialogTest, ByteCutsEndOnWholeCharacters)
{
    // Characters of two and three UTF-8 bytes, so that a limit counted in bytes can fall in the
    // middle of one.
    const QString euro = QString::fromUtf8("\xE2\x82\xAC"); // three bytes
    const QString eAcute = QString::fromUtf8("\xC3\xA9");   // two bytes
    // Names are cut at 64 bytes and subject 1 at 2000. 63 letters plus the two-byte character make
    // 65, so that character is dropped whole and 63 bytes remain; with 62 letters it ends exactly
    // at 64 and stays. Likewise 1999 + 3 and 1998 + 3 are over 2000, while 1997 + 3 fits.
    const struct
    {
        Criterion row;
        int field;
        std::string expected;
    } cases[] = {
        {{0, 0, QString(70, 'n'), {}}, 1090, std::string(64, 'n')},
        {{0, 0, QString(63, 'n') + eAcute, {}}, 1090, std::string(63, 'n')},
        {{0, 0, QString(62, 'n') + eAcute, {}}, 1090, std::string(62, 'n') + "\xC3\xA9"},
        {{1, 0, QString(2500, 'c'), {}}, 1250, std::string(2000, 'c')},
        {{1, 0, QString(1999, 'c') + euro, {}}, 1250, std::string(1999, 'c')},
        {{1, 0, QString(1998, 'c') + euro, {}}, 1250, std::string(1998, 'c')},
        {{1, 0, QString(1997, 'c') + euro, {}}, 1250, std::string(1997, 'c') + "\xE2\x82\xAC"},
    };
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    FolderDocumentSearchDialog dialog(projects, nullptr);
    for (const auto &c : cases) {
        // The trace shows the expected length in bytes, which is easier to read than the long
        // strings; two of the cases may share a number.
        SCOPED_TRACE(c.expected.size());
        setCriteria(*dialog.criteria()->getStandardItemModel(), {c.row});
        const vd::SelectDocumentRequest request = dialog.getSelectDocumentRequest();
        EXPECT_EQ(values(request, c.field), std::vector<std::string>{c.expected});
        // IsInitialized is true only when all required fields are set, so a cut value must still
        // leave a complete message.
        EXPECT_TRUE(request.IsInitialized());
        std::string wire;
        EXPECT_TRUE(request.SerializeToString(&wire));
    }
}

TEST_F(DocumentSearchDialogTest, DatesAreTheUtcTextOfLocalMidnight)
{
    // Johannesburg is two hours ahead of UTC, so its midnight is 22:00 on the day before. New York
    // is four hours behind in May and five in January, which shows that the offset comes from the
    // chosen day and not from today. The 1960 case lies before the Unix epoch, where times count
    // as negative.
    const struct
    {
        const char *zone;
        QDate day;
        std::string expected;
    } cases[] = {
        {"Africa/Johannesburg", QDate(2024, 5, 1), "2024-04-30 22:00:00"},
        {"America/New_York", QDate(2024, 5, 1), "2024-05-01 04:00:00"},
        {"America/New_York", QDate(2024, 1, 15), "2024-01-15 05:00:00"},
        {"Africa/Johannesburg", QDate(1960, 1, 1), "1959-12-31 22:00:00"},
    };
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    FolderDocumentSearchDialog dialog(projects, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.day.toString(Qt::ISODate).toStdString());
        // The zone changes while the dialog lives on, so the conversion has to use the zone in
        // force when the row is set or the request is built, not the one at construction. The
        // guard's scope ends with each pass.
        const ScopedTimeZone zone(c.zone);
        setCriteria(*dialog.criteria()->getStandardItemModel(), {{2, 0, "", c.day}});
        EXPECT_EQ(values(dialog.getSelectDocumentRequest(), 1130), std::vector<std::string>{c.expected});
    }
}

// A day chosen ten hours ahead of UTC finds, in Jane's Projects folder, the
// plan modified on May 2nd 16:45 UTC, which is May 3rd there; Not equal
// finds the rest.
TEST_F(DocumentSearchDialogTest, TheStandInFindsTheDocumentsOfTheDayChosenInTheLocalZone)
{
    const ScopedTimeZone brisbane("Australia/Brisbane");
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    FolderDocumentSearchDialog dialog(projects, nullptr);
    // Plan falls on 3 May at 02:45 in Brisbane. Searching for 2 May with predicate 0 therefore
    // finds nothing, although a comparison by UTC days would have returned it. Predicate 5
    // includes the chosen day itself, as it finds Plan for 3 May.
    const struct
    {
        int predicate;
        QDate day;
        QStringList found;
    } cases[] = {
        {0, QDate(2024, 5, 3), {"Plan"}}, {1, QDate(2024, 5, 3), {"Budget"}},
        {0, QDate(2024, 5, 2), {}},       {1, QDate(2024, 5, 2), {"Plan", "Budget"}},
        {5, QDate(2024, 5, 3), {"Plan"}}, {4, QDate(2024, 5, 2), {"Budget"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.predicate << " " << c.day.toString(Qt::ISODate).toStdString());
        setCriteria(*dialog.criteria()->getStandardItemModel(), {{3, c.predicate, "", c.day}});
        QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
        QStringList found = resultNames(*dialog.results());
        // Both lists are sorted because this test is about which documents are found, not about
        // their order.
        found.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

TEST_F(DocumentSearchDialogTest, TheTitleNamesTheHomeFolderOrTheFolder)
{
    // The home folder is known from the user in the registry, so that user has to be set before a
    // dialog is created.
    setLoggedOnUser(UserId, D::JaneHomeFolderId);
    const vd::Folder home = searchFolder(D::JaneHomeFolderId, "jane");
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    // The folder's own name, "jane", does not appear: the home folder gets a fixed text, without
    // isolating marks.
    EXPECT_EQ(FolderDocumentSearchDialog(home, nullptr).windowTitle(),
              QStringLiteral("Search for Documents in 'Home Folder'"));
    // A folder's name is isolated from the text around it.
    EXPECT_EQ(FolderDocumentSearchDialog(projects, nullptr).windowTitle(),
              QString::fromUtf8("Search for Documents in '\xE2\x81\xA8Projects\xE2\x81\xA9'"));
}

TEST_F(DocumentSearchDialogTest, SearchesTheSessionUsersKeysAndMarksUnopenedOnesBold)
{
    setLoggedOnUser(UserId, D::JaneHomeFolderId);
    // Takes the keys from the server's own store, so that the folder searched below is sure to
    // hold at least one key of this user, whatever the demo data contains.
    const auto keys = m_store.select<vd::DocumentKey>(
        [](const vd::DocumentKey &k) { return k.document_key_user().user_id() == UserId; });
    ASSERT_FALSE(keys.empty());
    const int folderId = keys.front().document_key_document().document_folder_id();
    vd::FolderKey folderKey;
    *folderKey.mutable_folder_key_folder() = searchFolder(folderId, "Richard");
    FolderKeyDocumentSearchDialog dialog(folderKey, nullptr);
    EXPECT_EQ(dialog.windowTitle(),
              QString::fromUtf8("Search for Documents in '\xE2\x81\xA8Richard\xE2\x81\xA9'"));
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);

    const auto requests = sent<vd::SelectDocumentKeyRequest>(common::Opcode::SelectDocumentKey);
    // One click must send one request; a second one would mean that the search ran twice.
    ASSERT_EQ(requests.size(), 1U);
    // The request must be limited to the logged-on user's keys by the dialog itself, as the test
    // sets no such criterion.
    EXPECT_EQ(requests[0].document_key_user_id(), UserId);
    EXPECT_EQ(requests[0].document_folder_id(), folderId);
    QTableWidget *results = dialog.results();
    ASSERT_GT(results->rowCount(), 0);
    for (int row = 0; row < results->rowCount(); ++row) {
        // A row can lack an item in its first column; such rows carry no key to compare and are
        // skipped.
        const QTableWidgetItem *item = results->item(row, 0);
        if (item == nullptr)
            continue;
        const auto key = item->data(DocumentSearchDialog::DocumentKeyRole).value<vd::DocumentKey>();
        SCOPED_TRACE(key.document_key_document().document_name());
        EXPECT_EQ(key.document_key_user().user_id(), UserId);
        // Bit 0 of the properties alone decides the weight: 1 or 3 gives a bold name, 0 or 2 a
        // regular one, whatever the other bits hold.
        EXPECT_EQ(item->font().bold(), (key.document_key_properties() & 1) != 0);
    }
}

TEST_F(DocumentSearchDialogTest, TheKeySearchListsOnlyTheKeysWhoseDocumentsMatch)
{
    setLoggedOnUser(UserId, D::JaneHomeFolderId);
    const auto keys = m_store.select<vd::DocumentKey>(
        [](const vd::DocumentKey &k) { return k.document_key_user().user_id() == UserId; });
    // With fewer than two keys, a search that ignored its criteria could still return one row and
    // pass.
    ASSERT_GE(keys.size(), 2U);
    const vd::Document &wanted = keys.front().document_key_document();
    vd::FolderKey folderKey;
    *folderKey.mutable_folder_key_folder() = searchFolder(D::RichardHomeFolderId, "Richard");
    FolderKeyDocumentSearchDialog dialog(folderKey, nullptr);
    // The keys may lie in folders below Richard's home folder, so the search has to go down into
    // them.
    dialog.searchSubfoldersBox()->setChecked(true);
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    // Shows that the unfiltered search lists several rows, so the single row after the name is set
    // is the work of the criterion.
    ASSERT_GE(dialog.results()->rowCount(), 2);
    setCriteria(*dialog.criteria()->getStandardItemModel(),
                {{0, 0, QString::fromStdString(wanted.document_name()), {}}});
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.results()->rowCount(), 1);
    EXPECT_EQ(dialog.results()->item(0, 0)->text(), QString::fromStdString(wanted.document_name()));
}

// A search that fails is told as a list that could not be read, whatever
// the way it failed; the table then holds no result, neither the earlier
// search's (which would stand under the new criteria) nor none (which would
// read as nothing found), but says in place that the search failed. The
// criteria, the operator and the box stay; asked again, it finds what the
// criteria name.
TEST_F(DocumentSearchDialogTest, ASearchThatFailsIsToldAndSaysSoInPlaceOfTheResults)
{
    setLoggedOnUser(UserId, D::JaneHomeFolderId);
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    vd::FolderKey richard;
    *richard.mutable_folder_key_folder() = searchFolder(D::RichardHomeFolderId, "Richard");
    for (const SearchSite &site : SearchSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        // The loop below handles both dialogs through their common base. The box and the request
        // getter are reached through the concrete classes, so they are picked up while the
        // concrete type is still known.
        std::unique_ptr<DocumentSearchDialog> dialog;
        QCheckBox *subfolders = nullptr;
        std::function<std::string()> request;
        if (site.keys) {
            auto *keys = new FolderKeyDocumentSearchDialog(richard, nullptr);
            subfolders = keys->searchSubfoldersBox();
            // The lambda keeps a plain pointer to the dialog, which is valid as long as the
            // unique_ptr above owns it, that is, until the end of this pass.
            request = [keys] { return keys->getSelectDocumentKeyRequest().SerializeAsString(); };
            dialog.reset(keys);
        } else {
            auto *documents = new FolderDocumentSearchDialog(projects, nullptr);
            subfolders = documents->searchSubfoldersBox();
            request = [documents] { return documents->getSelectDocumentRequest().SerializeAsString(); };
            dialog.reset(documents);
        }
        // Ticked before the first search so that it finds at least two entries, and so that the
        // box is away from its initial state when its survival is checked later.
        subfolders->setChecked(true);
        QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        // An earlier result is needed here: only then can the failing searches show that they
        // remove it.
        const QStringList listed = resultNames(*dialog->results());
        ASSERT_GE(listed.size(), 2);
        setCriteria(*dialog->criteria()->getStandardItemModel(),
                    {{0, 0, QString::fromLatin1(site.wanted), {}}});
        dialog->anyOfTheFollowingButton()->setChecked(true);
        // The serialised request captures criteria, operator and subfolder flag in one string, so
        // a single comparison after each failure shows whether any of them changed.
        const std::string asked = request();
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            // The failure is aimed at this site's major opcode and has to be in place before the
            // click that sends the request.
            failure.failNext(m_server, site.major);
            // The click is passed in as a function because the message box blocks it: the helper
            // has to be watching before the click is made. The result is empty if no box was told,
            // hence the assertion.
            const auto box =
                TheBoxThatTells([&] { QTest::mouseClick(dialog->searchButton(), Qt::LeftButton); });
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text,
                      QStringLiteral("The search could not be completed. Please try again later."));
            const QString told = box->shownInformativeText;
            EXPECT_TRUE(told.contains(QString::fromLatin1(failure.told))) << told.toStdString();
            // Beyond the text specific to this failure, the message must also read as one about a
            // list.
            EXPECT_TRUE(ToldAsListing(told)) << told.toStdString();
            // The table holds exactly one row, the notice. Neither the two or more earlier names
            // nor an empty table would pass.
            EXPECT_EQ(resultNames(*dialog->results()), QStringList{SearchFailedInPlace});
            // The notice is a table item like a result, so it must not be selectable; otherwise
            // selectAll would enable Open with nothing behind it to open.
            EXPECT_FALSE(dialog->results()->item(0, 0)->flags() & Qt::ItemIsSelectable);
            dialog->results()->selectAll();
            EXPECT_FALSE(dialog->openButton()->isEnabled());
            EXPECT_EQ(request(), asked);
            EXPECT_TRUE(subfolders->isChecked());
            // Undoes this failure before the next one is set up, so that each is met from a
            // working state.
            recoverFrom(failure);
        }
        // The criteria were not entered again, so finding just the wanted name shows that they
        // outlived all the failures and that the dialog can still search.
        QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        EXPECT_EQ(resultNames(*dialog->results()), QStringList{QString::fromLatin1(site.wanted)});
    }
}

TEST_F(DocumentSearchDialogTest, ARefusedSearchIsShownAndLeavesNoEarlierResult)
{
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    FolderDocumentSearchDialog dialog(projects, nullptr);
    // Fills the table first, so that the check at the end can tell replaced results from a table
    // that was empty all along.
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    ASSERT_GT(dialog.results()->rowCount(), 0);

    m_server.refuse(common::Opcode::SelectDocument, 3, 7);
    ModalDialogHelper helper;
    // The answer is arranged before the click: the click does not return while the modal box is
    // open, so nothing after it could press OK.
    helper.pressButton(QDialogButtonBox::Ok);
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    ASSERT_TRUE(helper.waitUntilDone());
    // One refusal must lead to one box; a second message for the same failure would fail here.
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_EQ(helper.seen()[0].text,
              QStringLiteral("The search could not be completed. Please try again later."));
    EXPECT_EQ(resultNames(*dialog.results()), QStringList{SearchFailedInPlace});
}

TEST_F(DocumentSearchDialogTest, OpenFollowsTheSelectionAndResetEmptiesCriteriaAndResults)
{
    const vd::Folder projects = searchFolder(D::ProjectsFolderId, "Projects");
    FolderDocumentSearchDialog dialog(projects, nullptr);
    dialog.searchSubfoldersBox()->setChecked(true);
    dialog.anyOfTheFollowingButton()->setChecked(true);
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    QTest::mouseClick(dialog.searchButton(), Qt::LeftButton);
    QTableWidget *results = dialog.results();
    // The three rows come from the ticked subfolder box, and the row numbers used below depend on
    // there being exactly three.
    ASSERT_EQ(results->rowCount(), 3);
    // Row 2 is selected before row 0 on purpose. The second call adds to the selection, and the
    // documents come back in the order they were selected, not in table order: row 2 first, then
    // row 0.
    results->selectRow(2);
    results->selectRow(0);
    EXPECT_TRUE(dialog.openButton()->isEnabled());
    const vd::Documents chosen = dialog.selectedDocuments();
    ASSERT_EQ(chosen.document_size(), 2);
    EXPECT_EQ(QString::fromStdString(chosen.document(0).document_name()), results->item(2, 0)->text());
    EXPECT_EQ(QString::fromStdString(chosen.document(1).document_name()), results->item(0, 0)->text());
    results->clearSelection();
    EXPECT_FALSE(dialog.openButton()->isEnabled());

    // Two rows are set so that falling back to one is a visible change.
    setCriteria(*dialog.criteria()->getStandardItemModel(), {{0, 0, "a", {}}, {0, 0, "b", {}}});
    QTest::mouseClick(dialog.resetButton(), Qt::LeftButton);
    // One row is left, not none, so there is still a line to fill in for the next search.
    EXPECT_EQ(dialog.criteria()->getStandardItemModel()->rowCount(), 1);
    EXPECT_EQ(results->rowCount(), 0);
    // Reset covers the criteria and the results only; the operator and the subfolder choice keep
    // the values set at the start of the test.
    EXPECT_TRUE(dialog.anyOfTheFollowingButton()->isChecked());
    EXPECT_TRUE(dialog.searchSubfoldersBox()->isChecked());
}

} // namespace
