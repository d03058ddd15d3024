// The document editor against the stand-in, joined to the real buses: opened
// from the browser and raised on a second open, the permission table, the
// body limit, saving and the close question, the audit requests, the options
// road to every editor, the countdown of a key, and the manager's replies.
#include "product/client/view/document/documenteditorview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "core/proxy/documentkeyopener.h"
#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/replacedialog.h"
#include "gui/text/searchdialog.h"
#include "gui/text/spellcheckerdialog.h"
#include "gui/text/textdocument.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "pinnedclock.h"
#include "product/client/applicationcomponent.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/consoleview.h"
#include "product/client/view/document/documentbrowserview.h"
#include "product/client/view/document/urldockwidget.h"
#include "product/client/view/document/urllistwidget.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "support/acelogrecorder.h"
#include "support/client/busrecorder.h"
#include "support/client/clocktick.h"
#include "support/client/editorsweep.h"
#include "support/client/othersession.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/hostilehtml.h"
#include "support/modaldialoghelper.h"
#include "support/residentmemory.h"
#include "support/scopedtimezone.h"
#include "support/shownlabeltext.h"
#include "support/standinoperations.h"
#include "support/watchdog.h"
#include "support/windowharness.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using common::Opcode;

namespace {

// What the words at a key's run-out say comes next: only the key's session
// ended, not the key.
const QString NewSessionOnOpening =
    QStringLiteral("Opening the document again starts a new session where the key allows it.");

// The permission bits a document descriptor grants.
enum Bit : unsigned
{
    View = 1U << 0,
    Update = 1U << 1,
    CopyFrom = 1U << 7,
    CopyTo = 1U << 8,
    Text = 1U << 9,
    Pdf = 1U << 10,
    Print = 1U << 11,
};

class DocumentEditorViewTest : public ConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ConsoleWindowTest::SetUp();
        logOnAs();
        QApplication::clipboard()->clear();
    }

    // Every editor, also those not shown, forgets its edits so that the base
    // closes every window without a question.
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<DocumentEditorView *>(widget))
                forgetEdits(editor);
        for (const QPointer<DocumentEditorView> &editor : m_opened)
            if (editor) {
                forgetEdits(editor);
                editor->close();
            }
        ConsoleWindowTest::TearDown();
        QApplication::clipboard()->clear();
    }

    // Lets an editor close without its question: the revision history, if
    // open, is closed first, so that the document's own text is the one
    // whose unsaved mark goes.
    static void forgetEdits(DocumentEditorView *editor)
    {
        auto *history = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
        if (history && history->toggleViewAction()->isChecked())
            history->toggleViewAction()->trigger();
        editor->getEditor()->document()->setModified(false);
    }

    static std::vector<DocumentEditorView *> editors() { return visibleWindows<DocumentEditorView>(); }

    static DocumentEditorView *editorOf(int documentId)
    {
        for (DocumentEditorView *editor : editors())
            if (editor->recordId() == documentId)
                return editor;
        return nullptr;
    }

    // A document of the given owner whose descriptor grants these bits.
    static vd::Document document(unsigned permissions, std::int32_t ownerId = D::JaneId,
                                 const std::string &body = "<p>Some text</p>", unsigned sessionSeconds = 0)
    {
        vd::Document d;
        d.set_document_id(D::PlanDocumentId);
        d.set_document_user_id(ownerId);
        d.set_document_folder_id(D::ProjectsFolderId);
        d.set_document_name("Plan");
        d.set_document_body(body);
        d.mutable_document_security_descriptor()->set_permissions(permissions);
        if (sessionSeconds)
            d.mutable_document_security_descriptor()->set_session_duration(static_cast<int>(sessionSeconds));
        return d;
    }

    // An editor made as the manager makes it, joined to the bus and shown.
    DocumentEditorView *openEditor(const vd::Document &d,
                                   SessionDuration::Clock clock = SessionDuration::systemClock(),
                                   bool show = true)
    {
        // The manager makes an editor of the record the server holds: the
        // stand-in holds the text of a record made up here, so that a save
        // finds no text saved elsewhere since.
        const auto stored = m_store.find<vd::Document>(StandInStore::key(d.document_id()));
        if (stored && stored->document_body() != d.document_body()) {
            vd::Document text;
            text.set_document_id(d.document_id());
            text.set_document_body(d.document_body());
            m_store.amend(text);
        }
        auto *editor = new DocumentEditorView(d, nullptr, std::move(clock));
        EXPECT_TRUE(ConnectViewToComponent(m_component.get(), editor));
        m_opened.push_back(editor);
        if (show) {
            editor->show();
            QApplication::setActiveWindow(editor);
        }
        return editor;
    }

    // Opens a stored document as the browser does, through (41, -35).
    DocumentEditorView *openStored(int documentId)
    {
        if (!m_browser) {
            m_browser = new DocumentBrowserView;
            EXPECT_TRUE(ConnectViewToComponent(m_component.get(), m_browser));
        }
        vd::Document d;
        d.set_document_id(documentId);
        m_browser->openDocument(d);
        return editorOf(documentId);
    }

    static void typeInto(DocumentEditorView *editor, const QString &text)
    {
        editor->getEditor()->moveCursor(QTextCursor::End);
        editor->getEditor()->insertPlainText(text);
    }

    // Stores `body` as the body of Richard's document that Jane holds a key
    // to, and opens it as the browser does, through that key.
    DocumentEditorView *openThroughKey(const std::string &body)
    {
        const int keyed = D::RichardDocumentIds[D::KeyActive];
        storeBody(keyed, body);
        auto keys = m_store.select<vd::DocumentKey>(
            [keyed](const vd::DocumentKey &k) { return k.document_key_document().document_id() == keyed; });
        EXPECT_FALSE(keys.empty());
        if (keys.empty())
            return nullptr;
        keys.front().mutable_document_key_document()->set_document_body(body);
        EXPECT_TRUE(m_store.update(keys.front()).done());
        if (!m_browser) {
            m_browser = new DocumentBrowserView;
            EXPECT_TRUE(ConnectViewToComponent(m_component.get(), m_browser));
        }
        m_browser->openDocumentKey(keys.front());
        return editorOf(keyed);
    }

    void storeBody(int documentId, const std::string &body)
    {
        auto stored = m_store.find<vd::Document>(StandInStore::key(documentId));
        ASSERT_TRUE(stored);
        stored->set_document_body(body);
        ASSERT_TRUE(m_store.update(*stored).done());
    }

    // Stores `body`, named `name`, as the body of Jane's own plan and opens
    // it as the browser does, within a minute.
    QPointer<DocumentEditorView> openOwnPlan(const char *name, const std::string &body)
    {
        storeBody(D::PlanDocumentId, body);
        const Watchdog watchdog(std::chrono::seconds(60), std::string("opening ") + name);
        return openStored(D::PlanDocumentId);
    }

    // How a window stays after its key's time ran out: the save of its edits
    // that the close question sent was refused, or its text is too large to
    // save and the user keeps it open to export it.
    enum class Kept
    {
        RefusedSave,
        TooLarge,
    };

    // The plan opened through a key of these permissions and a session of
    // 120 s on `now`, with edits that the run-out will keep it for: a line
    // typed, or a text over the body limit (the window then not shown:
    // laying out a megabyte of text on screen adds nothing).
    DocumentEditorView *editedThroughKey(Kept kept, unsigned permissions, PinnedClock &now)
    {
        const bool tooLarge = kept == Kept::TooLarge;
        DocumentEditorView *editor =
            openEditor(document(permissions, D::JaneId, "<p>Secret plan</p>", 120), now.clock(), !tooLarge);
        if (!tooLarge) {
            typeInto(editor, QStringLiteral(" Kept."));
            return editor;
        }
        QString lines;
        while (lines.size() <= DocumentEditorView::MaximumBodyBytes)
            lines += QString(99, QLatin1Char('a')) + QLatin1Char('\n');
        editor->getEditor()->document()->setPlainText(lines);
        editor->getEditor()->document()->setModified(true);
        return editor;
    }

    // Queues the answers to the close question at the run-out by which the
    // window stays: Save, which the server refuses, and the box that says
    // so; or Cancel to the words that the text cannot be saved.
    void answerToKeep(Kept kept, ModalDialogHelper &helper)
    {
        if (kept == Kept::TooLarge) {
            helper.pressButton(QDialogButtonBox::Cancel);
            return;
        }
        ServerFailures().front().failNext(m_server, StandInOperations::UpdateDocument);
        helper.pressButton(QDialogButtonBox::Save).pressButton(QDialogButtonBox::Ok);
    }

    // The clock's tick after which less than a minute of the session is left.
    void runOut(PinnedClock &now)
    {
        now += boost::posix_time::seconds(90);
        clocktick::Raise(m_component->getSystemConnector());
    }

    // The words the window's status bar shows besides its countdown, or
    // would show where the window is not on the screen.
    static QString statusNotice(DocumentEditorView *editor)
    {
        QStringList shown;
        for (const QLabel *label : editor->statusBar()->findChildren<QLabel *>())
            if (label->isVisibleTo(editor) && label != editor->sessionDuration().label())
                shown << label->text();
        return shown.join(QLatin1Char('|'));
    }

    QPointer<DocumentBrowserView> m_browser;
    std::vector<QPointer<DocumentEditorView>> m_opened;
};

// ---- Bodies another user wrote ----

// Bodies whose layout would take the client minutes, or its memory, open at
// once through a key within a bounded memory, with their deepest words kept, and the window says the layout
// was simplified, so that a save does not change it unknowingly.
TEST_F(DocumentEditorViewTest, AHostileBodyOpensThroughAKeyPromptlyAndSaysItWasSimplified)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    for (const hostilehtml::Body &body : hostilehtml::Bodies()) {
        SCOPED_TRACE(body.name);
        DocumentEditorView *editor = nullptr;
        const residentmemory::PeakGrowth growth;
        {
            const Watchdog watchdog(std::chrono::seconds(60), std::string("opening ") + body.name);
            editor = openThroughKey(body.html);
        }
        ASSERT_TRUE(editor);
        EXPECT_LT(growth.kib(), hostilehtml::MemoryBoundKiB);
        EXPECT_TRUE(editor->getEditor()->toPlainText().contains(QLatin1String(body.deepestWord)));
        EXPECT_TRUE(statusNotice(editor).startsWith(QStringLiteral("Simplified to open")))
            << statusNotice(editor).toStdString();
        forgetEdits(editor);
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A body within the bounds opens as written, with no notice, and a save
// without changes writes back what was read, byte for byte.
TEST_F(DocumentEditorViewTest, ABodyWithinTheBoundsOpensAndSavesUnchanged)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    TextDocument written;
    std::string paragraphs;
    for (int paragraph = 0; paragraph < 40; ++paragraph)
        paragraphs += "<p>A paragraph of the plan, in <b>bold</b> and <i>italic</i> words.</p>";
    written.setHtml(QString::fromStdString(hostilehtml::NestedTables(3) + paragraphs +
                                           "<ul><li>one<ul><li>two</li></ul></li></ul>" +
                                           hostilehtml::NestedInline(32)));
    const std::string body = written.toHtml().toStdString();
    storeBody(D::PlanDocumentId, body);

    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(statusNotice(editor).isEmpty()) << statusNotice(editor).toStdString();
    // A letter typed and taken back: the text is as read, marked modified.
    QApplication::setActiveWindow(editor);
    editor->getEditor()->setFocus();
    editor->getEditor()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->getEditor(), Qt::Key_X);
    QTest::keyClick(editor->getEditor(), Qt::Key_Backspace);
    ASSERT_TRUE(editor->getEditor()->document()->isModified());
    editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
    const auto saved = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument);
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_EQ(saved[0].document().document_body(), body);
}

// A body over the client's own limit is not laid out: the window tells so in
// words, and the text that stands in its place cannot be edited or saved.
TEST_F(DocumentEditorViewTest, ABodyOverTheLimitIsToldNotLaidOut)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    std::string body;
    while (body.size() <= std::size_t(DocumentEditorView::MaximumBodyBytes))
        body += "<p>" + std::string(96, 'a') + "</p>";
    storeBody(D::PlanDocumentId, body);
    DocumentEditorView *editor = nullptr;
    {
        const Watchdog watchdog(std::chrono::seconds(60), "opening an oversized body");
        editor = openStored(D::PlanDocumentId);
    }
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->getEditor()->toPlainText().contains(QStringLiteral("is not shown")))
        << editor->getEditor()->toPlainText().toStdString();
    EXPECT_TRUE(statusNotice(editor).startsWith(QStringLiteral("Not opened")))
        << statusNotice(editor).toStdString();
    EXPECT_TRUE(editor->getEditor()->isReadOnly());
}

// Bodies whose shown text is not the body: one the gate simplifies (tables
// nested far deeper than anyone writes), and one over the limit, shown as the
// words that stand in for it.
struct ShownOnlyBody
{
    const char *name;
    std::string html;
    const char *notice;
    bool standIn;
};

std::vector<ShownOnlyBody> ShownOnlyBodies()
{
    return {{"simplified", hostilehtml::SimplifiedBody(), "Simplified to open", false},
            {"over the limit", hostilehtml::OversizedBody(DocumentEditorView::MaximumBodyBytes), "Not opened",
             true}};
}

// The owner, who may do everything, opens a body the gate changed or
// replaced: the text is shown only. No action, control or key changes it,
// nor does a slot's cursor that no action reaches; nothing is saved, the
// stored body stays as it was, and the window closes without a question.
// The words that stand in for a body too large to open are neither
// exported, printed nor copied.
TEST_F(DocumentEditorViewTest, ATextTheGateChangedIsShownOnlyAndNeverSaved)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    for (const ShownOnlyBody &body : ShownOnlyBodies()) {
        SCOPED_TRACE(body.name);
        const QPointer<DocumentEditorView> editor = openOwnPlan(body.name, body.html);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(statusNotice(editor).startsWith(QLatin1String(body.notice)))
            << statusNotice(editor).toStdString();
        DocumentEditor *widget = editor->getEditor();
        const QString shown = widget->document()->toHtml();
        EXPECT_TRUE(widget->isReadOnly());

        editorsweep::TryEveryEdit(*editor, *widget);
        // Roads no action takes: the editor's slots on their own.
        widget->selectAll();
        widget->formatBold(true);
        widget->formatIncreaseIndent();
        widget->insertHorizontalRuler();
        widget->insertTextListDisc();
        widget->insertIcon(QStringLiteral(":icons/32x32/text.png"));
        editor->saveDocument();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(widget->document()->toHtml(), shown);
        EXPECT_FALSE(widget->document()->isModified());

        WindowHarness(editor).expectEnabled({"saveAction", "exportToTextFileAction", "exportToPdfFileAction",
                                             "printAction", "printPreviewAction", "copyAction",
                                             "selectAllAction", "findAction"},
                                            {false, !body.standIn, !body.standIn, !body.standIn,
                                             !body.standIn, !body.standIn, !body.standIn, true});
        editor->findChild<QAction *>(QStringLiteral("closeAction"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_TRUE(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).empty());
        EXPECT_EQ(m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId))->document_body(),
                  body.html);
    }
}

// The owner's own document that the gate simplified leaves as it is stored,
// or not at all: Export to Text File writes the body's text as written (its
// structure past the gate's bounds read as its text), and
// the audit counts what the file holds; Copy, Export to PDF File, Print and
// Print Preview are refused in words and audit nothing.
TEST_F(DocumentEditorViewTest, ASimplifiedDocumentLeavesAsStoredOrNotAtAll)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    for (const hostilehtml::Body &body : hostilehtml::SimplifiedBodies()) {
        SCOPED_TRACE(body.name);
        const QPointer<DocumentEditorView> editor = openOwnPlan(body.name, body.html);
        ASSERT_TRUE(editor);
        BusRecorder requests;
        requests.listenTo(editor.data());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.txt"));
        {
            ModalDialogHelper helper;
            helper.chooseFile(path);
            editor->findChild<QAction *>(QStringLiteral("exportToTextFileAction"))->trigger();
            ASSERT_TRUE(helper.waitUntilDone());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        TextDocument stored;
        stored.setHtml(QString::fromStdString(body.html));
        const bool flattened = outsidehtml::Admit(QString::fromStdString(body.html)).simplification() ==
                               outsidehtml::AdmittedHtml::Simplified::Structure;
        EXPECT_TRUE(hostilehtml::HoldsTheWrittenText(written, stored.toPlainText(), flattened))
            << "the file holds what shows";

        editor->getEditor()->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        for (const char *name :
             {"copyAction", "exportToPdfFileAction", "printAction", "printPreviewAction"}) {
            SCOPED_TRACE(name);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            editor->findChild<QAction *>(QString::fromLatin1(name))->trigger();
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_FALSE(helper.seen().isEmpty());
            EXPECT_TRUE(
                helper.seen().last().text.startsWith(QLatin1String("This text was simplified to be shown")))
                << helper.seen().last().text.toStdString();
        }
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});

        std::vector<BusRecorder::Heard> audits;
        for (const BusRecorder::Heard &heard : requests.heard())
            if (heard.kind == "request")
                audits.push_back(heard);
        ASSERT_EQ(audits.size(), 1U);
        EXPECT_EQ(audits[0].majorOpcode, Opcode::LogEventExportDocumentToTextFile);
        vd::LogEventExportDocumentToTextFileRequest audit;
        ASSERT_TRUE(audit.ParseFromString(audits[0].request));
        EXPECT_EQ(audit.size(), written.size());
        editor->findChild<QAction *>(QStringLiteral("closeAction"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
    }
}

TEST_F(DocumentEditorViewTest, TheBrowserOpensADocumentOnceAndRaisesItAfterwards)
{
    DocumentBrowserView *browser = nullptr;
    {
        WindowHarness(m_console).trigger(QStringLiteral("documentBrowserAction"));
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<DocumentBrowserView *>(widget))
                browser = found;
    }
    ASSERT_TRUE(browser);
    QApplication::setActiveWindow(browser);
    browser->openHomeFolder();
    vd::Folder projects;
    projects.set_folder_id(D::ProjectsFolderId);
    browser->openFolder(projects);
    // The browser's own listings (41 with its listing minor) open no editor.
    EXPECT_TRUE(editors().empty());

    vd::Document plan;
    plan.set_document_id(D::PlanDocumentId);
    browser->openDocument(plan);
    ASSERT_EQ(editors().size(), 1U);
    DocumentEditorView *editor = editors().front();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Plan\u2069 [127.0.0.1]"));
    EXPECT_EQ(editor->getDocument().document_id(), D::PlanDocumentId);
    EXPECT_FALSE(editor->getEditor()->toPlainText().isEmpty());
    EXPECT_FALSE(editor->getEditor()->isReadOnly());
    EXPECT_EQ(editor->size(), QSize(800, 600));

    QApplication::setActiveWindow(browser);
    browser->openDocument(plan);
    ASSERT_EQ(editors().size(), 1U);
    EXPECT_EQ(editors().front(), editor);
}

// One row per situation: what the editor, its tool bars, docks and actions
// show and allow.
TEST_F(DocumentEditorViewTest, PermissionsDecideEditorBarsDocksAndActions)
{
    const QStringList actions = {"findAction",
                                 "selectAllAction",
                                 "copyAction",
                                 "cutAction",
                                 "pasteAction",
                                 "saveAction",
                                 "undoAction",
                                 "boldAction",
                                 "exportToTextFileAction",
                                 "exportToPdfFileAction",
                                 "printAction",
                                 "printPreviewAction",
                                 "checkSpellingAction",
                                 "increaseIndentAction",
                                 "optionsAction",
                                 "closeAction"};
    const struct
    {
        const char *name;
        unsigned bits;
        bool owner;
        bool editorShown;
        bool readOnly;
        Qt::TextInteractionFlags flags;
        bool standardBar, formattingBar;        // shown
        bool urlDockAction, revisionDockAction; // enabled
        std::vector<bool> enabled;              // in the order of `actions`
    } rows[] = {
        {"owner with every right",
         View | Update | CopyFrom | CopyTo | Text | Pdf | Print,
         true,
         true,
         false,
         Qt::TextEditorInteraction,
         true,
         true,
         true,
         true,
         {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true}},
        {"view only",
         View,
         false,
         true,
         true,
         Qt::NoTextInteraction,
         false,
         false,
         true,
         false,
         {true, false, false, false, false, false, false, false, false, false, false, false, false, false,
          false, true}},
        {"view and copy to",
         View | CopyTo,
         false,
         true,
         true,
         Qt::TextSelectableByMouse,
         true,
         false,
         true,
         false,
         {true, true, true, false, false, false, false, false, false, false, false, false, false, false,
          false, true}},
        {"view and copy from",
         View | CopyFrom,
         false,
         true,
         true,
         Qt::NoTextInteraction,
         true,
         false,
         true,
         false,
         {true, false, false, false, false, false, false, false, false, false, false, false, false, false,
          false, true}},
        {"view and update without copy",
         View | Update,
         false,
         true,
         false,
         Qt::TextEditorInteraction,
         true,
         true,
         true,
         false,
         {true, false, false, false, false, true, true, true, false, false, false, false, true, true, false,
          true}},
        {"view and update with copy from",
         View | Update | CopyFrom,
         false,
         true,
         false,
         Qt::TextEditorInteraction,
         true,
         true,
         true,
         false,
         {true, false, false, false, true, true, true, true, false, false, false, false, true, true, false,
          true}},
        {"view and text",
         View | Text,
         false,
         true,
         true,
         Qt::NoTextInteraction,
         false,
         false,
         true,
         false,
         {true, false, false, false, false, false, false, false, true, false, false, false, false, false,
          false, true}},
        {"view and pdf",
         View | Pdf,
         false,
         true,
         true,
         Qt::NoTextInteraction,
         false,
         false,
         true,
         false,
         {true, false, false, false, false, false, false, false, false, true, false, false, false, false,
          false, true}},
        {"view and print",
         View | Print,
         false,
         true,
         true,
         Qt::NoTextInteraction,
         true,
         false,
         true,
         false,
         {true, false, false, false, false, false, false, false, false, false, true, true, false, false,
          false, true}},
        {"no view, owner",
         Update | CopyTo | CopyFrom | Text | Pdf | Print,
         true,
         false,
         false,
         Qt::TextEditorInteraction,
         false,
         false,
         false,
         true,
         {false, false, false, false, false, false, false, false, false, false, false, false, false, false,
          true, true}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        DocumentEditorView *editor =
            openEditor(document(row.bits, row.owner ? D::JaneId : D::RichardId, "<p>Secret words</p>"));
        const DocumentEditor *widget = editor->getEditor();
        EXPECT_EQ(widget->isVisible(), row.editorShown);
        if (row.editorShown) {
            EXPECT_EQ(widget->isReadOnly(), row.readOnly);
            EXPECT_EQ(widget->textInteractionFlags(), row.flags);
            EXPECT_EQ(widget->toPlainText(), QStringLiteral("Secret words"));
        } else {
            // Without View the text never reaches the widget.
            EXPECT_TRUE(widget->toPlainText().isEmpty());
        }
        auto *standard = editor->findChild<QToolBar *>(QStringLiteral("StandardToolBar"));
        auto *formatting = editor->findChild<QToolBar *>(QStringLiteral("FormattingToolBar"));
        auto *icons = editor->findChild<QToolBar *>(QStringLiteral("IconToolBar"));
        EXPECT_EQ(standard->isVisible(), row.standardBar);
        EXPECT_EQ(formatting->isVisible(), row.formattingBar);
        EXPECT_FALSE(icons->isVisible()); // hidden by default
        auto *urls = editor->findChild<QDockWidget *>(QStringLiteral("UrlAttachmentsDockWidget"));
        auto *revisions = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
        EXPECT_EQ(urls->toggleViewAction()->isEnabled(), row.urlDockAction);
        EXPECT_EQ(revisions->toggleViewAction()->isEnabled(), row.revisionDockAction);
        EXPECT_EQ(urls->acceptDrops(), row.owner);
        EXPECT_FALSE(urls->isVisible());
        EXPECT_FALSE(revisions->isVisible());
        WindowHarness(editor).expectEnabled(actions, row.enabled);
        editor->close();
    }
}

TEST_F(DocumentEditorViewTest, TheBodyLimitCountsUtf8BytesOfTheHtml)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    // Not shown: laying out a megabyte of text on screen adds nothing here.
    DocumentEditorView *editor =
        openEditor(document(View | Update | CopyTo | CopyFrom, D::JaneId, ""), {}, false);
    QTextDocument *text = editor->getEditor()->document();
    auto htmlBytes = [text] { return static_cast<int>(text->toHtml().toUtf8().size()); };
    // Grows the text by whole characters of the given UTF-8 width until its
    // HTML is exactly `bytes` long.
    // Text of short paragraphs, as people write it (one megabyte-long line
    // takes the layout minutes): full lines of `width` characters, then a
    // last line of `tail` characters, each adding one byte.
    constexpr int width = 100;
    auto setLines = [text](int lines, int tail, QChar character) {
        QString body;
        for (int line = 0; line < lines; ++line)
            body += QString(width, character) + QLatin1Char('\n');
        body += QString(tail, character);
        text->setPlainText(body);
        text->setModified(true);
    };
    setLines(0, 1, QLatin1Char('a'));
    const int boilerplate = htmlBytes() - 1;
    setLines(1, 1, QLatin1Char('a'));
    const int perLine = htmlBytes() - boilerplate - 1;
    auto fillTo = [&](int bytes) {
        const int lines = (bytes - boilerplate - 1) / perLine;
        setLines(lines, bytes - boilerplate - lines * perLine, QLatin1Char('a'));
        return htmlBytes();
    };
    ASSERT_EQ(fillTo(DocumentEditorView::MaximumBodyBytes), DocumentEditorView::MaximumBodyBytes);
    editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
    auto saved = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument);
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_EQ(saved[0].document().document_body().size(), std::size_t(DocumentEditorView::MaximumBodyBytes));
    EXPECT_FALSE(text->isModified());

    const struct
    {
        const char *name;
        int bytes;
        const char *excess;
    } over[] = {{"one byte over", DocumentEditorView::MaximumBodyBytes + 1, "1"},
                {"1,200,000 bytes", 1200000, "151424"}};
    for (const auto &c : over) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(fillTo(c.bytes), c.bytes);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_EQ(helper.seen()[0].text,
                  QStringLiteral("The document contains %1 excess characters.<br />Please delete at least %1 "
                                 "characters.")
                      .arg(QLatin1String(c.excess)));
        EXPECT_EQ(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size(), 1U);
        EXPECT_TRUE(text->isModified());
    }

    // Multi-byte characters count by their bytes: 'é' is two, so half as
    // many characters as fit in ASCII are already too many.
    ASSERT_EQ(fillTo(DocumentEditorView::MaximumBodyBytes), DocumentEditorView::MaximumBodyBytes);
    const int asciiCharacters = text->characterCount();
    const int asciiLines = (DocumentEditorView::MaximumBodyBytes - boilerplate - 1) / perLine;
    setLines(asciiLines * 7 / 10, width, QChar(0x00E9));
    ASSERT_LT(text->characterCount(), asciiCharacters);
    const int excess = htmlBytes() - DocumentEditorView::MaximumBodyBytes;
    ASSERT_GT(excess, 0);
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    editor->saveDocument();
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_TRUE(
        helper.seen()[0].text.startsWith(QStringLiteral("The document contains %1 excess").arg(excess)));
    EXPECT_EQ(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size(), 1U);
}

// The saves of an editor: the Save action, and Save and Close, given by
// closing the window with unsaved edits and answering Save; whether the
// window closes once the save is made.
struct SaveSite
{
    std::int32_t major;
    std::int32_t minor;
    const char *name;
    bool closes;
};

const SaveSite SaveSites[] = {
    {Opcode::UpdateDocument, Opcode::Default, "Save", false},
    {Opcode::UpdateDocument, Opcode::SaveAndClose, "Save and Close", true},
};

void giveSave(DocumentEditorView *editor, const SaveSite &site)
{
    editor->findChild<QAction *>(QLatin1String(site.closes ? "closeAction" : "saveAction"))->trigger();
}

TEST_F(DocumentEditorViewTest, SaveStoresTheTextAndClearsTheMarkOnlyOnSuccess)
{
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    const std::size_t revisionsBefore = m_store.revisions(D::PlanDocumentId).size();
    QAction *save = editor->findChild<QAction *>(QStringLiteral("saveAction"));

    // Nothing to save: nothing is sent.
    save->trigger();
    EXPECT_TRUE(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).empty());

    typeInto(editor, QStringLiteral(" Added line."));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Plan\u2069* [127.0.0.1]"));
    save->trigger();
    const auto saved = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument);
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_EQ(saved[0].document().document_id(), D::PlanDocumentId);
    EXPECT_EQ(saved[0].document().document_name(), "Plan");
    const auto stored = m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->document_body().find("Added line."), std::string::npos);
    EXPECT_EQ(m_store.revisions(D::PlanDocumentId).size(), revisionsBefore + 1);
    EXPECT_FALSE(editor->getEditor()->document()->isModified());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Plan\u2069 [127.0.0.1]"));

    // A save the server did not make is told and leaves the window open with
    // the edits and the mark; the next try saves, and Save and Close closes.
    std::size_t saves = 1;
    for (const SaveSite &site : SaveSites) {
        SCOPED_TRACE(site.name);
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(failure.name);
            const QPointer<DocumentEditorView> shown = openStored(D::PlanDocumentId);
            ASSERT_TRUE(shown);
            const QString edit =
                QStringLiteral(" Again, %1, %2.").arg(QLatin1String(site.name), QLatin1String(failure.name));
            typeInto(shown, edit);
            const QString edited = shown->getEditor()->toPlainText();
            failure.failNext(m_server, site.major);
            ModalDialogHelper helper;
            if (site.closes)
                helper.pressButton(QDialogButtonBox::Save);
            helper.pressButton(QDialogButtonBox::Ok);
            giveSave(shown, site);
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_EQ(helper.seen().size(), site.closes ? 2 : 1);
            EXPECT_TRUE(helper.seen().back().text.contains(QString::fromLatin1(failure.told)))
                << helper.seen().back().text.toStdString();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(shown);
            const auto requests = m_server.requests();
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests.back().field(StandInServer::MinorOpcode), site.minor);
            EXPECT_EQ(sent<vd::UpdateDocumentRequest>(site.major).size(), ++saves);
            EXPECT_TRUE(shown->getEditor()->document()->isModified());
            EXPECT_EQ(shown->getEditor()->toPlainText(), edited);
            EXPECT_EQ(shown->windowTitle(), QStringLiteral("\u2068Plan\u2069* [127.0.0.1]"));

            recoverFrom(failure);
            if (site.closes) {
                ModalDialogHelper again;
                again.pressButton(QDialogButtonBox::Save);
                giveSave(shown, site);
                ASSERT_TRUE(again.waitUntilDone());
            } else {
                giveSave(shown, site);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(sent<vd::UpdateDocumentRequest>(site.major).size(), ++saves);
            EXPECT_EQ(shown.isNull(), site.closes);
            if (shown) {
                EXPECT_FALSE(shown->getEditor()->document()->isModified());
            }
            EXPECT_NE(m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId))
                          ->document_body()
                          .find(edit.toStdString()),
                      std::string::npos);
        }
    }
}

// What the server refuses from any client, this one's check aside: a body
// over the limit. The store keeps the text it had.
TEST_F(DocumentEditorViewTest, TheStandInRefusesABodyOverTheLimit)
{
    ASSERT_TRUE(openStored(D::BudgetDocumentId));
    auto storedBody = [this] {
        return m_store.find<vd::Document>(StandInStore::key(D::BudgetDocumentId))->document_body();
    };
    const struct
    {
        std::size_t bytes;
        bool stored;
    } cases[] = {{StandInOperations::DocumentBodyLimit + 1, false},
                 {StandInOperations::DocumentBodyLimit, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string before = storedBody();
        vd::UpdateDocumentRequest request;
        *request.mutable_document() = *m_store.find<vd::Document>(StandInStore::key(D::BudgetDocumentId));
        request.mutable_document()->set_document_body(std::string(c.bytes, 'x'));
        emit m_browser->deliverRequest(Opcode::UpdateDocument, Opcode::Default, request.SerializeAsString());
        EXPECT_EQ(storedBody(), c.stored ? request.document().document_body() : before);
    }
}

// Jane grants Ann View and Update on Ideas, and Ann opens it through the key
// and saves. Jane then takes the right away: she deletes the key, switches it
// off, or narrows its hours or days to a time that is not now. Ann's next
// save from the editor she still has open is refused: the document keeps
// Jane's text, Ann keeps her edits and the mark, and she is told that her
// access was withdrawn or is not active now and what is left to do, never a
// code and never to save again.
TEST_F(DocumentEditorViewTest, ASaveThroughAKeyWhoseRightWasTakenIsToldAsLostAccess)
{
    const OtherSession jane(*m_account, D::JaneId);
    logOnAs(D::AnnId);
    m_browser = new DocumentBrowserView;
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), m_browser));

    const auto grantedKey = [this] {
        vd::DocumentKey granted;
        *granted.mutable_document_key_document() =
            *m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
        granted.mutable_document_key_user()->set_user_id(D::AnnId);
        granted.mutable_document_key_owner()->set_user_id(D::JaneId);
        granted.set_document_key_properties(1);
        granted.set_document_key_document_revision(StandInStore::LatestRevision);
        vd::SecurityDescriptor &conditions = *granted.mutable_document_key_security_descriptor();
        conditions.set_active(0xFFFFF);
        conditions.set_active_region("");
        conditions.set_active_from("00:00:00");
        conditions.set_active_to("00:00:00");
        conditions.set_permissions(3); // View and Update
        conditions.set_expiration_date("9999-12-31 00:00:00");
        return granted;
    };
    // Jane's change of Ann's key, as the server holds it.
    const auto changeKey = [&jane](const std::function<void(vd::SecurityDescriptor &)> &change) {
        return [&jane, change](vd::DocumentKey key) {
            change(*key.mutable_document_key_security_descriptor());
            // A client names the key's users by id: it echoes nothing of the
            // stored user records the server's join hands out.
            key.mutable_document_key_user()->Clear();
            key.mutable_document_key_user()->set_user_id(D::AnnId);
            key.mutable_document_key_owner()->Clear();
            key.mutable_document_key_owner()->set_user_id(D::JaneId);
            vd::UpdateDocumentKeyRequest update;
            *update.mutable_document_key() = key;
            return jane.ask<vd::UpdateDocumentKeyReply>(StandInOperations::UpdateDocumentKey, update)
                       .return_code() == 1;
        };
    };
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct
    {
        const char *what;
        std::function<bool(vd::DocumentKey)> take;
    } cases[] = {
        {"deleted",
         [&jane](const vd::DocumentKey &) {
             vd::DeleteDocumentKeyRequest revoke;
             revoke.set_document_key_document_id(D::IdeasDocumentId);
             revoke.set_document_key_user_id(D::AnnId);
             return jane.ask<vd::DeleteDocumentKeyReply>(StandInOperations::DeleteDocumentKey, revoke)
                        .return_code() == 1;
         }},
        {"switched off", changeKey([](vd::SecurityDescriptor &conditions) {
             conditions.set_active(conditions.active() & ~std::uint32_t{1});
         })},
        // Two hours that have not begun, in UTC.
        {"outside its hours", changeKey([now](vd::SecurityDescriptor &conditions) {
             conditions.set_active_region("UTC");
             conditions.set_active_from(
                 now.addSecs(2 * 3600).toString(QStringLiteral("HH:00:00")).toStdString());
             conditions.set_active_to(
                 now.addSecs(3 * 3600).toString(QStringLiteral("HH:00:00")).toStdString());
             if (conditions.active_from() > conditions.active_to())
                 conditions.set_active_to("23:59:59");
         })},
        // Every weekday but today's, bits 13 (Sunday) to 19 (Saturday).
        {"outside its days", changeKey([now](vd::SecurityDescriptor &conditions) {
             const int weekday = now.date().dayOfWeek() % 7; // Sunday 0
             conditions.set_active(conditions.active() & ~(std::uint32_t{1} << (13 + weekday)));
         })},
    };
    const QString lost = QStringLiteral(
        "The server refused the request because you no longer have access to this document, or your access "
        "is not active now.");
    const QString maybe = QStringLiteral(
        "The key you reach it through may have been deleted or switched off, it may be outside its active "
        "hours or days, or the document may have been moved out of its reach: trying again cannot help until "
        "its owner gives you access again.");
    const QString left = QStringLiteral("The window keeps your changes: copy or export them where the key "
                                        "allows, so that they are not lost.");
    const auto storedBody = [this] {
        return m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId))->document_body();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        vd::InsertDocumentKeyRequest grant;
        *grant.mutable_document_key() = grantedKey();
        ASSERT_EQ(
            1,
            jane.ask<vd::InsertDocumentKeyReply>(StandInOperations::InsertDocumentKey, grant).return_code());
        const auto key = m_store.find<vd::DocumentKey>(StandInStore::key(D::IdeasDocumentId, D::AnnId));
        ASSERT_TRUE(key);
        ASSERT_TRUE(DocumentKeyOpener(*key).open(m_browser.data()));
        const QPointer<DocumentEditorView> editor = editorOf(D::IdeasDocumentId);
        ASSERT_TRUE(editor);
        QAction *save = editor->findChild<QAction *>(QStringLiteral("saveAction"));

        // The editor holds the document with the key's conditions in place of
        // its own; a save changes the text and leaves the document's own as
        // Jane set them.
        const auto ownConditions = [this] {
            return m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId))
                ->document_security_descriptor()
                .SerializeAsString();
        };
        const std::string conditionsBefore = ownConditions();
        typeInto(editor, QStringLiteral(" Ann's first idea."));
        save->trigger();
        EXPECT_NE(storedBody().find("Ann's first idea."), std::string::npos);
        EXPECT_FALSE(editor->getEditor()->document()->isModified());
        EXPECT_EQ(ownConditions(), conditionsBefore);

        ASSERT_TRUE(c.take(*key));
        const std::string janes = storedBody();
        typeInto(editor, QStringLiteral(" Ann's second idea."));
        const QString edited = editor->getEditor()->toPlainText();
        const auto told = TheBoxThatTells([&] { save->trigger(); });
        ASSERT_TRUE(told);
        EXPECT_EQ(told->text, lost + QLatin1Char(' ') + maybe + QLatin1Char(' ') + left);
        EXPECT_EQ(storedBody(), janes);
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
        EXPECT_EQ(editor->getEditor()->toPlainText(), edited);
        EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("*")));

        // The next row starts without the key and the editor.
        editor->getEditor()->document()->setModified(false);
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_store.find<vd::DocumentKey>(StandInStore::key(D::IdeasDocumentId, D::AnnId))) {
            vd::DeleteDocumentKeyRequest revoke;
            revoke.set_document_key_document_id(D::IdeasDocumentId);
            revoke.set_document_key_user_id(D::AnnId);
            ASSERT_EQ(1, jane.ask<vd::DeleteDocumentKeyReply>(StandInOperations::DeleteDocumentKey, revoke)
                             .return_code());
        }
    }
}

TEST_F(DocumentEditorViewTest, AnotherWindowsSaveOrRenameLeavesTheMarkAndTheNextSaveKeepsTheNewName)
{
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    typeInto(editor, QStringLiteral(" Unsaved."));

    // A browser renames and moves the document: the same operation, not this
    // editor's save.
    const struct
    {
        int minor;
        const char *name;
        int folder;
    } changes[] = {{Opcode::RenameDocument, "Master plan", D::ProjectsFolderId},
                   {Opcode::MoveDocument, "Master plan", D::NotesFolderId}};
    for (const auto &change : changes) {
        vd::UpdateDocumentRequest request;
        vd::Document changed = editor->getDocument();
        changed.set_document_name(change.name);
        changed.set_document_folder_id(change.folder);
        *request.mutable_document() = changed;
        emit m_browser->deliverRequest(Opcode::UpdateDocument, change.minor, request.SerializeAsString());
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
    }
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Master plan\u2069* [127.0.0.1]"));

    editor->saveDocument();
    const auto saved = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument);
    ASSERT_EQ(saved.size(), 3U);
    EXPECT_EQ(saved.back().document().document_name(), "Master plan");
    EXPECT_EQ(saved.back().document().document_folder_id(), D::NotesFolderId);
    EXPECT_FALSE(editor->getEditor()->document()->isModified());
}

// The owner's other client renames Plan and saves a text of its own while
// this editor holds edits. The next save writes into the record as it now
// is, so the rename stays, and asks before writing over the other text: No
// sends nothing and keeps the edits; Yes saves them. Either way a box then
// says what became of both texts.
TEST_F(DocumentEditorViewTest, ASaveOverATextSavedElsewhereAsksFirstAndKeepsTheRename)
{
    const OtherSession otherClient(*m_account, UserId);
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    typeInto(editor, QStringLiteral(" Mine."));
    vd::UpdateDocumentRequest theirs;
    *theirs.mutable_document() = *m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
    theirs.mutable_document()->set_document_name("Master plan");
    otherClient.ask<vd::UpdateDocumentReply>(StandInOperations::UpdateDocument, theirs,
                                             Opcode::RenameDocument);
    theirs.mutable_document()->set_document_body("<p>Theirs.</p>");
    otherClient.ask<vd::UpdateDocumentReply>(StandInOperations::UpdateDocument, theirs);

    const struct
    {
        QDialogButtonBox::StandardButton answer;
        bool saved;
    } answers[] = {{QDialogButtonBox::No, false}, {QDialogButtonBox::Yes, true}};
    for (const auto &a : answers) {
        SCOPED_TRACE(a.saved ? "yes" : "no");
        const std::size_t before = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size();
        ModalDialogHelper helper;
        helper.pressButton(a.answer).pressButton(QDialogButtonBox::Ok);
        editor->saveDocument();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 2);
        EXPECT_TRUE(helper.seen().front().text.contains(QStringLiteral("was saved elsewhere")))
            << helper.seen().front().text.toStdString();
        EXPECT_TRUE(helper.seen()[1].text.contains(a.saved ? QStringLiteral("revisions")
                                                           : QStringLiteral("Nothing was saved")))
            << helper.seen()[1].text.toStdString();
        const auto saved = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument);
        ASSERT_EQ(saved.size(), before + (a.saved ? 1 : 0));
        const vd::Document stored = *m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId));
        EXPECT_EQ(stored.document_body().find("Mine.") != std::string::npos, a.saved);
        EXPECT_EQ(stored.document_name(), "Master plan");
        EXPECT_EQ(editor->getEditor()->document()->isModified(), !a.saved);
        if (a.saved) {
            EXPECT_EQ(saved.back().document().document_name(), "Master plan");
        }
    }
}

TEST_F(DocumentEditorViewTest, ClosingAModifiedDocumentAsksToSaveDiscardOrCancel)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const struct
    {
        const char *name;
        QDialogButtonBox::StandardButton answer;
        bool refuse;
        bool closes;
        std::size_t saves;
    } cases[] = {
        {"save", QDialogButtonBox::Save, false, true, 1},
        {"discard", QDialogButtonBox::Discard, false, true, 0},
        {"cancel", QDialogButtonBox::Cancel, false, false, 0},
        // Last: the refusal stays in place for the rest of the test.
        {"save refused", QDialogButtonBox::Save, true, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size();
        const QPointer<DocumentEditorView> editor = openStored(D::BudgetDocumentId);
        ASSERT_TRUE(editor);
        typeInto(editor, QStringLiteral(" More."));
        if (c.refuse)
            m_server.refuse(StandInOperations::UpdateDocument, StandInOperations::DatabaseExecuteStatement,
                            2);
        ModalDialogHelper helper;
        helper.pressButton(c.answer);
        // A save the server refused is told, and the window stays.
        if (c.refuse)
            helper.pressButton(QDialogButtonBox::Ok);
        editor->findChild<QAction *>(QStringLiteral("closeAction"))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), c.refuse ? 2 : 1);
        EXPECT_EQ(helper.seen()[0].text,
                  QStringLiteral("Do you want to save changes you made to \u2068Budget\u2069?"));
        if (c.refuse) {
            EXPECT_TRUE(helper.seen()[1].text.contains(QStringLiteral("database execute statement error")));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(editor.isNull(), c.closes);
        const auto saved = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument);
        EXPECT_EQ(saved.size() - before, c.saves);
        if (editor) {
            EXPECT_TRUE(editor->getEditor()->document()->isModified());
            editor->getEditor()->document()->setModified(false);
            editor->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(DocumentEditorViewTest, AnUnmodifiedDocumentClosesWithoutAQuestion)
{
    const QPointer<DocumentEditorView> editor = openStored(D::BudgetDocumentId);
    ASSERT_TRUE(editor);
    editor->findChild<QAction *>(QStringLiteral("closeAction"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(DocumentEditorViewTest, ExportsPrintingAndTheClipboardRaiseTheirAuditRequests)
{
    DocumentEditorView *editor = openEditor(
        document(View | Update | CopyFrom | CopyTo | Text | Pdf | Print, D::JaneId, "<p>abcdef</p>"));
    BusRecorder requests;
    requests.listenTo(editor);
    QTemporaryDir folder;

    auto selectFirst = [editor](int count) {
        QTextCursor cursor(editor->getEditor()->document());
        cursor.setPosition(1, QTextCursor::MoveAnchor);
        cursor.setPosition(0);
        cursor.setPosition(count, QTextCursor::KeepAnchor);
        editor->getEditor()->setTextCursor(cursor);
    };
    selectFirst(3);
    editor->findChild<QAction *>(QStringLiteral("copyAction"))->trigger();
    selectFirst(2);
    editor->findChild<QAction *>(QStringLiteral("cutAction"))->trigger();
    editor->getEditor()->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    editor->findChild<QAction *>(QStringLiteral("pasteAction"))->trigger();
    {
        ModalDialogHelper helper;
        helper.chooseFile(folder.filePath(QStringLiteral("out.txt")));
        editor->findChild<QAction *>(QStringLiteral("exportToTextFileAction"))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
    }
    {
        ModalDialogHelper helper;
        helper.chooseFile(folder.filePath(QStringLiteral("out.pdf")));
        editor->findChild<QAction *>(QStringLiteral("exportToPdfFileAction"))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
    }
    // Printing needs a printer; the editor's count after it arrives the same way.
    emit editor->getEditor()->printBytes(9);

    // "abcdef" less the cut "ab", with "12345" pasted: 9 characters.
    const struct
    {
        int opcode;
        int size;
    } expected[] = {
        {Opcode::LogEventCopyDocumentToClipboard, 3},    {Opcode::LogEventCopyDocumentToClipboard, 2},
        {Opcode::LogEventPasteDocumentFromClipboard, 5}, {Opcode::LogEventExportDocumentToTextFile, 9},
        {Opcode::LogEventExportDocumentToPdfFile, 9},    {Opcode::LogEventPrintDocument, 9},
    };
    std::vector<BusRecorder::Heard> audits;
    for (const BusRecorder::Heard &heard : requests.heard())
        if (heard.kind == "request" && heard.majorOpcode != Opcode::UpdateDocument)
            audits.push_back(heard);
    ASSERT_EQ(audits.size(), std::size(expected));
    for (std::size_t i = 0; i < audits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(audits[i].majorOpcode, expected[i].opcode);
        EXPECT_EQ(audits[i].minorOpcode, Opcode::Default);
        // Every audit request has the same shape: the document, then the size.
        vd::LogEventCopyDocumentToClipboardRequest body;
        ASSERT_TRUE(body.ParseFromString(audits[i].request));
        EXPECT_EQ(body.size(), expected[i].size);
        EXPECT_EQ(body.document().document_id(), D::PlanDocumentId);
    }
}

// Text dropped on the editor enters as a paste does, and the window audits
// it as one: the document and the dropped text's length.
TEST_F(DocumentEditorViewTest, ADropOnTheTextIsAuditedAsAPaste)
{
    DocumentEditorView *editor =
        openEditor(document(View | Update | CopyFrom | CopyTo, D::JaneId, "<p>abcdef</p>"));
    BusRecorder requests;
    requests.listenTo(editor);
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // As a drag delivers it: the drag enters, then drops.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->getEditor()->viewport(), &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->getEditor()->viewport(), &drop);
    EXPECT_TRUE(editor->getEditor()->toPlainText().contains(QStringLiteral("dropped")));

    std::vector<BusRecorder::Heard> audits;
    for (const BusRecorder::Heard &heard : requests.heard())
        if (heard.kind == "request" && heard.majorOpcode != Opcode::UpdateDocument)
            audits.push_back(heard);
    ASSERT_EQ(audits.size(), 1U);
    EXPECT_EQ(audits[0].majorOpcode, Opcode::LogEventPasteDocumentFromClipboard);
    vd::LogEventPasteDocumentFromClipboardRequest body;
    ASSERT_TRUE(body.ParseFromString(audits[0].request));
    EXPECT_EQ(body.size(), 7);
    EXPECT_EQ(body.document().document_id(), D::PlanDocumentId);
}

TEST_F(DocumentEditorViewTest, AppliedOptionsReachOnlyTheEditorsOfOwnedDocuments)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    DocumentEditorView *own = openEditor(document(View | Update));
    vd::Document other = document(View | Update, D::RichardId);
    other.set_document_id(D::RichardDocumentIds[0]);
    DocumentEditorView *theirs = openEditor(other);
    EXPECT_FALSE(theirs->findChild<QAction *>(QStringLiteral("optionsAction"))->isEnabled());
    auto icons = [](DocumentEditorView *editor) {
        return editor->findChild<QToolBar *>(QStringLiteral("IconToolBar"));
    };
    ASSERT_FALSE(icons(own)->isVisible());

    BusRecorder heard;
    heard.listenTo(m_component->getSystemConnector());
    ModalDialogHelper helper;
    helper
        .run(
            [](QWidget *modal) {
                const auto boxes = modal->findChildren<QGroupBox *>();
                ASSERT_EQ(boxes.size(), 5);
                boxes[2]->findChildren<QCheckBox *>().front()->setChecked(true);
            },
            QStringLiteral("show the icon tool bar"))
        .pressButton(QDialogButtonBox::Save)
        .pressButton(QDialogButtonBox::Yes);
    own->findChild<QAction *>(QStringLiteral("optionsAction"))->trigger();
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(
        helper.seen().last().text.startsWith(QStringLiteral("You have successfully updated the options.")));
    EXPECT_TRUE(icons(own)->isVisible());
    EXPECT_FALSE(icons(theirs)->isVisible());

    // Answering No stores the options but leaves the open editors alone.
    ModalDialogHelper no;
    no.run(
          [](QWidget *modal) {
              modal->findChildren<QGroupBox *>()[2]->findChildren<QCheckBox *>().front()->setChecked(false);
          },
          QStringLiteral("hide the icon tool bar"))
        .pressButton(QDialogButtonBox::Save)
        .pressButton(QDialogButtonBox::No);
    own->findChild<QAction *>(QStringLiteral("optionsAction"))->trigger();
    ASSERT_TRUE(no.waitUntilDone());
    EXPECT_TRUE(icons(own)->isVisible());
}

TEST_F(DocumentEditorViewTest, TheManagerAnswersTheOptionsRequestWithinTheSend)
{
    DocumentEditorView *editor = openEditor(document(View | Update));
    auto *icons = editor->findChild<QToolBar *>(QStringLiteral("IconToolBar"));
    ASSERT_FALSE(icons->isVisible());
    QSettings().setValue(QStringLiteral("DocumentEditor/Options/IconToolBarDisplay"), true);
    // No event loop runs between the request and the check.
    emit editor->deliverRequest(Opcode::DocumentEditorOptions, Opcode::Default, std::string());
    EXPECT_TRUE(icons->isVisible());
}

TEST_F(DocumentEditorViewTest, TheCountdownOfAKeyClosesTheEditor)
{
    PinnedClock now;
    const QPointer<DocumentEditorView> editor =
        openEditor(document(View | Update, D::RichardId, "<p>x</p>", 60), now.clock());
    EXPECT_EQ(editor->sessionDuration().label()->text(), QStringLiteral("Session Duration [00:01]"));
    clocktick::Raise(m_component->getSystemConnector());
    ASSERT_TRUE(editor);
    now += boost::posix_time::seconds(1);
    clocktick::Raise(m_component->getSystemConnector());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

// Once the key's session has run out the window may not stay: the close
// question offers no Cancel, and the window closes whichever the answer.
TEST_F(DocumentEditorViewTest, AModifiedEditorWhoseSessionRanOutIsOfferedNoCancelAndCloses)
{
    const struct
    {
        const char *name;
        unsigned permissions;
        QDialogButtonBox::StandardButton answer;
        QMessageBox::StandardButtons offered;
        std::size_t saves;
    } cases[] = {
        {"save", View | Update, QDialogButtonBox::Save, QMessageBox::Save | QMessageBox::Discard, 1},
        {"discard", View | Update, QDialogButtonBox::Discard, QMessageBox::Save | QMessageBox::Discard, 0},
        {"nothing to save", View | CopyFrom, QDialogButtonBox::Discard, QMessageBox::Discard, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size();
        PinnedClock now;
        const QPointer<DocumentEditorView> editor =
            openEditor(document(c.permissions, D::JaneId, "<p>x</p>", 120), now.clock());
        // As a paste would change the text of a read-only editor.
        typeInto(editor, QStringLiteral(" More."));
        ASSERT_TRUE(editor->getEditor()->document()->isModified());
        now += boost::posix_time::seconds(90);
        QMessageBox::StandardButtons offered;
        ModalDialogHelper helper;
        helper
            .run([&offered](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    offered = box->standardButtons();
            })
            .pressButton(c.answer);
        clocktick::Raise(m_component->getSystemConnector());
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(offered, c.offered);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_EQ(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size() - before,
                  c.saves);
    }
}

// A save at the key's run-out that the server did not make, whatever the way
// it failed, keeps the window and the edits: the text can no longer be
// changed, the words say what happened and what is left (save again, or
// close and discard), and the ticks no longer ask. Save then stores the text
// and closes the window; after an ended session it comes after the user
// logged on again, which takes the window over. Discard, too, stays the
// user's choice: the close question offers Save and Discard, no Cancel.
TEST_F(DocumentEditorViewTest, ASaveThatFailsWhenTheKeysTimeRunsOutKeepsTheEditsReadOnly)
{
    struct Kind
    {
        ServerFailure failure;
        bool endsSession;
        bool letGo; // the user closes the window and discards the edits
    };
    std::vector<Kind> kinds;
    for (const ServerFailure &failure : ServerFailures())
        kinds.push_back({failure, ForgetsSession(failure), false});
    kinds.push_back({{"session id unknown", "session has ended on the server",
                      [](StandInServer &server, std::int32_t major) {
                          server.answerNext(major, {common::Ercode::ServiceBadSessionId, 3, std::string()});
                      },
                      false},
                     true,
                     false});
    kinds.push_back({{"another session id", "session has ended on the server",
                      [](StandInServer &server, std::int32_t major) {
                          vd::UpdateDocumentReply done;
                          done.set_return_code(1);
                          server.answerNext(
                              major, {0, 0, done.SerializeAsString(), MessageDispatcher::getSessionId() + 1});
                      },
                      false},
                     true,
                     false});
    kinds.push_back({ServerFailures().front(), false, true});
    QAction *logOnAction = m_console->findChild<QAction *>(QStringLiteral("logOnAction"));
    ASSERT_NE(nullptr, logOnAction);
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(testing::Message() << kind.failure.name << (kind.letGo ? ", then Discard" : ""));
        PinnedClock now;
        const QPointer<DocumentEditorView> editor =
            openEditor(document(View | Update, D::JaneId, "<p>x</p>", 120), now.clock());
        const QString typed =
            QStringLiteral(" Kept, %1%2.")
                .arg(QLatin1String(kind.failure.name), kind.letGo ? QStringLiteral(", let go") : QString());
        typeInto(editor, typed);
        const QString edited = editor->getEditor()->toPlainText();
        now += boost::posix_time::seconds(90);
        kind.failure.failNext(m_server, StandInOperations::UpdateDocument);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Save).pressButton(QDialogButtonBox::Ok);
        clocktick::Raise(m_component->getSystemConnector());
        ASSERT_TRUE(helper.waitUntilDone());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(editor);
        ASSERT_EQ(helper.seen().size(), 2);
        const QString told = helper.seen().back().text;
        EXPECT_TRUE(told.contains(QString::fromLatin1(kind.failure.told))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("The key's session has ended, so the text can no longer be "
                                                 "changed. The window stays open with your changes: save "
                                                 "them again, or close the window and choose Discard")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(NewSessionOnOpening)) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("refresh"))) << told.toStdString();
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
        EXPECT_EQ(editor->getEditor()->toPlainText(), edited);
        // Typing changes nothing now.
        QTest::keyClicks(editor->getEditor(), QStringLiteral("zz"));
        EXPECT_EQ(editor->getEditor()->toPlainText(), edited);
        // The next tick does not ask again.
        {
            ModalDialogHelper none(1000);
            now += boost::posix_time::seconds(60);
            clocktick::Raise(m_component->getSystemConnector());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(none.seen().isEmpty());
        }
        ASSERT_TRUE(editor);
        EXPECT_EQ(logOnAction->isEnabled(), kind.endsSession);
        if (kind.endsSession)
            logOnAgain();

        const std::size_t saves = sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size();
        if (kind.letGo) {
            QMessageBox::StandardButtons offered;
            ModalDialogHelper discard;
            discard
                .run([&offered](QWidget *modal) {
                    if (auto *box = qobject_cast<QMessageBox *>(modal))
                        offered = box->standardButtons();
                })
                .pressButton(QDialogButtonBox::Discard);
            editor->close();
            ASSERT_TRUE(discard.waitUntilDone());
            EXPECT_EQ(offered, QMessageBox::Save | QMessageBox::Discard);
        } else {
            editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_EQ(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).size(),
                  saves + (kind.letGo ? 0 : 1));
        EXPECT_EQ(m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId))
                          ->document_body()
                          .find(typed.toStdString()) != std::string::npos,
                  !kind.letGo);
    }
}

// At the key's run-out a text over the limit can no longer be shortened, so
// no Save is offered that could never work: the words say so, and what is
// left. Where the key lets the text be exported, Cancel keeps the window,
// read-only, with Save off and the export on; the question asks again on
// closing. Otherwise Discard is all there is.
TEST_F(DocumentEditorViewTest, AtTheKeysRunOutATextOverTheLimitIsNotOfferedASave)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const struct
    {
        const char *name;
        unsigned permissions;
        QMessageBox::StandardButtons offered;
        const char *words;
    } cases[] = {
        {"export allowed", View | Update | Text, QMessageBox::Discard | QMessageBox::Cancel,
         "so it cannot be saved. Choose Cancel to keep the window open and export the text, or Discard"},
        {"no export", View | Update, QMessageBox::Discard,
         "so it cannot be saved. Choose Discard to let your changes go."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PinnedClock now;
        // Not shown: laying out a megabyte of text on screen adds nothing here.
        const QPointer<DocumentEditorView> editor =
            openEditor(document(c.permissions, D::JaneId, "<p>x</p>", 120), now.clock(), false);
        QTextDocument *text = editor->getEditor()->document();
        QString lines;
        while (lines.size() <= DocumentEditorView::MaximumBodyBytes)
            lines += QString(99, QLatin1Char('a')) + QLatin1Char('\n');
        text->setPlainText(lines);
        text->setModified(true);
        const QString excess =
            QString::number(text->toHtml().toUtf8().size() - DocumentEditorView::MaximumBodyBytes);
        now += boost::posix_time::seconds(90);

        QMessageBox::StandardButtons offered;
        QString told;
        ModalDialogHelper helper;
        helper
            .run([&](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    offered = box->standardButtons();
                    told = box->informativeText();
                }
            })
            .pressButton(c.offered.testFlag(QMessageBox::Cancel) ? QDialogButtonBox::Cancel
                                                                 : QDialogButtonBox::Discard);
        clocktick::Raise(m_component->getSystemConnector());
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(offered, c.offered);
        EXPECT_TRUE(told.contains(QLatin1String(c.words))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("it is %1 characters over the limit").arg(excess)))
            << told.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).empty());
        if (!c.offered.testFlag(QMessageBox::Cancel)) {
            EXPECT_TRUE(editor.isNull());
            continue;
        }
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->getEditor()->isReadOnly());
        EXPECT_TRUE(text->isModified());
        WindowHarness(editor).expectEnabled({"saveAction", "exportToTextFileAction", "boldAction"},
                                            {false, true, false});
        // Closing asks again, with the same answers.
        ModalDialogHelper again;
        again
            .run([&offered](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    offered = box->standardButtons();
            })
            .pressButton(QDialogButtonBox::Discard);
        editor->close();
        ASSERT_TRUE(again.waitUntilDone());
        EXPECT_EQ(offered, c.offered);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_TRUE(sent<vd::UpdateDocumentRequest>(StandInOperations::UpdateDocument).empty());
    }
}

// A window that the key's run-out kept for its edits hands out nothing but
// the export that the too-large words offer: every road a user has to take
// the text out is tried, past its action, and what came out is read where it
// would arrive (the clipboard, the X11 selection, a file) and in the audit.
TEST_F(DocumentEditorViewTest, AWindowKeptAfterTheKeysRunOutHandsOutOnlyWhatItIsKeptFor)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    enum class Road
    {
        CopyAction,
        CopyKeys,
        CutAction,
        CutKeys,
        SelectAllKey,
        TextFile,
        PdfFile,
        Print,
        PrintPreview,
    };
    const struct
    {
        const char *name;
        Road road;
    } roads[] = {
        {"Copy", Road::CopyAction},
        {"the copy keys", Road::CopyKeys},
        {"Cut", Road::CutAction},
        {"the cut keys", Road::CutKeys},
        {"the select-all key", Road::SelectAllKey},
        {"Export to Text File", Road::TextFile},
        {"Export to PDF File", Road::PdfFile},
        {"Print", Road::Print},
        {"Print Preview", Road::PrintPreview},
    };
    const struct
    {
        const char *name;
        Kept kept;
        unsigned permissions;
        // The export the window is kept for, which goes and is audited.
        std::optional<Road> keptFor;
    } kinds[] = {
        {"a refused save", Kept::RefusedSave, View | Update | CopyFrom | CopyTo | Text | Pdf | Print, {}},
        {"a text too large to save", Kept::TooLarge, View | Update | CopyFrom | CopyTo | Text | Print,
         Road::TextFile},
    };
    const struct
    {
        Road road;
        const char *line;
    } audits[] = {
        {Road::CopyAction, "|copy document to clipboard|"},
        {Road::TextFile, "|export document to text file|"},
        {Road::PdfFile, "|export document to pdf file|"},
        {Road::Print, "|print document|"},
    };
    const QString held = QStringLiteral("held before");
    QClipboard *clipboard = QApplication::clipboard();
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        PinnedClock now;
        const QPointer<DocumentEditorView> editor = editedThroughKey(kind.kept, kind.permissions, now);
        {
            ModalDialogHelper keep;
            answerToKeep(kind.kept, keep);
            runOut(now);
            ASSERT_TRUE(keep.waitUntilDone());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(editor);
        QTextEdit *text = editor->getEditor();
        const QString shown = text->toPlainText();
        const QString sample = shown.left(12);
        const bool exportKept = kind.keptFor == Road::TextFile;
        WindowHarness(editor).expectEnabled(
            {"copyAction", "cutAction", "selectAllAction", "exportToTextFileAction", "exportToPdfFileAction",
             "printAction", "printPreviewAction", "findAction", "optionsAction", "UrlAttachmentsDockWidget",
             "RevisionHistoryDockWidget", "saveAction"},
            {false, false, false, exportKept, false, false, false, false, false, false, false,
             kind.kept == Kept::RefusedSave});

        for (const auto &road : roads) {
            SCOPED_TRACE(road.name);
            QTemporaryDir folder;
            clipboard->setText(held);
            if (clipboard->supportsSelection())
                clipboard->setText(held, QClipboard::Selection);
            QTextCursor all(text->document());
            all.select(QTextCursor::Document);
            text->setTextCursor(all);
            const bool leaves = kind.keptFor == road.road;
            AceLogRecorder log;
            // A dialog that shows up unasked fails the test.
            ModalDialogHelper helper(2000);
            const QString file = folder.filePath(road.road == Road::PdfFile ? QStringLiteral("out.pdf")
                                                                            : QStringLiteral("out.txt"));
            if (leaves)
                helper.chooseFile(file);
            switch (road.road) {
            case Road::CopyAction:
                editor->copyDocumentToClipboard();
                break;
            case Road::CopyKeys:
                QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
                QTest::keyClick(text, Qt::Key_Insert, Qt::ControlModifier);
                break;
            case Road::CutAction:
                editor->cutDocumentToClipboard();
                break;
            case Road::CutKeys:
                QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
                QTest::keyClick(text, Qt::Key_Delete, Qt::ShiftModifier);
                break;
            case Road::SelectAllKey:
                QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                break;
            case Road::TextFile:
                editor->exportDocumentToTextFile();
                break;
            case Road::PdfFile:
                editor->exportDocumentToPdfFile();
                break;
            case Road::Print:
                editor->printDocument();
                break;
            case Road::PrintPreview:
                editor->printPreviewDocument();
                break;
            }
            if (leaves) {
                EXPECT_TRUE(helper.waitUntilDone());
            }
            QCoreApplication::processEvents();
            ASSERT_TRUE(editor);
            EXPECT_EQ(clipboard->text(), held);
            if (clipboard->supportsSelection()) {
                EXPECT_FALSE(clipboard->text(QClipboard::Selection).contains(sample));
            }
            EXPECT_EQ(text->toPlainText(), shown);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), leaves ? 1 : 0);
            if (leaves) {
                QFile written(file);
                ASSERT_TRUE(written.open(QIODevice::ReadOnly));
                EXPECT_TRUE(QString::fromUtf8(written.read(64)).startsWith(sample));
            }
            for (const auto &audit : audits)
                EXPECT_EQ(log.contains(audit.line), leaves && audit.road == road.road) << audit.line << "\n"
                                                                                       << log.all();
        }
    }
}

// Every print, preview and file dialog the window opened ends at its key's
// run-out, also where the window stays for its edits: nothing is printed,
// written or audited from it afterwards.
TEST_F(DocumentEditorViewTest, TheOutputDialogsEndAtTheKeysRunOutThoughTheWindowStays)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const struct
    {
        const char *name;
        Kept kept;
        const char *action;
        const char *dialog;
    } rows[] = {
        {"a preview, the save refused", Kept::RefusedSave, "printPreviewAction", "QPrintPreviewDialog"},
        {"the print dialog, the save refused", Kept::RefusedSave, "printAction", "QPrintDialog"},
        {"a text export, the save refused", Kept::RefusedSave, "exportToTextFileAction", "QFileDialog"},
        {"a PDF export, the save refused", Kept::RefusedSave, "exportToPdfFileAction", "QFileDialog"},
        {"the print dialog, the text too large", Kept::TooLarge, "printAction", "QPrintDialog"},
        {"a text export, the text too large", Kept::TooLarge, "exportToTextFileAction", "QFileDialog"},
    };
    const char *const audits[] = {"|export document to text file|", "|export document to pdf file|",
                                  "|print document|"};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PinnedClock now;
        // A PDF of a text over the body limit would take long to lay out.
        const unsigned permissions =
            View | Update | CopyTo | Text | Print | (row.kept == Kept::RefusedSave ? Pdf : 0U);
        const QPointer<DocumentEditorView> editor = editedThroughKey(row.kept, permissions, now);
        AceLogRecorder log;
        QPointer<QWidget> opened;
        ModalDialogHelper helper;
        helper.run(
            [this, &opened, &now](QWidget *modal) {
                opened = modal;
                // The tick comes while the dialog's own loop runs.
                QTimer::singleShot(0, modal, [this, &now] { runOut(now); });
            },
            QStringLiteral("run out under the dialog"));
        answerToKeep(row.kept, helper);
        editor->findChild<QAction *>(QString::fromLatin1(row.action))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(helper.seen().front().className, QString::fromLatin1(row.dialog));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(opened.isNull() || !opened->isVisible());
        for (const QDialog *dialog : editor->findChildren<QDialog *>())
            EXPECT_FALSE(dialog->isVisible()) << dialog->metaObject()->className();
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
        for (const char *audit : audits)
            EXPECT_FALSE(log.contains(audit)) << audit << "\n" << log.all();
        forgetEdits(editor);
        editor->close();
    }
}

// The dialogs that change the text (Replace, the spell check) end at the
// key's run-out, also where the window stays for its edits; and the kept
// text takes no change from one brought to it afterwards either: a read-only
// editor stops its own keys, not a cursor. The save that follows stores the
// edits made before the run-out, and nothing else.
TEST_F(DocumentEditorViewTest, AKeptTextTakesNoChangeFromADialogAfterTheKeysRunOut)
{
    enum class Dialog
    {
        Replace,
        SpellCheck,
    };
    enum class When
    {
        OpenAtTheRunOut,
        BroughtToTheKeptText,
    };
    const struct
    {
        const char *name;
        Dialog dialog;
        When when;
    } rows[] = {
        {"Replace All in the dialog open at the run-out", Dialog::Replace, When::OpenAtTheRunOut},
        {"Change in the spell check open at the run-out", Dialog::SpellCheck, When::OpenAtTheRunOut},
        {"Replace All on the kept text", Dialog::Replace, When::BroughtToTheKeptText},
        {"Change on the kept text", Dialog::SpellCheck, When::BroughtToTheKeptText},
    };
    // What each dialog would change: "Secret" replaced, or the misspelt
    // word typed before the run-out corrected.
    const QString replaced = QStringLiteral("Public");
    const QString misspelt = QStringLiteral("Speling");
    // Readies the dialog's change, and returns the button that makes it.
    const auto prepare = [&replaced](QWidget &dialog, Dialog kind) -> QPushButton * {
        const QString makes =
            kind == Dialog::Replace ? ReplaceDialog::tr("ReplaceAll") : Linguist::tr("Change");
        if (kind == Dialog::Replace)
            for (QLabel *label : dialog.findChildren<QLabel *>()) {
                auto *edit = qobject_cast<QLineEdit *>(label->buddy());
                if (edit && label->text() == SearchDialog::tr("FindWhat"))
                    edit->setText(QStringLiteral("Secret"));
                else if (edit && label->text() == ReplaceDialog::tr("ReplaceWith"))
                    edit->setText(replaced);
            }
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == makes)
                return button;
        ADD_FAILURE() << "no button " << makes.toStdString();
        return nullptr;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PinnedClock now;
        const QPointer<DocumentEditorView> editor =
            editedThroughKey(Kept::RefusedSave, View | Update | CopyTo, now);
        typeInto(editor, QLatin1Char(' ') + misspelt);
        const QString edited = editor->getEditor()->toPlainText();
        if (row.when == When::OpenAtTheRunOut) {
            QPointer<QWidget> opened;
            bool changedAfter = false;
            ModalDialogHelper helper;
            helper.run(
                [&](QWidget *modal) {
                    opened = modal;
                    QPushButton *change = prepare(*modal, row.dialog);
                    // The tick comes while the dialog's own loop runs; the
                    // user turns back to the dialog once the window stays.
                    QTimer::singleShot(0, modal, [&, change = QPointer<QPushButton>(change)] {
                        runOut(now);
                        if (opened && opened->isVisible() && change && change->isEnabled()) {
                            change->click();
                            changedAfter = true;
                            static_cast<QDialog *>(opened.data())->reject();
                        }
                    });
                },
                QStringLiteral("run out under the dialog"));
            answerToKeep(Kept::RefusedSave, helper);
            editor
                ->findChild<QAction *>(
                    QLatin1String(row.dialog == Dialog::Replace ? "replaceAction" : "checkSpellingAction"))
                ->trigger();
            ASSERT_TRUE(helper.waitUntilDone());
            EXPECT_FALSE(changedAfter) << "the dialog stayed open after the run-out";
        } else {
            {
                ModalDialogHelper keep;
                answerToKeep(Kept::RefusedSave, keep);
                runOut(now);
                ASSERT_TRUE(keep.waitUntilDone());
            }
            ASSERT_TRUE(editor);
            std::unique_ptr<QDialog> dialog;
            if (row.dialog == Dialog::Replace)
                dialog = std::make_unique<ReplaceDialog>(*editor->getEditor(), editor->getEditor());
            else
                dialog = std::make_unique<SpellCheckerDialog>(*editor->getEditor(), editor->getEditor());
            QPushButton *change = prepare(*dialog, row.dialog);
            ASSERT_NE(change, nullptr);
            ASSERT_TRUE(change->isEnabled());
            change->click();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->getEditor()->toPlainText(), edited);
        EXPECT_TRUE(editor->getEditor()->document()->isModified());

        editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        const std::string stored =
            m_store.find<vd::Document>(StandInStore::key(D::PlanDocumentId))->document_body();
        EXPECT_NE(stored.find(" Kept. " + misspelt.toStdString()), std::string::npos) << stored;
        EXPECT_NE(stored.find("Secret"), std::string::npos) << stored;
        EXPECT_EQ(stored.find(replaced.toStdString()), std::string::npos) << stored;
    }
}

// At the key's run-out the close question says why it comes and what is
// left; a window that stays for its edits says so in its foot for as long
// as it stays, and its countdown shows that the time ended.
TEST_F(DocumentEditorViewTest, AtTheKeysRunOutTheQuestionAndTheKeptWindowSayWhy)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const QString over = QStringLiteral("The key's session has ended");
    const struct
    {
        const char *name;
        Kept kept;
        unsigned permissions;
        const char *asked; // in the question's words
        const char *foot;  // in the kept window's foot
    } rows[] = {
        {"a refused save", Kept::RefusedSave, View | Update | CopyTo,
         "so the text can no longer be changed. Choose Save to store your changes, or Discard to let them "
         "go.",
         "so the text can no longer be changed. Save your changes, or close the window and choose Discard"},
        {"a text too large to save", Kept::TooLarge, View | Update | Text,
         "Choose Cancel to keep the window open and export the text",
         "so it cannot be saved. Export the text, or close the window and choose Discard"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PinnedClock now;
        const QPointer<DocumentEditorView> editor = editedThroughKey(row.kept, row.permissions, now);
        QString asked;
        ModalDialogHelper keep;
        keep.run([&asked](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                asked = box->text() + QLatin1Char('\n') + box->informativeText();
        });
        answerToKeep(row.kept, keep);
        runOut(now);
        ASSERT_TRUE(keep.waitUntilDone());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(asked.contains(over)) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QLatin1String(row.asked))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(NewSessionOnOpening)) << asked.toStdString();
        const QString shown = statusNotice(editor);
        EXPECT_TRUE(shown.contains(over)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(NewSessionOnOpening)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String(row.foot))) << shown.toStdString();
        EXPECT_EQ(editor->sessionDuration().label()->text(), QStringLiteral("Session Duration [ended]"));
        forgetEdits(editor);
        editor->close();
    }

    // A key that does not let the edits be saved: the question says so, and
    // Discard is all there is.
    PinnedClock now;
    const QPointer<DocumentEditorView> editor =
        openEditor(document(View | CopyFrom, D::JaneId, "<p>x</p>", 120), now.clock());
    typeInto(editor, QStringLiteral(" More."));
    QString asked;
    ModalDialogHelper discard;
    discard
        .run([&asked](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                asked = box->informativeText();
        })
        .pressButton(QDialogButtonBox::Discard);
    runOut(now);
    ASSERT_TRUE(discard.waitUntilDone());
    EXPECT_TRUE(asked.contains(over +
                               QStringLiteral(", and the key does not let your changes be saved. "
                                              "Choose Discard to let them go. ") +
                               NewSessionOnOpening))
        << asked.toStdString();
}

// A revision on display at the key's run-out gives way to the document's
// text, whose edits the window stays for: the history, whose revisions may
// be copied while the key's time runs, cannot be opened again, and nothing
// of the text on display leaves.
TEST_F(DocumentEditorViewTest, ARevisionOnDisplayAtTheKeysRunOutGivesWayToTheKeptEdits)
{
    PinnedClock now;
    const QPointer<DocumentEditorView> editor =
        editedThroughKey(Kept::RefusedSave, View | Update | CopyTo, now);
    const QString edited = editor->getEditor()->toPlainText();
    auto *history = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
    ASSERT_NE(history, nullptr);
    history->toggleViewAction()->trigger();
    ASSERT_NE(editor->getEditor()->toPlainText(), edited);
    {
        ModalDialogHelper keep;
        answerToKeep(Kept::RefusedSave, keep);
        runOut(now);
        ASSERT_TRUE(keep.waitUntilDone());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getEditor()->toPlainText(), edited);
    EXPECT_FALSE(history->isVisible());
    EXPECT_FALSE(history->toggleViewAction()->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("held before"));
    editor->getEditor()->selectAll();
    editor->copyDocumentToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("held before"));
}

// Replies as the server gateway puts them on the service bus; they reach the
// windows and then the managers.
TEST_F(DocumentEditorViewTest, TheManagerOpensRaisesAndClosesEditorsByTheReplies)
{
    ServiceConnector *serviceBus = m_component->getServiceConnector();
    auto reply = [serviceBus](int major, int minor, const std::string &request, const std::string &body) {
        serviceBus->receiveReply(major, minor, request, 0, 0, body);
    };
    const auto budget = m_store.find<vd::Document>(StandInStore::key(D::BudgetDocumentId));
    const auto ideas = m_store.find<vd::Document>(StandInStore::key(D::IdeasDocumentId));
    ASSERT_TRUE(budget && ideas);
    const std::string selectDocument = vd::SelectDocumentRequest().SerializeAsString();

    // Two documents, one of them open: that one is raised, the other opened.
    ASSERT_TRUE(openStored(D::BudgetDocumentId));
    vd::SelectDocumentReply both;
    *both.add_document() = *budget;
    *both.add_document() = *ideas;
    reply(Opcode::SelectDocument, Opcode::OpenDocument, selectDocument, both.SerializeAsString());
    EXPECT_EQ(editors().size(), 2U);
    EXPECT_TRUE(editorOf(D::IdeasDocumentId));

    // Other minors, and a refusal by SQLSTATE, open nothing.
    vd::Document plan = document(View | Update);
    vd::SelectDocumentReply planOnly;
    *planOnly.add_document() = plan;
    reply(Opcode::SelectDocument, Opcode::OpenFolder, selectDocument, planOnly.SerializeAsString());
    vd::SelectDocumentReply refused = planOnly;
    StandInStore::diagnose(*refused.mutable_sql_diag_rec(), StandInStore::ForeignKeyViolation);
    reply(Opcode::SelectDocument, Opcode::OpenDocument, selectDocument, refused.SerializeAsString());
    EXPECT_FALSE(editorOf(D::PlanDocumentId));

    // A key's copy carries the key's permissions; two key rows open nothing.
    const int keyed = D::RichardDocumentIds[D::KeyActive];
    const auto keys = m_store.select<vd::DocumentKey>(
        [keyed](const vd::DocumentKey &k) { return k.document_key_document().document_id() == keyed; });
    ASSERT_FALSE(keys.empty());
    vd::DocumentKey key = keys.front();
    key.mutable_document_key_security_descriptor()->set_permissions(View | CopyTo);
    vd::SelectDocumentKeyReply two;
    *two.add_document_key() = key;
    *two.add_document_key() = key;
    const std::string selectKey = vd::SelectDocumentKeyRequest().SerializeAsString();
    reply(Opcode::SelectDocumentKey, Opcode::OpenDocument, selectKey, two.SerializeAsString());
    EXPECT_FALSE(editorOf(keyed));
    vd::SelectDocumentKeyReply one;
    *one.add_document_key() = key;
    reply(Opcode::SelectDocumentKey, Opcode::OpenDocument, selectKey, one.SerializeAsString());
    DocumentEditorView *keyEditor = editorOf(keyed);
    ASSERT_TRUE(keyEditor);
    EXPECT_TRUE(keyEditor->getEditor()->isReadOnly());
    EXPECT_EQ(keyEditor->getEditor()->textInteractionFlags(), Qt::TextSelectableByMouse);
    EXPECT_EQ(keyEditor->getDocument().document_security_descriptor().permissions(), unsigned(View | CopyTo));
    EXPECT_FALSE(keyEditor->sessionDuration().label()->text().isEmpty());

    // A refused deletion closes nothing; a deletion done closes the editors
    // of that document only.
    const QPointer<DocumentEditorView> budgetEditor = editorOf(D::BudgetDocumentId);
    vd::DeleteDocumentRequest deleted;
    deleted.set_document_id(D::BudgetDocumentId);
    vd::DeleteDocumentReply referenced;
    StandInStore::diagnose(*referenced.mutable_sql_diag_rec(), StandInStore::ForeignKeyViolation);
    vd::DeleteDocumentReply done;
    done.set_return_code(1);
    for (const std::string &refusal : {referenced.SerializeAsString(), std::string()}) {
        reply(Opcode::DeleteDocument, Opcode::Default, deleted.SerializeAsString(), refusal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(budgetEditor.isNull());
    }
    reply(Opcode::DeleteDocument, Opcode::Default, deleted.SerializeAsString(), done.SerializeAsString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(budgetEditor.isNull());
    EXPECT_TRUE(editorOf(D::IdeasDocumentId));
}

// ---- URL attachments ----

// Where the desktop's browser would be asked to open an address.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

QStringList listed(const UrlDockWidget *dock)
{
    QStringList texts;
    for (int row = 0; row < dock->list()->count(); ++row)
        texts << dock->list()->item(row)->text();
    return texts;
}

QListWidgetItem *listedItem(const UrlDockWidget *dock, const QString &text)
{
    const auto found = dock->list()->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found.front() : nullptr;
}

UrlDockWidget *urlDock(DocumentEditorView *editor)
{
    return editor->findChild<UrlDockWidget *>(QStringLiteral("UrlAttachmentsDockWidget"));
}

QToolButton *dockButton(DocumentEditorView *editor, const char *name)
{
    return urlDock(editor)->findChild<QToolButton *>(QLatin1String(name));
}

// A document's name and an address's description come from other users:
// the close question and the description label show them as typed.
TEST_F(DocumentEditorViewTest, NamesAndDescriptionsShowAsTyped)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    for (const QString &typed : MarkupLikeTexts()) {
        SCOPED_TRACE(typed.toStdString());
        vd::Document budget = *m_store.find<vd::Document>(StandInStore::key(D::BudgetDocumentId));
        budget.set_document_name(typed.toStdString());
        m_store.update(budget);
        const QPointer<DocumentEditorView> editor = openStored(D::BudgetDocumentId);
        ASSERT_TRUE(editor);
        typeInto(editor, QStringLiteral(" More."));
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Cancel);
        editor->findChild<QAction *>(QStringLiteral("closeAction"))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_EQ(
            helper.seen()[0].shownText,
            QStringLiteral("Do you want to save changes you made to %1?").arg(outsidetext::Isolated(typed)));
        forgetEdits(editor);
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    UrlDockWidget *dock = urlDock(editor);
    dock->toggleViewAction()->trigger();
    QListWidgetItem *item = dock->list()->item(0);
    ASSERT_TRUE(item);
    auto *label = dock->findChild<QLabel *>(QStringLiteral("urlDescriptionLabel"));
    ASSERT_TRUE(label);
    for (const QString &typed : MarkupLikeTexts()) {
        SCOPED_TRACE(typed.toStdString());
        item->setData(Qt::StatusTipRole, typed);
        emit dock->list()->itemClicked(item);
        EXPECT_EQ(ShownLabelText(*label), typed);
    }
}

// A web page's address and description, of many lines or of one long line,
// show their start in the list, the window's status bar and the description
// label, and say that they go on.
TEST_F(DocumentEditorViewTest, AWebPagesAddressAndDescriptionShowTheirStartWhereverTheyShow)
{
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    UrlDockWidget *dock = urlDock(editor);
    dock->toggleViewAction()->trigger();
    QListWidget *list = dock->list();
    QListWidgetItem *item = list->item(0);
    ASSERT_TRUE(item);
    auto *label = dock->findChild<QLabel *>(QStringLiteral("urlDescriptionLabel"));
    ASSERT_TRUE(label);
    const std::vector<ShownPlace> places = {
        {"the description label",
         [&](const QString &text, qint64 &) {
             item->setData(Qt::StatusTipRole, text);
             emit list->itemClicked(item);
             return ShownLabelText(*label);
         }},
        // The list hands the item's status tip to the window as the pointer
        // enters the item.
        {"the status bar",
         [&](const QString &text, qint64 &took) {
             item->setData(Qt::StatusTipRole, text);
             QElapsedTimer clock;
             clock.start();
             QStatusTipEvent tip(item->statusTip());
             QApplication::sendEvent(list, &tip);
             took = clock.elapsed();
             return editor->statusBar()->currentMessage();
         }},
        {"the address in the list",
         [&](const QString &text, qint64 &) {
             item->setText(text);
             const auto *delegate = qobject_cast<QStyledItemDelegate *>(list->itemDelegate());
             return delegate->displayText(item->data(Qt::DisplayRole), QLocale());
         },
         outsidetext::MaxRowLines},
    };
    ExpectEachPlaceShowsTheStart(places, 10000);
    forgetEdits(editor);
}

// A name whose marks would close its isolate early and turn what follows
// shows without them, in the title and in both docks' titles alike.
TEST_F(DocumentEditorViewTest, AHostileNameTurnsNeitherTheTitleNorTheDockTitles)
{
    vd::Document hostile = document(View | Update);
    hostile.set_document_name("Plan\xE2\x81\xA9\xE2\x80\xAE");
    DocumentEditorView *editor = openEditor(hostile);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("\u2068Plan\u2069 [127.0.0.1]"));
    for (const char *name : {"UrlAttachmentsDockWidget", "RevisionHistoryDockWidget"}) {
        SCOPED_TRACE(name);
        auto *dock = editor->findChild<QDockWidget *>(QString::fromLatin1(name));
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->windowTitle().endsWith(QStringLiteral(" \u2068Plan\u2069")))
            << dock->windowTitle().toStdString();
    }
}

TEST_F(DocumentEditorViewTest, TheUrlDockListsTheServersAddressesEachTimeItShows)
{
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    UrlDockWidget *dock = urlDock(editor);
    ASSERT_TRUE(dock);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_TRUE(dock->windowTitle().endsWith(QStringLiteral(" \u2068Plan\u2069")));
    dock->toggleViewAction()->trigger();
    ASSERT_TRUE(dock->isVisible());
    const QStringList expected{"https://intranet.example.org/budget", "https://www.example.com/plan"};
    EXPECT_EQ(listed(dock), expected);

    // Hidden and shown again: merged, not doubled.
    dock->toggleViewAction()->trigger();
    dock->toggleViewAction()->trigger();
    EXPECT_EQ(listed(dock), expected);
    EXPECT_EQ(sent<vd::SelectDocumentWebpageRequest>(StandInOperations::SelectDocumentWebpage).size(), 2U);
    EXPECT_EQ(sent<vd::SelectDocumentWebpageRequest>(StandInOperations::SelectDocumentWebpage)
                  .front()
                  .document_webpage_document_id(),
              D::PlanDocumentId);

    QListWidgetItem *plan = listedItem(dock, expected[1]);
    ASSERT_TRUE(plan);
    dock->list()->setCurrentItem(plan);
    emit dock->list()->itemClicked(plan);
    EXPECT_EQ(dock->shownDescription(), QStringLiteral("Project plan template"));

    // Load opens the selected https address with the desktop's browser.
    UrlOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener, "open");
    dockButton(editor, "loadUrlButton")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl(expected[1])});
    // Anything else is never opened.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opener, "open");
    editor->loadUrl(Url(QStringLiteral("http://example.com/")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(opener.opened.size(), 1);
}

TEST_F(DocumentEditorViewTest, AddedAddressesAreListedOnlyWhenTheServerTookThem)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    UrlDockWidget *dock = urlDock(editor);
    dock->toggleViewAction()->trigger();
    // `told`: the failure box that follows the dialog, answered.
    auto addThroughDialog = [&](const QString &address, const QString &description, bool told = false) {
        ModalDialogHelper helper;
        helper
            .run(
                [address, description](QWidget *modal) {
                    auto *url = modal->findChild<QLineEdit *>(QStringLiteral("urlLineEdit"));
                    url->clear();
                    QTest::keyClicks(url, address);
                    QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("descriptionLineEdit")),
                                     description);
                },
                QStringLiteral("type ") + address)
            .pressButton(QStringLiteral("OK"));
        if (told)
            helper.pressButton(QDialogButtonBox::Ok);
        dockButton(editor, "addUrlButton")->click();
        EXPECT_TRUE(helper.waitUntilDone());
    };
    const QString added = QStringLiteral("https://docs.example.net/notes");
    addThroughDialog(added, QStringLiteral("Meeting notes"));
    // The same address again: the server refuses it, which is told.
    addThroughDialog(added, QStringLiteral("Meeting notes"), true);
    const auto inserts = sent<vd::InsertDocumentWebpageRequest>(StandInOperations::InsertDocumentWebpage);
    ASSERT_EQ(inserts.size(), 2U);
    const vd::DocumentWebpage &page = inserts[0].document_webpage();
    EXPECT_EQ(page.document_webpage_document_id(), D::PlanDocumentId);
    EXPECT_EQ(page.document_webpage_url(), added.toStdString());
    EXPECT_EQ(page.document_webpage_url_hash(), HashUrl(added.toStdString()));
    EXPECT_EQ(page.document_webpage_description(), "Meeting notes");
    EXPECT_EQ(listed(dock).count(added), 1);
    EXPECT_EQ(m_store.select<vd::DocumentWebpage>(nullptr).size(), D::planWebpages().size() + 1);

    // Drops: a drag with one http link among https ones is refused whole;
    // two https links are added one by one.
    QMimeData mixed;
    mixed.setUrls(
        {QUrl(QStringLiteral("https://a.example.com/")), QUrl(QStringLiteral("http://b.example.com/"))});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &mixed, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dock, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QMimeData secure;
    secure.setUrls(
        {QUrl(QStringLiteral("https://a.example.com/")), QUrl(QStringLiteral("https://c.example.com/"))});
    QDragEnterEvent taken(QPoint(5, 5), Qt::CopyAction, &secure, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dock, &taken);
    EXPECT_TRUE(taken.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &secure, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dock, &drop);
    EXPECT_EQ(sent<vd::InsertDocumentWebpageRequest>(StandInOperations::InsertDocumentWebpage).size(), 4U);
    EXPECT_TRUE(listedItem(dock, QStringLiteral("https://a.example.com/")));
    EXPECT_TRUE(listedItem(dock, QStringLiteral("https://c.example.com/")));

    // A refused insert is told and lists nothing.
    m_server.refuse(StandInOperations::InsertDocumentWebpage, StandInOperations::DatabaseExecuteStatement, 2);
    addThroughDialog(QStringLiteral("https://refused.example.com/"), QString(), true);
    EXPECT_FALSE(listedItem(dock, QStringLiteral("https://refused.example.com/")));
}

TEST_F(DocumentEditorViewTest, DescriptionsAndRemovalsChangeTheListOnlyWhenTheServerTookThem)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    UrlDockWidget *dock = urlDock(editor);
    dock->toggleViewAction()->trigger();
    const QString address = QStringLiteral("https://www.example.com/plan");
    QListWidgetItem *item = listedItem(dock, address);
    ASSERT_TRUE(item);

    const struct
    {
        const char *name;
        QString typed;
        bool sent;
    } edits[] = {{"255 characters", QString(255, QLatin1Char('x')), true},
                 {"256 characters", QString(256, QLatin1Char('y')), false},
                 {"empty", QString(), false}};
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::size_t before =
            sent<vd::UpdateDocumentWebpageRequest>(StandInOperations::UpdateDocumentWebpage).size();
        dock->list()->clearSelection();
        item->setSelected(true);
        ModalDialogHelper helper;
        const QString typed = edit.typed;
        helper
            .run([typed](QWidget *modal) { qobject_cast<QInputDialog *>(modal)->setTextValue(typed); },
                 QStringLiteral("type the description"))
            .pressButton(QStringLiteral("OK"));
        dockButton(editor, "editUrlButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        const auto updates = sent<vd::UpdateDocumentWebpageRequest>(StandInOperations::UpdateDocumentWebpage);
        EXPECT_EQ(updates.size() - before, edit.sent ? 1U : 0U);
        if (edit.sent) {
            EXPECT_EQ(updates.back().document_webpage().document_webpage_description(),
                      edit.typed.toStdString());
            EXPECT_FALSE(updates.back().document_webpage().has_document_webpage_url());
        }
        EXPECT_EQ(UrlListWidget::urlOf(item).getDescription(), QString(255, QLatin1Char('x')));
    }
    EXPECT_EQ(
        m_store.find<vd::DocumentWebpage>(StandInStore::key(D::PlanDocumentId, 0, D::planWebpages()[0].hash))
            ->document_webpage_url(),
        address.toStdString());

    // Remove asks; Cancel keeps the item and sends nothing, OK removes it.
    const struct
    {
        QDialogButtonBox::StandardButton answer;
        std::size_t deletes;
        bool listed;
    } removals[] = {{QDialogButtonBox::Cancel, 0, true}, {QDialogButtonBox::Ok, 1, false}};
    for (const auto &removal : removals) {
        SCOPED_TRACE(removal.deletes);
        dock->list()->clearSelection();
        listedItem(dock, address)->setSelected(true);
        ModalDialogHelper helper;
        helper.pressButton(removal.answer);
        dockButton(editor, "removeUrlButton")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(sent<vd::DeleteDocumentWebpageRequest>(StandInOperations::DeleteDocumentWebpage).size(),
                  removal.deletes);
        EXPECT_EQ(listedItem(dock, address) != nullptr, removal.listed);
    }
    const auto deleted = sent<vd::DeleteDocumentWebpageRequest>(StandInOperations::DeleteDocumentWebpage);
    EXPECT_EQ(deleted[0].document_webpage_user_id(), D::JaneId);
    EXPECT_EQ(deleted[0].document_webpage_url_hash(), D::planWebpages()[0].hash);
}

TEST_F(DocumentEditorViewTest, AnotherUsersDocumentsAddressesCanOnlyBeOpened)
{
    vd::Document theirs = document(View | Update, D::RichardId);
    DocumentEditorView *editor = openEditor(theirs);
    UrlDockWidget *dock = urlDock(editor);
    dock->toggleViewAction()->trigger();
    // Jane's plan carries the attachments the stand-in lists for its id.
    EXPECT_EQ(listed(dock).size(), int(D::planWebpages().size()));
    EXPECT_TRUE(dockButton(editor, "loadUrlButton")->isEnabled());
    for (const char *name : {"addUrlButton", "editUrlButton", "removeUrlButton", "closeUrlsButton"})
        EXPECT_FALSE(dockButton(editor, name)->isEnabled()) << name;
    EXPECT_FALSE(dock->acceptDrops());
}

TEST_F(DocumentEditorViewTest, APasswordInAnAddressIsNeverShown)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    vd::DocumentWebpage page;
    const std::string address = "https://jane:secret@files.example.com/report";
    page.set_document_webpage_document_id(D::PlanDocumentId);
    page.set_document_webpage_url(address);
    page.set_document_webpage_url_hash(HashUrl(address));
    page.set_document_webpage_description("Report");
    ASSERT_TRUE(m_store.insert(page).done());
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    UrlDockWidget *dock = urlDock(editor);
    dock->toggleViewAction()->trigger();
    QListWidgetItem *item = listedItem(dock, QStringLiteral("https://jane@files.example.com/report"));
    ASSERT_TRUE(item);
    dock->list()->clearSelection();
    item->setSelected(true);
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    dockButton(editor, "removeUrlButton")->click();
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    for (const ModalDialogHelper::Seen &seen : helper.seen())
        EXPECT_FALSE((seen.title + seen.text).contains(QStringLiteral("secret")));
    // The request still names the address the server holds.
    const auto deleted = sent<vd::DeleteDocumentWebpageRequest>(StandInOperations::DeleteDocumentWebpage);
    ASSERT_EQ(deleted.size(), 1U);
    EXPECT_EQ(deleted[0].document_webpage_url_hash(), HashUrl(address));
    EXPECT_FALSE(listedItem(dock, QStringLiteral("https://jane@files.example.com/report")));
}

// ---- Revision history ----

QStringList listedRevisions(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

TEST_F(DocumentEditorViewTest, TheRevisionHistoryShowsRevisionsReadOnlyAndClosingRestoresTheDocument)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const ScopedTimeZone berlin("Europe/Berlin");
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    QApplication::setActiveWindow(editor);
    typeInto(editor, QStringLiteral(" Unsaved edit."));
    auto *dock = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
    auto *list = qobject_cast<QListWidget *>(dock->widget());
    ASSERT_TRUE(list);
    const WindowHarness harness(editor);
    const QStringList actions{"saveAction", "copyAction",  "selectAllAction",
                              "findAction", "pasteAction", "printAction"};

    dock->toggleViewAction()->trigger();
    ASSERT_TRUE(dock->isVisible());
    // The start times in local (Berlin summer) time, the text as sent kept.
    EXPECT_EQ(listedRevisions(list),
              (QStringList{QStringLiteral("\u2068Plan\u2069 revised 2024-04-01 11:30:00"),
                           QStringLiteral("\u2068Plan\u2069 revised 2024-04-15 16:00:00"),
                           QStringLiteral("\u2068Plan\u2069 revised 2024-05-02 18:45:00")}));
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->item(row)->data(Qt::UserRole).toString(),
                  QString::fromStdString(D::planRevisionTimes()[row]));
    EXPECT_TRUE(editor->getEditor()->isReadOnly());
    EXPECT_TRUE(editor->getEditor()->toPlainText().isEmpty());
    harness.expectEnabled(actions, {false, true, true, true, false, false});

    emit list->itemClicked(list->item(0));
    const auto asked = sent<vd::SelectDocumentRequest>(StandInOperations::SelectDocument);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().sys_period().from(), D::planRevisionTimes()[0]);
    EXPECT_EQ(asked.back().sys_period().to(), D::planRevisionTimes()[0]);
    EXPECT_EQ(editor->getEditor()->toPlainText(), QStringLiteral("First draft of the plan."));

    // Closing the history brings back the edited text and its permissions.
    dock->toggleViewAction()->trigger();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(editor->getEditor()->toPlainText().endsWith(QStringLiteral("Unsaved edit.")));
    EXPECT_TRUE(editor->getEditor()->document()->isModified());
    EXPECT_FALSE(editor->getEditor()->isReadOnly());
    harness.expectEnabled(actions, {true, true, true, true, true, true});

    // Opened again: listed afresh, nothing shown until a click.
    dock->toggleViewAction()->trigger();
    EXPECT_EQ(list->count(), 3);
    EXPECT_TRUE(editor->getEditor()->toPlainText().isEmpty());
    dock->toggleViewAction()->trigger();
}

TEST_F(DocumentEditorViewTest, UnsavedEditsAreAskedForAlsoWhileARevisionIsShown)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    const QPointer<DocumentEditorView> editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    typeInto(editor, QStringLiteral(" Unsaved edit."));
    auto *dock = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
    dock->toggleViewAction()->trigger();
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Cancel);
    editor->findChild<QAction *>(QStringLiteral("closeAction"))->trigger();
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(helper.seen().size(), 1);
    EXPECT_EQ(helper.seen()[0].text,
              QStringLiteral("Do you want to save changes you made to \u2068Plan\u2069?"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor);
}

TEST_F(DocumentEditorViewTest, ARevisionListArrivingInAnInactiveWindowListsNothing)
{
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    QApplication::setActiveWindow(m_console);
    auto *dock = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
    dock->toggleViewAction()->trigger();
    EXPECT_EQ(qobject_cast<QListWidget *>(dock->widget())->count(), 0);
}

// A revision clicked while another is shown: the look-up that fails leaves
// neither the other revision's text nor a chosen revision behind, in every
// way the server can fail it; the next click shows the revision.
TEST_F(DocumentEditorViewTest, ARevisionLookUpThatFailsLeavesNoOtherRevisionShown)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    QApplication::setActiveWindow(editor);
    auto *dock = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
    auto *list = qobject_cast<QListWidget *>(dock->widget());
    ASSERT_TRUE(list);
    dock->toggleViewAction()->trigger();
    ASSERT_EQ(list->count(), 3);
    const auto click = [list](int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    };
    const QString first = QStringLiteral("First draft of the plan.");
    for (const ServerFailure &failure : ListingFailures()) {
        SCOPED_TRACE(failure.name);
        click(0);
        ASSERT_EQ(editor->getEditor()->toPlainText(), first);
        ASSERT_EQ(list->currentRow(), 0);
        failure.failNext(m_server, StandInOperations::SelectDocument);
        ModalDialogHelper helper;
        helper
            .run([editor](QWidget *) {
                // While the failure is told, nothing of the other revision shows.
                EXPECT_TRUE(editor->getEditor()->toPlainText().isEmpty());
            })
            .pressButton(QDialogButtonBox::Ok);
        click(1);
        ASSERT_TRUE(helper.waitUntilDone());
        // One box, seen by both steps.
        ASSERT_EQ(helper.seen().size(), 2);
        EXPECT_TRUE(helper.seen().back().text.contains(QString::fromLatin1(failure.told)))
            << helper.seen().back().text.toStdString();
        EXPECT_TRUE(editor->getEditor()->toPlainText().isEmpty());
        EXPECT_EQ(list->currentItem(), nullptr);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        recoverFrom(failure);
    }
    click(1);
    EXPECT_FALSE(editor->getEditor()->toPlainText().isEmpty());
    EXPECT_NE(editor->getEditor()->toPlainText(), first);
    EXPECT_EQ(list->currentRow(), 1);
    dock->toggleViewAction()->trigger();
}

// How a request of the editor's docks is given.
enum class DockGesture
{
    ShowAddresses,   // the address dock shown
    AddAddress,      // an address added through its dialog
    DescribeAddress, // the selected address described anew
    RemoveAddress,   // the selected address removed
    ShowRevisions,   // the revision history opened
    ShowRevision,    // the first revision clicked
};

// The editor's address and revision requests, in the order they run.
struct DockSite
{
    std::int32_t major;
    std::int32_t minor;
    DockGesture gesture;
    bool listing;
};

const DockSite DockSites[] = {
    {Opcode::SelectDocumentWebpage, Opcode::Default, DockGesture::ShowAddresses, true},
    {Opcode::InsertDocumentWebpage, Opcode::Default, DockGesture::AddAddress, false},
    {Opcode::UpdateDocumentWebpage, Opcode::Default, DockGesture::DescribeAddress, false},
    {Opcode::DeleteDocumentWebpage, Opcode::Default, DockGesture::RemoveAddress, false},
    {Opcode::SelectDocument, Opcode::SelectRevisions, DockGesture::ShowRevisions, true},
    {Opcode::SelectDocument, Opcode::SelectRevision, DockGesture::ShowRevision, true},
};

// Every address and revision request of the editor over every way the server
// can fail it: told in words, what the docks and the editor show stays as it
// was, and the same request given again is done.
TEST_F(DocumentEditorViewTest, AnAddressOrRevisionRequestThatFailsIsToldAndShowsNothingNew)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    DocumentEditorView *editor = openStored(D::PlanDocumentId);
    ASSERT_TRUE(editor);
    QApplication::setActiveWindow(editor);
    UrlDockWidget *dock = urlDock(editor);
    auto *history = editor->findChild<QDockWidget *>(QStringLiteral("RevisionHistoryDockWidget"));
    ASSERT_TRUE(history);
    auto *revisions = qobject_cast<QListWidget *>(history->widget());
    ASSERT_TRUE(revisions);
    const QString added = QStringLiteral("https://docs.example.net/notes");
    const QString plan = QStringLiteral("https://www.example.com/plan");
    // What the window shows of the addresses, revisions and text.
    const auto shown = [&] {
        QStringList all = listed(dock);
        for (int row = 0; row < dock->list()->count(); ++row)
            all << UrlListWidget::urlOf(dock->list()->item(row)).getDescription();
        return all << listedRevisions(revisions) << editor->getEditor()->toPlainText();
    };
    const auto select = [&](const QString &address) {
        dock->list()->clearSelection();
        if (QListWidgetItem *item = listedItem(dock, address))
            item->setSelected(true);
    };
    const auto give = [&](const DockSite &site, ModalDialogHelper &helper) {
        switch (site.gesture) {
        case DockGesture::ShowAddresses:
            if (dock->isVisible())
                dock->toggleViewAction()->trigger();
            break;
        case DockGesture::AddAddress:
            helper
                .run([&](QWidget *modal) {
                    auto *url = modal->findChild<QLineEdit *>(QStringLiteral("urlLineEdit"));
                    url->clear();
                    QTest::keyClicks(url, added);
                })
                .pressButton(QStringLiteral("OK"));
            break;
        case DockGesture::DescribeAddress:
            select(plan);
            helper
                .run([](QWidget *modal) {
                    qobject_cast<QInputDialog *>(modal)->setTextValue(QStringLiteral("The plan"));
                })
                .pressButton(QStringLiteral("OK"));
            break;
        case DockGesture::RemoveAddress:
            select(plan);
            helper.pressButton(QDialogButtonBox::Ok);
            break;
        case DockGesture::ShowRevisions:
            if (history->isVisible())
                history->toggleViewAction()->trigger();
            break;
        case DockGesture::ShowRevision:
            break;
        }
    };
    const auto trigger = [&](const DockSite &site) {
        QApplication::setActiveWindow(editor);
        switch (site.gesture) {
        case DockGesture::ShowAddresses:
            dock->toggleViewAction()->trigger();
            break;
        case DockGesture::AddAddress:
            dockButton(editor, "addUrlButton")->click();
            break;
        case DockGesture::DescribeAddress:
            dockButton(editor, "editUrlButton")->click();
            break;
        case DockGesture::RemoveAddress:
            dockButton(editor, "removeUrlButton")->click();
            break;
        case DockGesture::ShowRevisions:
            history->toggleViewAction()->trigger();
            break;
        case DockGesture::ShowRevision:
            emit revisions->itemClicked(revisions->item(0));
            break;
        }
    };
    dock->toggleViewAction()->trigger();
    ASSERT_TRUE(listedItem(dock, plan));
    for (const DockSite &site : DockSites) {
        SCOPED_TRACE(std::to_string(site.major) + ", " + std::to_string(site.minor));
        const QStringList before = shown();
        for (const ServerFailure &failure : ServerFailures()) {
            // An empty reply is an empty listing; the insert has no reply
            // message, so its error pair alone can fail it.
            const std::string kind = failure.name;
            if ((failure.needsReturnCode && site.listing) ||
                (site.gesture == DockGesture::AddAddress && kind != "no reply" && kind != "failure kind"))
                continue;
            SCOPED_TRACE(failure.name);
            ModalDialogHelper helper;
            give(site, helper);
            failure.failNext(m_server, site.major);
            helper.pressButton(QDialogButtonBox::Ok);
            trigger(site);
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_FALSE(helper.seen().isEmpty());
            EXPECT_TRUE(helper.seen().back().text.contains(QString::fromLatin1(failure.told)))
                << helper.seen().back().text.toStdString();
            if (site.gesture == DockGesture::ShowRevisions) {
                EXPECT_EQ(revisions->count(), 0);
            } else {
                EXPECT_EQ(shown(), before);
            }
            recoverFrom(failure);
        }
        ModalDialogHelper helper;
        give(site, helper);
        trigger(site);
        ASSERT_TRUE(helper.waitUntilDone());
        switch (site.gesture) {
        case DockGesture::ShowAddresses:
            EXPECT_EQ(shown(), before);
            break;
        case DockGesture::AddAddress:
            EXPECT_TRUE(listedItem(dock, added));
            break;
        case DockGesture::DescribeAddress:
            EXPECT_EQ(UrlListWidget::urlOf(listedItem(dock, plan)).getDescription(),
                      QStringLiteral("The plan"));
            break;
        case DockGesture::RemoveAddress:
            EXPECT_FALSE(listedItem(dock, plan));
            break;
        case DockGesture::ShowRevisions:
            EXPECT_EQ(revisions->count(), 3);
            break;
        case DockGesture::ShowRevision:
            EXPECT_EQ(editor->getEditor()->toPlainText(), QStringLiteral("First draft of the plan."));
            break;
        }
    }
}

} // namespace

#include "documenteditorviewtest.moc"
#include "gui/rules/outsidetext.h"
