// The document restore against the stand-in: one row per deleted document
// with its latest deletion, revisions newest first, the folder that held it
// or one chosen by walking the tree, a name clash refused, a folder that is
// gone, the window of the search kept in order, and every look-up that fails
// told. Local time is pinned to UTC, so that shown times read as stored.
#include "product/client/wizard/restoredocumentwizard.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "database/lib/dbid.h"
#include "network/codes.h"
#include "product/client/wizard/summarywizardpage.h"
#include "schema/metatypes.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "standinwizardtest.h"
#include "support/client/serverfailures.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/scopedtimezone.h"
#include "support/standinoperations.h"
#include "support/watchdog.h"

namespace {

using common::Opcode;
using D = StandInDemoData;
using W = RestoreDocumentWizard;

class RestoreDocumentWizardTest : public StandInWizardTest<RestoreDocumentWizard>
{
protected:
    QTableWidget *table() const { return child<QTableWidget>("documentsTableWidget"); }
    QListWidget *revisions() const { return child<QListWidget>("revisionsListWidget"); }
    QListWidget *folders() const { return child<QListWidget>("folderListWidget"); }

    // The table's rows: name and time deleted.
    std::vector<std::pair<std::string, std::string>> rows() const
    {
        std::vector<std::pair<std::string, std::string>> shown;
        for (int row = 0; row < table()->rowCount(); ++row)
            shown.emplace_back(table()->item(row, 0)->text().toStdString(),
                               table()->item(row, 1)->text().toStdString());
        return shown;
    }
    QStringList folderNames() const
    {
        QStringList names;
        for (int row = 0; row < folders()->count(); ++row)
            names << folders()->item(row)->text();
        return names;
    }
    QStringList revisionTexts() const
    {
        QStringList texts;
        for (int row = 0; row < revisions()->count(); ++row)
            texts << revisions()->item(row)->text();
        return texts;
    }

    void clickCell(const QString &name, int column)
    {
        for (int row = 0; row < table()->rowCount(); ++row)
            if (table()->item(row, 0)->text() == name) {
                const QRect cell = table()->visualItemRect(table()->item(row, column));
                QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    void clickFolder(const QString &name, bool twice = false)
    {
        for (int row = 0; row < folders()->count(); ++row)
            if (folders()->item(row)->text() == name) {
                const QPoint at = folders()->visualItemRect(folders()->item(row)).center();
                QTest::mouseClick(folders()->viewport(), Qt::LeftButton, {}, at);
                // The view's signal, as a double click raises it.
                if (twice)
                    emit folders()->itemDoubleClicked(folders()->item(row));
                return;
            }
        ADD_FAILURE() << "no folder " << name.toStdString();
    }

    // Deletes a new document of Jane's with one revision per body, `deletedHoursAgo`.
    void deleteDocument(std::int32_t id, std::int32_t folderId, const std::string &name,
                        const std::vector<std::string> &bodies, int deletedHoursAgo)
    {
        int hours = deletedHoursAgo + static_cast<int>(bodies.size());
        vuka::data::Document document;
        document.set_document_id(id);
        document.set_document_user_id(UserId);
        document.set_document_folder_id(folderId);
        document.set_document_name(name);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            m_store.setNow(D::hoursAgo(hours--));
            document.set_document_body(bodies[i]);
            ASSERT_TRUE((i == 0 ? m_store.insert(document) : m_store.update(document)).done());
        }
        m_store.setNow(D::hoursAgo(deletedHoursAgo));
        ASSERT_TRUE(m_store.remove<vuka::data::Document>(StandInStore::key(id)).done());
        m_store.setNow(std::string());
    }

    std::size_t folderLookUps() const { return bodiesSent(StandInOperations::SelectFolder).size(); }

    // A wizard of its own for each case, shown on its introduction.
    void restart()
    {
        m_driver.reset();
        m_wizard = std::make_unique<RestoreDocumentWizard>(nullptr);
        m_driver = std::make_unique<WizardDriver>(m_wizard.get());
        m_wizard->show();
    }

    // What the wizard shows and holds of the user's choice.
    QStringList shown() const
    {
        QStringList all{QString::number(m_driver->pageId()), QString::number(m_driver->isComplete())};
        for (const auto &row : rows())
            all << QString::fromStdString(row.first);
        all << revisionTexts() << QString::number(revisions()->currentRow()) << folderNames();
        for (const QListWidgetItem *item : folders()->selectedItems())
            all << QStringLiteral("selected ") + item->text();
        for (const char *name : {"originalFolderRadioButton", "selectedFolderRadioButton"}) {
            const auto *radio = child<QRadioButton>(name);
            all << QStringLiteral("%1 %2 %3")
                       .arg(QLatin1String(name))
                       .arg(radio->isEnabled())
                       .arg(radio->isChecked());
        }
        // A folder is held only once a page went on with it.
        return all << QString::number(m_wizard->getDocumentFolderId() > 0)
                   << m_wizard->getDocumentFolderName();
    }

    ScopedTimeZone m_zone{"UTC"};
};

// What the user does to send one look-up of the restore.
enum class Gesture
{
    Search,         // moves the window of the deletion: the deleted documents
    ListRevisions,  // clicks a document's name: its revisions
    ChooseRevision, // a revision chosen: is the folder that held it still there
    NextToOriginal, // Next into the folder that held it: the folder, and the name in it
    OpenFolder,     // double-clicks a folder on the folder page: the folders in it
    Back,           // back to the folder shown before: its folders
    Forward,        // forward again: the folders of the folder left
    Home,           // home again: the home folder's folders
    NextToChosen,   // Next into a folder chosen on the folder page: the name in it, and the folder
};

// Every look-up of the wizard and its pages, keyed by what it sends.
struct RestoreListingSite
{
    std::int32_t major;
    std::int32_t minor;
    Gesture gesture;
};

const RestoreListingSite RestoreListingSites[] = {
    {Opcode::SelectDocument, Opcode::Default, Gesture::Search},
    {Opcode::SelectDocument, Opcode::Default, Gesture::ListRevisions},
    {Opcode::SelectFolder, Opcode::Default, Gesture::ChooseRevision},
    {Opcode::SelectFolder, Opcode::Default, Gesture::NextToOriginal},
    {Opcode::SelectDocument, Opcode::Default, Gesture::NextToOriginal},
    {Opcode::SelectFolder, Opcode::Default, Gesture::OpenFolder},
    {Opcode::SelectFolder, Opcode::Default, Gesture::Back},
    {Opcode::SelectFolder, Opcode::Default, Gesture::Forward},
    {Opcode::SelectFolder, Opcode::Default, Gesture::Home},
    {Opcode::SelectDocument, Opcode::Default, Gesture::NextToChosen},
    {Opcode::SelectFolder, Opcode::Default, Gesture::NextToChosen},
};

TEST_F(RestoreDocumentWizardTest, ListsEachDocumentDeletedInTheLastDayOnceSortedByName)
{
    ASSERT_TRUE(m_driver->next());
    ASSERT_EQ(W::SelectDocumentPage, m_driver->pageId());
    // Travel notes has two revisions; Letter draft went three days ago.
    const auto found = rows();
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ("Minutes", found[0].first);
    EXPECT_EQ("Travel notes", found[1].first);
    const std::vector<vuka::data::Document> travel = m_store.revisions(D::TravelNotesDocumentId);
    EXPECT_EQ(travel.back().sys_period().to(), found[1].second);
    EXPECT_FALSE(m_driver->isComplete());

    const auto searches = sent<vuka::data::SelectDocumentRequest>(StandInOperations::SelectDocument);
    ASSERT_EQ(1u, searches.size());
    EXPECT_TRUE(searches[0].select_deleted_documents());
    EXPECT_FALSE(searches[0].has_document_id());
    const QDateTime to = child<QDateTimeEdit>("toDateTimeEdit")->dateTime().toUTC();
    EXPECT_EQ(to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(),
              searches[0].sys_period().to());
    EXPECT_EQ(to.addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(),
              searches[0].sys_period().from());
}

// Rows as a server may send them: the same document more than once, and a
// time before 1970, which has no local time and must not throw.
TEST_F(RestoreDocumentWizardTest, KeepsTheLatestDeletionOfEachDocumentAndShowsEarlyTimes)
{
    const struct
    {
        int id;
        const char *name, *deleted;
    } served[] = {
        {5, "Beta", "2026-01-02 10:00:00"},  {6, "Alpha", "2026-01-03 10:00:00"},
        {5, "Beta", "2026-01-05 10:00:00"},  {5, "Beta", "2026-01-04 10:00:00"},
        {7, "Gamma", "1960-06-01 10:00:00"},
    };
    m_server.on<vuka::data::SelectDocumentRequest, vuka::data::SelectDocumentReply>(
        StandInOperations::SelectDocument, [&served](const vuka::data::SelectDocumentRequest &) {
            vuka::data::SelectDocumentReply reply;
            for (const auto &row : served) {
                vuka::data::Document *document = reply.add_document();
                document->set_document_id(row.id);
                document->set_document_name(row.name);
                document->mutable_sys_period()->set_to(row.deleted);
            }
            return reply;
        });
    ASSERT_TRUE(m_driver->next());
    const auto found = rows();
    ASSERT_EQ(3u, found.size());
    EXPECT_EQ((std::pair<std::string, std::string>("Alpha", "2026-01-03 10:00:00")), found[0]);
    EXPECT_EQ((std::pair<std::string, std::string>("Beta", "2026-01-05 10:00:00")), found[1]);
    EXPECT_EQ("Gamma", found[2].first);
}

TEST_F(RestoreDocumentWizardTest, ADocumentsRevisionsComeNewestFirstAndOnlyFromItsNameCell)
{
    deleteDocument(2000, D::ProjectsFolderId, "Three", {"<p>1</p>", "<p>2</p>", "<p>3</p>"}, 1);
    ASSERT_TRUE(m_driver->next());
    clickCell(QStringLiteral("Three"), 1);
    EXPECT_EQ(0, revisions()->count());
    EXPECT_FALSE(m_driver->isComplete());

    clickCell(QStringLiteral("Three"), 0);
    const std::vector<vuka::data::Document> stored = m_store.revisions(2000);
    ASSERT_EQ(3u, stored.size());
    EXPECT_EQ((QStringList{QString::fromStdString(stored[2].sys_period().to()),
                           QString::fromStdString(stored[1].sys_period().to()),
                           QString::fromStdString(stored[0].sys_period().to())}),
              revisionTexts());
    EXPECT_EQ(0, revisions()->currentRow());
    EXPECT_TRUE(m_driver->isComplete());
    const auto searches = sent<vuka::data::SelectDocumentRequest>(StandInOperations::SelectDocument);
    ASSERT_EQ(2u, searches.size());
    EXPECT_EQ(2000, searches[1].document_id());
    EXPECT_TRUE(searches[1].select_deleted_documents());
    EXPECT_EQ("1400-01-01 00:00:00", searches[1].sys_period().from());
    EXPECT_EQ("9999-12-31 00:00:00", searches[1].sys_period().to());

    // A click on the other cell leaves the revisions as they were.
    revisions()->setCurrentRow(1);
    clickCell(QStringLiteral("Three"), 1);
    EXPECT_EQ(3, revisions()->count());
    EXPECT_EQ(1, revisions()->currentRow());
}

// A revision another user wrote, whose layout would take the client minutes,
// opens at once when double-clicked, its deepest words kept.
TEST_F(RestoreDocumentWizardTest, AHostileRevisionOpensPromptly)
{
    const std::vector<hostilehtml::Body> bodies = hostilehtml::Bodies();
    deleteDocument(2000, D::ProjectsFolderId, "Hostile", {bodies[0].html, bodies[1].html}, 1);
    ASSERT_TRUE(m_driver->next());
    clickCell(QStringLiteral("Hostile"), 0);
    ASSERT_EQ(2, revisions()->count());
    // Newest first: the rows show the bodies in the reverse order.
    for (int row = 0; row < 2; ++row) {
        const hostilehtml::Body &body = bodies[static_cast<std::size_t>(1 - row)];
        SCOPED_TRACE(body.name);
        QString shown;
        ModalDialogHelper helper(30000);
        helper.run(
            [&shown](QWidget *modal) {
                auto *text = modal->findChild<QTextEdit *>();
                ASSERT_TRUE(text);
                shown = text->toPlainText();
                modal->close();
            },
            QStringLiteral("the revision"));
        {
            const Watchdog watchdog(std::chrono::seconds(60),
                                    std::string("showing the revision of ") + body.name);
            emit revisions()->itemDoubleClicked(revisions()->item(row));
            EXPECT_TRUE(helper.waitUntilDone(30000));
        }
        EXPECT_TRUE(shown.contains(QLatin1String(body.deepestWord)));
    }
}

TEST_F(RestoreDocumentWizardTest, RestoresIntoTheFolderThatHeldIt)
{
    ASSERT_TRUE(m_driver->next());
    clickCell(QStringLiteral("Travel notes"), 0);
    revisions()->setCurrentRow(1); // the older revision
    ASSERT_TRUE(m_driver->next());
    ASSERT_EQ(W::ConfirmationPage, m_driver->pageId());
    const std::vector<vuka::data::Document> stored = m_store.revisions(D::TravelNotesDocumentId);
    EXPECT_EQ(D::ProjectsFolderId, m_wizard->getDocumentFolderId());
    EXPECT_EQ(QStringLiteral("Projects"), m_wizard->getDocumentFolderName());
    EXPECT_EQ(stored[0].sys_period().to(), m_wizard->getDocument().sys_period().to());
    EXPECT_EQ(stored[0].document_body(), m_wizard->getDocument().document_body());
    EXPECT_EQ(QStringLiteral("Click Finish to restore '\u2068Travel notes\u2069' (revision %1) in the "
                             "'\u2068Projects\u2069' folder.")
                  .arg(QString::fromStdString(stored[0].sys_period().from())),
              static_cast<SummaryWizardPage *>(m_wizard->currentPage())->text());
    EXPECT_TRUE(m_driver->finish());
    EXPECT_EQ(QDialog::Accepted, m_wizard->result());
}

TEST_F(RestoreDocumentWizardTest, ANameTakenInTheOriginalFolderIsRefused)
{
    ASSERT_TRUE(m_driver->next());
    clickCell(QStringLiteral("Minutes"), 0);
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    EXPECT_FALSE(m_driver->next());
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(1, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Restore Document"), helper.seen()[0].title);
    EXPECT_EQ(
        QStringLiteral("The selected folder already contains a document with the same name as the name of "
                       "the document to be restored."),
        helper.seen()[0].text);
    EXPECT_EQ(W::SelectDocumentPage, m_driver->pageId());
    // Nothing of the refused choice stays behind.
    EXPECT_EQ(0, m_wizard->getDocumentFolderId());
    EXPECT_TRUE(m_wizard->getDocumentFolderName().isEmpty());
    EXPECT_FALSE(m_wizard->getDocument().has_document_id());
}

// The check runs once when the revision is chosen, never in the completeness
// test, and the page turns to the manual choice with Next enabled.
TEST_F(RestoreDocumentWizardTest, AGoneFolderTurnsThePageToTheManualChoice)
{
    vuka::data::Folder gone;
    gone.set_folder_id(150);
    gone.set_folder_user_id(UserId);
    gone.set_folder_parent_id(D::JaneHomeFolderId);
    gone.set_folder_name("Gone");
    ASSERT_TRUE(m_store.insert(gone).done());
    deleteDocument(2001, 150, "Orphan", {"<p>o</p>"}, 1);
    ASSERT_TRUE(m_store.remove<vuka::data::Folder>(StandInStore::key(150)).done());

    ASSERT_TRUE(m_driver->next());
    clickCell(QStringLiteral("Orphan"), 0);
    EXPECT_FALSE(child<QRadioButton>("originalFolderRadioButton")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("selectedFolderRadioButton")->isChecked());
    const std::size_t lookUps = folderLookUps();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_driver->isComplete());
    EXPECT_EQ(lookUps, folderLookUps());

    ASSERT_TRUE(m_driver->next());
    EXPECT_EQ(W::SelectFolderPage, m_driver->pageId());
    // The home folder is chosen while it is shown with nothing ahead.
    EXPECT_TRUE(m_driver->isComplete());
    ASSERT_TRUE(m_driver->next());
    EXPECT_EQ(D::JaneHomeFolderId, m_wizard->getDocumentFolderId());
    EXPECT_TRUE(m_wizard->getDocumentFolderName().isEmpty());
    EXPECT_EQ(QStringLiteral("Click Finish to restore '\u2068Orphan\u2069' (revision %1) in the '\u2068Home "
                             "Folder\u2069' folder.")
                  .arg(QString::fromStdString(m_store.revisions(2001)[0].sys_period().from())),
              static_cast<SummaryWizardPage *>(m_wizard->currentPage())->text());
}

TEST_F(RestoreDocumentWizardTest, TheFolderPageWalksTheTreeWithBackAndForward)
{
    ASSERT_TRUE(m_driver->next());
    clickCell(QStringLiteral("Travel notes"), 0);
    child<QRadioButton>("selectedFolderRadioButton")->setChecked(true);
    ASSERT_TRUE(m_driver->next());
    ASSERT_EQ(W::SelectFolderPage, m_driver->pageId());
    EXPECT_TRUE(m_driver->isComplete());

    clickFolder(QStringLiteral("Projects"), true);
    // Inside Projects nothing is selected: not complete.
    EXPECT_EQ(QStringList{QStringLiteral("Archive")}, folderNames());
    EXPECT_FALSE(m_driver->isComplete());
    child<QToolButton>("backToolButton")->click();
    // Home again, but with Projects ahead: an item must be chosen.
    EXPECT_EQ((QStringList{QStringLiteral("Projects"), QStringLiteral("Notes")}), folderNames());
    EXPECT_FALSE(m_driver->isComplete());
    child<QToolButton>("homeToolButton")->click();
    EXPECT_TRUE(m_driver->isComplete());
    clickFolder(QStringLiteral("Projects"), true);
    child<QToolButton>("backToolButton")->click();
    child<QToolButton>("forwardToolButton")->click();
    EXPECT_EQ(QStringList{QStringLiteral("Archive")}, folderNames());

    clickFolder(QStringLiteral("Archive"));
    EXPECT_TRUE(m_driver->isComplete());
    ASSERT_TRUE(m_driver->next());
    EXPECT_EQ(D::ArchiveFolderId, m_wizard->getDocumentFolderId());
    EXPECT_EQ(QStringLiteral("Archive"), m_wizard->getDocumentFolderName());
}

TEST_F(RestoreDocumentWizardTest, TheSearchWindowStaysInOrder)
{
    ASSERT_TRUE(m_driver->next());
    auto *from = child<QDateTimeEdit>("fromDateTimeEdit");
    auto *to = child<QDateTimeEdit>("toDateTimeEdit");
    const QDateTime maximum = to->maximumDateTime();

    const QDateTime early = maximum.addDays(-10);
    to->setDateTime(maximum.addDays(-5));
    from->setDateTime(early.addDays(6)); // after To: To moves a day past it
    EXPECT_EQ(early.addDays(6), from->dateTime());
    EXPECT_EQ(early.addDays(7), to->dateTime());

    from->setDateTime(maximum.addSecs(-60)); // a day past it is beyond the maximum
    EXPECT_EQ(maximum.addDays(-1), from->dateTime());
    EXPECT_EQ(maximum, to->dateTime());

    to->setDateTime(from->dateTime().addSecs(-3600)); // before From: From moves a day before it
    EXPECT_EQ(to->dateTime().addDays(-1), from->dateTime());
}

// Every look-up over every way the server can fail it: told in words, no
// failed listing passes for an empty one or for "no such folder" or "no name
// clash", the user's choices stay, and the same step taken again goes on.
TEST_F(RestoreDocumentWizardTest, ALookUpThatFailsIsToldAndKeepsTheChoice)
{
    const QString travel = QStringLiteral("Travel notes");
    for (const RestoreListingSite &site : RestoreListingSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(static_cast<int>(site.gesture)));
        restart();
        ASSERT_TRUE(m_driver->next());
        switch (site.gesture) {
        case Gesture::Search:
        case Gesture::ListRevisions:
        case Gesture::ChooseRevision:
            break;
        case Gesture::NextToOriginal:
            clickCell(travel, 0);
            break;
        default: // the folder page, on the home folder
            clickCell(travel, 0);
            child<QRadioButton>("selectedFolderRadioButton")->setChecked(true);
            ASSERT_TRUE(m_driver->next());
            break;
        }
        // The folder to open or go into is chosen first; back, forward and
        // home each get a step to take.
        if (site.gesture == Gesture::OpenFolder)
            clickFolder(QStringLiteral("Projects"));
        if (site.gesture == Gesture::NextToChosen)
            clickFolder(QStringLiteral("Notes"));
        if (site.gesture == Gesture::Back || site.gesture == Gesture::Forward ||
            site.gesture == Gesture::Home)
            clickFolder(QStringLiteral("Projects"), true);
        if (site.gesture == Gesture::Forward)
            child<QToolButton>("backToolButton")->click();
        auto *to = child<QDateTimeEdit>("toDateTimeEdit");
        QDateTime moved;
        const auto give = [&] {
            switch (site.gesture) {
            case Gesture::Search:
                moved = to->dateTime().addSecs(-60);
                to->setDateTime(moved);
                break;
            case Gesture::ListRevisions:
            case Gesture::ChooseRevision:
                clickCell(travel, 0);
                break;
            case Gesture::NextToOriginal:
            case Gesture::NextToChosen:
                m_driver->next();
                break;
            case Gesture::OpenFolder:
                clickFolder(QStringLiteral("Projects"), true);
                break;
            case Gesture::Back:
                child<QToolButton>("backToolButton")->click();
                break;
            case Gesture::Forward:
                child<QToolButton>("forwardToolButton")->click();
                break;
            case Gesture::Home:
                child<QToolButton>("homeToolButton")->click();
                break;
            }
        };
        const QStringList before = shown();
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            give();
            // A site that tells nothing is left for the next one.
            const bool told = helper.waitUntilDone() && helper.seen().size() == 1;
            EXPECT_TRUE(told) << "nothing told";
            if (!told)
                break;
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            switch (site.gesture) {
            case Gesture::Search:
                // The moved window stays; no row of the window before it.
                EXPECT_EQ(moved, to->dateTime());
                EXPECT_EQ(0, table()->rowCount());
                EXPECT_EQ(0, revisions()->count());
                EXPECT_FALSE(m_driver->isComplete());
                break;
            case Gesture::ListRevisions:
                EXPECT_EQ(2, table()->rowCount());
                EXPECT_EQ(0, revisions()->count());
                EXPECT_FALSE(m_driver->isComplete());
                break;
            case Gesture::ChooseRevision:
                // Not taken for a folder that is gone.
                EXPECT_TRUE(child<QRadioButton>("originalFolderRadioButton")->isEnabled());
                EXPECT_TRUE(child<QRadioButton>("originalFolderRadioButton")->isChecked());
                EXPECT_EQ(2, revisions()->count());
                EXPECT_TRUE(m_driver->isComplete());
                break;
            default:
                EXPECT_EQ(before, shown());
                break;
            }
            recoverFrom(failure);
        }
        // With the server well, the same step goes on.
        ModalDialogHelper none;
        give();
        EXPECT_TRUE(none.seen().isEmpty());
        switch (site.gesture) {
        case Gesture::Search:
            EXPECT_EQ(2, table()->rowCount());
            break;
        case Gesture::ListRevisions:
            EXPECT_EQ(2, revisions()->count());
            break;
        case Gesture::ChooseRevision:
            EXPECT_TRUE(child<QRadioButton>("originalFolderRadioButton")->isChecked());
            ASSERT_TRUE(m_driver->next());
            EXPECT_EQ(W::ConfirmationPage, m_driver->pageId());
            EXPECT_EQ(D::ProjectsFolderId, m_wizard->getDocumentFolderId());
            break;
        case Gesture::NextToOriginal:
            EXPECT_EQ(W::ConfirmationPage, m_driver->pageId());
            EXPECT_EQ(D::ProjectsFolderId, m_wizard->getDocumentFolderId());
            break;
        case Gesture::OpenFolder:
        case Gesture::Forward:
            EXPECT_EQ(QStringList{QStringLiteral("Archive")}, folderNames());
            break;
        case Gesture::Back:
        case Gesture::Home:
            EXPECT_EQ((QStringList{QStringLiteral("Projects"), QStringLiteral("Notes")}), folderNames());
            // Home with nothing ahead is a choice; back leaves Projects ahead.
            EXPECT_EQ(site.gesture == Gesture::Home, m_driver->isComplete());
            break;
        case Gesture::NextToChosen:
            EXPECT_EQ(W::ConfirmationPage, m_driver->pageId());
            EXPECT_EQ(D::NotesFolderId, m_wizard->getDocumentFolderId());
            EXPECT_EQ(QStringLiteral("Notes"), m_wizard->getDocumentFolderName());
            break;
        }
    }
}

} // namespace
