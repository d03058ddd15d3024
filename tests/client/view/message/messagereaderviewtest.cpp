// The message reader against the stand-in, opened by its manager as the
// browser asks for it: the lines it shows, the buttons the permissions allow,
// the new message of a reply, reply to all or forward and the editor that
// opens on it, the filters with their audit requests, and attachments opened
// through the user's own key.
#include "product/client/view/message/messagereaderview.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/proxy/messageproxy.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/textdoor.h"
#include "gui/text/textreader.h"
#include "insertmessagerequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "messagetestdata.h"
#include "messagewindowtest.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/message/messageeditorview.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "support/client/filesizelimit.h"
#include "support/client/serverfailures.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/residentmemory.h"
#include "support/shownlabeltext.h"
#include "support/standindemodata.h"
#include "support/standinoperations.h"
#include "support/textroads.h"
#include "support/watchdog.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;
using Reader = MessageReaderView;

namespace {

constexpr std::uint32_t bit(MessageProxy::Permission permission)
{
    return 1U << permission;
}

class MessageReaderViewTest : public MessageWindowTest
{
protected:
    void TearDown() override
    {
        for (MessageEditorView *editor : visibleWindows<MessageEditorView>())
            editor->getEditor()->document()->setModified(false);
        MessageWindowTest::TearDown();
    }

public:
    // Jane's copy of a message she received.
    Reader *openReceived(int messageId) { return open<Reader>(stored(messageId, D::JaneId)); }

    // A document Jane holds a valid key for.
    vd::Document keyedDocument() const
    {
        return *m_store.find<vd::Document>(StandInStore::key(D::RichardDocumentIds[D::KeyActive]));
    }

    template <typename Window>
    static std::vector<Window *> shown()
    {
        return visibleWindows<Window>();
    }

    // The answers the reader sent, as the server heard them.
    std::vector<vd::InsertMessageRequest> answers() const
    {
        return sent<vd::InsertMessageRequest>(StandInOperations::InsertMessage);
    }

    // Every message and document window goes, unsaved.
    void closeAll()
    {
        for (MessageEditorView *editor : visibleWindows<MessageEditorView>())
            editor->getEditor()->document()->setModified(false);
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != m_console)
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename T>
    static T *child(QWidget *window, const char *name)
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    static vd::Message rowOf(const vd::InsertMessageRequest &request, int userId)
    {
        for (const vd::Message &row : request.message_user())
            if (row.message_user_user_id() == userId)
                return row;
        return vd::Message();
    }
};

TEST_F(MessageReaderViewTest, TheManagerOpensAReceivedMessageWithItsLinesAndAttachments)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->windowTitle(), QStringLiteral("\u2068Welcome\u2069 [127.0.0.1]"));
    EXPECT_EQ(child<QLineEdit>(reader, "replyLine")->text(), QStringLiteral("Roe, Richard"));
    // The sender, and nobody else: Jane is the only addressee.
    EXPECT_EQ(child<QLineEdit>(reader, "replyToAllLine")->text(), QStringLiteral("\u2068Roe, Richard\u2069"));
    EXPECT_EQ(child<QListWidget>(reader, "documentsList")->count(), 2);
    EXPECT_TRUE(
        child<TextReader>(reader, "messageChainView")->toPlainText().contains("Two documents for you."));
    EXPECT_EQ(openReceived(D::WelcomeMessageId), reader);
    EXPECT_EQ(visibleWindows<Reader>().size(), 1U);

    // Ann wrote to Jane with Bo in Cc: reply to all reaches Ann and Bo, never Jane.
    Reader *budget = openReceived(D::BudgetMessageId);
    ASSERT_TRUE(budget);
    EXPECT_EQ(child<QLineEdit>(budget, "replyToAllLine")->text(),
              QStringLiteral("\u2068Smith, Ann\u2069; \u2068Jones, Bo\u2069"));
}

// Another user's subject and name, of many lines or of one long line, show
// their start in the reader's title, its header lines and the headers of the
// chain, and say that they go on.
TEST_F(MessageReaderViewTest, AnotherUsersSubjectAndNameShowTheirStartInTheTitleAndHeaders)
{
    // Gives the welcome the text as its subject and its sender's last name,
    // opens it and reads what `read` reads of the reader.
    const auto shownIn = [this](const QString &text, const std::function<QString(Reader *)> &read) {
        const std::string written = text.toStdString();
        for (vd::Message row : m_store.select<vd::Message>(
                 [](const vd::Message &m) { return m.message_id() == D::WelcomeMessageId; })) {
            row.set_message_subject(written);
            row.mutable_message_sender()->set_user_last_name(written);
            EXPECT_TRUE(m_store.update(row).done());
        }
        auto richard = m_store.find<vd::User>(StandInStore::key(D::RichardId));
        EXPECT_TRUE(richard);
        if (!richard)
            return QString();
        richard->set_user_last_name(written);
        EXPECT_TRUE(m_store.update(*richard).done());
        Reader *reader = openReceived(D::WelcomeMessageId);
        EXPECT_TRUE(reader);
        const QString shown = reader != nullptr ? read(reader) : QString();
        closeAll();
        return shown;
    };
    const auto line = [](const char *name) {
        return [name](Reader *reader) { return child<QLineEdit>(reader, name)->text(); };
    };
    const std::vector<ShownPlace> places = {
        {"title", [&](const QString &text, qint64 &) { return shownIn(text, &Reader::windowTitle); }},
        {"subject line", [&](const QString &text, qint64 &) { return shownIn(text, line("subjectLine")); }},
        {"reply line", [&](const QString &text, qint64 &) { return shownIn(text, line("replyLine")); }},
        {"reply-to-all line",
         [&](const QString &text, qint64 &) { return shownIn(text, line("replyToAllLine")); }},
        // The chain's headers name the sender and the subject, each cut in
        // the lines of a row.
        {"headers of the chain",
         [&](const QString &text, qint64 &) {
             const QString chain = shownIn(text, [](Reader *reader) {
                 return child<TextReader>(reader, "messageChainView")->toPlainText();
             });
             EXPECT_EQ(chain.count(outsidetext::CutMark), 2);
             // The chain lays a word too long for a line out in lines of
             // its own: the names are read without those breaks.
             QString read;
             bool inName = false;
             for (const QChar c : chain) {
                 inName = c == QChar(0x2068) || (inName && c != QChar(0x2069));
                 if (!inName || c != QLatin1Char('\n'))
                     read.append(c);
             }
             // The heads that were cut, without the block's other lines.
             QStringList heads = read.split(QLatin1Char('\n'));
             heads.removeIf([](const QString &head) { return !head.contains(outsidetext::CutMark); });
             return heads.join(QLatin1Char('\n'));
         },
         outsidetext::MaxRowLines},
    };
    ExpectEachPlaceShowsTheStart(places, 10000);
}

// Bodies another user wrote, whose layout would take the client minutes,
// show in the reader at once, read to their end, their deepest words kept.
TEST_F(MessageReaderViewTest, AHostileBodyShowsPromptly)
{
    for (const hostilehtml::Body &body : hostilehtml::Bodies()) {
        SCOPED_TRACE(body.name);
        messagetestdata::setBody(m_store, D::WelcomeMessageId, body.html);
        Reader *reader = nullptr;
        const residentmemory::PeakGrowth growth;
        {
            const Watchdog watchdog(std::chrono::seconds(180), std::string("reading ") + body.name);
            reader = openReceived(D::WelcomeMessageId);
            ASSERT_TRUE(reader);
            // Read to its end, which lays it all out.
            auto *chain = child<TextReader>(reader, "messageChainView");
            chain->moveCursor(QTextCursor::End);
            chain->ensureCursorVisible();
            chain->document()->documentLayout()->documentSize();
        }
        EXPECT_LT(growth.kib(), hostilehtml::MemoryBoundKiB);
        EXPECT_TRUE(child<TextReader>(reader, "messageChainView")
                        ->toPlainText()
                        .contains(QLatin1String(body.deepestWord)));
        closeAll();
    }
}

// A body the gate simplified says so wherever a chain shows it: in the
// reader window, which shows the message itself, and in the chain under an
// answer in its editor. A body shown as written says nothing.
TEST_F(MessageReaderViewTest, EveryChainThatShowsASimplifiedBodySaysSo)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const QString notice = QStringLiteral("Simplified to open");
    for (const hostilehtml::ToldBody &body : hostilehtml::ToldBodies()) {
        SCOPED_TRACE(body.name);
        messagetestdata::setBody(m_store, D::WelcomeMessageId, body.html);
        {
            const Watchdog watchdog(std::chrono::seconds(180), std::string("reading ") + body.name);
            Reader *reader = openReceived(D::WelcomeMessageId);
            ASSERT_TRUE(reader);
            EXPECT_EQ(child<TextReader>(reader, "messageChainView")->toPlainText().contains(notice),
                      body.told);
            MessageEditorView *answer = open<MessageEditorView>(stored(D::ReplyMessageId));
            ASSERT_TRUE(answer);
            EXPECT_EQ(child<TextReader>(answer, "messageChainView")->toPlainText().contains(notice),
                      body.told);
        }
        closeAll();
    }
}

// The subject and the addressee lines show the message's own text, which
// its sender may have kept from being copied: they give it to no key and no
// menu entry (the chain view's audited copy is the only door).
TEST_F(MessageReaderViewTest, TheHeaderLinesHandOutNothing)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    for (const char *name : {"subjectLine", "replyLine", "replyToAllLine"}) {
        SCOPED_TRACE(name);
        auto *line = child<QLineEdit>(reader, name);
        ASSERT_TRUE(line);
        ASSERT_FALSE(line->text().isEmpty());
        line->setFocus();
        line->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keySequence(line, QKeySequence(QKeySequence::Copy));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        // A right click, and each entry of the menu it shows.
        const QStringList entries = textroads::MenuEntries(line);
        for (int i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries.at(i).toStdString());
            line->selectAll();
            textroads::TriggerMenuEntry(line, i);
            EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        }
        EXPECT_EQ(textdoor::DoorOf(*line), textdoor::Door::Closed);
        EXPECT_FALSE(line->dragEnabled());
    }
}

TEST_F(MessageReaderViewTest, ThePermissionsDecideReplyReplyToAllAndForward)
{
    const struct
    {
        const char *name;
        std::uint32_t permissions;
        bool reply, replyToAll, forward;
    } cases[] = {
        {"none of the three", bit(MessageProxy::PermissionViewMessageContents), false, false, false},
        {"reply", bit(MessageProxy::PermissionReply), true, false, false},
        {"reply to all", bit(MessageProxy::PermissionReplyToAll), false, true, false},
        {"forward", bit(MessageProxy::PermissionForwardToOthers), false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vd::Message message = stored(D::WelcomeMessageId, D::JaneId);
        message.mutable_message_security_descriptor()->set_permissions(c.permissions);
        Reader reader(message);
        EXPECT_EQ(child<QPushButton>(&reader, "replyButton")->isEnabled(), c.reply);
        EXPECT_EQ(child<QPushButton>(&reader, "replyToAllButton")->isEnabled(), c.replyToAll);
        EXPECT_EQ(child<QPushButton>(&reader, "forwardButton")->isEnabled(), c.forward);
    }
}

// Each answer is inserted at once, opens in the editor and closes the reader.
TEST_F(MessageReaderViewTest, AnAnswerIsInsertedAndOpensInTheEditor)
{
    const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    const struct
    {
        const char *name;
        const char *button;
        int relation;
        std::vector<std::pair<int, int>> rows; // user id, field
    } cases[] = {
        {"reply", "replyButton", vd::Message::PARENT_RELATION_REPLY, {{D::AnnId, vd::Message::TO}}},
        {"reply to all",
         "replyToAllButton",
         vd::Message::PARENT_RELATION_REPLY_ALL,
         {{D::AnnId, vd::Message::TO}, {D::BoId, vd::Message::CC}}},
        {"forward", "forwardButton", vd::Message::PARENT_RELATION_FORWARD, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<Reader> reader = openReceived(D::BudgetMessageId);
        ASSERT_TRUE(reader);
        child<QPushButton>(reader, c.button)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(reader.isNull());

        const auto inserts = sent<vd::InsertMessageRequest>(StandInOperations::InsertMessage);
        ASSERT_FALSE(inserts.empty());
        const vd::InsertMessageRequest &insert = inserts.back();
        const vd::Message &created = insert.message();
        EXPECT_EQ(created.message_parent_id(), D::BudgetMessageId);
        EXPECT_EQ(created.message_parent_relation(), c.relation);
        EXPECT_EQ(created.message_subject(), "RE: Budget questions");
        EXPECT_EQ(created.message_user_id(), D::JaneId);
        // Filed where Jane keeps the message she answers.
        EXPECT_EQ(created.message_folder_id(), D::InboxFolderId);
        EXPECT_TRUE(created.message_body().empty());
        EXPECT_FALSE(created.message_sender().has_user_name());
        EXPECT_FALSE(created.message_sender().has_user_security_descriptor());
        ASSERT_EQ(insert.message_user_size(), static_cast<int>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const vd::Message &row = insert.message_user(static_cast<int>(i));
            EXPECT_EQ(row.message_user_user_id(), c.rows[i].first);
            EXPECT_EQ(row.message_user_field(), c.rows[i].second);
            EXPECT_EQ(row.message_user_properties(), 0U);
        }
        if (!c.rows.empty()) {
            EXPECT_EQ(rowOf(insert, D::AnnId).message_user_message_folder_id(), ann.user_message_folder_id());
        }

        const std::vector<MessageEditorView *> editors = visibleWindows<MessageEditorView>();
        ASSERT_EQ(editors.size(), 1U);
        EXPECT_EQ(editors.front()->getMessage().message_subject(), "RE: Budget questions");
        EXPECT_NE(editors.front()->recordId(), 0);
        // The stand-in stored the rows the insert brought: the editor lists them.
        EXPECT_EQ(child<QLineEdit>(editors.front(), "toLine")->text(),
                  c.rows.empty() ? QString() : QStringLiteral("\u2068Smith, Ann\u2069"));
        editors.front()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A sender who also stands in To is answered once; Jane is never her own addressee.
TEST_F(MessageReaderViewTest, ReplyToAllAddressesEveryoneOnce)
{
    vd::Message original = stored(D::BudgetMessageId);
    original.set_message_id(3200);
    m_store.insert(original);
    for (const auto &[userId, field] : std::vector<std::pair<int, vd::Message_ufield>>{
             {D::JaneId, vd::Message::TO}, {D::AnnId, vd::Message::TO}, {D::BoId, vd::Message::BCC}}) {
        vd::Message row = stored(D::BudgetMessageId, D::JaneId);
        row.set_message_id(3200);
        row.set_message_user_message_id(3200);
        row.set_message_user_user_id(userId);
        row.set_message_user_field(field);
        *row.mutable_message_recipient() = *m_store.find<vd::User>(StandInStore::key(userId));
        m_store.insert(row);
    }
    Reader *reader = openReceived(3200);
    ASSERT_TRUE(reader);
    // Bo is in Bcc: not shown, not answered.
    EXPECT_EQ(child<QLineEdit>(reader, "replyToAllLine")->text(),
              QStringLiteral("\u2068Smith, Ann\u2069; \u2068Smith, Ann\u2069"));
    child<QPushButton>(reader, "replyToAllButton")->click();
    const auto inserts = sent<vd::InsertMessageRequest>(StandInOperations::InsertMessage);
    ASSERT_EQ(inserts.size(), 1U);
    ASSERT_EQ(inserts.front().message_user_size(), 1);
    EXPECT_EQ(inserts.front().message_user(0).message_user_user_id(), D::AnnId);
    EXPECT_EQ(inserts.front().message_user(0).message_user_field(), vd::Message::TO);
}

// An answer the server did not make opens no editor and keeps the reader,
// which says why, so that the user can try again.
TEST_F(MessageReaderViewTest, AnAnswerTheServerDidNotMakeKeepsTheReaderAndIsTold)
{
    const char *buttons[] = {"replyButton", "replyToAllButton", "forwardButton"};
    for (const ServerFailure &failure : ServerFailures()) {
        for (const char *button : buttons) {
            SCOPED_TRACE(std::string(failure.name) + ", " + button);
            const QPointer<Reader> reader = openReceived(D::WelcomeMessageId);
            ASSERT_TRUE(reader);
            failure.failNext(m_server, StandInOperations::InsertMessage);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            child<QPushButton>(reader, button)->click();
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen().front().text.contains(QString::fromLatin1(failure.told)))
                << helper.seen().front().text.toStdString();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(reader.isNull());
            EXPECT_TRUE(visibleWindows<MessageEditorView>().empty());
            recoverFrom(failure);
        }
    }
    // Tried again, the answer is made: the editor opens and the reader goes.
    const QPointer<Reader> reader = openReceived(D::WelcomeMessageId);
    child<QPushButton>(reader, "replyButton")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reader.isNull());
    EXPECT_EQ(visibleWindows<MessageEditorView>().size(), 1U);
}

TEST_F(MessageReaderViewTest, AnInsertAnsweredWhileAnotherWindowIsActiveOpensNoEditor)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    QApplication::setActiveWindow(m_console);
    vd::InsertMessageRequest insert;
    insert.mutable_message()->set_message_subject("Elsewhere");
    insert.mutable_message()->set_message_user_id(D::JaneId);
    emit m_otherWindow.deliverRequest(Opcode::InsertMessage, Opcode::Default, insert.SerializeAsString());
    EXPECT_TRUE(visibleWindows<MessageEditorView>().empty());
}

// The filters enable the actions and raise their audit requests with the
// whole message; selection by mouse only.
TEST_F(MessageReaderViewTest, TheFiltersEnableTheActionsAndTheirAudits)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    BusRecorder requests;
    requests.listenTo(reader);
    auto action = [reader](const char *name) {
        return reader->findChild<QAction *>(QString::fromLatin1(name));
    };
    const struct
    {
        const char *filter;
        std::vector<const char *> actions;
    } filters[] = {
        {"copiedToClipboardFilter", {"copyAction", "selectAllAction"}},
        {"exportedToTextFileFilter", {"exportToTextFileAction"}},
        {"exportedToPdfFileFilter", {"exportToPdfFileAction"}},
        {"printedFilter", {"printAction", "printPreviewAction"}},
    };
    for (const auto &f : filters) {
        SCOPED_TRACE(f.filter);
        for (const char *name : f.actions)
            EXPECT_FALSE(action(name)->isEnabled()) << name;
        child<QCheckBox>(reader, f.filter)->setChecked(true);
        for (const char *name : f.actions)
            EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(action("findAction")->isEnabled());
    auto *chain = child<TextReader>(reader, "messageChainView");
    EXPECT_EQ(chain->textInteractionFlags(), Qt::TextSelectableByMouse);

    QTemporaryDir folder;
    chain->selectAll();
    action("copyAction")->trigger();
    {
        ModalDialogHelper helper;
        helper.chooseFile(folder.filePath(QStringLiteral("out.txt")));
        action("exportToTextFileAction")->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
    }
    {
        ModalDialogHelper helper;
        helper.chooseFile(folder.filePath(QStringLiteral("out.pdf")));
        action("exportToPdfFileAction")->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
    }
    // Printing needs a printer; its count arrives the same way.
    emit chain->printBytes(7);
    const int length = static_cast<int>(chain->toPlainText().size());
    const struct
    {
        int opcode;
        int size;
    } expected[] = {{Opcode::LogEventCopyMessageToClipboard, length},
                    {Opcode::LogEventExportMessageToTextFile, length},
                    {Opcode::LogEventExportMessageToPdfFile, length},
                    {Opcode::LogEventPrintMessage, 7}};
    const std::vector<BusRecorder::Heard> audits = requestsOf(requests);
    ASSERT_EQ(audits.size(), std::size(expected));
    for (std::size_t i = 0; i < audits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(audits[i].majorOpcode, expected[i].opcode);
        vd::LogEventCopyMessageToClipboardRequest body;
        ASSERT_TRUE(body.ParseFromString(audits[i].request));
        EXPECT_EQ(body.size(), expected[i].size);
        EXPECT_EQ(body.message().message_id(), D::WelcomeMessageId);
        EXPECT_EQ(body.message().message_body(), "<p>Two documents for you.</p>");
    }

    // Unticked again, the action is off even with a selection.
    child<QCheckBox>(reader, "copiedToClipboardFilter")->setChecked(false);
    EXPECT_FALSE(action("copyAction")->isEnabled());
    EXPECT_EQ(chain->textInteractionFlags(), Qt::NoTextInteraction);
}

// A chain that shows a body the gate simplified leaves only as its messages
// were written: with every filter ticked, each road that would hand out
// what shows, or lay the body out as the gate refused to, is refused in
// words and audits nothing; a text file gets the chain's text as written,
// and its audit.
TEST_F(MessageReaderViewTest, AChainShowingASimplifiedBodyLeavesOnlyAsWritten)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const QString notCopied = QStringLiteral("This text was simplified to be shown, so a part of it");
    const QString notPrinted = QStringLiteral("This text was simplified to be shown: it is printed");
    const struct
    {
        const char *action;
        QString told;
    } roads[] = {{"copyAction", notCopied},
                 {"exportToPdfFileAction", notPrinted},
                 {"printAction", notPrinted},
                 {"printPreviewAction", notPrinted}};
    for (const hostilehtml::Body &body : hostilehtml::SimplifiedBodies()) {
        SCOPED_TRACE(body.name);
        messagetestdata::setBody(m_store, D::WelcomeMessageId, body.html);
        Reader *reader = nullptr;
        {
            const Watchdog watchdog(std::chrono::seconds(180), std::string("reading ") + body.name);
            reader = openReceived(D::WelcomeMessageId);
            ASSERT_TRUE(reader);
            for (const char *filter : {"copiedToClipboardFilter", "exportedToTextFileFilter",
                                       "exportedToPdfFileFilter", "printedFilter"})
                child<QCheckBox>(reader, filter)->setChecked(true);
        }
        auto *chain = child<TextReader>(reader, "messageChainView");
        ASSERT_TRUE(chain->toPlainText().contains(QLatin1String(body.deepestWord)));
        BusRecorder requests;
        requests.listenTo(reader);
        chain->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        for (const auto &road : roads) {
            SCOPED_TRACE(road.action);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            reader->findChild<QAction *>(QString::fromLatin1(road.action))->trigger();
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_FALSE(helper.seen().isEmpty());
            EXPECT_TRUE(helper.seen().last().text.startsWith(road.told))
                << helper.seen().last().text.toStdString();
        }
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_TRUE(requestsOf(requests).empty());

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chain.txt"));
        {
            ModalDialogHelper helper;
            helper.chooseFile(path);
            reader->findChild<QAction *>(QStringLiteral("exportToTextFileAction"))->trigger();
            ASSERT_TRUE(helper.waitUntilDone());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(hostilehtml::WordsOf(written).contains(QLatin1String(body.deepestWord)));
        EXPECT_FALSE(written.contains(QStringLiteral("Simplified to open")));
        const std::vector<BusRecorder::Heard> audits = requestsOf(requests);
        ASSERT_EQ(audits.size(), 1u);
        EXPECT_EQ(audits[0].majorOpcode, Opcode::LogEventExportMessageToTextFile);
        closeAll();
    }
}

// Export to PDF and Print to a file onto a disk that fills up (a limit on
// the size of a file) leave no file cut short, say why, and send no audit.
TEST_F(MessageReaderViewTest, AFullDiskLeavesNoCutFileAndSendsNoAudit)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    for (const char *filter : {"exportedToPdfFileFilter", "printedFilter"})
        child<QCheckBox>(reader, filter)->setChecked(true);
    BusRecorder requests;
    requests.listenTo(reader);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("message.pdf"));
    for (const char *road : {"exportToPdfFileAction", "printAction"}) {
        SCOPED_TRACE(road);
        ModalDialogHelper helper;
        if (std::string(road) == "exportToPdfFileAction") {
            helper.chooseFile(path);
        } else {
            helper.run([&path](QWidget *modal) {
                auto *fileName = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
                ASSERT_NE(fileName, nullptr);
                fileName->setText(path);
                modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
        }
        helper.pressButton(QDialogButtonBox::Ok);
        {
            // Every PDF is larger.
            const FileSizeLimit full(4096);
            ASSERT_TRUE(full.active());
            reader->findChild<QAction *>(QString::fromLatin1(road))->trigger();
            EXPECT_TRUE(helper.waitUntilDone());
        }
        ASSERT_EQ(helper.seen().size(), 2);
        EXPECT_EQ(helper.seen()[1].text, QStringLiteral("The file %1 could not be written.").arg(path));
        EXPECT_EQ(helper.seen()[1].shownInformativeText, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    EXPECT_TRUE(requestsOf(requests).empty());
}

// The copy key in the chain view copies only with "Copied to the Clipboard"
// ticked, and then through the audited copy.
TEST_F(MessageReaderViewTest, TheCopyKeyNeedsTheCopyFilterAndIsAudited)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    BusRecorder requests;
    requests.listenTo(reader);
    auto *chain = child<TextReader>(reader, "messageChainView");
    const QString whole = chain->toPlainText();
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "unticked");
        child<QCheckBox>(reader, "copiedToClipboardFilter")->setChecked(ticked);
        chain = child<TextReader>(reader, "messageChainView");
        chain->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keySequence(chain, QKeySequence(QKeySequence::Copy));
        EXPECT_EQ(QApplication::clipboard()->text(), ticked ? whole : QStringLiteral("before"));
    }
    const std::vector<BusRecorder::Heard> audits = requestsOf(requests);
    ASSERT_EQ(audits.size(), 1U);
    EXPECT_EQ(audits[0].majorOpcode, Opcode::LogEventCopyMessageToClipboard);
    vd::LogEventCopyMessageToClipboardRequest body;
    ASSERT_TRUE(body.ParseFromString(audits[0].request));
    EXPECT_EQ(body.size(), whole.size());
    EXPECT_EQ(body.message().message_id(), D::WelcomeMessageId);
}

// An attachment opens through Jane's own key: a valid one opens the editor,
// an expired one is refused by the key check, none is "Access denied".
TEST_F(MessageReaderViewTest, AnAttachmentOpensOnlyThroughTheUsersKey)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    vd::Document active = *m_store.find<vd::Document>(StandInStore::key(D::RichardDocumentIds[D::KeyActive]));
    reader->openDocument(active);
    EXPECT_EQ(visibleWindows<DocumentEditorView>().size(), 1U);

    vd::Document unkeyed = *m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
    unkeyed.set_document_id(D::RichardDocumentIds[D::KeyActive] + 100);
    unkeyed.set_document_name("Secret");
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    reader->openDocument(unkeyed);
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_EQ(helper.seen().front().text, QStringLiteral("Access denied: \u2068Secret\u2069"));
    EXPECT_EQ(visibleWindows<DocumentEditorView>().size(), 1U);

    // The name is the owner's text, shown as typed.
    for (const QString &typed : MarkupLikeTexts()) {
        SCOPED_TRACE(typed.toStdString());
        unkeyed.set_document_name(typed.toStdString());
        ModalDialogHelper denied;
        denied.pressButton(QDialogButtonBox::Ok);
        reader->openDocument(unkeyed);
        ASSERT_TRUE(denied.waitUntilDone());
        ASSERT_EQ(denied.seen().size(), 1);
        EXPECT_EQ(denied.seen().front().shownText,
                  QStringLiteral("Access denied: %1").arg(outsidetext::Isolated(typed)));
        EXPECT_EQ(
            denied.seen().front().shownInformativeText,
            QStringLiteral("You do not have a document key for this document ('%1'). In order for you to "
                           "have access to this document, the owner of '%1' must create a document key "
                           "for you.")
                .arg(outsidetext::Isolated(typed)));
    }
}

// Two keys for one document do not deny access: the one that passes its
// conditions opens the document.
TEST_F(MessageReaderViewTest, TwoKeysForOneDocumentStillOpenIt)
{
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    const int documentId = D::RichardDocumentIds[D::KeyActive];
    vd::SelectDocumentKeyRequest asked;
    asked.set_document_key_document_id(documentId);
    asked.set_document_key_user_id(D::JaneId);
    const std::vector<vd::DocumentKey> held = m_store.selectDocumentKeys(asked);
    ASSERT_EQ(held.size(), 1U);
    asked.set_document_key_document_id(D::RichardDocumentIds[D::KeyExpired]);
    vd::DocumentKey expired = m_store.selectDocumentKeys(asked).front();
    *expired.mutable_document_key_document() = held.front().document_key_document();
    // The reader's own look-up finds both; the opener's select as the store holds it.
    StandInStore &store = m_store;
    m_server.setHandler(
        StandInOperations::SelectDocumentKey,
        [&store, expired, held](const std::string &body, const StandInServer::Received &received) {
            vd::SelectDocumentKeyRequest request;
            request.ParseFromString(body);
            vd::SelectDocumentKeyReply reply;
            if (received.field(StandInServer::MinorOpcode) == Opcode::Default) {
                *reply.add_document_key() = expired;
                *reply.add_document_key() = held.front();
            } else {
                for (const vd::DocumentKey &key : store.selectDocumentKeys(request))
                    *reply.add_document_key() = key;
            }
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });
    reader->openDocument(held.front().document_key_document());
    const std::vector<DocumentEditorView *> editors = visibleWindows<DocumentEditorView>();
    ASSERT_EQ(editors.size(), 1U);
    EXPECT_EQ(editors.front()->recordId(), documentId);
}

// The reader's own look-ups, keyed by their operation: a failed one is told
// in words, and nothing is made of what could not be read (no answer
// without its addressees, no "Access denied" for keys that were not
// listed, no reply-to-all line that names only the sender); the same step
// tried again with the server healthy does its work.
struct ReaderLookUp
{
    int major;
    int minor;
    const char *name;
    // Whether the step opens the reader itself; otherwise it runs in an open one.
    bool opensReader;
    Reader *(*step)(MessageReaderViewTest &test);
    // Whether the reader, after the failure, shows it and nothing made of it.
    bool (*shownUnknown)(MessageReaderViewTest &test, Reader *reader, const QString &told);
    // Takes the step again; returns the reader it ran in.
    Reader *(*again)(MessageReaderViewTest &test, Reader *reader);
    bool (*done)(MessageReaderViewTest &test, const QPointer<Reader> &reader);
};

const ReaderLookUp ReaderLookUps[] = {
    {Opcode::SelectMessageUser, Opcode::Default, "the reply-to-all line", true,
     [](MessageReaderViewTest &test) { return test.openReceived(D::BudgetMessageId); },
     [](MessageReaderViewTest &, Reader *reader, const QString &told) {
         auto *line = MessageReaderViewTest::child<QLineEdit>(reader, "replyToAllLine");
         return line->text().isEmpty() && line->placeholderText().contains(told);
     },
     [](MessageReaderViewTest &test, Reader *reader) {
         reader->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         return test.openReceived(D::BudgetMessageId);
     },
     [](MessageReaderViewTest &, const QPointer<Reader> &reader) {
         auto *line = MessageReaderViewTest::child<QLineEdit>(reader, "replyToAllLine");
         return line->text() == QStringLiteral("\u2068Smith, Ann\u2069; \u2068Jones, Bo\u2069") &&
                line->placeholderText().isEmpty();
     }},
    {Opcode::SelectMessageUser, Opcode::Default, "reply to all", false,
     [](MessageReaderViewTest &test) {
         Reader *reader = test.openReceived(D::BudgetMessageId);
         MessageReaderViewTest::child<QPushButton>(reader, "replyToAllButton")->click();
         return reader;
     },
     [](MessageReaderViewTest &, Reader *, const QString &) {
         return MessageReaderViewTest::shown<MessageEditorView>().empty();
     },
     [](MessageReaderViewTest &, Reader *reader) {
         // Active again once the box has gone, as for the user.
         QApplication::setActiveWindow(reader);
         MessageReaderViewTest::child<QPushButton>(reader, "replyToAllButton")->click();
         return reader;
     },
     [](MessageReaderViewTest &test, const QPointer<Reader> &reader) {
         const auto inserts = test.answers();
         if (inserts.empty() || !reader.isNull())
             return false;
         const vd::InsertMessageRequest &insert = inserts.back();
         return insert.message_user_size() == 2 &&
                MessageReaderViewTest::rowOf(insert, D::AnnId).message_user_field() == vd::Message::TO &&
                MessageReaderViewTest::rowOf(insert, D::BoId).message_user_field() == vd::Message::CC &&
                MessageReaderViewTest::shown<MessageEditorView>().size() == 1U;
     }},
    {Opcode::SelectDocumentKey, Opcode::Default, "an attachment's keys", false,
     [](MessageReaderViewTest &test) {
         Reader *reader = test.openReceived(D::BudgetMessageId);
         reader->openDocument(test.keyedDocument());
         return reader;
     },
     [](MessageReaderViewTest &, Reader *, const QString &) {
         return MessageReaderViewTest::shown<DocumentEditorView>().empty();
     },
     [](MessageReaderViewTest &test, Reader *reader) {
         reader->openDocument(test.keyedDocument());
         return reader;
     },
     [](MessageReaderViewTest &, const QPointer<Reader> &) {
         const std::vector<DocumentEditorView *> editors = MessageReaderViewTest::shown<DocumentEditorView>();
         return editors.size() == 1U && editors.front()->recordId() == D::RichardDocumentIds[D::KeyActive];
     }},
};

TEST_F(MessageReaderViewTest, ALookUpThatFailedIsToldAndMakesNothingOfWhatItMissed)
{
    for (const ReaderLookUp &row : ReaderLookUps) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            if (!row.opensReader) {
                ASSERT_TRUE(openReceived(D::BudgetMessageId));
            }
            const std::size_t inserts = answers().size();
            failure.failNext(m_server, row.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            QPointer<Reader> reader = row.step(*this);
            ASSERT_TRUE(reader);
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(reader.isNull());
            EXPECT_TRUE(row.shownUnknown(*this, reader, QString::fromLatin1(failure.told)));
            EXPECT_EQ(answers().size(), inserts);

            recoverFrom(failure);
            ModalDialogHelper none;
            reader = row.again(*this, reader);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(none.seen().isEmpty());
            EXPECT_TRUE(row.done(*this, reader));
            closeAll();
        }
    }
}

// The requests with which an attachment's key opens its document, after the
// reader's own look-up of the key: the select after which the editor opens,
// and, for a key never opened, the clear of its new mark.
struct ReaderKeyOpening
{
    std::int32_t major;
    std::int32_t minor;
    bool newKey;
};

const ReaderKeyOpening ReaderKeyOpenings[] = {
    {Opcode::SelectDocumentKey, Opcode::OpenDocument, false},
    {Opcode::UpdateDocumentKey, Opcode::OpenDocumentKey, true},
};

// The reader sent them, so the reader tells their failure: no editor opens
// without a word, and a new key stays new while its clear did not happen.
TEST_F(MessageReaderViewTest, AnAttachmentsKeyOpeningThatFailedIsTold)
{
    const auto activeKey = [this] {
        return *m_store.find<vd::DocumentKey>(
            StandInStore::key(D::RichardDocumentIds[D::KeyActive], D::JaneId));
    };
    Reader *reader = openReceived(D::WelcomeMessageId);
    ASSERT_TRUE(reader);
    for (const ReaderKeyOpening &opening : ReaderKeyOpenings) {
        SCOPED_TRACE(testing::Message() << opening.major << ", " << opening.minor);
        if (opening.newKey) {
            vd::DocumentKey key = activeKey();
            key.set_document_key_properties(1);
            ASSERT_TRUE(m_store.update(key).done());
        }
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(failure.name);
            closeAll();
            reader = openReceived(D::WelcomeMessageId);
            ASSERT_TRUE(reader);
            // The reader's own look-up of the key is answered; the failure
            // waits for the opener's request of the same operation.
            auto armed = std::make_shared<bool>(false);
            StandInServer &server = m_server;
            StandInStore &store = m_store;
            m_server.setHandler(StandInOperations::SelectDocumentKey,
                                [&server, &store, &failure, &opening,
                                 armed](const std::string &body, const StandInServer::Received &received) {
                                    vd::SelectDocumentKeyRequest request;
                                    request.ParseFromString(body);
                                    vd::SelectDocumentKeyReply reply;
                                    for (const vd::DocumentKey &key : store.selectDocumentKeys(request))
                                        *reply.add_document_key() = key;
                                    if (received.field(StandInServer::MinorOpcode) == Opcode::Default &&
                                        !*armed) {
                                        *armed = true;
                                        failure.failNext(server, opening.major);
                                    }
                                    return StandInServer::Reply{0, 0, reply.SerializeAsString()};
                                });
            const auto box = TheBoxThatTells([&] { reader->openDocument(keyedDocument()); });
            ASSERT_TRUE(box);
            // A select that brings no key opens no document: told as well.
            const bool nothingSent = failure.needsReturnCode && opening.major == Opcode::SelectDocumentKey;
            EXPECT_TRUE(
                box->text.contains(QString::fromLatin1(nothingSent ? NoDocumentToOpen : failure.told)))
                << box->text.toStdString();
            if (opening.major == Opcode::SelectDocumentKey) {
                EXPECT_TRUE(ToldAsOpening(box->text)) << box->text.toStdString();
                EXPECT_TRUE(visibleWindows<DocumentEditorView>().empty());
            } else {
                EXPECT_EQ(activeKey().document_key_properties() & 1, 1);
            }
            recoverFrom(failure);
        }
        closeAll();
        reader = openReceived(D::WelcomeMessageId);
        ASSERT_TRUE(reader);
        ModalDialogHelper none;
        reader->openDocument(keyedDocument());
        EXPECT_TRUE(none.seen().isEmpty());
        EXPECT_EQ(visibleWindows<DocumentEditorView>().size(), 1U);
        EXPECT_EQ(activeKey().document_key_properties() & 1, 0);
    }
}

} // namespace
