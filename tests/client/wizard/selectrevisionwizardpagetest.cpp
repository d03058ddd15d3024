// The revision page against the stand-in: the history look-up (41, -52) as
// the server sees it, the rows it lists (from the stand-in's store, and from
// replies the store never gives), the fallback to the current revision, a
// history that could not be read told, and the two read-only fields of the
// list.
#include <QDialogButtonBox>
#include <QIcon>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "database/lib/dbtimestamp.h"
#include "network/codes.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/revisionhistorylistwidget.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectrevisionwizardpage.h"
#include "standinwizardpagetest.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/scopedtimezone.h"
#include "support/standindemodata.h"

namespace {

namespace fields = keywizardfields;
using common::Opcode;
using RevisionPage = SelectRevisionWizardPage;

constexpr int RevisionDocumentId = 517;

class SelectRevisionWizardPageTest : public StandInWizardPageTest
{
protected:
    void open(int documentId = RevisionDocumentId)
    {
        addPage<SelectActiveStatusWizardPage>(); // to go Back to
        m_page = addPage<RevisionPage>(documentId);
        addPage<SelectActiveStatusWizardPage>(); // to go on to
        start();
        ASSERT_TRUE(next());
        m_current = withText<QRadioButton>(m_page, RevisionPage::tr("CurrentRevision"));
        m_previous = withText<QRadioButton>(m_page, RevisionPage::tr("PreviousRevision"));
        m_list = m_page->findChild<RevisionHistoryListWidget *>();
        ASSERT_NE(m_current, nullptr);
        ASSERT_NE(m_previous, nullptr);
        ASSERT_NE(m_list, nullptr);
    }

    QStringList rows(int role) const
    {
        QStringList texts;
        for (int row = 0; row < m_list->count(); ++row)
            texts << m_list->item(row)->data(role).toString();
        return texts;
    }

    void expectCurrentRevision() const
    {
        EXPECT_TRUE(m_current->isChecked());
        EXPECT_EQ(m_wizard->focusWidget(), m_current);
        EXPECT_FALSE(m_list->isVisibleTo(m_page));
        EXPECT_EQ(m_list->count(), 0);
        EXPECT_TRUE(field(fields::CurrentRevision).toBool());
        EXPECT_FALSE(field(fields::PreviousRevision).toBool());
        EXPECT_TRUE(field(fields::RevisionDateTime).toString().isEmpty());
        EXPECT_TRUE(field(fields::RevisionSysStart).toString().isEmpty());
        EXPECT_EQ(m_page->revisionHistoryListWidgetItem(), nullptr);
        EXPECT_TRUE(m_page->isComplete());
    }

    RevisionPage *m_page = nullptr;
    QRadioButton *m_current = nullptr;
    QRadioButton *m_previous = nullptr;
    RevisionHistoryListWidget *m_list = nullptr;
};

// The page's one listing: the history, asked for when the previous revision
// is chosen.
struct RevisionListingSite
{
    std::int32_t major;
    std::int32_t minor;
};

const RevisionListingSite RevisionListingSites[] = {
    {Opcode::SelectDocument, Opcode::SelectRevisions},
};

} // namespace

// The look-up asks for the whole history of this document and nothing else.
TEST_F(SelectRevisionWizardPageTest, LookUpAsksForTheWholeHistory)
{
    serveRevisions({"2024-03-01 09:30:00"});
    open();
    EXPECT_TRUE(revisionRequests().empty()); // showing the page fetches nothing
    expectCurrentRevision();
    m_previous->click();
    const std::vector<vuka::data::SelectDocumentRequest> requests = revisionRequests();
    ASSERT_EQ(requests.size(), 1u);
    const vuka::data::SelectDocumentRequest &request = requests.front();
    EXPECT_EQ(request.id_enum_case(), vuka::data::SelectDocumentRequest::kDocumentId);
    EXPECT_EQ(request.document_id(), RevisionDocumentId);
    EXPECT_EQ(request.sys_period().from(), DbTimestamp::m_MinTimestamp);
    EXPECT_EQ(request.sys_period().to(), DbTimestamp::m_MaxTimestamp);
    vuka::data::SelectDocumentRequest expected;
    expected.set_document_id(RevisionDocumentId);
    *expected.mutable_sys_period() = request.sys_period();
    EXPECT_EQ(request.SerializeAsString(), expected.SerializeAsString()) << "no other field is set";
}

// Rows in reply order, each with its local time, icon, tool tip and system
// start; a row without a valid start is left out; the first row is chosen.
TEST_F(SelectRevisionWizardPageTest, ListsValidRowsAndChoosesTheFirst)
{
    const ScopedTimeZone pinned("America/New_York");
    serveRevisions(
        {"2024-03-01 14:30:00", "", "2023-07-04 12:00:05.25", "not a time", "2021-01-15 05:00:00"});
    open();
    m_previous->click();

    EXPECT_EQ(rows(Qt::DisplayRole),
              (QStringList{"2024-03-01 09:30:00", "2023-07-04 08:00:05", "2021-01-15 00:00:00"}));
    EXPECT_EQ(rows(RevisionHistoryListWidget::SysStartRole),
              (QStringList{"2024-03-01 14:30:00", "2023-07-04 12:00:05.25", "2021-01-15 05:00:00"}));
    for (int row = 0; row < m_list->count(); ++row) {
        SCOPED_TRACE(row);
        const QListWidgetItem *item = m_list->item(row);
        EXPECT_EQ(item->type(), QListWidgetItem::Type);
        EXPECT_FALSE(item->icon().isNull());
        const std::string start =
            item->data(RevisionHistoryListWidget::SysStartRole).toString().toStdString();
        EXPECT_EQ(item->toolTip().toStdString(),
                  DbTimestamp(start).toLocalDisplayString(DbTimestamp::TimeZonePtr()));
        EXPECT_FALSE(item->toolTip().isEmpty());
    }

    EXPECT_TRUE(m_list->isVisibleTo(m_page));
    EXPECT_EQ(m_wizard->focusWidget(), m_list);
    EXPECT_EQ(m_list->currentRow(), 0);
    EXPECT_EQ(m_page->revisionHistoryListWidgetItem(), m_list->item(0));
    EXPECT_TRUE(field(fields::PreviousRevision).toBool());
    EXPECT_FALSE(field(fields::CurrentRevision).toBool());
    EXPECT_EQ(field(fields::RevisionDateTime).toString(), QStringLiteral("2024-03-01 09:30:00"));
    EXPECT_EQ(field(fields::RevisionSysStart).toString(), QStringLiteral("2024-03-01 14:30:00"));

    // Another row chosen, then none: the fields follow, the page stays complete.
    m_list->item(2)->setSelected(true);
    EXPECT_EQ(field(fields::RevisionSysStart).toString(), QStringLiteral("2021-01-15 05:00:00"));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      m_list->visualItemRect(m_list->item(2)).center());
    EXPECT_TRUE(m_list->selectedItems().isEmpty());
    EXPECT_TRUE(field(fields::RevisionDateTime).toString().isNull());
    EXPECT_TRUE(field(fields::RevisionSysStart).toString().isNull());
    EXPECT_EQ(m_page->revisionHistoryListWidgetItem(), nullptr);
    EXPECT_TRUE(m_page->isComplete());
}

// Revisions stored before 1970 have no local time on this computer; listing
// them throws nothing, and the row still carries its start to choose it by.
TEST_F(SelectRevisionWizardPageTest, RowsBefore1970NeverThrow)
{
    const ScopedTimeZone pinned("Europe/Berlin");
    serveRevisions({"1969-12-31 23:59:59", "1400-01-01 00:00:00", "1970-01-02 00:00:00"});
    open();
    ASSERT_NO_THROW(m_previous->click());
    ASSERT_EQ(m_list->count(), 3);
    EXPECT_EQ(rows(RevisionHistoryListWidget::SysStartRole),
              (QStringList{"1969-12-31 23:59:59", "1400-01-01 00:00:00", "1970-01-02 00:00:00"}));
    for (int row = 0; row < m_list->count(); ++row) {
        const std::string start = rows(RevisionHistoryListWidget::SysStartRole).at(row).toStdString();
        EXPECT_EQ(m_list->item(row)->text().toStdString(),
                  DbTimestamp(start).toLocalRfcString(DbTimestamp::TimeZonePtr()));
    }
    EXPECT_EQ(m_list->item(2)->text(), QStringLiteral("1970-01-02 01:00:00"));
    EXPECT_EQ(field(fields::RevisionSysStart).toString(), QStringLiteral("1969-12-31 23:59:59"));
}

// Nothing to list: back to the current revision, quietly.
TEST_F(SelectRevisionWizardPageTest, FallsBackToTheCurrentRevision)
{
    for (const std::vector<std::string> &served :
         {std::vector<std::string>{}, std::vector<std::string>{"", "", ""}}) {
        SCOPED_TRACE(served.size());
        m_wizard = std::make_unique<QWizard>();
        serveRevisions(served);
        open();
        m_previous->click();
        expectCurrentRevision();
    }
}

// A history that could not be read, whatever the way, is told in words and
// never shown as an empty list: the page keeps the current revision it had.
// Chosen again with the server well, the previous revision lists the history.
TEST_F(SelectRevisionWizardPageTest, AHistoryThatFailsIsToldAndKeepsTheCurrentRevision)
{
    open(StandInDemoData::PlanDocumentId);
    const std::size_t stored = m_store.revisions(StandInDemoData::PlanDocumentId).size();
    ASSERT_GE(stored, 2u);
    for (const RevisionListingSite &site : RevisionListingSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            m_previous->click();
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            expectCurrentRevision();
            recoverFrom(failure);
        }
        m_previous->click();
        EXPECT_EQ(static_cast<std::size_t>(m_list->count()), stored);
        EXPECT_TRUE(m_previous->isChecked());
        EXPECT_FALSE(field(fields::RevisionSysStart).toString().isEmpty());
    }
}

// Previous, Current, Previous asks twice and ends with a fresh list; Back and
// Next again keep the choice and ask nothing.
TEST_F(SelectRevisionWizardPageTest, EachPreviousChoiceFetchesAnewAndBackKeepsIt)
{
    serveRevisions({"2024-03-01 09:30:00", "2023-11-20 17:05:00"});
    open();
    m_previous->click();
    EXPECT_EQ(m_list->count(), 2);
    m_current->click();
    EXPECT_EQ(m_list->count(), 0);
    EXPECT_FALSE(m_list->isVisibleTo(m_page));
    serveRevisions({"2022-05-05 10:00:00", "2024-03-01 09:30:00", "2023-11-20 17:05:00"});
    m_previous->click();
    EXPECT_EQ(revisionRequests().size(), 2u);
    ASSERT_EQ(m_list->count(), 3);
    m_list->item(1)->setSelected(true);

    ASSERT_TRUE(back());
    ASSERT_TRUE(next());
    ASSERT_TRUE(next());
    ASSERT_TRUE(back());
    EXPECT_EQ(revisionRequests().size(), 2u);
    EXPECT_TRUE(m_previous->isChecked());
    EXPECT_EQ(m_list->count(), 3);
    EXPECT_EQ(m_page->revisionHistoryListWidgetItem(), m_list->item(1));
    EXPECT_EQ(field(fields::RevisionSysStart).toString(), QStringLiteral("2024-03-01 09:30:00"));
}

// The stand-in's store keeps every version of a document: the list shows the
// demo plan's history in the store's order, each row by its period's start.
TEST_F(SelectRevisionWizardPageTest, ListsTheHistoryTheStoreKeeps)
{
    const ScopedTimeZone pinned("UTC");
    open(StandInDemoData::PlanDocumentId);
    m_previous->click();
    const std::vector<vuka::data::Document> versions = m_store.revisions(StandInDemoData::PlanDocumentId);
    ASSERT_GE(versions.size(), 2u);
    QStringList starts;
    QStringList shown;
    for (const vuka::data::Document &version : versions) {
        starts << QString::fromStdString(version.sys_period().from());
        shown << QString::fromStdString(
            DbTimestamp(version.sys_period().from()).toLocalRfcString(DbTimestamp::TimeZonePtr()));
    }
    EXPECT_EQ(rows(RevisionHistoryListWidget::SysStartRole), starts);
    EXPECT_EQ(rows(Qt::DisplayRole), shown);
    EXPECT_EQ(field(fields::RevisionSysStart).toString(), starts.first());
}
