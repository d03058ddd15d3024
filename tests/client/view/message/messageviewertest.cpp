// The chain viewer against the stand-in: which blocks a chain shows under
// which permissions and filters, what a block holds and how record text is
// placed into it, and the requests the look-ups send.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/proxy/userreader.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/text/admissionnotice.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "messagetestdata.h"
#include "messageviewtest.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/messagechannel.h"
#include "product/client/view/message/messageformat.h"
#include "product/client/view/message/messagereadermixin.h"
#include "product/client/view/message/messageviewer.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/client/serverfailures.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/roadtimes.h"
#include "support/scopedtimezone.h"
#include "support/watchdog.h"

namespace {

namespace data = messagetestdata;
using D = StandInDemoData;

// The names as the user reader writes them.
QString name(const vuka::data::User &user)
{
    return QString::fromStdString(UserReader(user).displayNameAlphabetical());
}

// A name as the chain's headers and joined lists show it.
QString isolated(const vuka::data::User &user)
{
    return outsidetext::Isolated(name(user));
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

// The exchanges wait minutes for the stand-in while it lives, and then as
// long as before.
class PatientExchanges
{
public:
    PatientExchanges()
        : m_exchange(MessageChannel::exchangeTimeout())
    {
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout, Patience, Patience);
    }
    ~PatientExchanges()
    {
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                    MessageChannel::m_DefaultIdleTimeout, m_exchange);
    }
    PatientExchanges(const PatientExchanges &) = delete;
    PatientExchanges &operator=(const PatientExchanges &) = delete;

private:
    static constexpr std::chrono::minutes Patience{10};
    const std::chrono::milliseconds m_exchange;
};

class MessageViewerTest : public MessageViewTest
{
protected:
    // A chain of three: 4000 starts it, 4001 answers it, 4002 answers 4001.
    // `permissions` are those of 4000, 4001, 4002 in that order.
    // `tails` follow the bodies of 4000, 4001, 4002.
    std::vector<vuka::data::Message> storeChain(const std::uint32_t (&permissions)[3],
                                                const std::vector<std::string> &tails = {"", "", ""})
    {
        std::vector<vuka::data::Message> chain;
        for (int i = 0; i < 3; ++i) {
            const int id = 4000 + i;
            chain.push_back(data::sentMessage(id, i == 0 ? 0 : id - 1, i % 2 == 0 ? m_richard : m_jane,
                                              D::SentFolderId, "Subject " + std::to_string(id),
                                              "<p>Body " + std::to_string(id) + "</p>" + tails[i],
                                              permissions[i]));
            data::store(m_store, chain.back(),
                        {{i % 2 == 0 ? D::JaneId : D::RichardId, vuka::data::Message::TO}});
        }
        return chain;
    }

    // A chain of Jane's messages, one for each of `bodies`, each answering
    // the one before, the first at `firstId`; each may be exported to a
    // text file. The last, which answers the others, comes back.
    vuka::data::Message storeChainOf(int firstId, const std::vector<std::string> &bodies)
    {
        vuka::data::Message last;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const int id = firstId + static_cast<int>(i);
            last = data::sentMessage(id, i == 0 ? 0 : id - 1, m_jane, D::SentFolderId,
                                     "Subject " + std::to_string(id), bodies[i],
                                     data::ViewPermission | data::TextExportPermission);
            data::store(m_store, last, {{D::RichardId, vuka::data::Message::TO}});
        }
        return last;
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
        {"everything viewable",
         {data::ViewPermission, data::ViewPermission, data::ViewPermission},
         false,
         false,
         false,
         false,
         {4002, 4001, 4000}},
        {"copy filter hides the middle one",
         {data::ViewPermission | data::CopyPermission, data::ViewPermission,
          data::ViewPermission | data::CopyPermission},
         true,
         false,
         false,
         false,
         {4002, 4000}},
        {"nothing viewable",
         {data::CopyPermission, data::CopyPermission, data::CopyPermission},
         false,
         false,
         false,
         false,
         {}},
        {"own message not viewable",
         {data::ViewPermission, data::ViewPermission, 0},
         false,
         false,
         false,
         false,
         {4001, 4000}},
        {"the text filter hides all",
         {data::ViewPermission, data::ViewPermission, data::ViewPermission},
         false,
         true,
         false,
         false,
         {}},
        {"print filter with print",
         {data::ViewPermission | 0x40, data::ViewPermission | 0x40, data::ViewPermission | 0x40},
         false,
         false,
         false,
         true,
         {4002, 4001, 4000}},
        {"pdf filter without pdf",
         {data::ViewPermission | 0x20, data::ViewPermission, data::ViewPermission},
         false,
         false,
         true,
         false,
         {4000}},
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
    const auto message =
        data::sentMessage(4100, 0, m_jane, D::SentFolderId, "Alone", "<p>Only me</p>", data::ViewPermission);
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
    // TO and CC of the own block, each asked with exactly the message and the field.
    const auto lookUps = sent<vuka::data::SelectMessageUserRequest>(common::Opcode::SelectMessageUser);
    ASSERT_EQ(lookUps.size(), 2u);
    EXPECT_EQ(lookUps[0].message_user_message_id(), 4100);
    EXPECT_EQ(lookUps[0].message_user_field(), vuka::data::Message::TO);
    EXPECT_EQ(lookUps[1].message_user_field(), vuka::data::Message::CC);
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
         QStringLiteral(
             "<b>From</b>: \u2068Doe, Jane Q.\u2069<br><b>Created</b>: %1<br><b>Modified</b>: %1<br>"
             "<b>Subject</b>: \u2068Plans\u2069<br><b>To</b>: %2; %3<br><b>Cc</b>: %4<br>")},
        {"without cc",
         {{D::RichardId, vuka::data::Message::TO}},
         "2024-07-01 10:00:00",
         QStringLiteral(
             "<b>From</b>: \u2068Doe, Jane Q.\u2069<br><b>Created</b>: %1<br><b>Modified</b>: %1<br>"
             "<b>Subject</b>: \u2068Plans\u2069<br><b>To</b>: %2<br>")},
        {"no dates",
         {},
         "",
         QStringLiteral("<b>From</b>: \u2068Doe, Jane Q.\u2069<br><b>Created</b>: <br><b>Modified</b>: <br>"
                        "<b>Subject</b>: \u2068Plans\u2069<br><b>To</b>: <br>")},
        {"before 1970",
         {},
         "1969-12-31 23:00:00",
         QStringLiteral("<b>From</b>: \u2068Doe, Jane Q.\u2069<br><b>Created</b>: <br><b>Modified</b>: <br>"
                        "<b>Subject</b>: \u2068Plans\u2069<br><b>To</b>: <br>")},
    };
    int id = 4200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto message = data::sentMessage(++id, 0, m_jane, D::SentFolderId, "Plans", "<p>See you</p>",
                                         data::ViewPermission, c.date);
        if (*c.date == '\0') {
            message.clear_message_creation_date();
            message.clear_message_modification_date();
        }
        data::store(m_store, message, c.addressees);
        const QString block = FormatMessageReplyContent(message);
        QString header = c.expected;
        if (c.expected.contains(QStringLiteral("%1"))) {
            // The display form of the local time; the zone is pinned to UTC.
            EXPECT_TRUE(block.contains(QStringLiteral("2024"))) << block.toStdString();
            const QString date =
                block.section(QStringLiteral("<b>Created</b>: "), 1).section(QStringLiteral("<br>"), 0, 0);
            header = c.expected.arg(date, isolated(m_richard), isolated(data::user(m_store, D::AnnId)),
                                    isolated(data::user(m_store, D::BoId)));
            EXPECT_FALSE(date.isEmpty());
        }
        // The body follows the header, as its own closed fragment.
        ASSERT_TRUE(block.startsWith(header)) << block.toStdString();
        QTextDocument body;
        body.setHtml(block.mid(header.size()));
        EXPECT_EQ(body.toPlainText(), QStringLiteral("See you"));
    }
}

// The look-ups of a long chain are made several at a time: every block still
// names its own message's addressees, in the chain's order, and each message
// is asked for its TO and its CC list once, never for BCC.
TEST_F(MessageViewerTest, ALongChainNamesEachBlocksOwnAddresseesInOrder)
{
    const std::int32_t people[] = {D::RichardId, D::AnnId, D::BoId, D::JaneId};
    constexpr int Length = 24;
    constexpr int FirstId = 4600;
    std::vector<vuka::data::Message> chain;
    for (int i = 0; i < Length; ++i) {
        const int id = FirstId + i;
        chain.push_back(data::sentMessage(id, i == 0 ? 0 : id - 1, i % 2 == 0 ? m_jane : m_richard,
                                          D::SentFolderId, "Subject " + std::to_string(id),
                                          "<p>Body " + std::to_string(id) + "</p>", data::ViewPermission));
        std::vector<data::Addressee> addressees = {{people[i % 4], vuka::data::Message::TO},
                                                   {people[(i + 1) % 4], vuka::data::Message::TO}};
        if (i % 3 == 0)
            addressees.push_back({people[(i + 2) % 4], vuka::data::Message::CC});
        if (i % 5 == 0)
            addressees.push_back({D::AdministratorId, vuka::data::Message::BCC});
        data::store(m_store, chain.back(), addressees);
    }

    Viewer viewer;
    const auto [full, rest] = viewer.getMessageChain(chain.back(), false, false, false, false);
    const auto lookUps = sent<vuka::data::SelectMessageUserRequest>(common::Opcode::SelectMessageUser);

    // The blocks as the look-ups one after another give them, newest first.
    QStringList blocks;
    for (int i = Length - 1; i >= 0; --i)
        blocks.append(FormatMessageReplyContent(chain[static_cast<std::size_t>(i)]));
    EXPECT_EQ(full, blocks.join(QStringLiteral("<hr>")));
    blocks.removeFirst();
    EXPECT_EQ(rest, blocks.join(QStringLiteral("<hr>")));
    EXPECT_FALSE(full.contains(QStringLiteral("Administrator"), Qt::CaseInsensitive));

    std::map<std::int32_t, std::vector<int>> fields;
    for (const vuka::data::SelectMessageUserRequest &request : lookUps) {
        ASSERT_TRUE(request.has_message_user_field());
        fields[request.message_user_message_id()].push_back(request.message_user_field());
    }
    ASSERT_EQ(fields.size(), std::size_t(Length));
    for (const auto &[id, asked] : fields) {
        SCOPED_TRACE(id);
        EXPECT_EQ(asked, (std::vector<int>{vuka::data::Message::TO, vuka::data::Message::CC}));
    }
}

// A chain is shown whole: each block keeps its lines and its body's lines,
// as the chain's text laid out on its own shows them, however much the
// blocks before it cost; a chain of letters written a line a break (as a
// plain-text mail is) costs its layout more than its length says. What is
// judged is the chain shown, not how soon the stand-in answers: the chain's
// look-ups get a wait that a loaded machine does not run out, so that the
// chain comes whole however slowly.
TEST_F(MessageViewerTest, AChainOfManyLinesShowsEveryBlockAsWritten)
{
    const PatientExchanges patient;
    const struct
    {
        const char *name;
        int firstId;
        bool withCc; // each block has a Cc line besides its To line
    } cases[] = {
        {"To lines only", 5000, false},
        {"To and Cc lines", 7000, true},
    };
    constexpr int Length = 60;
    constexpr int LinesABody = 150;
    const vuka::data::User ann = data::user(m_store, D::AnnId);
    const vuka::data::User bo = data::user(m_store, D::BoId);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<vuka::data::Message> chain;
        for (int i = 0; i < Length; ++i) {
            const int id = c.firstId + i;
            std::string body = "<p>";
            for (int line = 0; line < LinesABody; ++line)
                body += "Line " + std::to_string(line) + " of " + std::to_string(id) + "<br>";
            body += "</p>";
            // The message shown is Jane's own, the one before it Richard's.
            const bool janes = (Length - 1 - i) % 2 == 0;
            chain.push_back(data::sentMessage(id, i == 0 ? 0 : id - 1, janes ? m_jane : m_richard,
                                              D::SentFolderId, "Subject " + std::to_string(id), body,
                                              data::ViewPermission));
            std::vector<data::Addressee> addressees = {{D::AnnId, vuka::data::Message::TO}};
            if (c.withCc)
                addressees.push_back({D::BoId, vuka::data::Message::CC});
            data::store(m_store, chain.back(), addressees);
        }

        Viewer viewer;
        viewer.displayMessageChain(chain.back(), false, false, false, false);

        // The chain's text as its blocks write it, newest first.
        BlockAddressees names;
        *names.to.add_user() = ann;
        if (c.withCc)
            *names.cc.add_user() = bo;
        QStringList blocks;
        for (int i = Length - 1; i >= 0; --i)
            blocks.append(FormatMessageReplyContent(chain[static_cast<std::size_t>(i)], names));
        QTextDocument written;
        written.setHtml(blocks.join(QStringLiteral("<hr>")));
        const QTextDocument &shown = *viewer.reader()->document();
        EXPECT_EQ(shown.blockCount(), written.blockCount());
        EXPECT_EQ(shown.toPlainText(), written.toPlainText());
        // Down to the oldest message's last line.
        EXPECT_TRUE(
            shown.toPlainText().contains(QStringLiteral("Line %1 of %2").arg(LinesABody - 1).arg(c.firstId)));
    }
}

// The lines of a chain's text that its blocks' heads make, in order.
QStringList headLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        for (const char *label : {"From: ", "Created: ", "Modified: ", "Subject: ", "To: ", "Cc: "})
            if (line.startsWith(QLatin1String(label)))
                lines.append(line);
    return lines;
}

// What Export to Text File of `reader` writes to a file the dialog chooses,
// and the least processor times, of `tries`, to the dialog and to the end.
struct Exported
{
    QString text;
    std::chrono::nanoseconds toDialog = std::chrono::nanoseconds::max();
    std::chrono::nanoseconds all = std::chrono::nanoseconds::max();
};

Exported exportedText(TextReader &reader, int tries = 1)
{
    Exported exported;
    QTemporaryDir folder;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const QString path = folder.filePath(QStringLiteral("chain%1.txt").arg(attempt));
        ModalDialogHelper helper;
        helper.chooseFile(path);
        const RoadTimes times;
        reader.exportToTextFile(QStringLiteral("chain"));
        exported.toDialog = std::min(exported.toDialog, times.toDialog());
        exported.all = std::min(exported.all, times.sinceStart());
        EXPECT_TRUE(helper.waitUntilDone());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        exported.text = QString::fromUtf8(file.readAll());
    }
    return exported;
}

// A chain whose bodies the gate simplified, each for another reason, goes
// to a text file as its messages were written: each block's head lines as
// lines of their own, in the chain's order, each message's text in its own
// block, every letter as written (none replaced, no run broken), and none of
// the words that tell that a body was simplified.
TEST_F(MessageViewerTest, AChainOfSimplifiedBodiesGoesToATextFileAsWritten)
{
    const std::vector<hostilehtml::Body> simplified = hostilehtml::SimplifiedBodies();
    ASSERT_EQ(simplified.size(), 3u);
    const struct
    {
        std::string body;
        // Text the file holds whole, as the body wrote it.
        QString written;
    } links[] = {
        {simplified[0].html, QStringLiteral("level64")},
        {simplified[1].html, QStringLiteral("12-").repeated(2000)},
        {simplified[2].html, QString::fromUtf8("a\xce\xb1").repeated(60000)},
        {"<p>Plain words</p>", QStringLiteral("Plain words")},
    };
    constexpr int FirstId = 4300;
    std::vector<std::string> bodies;
    for (const auto &link : links)
        bodies.push_back(link.body);
    const vuka::data::Message shownMessage = storeChainOf(FirstId, bodies);
    const Watchdog watchdog(std::chrono::seconds(240), "exporting a chain of simplified bodies");
    Viewer viewer;
    viewer.displayMessageChain(shownMessage, false, true, false, false);
    const QString shown = viewer.reader()->toPlainText();
    const QString file = exportedText(*viewer.reader()).text;

    EXPECT_EQ(headLines(file), headLines(shown));
    const QStringList heads = headLines(file);
    for (std::size_t i = 0; i < std::size(links); ++i) {
        const int id = FirstId + static_cast<int>(i);
        SCOPED_TRACE(id);
        const QString subject =
            QStringLiteral("Subject: ") + outsidetext::IsolatedRow(QStringLiteral("Subject %1").arg(id));
        ASSERT_TRUE(heads.contains(subject));
        // Between its own subject line and the next block's.
        const qsizetype own = file.indexOf(subject);
        const qsizetype next = file.indexOf(QStringLiteral("\nFrom: "), own);
        const qsizetype text = file.indexOf(links[i].written, own);
        EXPECT_GE(text, 0);
        EXPECT_TRUE(next < 0 || text < next);
    }
    using Simplified = outsidehtml::AdmittedHtml::Simplified;
    for (const Simplified why :
         {Simplified::Structure, Simplified::RunsBroken, Simplified::LettersReplaced}) {
        EXPECT_TRUE(shown.contains(admissionnotice::Of(why)));
        EXPECT_FALSE(file.contains(admissionnotice::Of(why)));
    }
}

// A chain of bodies the gate simplified goes to a text file about as
// promptly as a flat chain of the same size: the file dialog as soon as the
// flat chain's, and the whole export, its text read within the bounds that
// showing keeps, within twice what showing and writing the flat chain
// take. The least of a few tries is compared, in processor time, so that a
// loaded machine slows both alike.
TEST_F(MessageViewerTest, AChainOfSimplifiedBodiesGoesToATextFileAsPromptlyAsAFlatOne)
{
    using std::chrono::nanoseconds;
    constexpr int Bytes = 140 * 1024;
    constexpr int Tries = 3;
    const std::string flat = hostilehtml::Repeated("<p>" + std::string(96, 'a') + "</p>", Bytes / 103);
    const std::string bodies[] = {
        "<p>Before</p>" + hostilehtml::NestedInline(Bytes / 7, "first") + "<p>After</p>",
        "<p>Before</p>" + hostilehtml::Repeated("<span style=\"color:red\">word ", Bytes / 60) +
            hostilehtml::Repeated("</span>", Bytes / 60) + "<p>After</p>",
        "<p>Before</p>" + hostilehtml::NestedInline(Bytes / 7, "third") + "<p>After</p>",
    };
    const vuka::data::Message flatChain = storeChainOf(4400, {flat, flat, flat});
    const vuka::data::Message hostileChain = storeChainOf(4500, {bodies[0], bodies[1], bodies[2]});

    const Watchdog watchdog(std::chrono::seconds(240), "exporting a chain of simplified bodies");
    Viewer viewer;
    viewer.reader()->show();
    QStringList flatWritten;
    const QString flatText =
        viewer.getMessageChain(flatChain, false, true, false, false, nullptr, &flatWritten).first;
    nanoseconds flatShown = nanoseconds::max();
    for (int attempt = 0; attempt < Tries; ++attempt) {
        TextReader reader(nullptr);
        reader.show();
        const nanoseconds start = ProcessorTime();
        ShowMessageChain(reader, flatText, flatWritten);
        reader.document()->documentLayout()->documentSize();
        flatShown = std::min(flatShown, ProcessorTime() - start);
    }
    viewer.displayMessageChain(flatChain, false, true, false, false);
    const Exported flatExport = exportedText(*viewer.reader(), Tries);

    viewer.displayMessageChain(hostileChain, false, true, false, false);
    const Exported exported = exportedText(*viewer.reader(), Tries);
    EXPECT_LE(exported.toDialog.count(), (2 * flatExport.toDialog + RoadSlack).count());
    EXPECT_LE(exported.all.count(), 2 * (flatShown + flatExport.all).count());
    const QStringList words = hostilehtml::WordsOf(exported.text);
    for (const char *word : {"first", "word", "third"})
        EXPECT_TRUE(words.contains(QLatin1String(word))) << word;
    EXPECT_EQ(exported.text.count(QStringLiteral("Before")), 3);
    EXPECT_EQ(exported.text.count(QStringLiteral("After")), 3);
}

// A chain the gate simplified as a whole, though no body of it on its own,
// goes to a text file with the breaks it shows: its blocks' lines stay
// lines, where the same text read as one body would run them together.
TEST_F(MessageViewerTest, AChainSimplifiedWholeGoesToATextFileWithItsBreaks)
{
    QStringList blocks;
    for (int i = 0; i < 3000; ++i)
        blocks.append(QStringLiteral("<b>From</b>: A %1<br><b>Created</b>: <br><b>Modified</b>: <br>"
                                     "<b>Subject</b>: S<br><b>To</b>: B<br><p>Body %1</p>")
                          .arg(i));
    blocks.append(QString::fromStdString(hostilehtml::SimplifiedBody()));
    const QString chain = blocks.join(QLatin1String(MessageChainRule));
    TextReader reader(nullptr);
    reader.show();
    ShowMessageChain(reader, chain);
    const QString shown = reader.toPlainText();
    const qsizetype simplifiedFrom = shown.indexOf(QStringLiteral("Before"));
    ASSERT_GT(simplifiedFrom, 0);
    const QString file = exportedText(reader).text;
    EXPECT_EQ(file.left(simplifiedFrom), shown.left(simplifiedFrom));
    EXPECT_TRUE(hostilehtml::WordsOf(file.mid(simplifiedFrom)).contains(QStringLiteral("level64")));
}

TEST_F(MessageViewerTest, RecordTextIsEscapedAndTheBodyStaysRichText)
{
    vuka::data::User sender = m_jane;
    sender.set_user_last_name("<i>Doe</i>");
    auto message = data::sentMessage(4300, 0, sender, D::SentFolderId, "<b>Urgent</b> & \"soon\"",
                                     "<p><b>Bold</b> \xC3\xA9t\xC3\xA9</p>", data::ViewPermission);
    data::store(m_store, message, {{D::RichardId, vuka::data::Message::TO}});

    const QString block = FormatMessageReplyContent(message);
    EXPECT_TRUE(block.contains(
        QStringLiteral("<b>Subject</b>: \u2068&lt;b&gt;Urgent&lt;/b&gt; &amp; &quot;soon&quot;\u2069<br>")))
        << block.toStdString();
    EXPECT_TRUE(
        block.contains(QStringLiteral("<b>From</b>: \u2068&lt;i&gt;Doe&lt;/i&gt;, Jane Q.\u2069<br>")));
    QTextDocument shown;
    shown.setHtml(block);
    EXPECT_TRUE(
        shown.toPlainText().endsWith(QStringLiteral("Bold ") + QString::fromUtf8("\xC3\xA9t\xC3\xA9")));
    QTextCursor bold = shown.find(QStringLiteral("Bold"));
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
}

namespace {

// Where, left to right, the shown document draws the caret at `position`.
qreal xIn(const QTextDocument &shown, int position)
{
    const QTextBlock block = shown.findBlock(position);
    const QTextLayout *layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid()) {
        ADD_FAILURE() << "nothing laid out at " << position;
        return 0;
    }
    return line.cursorToX(inBlock);
}

// The characters of `part` are drawn in the order they are typed.
bool readsLeftToRight(const QTextDocument &shown, const QString &part)
{
    const QString text = shown.toPlainText();
    const int at = static_cast<int>(text.indexOf(part));
    for (int i = at; i + 1 < at + part.size(); ++i)
        if (xIn(shown, i) >= xIn(shown, i + 1))
            return false;
    return at >= 0;
}

} // namespace

// Names, a subject and a sender that carry direction marks turn only
// themselves: the other names keep their order, and the labels after them
// ("Cc:", "Created:") read as they should.
TEST_F(MessageViewerTest, AHostileNameReordersNeitherTheOtherNamesNorTheLabels)
{
    const QChar override(0x202E);
    const QChar pop(0x2069);
    auto person = [](const QString &last, const char *first) {
        vuka::data::User user;
        user.set_user_last_name(last.toStdString());
        user.set_user_first_name(first);
        return user;
    };
    vuka::data::User sender = m_jane;
    sender.set_user_last_name((QStringLiteral("Doe") + pop + override).toStdString());
    auto message = data::sentMessage(4350, 0, sender, D::SentFolderId,
                                     (QString(pop) + override + QStringLiteral("Plans")).toStdString(),
                                     "<p>x</p>", data::ViewPermission);
    BlockAddressees addressees;
    *addressees.to.add_user() = person(override + QStringLiteral("Evil"), "Eve");
    *addressees.to.add_user() = person(QStringLiteral("Second"), "Sam");
    *addressees.cc.add_user() = person(QStringLiteral("Third") + pop + override, "Tom");
    *addressees.cc.add_user() = person(QStringLiteral("Fourth"), "Fay");

    QTextDocument shown;
    shown.setHtml(FormatMessageReplyContent(message, addressees));
    shown.setTextWidth(2000);
    // Lays the whole text out.
    ASSERT_GT(shown.size().height(), 0);
    const QString text = shown.toPlainText();
    for (const char *label : {"Created: ", "Modified: ", "Subject: ", "To: ", "Cc: "}) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(readsLeftToRight(shown, QString::fromLatin1(label)));
    }
    // The name after a hostile one keeps its place after it.
    for (const auto &[first, second] : {std::pair{"Eve", "Second"}, std::pair{"Tom", "Fourth"}}) {
        SCOPED_TRACE(first);
        EXPECT_LT(xIn(shown, static_cast<int>(text.indexOf(QString::fromLatin1(first)))),
                  xIn(shown, static_cast<int>(text.indexOf(QString::fromLatin1(second)))));
        EXPECT_TRUE(readsLeftToRight(shown, QString::fromLatin1(second)));
    }
}

// A body that leaves markup open (a comment, a style element) ends with its
// own block: the blocks after it, the messages it answers, still show.
TEST_F(MessageViewerTest, ABodyCannotHideTheBlocksAfterIt)
{
    const struct
    {
        const char *name;
        std::string tail;
    } cases[] = {{"unterminated comment", "<!-- the rest is hidden"},
                 {"unclosed style", "<style>p { color: red; }"},
                 {"unclosed title", "<title>"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const int id : {4000, 4001, 4002}) {
            m_store.remove<vuka::data::Message>(StandInStore::key(id, id == 4001 ? D::RichardId : D::JaneId));
            m_store.remove<vuka::data::Message>(StandInStore::key(id));
        }
        const std::uint32_t all[3] = {data::ViewPermission, data::ViewPermission, data::ViewPermission};
        const auto chain = storeChain(all, {"", c.tail, c.tail});
        Viewer viewer;
        viewer.displayMessageChain(chain[2], false, false, false, false);
        const QString shown = viewer.reader()->toPlainText();
        for (const char *part : {"Body 4002", "Subject 4001", "Body 4001", "Subject 4000", "Body 4000"})
            EXPECT_TRUE(shown.contains(QString::fromLatin1(part))) << part << " in " << shown.toStdString();
    }
}

// A charset that a body declares does not change how the chain is read, and
// the body's pictures outside the compiled-in set are not loaded.
TEST_F(MessageViewerTest, TheChainIsReadAsUtf8AndLoadsNoFileOrRemotePicture)
{
    const std::string body =
        "<html><head><meta charset=\"ISO-8859-1\"></head><body><p>\xC3\xA9t\xC3\xA9</p>"
        "<img src=\"file:///etc/hostname\"><img src=\"http://example.org/x.png\"></body></html>";
    const auto message =
        data::sentMessage(4400, 0, m_jane, D::SentFolderId, "Charset", body, data::ViewPermission);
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

// A look-up of the viewer's functions, by its operation.
struct LookUp
{
    int major;
    int minor;
    const char *name;
};

// The addressees a block names, keyed by their operation: a look-up that
// failed leaves the block saying the names were not read and why, never a
// block without addressees; read again, the block names them.
const LookUp BlockLookUps[] = {
    {common::Opcode::SelectMessageUser, common::Opcode::Default, "the To and Cc names of a block"},
};

TEST_F(MessageViewerTest, ABlockWhoseAddresseesWereNotReadSaysSo)
{
    const auto message =
        data::sentMessage(4600, 0, m_jane, D::SentFolderId, "Names", "", data::ViewPermission);
    data::store(m_store, message, {{D::RichardId, vuka::data::Message::TO}});
    for (const LookUp &row : BlockLookUps) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            const QString told = QString::fromLatin1(failure.told);
            failure.failNext(m_server, row.major);
            QTextDocument shown;
            shown.setHtml(FormatMessageReplyContent(message));
            EXPECT_TRUE(shown.toPlainText().contains(told)) << shown.toPlainText().toStdString();

            recoverFrom(failure);
            shown.setHtml(FormatMessageReplyContent(message));
            EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("To: ") + isolated(m_richard)))
                << shown.toPlainText().toStdString();
            EXPECT_FALSE(shown.toPlainText().contains(told));
        }
    }
}

// The chain's listing, keyed by its operation: when it failed, the view
// shows the message's own block and, where the messages it answers would
// stand, the words that say why they are not shown; read again, the chain
// is whole.
const LookUp ChainListings[] = {
    {common::Opcode::SelectMessage, common::Opcode::Default, "the messages it answers"},
};

TEST_F(MessageViewerTest, AChainThatWasNotReadSaysSoBesideTheOwnBlock)
{
    const std::uint32_t all[3] = {data::ViewPermission, data::ViewPermission, data::ViewPermission};
    const auto chain = storeChain(all);
    Viewer viewer;
    for (const LookUp &row : ChainListings) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            const QString told = QString::fromLatin1(failure.told);
            failure.failNext(m_server, row.major);
            const auto [full, rest] = viewer.getMessageChain(chain[2], false, false, false, false);
            EXPECT_TRUE(full.contains(QStringLiteral("Body 4002")));
            EXPECT_FALSE(full.contains(QStringLiteral("Body 4001")));
            EXPECT_TRUE(rest.contains(told)) << rest.toStdString();
            EXPECT_TRUE(full.contains(told));

            recoverFrom(failure);
            const auto [whole, earlier] = viewer.getMessageChain(chain[2], false, false, false, false);
            EXPECT_TRUE(earlier.contains(QStringLiteral("Body 4001")));
            EXPECT_FALSE(whole.contains(told));
        }
    }
}

namespace {

// Holds every addressee look-up that reaches the stand-in unanswered, as a
// server that stopped answering them does, until it goes; then the look-ups
// still queued are answered at once with no names.
class UnansweredLookUps
{
public:
    explicit UnansweredLookUps(StandInServer &server)
        : m_hold(std::make_shared<Hold>())
    {
        // The stand-in's thread may still be in the handler when this goes.
        server.setHandler(common::Opcode::SelectMessageUser,
                          [hold = m_hold](const std::string &, const StandInServer::Received &) {
                              std::unique_lock<std::mutex> lock(hold->mutex);
                              hold->released.wait_for(lock, SafetyLimit, [&hold] { return !hold->holding; });
                              return StandInServer::Reply{0, 0, std::string()};
                          });
    }
    ~UnansweredLookUps()
    {
        {
            const std::lock_guard<std::mutex> lock(m_hold->mutex);
            m_hold->holding = false;
        }
        m_hold->released.notify_all();
    }

    UnansweredLookUps(const UnansweredLookUps &) = delete;
    UnansweredLookUps &operator=(const UnansweredLookUps &) = delete;

private:
    // Longer than any test waits; the stand-in is never held for good.
    static constexpr std::chrono::seconds SafetyLimit{30};

    struct Hold
    {
        std::mutex mutex;
        std::condition_variable released;
        bool holding = true;
    };
    std::shared_ptr<Hold> m_hold;
};

} // namespace

// A long chain whose look-ups the server leaves unanswered opens after one
// exchange wait at most, never one wait for each round of look-ups in
// flight; every block's message still shows, and the failure's words stand
// once, the blocks after them saying only that their names were not read.
TEST_F(MessageViewerTest, AChainWhoseLookUpsGoUnansweredOpensAfterOneWaitAndTellsItOnce)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    constexpr int Length = 40;
    constexpr int FirstId = 4700;
    std::vector<vuka::data::Message> chain;
    for (int i = 0; i < Length; ++i) {
        const int id = FirstId + i;
        // The newest, whose chain is opened, is not shown itself: only the
        // blocks of the messages it answers ask for names.
        chain.push_back(data::sentMessage(
            id, i == 0 ? 0 : id - 1, m_jane, D::SentFolderId, "Subject " + std::to_string(id),
            "<p>Body " + std::to_string(id) + "</p>", i == Length - 1 ? 0u : data::ViewPermission));
        data::store(m_store, chain.back(), {{D::RichardId, vuka::data::Message::TO}});
    }
    const QString told = replyfailure::Text(commandreply::JudgePair(common::Ercode::ServiceNoReply, 1),
                                            replyfailure::Request::Listing);
    // Long enough for the stand-in to send the chain's listing on a loaded
    // machine; the look-ups that follow go unanswered.
    constexpr std::chrono::seconds Wait{5};
    const struct
    {
        const char *name;
        bool display; // through the reader, else the texts alone
    } roads[] = {{"texts of the chain", false}, {"the chain shown", true}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        const Watchdog watchdog(std::chrono::seconds(120), "a chain whose look-ups go unanswered");
        auto unanswered = std::make_unique<UnansweredLookUps>(m_server);
        MessageChannel::setTimeouts(std::chrono::seconds(5), Wait, Wait);
        Viewer viewer;
        const auto started = std::chrono::steady_clock::now();
        QString shown;
        if (road.display) {
            viewer.displayMessageChain(chain.back(), false, false, false, false);
            shown = viewer.reader()->toPlainText();
        } else {
            const auto [full, rest] = viewer.getMessageChain(chain.back(), false, false, false, false);
            EXPECT_EQ(full, rest);
            QTextDocument document;
            document.setHtml(full);
            shown = document.toPlainText();
        }
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        // The one wait, with room for a loaded machine; the rounds of four
        // look-ups one after another would take ten.
        EXPECT_LT(took.count(), std::chrono::milliseconds(Wait + std::chrono::seconds(10)).count());
        for (int i = 0; i < Length - 1; ++i)
            EXPECT_TRUE(shown.contains(QStringLiteral("Body %1").arg(FirstId + i))) << FirstId + i;
        EXPECT_EQ(shown.count(told), 1) << shown.toStdString();
        EXPECT_EQ(shown.count(QStringLiteral("(names not read)")), Length - 2);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // The stand-in answers one request at a time, in order: once it
        // answers a look-up again, the ones this road left queued are gone
        // and cannot hold the next road's chain listing.
        unanswered.reset();
        MessageChannel::setTimeouts(std::chrono::seconds(5), std::chrono::seconds(10),
                                    std::chrono::seconds(10));
        vuka::data::Users drained;
        EXPECT_TRUE(LookUpMessageUsers(FirstId, vuka::data::Message::TO, drained).done());
    }
    MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                MessageChannel::m_DefaultIdleTimeout);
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
    EXPECT_EQ(FormatUserNames(users), isolated(m_richard));
    users.add_user(); // no names: an empty entry
    *users.add_user() = m_jane;
    EXPECT_EQ(FormatUserNames(users),
              isolated(m_richard) + QStringLiteral("; \u2068\u2069; \u2068Doe, Jane Q.\u2069"));

    vuka::data::Message message;
    EXPECT_EQ(FormatMessageReplySubject(message), QStringLiteral("RE: "));
    message.set_message_subject("RE: Plans");
    EXPECT_EQ(FormatMessageReplySubject(message), QStringLiteral("RE: RE: Plans"));

    vuka::data::User none;
    EXPECT_TRUE(none < m_richard);
    EXPECT_FALSE(m_richard < m_jane);

    const auto sentOne =
        data::sentMessage(4500, 0, m_jane, D::SentFolderId, "Users", "", data::ViewPermission);
    data::store(m_store, sentOne,
                {{D::RichardId, vuka::data::Message::TO}, {D::AnnId, vuka::data::Message::CC}});
    vuka::data::Users others;
    EXPECT_TRUE(SelectNonMessageUsers(sentOne, others).done());
    const auto requests = sent<vuka::data::SelectUserRequest>(common::Opcode::SelectUser);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(std::vector<int>(requests[0].exclude_user_id().begin(), requests[0].exclude_user_id().end()),
              (std::vector<int>{D::RichardId, D::AnnId}));
    for (const vuka::data::User &user : others.user()) {
        EXPECT_NE(user.user_id(), D::RichardId);
        EXPECT_NE(user.user_id(), D::AnnId);
    }
}

// The look-ups of the other users, keyed by their operation: the addressees
// to leave out and the users left. One that failed gives no list, since a
// list that leaves no addressee out, or one that is empty, would be wrong,
// and its verdict has the words to tell; asked again, the list comes.
const LookUp OtherUsersLookUps[] = {
    {common::Opcode::SelectMessageUser, common::Opcode::Default, "the addressees to leave out"},
    {common::Opcode::SelectUser, common::Opcode::Default, "the other users"},
};

TEST_F(MessageViewerTest, OtherUsersThatWereNotReadComeAsAFailureNotAList)
{
    const auto sentOne =
        data::sentMessage(4501, 0, m_jane, D::SentFolderId, "Users", "", data::ViewPermission);
    data::store(m_store, sentOne, {{D::RichardId, vuka::data::Message::TO}});
    for (const LookUp &row : OtherUsersLookUps) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            failure.failNext(m_server, row.major);
            vuka::data::Users others;
            const commandreply::Verdict verdict = SelectNonMessageUsers(sentOne, others);
            EXPECT_FALSE(verdict.done());
            EXPECT_TRUE(replyfailure::Text(verdict, replyfailure::Request::Listing)
                            .contains(QString::fromLatin1(failure.told)));
            EXPECT_EQ(others.user_size(), 0);

            recoverFrom(failure);
            EXPECT_TRUE(SelectNonMessageUsers(sentOne, others).done());
            EXPECT_GT(others.user_size(), 0);
            for (const vuka::data::User &user : others.user())
                EXPECT_NE(user.user_id(), D::RichardId);
        }
    }
}

} // namespace
