// Every window kind with each dialog or box it opens, against the stand-in:
// the window is opened, the dialog is opened, and while it is up the window
// ends as the product ends it (the countdown of its key, the manager after a
// deletion, or close()). The dialog must go with its window and nothing of
// either may be touched afterwards: the sanitizer build reports any access to
// what went. A new dialog of a window gets its row here.
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

#include "deletedocumentrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "gui/text/searchdialog.h"
#include "messagewindowtest.h"
#include "network/codes.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/documentbrowserview.h"
#include "product/client/view/documenteditorview.h"
#include "product/client/view/message/messageeditorview.h"
#include "product/client/view/message/messagereaderview.h"
#include "product/client/view/sessionduration.h"
#include "support/client/clocktick.h"
#include "support/modaldialoghelper.h"
#include "support/windowharness.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;

namespace {

enum class Window
{
    DocumentEditor,
    DocumentBrowser,
    MessageEditor,
    MessageReader,
};

enum class Ending
{
    Countdown,
    Deletion,
    Close,
};

// Every permission a document key can grant: each action of the editor is on.
constexpr unsigned AllDocumentPermissions =
    (1U << 0) | (1U << 1) | (1U << 7) | (1U << 8) | (1U << 9) | (1U << 10) | (1U << 11);
// Long enough that opening the window does not end it; the test's clock then
// moves past it.
constexpr int SessionSeconds = 120;

const struct Row
{
    Window window;
    Ending ending;
    const char *action; // the object name of the action that opens the dialog
} rows[] = {
    {Window::DocumentEditor, Ending::Countdown, "findAction"},
    {Window::DocumentEditor, Ending::Countdown, "replaceAction"},
    {Window::DocumentEditor, Ending::Countdown, "checkSpellingAction"},
    {Window::DocumentEditor, Ending::Countdown, "insertTableAction"},
    {Window::DocumentEditor, Ending::Countdown, "insertPictureAction"},
    {Window::DocumentEditor, Ending::Countdown, "exportToTextFileAction"},
    {Window::DocumentEditor, Ending::Countdown, "exportToPdfFileAction"},
    {Window::DocumentEditor, Ending::Countdown, "optionsAction"},
    {Window::DocumentEditor, Ending::Countdown, "aboutAction"},
    {Window::DocumentEditor, Ending::Deletion, "findAction"},
    {Window::DocumentEditor, Ending::Deletion, "replaceAction"},
    {Window::DocumentEditor, Ending::Deletion, "exportToPdfFileAction"},
    {Window::DocumentEditor, Ending::Deletion, "insertPictureAction"},
    {Window::DocumentBrowser, Ending::Countdown, "aboutAction"},
    {Window::MessageEditor, Ending::Close, "findAction"},
    {Window::MessageEditor, Ending::Close, "replaceAction"},
    {Window::MessageEditor, Ending::Close, "insertTableAction"},
    {Window::MessageEditor, Ending::Close, "insertPictureAction"},
    {Window::MessageEditor, Ending::Close, "exportToTextFileAction"},
    {Window::MessageEditor, Ending::Close, "exportToPdfFileAction"},
    {Window::MessageEditor, Ending::Deletion, "findAction"},
    {Window::MessageEditor, Ending::Deletion, "exportToTextFileAction"},
    {Window::MessageReader, Ending::Deletion, "findAction"},
    {Window::MessageReader, Ending::Close, "aboutAction"},
};

const char *windowName(Window window)
{
    switch (window) {
    case Window::DocumentEditor:
        return "document editor";
    case Window::DocumentBrowser:
        return "document browser";
    case Window::MessageEditor:
        return "message editor";
    case Window::MessageReader:
        return "message reader";
    }
    return "";
}

const char *endingName(Ending ending)
{
    switch (ending) {
    case Ending::Countdown:
        return "the countdown";
    case Ending::Deletion:
        return "a deletion";
    case Ending::Close:
        return "close()";
    }
    return "";
}

class DialogsOfEndingWindowsTest : public MessageWindowTest
{
protected:
    // Opens the window of the row, shown and active; a window with a
    // countdown runs on the test's clock.
    QWidget *openWindow(const Row &row)
    {
        m_now = SessionDuration::systemNow();
        const SessionDuration::Clock clock = [this] { return m_now; };
        switch (row.window) {
        case Window::DocumentEditor: {
            vd::Document document;
            document.set_document_id(D::PlanDocumentId);
            document.set_document_user_id(UserId);
            document.set_document_folder_id(D::ProjectsFolderId);
            document.set_document_name("Plan");
            document.set_document_body("<p>one two one</p>");
            vd::SecurityDescriptor *descriptor = document.mutable_document_security_descriptor();
            descriptor->set_permissions(AllDocumentPermissions);
            if (row.ending == Ending::Countdown)
                descriptor->set_session_duration(SessionSeconds);
            return show(new DocumentEditorView(document, nullptr, clock));
        }
        case Window::DocumentBrowser: {
            auto *browser = new DocumentBrowserView(nullptr, clock);
            show(browser);
            browser->openFolderKey(m_store
                                       .select<vd::FolderKey>([](const vd::FolderKey &k) {
                                           return k.folder_key_folder().folder_id() ==
                                                  D::RichardFolderIds[D::KeyActive];
                                       })
                                       .front());
            return browser;
        }
        case Window::MessageEditor:
            return open<MessageEditorView>(stored(D::ReplyMessageId));
        case Window::MessageReader:
            return open<MessageReaderView>(stored(D::WelcomeMessageId, UserId));
        }
        return nullptr;
    }

    QWidget *show(AbstractMainWindow *window)
    {
        EXPECT_TRUE(ConnectViewToComponent(m_component.get(), window));
        window->show();
        QApplication::setActiveWindow(window);
        return window;
    }

    // Ends the window as the product does in the row's situation.
    void end(const Row &row, QWidget *window)
    {
        switch (row.ending) {
        case Ending::Countdown:
            m_now += boost::posix_time::seconds(SessionSeconds);
            clocktick::Raise(m_component->getSystemConnector());
            break;
        case Ending::Deletion:
            deleted(row.window, window);
            break;
        case Ending::Close:
            window->close();
            break;
        }
    }

    // The server's answer to a deletion of the window's record, as the
    // gateway puts it on the service bus: the manager closes the window.
    void deleted(Window kind, QWidget *window)
    {
        ServiceConnector *serviceBus = m_component->getServiceConnector();
        if (kind == Window::DocumentEditor) {
            vd::DeleteDocumentRequest request;
            request.set_document_id(qobject_cast<DocumentEditorView *>(window)->recordId());
            serviceBus->receiveReply(Opcode::DeleteDocument, Opcode::Default, request.SerializeAsString(), 0,
                                     0, std::string());
            return;
        }
        vd::DeleteMessageRequest request;
        request.set_message_id(kind == Window::MessageEditor
                                   ? qobject_cast<MessageEditorView *>(window)->recordId()
                                   : qobject_cast<MessageReaderView *>(window)->recordId());
        serviceBus->receiveReply(Opcode::DeleteMessage, Opcode::Default, request.SerializeAsString(), 0, 0,
                                 std::string());
    }

    boost::posix_time::ptime m_now;
};

TEST_F(DialogsOfEndingWindowsTest, EveryDialogGoesWithItsWindow)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(windowName(row.window)) + ", " + row.action + ", ended by " +
                     endingName(row.ending));
        const QPointer<QWidget> window = openWindow(row);
        ASSERT_TRUE(window);
        QPointer<QWidget> dialog;
        ModalDialogHelper helper;
        helper.run(
            [&](QWidget *modal) {
                dialog = modal;
                // A search moves the caret, which the dialog gives back when it goes.
                if (auto *search = qobject_cast<SearchDialog *>(modal)) {
                    search->findChild<QLineEdit *>()->setText(QStringLiteral("one"));
                    search->find();
                }
                end(row, window);
            },
            QStringLiteral("end the window"));
        EXPECT_TRUE(WindowHarness(window).trigger(QString::fromLatin1(row.action)));
        EXPECT_TRUE(helper.waitUntilDone());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(1);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(dialog.isNull()) << "left over: " << (dialog ? dialog->metaObject()->className() : "");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        delete dialog;
    }
}

} // namespace
