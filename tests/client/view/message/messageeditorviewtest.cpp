// The message editor against the stand-in, opened by its manager as the
// browser asks for it: saving, sending, discarding and closing, the body
// limit, which update replies clear the unsaved mark, addressee changes
// through the picker, attachments and their keys, and the routing of the
// shared actions with their audit requests.
#include "product/client/view/message/messageeditorview.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "database/lib/dbid.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "documentkey3.pb.h"
#include "gui/dialog/selectdocumentswidget.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/rules/outsidetext.h"
#include "gui/text/textreader.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "messagedocument3.pb.h"
#include "messagetestdata.h"
#include "messagewindowtest.h"
#include "network/messagechannel.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/message/messagereaderview.h"
#include "product/client/view/message/messagewindow.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "support/client/editorsweep.h"
#include "support/client/serverfailures.h"
#include "support/client/userpickerdriver.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/residentmemory.h"
#include "support/shownlabeltext.h"
#include "support/standindemodata.h"
#include "support/standinoperations.h"
#include "support/watchdog.h"
#include "support/windowharness.h"
#include "support/wizarddriver.h"
#include "updatemessagerequest3.pb.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;
using Editor = MessageEditorView;

namespace {

class MessageEditorViewTest : public MessageWindowTest
{
public:
    void TearDown() override
    {
        // Nothing left to ask about when the base closes the windows.
        for (Editor *editor : visibleWindows<Editor>())
            editor->getEditor()->document()->setModified(false);
        MessageWindowTest::TearDown();
    }

    // Jane's answer to Richard's welcome, with Richard in To.
    Editor *openReply() { return open<Editor>(stored(D::ReplyMessageId)); }

    // How many addressees of the budget reply lack a key for the plan; -1
    // when the look-ups failed.
    static int missingKeys()
    {
        vd::Users missing;
        const commandreply::Verdict verdict = messageeditorview::GetMessageUsersWithoutDocumentKeyForDocument(
            D::BudgetReplyMessageId, D::PlanDocumentId, missing);
        return verdict.done() ? missing.user_size() : -1;
    }

    static void typeInto(Editor *editor, const QString &text)
    {
        editor->getEditor()->moveCursor(QTextCursor::End);
        editor->getEditor()->insertPlainText(text);
    }

    template <typename T>
    static T *child(Editor *editor, const char *name)
    {
        return editor->findChild<T *>(QString::fromLatin1(name));
    }

    static QStringList attachments(Editor *editor)
    {
        QStringList names;
        auto *list = child<QListWidget>(editor, "documentsList");
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }

    void attach(int messageId, int documentId)
    {
        vd::MessageDocument row;
        row.set_message_document_message_id(messageId);
        row.set_message_document_document_id(documentId);
        m_store.insert(row);
    }

    // A key for the user on the document, with the descriptor of a demo key
    // in the given state.
    void grantKey(int documentId, int userId, int state)
    {
        vd::SelectDocumentKeyRequest asked;
        asked.set_document_key_document_id(D::RichardDocumentIds[state]);
        const std::vector<vd::DocumentKey> keys = m_store.selectDocumentKeys(asked);
        ASSERT_FALSE(keys.empty());
        vd::DocumentKey key = keys.front();
        *key.mutable_document_key_document() = *m_store.find<vd::Document>(StandInStore::key(documentId));
        *key.mutable_document_key_user() = *m_store.find<vd::User>(StandInStore::key(userId));
        if (!m_store.insert(key).done())
            m_store.update(key);
    }

    std::vector<int> recipients(int messageId, vd::Message_ufield field) const
    {
        std::vector<int> ids;
        for (const vd::Message &row : m_store.select<vd::Message>([&](const vd::Message &m) {
                 return m.message_user_is_recipient() && m.message_user_message_id() == messageId &&
                        m.message_user_field() == field;
             }))
            ids.push_back(row.message_user_user_id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(MessageEditorViewTest, TheManagerOpensAnOwnMessageOnceAndShowsItsLinesAndChain)
{
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Re: Welcome\u2069 [127.0.0.1]"));
    EXPECT_EQ(child<QLineEdit>(editor, "toLine")->text(), QStringLiteral("\u2068Roe, Richard\u2069"));
    EXPECT_TRUE(child<QLineEdit>(editor, "ccLine")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(editor, "toLine")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(editor, "subjectLine")->text(), QStringLiteral("Re: Welcome"));
    EXPECT_TRUE(child<QPushButton>(editor, "sendButton")->isEnabled());
    EXPECT_EQ(editor->getEditor()->toPlainText(), QStringLiteral("Thank you."));
    // The chain pane shows the message this one answers.
    EXPECT_TRUE(
        child<TextReader>(editor, "messageChainView")->toPlainText().contains("Two documents for you."));
    // In the body, the filters are off.
    EXPECT_FALSE(child<QCheckBox>(editor, "printedFilter")->isEnabled());

    EXPECT_EQ(open<Editor>(stored(D::ReplyMessageId)), editor);
    EXPECT_EQ(visibleWindows<Editor>().size(), 1U);
    // A received copy is the reader's, not the editor's.
    EXPECT_EQ(open<Editor>(stored(D::WelcomeMessageId, D::JaneId)), nullptr);
}

// An addressee's name, of many lines or of one long line, shows its start in
// the To line and says that it goes on.
TEST_F(MessageEditorViewTest, AnAddresseesNameShowsItsStartInTheToLine)
{
    const std::vector<ShownPlace> places = {
        {"the To line",
         [&](const QString &text, qint64 &) {
             // The addressee's row carries the name the server lists.
             for (vd::Message row : m_store.select<vd::Message>([](const vd::Message &m) {
                      return m.message_id() == D::ReplyMessageId && m.message_user_user_id() == D::RichardId;
                  })) {
                 row.mutable_message_recipient()->set_user_last_name(text.toStdString());
                 EXPECT_TRUE(m_store.update(row).done());
             }
             Editor *editor = openReply();
             EXPECT_TRUE(editor);
             if (editor == nullptr)
                 return QString();
             const QString shown = child<QLineEdit>(editor, "toLine")->text();
             editor->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return shown;
         }},
    };
    ExpectEachPlaceShowsTheStart(places, 10000);
}

// Bodies whose layout would take the client minutes open at once, in the
// chain (another user's message answered) and in the editor (the message's
// own body), their deepest words kept; the window says the body's layout was
// simplified, so that a save does not change it unknowingly.
TEST_F(MessageEditorViewTest, AHostileBodyOpensPromptlyInTheChainAndTheEditor)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    for (const hostilehtml::Body &body : hostilehtml::Bodies()) {
        SCOPED_TRACE(body.name);
        messagetestdata::setBody(m_store, D::WelcomeMessageId, body.html);
        messagetestdata::setBody(m_store, D::ReplyMessageId, body.html);
        Editor *editor = nullptr;
        const residentmemory::PeakGrowth growth;
        {
            const Watchdog watchdog(std::chrono::seconds(180), std::string("editing ") + body.name);
            editor = openReply();
        }
        ASSERT_TRUE(editor);
        EXPECT_LT(growth.kib(), hostilehtml::MemoryBoundKiB);
        const QString word = QLatin1String(body.deepestWord);
        EXPECT_TRUE(child<TextReader>(editor, "messageChainView")->toPlainText().contains(word));
        EXPECT_TRUE(editor->getEditor()->toPlainText().contains(word));
        QStringList notices;
        for (const QLabel *label : editor->statusBar()->findChildren<QLabel *>())
            if (label->isVisible())
                notices << label->text();
        EXPECT_TRUE(notices.join(QLatin1Char('|')).contains(QStringLiteral("Simplified to open")))
            << notices.join(QLatin1Char('|')).toStdString();
        editor->getEditor()->document()->setModified(false);
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The notices of the window's status bar, joined.
QString statusNotices(Editor *editor)
{
    QStringList notices;
    for (const QLabel *label : editor->statusBar()->findChildren<QLabel *>())
        if (label->isVisible())
            notices << label->text();
    return notices.join(QLatin1Char('|'));
}

// A body the gate simplified or replaced is shown only in the message editor
// as well: no action, control or key changes it, nor a slot's cursor that no
// action reaches. Save, Subject... and Send store the body as it was stored,
// byte for byte; the words that stand in for a body too large to open are
// neither exported, printed nor copied.
TEST_F(MessageEditorViewTest, ABodyTheGateChangedIsShownOnlyAndStoredAsItWas)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const struct
    {
        const char *name;
        std::string html;
        const char *notice;
        bool standIn;
    } bodies[] = {
        {"simplified", hostilehtml::SimplifiedBody(), "Simplified to open", false},
        {"over the limit", hostilehtml::OversizedBody(messagewindow::MaximumBodyBytes), "Not opened", true},
    };
    for (const auto &body : bodies) {
        SCOPED_TRACE(body.name);
        messagetestdata::setBody(m_store, D::ReplyMessageId, body.html);
        QPointer<Editor> editor;
        {
            const Watchdog watchdog(std::chrono::seconds(180), std::string("editing ") + body.name);
            editor = openReply();
        }
        ASSERT_TRUE(editor);
        ASSERT_TRUE(statusNotices(editor).contains(QLatin1String(body.notice)))
            << statusNotices(editor).toStdString();
        const std::size_t before = sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage).size();
        MessageEditor *widget = editor->getEditor();
        const QString shown = widget->document()->toHtml();
        EXPECT_TRUE(widget->isReadOnly());
        WindowHarness(editor).expectEnabled({"exportToTextFileAction", "exportToPdfFileAction", "printAction",
                                             "printPreviewAction", "copyAction", "boldAction",
                                             "increaseIndentAction", "undoAction", "pasteAction"},
                                            {!body.standIn, !body.standIn, !body.standIn, !body.standIn,
                                             !body.standIn, false, false, false, false});

        editorsweep::TryEveryEdit(*editor, *widget);
        widget->selectAll();
        widget->formatItalic(true);
        widget->formatDecreaseIndent();
        widget->insertTextListDecimal();
        widget->insertHorizontalRuler();
        editor->saveMessage();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(widget->document()->toHtml(), shown);
        EXPECT_FALSE(widget->document()->isModified());

        ModalDialogHelper helper;
        helper
            .run([](QWidget *modal) {
                if (auto *input = qobject_cast<QInputDialog *>(modal))
                    input->setTextValue(QStringLiteral("Shown only"));
            })
            .pressButton(QDialogButtonBox::Ok);
        child<QPushButton>(editor, "subjectButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(stored(D::ReplyMessageId).message_subject(), "Shown only");
        child<QPushButton>(editor, "sendButton")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        const auto updates = sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage);
        EXPECT_GE(updates.size(), before + 3);
        for (std::size_t i = before; i < updates.size(); ++i)
            EXPECT_TRUE(updates[i].message().message_body() == body.html) << i;
        EXPECT_TRUE(stored(D::ReplyMessageId).message_body() == body.html);
    }
}

// A body the user did not edit is stored as it was, byte for byte, by each
// way the window stores the message; Qt would write the same text back in
// markup of its own.
TEST_F(MessageEditorViewTest, AnUneditedBodyKeepsItsStoredBytes)
{
    const std::string body = "<p>Plain <b>words</b> as another client wrote them</p>";
    const struct
    {
        const char *name;
        std::function<void(Editor *)> store;
    } ways[] = {
        {"Save",
         [](Editor *editor) { editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger(); }},
        {"Subject...",
         [](Editor *editor) {
             ModalDialogHelper helper;
             helper
                 .run([](QWidget *modal) {
                     if (auto *input = qobject_cast<QInputDialog *>(modal))
                         input->setTextValue(QStringLiteral("Unedited"));
                 })
                 .pressButton(QDialogButtonBox::Ok);
             child<QPushButton>(editor, "subjectButton")->click();
             ASSERT_TRUE(helper.waitUntilDone());
         }},
        {"Send", [](Editor *editor) { child<QPushButton>(editor, "sendButton")->click(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        messagetestdata::setBody(m_store, D::ReplyMessageId, body);
        Editor *editor = openReply();
        ASSERT_TRUE(editor);
        ASSERT_NE(editor->getEditor()->document()->toHtml().toStdString(), body);
        const std::size_t before = sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage).size();
        way.store(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto updates = sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage);
        ASSERT_EQ(updates.size(), before + 1);
        EXPECT_EQ(updates.back().message().message_body(), body);
        EXPECT_EQ(stored(D::ReplyMessageId).message_body(), body);
        if (Editor *left = windowOf<Editor>(D::ReplyMessageId))
            left->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Which update replies clear the unsaved mark: only this window's own save.
TEST_F(MessageEditorViewTest, OnlyItsOwnSaveClearsTheUnsavedMark)
{
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    typeInto(editor, QStringLiteral(" Really."));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Re: Welcome\u2069* [127.0.0.1]"));

    const struct
    {
        const char *name;
        int messageId;
    } foreign[] = {{"another message", D::ForwardMessageId},
                   {"this message, moved by a browser", D::ReplyMessageId}};
    for (const auto &c : foreign) {
        SCOPED_TRACE(c.name);
        vd::UpdateMessageRequest update;
        update.mutable_message()->set_message_id(c.messageId);
        update.mutable_message()->set_message_folder_id(D::InboxFolderId);
        emit m_otherWindow.deliverRequest(Opcode::UpdateMessage, Opcode::MoveMessage,
                                          update.SerializeAsString());
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
    }
    // The copy took the move, so the save below does not undo it.
    EXPECT_EQ(editor->getMessage().message_folder_id(), D::InboxFolderId);

    editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
    EXPECT_FALSE(editor->getEditor()->document()->isModified());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Re: Welcome\u2069 [127.0.0.1]"));
    EXPECT_NE(stored(D::ReplyMessageId).message_body().find("Really."), std::string::npos);
    EXPECT_EQ(stored(D::ReplyMessageId).message_folder_id(), D::InboxFolderId);

    // Without a change, Save still sends the copy as it is.
    editor->saveMessage();
    const auto updates = sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage);
    ASSERT_EQ(updates.size(), 4U);
    EXPECT_EQ(updates.back().message().message_body(), updates[2].message().message_body());
}

TEST_F(MessageEditorViewTest, TheBodyLimitIsOneMebibyteOfUtf8Html)
{
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    editor->getEditor()->setPlainText(QStringLiteral("a"));
    const int base = static_cast<int>(editor->getEditor()->document()->toHtml().toUtf8().size());
    const struct
    {
        const char *name;
        int bytes;
        bool saved;
    } cases[] = {{"one byte over", messagewindow::MaximumBodyBytes + 1, false},
                 {"exactly the limit", messagewindow::MaximumBodyBytes, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Words, not one word of a million letters: laying out a line that
        // can break only between letters takes the editor about a minute.
        QString text(c.bytes - base + 1, QLatin1Char('a'));
        for (qsizetype i = 63; i < text.size() - 1; i += 64)
            text[i] = QLatin1Char(' ');
        editor->getEditor()->setPlainText(text);
        editor->getEditor()->document()->setModified(true);
        ASSERT_EQ(editor->getEditor()->document()->toHtml().toUtf8().size(), c.bytes);
        const std::size_t before = sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage).size();
        ModalDialogHelper helper;
        if (!c.saved)
            helper.pressButton(QDialogButtonBox::Ok);
        child<QPushButton>(editor, "sendButton")->click();
        if (!c.saved) {
            ASSERT_TRUE(helper.waitUntilDone());
            EXPECT_EQ(helper.seen().front().text, QStringLiteral("Message contains excess characters."));
            EXPECT_TRUE(editor->getEditor()->document()->isModified());
        } else {
            EXPECT_EQ(stored(D::ReplyMessageId).message_body().size(), static_cast<std::size_t>(c.bytes));
        }
        EXPECT_EQ(sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage).size(),
                  before + (c.saved ? 1U : 0U));
        // Sent and closed, or kept open and unsaved.
        EXPECT_EQ(windowOf<Editor>(D::ReplyMessageId) == nullptr, c.saved);
    }
}

// The server refuses the update of a message it does not hold: Send keeps
// the window open, changed or not.
TEST_F(MessageEditorViewTest, SendClosesOnlyWhatTheServerStored)
{
    vd::Message lost = stored(D::ReplyMessageId);
    lost.set_message_id(9999);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        Editor *editor = open<Editor>(lost);
        ASSERT_TRUE(editor);
        if (changed)
            typeInto(editor, QStringLiteral("x"));
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        editor->send();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(windowOf<Editor>(9999), editor);
        EXPECT_EQ(editor->getEditor()->document()->isModified(), changed);
    }
}

// A save the server did not make, by Save, Send or the close question's
// Save, is told; the window stays with its edits and can try again.
TEST_F(MessageEditorViewTest, ASaveTheServerDidNotMakeIsToldAndKeepsTheEdits)
{
    enum Way
    {
        SaveAction,
        SendButton,
        CloseQuestion
    };
    const struct
    {
        const char *name;
        Way way;
    } ways[] = {{"Save", SaveAction}, {"Send", SendButton}, {"Save on closing", CloseQuestion}};
    for (const ServerFailure &failure : ServerFailures()) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(failure.name) + ", " + way.name);
            Editor *editor = openReply();
            ASSERT_TRUE(editor);
            typeInto(editor, QStringLiteral(" Unsaved."));
            failure.failNext(m_server, StandInOperations::UpdateMessage);
            ModalDialogHelper helper;
            if (way.way == CloseQuestion)
                helper.pressButton(QDialogButtonBox::Save);
            helper.pressButton(QDialogButtonBox::Ok);
            if (way.way == SaveAction)
                editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
            else if (way.way == SendButton)
                child<QPushButton>(editor, "sendButton")->click();
            else
                editor->close();
            ASSERT_TRUE(helper.waitUntilDone());
            EXPECT_TRUE(helper.seen().back().text.contains(QString::fromLatin1(failure.told)))
                << helper.seen().back().text.toStdString();
            // The words name the message's save, and advise only what the
            // window offers: no refresh, no reopening.
            if (!ForgetsSession(failure)) {
                EXPECT_TRUE(
                    helper.seen().back().text.contains(QStringLiteral("The message could not be saved")) ||
                    helper.seen().back().text.contains(QStringLiteral("The message may not have been saved")))
                    << helper.seen().back().text.toStdString();
                EXPECT_FALSE(
                    helper.seen().back().text.contains(QStringLiteral("refresh"), Qt::CaseInsensitive));
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(windowOf<Editor>(D::ReplyMessageId), editor);
            EXPECT_TRUE(editor->getEditor()->document()->isModified());
            EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("*")));
            EXPECT_EQ(stored(D::ReplyMessageId).message_body().find("Unsaved."), std::string::npos);
            recoverFrom(failure);
        }
    }
    // Tried again, Send stores the body and closes.
    Editor *editor = openReply();
    child<QPushButton>(editor, "sendButton")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windowOf<Editor>(D::ReplyMessageId), nullptr);
    EXPECT_NE(stored(D::ReplyMessageId).message_body().find("Unsaved."), std::string::npos);
}

TEST_F(MessageEditorViewTest, DiscardAsksForANonEmptyBodyAndDeletesTheMessage)
{
    const struct
    {
        const char *name;
        std::string body;
        QDialogButtonBox::StandardButton answer; // NoButton: no question expected
        bool deleted;
    } cases[] = {
        {"empty body, no question", "", QDialogButtonBox::NoButton, true},
        {"text, Cancel", "<p>Draft</p>", QDialogButtonBox::Cancel, false},
        {"text, OK", "<p>Draft</p>", QDialogButtonBox::Ok, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vd::Message draft = stored(D::ForwardMessageId);
        draft.set_message_body(c.body);
        m_store.update(draft);
        Editor *editor = open<Editor>(draft);
        ASSERT_TRUE(editor);
        ModalDialogHelper helper;
        if (c.answer != QDialogButtonBox::NoButton)
            helper.pressButton(c.answer);
        child<QPushButton>(editor, "discardButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(helper.seen().size(), c.answer != QDialogButtonBox::NoButton ? 1 : 0);
        EXPECT_EQ(stored(D::ForwardMessageId).has_message_id(), !c.deleted);
        EXPECT_EQ(windowOf<Editor>(D::ForwardMessageId) == nullptr, c.deleted);
        if (c.deleted) {
            const auto deletes = sent<vd::DeleteMessageRequest>(StandInOperations::DeleteMessage);
            ASSERT_FALSE(deletes.empty());
            EXPECT_EQ(deletes.back().message_subject(), "FW: Welcome");
            EXPECT_EQ(deletes.back().message_user_id(), D::JaneId);
            m_store.insert(draft);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A message that others answer is refused with the foreign-key SQLSTATE;
// only the editor that asked tells it.
TEST_F(MessageEditorViewTest, ARefusedDeletionIsToldByTheEditorThatAsked)
{
    Editor *answered = open<Editor>(stored(D::BudgetReplyMessageId));
    Editor *other = openReply();
    ASSERT_TRUE(answered && other);
    // An answer to Jane's reply makes it part of a chain.
    vd::Message answer = stored(D::WelcomeMessageId);
    answer.set_message_id(3100);
    answer.set_message_parent_id(D::BudgetReplyMessageId);
    m_store.insert(answer);

    answered->getEditor()->clear();
    answered->discard();
    EXPECT_EQ(windowOf<Editor>(D::BudgetReplyMessageId), answered);
    EXPECT_EQ(answered->statusBar()->currentMessage(),
              QStringLiteral("This message is part of a message chain and cannot be deleted at this time."));
    EXPECT_TRUE(other->statusBar()->currentMessage().isEmpty());
}

// The subject and an attachment's name come from the records: the discard,
// close and key questions show them as typed.
TEST_F(MessageEditorViewTest, SubjectsAndNamesShowAsTypedInTheQuestions)
{
    for (const QString &typed : MarkupLikeTexts()) {
        SCOPED_TRACE(typed.toStdString());
        vd::Message draft = stored(D::ForwardMessageId);
        draft.set_message_subject(typed.toStdString());
        draft.set_message_body("<p>Draft</p>");
        m_store.update(draft);
        Editor *editor = open<Editor>(draft);
        ASSERT_TRUE(editor);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Cancel).pressButton(QDialogButtonBox::Cancel);
        child<QPushButton>(editor, "discardButton")->click();
        typeInto(editor, QStringLiteral("!"));
        editor->close();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 2);
        EXPECT_EQ(helper.seen()[0].shownInformativeText, typed);
        EXPECT_EQ(
            helper.seen()[1].shownText,
            QStringLiteral("Do you want to save changes you made to %1?").arg(outsidetext::Isolated(typed)));
        editor->getEditor()->document()->setModified(false);
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The managers close the windows of a message only on a deletion the server
// did: not on one it refused with (0, 0) and a SQLSTATE, nor on a return
// code of 0.
TEST_F(MessageEditorViewTest, OnlyADeletionDoneClosesTheMessagesWindows)
{
    const QPointer<Editor> editor = openReply();
    const QPointer<MessageReaderView> reader =
        open<MessageReaderView>(stored(D::WelcomeMessageId, D::JaneId));
    ASSERT_TRUE(editor && reader);
    auto deletion = [this](int messageId, const vd::DeleteMessageReply &answer) {
        vd::DeleteMessageRequest deleted;
        deleted.set_message_id(messageId);
        m_component->getServiceConnector()->receiveReply(Opcode::DeleteMessage, Opcode::Default,
                                                         deleted.SerializeAsString(), 0, 0,
                                                         answer.SerializeAsString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    vd::DeleteMessageReply referenced;
    StandInStore::diagnose(*referenced.mutable_sql_diag_rec(), StandInStore::ForeignKeyViolation);
    for (const vd::DeleteMessageReply &refusal : {referenced, vd::DeleteMessageReply()}) {
        deletion(D::ReplyMessageId, refusal);
        deletion(D::WelcomeMessageId, refusal);
        EXPECT_FALSE(editor.isNull());
        EXPECT_FALSE(reader.isNull());
    }
    vd::DeleteMessageReply done;
    done.set_return_code(1);
    deletion(D::ReplyMessageId, done);
    deletion(D::WelcomeMessageId, done);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(reader.isNull());
}

TEST_F(MessageEditorViewTest, ClosingAModifiedMessageAsksToSave)
{
    const struct
    {
        const char *name;
        QDialogButtonBox::StandardButton answer;
        bool closed;
        std::size_t updates;
    } cases[] = {
        {"Cancel stays", QDialogButtonBox::Cancel, false, 0},
        {"Discard closes unsaved", QDialogButtonBox::Discard, true, 0},
        {"Save saves and closes", QDialogButtonBox::Save, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Editor *editor = openReply();
        ASSERT_TRUE(editor);
        typeInto(editor, QStringLiteral("!"));
        const std::size_t before = sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage).size();
        ModalDialogHelper helper;
        helper.pressButton(c.answer);
        editor->close();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(helper.seen().front().text,
                  QStringLiteral("Do you want to save changes you made to \u2068Re: Welcome\u2069?"));
        EXPECT_EQ(windowOf<Editor>(D::ReplyMessageId) == nullptr, c.closed);
        EXPECT_EQ(sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage).size() - before,
                  c.updates);
        if (!c.closed) {
            editor->getEditor()->document()->setModified(false);
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The picker's result against the server's rows: added users are inserted,
// removed ones deleted, and Cancel changes nothing.
TEST_F(MessageEditorViewTest, AddresseeChangesGoOutAtOnce)
{
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId)); // Ann and Bo in To
    ASSERT_TRUE(editor);
    const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    const vd::User richard = *m_store.find<vd::User>(StandInStore::key(D::RichardId));

    auto choose = [this, editor](const char *button, QDialogButtonBox::StandardButton answer,
                                 const std::vector<vd::User> &users, QStringList *preselected) {
        ModalDialogHelper helper;
        helper.run([&](QWidget *modal) {
            auto *chosen = modal->findChild<QListWidget *>(QStringLiteral("selectedUsersListWidget"));
            for (int row = 0; row < chosen->count(); ++row)
                *preselected << chosen->item(row)->text();
            chosen->clear();
            for (const vd::User &user : users)
                modal->findChild<SelectUsersWidget *>()->addUser(user);
            modal->findChild<QDialogButtonBox *>()->button(answer)->click();
        });
        child<QPushButton>(editor, button)->click();
        ASSERT_TRUE(helper.waitUntilDone());
    };

    QStringList preselected;
    choose("toButton", QDialogButtonBox::Cancel, {richard}, &preselected);
    EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::TO), (std::vector<int>{D::AnnId, D::BoId}));
    EXPECT_EQ(preselected.size(), 2);

    // Richard in, Bo out, Ann kept.
    preselected.clear();
    choose("toButton", QDialogButtonBox::Ok, {richard, ann}, &preselected);
    EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::TO),
              (std::vector<int>{D::RichardId, D::AnnId}));
    EXPECT_EQ(child<QLineEdit>(editor, "toLine")->text(), QStringLiteral("Roe, Richard; Smith, Ann"));
    const auto inserts = sent<vd::InsertMessageUserRequest>(StandInOperations::InsertMessageUser);
    ASSERT_EQ(inserts.size(), 1U);
    const vd::Message &row = inserts.front().message();
    EXPECT_EQ(row.message_user_user_id(), D::RichardId);
    EXPECT_EQ(row.message_user_field(), vd::Message::TO);
    EXPECT_EQ(row.message_user_message_folder_id(), D::RichardMessageHomeFolderId);
    EXPECT_EQ(row.message_user_properties(), 0U);
    // Only names and ids of the users leave the client.
    EXPECT_EQ(row.message_sender().user_id(), D::JaneId);
    EXPECT_FALSE(row.message_sender().has_user_name());
    EXPECT_FALSE(row.message_sender().has_user_security_descriptor());
    EXPECT_FALSE(row.message_recipient().has_user_email_address());
    const auto deletes = sent<vd::DeleteMessageUserRequest>(StandInOperations::DeleteMessageUser);
    ASSERT_EQ(deletes.size(), 1U);
    EXPECT_EQ(deletes.front().message_user_user_id(), D::BoId);

    // Everybody out of To: Send has nobody to send to.
    choose("toButton", QDialogButtonBox::Ok, {}, &preselected);
    EXPECT_TRUE(recipients(D::BudgetReplyMessageId, vd::Message::TO).empty());
    EXPECT_FALSE(child<QPushButton>(editor, "sendButton")->isEnabled());
    // Into Cc: the line and Send follow.
    choose("ccButton", QDialogButtonBox::Ok, {ann}, &preselected);
    EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::CC), (std::vector<int>{D::AnnId}));
    EXPECT_TRUE(child<QPushButton>(editor, "sendButton")->isEnabled());
}

// Return in the picker confirms it: after a click on Add the focus moves on
// to Add All, which must not take the key and add everyone listed.
TEST_F(MessageEditorViewTest, ReturnInThePickerConfirmsWithoutAddingEveryone)
{
    const struct
    {
        const char *button;
        vd::Message_ufield field;
    } fields[] = {
        {"toButton", vd::Message::TO}, {"ccButton", vd::Message::CC}, {"bccButton", vd::Message::BCC}};
    for (const auto &row : fields) {
        SCOPED_TRACE(row.button);
        // A message of its own, without addressees: everybody is offered.
        vd::Message draft = stored(D::ReplyMessageId);
        draft.clear_message_id();
        const std::int32_t id = m_store.insert(draft).id;
        Editor *editor = open<Editor>(stored(id));
        ASSERT_TRUE(editor);
        ModalDialogHelper helper;
        helper.run([](QWidget *modal) {
            EXPECT_FALSE(userpickerdriver::ClickOneUserAndAdd(modal).isEmpty());
            userpickerdriver::PressReturn(modal);
        });
        child<QPushButton>(editor, row.button)->click();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(recipients(id, row.field).size(), 1U);
    }
}

TEST_F(MessageEditorViewTest, DetachingRemovesTheItemWhenTheServerAnswers)
{
    attach(D::ReplyMessageId, D::PlanDocumentId);
    attach(D::ReplyMessageId, D::BudgetDocumentId);
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    EXPECT_EQ(attachments(editor), (QStringList{"Budget", "Plan"}));

    auto *list = child<QListWidget>(editor, "documentsList");
    list->setCurrentRow(1);
    // Keys are verified on closing; here nobody lacks one.
    grantKey(D::BudgetDocumentId, D::RichardId, D::KeyActive);
    child<QToolButton>(editor, "detachButton")->click();
    EXPECT_EQ(attachments(editor), (QStringList{"Budget"}));
    const auto deletes = sent<vd::DeleteMessageDocumentRequest>(StandInOperations::DeleteMessageDocument);
    ASSERT_EQ(deletes.size(), 1U);
    EXPECT_EQ(deletes.front().message_document_document_id(), D::PlanDocumentId);

    // Opening an attachment opens the owner's document editor.
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(visibleWindows<DocumentEditorView>().size(), 1U);
}

// A detachment the server did not make leaves the attachment listed, and is told.
TEST_F(MessageEditorViewTest, ADetachmentTheServerDidNotMakeKeepsTheItem)
{
    attach(D::ReplyMessageId, D::PlanDocumentId);
    // Keys are verified on closing; here nobody lacks one.
    grantKey(D::PlanDocumentId, D::RichardId, D::KeyActive);
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    auto *list = child<QListWidget>(editor, "documentsList");
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        list->setCurrentRow(0);
        failure.failNext(m_server, StandInOperations::DeleteMessageDocument);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        child<QToolButton>(editor, "detachButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_TRUE(helper.seen().front().text.contains(QString::fromLatin1(failure.told)));
        EXPECT_EQ(attachments(editor), (QStringList{"Plan"}));
        recoverFrom(failure);
    }
}

// The addressee lines show what the server holds after the picker: an
// addition it refused is not shown (nor does it enable Send), a removal it
// refused still is; either is told.
TEST_F(MessageEditorViewTest, TheAddresseeLinesFollowWhatTheServerDid)
{
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId)); // Ann and Bo in To
    ASSERT_TRUE(editor);
    const vd::User richard = *m_store.find<vd::User>(StandInStore::key(D::RichardId));
    auto *toLine = child<QLineEdit>(editor, "toLine");
    auto *send = child<QPushButton>(editor, "sendButton");
    auto choose = [this, editor](const std::vector<vd::User> &users, int boxes) {
        ModalDialogHelper helper;
        helper.run([&](QWidget *modal) {
            modal->findChild<QListWidget *>(QStringLiteral("selectedUsersListWidget"))->clear();
            for (const vd::User &user : users)
                modal->findChild<SelectUsersWidget *>()->addUser(user);
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        for (int box = 0; box < boxes; ++box)
            helper.pressButton(QDialogButtonBox::Ok);
        child<QPushButton>(editor, "toButton")->click();
        EXPECT_TRUE(helper.waitUntilDone());
        QStringList told;
        for (int seen = 1; seen < helper.seen().size(); ++seen)
            told << helper.seen()[seen].text;
        return told;
    };

    const vd::User ann = *m_store.find<vd::User>(StandInStore::key(D::AnnId));
    const vd::User bo = *m_store.find<vd::User>(StandInStore::key(D::BoId));
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        // Everybody off the line, Ann first; the server keeps her.
        failure.failNext(m_server, StandInOperations::DeleteMessageUser);
        const QStringList told = choose({}, 1);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.front().contains(QString::fromLatin1(failure.told))) << told.front().toStdString();
        if (ForgetsSession(failure) || LeavesOutcomeUnknown(failure)) {
            // The server failed the change itself: the gesture asks
            // nothing more (under a session it forgot, nothing more could
            // be done), and the line keeps both, as the server does. So it
            // does for an insert the server could not make.
            const std::vector<int> both{D::AnnId, D::BoId};
            EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::TO), both);
            EXPECT_EQ(toLine->text(), QStringLiteral("Smith, Ann; Jones, Bo"));
            recoverFrom(failure);
            failure.failNext(m_server, StandInOperations::InsertMessageUser);
            EXPECT_EQ(choose({richard}, 1).size(), 1);
            EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::TO), both);
            EXPECT_EQ(toLine->text(), QStringLiteral("Smith, Ann; Jones, Bo"));
            recoverFrom(failure);
            continue;
        }
        EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::TO), (std::vector<int>{D::AnnId}));
        EXPECT_EQ(toLine->text(), QStringLiteral("Smith, Ann"));
        EXPECT_TRUE(send->isEnabled());

        // Ann off, Richard on; the server takes neither.
        failure.failNext(m_server, StandInOperations::InsertMessageUser);
        failure.failNext(m_server, StandInOperations::DeleteMessageUser);
        EXPECT_EQ(choose({richard}, 1).size(), 1);
        EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::TO), (std::vector<int>{D::AnnId}));
        EXPECT_EQ(toLine->text(), QStringLiteral("Smith, Ann"));

        // Ann goes; Richard is refused: nobody to send to.
        failure.failNext(m_server, StandInOperations::InsertMessageUser);
        EXPECT_EQ(choose({richard}, 1).size(), 1);
        EXPECT_TRUE(recipients(D::BudgetReplyMessageId, vd::Message::TO).empty());
        EXPECT_TRUE(toLine->text().isEmpty());
        EXPECT_FALSE(send->isEnabled());

        // Ann and Bo back for the next round, with nothing to tell.
        EXPECT_TRUE(choose({ann, bo}, 0).isEmpty());
        EXPECT_EQ(recipients(D::BudgetReplyMessageId, vd::Message::TO),
                  (std::vector<int>{D::AnnId, D::BoId}));
    }
}

// Every addressee, To, Cc or Bcc, needs a key that has not expired; the
// wizard grants the missing ones.
TEST_F(MessageEditorViewTest, KeyVerificationFindsAddresseesWithoutAValidKey)
{
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId)); // Ann and Bo
    ASSERT_TRUE(editor);
    auto verify = [editor](int quiet, const std::vector<QDialogButtonBox::StandardButton> &answers) {
        ModalDialogHelper helper;
        for (const auto answer : answers)
            helper.pressButton(answer);
        editor->verifyDocumentKeys(quiet);
        EXPECT_TRUE(helper.waitUntilDone());
        return helper.seen();
    };
    // No attachment: nothing to say, quiet or not.
    EXPECT_TRUE(verify(0, {}).isEmpty());

    attach(D::BudgetReplyMessageId, D::PlanDocumentId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor->getEditor()->document()->setModified(false);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor = open<Editor>(stored(D::BudgetReplyMessageId));
    ASSERT_TRUE(editor);

    grantKey(D::PlanDocumentId, D::AnnId, D::KeyActive);
    grantKey(D::PlanDocumentId, D::BoId, D::KeyExpired);
    // Bo's key has expired: he lacks one. No sends nothing.
    auto seen = [&] {
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::No);
        editor->verifyDocumentKeys(0);
        EXPECT_TRUE(helper.waitUntilDone());
        return helper.seen();
    }();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.front().title, QStringLiteral("Create Document Keys"));
    EXPECT_TRUE(sent<vd::InsertDocumentKeyRequest>(StandInOperations::InsertDocumentKey).empty());

    // With a valid key for Bo too, only the menu's verification says so.
    grantKey(D::PlanDocumentId, D::BoId, D::KeyActive);
    {
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        editor->findChild<QAction *>(QStringLiteral("verifyDocumentKeysAction"))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_EQ(helper.seen().front().text, QStringLiteral("All document keys have been verified."));
    }
    {
        ModalDialogHelper helper;
        editor->verifyDocumentKeys(1);
        helper.waitUntilDone(200);
        EXPECT_TRUE(helper.seen().isEmpty());
    }
}

TEST_F(MessageEditorViewTest, ARefusedAttachmentLeavesTheList)
{
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    vd::InsertMessageDocumentRequest insert;
    insert.mutable_message_document()->set_message_document_message_id(D::ReplyMessageId);
    insert.mutable_message_document()->set_message_document_document_id(D::PlanDocumentId);
    attach(D::ReplyMessageId, D::PlanDocumentId); // the second insert is a duplicate
    messagewindow::AddDocumentItem(*child<QListWidget>(editor, "documentsList"),
                                   *m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId)));
    emit editor->deliverRequest(Opcode::InsertMessageDocument, Opcode::Default, insert.SerializeAsString());
    EXPECT_TRUE(attachments(editor).isEmpty());
}

// In the body every editing action serves the body; in the chain pane only
// what the ticked filters allow, for the chain. A cut is audited as a copy.
TEST_F(MessageEditorViewTest, TheFocusedPaneDecidesWhatTheSharedActionsServe)
{
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    BusRecorder requests;
    requests.listenTo(editor);
    auto action = [editor](const char *name) {
        return editor->findChild<QAction *>(QString::fromLatin1(name));
    };

    editor->getEditor()->selectAll();
    action("copyAction")->trigger();
    editor->getEditor()->selectAll();
    action("cutAction")->trigger();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    action("pasteAction")->trigger();

    editor->focusInMessageReader();
    for (const char *name : {"saveAction", "cutAction", "pasteAction", "replaceAction", "boldAction",
                             "copyAction", "selectAllAction", "exportToTextFileAction", "printAction"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("findAction")->isEnabled());
    auto *chain = child<TextReader>(editor, "messageChainView");
    child<QCheckBox>(editor, "copiedToClipboardFilter")->setChecked(true);
    EXPECT_TRUE(action("copyAction")->isEnabled());
    EXPECT_EQ(chain->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    chain->selectAll();
    action("copyAction")->trigger();
    child<QCheckBox>(editor, "copiedToClipboardFilter")->setChecked(false);
    EXPECT_FALSE(action("copyAction")->isEnabled());
    EXPECT_EQ(chain->textInteractionFlags(), Qt::NoTextInteraction);

    editor->focusInTextEditor();
    EXPECT_TRUE(action("saveAction")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(editor, "printedFilter")->isEnabled());

    const struct
    {
        int opcode;
        int size;
    } expected[] = {{Opcode::LogEventCopyMessageToClipboard, 10},
                    {Opcode::LogEventCopyMessageToClipboard, 10},
                    {Opcode::LogEventPasteMessageFromClipboard, 3},
                    {Opcode::LogEventCopyMessageToClipboard, static_cast<int>(chain->toPlainText().size())}};
    const std::vector<BusRecorder::Heard> audits = requestsOf(requests);
    ASSERT_EQ(audits.size(), std::size(expected));
    for (std::size_t i = 0; i < audits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(audits[i].majorOpcode, expected[i].opcode);
        vd::LogEventCopyMessageToClipboardRequest body;
        ASSERT_TRUE(body.ParseFromString(audits[i].request));
        EXPECT_EQ(body.size(), expected[i].size);
        // The whole message, whichever pane served the action.
        EXPECT_EQ(body.message().message_id(), D::ReplyMessageId);
        EXPECT_EQ(body.message().message_subject(), "Re: Welcome");
    }
}

// The chain view lets its text out only while it has the focus and the copy
// filter is ticked: with the focus back in the body, the Copy action serves
// the body and the chain cannot be selected or copied by key.
TEST_F(MessageEditorViewTest, TheChainCopiesOnlyWhileFocusedAndTicked)
{
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    BusRecorder requests;
    requests.listenTo(editor);
    auto *chain = child<TextReader>(editor, "messageChainView");
    editor->focusInMessageReader();
    child<QCheckBox>(editor, "copiedToClipboardFilter")->setChecked(true);
    chain->selectAll();
    editor->focusInTextEditor();
    EXPECT_EQ(chain->textInteractionFlags(), Qt::NoTextInteraction);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(chain, QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(requestsOf(requests).empty());

    editor->focusInMessageReader();
    EXPECT_EQ(chain->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    chain->selectAll();
    QTest::keySequence(chain, QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(QApplication::clipboard()->text(), chain->toPlainText());
    const std::vector<BusRecorder::Heard> audits = requestsOf(requests);
    ASSERT_EQ(audits.size(), 1U);
    EXPECT_EQ(audits[0].majorOpcode, Opcode::LogEventCopyMessageToClipboard);
}

// The browser's chain is shown unfiltered; once a filter asks for the chain
// and the look-up fails, that text must not stay behind the enabled actions.
TEST_F(MessageEditorViewTest, AChainThatCannotBeFilteredIsNotShown)
{
    vd::Message reply = stored(D::ReplyMessageId);
    ASSERT_NE(reply.message_parent_relation(), 0);
    reply.set_message_parent_chain_cache("<p>Cached chain</p>");
    reply.set_message_parent_id(D::ReplyMessageId + 1000);
    Editor *editor = open<Editor>(reply);
    ASSERT_TRUE(editor);
    auto *chain = child<TextReader>(editor, "messageChainView");
    EXPECT_TRUE(chain->toPlainText().contains(QStringLiteral("Cached chain")));
    editor->focusInMessageReader();
    for (const char *filter : {"copiedToClipboardFilter", "exportedToTextFileFilter",
                               "exportedToPdfFileFilter", "printedFilter"}) {
        SCOPED_TRACE(filter);
        child<QCheckBox>(editor, filter)->setChecked(true);
        EXPECT_TRUE(chain->toPlainText().isEmpty()) << chain->toPlainText().toStdString();
        child<QCheckBox>(editor, filter)->setChecked(false);
        chain->setHtml(outsidehtml::Admit(QStringLiteral("<p>Cached chain</p>")));
    }
}

} // namespace

namespace {

// The editor's requests failed in each way the server can fail, with what
// the rows need of the store and the windows.
class MessageEditorRequestTest : public MessageEditorViewTest
{
public:
    void SetUp() override
    {
        MessageEditorViewTest::SetUp();
        attach(D::ReplyMessageId, D::PlanDocumentId);
        // Richard may read what is attached: closing asks nothing.
        grantKey(D::PlanDocumentId, D::RichardId, D::KeyActive);
        grantKey(D::BudgetDocumentId, D::RichardId, D::KeyActive);
    }

    vd::Document document(int documentId) const
    {
        return *m_store.find<vd::Document>(StandInStore::key(documentId));
    }

    Editor *openMessage(int messageId) { return open<Editor>(stored(messageId)); }

    static TextReader *chain(Editor *editor) { return child<TextReader>(editor, "messageChainView"); }

    static bool documentEditorOpen() { return !visibleWindows<DocumentEditorView>().empty(); }
};

// Each request the editor makes as the user works in it, keyed by its
// operation: how the user makes it, and what shows that the server
// answered it.
struct EditorRequest
{
    int major;
    int minor;
    const char *name;
    // A listing has no return code: an empty reply is an empty listing.
    bool listing;
    // Answers the dialogs the request opens first; returns how many.
    int (*answer)(MessageEditorRequestTest &test, ModalDialogHelper &helper);
    // Makes the request from the window; returns the window that shows the
    // answer.
    Editor *(*make)(MessageEditorRequestTest &test, Editor *editor);
    bool (*shown)(Editor *editor);
    // Whether the window says, where the answer would show, why it does
    // not; null where nothing stands in for it.
    bool (*toldInPlace)(Editor *editor, const QString &told);
};

int noDialog(MessageEditorRequestTest &, ModalDialogHelper &)
{
    return 0;
}

bool chainToldInPlace(Editor *editor, const QString &told)
{
    TextReader *chain = MessageEditorRequestTest::chain(editor);
    return chain->toPlainText().isEmpty() && chain->placeholderText().contains(told);
}

const EditorRequest EditorRequests[] = {
    {Opcode::SelectMessage, Opcode::Default, "the chain a window opens with", true, noDialog,
     [](MessageEditorRequestTest &test, Editor *) {
         // Another message with a parent: the editor opened first stays as it is.
         return test.openMessage(D::BudgetReplyMessageId);
     },
     [](Editor *editor) {
         return MessageEditorRequestTest::chain(editor)->toPlainText().contains(
             QStringLiteral("before Friday"));
     },
     chainToldInPlace},
    {Opcode::SelectMessage, Opcode::Default, "the chain read again for a filter", true, noDialog,
     [](MessageEditorRequestTest &, Editor *editor) {
         editor->focusInMessageReader();
         auto *filter = MessageEditorRequestTest::child<QCheckBox>(editor, "printedFilter");
         filter->setChecked(!filter->isChecked());
         return editor;
     },
     [](Editor *editor) {
         return MessageEditorRequestTest::chain(editor)->toPlainText().contains(
             QStringLiteral("Two documents for you."));
     },
     chainToldInPlace},
    {Opcode::InsertMessageDocument, Opcode::Default, "attach a document", false,
     [](MessageEditorRequestTest &test, ModalDialogHelper &helper) {
         helper.run([budget = test.document(D::BudgetDocumentId)](QWidget *modal) {
             modal->findChild<SelectDocumentsWidget *>()->addDocument(budget);
             modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
         });
         return 1;
     },
     [](MessageEditorRequestTest &, Editor *editor) {
         MessageEditorRequestTest::child<QToolButton>(editor, "attachButton")->click();
         return editor;
     },
     [](Editor *editor) {
         return MessageEditorRequestTest::attachments(editor).contains(QStringLiteral("Budget"));
     },
     nullptr},
    {Opcode::SelectDocument, Opcode::OpenDocument, "open an attached document", true, noDialog,
     [](MessageEditorRequestTest &, Editor *editor) {
         auto *list = MessageEditorRequestTest::child<QListWidget>(editor, "documentsList");
         const QList<QListWidgetItem *> plan = list->findItems(QStringLiteral("Plan"), Qt::MatchExactly);
         EXPECT_EQ(plan.size(), 1);
         if (plan.isEmpty())
             return editor;
         const QPoint at = list->visualItemRect(plan.front()).center();
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
         return editor;
     },
     [](Editor *) { return MessageEditorRequestTest::documentEditorOpen(); }, nullptr},
};

// Each request the editor makes, failed each way the server can fail: told
// once in words, nothing shown as answered (a chain that did not come says
// why where it would show), the unsaved body kept, and the same gesture
// made again works.
TEST_F(MessageEditorRequestTest, ARequestTheServerDidNotAnswerIsToldAndKeepsTheEdits)
{
    for (const EditorRequest &row : EditorRequests) {
        SCOPED_TRACE(testing::Message() << row.name << " (" << row.major << ", " << row.minor << ")");
        Editor *editor = openReply();
        ASSERT_TRUE(editor);
        typeInto(editor, QStringLiteral(" Not saved yet."));
        const QString body = editor->getEditor()->toPlainText();
        for (const ServerFailure &failure : ServerFailures()) {
            if (row.listing && failure.needsReturnCode)
                continue;
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, row.major);
            ModalDialogHelper helper;
            const int dialogs = row.answer(*this, helper);
            helper.pressButton(QDialogButtonBox::Ok);
            Editor *shownIn = row.make(*this, editor);
            ASSERT_TRUE(shownIn);
            EXPECT_TRUE(helper.waitUntilDone());
            EXPECT_EQ(helper.seen().size(), dialogs + 1);
            const QString told = QString::fromLatin1(failure.told);
            const QString boxText = helper.seen().isEmpty() ? QString() : helper.seen().back().text;
            EXPECT_TRUE(boxText.contains(told)) << boxText.toStdString();
            EXPECT_FALSE(row.shown(shownIn));
            if (row.toldInPlace) {
                EXPECT_TRUE(row.toldInPlace(shownIn, told));
            }
            EXPECT_EQ(editor->getEditor()->toPlainText(), body);
            EXPECT_TRUE(editor->getEditor()->document()->isModified());
            if (shownIn != editor)
                shownIn->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            recoverFrom(failure);
        }
        ModalDialogHelper retry;
        const int dialogs = row.answer(*this, retry);
        Editor *shownIn = row.make(*this, editor);
        ASSERT_TRUE(shownIn);
        ASSERT_TRUE(retry.waitUntilDone());
        EXPECT_EQ(retry.seen().size(), dialogs);
        EXPECT_TRUE(row.shown(shownIn));
        EXPECT_EQ(editor->getEditor()->toPlainText(), body);
        for (DocumentEditorView *opened : visibleWindows<DocumentEditorView>())
            opened->close();
        for (Editor *open : visibleWindows<Editor>()) {
            open->getEditor()->document()->setModified(false);
            open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// Walks the document key wizard to its end with what it chose itself.
void finishKeyWizard(CreateDocumentKeyWizard *wizard)
{
    WizardDriver driver(wizard);
    for (int step = 0; step < 20; ++step) {
        if (driver.finish())
            return;
        ASSERT_TRUE(driver.next()) << "stuck on page " << driver.pageId();
    }
    FAIL() << "the wizard did not end";
}

// Attached through the picker; the addressees who lack a key get one
// through the document key wizard, with them chosen already.
TEST_F(MessageEditorViewTest, AttachedDocumentsAndTheKeysTheWizardGrants)
{
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId)); // Ann and Bo
    ASSERT_TRUE(editor);
    const vd::Document plan = *m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
    {
        ModalDialogHelper helper;
        helper.run([&](QWidget *modal) {
            modal->findChild<SelectDocumentsWidget *>()->addDocument(plan);
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        child<QToolButton>(editor, "attachButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
    }
    EXPECT_EQ(attachments(editor), (QStringList{"Plan"}));
    const auto inserts = sent<vd::InsertMessageDocumentRequest>(StandInOperations::InsertMessageDocument);
    ASSERT_EQ(inserts.size(), 1U);
    EXPECT_EQ(inserts.front().message_document().message_document_message_id(), D::BudgetReplyMessageId);
    EXPECT_EQ(inserts.front().message_document().message_document_document_id(), D::PlanDocumentId);

    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Yes).run([](QWidget *modal) {
        auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal);
        ASSERT_TRUE(wizard);
        EXPECT_EQ(wizard->getSelectDocumentKeyUserWizardPage()->selectedItems().size(), 2);
        finishKeyWizard(wizard);
    });
    child<QToolButton>(editor, "verifyButton")->click();
    ASSERT_TRUE(helper.waitUntilDone());
    // The question and the wizard; no "all verified" after keys were missing.
    EXPECT_EQ(helper.seen().size(), 2);
    std::vector<int> grantees;
    for (const auto &request : sent<vd::InsertDocumentKeyRequest>(StandInOperations::InsertDocumentKey)) {
        EXPECT_EQ(request.document_key().document_key_document().document_id(), D::PlanDocumentId);
        grantees.push_back(request.document_key().document_key_user().user_id());
    }
    std::sort(grantees.begin(), grantees.end());
    EXPECT_EQ(grantees, (std::vector<int>{D::AnnId, D::BoId}));
    EXPECT_EQ(missingKeys(), 0);
}

// Documents picked together go out one request each: the words for one the
// server did not attach name it, and not the others.
TEST_F(MessageEditorViewTest, AnAttachmentTheServerRefusedIsNamedAmongThosePickedTogether)
{
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId));
    ASSERT_TRUE(editor);
    const vd::Document plan = *m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
    const vd::Document budget = *m_store.find<vd::Document>(StandInStore::key(D::BudgetDocumentId));
    // Plan is attached as the stand-in attaches it; Budget's request is
    // answered with a return code of 0.
    m_server.answerNext(StandInOperations::InsertMessageDocument, {0, 0, std::string()});
    ModalDialogHelper helper;
    helper
        .run([&](QWidget *modal) {
            modal->findChild<SelectDocumentsWidget *>()->addDocument(budget);
            modal->findChild<SelectDocumentsWidget *>()->addDocument(plan);
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        })
        .pressButton(QDialogButtonBox::Ok);
    child<QToolButton>(editor, "attachButton")->click();
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 2);
    const QString told = helper.seen()[1].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Attaching \u2068Budget\u2069 to the message:")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("did not carry out the change"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("Plan"))) << told.toStdString();
    EXPECT_EQ(attachments(editor), (QStringList{"Plan"}));

    // Plan's addressees hold no key to it: closing asks whether to grant them.
    ModalDialogHelper closing;
    closing.pressButton(QDialogButtonBox::No);
    editor->close();
    EXPECT_TRUE(closing.waitUntilDone());
}

// Each key the wizard grants that the server did not take is told, whatever
// the way it failed; the addressee still lacks it, and Verify grants it then.
TEST_F(MessageEditorViewTest, AKeyVerificationGrantThatFailsIsToldAndAskedAgain)
{
    attach(D::BudgetReplyMessageId, D::PlanDocumentId);
    grantKey(D::PlanDocumentId, D::BoId, D::KeyActive);
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId)); // Ann and Bo
    ASSERT_TRUE(editor);
    const auto missing = [this] { return missingKeys(); };
    ASSERT_EQ(missing(), 1);
    // Verify, Yes, the wizard to its end, then `boxes` more boxes. A wizard
    // whose Finish failed where another try may help comes back, and is
    // cancelled.
    const auto verify = [&](int boxes, bool wizardBack = false) {
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Yes).run([](QWidget *modal) {
            auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal);
            ASSERT_TRUE(wizard);
            finishKeyWizard(wizard);
        });
        for (int box = 0; box < boxes; ++box)
            helper.pressButton(QDialogButtonBox::Ok);
        if (wizardBack)
            helper.pressButton(QStringLiteral("Cancel"));
        child<QToolButton>(editor, "verifyButton")->click();
        EXPECT_TRUE(helper.waitUntilDone());
        return helper.seen();
    };
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        failure.failNext(m_server, StandInOperations::InsertDocumentKey);
        const bool wizardBack = !ForgetsSession(failure);
        const auto seen = verify(1, wizardBack);
        ASSERT_EQ(seen.size(), wizardBack ? 4 : 3);
        EXPECT_TRUE(seen[2].text.contains(QString::fromLatin1(failure.told))) << seen[2].text.toStdString();
        recoverFrom(failure);
        EXPECT_EQ(missing(), 1);
    }
    EXPECT_EQ(verify(0).size(), 2);
    EXPECT_EQ(missing(), 0);
}

// The keys the wizard grants to the attachment's addressees are one action:
// against a server that accepts and stays silent, the user waits one
// exchange wait, is told once, nothing more is asked after the first, and
// the wizard comes back with every addressee for another try.
TEST_F(MessageEditorViewTest, AKeyVerificationGrantToASilentServerWaitsOnceAndTellsOnce)
{
    attach(D::BudgetReplyMessageId, D::PlanDocumentId);
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId)); // Ann and Bo
    ASSERT_TRUE(editor);
    constexpr auto Wait = std::chrono::seconds(3);
    std::chrono::steady_clock::time_point silenced;
    std::size_t connections = 0;
    int kept = -1;
    QString told;
    ModalDialogHelper helper(10000);
    helper.pressButton(QDialogButtonBox::Yes)
        .run([&](QWidget *modal) {
            auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal);
            ASSERT_TRUE(wizard);
            WizardDriver driver(wizard);
            while (driver.next()) {
            }
            // The server falls silent as Finish is pressed: the pages list
            // the holders of keys as the wizard is made.
            MessageChannel::setTimeouts(std::chrono::seconds(5), Wait, Wait);
            m_server.setMisbehaviour(StandInServer::Misbehaviour::Silence);
            connections = m_server.connectionCount();
            silenced = std::chrono::steady_clock::now();
            ASSERT_TRUE(driver.finish());
        })
        .run([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_TRUE(box);
            told = box->text();
            box->accept();
        })
        .run([&](QWidget *modal) {
            auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal);
            ASSERT_TRUE(wizard);
            kept = int(wizard->getSelectDocumentKeyUserWizardPage()->selectedItems().size());
            wizard->reject();
        });
    child<QToolButton>(editor, "verifyButton")->click();
    const auto took = std::chrono::steady_clock::now() - silenced;
    EXPECT_TRUE(helper.waitUntilDone());
    QTest::qWait(300);
    const std::size_t asked = m_server.connectionCount() - connections;
    m_server.setMisbehaviour(StandInServer::Misbehaviour::None);
    MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                MessageChannel::m_DefaultIdleTimeout);
    ASSERT_EQ(helper.seen().size(), 4);
    EXPECT_EQ(helper.seen()[2].className, QStringLiteral("QMessageBox"));
    EXPECT_TRUE(told.contains(QStringLiteral("could not be reached"))) << told.toStdString();
    // One wait with room for a loaded machine, one request asked.
    EXPECT_LT(took, 2 * Wait);
    EXPECT_EQ(asked, 1U);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(missingKeys(), 2);
    // Granted elsewhere, so that closing the editor asks nothing.
    grantKey(D::PlanDocumentId, D::AnnId, D::KeyActive);
    grantKey(D::PlanDocumentId, D::BoId, D::KeyActive);
}

TEST_F(MessageEditorViewTest, EditingTheSubjectStoresItWithTheBody)
{
    const struct
    {
        const char *name;
        QString typed;
        bool accept;
        const char *subject; // the line afterwards
    } cases[] = {
        {"cancelled", QStringLiteral("Other"), false, "Re: Welcome"},
        {"blanks only", QStringLiteral("   "), true, "Re: Welcome"},
        {"a new subject, trimmed", QStringLiteral("  Thanks again "), true, "Thanks again"},
    };
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    typeInto(editor, QStringLiteral(" More."));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModalDialogHelper helper;
        helper
            .run([&](QWidget *modal) {
                auto *input = qobject_cast<QInputDialog *>(modal);
                ASSERT_TRUE(input);
                EXPECT_EQ(input->labelText(), QStringLiteral("Message Subject:"));
                input->setTextValue(c.typed);
            })
            .pressButton(c.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        child<QPushButton>(editor, "subjectButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(child<QLineEdit>(editor, "subjectLine")->text(), QString::fromLatin1(c.subject));
        EXPECT_EQ(stored(D::ReplyMessageId).message_subject(), c.subject);
    }
    EXPECT_EQ(sent<vd::UpdateMessageRequest>(StandInOperations::UpdateMessage).size(), 1U);
    EXPECT_NE(stored(D::ReplyMessageId).message_body().find("More."), std::string::npos);
    EXPECT_FALSE(editor->getEditor()->document()->isModified());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Thanks again\u2069 [127.0.0.1]"));
}

// An answer's subject quotes the received message's, which the window's
// subject line keeps closed: the Subject... dialog shows it behind the same
// door, so the copy and cut keys there take nothing out and audit nothing,
// while the subject can still be edited.
TEST_F(MessageEditorViewTest, TheSubjectDialogOfAnAnswerLetsNoQuotedSubjectOut)
{
    Editor *editor = openReply();
    ASSERT_TRUE(editor);
    BusRecorder requests;
    requests.listenTo(editor);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QString shown;
    QString copied;
    QString afterCut;
    QString edited;
    ModalDialogHelper helper;
    helper
        .run([&](QWidget *modal) {
            auto *line = modal->findChild<QLineEdit *>();
            ASSERT_TRUE(line);
            shown = line->text();
            line->setFocus();
            line->selectAll();
            QTest::keySequence(line, QKeySequence(QKeySequence::Copy));
            copied = QApplication::clipboard()->text();
            QTest::keySequence(line, QKeySequence(QKeySequence::Cut));
            afterCut = line->text();
            line->end(false);
            QTest::keyClicks(line, QStringLiteral("!"));
            edited = line->text();
        })
        .pressButton(QDialogButtonBox::Cancel);
    child<QPushButton>(editor, "subjectButton")->click();
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(shown, QStringLiteral("Re: Welcome"));
    EXPECT_EQ(copied, QStringLiteral("before"));
    EXPECT_EQ(afterCut, QStringLiteral("Re: Welcome"));
    EXPECT_EQ(edited, QStringLiteral("Re: Welcome!"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(requestsOf(requests).empty());
}

// A message whose parent is the null id has no chain to filter: focusing
// the chain pane changes nothing.
TEST_F(MessageEditorViewTest, WithoutAParentTheBodyKeepsTheActions)
{
    vd::Message orphan = stored(D::ReplyMessageId);
    orphan.set_message_parent_id(DbId::m_NullId);
    Editor *editor = open<Editor>(orphan);
    ASSERT_TRUE(editor);
    auto *chain = child<TextReader>(editor, "messageChainView");
    emit chain->focusIn(nullptr);
    EXPECT_TRUE(editor->findChild<QAction *>(QStringLiteral("saveAction"))->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(editor, "copiedToClipboardFilter")->isEnabled());
}

} // namespace

namespace {

// Discard (15, 1) the server did not make, each way it can fail: told (a
// refusal as referenced in the status bar, in the window's own words), the
// window stays with its unsaved body and the message, and Discard again
// deletes it.
TEST_F(MessageEditorViewTest, ADiscardTheServerDidNotMakeIsToldAndKeepsTheWindow)
{
    Editor *editor = open<Editor>(stored(D::ForwardMessageId));
    ASSERT_TRUE(editor);
    typeInto(editor, QStringLiteral(" Unsaved."));
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        failure.failNext(m_server, StandInOperations::DeleteMessage);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        if (!IsReferencedRefusal(failure))
            helper.pressButton(QDialogButtonBox::Ok);
        child<QPushButton>(editor, "discardButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (IsReferencedRefusal(failure)) {
            EXPECT_EQ(helper.seen().size(), 1);
            EXPECT_EQ(editor->statusBar()->currentMessage(),
                      QStringLiteral(
                          "This message is part of a message chain and cannot be deleted at this time."));
        } else {
            ASSERT_EQ(helper.seen().size(), 2);
            EXPECT_TRUE(helper.seen()[1].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[1].text.toStdString();
        }
        ASSERT_EQ(windowOf<Editor>(D::ForwardMessageId), editor);
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
        EXPECT_TRUE(editor->getEditor()->toPlainText().contains(QStringLiteral("Unsaved.")));
        EXPECT_TRUE(stored(D::ForwardMessageId).has_message_id());
        recoverFrom(failure);
    }
    ModalDialogHelper again;
    again.pressButton(QDialogButtonBox::Ok);
    child<QPushButton>(editor, "discardButton")->click();
    ASSERT_TRUE(again.waitUntilDone());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windowOf<Editor>(D::ForwardMessageId), nullptr);
    EXPECT_FALSE(stored(D::ForwardMessageId).has_message_id());
}

// The listings a message window opens with, keyed by their operation: a
// failed one is told once the window shows and is not shown as empty; the
// window's way to read it again then shows what the server holds.
struct OpeningListing
{
    int major;
    int minor;
    const char *name;
    // Whether the window shows the listing as unknown, with these words.
    bool (*shownUnknown)(Editor *editor, const QString &told);
    // Reads the listing again; returns the window that shows it.
    Editor *(*readAgain)(MessageEditorViewTest &test, Editor *editor);
    bool (*shownRead)(Editor *editor);
};

const OpeningListing OpeningListings[] = {
    {Opcode::SelectMessageUser, Opcode::Default, "addressee lines",
     [](Editor *editor, const QString &told) {
         auto *to = MessageEditorViewTest::child<QLineEdit>(editor, "toLine");
         return to->text().isEmpty() && to->placeholderText().contains(told) &&
                !MessageEditorViewTest::child<QPushButton>(editor, "sendButton")->isEnabled();
     },
     [](MessageEditorViewTest &, Editor *editor) {
         // The picker reads the lines again before it opens.
         ModalDialogHelper helper;
         helper.pressButton(QDialogButtonBox::Cancel);
         MessageEditorViewTest::child<QPushButton>(editor, "toButton")->click();
         EXPECT_TRUE(helper.waitUntilDone());
         return editor;
     },
     [](Editor *editor) {
         auto *to = MessageEditorViewTest::child<QLineEdit>(editor, "toLine");
         return to->text() == QStringLiteral("\u2068Roe, Richard\u2069") && to->placeholderText().isEmpty() &&
                MessageEditorViewTest::child<QPushButton>(editor, "sendButton")->isEnabled();
     }},
    {Opcode::SelectMessageDocument, Opcode::Default, "attachments",
     [](Editor *editor, const QString &told) {
         auto *list = MessageEditorViewTest::child<QListWidget>(editor, "documentsList");
         return list->count() == 0 && !list->isEnabled() && list->toolTip().contains(told);
     },
     [](MessageEditorViewTest &test, Editor *editor) {
         editor->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         return test.openReply();
     },
     [](Editor *editor) {
         return MessageEditorViewTest::attachments(editor) == QStringList{"Plan"} &&
                MessageEditorViewTest::child<QListWidget>(editor, "documentsList")->isEnabled();
     }},
};

TEST_F(MessageEditorViewTest, AListingTheWindowOpensWithThatFailedIsToldAndReadAgain)
{
    attach(D::ReplyMessageId, D::PlanDocumentId);
    // Richard may read it: closing asks nothing.
    grantKey(D::PlanDocumentId, D::RichardId, D::KeyActive);
    for (const OpeningListing &row : OpeningListings) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            failure.failNext(m_server, row.major);
            Editor *editor = nullptr;
            const auto box = TheBoxThatTells([&] { editor = openReply(); });
            ASSERT_TRUE(editor);
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->text.contains(QString::fromLatin1(failure.told))) << box->text.toStdString();
            EXPECT_TRUE(row.shownUnknown(editor, QString::fromLatin1(failure.told)));
            recoverFrom(failure);
            editor = row.readAgain(*this, editor);
            ASSERT_TRUE(editor);
            EXPECT_TRUE(row.shownRead(editor));
            editor->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The look-ups of Verify Document Keys, keyed by their operation: a failed
// one is told, and is taken neither for "every addressee holds a key" nor
// for "nobody holds one"; verified again, the addressee who lacks a key is
// asked about.
struct VerifyLookUp
{
    int major;
    int minor;
    const char *name;
};

const VerifyLookUp VerifyLookUps[] = {
    {Opcode::SelectMessageUser, Opcode::Default, "the addressees, To, Cc and Bcc"},
    {Opcode::SelectDocumentKey, Opcode::Default, "the document's keys"},
};

TEST_F(MessageEditorViewTest, AVerificationLookUpThatFailedIsToldAndAsksNothing)
{
    attach(D::BudgetReplyMessageId, D::PlanDocumentId);
    grantKey(D::PlanDocumentId, D::AnnId, D::KeyActive);
    Editor *editor = open<Editor>(stored(D::BudgetReplyMessageId)); // Ann and Bo
    ASSERT_TRUE(editor);
    for (const VerifyLookUp &row : VerifyLookUps) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            failure.failNext(m_server, row.major);
            const auto box = TheBoxThatTells([&] { child<QToolButton>(editor, "verifyButton")->click(); });
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->text.contains(QString::fromLatin1(failure.told))) << box->text.toStdString();
            EXPECT_TRUE(sent<vd::InsertDocumentKeyRequest>(StandInOperations::InsertDocumentKey).empty());

            recoverFrom(failure);
            // Verified again, Bo's missing key is found.
            ModalDialogHelper again;
            again.pressButton(QDialogButtonBox::No);
            child<QToolButton>(editor, "verifyButton")->click();
            ASSERT_TRUE(again.waitUntilDone());
            ASSERT_EQ(again.seen().size(), 1);
            EXPECT_EQ(again.seen()[0].title, QStringLiteral("Create Document Keys"));
        }
    }
    // Closing verifies quietly: with Bo's key granted it asks nothing.
    grantKey(D::PlanDocumentId, D::BoId, D::KeyActive);
}

} // namespace
