// The records a user copies or drags (a document in the browser, a message
// in the message list) as another program on the display receives them: it
// reads every type offered on the clipboard or by the drag, and finds only
// what identifies the record, none of its text.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "documentbrowserfixture.h"
#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "messagetestdata.h"
#include "messageviewtest.h"
#include "peer.h"
#include "product/client/view/message/messagebrowsermainpanetreewidget.h"
#include "schema/metatypes.h"

namespace {

// What another program read under each type: none of `texts`, and the
// record's own format, which parses to the record's id.
template <typename Record>
void expectOnlyIdentity(const QMap<QString, QByteArray> &offered, const char *format,
                        const std::vector<std::string> &texts, std::int32_t (Record::*id)() const,
                        std::int32_t expected)
{
    ASSERT_TRUE(offered.contains(QString::fromLatin1(format))) << "the other program read no record";
    Record read;
    EXPECT_TRUE(read.ParseFromString(offered.value(QString::fromLatin1(format)).toStdString()));
    EXPECT_EQ((read.*id)(), expected);
    for (auto each = offered.cbegin(); each != offered.cend(); ++each)
        for (const std::string &text : texts) {
            if (text.empty())
                continue;
            SCOPED_TRACE(each.key().toStdString() + " holds " + text);
            EXPECT_EQ(-1, each.value().indexOf(QByteArray::fromStdString(text)));
        }
}

class DocumentRoadsTest : public DocumentBrowserFixture
{
protected:
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        DocumentBrowserFixture::TearDown();
    }
};

using MessageRoadsTest = MessageViewTest;

} // namespace

// Edit > Copy and a drag out of the main pane of a document the browser
// lists: the other program finds the document's id, and not its name,
// description, body or dates.
TEST_F(DocumentRoadsTest, AnotherProgramReadsNoTextOfACopiedOrDraggedDocument)
{
    DocumentBrowserView *browser = openBrowser();
    ASSERT_TRUE(browser);
    click(browser->sidePane(), QStringLiteral("Home Folder"));
    activateItem(browser->mainPane(), QStringLiteral("Projects"));
    MainPaneListWidget *pane = browser->mainPane();
    QListWidgetItem *plan = itemNamed(pane, QStringLiteral("Plan"));
    ASSERT_TRUE(plan);
    const auto listed = listitem::GetRecord<vuka::data::Document>(*plan, ItemRole::Document);
    const std::vector<std::string> texts = {listed.document_name(), listed.document_description(),
                                            listed.document_body(), listed.document_creation_date(),
                                            listed.document_modification_date()};
    ASSERT_EQ(listed.document_name(), "Plan");

    const struct
    {
        const char *name;
        std::function<QMap<QString, QByteArray>()> read;
    } roads[] = {
        {"Edit > Copy",
         [&] {
             pane->setCurrentItem(plan);
             browser->action(DocumentBrowserView::CopyAction)->trigger();
             peer::Peer reader({QStringLiteral("all"), QStringLiteral("CLIPBOARD")});
             return peer::offeredIn(reader.rest());
         }},
        {"a drag out of the main pane",
         [&] {
             pane->setCurrentItem(plan);
             pane->scrollToItem(plan);
             peer::Peer target(peer::Peer::targetArguments());
             EXPECT_TRUE(target.lineStarting("ready").has_value());
             QList<QByteArray> offered;
             peer::dragToPeer(pane->viewport(), pane->visualItemRect(plan).center(), target, nullptr,
                              &offered);
             offered += target.rest();
             return peer::offeredIn(offered);
         }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        expectOnlyIdentity(road.read(), recordmime::DocumentFormat, texts, &vuka::data::Document::document_id,
                           listed.document_id());
    }
}

// A drag of a received message out of the message list: the other program
// finds the message's id, and not its subject, body, dates or the names of
// its sender and addressee.
TEST_F(MessageRoadsTest, AnotherProgramReadsNoTextOfADraggedMessage)
{
    namespace data = messagetestdata;
    auto sent = data::sentMessage(5900, 0, m_richard, StandInDemoData::RichardMessageHomeFolderId,
                                  "Quarterly figures", "<p>the body</p>", data::ViewPermission);
    data::store(m_store, sent, {});
    const auto copy =
        data::receivedCopy(sent, m_jane, vuka::data::Message::TO, StandInDemoData::InboxFolderId, false);
    m_store.insert(copy);

    MessageBrowserMainPaneTreeWidget pane(nullptr);
    pane.resetPane();
    pane.addMessageItem(copy);
    pane.setGeometry(20, 100, 800, 400);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    ASSERT_EQ(pane.topLevelItemCount(), 1);
    QTreeWidgetItem *item = pane.topLevelItem(0);
    pane.setCurrentItem(item);
    std::vector<std::string> texts = {sent.message_subject(), "the body", sent.message_creation_date()};
    for (const vuka::data::User &user : {m_richard, m_jane})
        for (const std::string &name : {user.user_first_name(), user.user_last_name()})
            texts.push_back(name);

    peer::Peer target(peer::Peer::targetArguments());
    ASSERT_TRUE(target.lineStarting("ready").has_value());
    QList<QByteArray> offered;
    peer::dragToPeer(pane.viewport(), pane.visualItemRect(item).center(), target, nullptr, &offered);
    offered += target.rest();
    expectOnlyIdentity(peer::offeredIn(offered), recordmime::MessageFormat, texts,
                       &vuka::data::Message::message_id, copy.message_id());
}
