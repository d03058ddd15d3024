// The chain viewer against the stand-in: which blocks a chain shows under
// which permissions and filters, what a block holds and how record text is
// placed into it, and the requests the look-ups send.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/proxy/userreader.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "messagetestdata.h"
#include "messageviewtest.h"
#include "network/codes.h"
#include "product/client/view/message/messageformat.h"
#include "product/client/view/message/messagereadermixin.h"
#include "product/client/view/message/messageviewer.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/scopedtimezone.h"

namespace {

namespace data = messagetestdata;
using D = StandInDemoData;

constexpr std::uint32_t View = 0x1;
constexpr std::uint32_t Copy = 0x8;

// The names as the user reader writes them.
QString name(const vuka::data::User &user)
{
    return QString::fromStdString(UserReader(user).displayNameAlphabetical());
}

int count(const QString &text, const QString &part)
{
    return text.count(part);
}

// Opens the viewer's reader to the test.
class Viewer : public MessageReaderMixin
{
public:
    TextReader *reader() const { return m_textReader; }
    QLabel *label() const { return m_filterContentsLabel; }
    QList<QCheckBox *> filters() const
    {
        return {m_copiedToClipboardCheckBox, m_exportedToTextFileCheckBox, m_exportedToPdfFileCheckBox,
                m_printedCheckBox};
    }
};

class MessageViewerTest : public MessageViewTest
{
protected:
    // A chain of three: 4000 starts it, 4001 answers it, 4002 answers 4001.
    // `permissions` are those of 4000, 4001, 4002 in that order.
    std::vector<vuka::data::Message> storeChain(const std::uint32_t (&permissions)[3])
    {
        std::vector<vuka::data::Message> chain;
        for (int i = 0; i < 3; ++i) {
            const int id = 4000 + i;
            chain.push_back(data::sentMessage(id, i == 0 ? 0 : id - 1, i % 2 == 0 ? m_richard : m_jane,
                                              D::SentFolderId, "Subject " + std::to_string(id),
                                              "<p>Body " + std::to_string(id) + "</p>", permissions[i]));
            data::store(m_store, chain.back(),
                        {{i % 2 == 0 ? D::JaneId : D::RichardId, vuka::data::Message::TO}});
        }
        return chain;
    }
};

TEST_F(MessageViewerTest, ShowsTheBlocksThatThePermissionsAndFiltersAllow)
{
    const struct
    {
        const char *name;
        std::uint32_t permissions[3];
        bool copy, text, pdf, print;
        std::vector<int> fullBlocks; // ids, in the order shown
    } cases[] = {
        {"everything viewable", {View, View, View}, false, false, false, false, {4002, 4001, 4000}},
        {"copy filter hides the middle one",
         {View | Copy, View, View | Copy},
         true,
         false,
         false,
         false,
         {4002, 4000}},
        {"nothing viewable", {Copy, Copy, Copy}, false, false, false, false, {}},
        {"own message not viewable", {View, View, 0}, false, false, false, false, {4001, 4000}},
        {"the text filter hides all", {View, View, View}, false, true, false, false, {}},
        {"print filter with print",
         {View | 0x40, View | 0x40, View | 0x40},
         false,
         false,
         false,
         true,
         {4002, 4001, 4000}},
        {"pdf filter without pdf", {View | 0x20, View, View}, false, false, true, false, {4000}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const int id : {4000, 4001, 4002}) {
            m_store.remove<vuka::data::Message>(StandInStore::key(id, id == 4001 ? D::RichardId : D::JaneId));
            m_store.remove<vuka::data::Message>(StandInStore::key(id));
        }
        const auto chain = storeChain(c.permissions);
        Viewer viewer;
        const auto [full, rest] = viewer.getMessageChain(chain[2], c.copy, c.text, c.pdf, c.print);

        std::vector<int> shown;
        for (const int id : {4002, 4001, 4000})
            if (full.contains(QStringLiteral("Body %1").arg(id)))
                shown.push_back(id);
        EXPECT_EQ(shown, c.fullBlocks);
        EXPECT_EQ(count(full, QStringLiteral("<hr>")),
                  c.fullBlocks.empty() ? 0 : int(c.fullBlocks.size()) - 1);
        // The second text never holds the message's own block.
        EXPECT_FALSE(rest.contains(QStringLiteral("Body 4002")));
        EXPECT_EQ(viewer.canDisplayMessage(chain[2], c.copy, c.text, c.pdf, c.print),
                  full.contains(QStringLiteral("Body 4002")));
    }
}

TEST_F(MessageViewerTest, AMessageWithoutParentAsksForChainZeroAndShowsItsOwnBlock)
{
    const auto message = data::sentMessage(4100, 0, m_jane, D::SentFolderId, "Alone", "<p>Only me</p>", View);
    data::store(m_store, message, {{D::RichardId, vuka::data::Message::TO}});

    Viewer viewer;
    viewer.displayMessageChain(message, false, false, false, false);

    const auto requests = sent<vuka::data::SelectMessageRequest>(common::Opcode::SelectMessage);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].has_message_chain_id());
    EXPECT_EQ(requests[0].message_chain_id(), 0);
    EXPECT_FALSE(requests[0].has_message_id());
    EXPECT_TRUE(viewer.reader()->toPlainText().contains(QStringLiteral("Only me")));
    EXPECT_FALSE(viewer.reader()->toHtml().contains(QStringLiteral("<hr")));
    // TO and CC of the own block from one look-up of the message's rows, which names no field.
    const auto lookUps = sent<vuka::data::SelectMessageUserRequest>(common::Opcode::SelectMessageUser);
    ASSERT_EQ(lookUps.size(), 1u);
    EXPECT_EQ(lookUps[0].message_user_message_id(), 4100);
    EXPECT_FALSE(lookUps[0].has_message_user_field());
    EXPECT_FALSE(lookUps[0].has_message_user_user_id());
    EXPECT_FALSE(lookUps[0].exclude_session_user_id());
}

TEST_F(MessageViewerTest, ABlockHoldsTheSenderDatesSubjectAddresseesAndBody)
{
    const ScopedTimeZone zone("UTC");
    const struct
    {
        const char *name;
        std::vector<data::Addressee> addressees;
        const char *date; // "" for none
        QString expected;
    } cases[] = {
        {"with cc",
         {{D::RichardId, vuka::data::Message::TO},
          {D::AnnId, vuka::data::Message::TO},
          {D::BoId, vuka::data::Message::CC},
          {D::AdministratorId, vuka::data::Message::BCC}},
         "2024-07-01 10:00:00",
         QStringLiteral("<b>From</b>: Doe, Jane Q.<br><b>Created</b>: %1<br><b>Modified</b>: %1<br>"
                        "<b>Subject</b>: Plans<br><b>To</b>: %2; %3<br><b>Cc</b>: %4<br>"
                        "<p>See you</p>")},
        {"without cc",
         {{D::RichardId, vuka::data::Message::TO}},
         "2024-07-01 10:00:00",
         QStringLiteral("<b>From</b>: Doe, Jane Q.<br><b>Created</b>: %1<br><b>Modified</b>: %1<br>"
                        "<b>Subject</b>: Plans<br><b>To</b>: %2<br><p>See you</p>")},
        {"no dates",
         {},
         "",
         QStringLiteral("<b>From</b>: Doe, Jane Q.<br><b>Created</b>: <br><b>Modified</b>: <br>"
                        "<b>Subject</b>: Plans<br><b>To</b>: <br><p>See you</p>")},
        {"before 1970",
         {},
         "1969-12-31 23:00:00",
         QStringLiteral("<b>From</b>: Doe, Jane Q.<br><b>Created</b>: <br><b>Modified</b>: <br>"
                        "<b>Subject</b>: Plans<br><b>To</b>: <br><p>See you</p>")},
    };
    int id = 4200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto message =
            data::sentMessage(++id, 0, m_jane, D::SentFolderId, "Plans", "<p>See you</p>", View, c.date);
        if (*c.date == '\0') {
            message.clear_message_creation_date();
            message.clear_message_modification_date();
        }
        data::store(m_store, message, c.addressees);
        const QString block = FormatMessageReplyContent(message);
        if (c.expected.contains(QStringLiteral("%1"))) {
            // The display form of the local time; the zone is pinned to UTC.
            EXPECT_TRUE(block.contains(QStringLiteral("2024"))) << block.toStdString();
            const QString date =
                block.section(QStringLiteral("<b>Created</b>: "), 1).section(QStringLiteral("<br>"), 0, 0);
            EXPECT_EQ(block, c.expected.arg(date, name(m_richard), name(data::user(m_store, D::AnnId)),
                                            name(data::user(m_store, D::BoId))));
            EXPECT_FALSE(date.isEmpty());
        } else {
            EXPECT_EQ(block, c.expected);
        }
    }
}

TEST_F(MessageViewerTest, RecordTextIsEscapedAndTheBodyStaysRichText)
{
    vuka::data::User sender = m_jane;
    sender.set_user_last_name("<i>Doe</i>");
    auto message = data::sentMessage(4300, 0, sender, D::SentFolderId, "<b>Urgent</b> & \"soon\"",
                                     "<p><b>Bold</b> \xC3\xA9t\xC3\xA9</p>", View);
    data::store(m_store, message, {{D::RichardId, vuka::data::Message::TO}});

    const QString block = FormatMessageReplyContent(message);
    EXPECT_TRUE(block.contains(
        QStringLiteral("<b>Subject</b>: &lt;b&gt;Urgent&lt;/b&gt; &amp; &quot;soon&quot;<br>")))
        << block.toStdString();
    EXPECT_TRUE(block.contains(QStringLiteral("<b>From</b>: &lt;i&gt;Doe&lt;/i&gt;, Jane Q.<br>")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("<p><b>Bold</b> ") + QString::fromUtf8("\xC3\xA9t\xC3\xA9") +
                               QStringLiteral("</p>")));
}

// A charset that a body declares does not change how the chain is read, and
// the body's pictures outside the compiled-in set are not loaded.
TEST_F(MessageViewerTest, TheChainIsReadAsUtf8AndLoadsNoFileOrRemotePicture)
{
    const std::string body =
        "<html><head><meta charset=\"ISO-8859-1\"></head><body><p>\xC3\xA9t\xC3\xA9</p>"
        "<img src=\"file:///etc/hostname\"><img src=\"http://example.org/x.png\"></body></html>";
    const auto message = data::sentMessage(4400, 0, m_jane, D::SentFolderId, "Charset", body, View);
    data::store(m_store, message, {});

    Viewer viewer;
    const auto [full, rest] = viewer.getMessageChain(message, false, false, false, false);
    EXPECT_TRUE(full.contains(QString::fromUtf8("\xC3\xA9t\xC3\xA9")));
    EXPECT_TRUE(rest.isEmpty());

    viewer.displayMessageChain(message, false, false, false, false);
    ASSERT_NE(qobject_cast<TextDocument *>(viewer.reader()->document()), nullptr);
    EXPECT_TRUE(viewer.reader()->toPlainText().contains(QString::fromUtf8("\xC3\xA9t\xC3\xA9")));
    // A refused picture is a blank pixel, never the file or the download.
    for (const char *name : {"file:///etc/hostname", "http://example.org/x.png"}) {
        const QVariant picture = viewer.reader()->document()->resource(QTextDocument::ImageResource,
                                                                       QUrl(QString::fromLatin1(name)));
        EXPECT_EQ(picture.value<QImage>().size(), QSize(1, 1)) << name;
    }
}

TEST_F(MessageViewerTest, AFailedChainRequestShowsTheOwnBlockAlone)
{
    const std::uint32_t all[3] = {View, View, View};
    const auto chain = storeChain(all);
    m_server.setHandler(
        common::Opcode::SelectMessage, [](const std::string &, const StandInServer::Received &) {
            return StandInServer::Reply{common::Ercode::ServiceBadMessageId, 1, std::string()};
        });
    Viewer viewer;
    const auto [full, rest] = viewer.getMessageChain(chain[2], false, false, false, false);
    EXPECT_TRUE(full.contains(QStringLiteral("Body 4002")));
    EXPECT_FALSE(full.contains(QStringLiteral("Body 4001")));
    EXPECT_TRUE(rest.isEmpty());
}

TEST_F(MessageViewerTest, TheMixinsReaderIsReadOnlyWithUncheckedFilters)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    Viewer viewer;
    EXPECT_TRUE(viewer.reader()->isReadOnly());
    EXPECT_EQ(viewer.reader()->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_NE(qobject_cast<TextDocument *>(viewer.reader()->document()), nullptr);
    EXPECT_EQ(viewer.label()->text(), QStringLiteral("Display messages that can be"));
    QStringList texts;
    for (const QCheckBox *box : viewer.filters()) {
        EXPECT_FALSE(box->isChecked());
        texts.append(box->text());
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Copied to the Clipboard"),
                                  QStringLiteral("Exported to a Text File"),
                                  QStringLiteral("Exported to a PDF File"), QStringLiteral("Printed")}));
}

TEST_F(MessageViewerTest, NamesSubjectsAndOtherUsers)
{
    vuka::data::Users users;
    EXPECT_EQ(FormatUserNames(users), QString());
    *users.add_user() = m_richard;
    EXPECT_EQ(FormatUserNames(users), name(m_richard));
    users.add_user(); // no names: an empty entry
    *users.add_user() = m_jane;
    EXPECT_EQ(FormatUserNames(users), name(m_richard) + QStringLiteral("; ; Doe, Jane Q."));

    vuka::data::Message message;
    EXPECT_EQ(FormatMessageReplySubject(message), QStringLiteral("RE: "));
    message.set_message_subject("RE: Plans");
    EXPECT_EQ(FormatMessageReplySubject(message), QStringLiteral("RE: RE: Plans"));

    vuka::data::User none;
    EXPECT_TRUE(none < m_richard);
    EXPECT_FALSE(m_richard < m_jane);

    const auto sentOne = data::sentMessage(4500, 0, m_jane, D::SentFolderId, "Users", "", View);
    data::store(m_store, sentOne,
                {{D::RichardId, vuka::data::Message::TO}, {D::AnnId, vuka::data::Message::CC}});
    const vuka::data::Users others = SelectNonMessageUsers(sentOne);
    const auto requests = sent<vuka::data::SelectUserRequest>(common::Opcode::SelectUser);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(std::vector<int>(requests[0].exclude_user_id().begin(), requests[0].exclude_user_id().end()),
              (std::vector<int>{D::RichardId, D::AnnId}));
    for (const vuka::data::User &user : others.user()) {
        EXPECT_NE(user.user_id(), D::RichardId);
        EXPECT_NE(user.user_id(), D::AnnId);
    }
}

} // namespace
