// The audit signals of the text widgets: the length each one carries for
// copy, cut, paste, export, print and print preview; exports read back from
// the written files; a failed export that is reported and not audited.
#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QXmlStreamReader>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lib/settings.h"
#include "core/lib/settingskeys.h"
#include "editortestfixture.h"
#include "gui/text/letterfaces.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/printbudget.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "support/client/addressspacelimit.h"
#include "support/client/filesizelimit.h"
#include "support/hostilehtml.h"
#include "support/liveheap.h"
#include "support/modaldialoghelper.h"
#include "support/pdffile.h"
#include "support/roadtimes.h"
#include "support/watchdog.h"
#include "support/writtenhtml.h"

namespace {

// Three characters outside the basic multilingual plane: six UTF-16 units.
const QString ThreeFaces = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82");

enum class Action
{
    Copy,
    Cut,
    Paste,
    ExportToTextFile,
    ExportToPdfFile,
    Print,
    PrintPreview
};

// Every audit signal of the editor, each with what it carried.
class AuditSpies
{
public:
    explicit AuditSpies(DocumentEditor *editor)
        : m_copy(editor, &AbstractTextReader::copyBytesToClipboard)
        , m_cut(editor, &AbstractTextEditor::cutBytesToClipboard)
        , m_paste(editor, &AbstractTextEditor::pasteBytesFromClipboard)
        , m_text(editor, &AbstractTextReader::exportBytesToTextFile)
        , m_pdf(editor, &AbstractTextReader::exportBytesToPdfFile)
        , m_print(editor, &AbstractTextReader::printBytes)
    {
    }

    // What the one signal of `action` carried; every other signal must be silent.
    std::vector<unsigned int> only(Action action)
    {
        std::vector<unsigned int> carried;
        const std::pair<Action, QSignalSpy *> spies[] = {
            {Action::Copy, &m_copy},           {Action::Cut, &m_cut},
            {Action::Paste, &m_paste},         {Action::ExportToTextFile, &m_text},
            {Action::ExportToPdfFile, &m_pdf}, {Action::Print, &m_print}};
        const Action expected = action == Action::PrintPreview ? Action::Print : action;
        for (const auto &[kind, spy] : spies) {
            if (kind != expected) {
                EXPECT_EQ(spy->count(), 0) << "a further audit signal";
                continue;
            }
            for (const QList<QVariant> &arguments : *spy)
                carried.push_back(arguments.at(0).toUInt());
        }
        return carried;
    }

private:
    QSignalSpy m_copy;
    QSignalSpy m_cut;
    QSignalSpy m_paste;
    QSignalSpy m_text;
    QSignalSpy m_pdf;
    QSignalSpy m_print;
};

// A widget that shows a body, named for the trace.
struct ShownIn
{
    const char *name;
    AbstractTextReader *widget;
};

// `body` in a selectable reader and in the editor.
std::vector<ShownIn> showInBoth(TextReader &reader, DocumentEditor *editor,
                                const outsidehtml::AdmittedHtml &body)
{
    reader.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    reader.setHtml(body);
    editor->showBody(body);
    return {{"reader", &reader}, {"editor", editor}};
}

// Prints to a PDF file as a user would in the print dialog: the file printer,
// a file name, optionally the selection range, then OK.
void answerPrintDialog(ModalDialogHelper &helper, const QString &path, bool selectionOnly)
{
    helper.run(
        [path, selectionOnly](QWidget *modal) {
            ASSERT_NE(qobject_cast<QPrintDialog *>(modal), nullptr);
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("Print Dialog"));
            auto *fileName = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
            ASSERT_NE(fileName, nullptr);
            fileName->setText(path);
            if (selectionOnly) {
                auto *selection = modal->findChild<QRadioButton *>(QStringLiteral("printSelection"));
                ASSERT_NE(selection, nullptr);
                EXPECT_TRUE(selection->isEnabled());
                selection->setChecked(true);
            }
            auto *buttons = modal->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Ok)->click();
        },
        QStringLiteral("print to ") + path);
}

// Presses Print in the preview; its print dialog is the next modal.
void pressPreviewPrint(QWidget *modal)
{
    ASSERT_NE(qobject_cast<QPrintPreviewDialog *>(modal), nullptr);
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : modal->findChildren<QAction *>()) {
        if (action->text() == text) {
            QTimer::singleShot(0, action, &QAction::trigger);
            return;
        }
    }
    ADD_FAILURE() << "the preview has no Print button";
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names `path` in the file or print dialog and accepts it from the loop, so
// that the dialog's question whether to replace a file can be answered;
// `beforeAccepting` runs just before.
void nameTheFile(
    ModalDialogHelper &helper, const QString &path, const std::function<void()> &beforeAccepting = [] {})
{
    helper.run(
        [path, beforeAccepting](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                // Typed as a whole path: selectFile() leaves the name box
                // alone once it has the focus, which depends on timing.
                auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(path);
                beforeAccepting();
                QTimer::singleShot(0, files, [files] { static_cast<QDialog *>(files)->accept(); });
                return;
            }
            auto *fileName = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
            ASSERT_NE(fileName, nullptr);
            fileName->setText(path);
            beforeAccepting();
            QAbstractButton *ok = modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            QTimer::singleShot(0, ok, &QAbstractButton::click);
        },
        QStringLiteral("name the file ") + path,
        [](QWidget *modal) {
            return qobject_cast<QFileDialog *>(modal) ||
                   modal->findChild<QLineEdit *>(QStringLiteral("filename")) != nullptr;
        });
}

// Closes the print preview once it is the modal again.
void closeThePreview(ModalDialogHelper &helper)
{
    helper.run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); },
               QStringLiteral("close the preview"),
               [](QWidget *modal) { return qobject_cast<QPrintPreviewDialog *>(modal) != nullptr; });
}

class TextAuditTest : public EditorTest
{
protected:
    QString pathOf(const QString &name) const { return m_folder.filePath(name); }

    // Starts one of the roads that write a file; its dialogs are answered
    // by a helper the test made.
    void start(Action action)
    {
        switch (action) {
        case Action::ExportToTextFile:
            m_editor->exportToTextFile(QString());
            break;
        case Action::ExportToPdfFile:
            m_editor->exportToPdfFile(QString());
            break;
        case Action::Print:
            m_editor->print(QString());
            break;
        case Action::PrintPreview:
            m_editor->printPreview(QString());
            break;
        default:
            ADD_FAILURE() << "no road that writes a file";
            break;
        }
    }

    // Runs the action as the window's action would, answering its dialog.
    void perform(Action action, const QString &file)
    {
        ModalDialogHelper helper;
        switch (action) {
        case Action::Copy:
            m_editor->copyToClipboard();
            return;
        case Action::Cut:
            m_editor->cutToClipboard();
            return;
        case Action::Paste:
            m_editor->pasteFromClipboard();
            return;
        case Action::ExportToTextFile:
            chooseFile(helper, file);
            m_editor->exportToTextFile(QString());
            break;
        case Action::ExportToPdfFile:
            chooseFile(helper, file);
            m_editor->exportToPdfFile(QString());
            break;
        case Action::Print:
            answerPrintDialog(helper, file, false);
            m_editor->print(QString());
            break;
        case Action::PrintPreview:
            // The user prints from the preview, which then closes.
            helper.run(pressPreviewPrint, QStringLiteral("press Print"));
            answerPrintDialog(helper, file, false);
            m_editor->printPreview(QString());
            break;
        }
        EXPECT_TRUE(helper.waitUntilDone());
    }

    QTemporaryDir m_folder;
};

} // namespace

// Every road asks the window's judgement before it hands the text out: a
// road the judge refuses copies, cuts, writes and prints nothing, runs no
// dialog and audits nothing, whatever the window's actions show; let go,
// the same road hands the text out with its audit. A preview opened while
// printing was allowed prints nothing once the judgement has changed.
TEST_F(TextAuditTest, EveryRoadAsksTheWindowsJudgementFirst)
{
    using Road = AbstractTextReader::Road;
    const QString held = QStringLiteral("held before");
    const struct
    {
        const char *name;
        Road road;
        Action action;
        // Drives the road where the judge refuses it: no dialog may show.
        std::function<void(DocumentEditor *)> refused;
    } cases[] = {
        {"Copy", Road::Clipboard, Action::Copy, [](DocumentEditor *e) { e->copyToClipboard(); }},
        {"the copy key", Road::Clipboard, Action::Copy,
         [](DocumentEditor *e) { QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier); }},
        {"Cut", Road::Clipboard, Action::Cut, [](DocumentEditor *e) { e->cutToClipboard(); }},
        {"the cut key", Road::Clipboard, Action::Cut,
         [](DocumentEditor *e) { QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier); }},
        {"Export to Text File", Road::TextFile, Action::ExportToTextFile,
         [](DocumentEditor *e) { e->exportToTextFile(QString()); }},
        {"Export to PDF File", Road::PdfFile, Action::ExportToPdfFile,
         [](DocumentEditor *e) { e->exportToPdfFile(QString()); }},
        {"Print", Road::Printer, Action::Print, [](DocumentEditor *e) { e->print(QString()); }},
        {"Print Preview", Road::Printer, Action::PrintPreview,
         [](DocumentEditor *e) { e->printPreview(QString()); }},
    };
    int fileNumber = 0;
    for (const auto &c : cases) {
        for (const bool letGo : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (letGo ? ", let go" : ", refused"));
            setText(QStringLiteral("Quarterly report"));
            select(0, 9);
            QApplication::clipboard()->setText(held);
            const Road road = c.road;
            m_editor->judgeLeavingBy([road, letGo](Road asked) { return letGo || asked != road; });
            const QString file =
                pathOf(QStringLiteral("judged%1.%2")
                           .arg(++fileNumber)
                           .arg(c.road == Road::TextFile ? QStringLiteral("txt") : QStringLiteral("pdf")));
            AuditSpies spies(m_editor);
            if (letGo) {
                perform(c.action, file);
            } else {
                // A dialog that shows up fails the test.
                ModalDialogHelper none(2000);
                c.refused(m_editor);
            }
            EXPECT_EQ(spies.only(c.action).size(), letGo ? 1U : 0U);
            const bool toClipboard = c.road == Road::Clipboard;
            EXPECT_EQ(QApplication::clipboard()->text() != held, letGo && toClipboard);
            EXPECT_EQ(text() == QStringLiteral("Quarterly report"), !letGo || c.action != Action::Cut);
            EXPECT_EQ(QFile::exists(file), letGo && !toClipboard);
        }
    }

    setText(QStringLiteral("Quarterly report"));
    bool printing = true;
    m_editor->judgeLeavingBy([&printing](Road asked) { return asked != Road::Printer || printing; });
    AuditSpies spies(m_editor);
    ModalDialogHelper helper;
    helper.run(
        [&printing](QWidget *modal) {
            printing = false;
            pressPreviewPrint(modal);
        },
        QStringLiteral("press Print once printing is refused"));
    closeThePreview(helper);
    m_editor->printPreview(QString());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(spies.only(Action::PrintPreview).empty());
    m_editor->judgeLeavingBy(nullptr);
}

// The count is the text's length in UTF-16 units, a paragraph break one unit;
// print always counts the whole text, also when a selection is there.
TEST_F(TextAuditTest, EachActionCarriesTheLengthOfItsText)
{
    const struct
    {
        const char *name;
        QString text;
        int from;
        int to; // -1: no selection
        QString clipboard;
        Action action;
        std::vector<unsigned int> expected;
    } cases[] = {
        {"copy of an ASCII word", QStringLiteral("hello world"), 0, 5, {}, Action::Copy, {5}},
        {"copy of three paragraphs", QStringLiteral("ab\ncd\nef"), 0, 8, {}, Action::Copy, {8}},
        {"copy outside the BMP", ThreeFaces, 0, 6, {}, Action::Copy, {6}},
        {"copy without a selection", QStringLiteral("hello"), 2, -1, {}, Action::Copy, {}},
        {"cut of three paragraphs", QStringLiteral("ab\ncd\nef"), 0, 8, {}, Action::Cut, {8}},
        {"cut without a selection", QStringLiteral("hello"), 2, -1, {}, Action::Cut, {}},
        {"paste of two paragraphs", QStringLiteral("x"), 1, -1, QStringLiteral("pq\nrs"), Action::Paste, {5}},
        {"paste outside the BMP", QStringLiteral("x"), 1, -1, ThreeFaces, Action::Paste, {6}},
        {"paste of an empty clipboard", QStringLiteral("x"), 1, -1, {}, Action::Paste, {}},
        {"text export of paragraphs", QStringLiteral("ab\ncd\nef"), 0, -1, {}, Action::ExportToTextFile, {8}},
        {"PDF export outside the BMP", ThreeFaces, 0, -1, {}, Action::ExportToPdfFile, {6}},
        {"print of the whole text", QStringLiteral("ab\ncd\nef"), 0, -1, {}, Action::Print, {8}},
        {"print with a selection", QStringLiteral("ab\ncd\nef"), 3, 5, {}, Action::Print, {8}},
        {"print from the preview", QStringLiteral("ab\ncd"), 0, -1, {}, Action::PrintPreview, {5}},
    };
    int fileNumber = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        select(c.from, c.to);
        if (c.clipboard.isEmpty())
            QApplication::clipboard()->clear();
        else
            QApplication::clipboard()->setText(c.clipboard);
        AuditSpies spies(m_editor);
        perform(c.action, pathOf(QStringLiteral("out%1.%2")
                                     .arg(++fileNumber)
                                     .arg(c.action == Action::ExportToTextFile ? "txt" : "pdf")));
        EXPECT_EQ(spies.only(c.action), c.expected);
    }
}

TEST_F(TextAuditTest, CopyCutAndPasteMoveTheText)
{
    setText(QStringLiteral("ab\ncd"));
    select(0, 5);
    m_editor->copyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab\ncd"));
    select(3, 5);
    m_editor->cutToClipboard();
    EXPECT_EQ(text(), QStringLiteral("ab\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("cd"));
    select(0);
    m_editor->pasteFromClipboard();
    EXPECT_EQ(text(), QStringLiteral("cdab\n"));
}

// From the moment a text leaves, by the clipboard or in a file, until its
// audit record is made, the signals that end the client wait, so that no
// end leaves a text out without its record; the roads let them go after.
TEST_F(TextAuditTest, AnEndingSignalWaitsFromTheTextsLeavingUntilItsRecord)
{
    const auto endingSignalsHeld = [] {
        sigset_t now;
        sigemptyset(&now);
        pthread_sigmask(SIG_BLOCK, nullptr, &now);
        return sigismember(&now, SIGTERM) == 1 && sigismember(&now, SIGHUP) == 1 &&
               sigismember(&now, SIGINT) == 1;
    };
    const Action roads[] = {Action::Copy, Action::Cut, Action::ExportToTextFile, Action::ExportToPdfFile};
    for (const Action road : roads) {
        SCOPED_TRACE(static_cast<int>(road));
        const QString path = pathOf(road == Action::ExportToPdfFile ? QStringLiteral("leaving.pdf")
                                                                    : QStringLiteral("leaving.txt"));
        setText(QStringLiteral("Quarterly report"));
        select(0, 9);
        std::optional<bool> heldAtRecord;
        bool leftBeforeRecord = false;
        const auto atRecord = [&] {
            heldAtRecord = endingSignalsHeld();
            leftBeforeRecord = road == Action::Copy || road == Action::Cut
                                   ? QApplication::clipboard()->text() == QStringLiteral("Quarterly")
                                   : QFile::exists(path);
        };
        QApplication::clipboard()->clear();
        const QMetaObject::Connection heard[] = {
            QObject::connect(m_editor, &AbstractTextReader::copyBytesToClipboard, m_editor, atRecord),
            QObject::connect(m_editor, &AbstractTextEditor::cutBytesToClipboard, m_editor, atRecord),
            QObject::connect(m_editor, &AbstractTextReader::exportBytesToTextFile, m_editor, atRecord),
            QObject::connect(m_editor, &AbstractTextReader::exportBytesToPdfFile, m_editor, atRecord)};
        perform(road, path);
        for (const QMetaObject::Connection &connection : heard)
            QObject::disconnect(connection);
        ASSERT_TRUE(heldAtRecord.has_value()) << "no audit record";
        EXPECT_TRUE(leftBeforeRecord);
        EXPECT_TRUE(*heldAtRecord);
        EXPECT_FALSE(endingSignalsHeld());
    }
}

// A read-only widget neither cuts nor pastes, so it must not audit either.
TEST_F(TextAuditTest, ReadOnlyEditorAuditsNoCutOrPaste)
{
    setText(QStringLiteral("abcd"));
    m_editor->setReadOnly(true);
    select(0, 2);
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    AuditSpies spies(m_editor);
    m_editor->cutToClipboard();
    m_editor->pasteFromClipboard();
    EXPECT_EQ(text(), QStringLiteral("abcd"));
    EXPECT_TRUE(spies.only(Action::Cut).empty());
}

// Real writing, in the scripts people write, opens whole at any length up
// to the body limit, whatever faces the machine has: its owner edits it,
// and Export to Text File writes every letter of it.
TEST_F(TextAuditTest, RealWritingAtTheLimitOpensWholeAndExportsItsLetters)
{
    using Simplified = outsidehtml::AdmittedHtml::Simplified;
    const QString path = pathOf(QStringLiteral("writing.txt"));
    for (const writtenhtml::Body &writing : writtenhtml::Writings()) {
        SCOPED_TRACE(writing.name);
        const QString html = writtenhtml::RepeatedTo(writing.html, outsidehtml::BodyLimit - 64);
        const Watchdog watchdog(std::chrono::seconds(240), std::string("opening ") + writing.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        EXPECT_EQ(admitted.simplification(), Simplified::No);
        m_editor->showBody(admitted);
        EXPECT_FALSE(m_editor->isReadOnly());
        QTextDocument written;
        written.setHtml(html);
        ModalDialogHelper helper;
        chooseFile(helper, path);
        m_editor->exportToTextFile(QString());
        EXPECT_TRUE(helper.waitUntilDone());
        // Compared whole, as a difference would print a megabyte.
        EXPECT_TRUE(QString::fromUtf8(fileBytes(path)) == written.toPlainText());
        QFile::remove(path);
    }
}

namespace {

// How deep the elements of a well-formed page nest, its root counted.
int elementDepth(const QString &xhtml)
{
    QXmlStreamReader reader(xhtml);
    int depth = 0;
    int deepest = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            deepest = std::max(deepest, ++depth);
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return deepest;
}

} // namespace

// A chapter of a reference manual, translated into Japanese or Chinese, as a
// DocBook stylesheet writes it: some 400 KB of short elements with classes,
// ids and titles, index anchors, tables of functions and listings coloured
// span by span, nested 13 to 17 deep. Each opens whole and editable, every
// block and letter Qt makes of it kept.
TEST_F(TextAuditTest, TranslatedManualChaptersOpenWholeAndEditable)
{
    using writtenhtml::Translation;
    const struct
    {
        const char *name;
        Translation translation;
        int sections;
        bool tablesInLists;
        int depth;
    } cases[] = {
        {"Japanese, 13 deep", Translation::Japanese, 2, false, 13},
        {"Simplified Chinese, 13 deep", Translation::SimplifiedChinese, 2, false, 13},
        {"Traditional Chinese, 13 deep", Translation::TraditionalChinese, 2, false, 13},
        {"Japanese, 14 deep", Translation::Japanese, 3, false, 14},
        {"Simplified Chinese, 17 deep", Translation::SimplifiedChinese, 3, true, 17},
        {"Traditional Chinese, 17 deep", Translation::TraditionalChinese, 3, true, 17},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = writtenhtml::ReferenceChapter(c.translation, c.sections, c.tablesInLists);
        const QByteArray body = html.toUtf8();
        EXPECT_EQ(elementDepth(html), c.depth);
        EXPECT_GE(body.size(), 370 * 1024);
        EXPECT_LE(body.size(), 440 * 1024);
        const Watchdog watchdog(std::chrono::seconds(240), std::string("opening ") + c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::AdmitBody(body.toStdString());
        EXPECT_EQ(admitted.simplification(), outsidehtml::AdmittedHtml::Simplified::No);
        // Each in a window of its own, as a document opens.
        AbstractTextEditorView view;
        auto *editor = new DocumentEditor(&view);
        view.setCentralWidget(editor);
        editor->showBody(admitted);
        EXPECT_FALSE(editor->isReadOnly());
        QTextDocument written;
        written.setHtml(html);
        EXPECT_EQ(editor->document()->blockCount(), written.blockCount());
        // Compared whole, as a difference would print the chapter.
        EXPECT_TRUE(editor->document()->toPlainText() == written.toPlainText());
    }
}

// Export to Text File writes plain text in UTF-8 whatever the name typed
// says; a name typed without a suffix gets ".txt", and no other file is
// left behind.
TEST_F(TextAuditTest, TextExportWritesPlainTextWhateverTheSuffix)
{
    const QString text = QStringLiteral("Quarterly report\nSecond paragraph \u00e9");
    setText(text);
    const struct
    {
        const char *typed;
        const char *written;
    } cases[] = {
        {"export.txt", "export.txt"}, {"export", "export.txt"},     {"export.html", "export.html"},
        {"export.md", "export.md"},   {"export.odt", "export.odt"}, {"Export.TXT", "Export.TXT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        AuditSpies spies(m_editor);
        ModalDialogHelper helper;
        helper.chooseFile(pathOf(QString::fromLatin1(c.typed)));
        m_editor->exportToTextFile(QString());
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(spies.only(Action::ExportToTextFile), std::vector<unsigned int>{35});
        EXPECT_EQ(QString::fromUtf8(fileBytes(pathOf(QString::fromLatin1(c.written)))), text);
        QStringList files = QDir(m_folder.path()).entryList(QDir::Files);
        EXPECT_EQ(files, QStringList{QString::fromLatin1(c.written)});
        for (const QString &file : files)
            QFile::remove(pathOf(file));
    }
}

namespace {

// What the save dialog proposes: the folder it opens in and the file name
// in its name box.
struct Proposal
{
    QString folder;
    QString fileName;
};

// A name given to an export and the file name the save dialog proposes for it.
struct ProposalCase
{
    const char *name;
    QString given;
    Action action;
    QString proposed;
};

} // namespace

// The window's name for the text (a document's name, a message's subject)
// is proposed as one file name of the export's suffix, never as a path, in
// the folder of the last export.
TEST_F(TextAuditTest, ExportProposesAFileNameInTheLastExportFolder)
{
    const QString lastFolder = pathOf(QStringLiteral("last"));
    ASSERT_TRUE(QDir().mkpath(lastFolder));
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("target"))));
    Settings().setValue(QString::fromLatin1(settingskeys::ExportDirectory), lastFolder);
    setText(QStringLiteral("abc"));
    const auto proposalFor = [this](Action action, const QString &name) {
        Proposal proposal;
        ModalDialogHelper helper;
        helper.run([&proposal](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            proposal.folder = dialog->directory().absolutePath();
            auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameBox, nullptr);
            proposal.fileName = nameBox->text();
            static_cast<QDialog *>(dialog)->reject();
        });
        if (action == Action::ExportToTextFile)
            m_editor->exportToTextFile(name);
        else
            m_editor->exportToPdfFile(name);
        EXPECT_TRUE(helper.waitUntilDone());
        return proposal;
    };
    const ProposalCase cases[] = {
        {"a folder part", QStringLiteral("../target/notes"), Action::ExportToTextFile,
         QStringLiteral(".._target_notes.txt")},
        {"a slash", QStringLiteral("Q3/Q4 results"), Action::ExportToTextFile,
         QStringLiteral("Q3_Q4 results.txt")},
        {"a backslash", QStringLiteral("Q3\\Q4"), Action::ExportToTextFile, QStringLiteral("Q3_Q4.txt")},
        {"a right-to-left override", QStringLiteral("invoice\u202Etxt.exe"), Action::ExportToTextFile,
         QStringLiteral("invoicetxt.exe.txt")},
        {"isolates and marks", QStringLiteral("\u2067a\u200Fb\u2069\u061C"), Action::ExportToTextFile,
         QStringLiteral("ab.txt")},
        {"controls and line breaks", QStringLiteral("a\tb\nc\u0085d\u2028e"), Action::ExportToTextFile,
         QStringLiteral("a_b_c_d_e.txt")},
        {"an empty subject", QString(), Action::ExportToTextFile, QStringLiteral("Untitled.txt")},
        {"blanks only", QStringLiteral("   "), Action::ExportToTextFile, QStringLiteral("Untitled.txt")},
        {"dot", QStringLiteral("."), Action::ExportToTextFile, QStringLiteral("Untitled.txt")},
        {"dot dot", QStringLiteral(".."), Action::ExportToTextFile, QStringLiteral("Untitled.txt")},
        {"the suffix already there", QStringLiteral("notes.TXT"), Action::ExportToTextFile,
         QStringLiteral("notes.TXT")},
        {"a dot inside", QStringLiteral("Report v1.2"), Action::ExportToTextFile,
         QStringLiteral("Report v1.2.txt")},
        {"a face outside the basic plane", ThreeFaces, Action::ExportToTextFile,
         ThreeFaces + QStringLiteral(".txt")},
        {"PDF, a folder part", QStringLiteral("../target/notes"), Action::ExportToPdfFile,
         QStringLiteral(".._target_notes.pdf")},
        {"PDF, an empty subject", QString(), Action::ExportToPdfFile, QStringLiteral("Untitled.pdf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Proposal proposal = proposalFor(c.action, c.given);
        EXPECT_EQ(proposal.folder, lastFolder);
        EXPECT_EQ(proposal.fileName, c.proposed);
    }

    // An export to another folder makes it the one proposed next.
    const QString otherFolder = pathOf(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    perform(Action::ExportToPdfFile, QDir(otherFolder).filePath(QStringLiteral("out.pdf")));
    EXPECT_EQ(proposalFor(Action::ExportToTextFile, QStringLiteral("next")).folder, otherFolder);
    Settings().remove(QString::fromLatin1(settingskeys::ExportDirectory));
}

TEST_F(TextAuditTest, PdfExportHoldsTheText)
{
    setText(QStringLiteral("Quarterly report\nSecond paragraph"));
    const QString path = pathOf(QStringLiteral("report.pdf"));
    perform(Action::ExportToPdfFile, path);
    EXPECT_TRUE(fileBytes(path).startsWith("%PDF"));
    const QString written = pdffile::Text(path);
    EXPECT_TRUE(written.contains(QStringLiteral("Quarterly report"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Second paragraph"))) << written.toStdString();
}

// The print dialog offers the selection range when text is selected; the
// printout then holds the selection only, the audit still counts the whole.
TEST_F(TextAuditTest, PrintOfTheSelectionPrintsOnlyTheSelection)
{
    setText(QStringLiteral("Alpha\nBravo\nCharlie"));
    select(6, 11);
    const QString path = pathOf(QStringLiteral("printed.pdf"));
    ModalDialogHelper helper;
    answerPrintDialog(helper, path, true);
    AuditSpies spies(m_editor);
    m_editor->print(QString());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(spies.only(Action::Print), std::vector<unsigned int>{19});
    const QString written = pdffile::Text(path);
    EXPECT_TRUE(written.contains(QStringLiteral("Bravo"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("Alpha"))) << written.toStdString();
}

namespace {

// What the print dialog's printer list offers.
QStringList printerChoices(QWidget *modal)
{
    QStringList choices;
    auto *printers = modal->findChild<QComboBox *>(QStringLiteral("printers"));
    if (printers == nullptr) {
        ADD_FAILURE() << "the print dialog has no printer list";
        return choices;
    }
    for (int i = 0; i < printers->count(); ++i)
        choices.append(printers->itemText(i));
    return choices;
}

const QFile::Permissions OthersAndGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The process's umask for one test.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask)
        : m_before(::umask(mask))
    {
    }
    ~ScopedUmask() { ::umask(m_before); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_before;
};

} // namespace

// Printing to a file is an export to PDF: Print, and Print in the preview,
// offer it only while the window's Export to PDF action is enabled.
TEST_F(TextAuditTest, PrintOffersAFileOnlyWhereExportToPdfIsAllowed)
{
    const QString toFile = QPrintDialog::tr("Print to File (PDF)");
    setText(QStringLiteral("abc"));
    for (const bool allowed : {true, false}) {
        for (const bool fromPreview : {false, true}) {
            SCOPED_TRACE(std::string(allowed ? "export allowed" : "export refused") +
                         (fromPreview ? ", preview" : ", print"));
            m_exportToPdf->setEnabled(allowed);
            AuditSpies spies(m_editor);
            ModalDialogHelper helper;
            if (fromPreview)
                helper.run(pressPreviewPrint, QStringLiteral("press Print"));
            helper.run(
                [&](QWidget *modal) {
                    ASSERT_NE(qobject_cast<QPrintDialog *>(modal), nullptr);
                    EXPECT_EQ(printerChoices(modal).contains(toFile), allowed)
                        << printerChoices(modal).join(QStringLiteral(", ")).toStdString();
                    static_cast<QDialog *>(modal)->reject();
                },
                QStringLiteral("look at the printers"));
            if (fromPreview) {
                helper.run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
                m_editor->printPreview(QString());
            } else {
                m_editor->print(QString());
            }
            EXPECT_TRUE(helper.waitUntilDone());
            EXPECT_TRUE(spies.only(Action::Print).empty());
        }
    }
}

// Printed from the preview to a file where that is allowed, the text lands
// in the file and is audited as a print.
TEST_F(TextAuditTest, PreviewPrintsToAFileWhereExportToPdfIsAllowed)
{
    setText(QStringLiteral("Quarterly report"));
    const QString path = pathOf(QStringLiteral("previewed.pdf"));
    AuditSpies spies(m_editor);
    ModalDialogHelper helper;
    helper.run(pressPreviewPrint, QStringLiteral("press Print"));
    answerPrintDialog(helper, path, false);
    m_editor->printPreview(QString());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(spies.only(Action::PrintPreview), std::vector<unsigned int>{16});
    EXPECT_TRUE(pdffile::Text(path).contains(QStringLiteral("Quarterly report")));
}

// An export holds protected text: the file is the user's alone, whatever the
// umask, also where it replaces a file that others could read (the dialog
// asks first, and the user agrees).
TEST_F(TextAuditTest, ExportedFilesAreReadableByTheUserAlone)
{
    const ScopedUmask umask(022);
    setText(QStringLiteral("abc"));
    const struct
    {
        Action action;
        const char *file;
    } cases[] = {
        {Action::ExportToTextFile, "export.txt"},
        {Action::ExportToPdfFile, "export.pdf"},
        {Action::Print, "printed.pdf"},
    };
    for (const bool replacing : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.file) + (replacing ? ", replacing a readable file" : ", new"));
            const QString path = pathOf(QString::fromLatin1(c.file));
            ModalDialogHelper helper;
            if (replacing) {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
                old.write("old");
                old.close();
                ASSERT_TRUE(old.setPermissions(old.permissions() | QFile::ReadGroup | QFile::ReadOther));
            }
            nameTheFile(helper, path);
            if (replacing)
                helper.pressButton(QDialogButtonBox::Yes);
            start(c.action);
            EXPECT_TRUE(helper.waitUntilDone());
            ASSERT_TRUE(QFile::exists(path));
            EXPECT_NE(fileBytes(path), QByteArray("old"));
            const QFile::Permissions permissions = QFile::permissions(path);
            EXPECT_TRUE(permissions.testFlag(QFile::ReadOwner));
            EXPECT_EQ(permissions & OthersAndGroup, QFile::Permissions());
        }
    }
}

TEST_F(TextAuditTest, CancelledDialogsAuditNothing)
{
    setText(QStringLiteral("abc"));
    const std::function<void()> operations[] = {
        [this] { m_editor->exportToTextFile(QString()); }, [this] { m_editor->exportToPdfFile(QString()); },
        [this] { m_editor->print(QString()); }, [this] { m_editor->printPreview(QString()); }};
    AuditSpies spies(m_editor);
    for (const auto &operation : operations) {
        ModalDialogHelper helper;
        helper.run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        operation();
        EXPECT_TRUE(helper.waitUntilDone());
    }
    EXPECT_TRUE(spies.only(Action::Print).empty());
}

// A file that cannot be written is reported to the user and not audited.
TEST_F(TextAuditTest, FailedExportWarnsAndAuditsNothing)
{
    setText(QStringLiteral("abc"));
    const QString path = pathOf(QStringLiteral("missing-folder/out"));
    for (const Action action : {Action::ExportToTextFile, Action::ExportToPdfFile}) {
        SCOPED_TRACE(action == Action::ExportToTextFile ? "text" : "PDF");
        AuditSpies spies(m_editor);
        ModalDialogHelper helper;
        chooseFile(helper, path);
        helper.pressButton(QDialogButtonBox::Ok);
        if (action == Action::ExportToTextFile)
            m_editor->exportToTextFile(QString());
        else
            m_editor->exportToPdfFile(QString());
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 2);
        // The file dialog may resolve the missing folder on its own; the
        // message names the file it was asked to write.
        const QString message = helper.seen()[1].text;
        // The name was typed without a suffix: the export's own is added.
        const QString written = action == Action::ExportToTextFile ? QStringLiteral("missing-folder/out.txt")
                                                                   : QStringLiteral("missing-folder/out.pdf");
        EXPECT_TRUE(message.startsWith(QStringLiteral("The file "))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(written + QStringLiteral(" could not be written.")))
            << message.toStdString();
        EXPECT_TRUE(spies.only(action).empty());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(QFile::exists(pathOf(written)));
    }
}

namespace {

// Saves under the name the save dialog proposes, as a user pressing Save
// would; `proposed` gets that name.
void saveAsProposed(ModalDialogHelper &helper, QString &proposed)
{
    helper.run(
        [&proposed](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameBox, nullptr);
            proposed = nameBox->text();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            QAbstractButton *save = buttons->button(QDialogButtonBox::Save);
            ASSERT_NE(save, nullptr);
            save->click();
        },
        QStringLiteral("save as proposed"));
}

const QString EWithAcute = QStringLiteral("\u00e9");
const QString Euro = QStringLiteral("\u20ac");
const QString Face = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString CombiningAcute = QStringLiteral("\u0301");

} // namespace

// A document's name or a message's subject of any length is proposed as a
// name the file system takes whole with its suffix: at most 255 bytes, cut
// between characters and, where one fits, before a character's marks rather
// than among them. Saving as proposed writes the file.
TEST_F(TextAuditTest, ALongNameIsProposedAsOneTheFileSystemTakes)
{
    setText(QStringLiteral("abc"));
    const QString manyMarks = QStringLiteral("e") + CombiningAcute.repeated(300);
    const ProposalCase cases[] = {
        {"ASCII that fits exactly", QStringLiteral("a").repeated(251), Action::ExportToTextFile,
         QStringLiteral("a").repeated(251) + QStringLiteral(".txt")},
        {"ASCII one byte over", QStringLiteral("a").repeated(252), Action::ExportToTextFile,
         QStringLiteral("a").repeated(251) + QStringLiteral(".txt")},
        {"ASCII far over", QStringLiteral("a").repeated(5000), Action::ExportToTextFile,
         QStringLiteral("a").repeated(251) + QStringLiteral(".txt")},
        {"two-byte letters that fit", EWithAcute.repeated(125), Action::ExportToTextFile,
         EWithAcute.repeated(125) + QStringLiteral(".txt")},
        {"two-byte letters over", EWithAcute.repeated(126), Action::ExportToTextFile,
         EWithAcute.repeated(125) + QStringLiteral(".txt")},
        {"two-byte letters after an odd start", QStringLiteral("a") + EWithAcute.repeated(200),
         Action::ExportToTextFile, QStringLiteral("a") + EWithAcute.repeated(125) + QStringLiteral(".txt")},
        {"three-byte signs that fit", Euro.repeated(83), Action::ExportToTextFile,
         Euro.repeated(83) + QStringLiteral(".txt")},
        {"three-byte signs over", Euro.repeated(84), Action::ExportToTextFile,
         Euro.repeated(83) + QStringLiteral(".txt")},
        {"four-byte faces that fit", Face.repeated(62), Action::ExportToTextFile,
         Face.repeated(62) + QStringLiteral(".txt")},
        {"four-byte faces over", Face.repeated(63), Action::ExportToTextFile,
         Face.repeated(62) + QStringLiteral(".txt")},
        {"a face after three letters", QStringLiteral("abc") + Face.repeated(70), Action::ExportToTextFile,
         QStringLiteral("abc") + Face.repeated(62) + QStringLiteral(".txt")},
        {"a letter whose mark would not fit",
         QStringLiteral("x").repeated(249) + QStringLiteral("e") + CombiningAcute, Action::ExportToTextFile,
         QStringLiteral("x").repeated(249) + QStringLiteral(".txt")},
        {"a letter with many marks after others", QStringLiteral("abc") + manyMarks, Action::ExportToTextFile,
         QStringLiteral("abc.txt")},
        {"one letter with many marks", manyMarks, Action::ExportToTextFile,
         QStringLiteral("e") + CombiningAcute.repeated(125) + QStringLiteral(".txt")},
        {"its own suffix kept", QStringLiteral("n").repeated(300) + QStringLiteral(".TXT"),
         Action::ExportToTextFile, QStringLiteral("n").repeated(251) + QStringLiteral(".TXT")},
        {"PDF, ASCII over", QStringLiteral("a").repeated(252), Action::ExportToPdfFile,
         QStringLiteral("a").repeated(251) + QStringLiteral(".pdf")},
        {"PDF, two-byte letters over", EWithAcute.repeated(200), Action::ExportToPdfFile,
         EWithAcute.repeated(125) + QStringLiteral(".pdf")},
    };
    Settings().setValue(QString::fromLatin1(settingskeys::ExportDirectory), m_folder.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AuditSpies spies(m_editor);
        QString proposed;
        {
            ModalDialogHelper helper;
            saveAsProposed(helper, proposed);
            if (c.action == Action::ExportToTextFile)
                m_editor->exportToTextFile(c.given);
            else
                m_editor->exportToPdfFile(c.given);
            EXPECT_TRUE(helper.waitUntilDone());
        }
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_LE(proposed.toUtf8().size(), 255);
        EXPECT_EQ(spies.only(c.action), std::vector<unsigned int>{3});
        const QStringList files = QDir(m_folder.path()).entryList(QDir::Files);
        EXPECT_EQ(files, QStringList{c.proposed});
        for (const QString &file : files)
            QFile::remove(pathOf(file));
    }
    Settings().remove(QString::fromLatin1(settingskeys::ExportDirectory));
}

// A file the operating system refuses is reported with its reason.
TEST_F(TextAuditTest, FailedExportSaysWhy)
{
    setText(QStringLiteral("abc"));
    const auto errorText = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    // It is the folder that refuses: it is named.
    const QString missingFolder = QStringLiteral("The folder %1 takes no new file: %2.")
                                      .arg(pathOf(QStringLiteral("missing-folder")), errorText(ENOENT));
    const struct
    {
        const char *name;
        QString typed;
        Action action;
        QString reason;
    } cases[] = {
        {"text, a missing folder", QStringLiteral("missing-folder/out.txt"), Action::ExportToTextFile,
         missingFolder},
        {"PDF, a missing folder", QStringLiteral("missing-folder/out.pdf"), Action::ExportToPdfFile,
         missingFolder},
        // Short enough in characters for the dialog, too long in bytes.
        {"text, a name too long", EWithAcute.repeated(200) + QStringLiteral(".txt"), Action::ExportToTextFile,
         errorText(ENAMETOOLONG)},
        {"PDF, a name too long", EWithAcute.repeated(200) + QStringLiteral(".pdf"), Action::ExportToPdfFile,
         errorText(ENAMETOOLONG)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AuditSpies spies(m_editor);
        ModalDialogHelper helper;
        chooseFile(helper, pathOf(c.typed));
        helper.pressButton(QDialogButtonBox::Ok);
        if (c.action == Action::ExportToTextFile)
            m_editor->exportToTextFile(QString());
        else
            m_editor->exportToPdfFile(QString());
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 2);
        EXPECT_TRUE(helper.seen()[1].text.endsWith(QStringLiteral(" could not be written.")))
            << helper.seen()[1].text.toStdString();
        EXPECT_EQ(helper.seen()[1].shownInformativeText, c.reason);
        EXPECT_TRUE(spies.only(c.action).empty());
        EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).isEmpty());
    }
}

// The words that stand in for a text too large to open are not the text: in
// a reader or an editor no road out hands them out or audits them as it, and
// the mark goes with the words.
TEST_F(TextAuditTest, TheWordsStandingInForATooLargeTextLeaveByNoRoad)
{
    TextReader reader(nullptr);
    const outsidehtml::AdmittedHtml tooLarge = outsidehtml::Admit(QString(), -1);
    ASSERT_TRUE(tooLarge.oversized());
    for (const ShownIn &w : showInBoth(reader, m_editor, tooLarge)) {
        SCOPED_TRACE(w.name);
        AbstractTextReader &widget = *w.widget;
        ASSERT_TRUE(widget.standsIn());
        QSignalSpy copied(&widget, &AbstractTextReader::copyBytesToClipboard);
        QSignalSpy text(&widget, &AbstractTextReader::exportBytesToTextFile);
        QSignalSpy pdf(&widget, &AbstractTextReader::exportBytesToPdfFile);
        QSignalSpy printed(&widget, &AbstractTextReader::printBytes);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        widget.selectAll();
        widget.copyToClipboard();
        QTest::keySequence(&widget, QKeySequence(QKeySequence::Copy));
        // Not even a dialog comes up: a stray one fails the test.
        widget.exportToTextFile(QString());
        widget.exportToPdfFile(QString());
        widget.print(QString());
        widget.printPreview(QString());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_EQ(copied.count() + text.count() + pdf.count() + printed.count(), 0);
        EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).isEmpty());
    }

    reader.clear();
    EXPECT_FALSE(reader.standsIn());
    reader.setHtml(tooLarge);
    reader.setHtml(outsidehtml::Admit(QStringLiteral("<p>a short text</p>")));
    EXPECT_FALSE(reader.standsIn());
    reader.selectAll();
    QSignalSpy copied(&reader, &AbstractTextReader::copyBytesToClipboard);
    reader.copyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a short text"));
    EXPECT_EQ(copied.count(), 1);
}

namespace {

// The gate's reason for each of hostilehtml::SimplifiedBodies(), in order.
const outsidehtml::AdmittedHtml::Simplified SimplifiedFor[] = {
    outsidehtml::AdmittedHtml::Simplified::Structure, outsidehtml::AdmittedHtml::Simplified::RunsBroken,
    outsidehtml::AdmittedHtml::Simplified::LettersReplaced};

enum class Way
{
    Copy,
    CopyKey,
    Drag,
    ExportToTextFile,
    ExportToPdfFile,
    Print,
    PrintPreview
};

// Takes the selection or the whole text out of `widget` by `way`; a helper
// the caller made answers its dialogs.
void takeOut(AbstractTextReader &widget, Way way)
{
    switch (way) {
    case Way::Copy:
        widget.copyToClipboard();
        break;
    case Way::CopyKey:
        QTest::keySequence(&widget, QKeySequence(QKeySequence::Copy));
        break;
    case Way::Drag:
        DragTheSelection(widget, 3);
        break;
    case Way::ExportToTextFile:
        widget.exportToTextFile(QString());
        break;
    case Way::ExportToPdfFile:
        widget.exportToPdfFile(QString());
        break;
    case Way::Print:
        widget.print(QString());
        break;
    case Way::PrintPreview:
        widget.printPreview(QString());
        break;
    }
}

const QString SimplifiedNotCopied = QStringLiteral("This text was simplified to be shown, so a part of it");
const QString SimplifiedNotPrinted = QStringLiteral("This text was simplified to be shown: it is printed");

// A road out of a simplified text, and how its refusal begins, or empty
// where the road hands the body out.
struct SimplifiedRoad
{
    const char *name;
    Way way;
    QString told;
};

std::vector<SimplifiedRoad> SimplifiedRoads()
{
    return {
        {"Copy", Way::Copy, SimplifiedNotCopied},
        {"the copy key", Way::CopyKey, SimplifiedNotCopied},
        {"a drag", Way::Drag, SimplifiedNotCopied},
        {"Export to Text File", Way::ExportToTextFile, QString()},
        {"Export to PDF File", Way::ExportToPdfFile, SimplifiedNotPrinted},
        {"Print", Way::Print, SimplifiedNotPrinted},
        {"Print Preview", Way::PrintPreview, SimplifiedNotPrinted},
    };
}

} // namespace

// A body the gate simplified shows other than it was written, and nothing of
// what shows leaves as the text: a text file holds the body as written (its
// structure past the gate's bounds read as its text), and
// the audit counts what the file holds; a road that would take out a part of
// what shows, or lay the body out on pages, is refused in words and audits
// nothing. In a reader and in the editor, for each of the gate's reasons.
TEST_F(TextAuditTest, NothingSimplifiedLeavesAsShown)
{
    const QString held = QStringLiteral("held before");
    const std::vector<SimplifiedRoad> roads = SimplifiedRoads();
    m_view->show();
    int fileNumber = 0;
    const std::vector<hostilehtml::Body> bodies = hostilehtml::SimplifiedBodies();
    ASSERT_EQ(bodies.size(), std::size(SimplifiedFor));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(bodies[i].name);
        const QString html = QString::fromStdString(bodies[i].html);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        ASSERT_EQ(admitted.simplification(), SimplifiedFor[i]);
        TextDocument written;
        written.setHtml(html);
        const QString asWritten = written.toPlainText();
        TextReader reader(nullptr);
        reader.show();
        for (const ShownIn &w : showInBoth(reader, m_editor, admitted)) {
            SCOPED_TRACE(w.name);
            AbstractTextReader &widget = *w.widget;
            // A road that handed out what shows would be seen.
            ASSERT_NE(widget.toPlainText(), asWritten);
            for (const auto &r : roads) {
                SCOPED_TRACE(r.name);
                const QString path = pathOf(QStringLiteral("left%1.%2")
                                                .arg(++fileNumber)
                                                .arg(r.way == Way::ExportToTextFile ? "txt" : "pdf"));
                widget.selectAll();
                QApplication::clipboard()->setText(held);
                QSignalSpy copied(&widget, &AbstractTextReader::copyBytesToClipboard);
                QSignalSpy text(&widget, &AbstractTextReader::exportBytesToTextFile);
                QSignalSpy pdf(&widget, &AbstractTextReader::exportBytesToPdfFile);
                QSignalSpy printed(&widget, &AbstractTextReader::printBytes);
                ModalDialogHelper helper;
                if (r.told.isEmpty())
                    chooseFile(helper, path);
                else
                    helper.pressButton(QDialogButtonBox::Ok);
                takeOut(widget, r.way);
                EXPECT_TRUE(helper.waitUntilDone());
                EXPECT_EQ(QApplication::clipboard()->text(), held);
                EXPECT_EQ(copied.count() + pdf.count() + printed.count(), 0);
                if (r.told.isEmpty()) {
                    const QString file = QString::fromUtf8(fileBytes(path));
                    EXPECT_TRUE(hostilehtml::HoldsTheWrittenText(
                        file, asWritten,
                        SimplifiedFor[i] == outsidehtml::AdmittedHtml::Simplified::Structure))
                        << "the file holds what shows";
                    EXPECT_FALSE(file.contains(QChar(QChar::ReplacementCharacter)));
                    EXPECT_EQ(SpyLengths(text),
                              std::vector<unsigned int>{static_cast<unsigned int>(file.size())});
                    continue;
                }
                EXPECT_EQ(text.count(), 0);
                EXPECT_FALSE(QFile::exists(path));
                ASSERT_FALSE(helper.seen().isEmpty());
                EXPECT_TRUE(helper.seen().last().text.startsWith(r.told))
                    << helper.seen().last().text.toStdString();
            }
        }
    }
}

// Every road over a body the gate simplified is about as prompt as over a
// flat body of the same size. Shown, it costs no more than twice the flat
// body. Export to Text File's dialog comes as soon as the flat body's, and
// its text, read within the bounds that showing keeps, every word as
// written, costs no more than showing and writing the flat body; every other
// road is refused in words within that too. The least of a few tries is
// compared, in processor time, so that a loaded machine slows both alike. In
// a reader and in the editor.
TEST_F(TextAuditTest, EveryRoadOverASimplifiedBodyIsAsPromptAsOverAFlatOne)
{
    using std::chrono::nanoseconds;
    constexpr int Bytes = 140 * 1024;
    constexpr int Tries = 3;
    const QString flat =
        QString::fromStdString(hostilehtml::Repeated("<p>" + std::string(96, 'a') + "</p>", Bytes / 103));
    const struct
    {
        const char *name;
        std::string html;
    } bodies[] = {
        {"nested inline elements", "<p>Before</p>" + hostilehtml::NestedInline(Bytes / 7) + "<p>After</p>"},
        {"nested spans of a style", "<p>Before</p>" +
                                        hostilehtml::Repeated("<span style=\"color:red\">word ", Bytes / 60) +
                                        hostilehtml::Repeated("</span>", Bytes / 60) + "<p>After</p>"},
    };
    // The least time a reader takes to show `html`, laid out.
    const auto shown = [](const QString &html) {
        nanoseconds least = nanoseconds::max();
        for (int attempt = 0; attempt < Tries; ++attempt) {
            TextReader reader(nullptr);
            reader.show();
            const nanoseconds start = ProcessorTime();
            reader.setHtml(outsidehtml::Admit(html));
            reader.document()->documentLayout()->documentSize();
            least = std::min(least, ProcessorTime() - start);
        }
        return least;
    };
    int fileNumber = 0;
    // The least times to the file dialog and to the end of `road` over what
    // `widget` shows, and what its file holds.
    const auto taken = [&](AbstractTextReader &widget, const SimplifiedRoad &road, QString &written) {
        std::pair least{nanoseconds::max(), nanoseconds::max()};
        for (int attempt = 0; attempt < Tries; ++attempt) {
            const QString path = pathOf(QStringLiteral("prompt%1.txt").arg(++fileNumber));
            widget.selectAll();
            ModalDialogHelper helper;
            if (road.told.isEmpty())
                chooseFile(helper, path);
            else
                helper.pressButton(QDialogButtonBox::Ok);
            const RoadTimes times;
            takeOut(widget, road.way);
            least = {std::min(least.first, times.toDialog()), std::min(least.second, times.sinceStart())};
            EXPECT_TRUE(helper.waitUntilDone());
            if (road.told.isEmpty())
                written = QString::fromUtf8(fileBytes(path));
        }
        return least;
    };
    const SimplifiedRoad textFile{"Export to Text File", Way::ExportToTextFile, QString()};
    const outsidehtml::AdmittedHtml flatAdmitted = outsidehtml::Admit(flat);
    ASSERT_FALSE(flatAdmitted.simplified());
    const nanoseconds flatShown = shown(flat);
    m_view->show();
    TextReader reader(nullptr);
    reader.show();
    for (const auto &body : bodies) {
        SCOPED_TRACE(body.name);
        const Watchdog watchdog(std::chrono::seconds(240), std::string("taking out ") + body.name);
        const QString html = QString::fromStdString(body.html);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
        ASSERT_TRUE(admitted.simplified());
        EXPECT_LE(shown(html).count(), (2 * flatShown + RoadSlack).count());
        for (const ShownIn &w : showInBoth(reader, m_editor, flatAdmitted)) {
            SCOPED_TRACE(w.name);
            QString written;
            const auto [flatDialog, flatWritten] = taken(*w.widget, textFile, written);
            showInBoth(reader, m_editor, admitted);
            for (const SimplifiedRoad &road : SimplifiedRoads()) {
                SCOPED_TRACE(road.name);
                const auto [dialog, all] = taken(*w.widget, road, written);
                EXPECT_LE(all.count(), 2 * (flatShown + flatWritten).count());
                if (!road.told.isEmpty())
                    continue;
                EXPECT_LE(dialog.count(), (2 * flatDialog + RoadSlack).count());
                EXPECT_EQ(hostilehtml::WordsOf(written).first(), QStringLiteral("Before"));
                EXPECT_EQ(hostilehtml::WordsOf(written).last(), QStringLiteral("After"));
            }
            showInBoth(reader, m_editor, flatAdmitted);
        }
    }
}

// The mark goes with the simplified text, not before: an edit of the editor's
// shown-only text, which it takes back, leaves the text shown as it was and
// refused as it was; the next text shown as written leaves as it always did.
TEST_F(TextAuditTest, TheMarkOfASimplifiedTextGoesWithTheText)
{
    const outsidehtml::AdmittedHtml simplified =
        outsidehtml::Admit(QString::fromStdString(hostilehtml::SimplifiedBody()));
    ASSERT_TRUE(simplified.simplified());
    const outsidehtml::AdmittedHtml asWritten = outsidehtml::Admit(QStringLiteral("<p>a short text</p>"));
    TextReader reader(nullptr);
    for (const ShownIn &w : showInBoth(reader, m_editor, simplified)) {
        SCOPED_TRACE(w.name);
        AbstractTextReader &widget = *w.widget;
        // A cursor no action reaches changes the editor's shown-only text,
        // and the change is taken back.
        if (&widget == m_editor) {
            QTextCursor(widget.document()).insertText(QStringLiteral("typed"));
            QCoreApplication::sendPostedEvents();
        }
        widget.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QSignalSpy copied(&widget, &AbstractTextReader::copyBytesToClipboard);
        {
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            widget.copyToClipboard();
            EXPECT_TRUE(helper.waitUntilDone());
        }
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

        if (&widget == m_editor)
            m_editor->showBody(asWritten);
        else
            reader.setHtml(asWritten);
        widget.selectAll();
        widget.copyToClipboard();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a short text"));
        EXPECT_EQ(SpyLengths(copied), std::vector<unsigned int>{12});
    }
}

// A permitted copy offers what the pane shows, in the formats that carry it:
// a link's address, an anchor's name and a title show nowhere, so no offer
// holds them, and the audit counts the letters offered.
TEST_F(TextAuditTest, ACopyOffersWhatThePaneShows)
{
    const QString body =
        QStringLiteral("<p>Open <a name=\"hidden-anchor\" href=\"https://example.invalid/hidden-address\" "
                       "title=\"Hidden title\">"
                       "<b>words</b></a> here.</p>");
    TextReader reader(nullptr);
    for (const ShownIn &w : showInBoth(reader, m_editor, outsidehtml::Admit(body))) {
        SCOPED_TRACE(w.name);
        w.widget->selectAll();
        QSignalSpy copied(w.widget, &AbstractTextReader::copyBytesToClipboard);
        w.widget->copyToClipboard();
        const QMimeData *offer = QApplication::clipboard()->mimeData();
        ASSERT_NE(offer, nullptr);
        QStringList formats = offer->formats();
        formats.sort();
        EXPECT_EQ(formats, (QStringList{QStringLiteral("text/html"), QStringLiteral("text/plain")}));
        EXPECT_EQ(offer->text(), QStringLiteral("Open words here."));
        for (const QString &format : offer->formats())
            for (const char *hidden : {"hidden-address", "Hidden title", "hidden-anchor"})
                EXPECT_FALSE(QString::fromUtf8(offer->data(format)).contains(QLatin1String(hidden)))
                    << format.toStdString() << " holds " << hidden;
        // What shows is offered whole: the words, and their weight.
        QTextDocument shown;
        shown.setHtml(offer->html());
        EXPECT_EQ(shown.toPlainText(), QStringLiteral("Open words here."));
        QTextCursor words(&shown);
        words.setPosition(7);
        EXPECT_EQ(words.charFormat().fontWeight(), QFont::Bold);
        ASSERT_EQ(copied.count(), 1);
        EXPECT_EQ(copied.at(0).at(0).toUInt(), 16u);
    }
}

namespace {

// Paragraphs of one line each, `height` pixels tall, as another user may
// write them.
QString tallLines(int count, int height)
{
    return QStringLiteral("<p style=\"line-height:%1px\">x</p>").arg(height).repeated(count);
}

// One paragraph of `count` lines of words, each ended by a line break.
QString brokenLines(int count)
{
    return QStringLiteral("<p>") +
           QStringLiteral("A line of ordinary words that a page holds whole, ended by a break.<br>")
               .repeated(count) +
           QStringLiteral("</p>");
}

QString preformattedLines(int count)
{
    return QStringLiteral("<pre>") + QStringLiteral("line\n").repeated(count) + QStringLiteral("</pre>");
}

// One paragraph of `words` words in a table's one cell.
QString cellParagraph(int words)
{
    return QStringLiteral("<table><tr><td>") + QStringLiteral("word ").repeated(words) +
           QStringLiteral("</td></tr></table>");
}

// Cells written side by side with no table or row: Qt makes up one table
// for them, and the text after the first cell runs on in it.
QString bareCells(int count)
{
    QString html;
    for (int cell = 0; cell < count; ++cell)
        html += QStringLiteral("<td>x%1</td>").arg(cell);
    return html;
}

// A row of `columns` cells, each a paragraph of `words` words.
QString longRow(int columns, int words)
{
    return QStringLiteral("<table border=\"1\"><tr>") +
           (QStringLiteral("<td>") + QStringLiteral("word ").repeated(words) + QStringLiteral("</td>"))
               .repeated(columns) +
           QStringLiteral("</tr></table>");
}

// A letter of `paragraphs` short paragraphs in a table of one cell, as
// mails laid out in tables have it.
QString letterInOneCell(int paragraphs)
{
    return QStringLiteral("<table><tr><td>") +
           QStringLiteral("<p>Some words of a letter, as people write them.</p>").repeated(paragraphs) +
           QStringLiteral("</td></tr></table>");
}

// A table of `terms` rows of a term and what it means, and after it a
// letter of `paragraphs` paragraphs.
QString termsAndLetter(int terms, int paragraphs)
{
    QString html = QStringLiteral("<table border=\"1\">");
    for (int term = 0; term < terms; ++term)
        html += QStringLiteral("<tr><td>term %1</td><td>what the term means, in a few words.</td></tr>")
                    .arg(term);
    return html + QStringLiteral("</table>") +
           QStringLiteral("<p>Some words of a letter, as people write them.</p>").repeated(paragraphs);
}

const QString TooLongToPrint = QStringLiteral("This text would take about ");
const QString CellTooLongToPrint =
    QStringLiteral("A table in this text holds a paragraph too long for the printer to lay out.");
const QString CellOverTooManyPagesToPrint = QStringLiteral(
    "A table in this text holds more paragraphs over more pages than the printer can draw in good time.");
const QString TableCellsToPrint =
    QStringLiteral("This text holds more table cells than the printer can lay out in good time.");
const QString LineTooLongToPrint =
    QStringLiteral("This text holds a line too long for the printer to lay out.");
const QString LettersNoFontHasToPrint =
    QStringLiteral("This text holds more letters that no installed font has than the printer can lay out.");
const QString FontChangesToPrint =
    QStringLiteral("This text changes between fonts more often than the printer can lay out");
const QString CostlyFontsToPrint =
    QStringLiteral("This text is set in fonts that take the printer too long to lay out at this length.");

// Letters no installed face has, unassigned ones, a box every two bytes.
QString boxes(int count)
{
    return QStringLiteral("<p>") + QString::fromUtf16(u"\u0378\u0379\u0380\u0381 ").repeated(count) +
           QStringLiteral("</p>");
}

// The page count the preview shows once it has laid the pages out.
void waitForPreviewPages(QWidget *modal)
{
    auto *preview = modal->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(preview, nullptr);
    for (int waited = 0; preview->pageCount() == 0 && waited < 300000; waited += 50)
        QTest::qWait(50);
    EXPECT_GT(preview->pageCount(), 0);
}

} // namespace

// The preview shows the pages of the paper it has: those laid out to check
// the text before it opened, then, once its page setup turns the paper, the
// text laid out anew on that.
TEST_F(TextAuditTest, ThePreviewShowsThePagesOfItsPaper)
{
    // Short lines: a page across holds fewer of them than a page upright.
    setText(QStringLiteral("lorem ipsum dolor sit amet\n").repeated(1500));
    int pages[2] = {};
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(orientation);
        const printbudget::Printout printout(*m_editor->document(), printer, m_editor->logicalDpiX(),
                                             m_editor->logicalDpiY());
        pages[orientation == QPageLayout::Landscape ? 1 : 0] = printout.estimate().pages;
    }
    ASSERT_GT(pages[0], 1);
    ASSERT_NE(pages[0], pages[1]);
    int shown[2] = {};
    ModalDialogHelper helper;
    helper.run(
        [&shown](QWidget *modal) {
            waitForPreviewPages(modal);
            auto *preview = modal->findChild<QPrintPreviewWidget *>();
            ASSERT_NE(preview, nullptr);
            shown[0] = preview->pageCount();
            preview->setLandscapeOrientation();
            shown[1] = preview->pageCount();
            static_cast<QDialog *>(modal)->reject();
        },
        QStringLiteral("turn the paper"));
    m_editor->printPreview(QString());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(shown[0], pages[0]);
    EXPECT_EQ(shown[1], pages[1]);
}

// The preview draws its pages once, at its first paint, and keeps them as
// it drew them: the printout laid out to check the text before it opened,
// with the letters its layout shaped, is let go then, not held while the
// preview is open.
TEST_F(TextAuditTest, AnOpenPreviewKeepsItsPagesNotTheLayoutThatCheckedThem)
{
    if (!liveheap::Counted())
        GTEST_SKIP() << "the live heap is counted in the sanitized build alone";
    setText(QStringLiteral("A line of ordinary words that the reader scrolls past.\n").repeated(5000));
    const long letters = m_editor->document()->characterCount();
    const long before = liveheap::Bytes();
    long held = 0;
    ModalDialogHelper helper;
    helper.run(
        [before, &held](QWidget *modal) {
            waitForPreviewPages(modal);
            held = liveheap::Bytes() - before;
            static_cast<QDialog *>(modal)->reject();
        },
        QStringLiteral("count what the preview holds"));
    m_editor->printPreview(QString());
    EXPECT_TRUE(helper.waitUntilDone());
    // The pages as the preview drew them take about 15 bytes a letter; the
    // printout with its shaped letters, four times that.
    EXPECT_LT(held, 30 * letters) << held << " bytes held for " << letters << " letters";
}

// Print, Print Preview and Export to PDF lay the text out again at the
// printer's resolution. A text that layout can hold is printed in bounded
// time; one past it (the layout would loop, or wrap round and leave blank or
// cut pages) is refused in words before anything is laid out: nothing is
// audited and no file is left. Qt sizes a table's columns by laying each
// paragraph of a cell out as one line: one wider than its fixed point holds
// at 1200 dpi made it loop.
// Short of memory, every road out tells so in words and ends: no file, no
// audit, and the window with the text the user typed, still to be saved.
// The limit leaves room for the dialogs, not for a layout or a writer.
TEST_F(TextAuditTest, ShortOfMemoryEveryRoadTellsAndKeepsTheText)
{
    const QString typed = QStringLiteral("A line the user typed and has not saved.\n").repeated(5000);
    setText(typed);
    m_editor->document()->setModified(true);
    const QPointer<DocumentEditor> editor(m_editor);
    const struct
    {
        const char *name;
        Action action;
        bool asksForTheFileFirst;
    } cases[] = {
        {"export to PDF", Action::ExportToPdfFile, false},
        {"export to a text file", Action::ExportToTextFile, true},
        {"print", Action::Print, false},
        {"print preview", Action::PrintPreview, false},
    };
    int fileNumber = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pathOf(QStringLiteral("short%1").arg(++fileNumber));
        AuditSpies spies(m_editor);
        ModalDialogHelper helper;
        if (c.asksForTheFileFirst)
            chooseFile(helper, path);
        helper.pressButton(QDialogButtonBox::Ok);
        {
            // Qt's painting waits for threads that could not start, for ever.
            const Watchdog watchdog(std::chrono::seconds(20), std::string("short of memory, ") + c.name);
            const AddressSpaceLimit limit(48 << 20);
            ASSERT_TRUE(limit.active());
            start(c.action);
        }
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_FALSE(helper.seen().empty());
        const QString told = helper.seen().back().text;
        EXPECT_TRUE(
            told.startsWith(QStringLiteral("There is not enough memory to print or export this text")))
            << told.toStdString();
        EXPECT_TRUE(spies.only(c.action).empty());
        EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
        ASSERT_TRUE(editor);
        EXPECT_EQ(m_editor->toPlainText(), typed);
        EXPECT_TRUE(m_editor->document()->isModified());
    }
}

TEST_F(TextAuditTest, TextsPastThePrintersLayoutAreRefusedInWords)
{
    // One-letter Korean words change face at every letter and space where
    // faces have the syllables; where none has, they are boxes in the font's
    // own face.
    const LetterFaces faces(TextDocument::defaultFont());
    const char32_t syllables[] = {U'\uac00', U'\ub098', U'\ub2e4', U'\ub77c'};
    const bool hangulHasAFace =
        std::all_of(std::begin(syllables), std::end(syllables),
                    [&faces](char32_t letter) { return faces.of(letter) == LetterFaces::Drawn::Fallback; });
    const QString hangulWords =
        QStringLiteral("<p>%1</p>").arg(QString::fromUtf16(u"\uac00 \ub098 \ub2e4 \ub77c ").repeated(19000));
    struct Case
    {
        const char *name;
        QString html;
        Action action;
        // How the refusal begins, or empty where the text prints.
        QString told;
    };
    std::vector<Case> cases = {
        // What the gate simplified (a length cut down, structure flattened,
        // runs broken) prints only as it was written, which the client does
        // not lay out: refused before any dialog.
        {"lines longer than a page, exported", tallLines(24, 16000), Action::ExportToPdfFile,
         SimplifiedNotPrinted},
        {"lines longer than a page, previewed", tallLines(24, 16000), Action::PrintPreview,
         SimplifiedNotPrinted},
        {"lines near a page tall, exported", tallLines(3200, 900), Action::ExportToPdfFile,
         SimplifiedNotPrinted},
        {"lines near a page tall, previewed", tallLines(3200, 900), Action::PrintPreview,
         SimplifiedNotPrinted},
        {"lines near a page tall, printed to a file", tallLines(3200, 900), Action::Print,
         SimplifiedNotPrinted},
        {"more pages than the printer holds, exported", tallLines(3200, 300), Action::ExportToPdfFile,
         TooLongToPrint},
        {"more pages than the printer holds, previewed", tallLines(3200, 300), Action::PrintPreview,
         TooLongToPrint},
        {"more pages than the printer holds, printed to a file", tallLines(3200, 300), Action::Print,
         TooLongToPrint},
        // The gate weighs each line of a preformatted text: one past its
        // budget is flattened.
        {"a long preformatted text, exported", preformattedLines(150000), Action::ExportToPdfFile,
         SimplifiedNotPrinted},
        // Laid out in the printer's pixels at the width shown, before the
        // paper's, these never ended.
        {"a paragraph of 5,000 lines, exported", brokenLines(5000), Action::ExportToPdfFile, QString()},
        {"a paragraph of 5,000 lines, previewed", brokenLines(5000), Action::PrintPreview, QString()},
        {"a paragraph of 5,000 lines, printed to a file", brokenLines(5000), Action::Print, QString()},
        {"a picture 9,000,000 px high, exported",
         QStringLiteral("<img src=\"x\" width=\"10\" height=\"9000000\">"), Action::ExportToPdfFile,
         SimplifiedNotPrinted},
        {"a cell's paragraph wider as one line than the printer holds, exported", cellParagraph(80000),
         Action::ExportToPdfFile, CellTooLongToPrint},
        {"a cell's paragraph wider as one line than the printer holds, previewed", cellParagraph(80000),
         Action::PrintPreview, CellTooLongToPrint},
        {"a cell's paragraph wider as one line than the printer holds, printed to a file",
         cellParagraph(80000), Action::Print, CellTooLongToPrint},
        {"a cell taller than a printed page, exported", cellParagraph(4000), Action::ExportToPdfFile,
         QString()},
        // Qt goes over every paragraph of a cell to draw each page the cell
        // runs over: a letter laid out in a table of one cell.
        {"a cell of 2,000 paragraphs, previewed", letterInOneCell(2000), Action::PrintPreview, QString()},
        {"a cell of 8,000 paragraphs, previewed", letterInOneCell(8000), Action::PrintPreview,
         CellOverTooManyPagesToPrint},
        {"a cell of 8,000 paragraphs, exported", letterInOneCell(8000), Action::ExportToPdfFile,
         CellOverTooManyPagesToPrint},
        // Each cell is a frame the printer lays out and draws: a glossary
        // of 1,000 terms prints; of 2,000 terms, beside a letter that lets
        // the screen show it whole, it would take Print Preview nearly three
        // times what a flat text of its length does.
        {"a table of 2,000 cells, previewed", termsAndLetter(1000, 0), Action::PrintPreview, QString()},
        {"a table of 4,000 cells, previewed", termsAndLetter(2000, 4000), Action::PrintPreview,
         TableCellsToPrint},
        {"a table of 4,000 cells, exported", termsAndLetter(2000, 4000), Action::ExportToPdfFile,
         TableCellsToPrint},
        // A sheet that keeps a long paragraph on one line: the gate cuts it
        // into runs.
        {"a paragraph a sheet keeps on one line, exported",
         QStringLiteral("<style>p { white-space: nowrap; font-size: 40pt }</style><p>") +
             QStringLiteral("word ").repeated(20000) + QStringLiteral("</p>"),
         Action::ExportToPdfFile, SimplifiedNotPrinted},
        {"a paragraph a sheet keeps on one line, previewed",
         QStringLiteral("<style>p { white-space: nowrap; font-size: 40pt }</style><p>") +
             QStringLiteral("word ").repeated(20000) + QStringLiteral("</p>"),
         Action::PrintPreview, SimplifiedNotPrinted},
        {"cells side by side with no table, exported", bareCells(1000), Action::ExportToPdfFile,
         SimplifiedNotPrinted},
        {"a row of 64 cells of long paragraphs, exported", longRow(64, 200), Action::ExportToPdfFile,
         QString()},
        // Qt draws a box for each, which a PDF holds as a path of its own.
        {"letters no font has, a box every two bytes, exported", boxes(100000), Action::ExportToPdfFile,
         LettersNoFontHasToPrint},
        {"letters no font has, a box every two bytes, previewed", boxes(100000), Action::PrintPreview,
         LettersNoFontHasToPrint},
        {"letters no font has among words, exported",
         QStringLiteral("<p>%1</p>")
             .arg(QString::fromUtf16(u"\u0378\u0379 ordinary words between them ").repeated(20000)),
         Action::ExportToPdfFile, QString()},
        {"one-letter words of a script the font lacks, exported", hangulWords, Action::ExportToPdfFile,
         hangulHasAFace ? FontChangesToPrint : QString()},
    };
    // Urdu in its Nastaliq face, where installed, costs the printer many
    // times a flat text's to shape; past the floor of the budget it is
    // refused before it is laid out.
    const writtenhtml::InFace urdu = writtenhtml::InCostlyFaces().front();
    if (QFontDatabase::families().contains(QLatin1String(urdu.family))) {
        const QString html = writtenhtml::RepeatedTo(urdu.html, 384 * 1024);
        for (const auto &[name, action] :
             {std::pair{"Urdu in its Nastaliq face, exported", Action::ExportToPdfFile},
              std::pair{"Urdu in its Nastaliq face, previewed", Action::PrintPreview},
              std::pair{"Urdu in its Nastaliq face, printed to a file", Action::Print}})
            cases.push_back({name, html, action, CostlyFontsToPrint});
    }
    int fileNumber = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog(std::chrono::seconds(120), std::string("printing ") + c.name);
        const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(c.html);
        ASSERT_EQ(admitted.simplified(), c.told == SimplifiedNotPrinted);
        m_editor->setHtml(admitted);
        const QString path = pathOf(QStringLiteral("printed%1.pdf").arg(++fileNumber));
        const bool refused = !c.told.isEmpty();
        // Costly faces are weighed by a measure of their shaping on this
        // machine, which a busy machine may tip as the budget's own test
        // says: a verdict is taken up to three times, and what shows in the
        // refusal's place on a take before the last is closed unanswered.
        const int takes = c.told == CostlyFontsToPrint ? 3 : 1;
        for (int take = 1;; ++take) {
            const bool again = take < takes;
            AuditSpies spies(m_editor);
            ModalDialogHelper helper;
            if (c.action == Action::Print && !admitted.simplified())
                answerPrintDialog(helper, path, false);
            if (again) {
                helper.run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); },
                           QStringLiteral("close the refusal or what shows in its place"),
                           [](QWidget *modal) {
                               return qobject_cast<QMessageBox *>(modal) ||
                                      qobject_cast<QFileDialog *>(modal) ||
                                      qobject_cast<QPrintPreviewDialog *>(modal);
                           });
            } else if (refused) {
                helper.pressButton(QDialogButtonBox::Ok);
            } else if (c.action == Action::ExportToPdfFile) {
                chooseFile(helper, path);
            } else if (c.action == Action::PrintPreview) {
                helper.run([](QWidget *modal) {
                    waitForPreviewPages(modal);
                    static_cast<QDialog *>(modal)->reject();
                });
            }
            start(c.action);
            const QList<ModalDialogHelper::Seen> &seen = helper.seen();
            if (again && (seen.isEmpty() || !seen.last().text.startsWith(c.told))) {
                // Printed to the file, or closed before it was asked for:
                // nothing else will show.
                helper.dropSteps();
                QFile::remove(path);
                continue;
            }
            EXPECT_TRUE(helper.waitUntilDone(300000));
            // A preview that is closed writes and audits nothing.
            const bool written = !refused && c.action != Action::PrintPreview;
            EXPECT_EQ(spies.only(c.action).size(), written ? 1U : 0U);
            EXPECT_EQ(QFile::exists(path), written);
            if (written) {
                EXPECT_TRUE(fileBytes(path).startsWith("%PDF"));
            }
            if (refused) {
                ASSERT_FALSE(seen.isEmpty());
                EXPECT_TRUE(seen.last().text.startsWith(c.told)) << seen.last().text.toStdString();
            } else {
                for (const ModalDialogHelper::Seen &shown : seen)
                    EXPECT_FALSE(shown.text.startsWith(TooLongToPrint) ||
                                 shown.text.startsWith(CellTooLongToPrint) ||
                                 shown.text.startsWith(CellOverTooManyPagesToPrint) ||
                                 shown.text.startsWith(TableCellsToPrint) ||
                                 shown.text.startsWith(LineTooLongToPrint) ||
                                 shown.text.startsWith(LettersNoFontHasToPrint) ||
                                 shown.text.startsWith(FontChangesToPrint) ||
                                 shown.text.startsWith(CostlyFontsToPrint))
                        << shown.text.toStdString();
            }
            break;
        }
    }
}

// With no printer set up, and no file to print to (Export to PDF is not
// allowed), the print dialog still lets the user press Print: nothing is
// printed, and the user is told so, not audited as printed.
TEST_F(TextAuditTest, APrintWithNoPrinterSaysSoAndAuditsNothing)
{
    const QString noPrinter =
        QStringLiteral("No printer was chosen, so nothing was printed. Set up a printer and try again.");
    setText(QStringLiteral("Quarterly report"));
    m_exportToPdf->setEnabled(false);
    for (const bool fromPreview : {false, true}) {
        SCOPED_TRACE(fromPreview ? "from the preview" : "from Print");
        AuditSpies spies(m_editor);
        ModalDialogHelper helper;
        if (fromPreview)
            helper.run(pressPreviewPrint, QStringLiteral("press Print"));
        helper.run(
            [](QWidget *modal) {
                ASSERT_NE(qobject_cast<QPrintDialog *>(modal), nullptr);
                EXPECT_TRUE(printerChoices(modal).isEmpty())
                    << printerChoices(modal).join(QStringLiteral(", ")).toStdString();
                auto *buttons = modal->findChild<QDialogButtonBox *>();
                ASSERT_NE(buttons, nullptr);
                buttons->button(QDialogButtonBox::Ok)->click();
            },
            QStringLiteral("print with no printer"));
        helper.pressButton(QDialogButtonBox::Ok);
        if (fromPreview) {
            // The preview stays up for another try.
            closeThePreview(helper);
            m_editor->printPreview(QString());
        } else {
            m_editor->print(QString());
        }
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_GE(helper.seen().size(), 2);
        EXPECT_EQ(helper.seen()[fromPreview ? 2 : 1].text, noPrinter);
        EXPECT_TRUE(spies.only(Action::Print).empty());
    }
}

// A print from the preview is audited when it is printed: a window that
// ends while the preview is still up (its key's time running out) keeps the
// audit, written once.
TEST_F(TextAuditTest, APrintFromThePreviewIsAuditedThoughTheWindowEnds)
{
    setText(QStringLiteral("Quarterly report"));
    const QString path = pathOf(QStringLiteral("previewed.pdf"));
    // The window deletes itself once it has ended and the loops are over.
    const QPointer<AbstractTextEditorView> view(m_view.release());
    AuditSpies spies(m_editor);
    ModalDialogHelper helper;
    helper.run([&view](QWidget *modal) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
        ASSERT_NE(preview, nullptr);
        // The printout is painted: the window ends right after it.
        QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview, [&view](QPrinter *printer) {
            if (!printer->outputFileName().isEmpty() && view)
                view->close();
        });
        pressPreviewPrint(modal);
    });
    answerPrintDialog(helper, path, false);
    m_editor->printPreview(QString());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(spies.only(Action::PrintPreview), std::vector<unsigned int>{16});
    EXPECT_TRUE(pdffile::Text(path).contains(QStringLiteral("Quarterly report")));
    for (int waited = 0; view && waited < 10000; waited += 20)
        QTest::qWait(20);
    EXPECT_TRUE(view.isNull());
}

namespace {

// Where a write fills the disk: every road's file is larger.
constexpr rlim_t DiskRoom = 4096;

const QString NotARegularFile = QStringLiteral(
    "This name belongs to a folder, a pipe, a device or a socket; only a regular file can be written.");

// The last message box a helper saw that tells of a file not written.
QString failureShown(const ModalDialogHelper &helper, QString *reason)
{
    for (auto it = helper.seen().crbegin(); it != helper.seen().crend(); ++it)
        if (it->text.endsWith(QStringLiteral(" could not be written."))) {
            *reason = it->shownInformativeText;
            return it->text;
        }
    return QString();
}

} // namespace

// A disk that fills up under a write (here a limit on the size of a file)
// cuts no file short on any road: nothing takes the file's place, what was
// there stays, nothing is left beside it, the user is told why, and nothing
// is audited.
TEST_F(TextAuditTest, AFullDiskLeavesNoCutFileAndAuditsNothing)
{
    // Longer as plain text than the disk takes, and so as a PDF.
    setText(QStringLiteral("A line of the quarterly report that fills the disk.\n").repeated(200));
    const Action roads[] = {Action::ExportToTextFile, Action::ExportToPdfFile, Action::Print,
                            Action::PrintPreview};
    for (const bool replacing : {false, true}) {
        for (const Action road : roads) {
            const QString name =
                road == Action::ExportToTextFile ? QStringLiteral("full.txt") : QStringLiteral("full.pdf");
            SCOPED_TRACE(name.toStdString() + " by road " + std::to_string(static_cast<int>(road)) +
                         (replacing ? ", replacing a file" : ", new"));
            const QString path = pathOf(name);
            if (replacing) {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
                old.write("old");
            }
            AuditSpies spies(m_editor);
            std::optional<FileSizeLimit> full;
            ModalDialogHelper helper;
            if (road == Action::PrintPreview)
                helper.run(pressPreviewPrint, QStringLiteral("press Print"));
            // The disk fills once the file is named: the dialogs keep what
            // they write of their own.
            nameTheFile(helper, path, [&full] { full.emplace(DiskRoom); });
            if (replacing)
                helper.pressButton(QDialogButtonBox::Yes);
            helper.pressButton(QDialogButtonBox::Ok);
            if (road == Action::PrintPreview)
                closeThePreview(helper);
            start(road);
            EXPECT_TRUE(helper.waitUntilDone());
            ASSERT_TRUE(full.has_value() && full->active());
            full.reset();
            QString reason;
            const QString told = failureShown(helper, &reason);
            EXPECT_EQ(told, QStringLiteral("The file %1 could not be written.").arg(path));
            EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
            EXPECT_TRUE(spies.only(road).empty());
            EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
                      replacing ? QStringList{name} : QStringList());
            if (replacing) {
                EXPECT_EQ(fileBytes(path), QByteArray("old"));
            }
            QFile::remove(path);
        }
    }
}

// A pipe in the file's place is refused at once, in words, on every road:
// an open of a pipe that nobody reads would never return.
TEST_F(TextAuditTest, AFileRoadOntoAPipeIsRefusedAtOnce)
{
    setText(QStringLiteral("Quarterly report"));
    const Action roads[] = {Action::ExportToTextFile, Action::ExportToPdfFile, Action::Print,
                            Action::PrintPreview};
    for (const QString &name : {QStringLiteral("pipe.txt"), QStringLiteral("pipe.pdf")})
        ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf(name)).constData(), 0600), 0);
    for (const Action road : roads) {
        const QString path = pathOf(road == Action::ExportToTextFile ? QStringLiteral("pipe.txt")
                                                                     : QStringLiteral("pipe.pdf"));
        SCOPED_TRACE(path.toStdString() + " by road " + std::to_string(static_cast<int>(road)));
        AuditSpies spies(m_editor);
        ModalDialogHelper helper;
        if (road == Action::PrintPreview)
            helper.run(pressPreviewPrint, QStringLiteral("press Print"));
        nameTheFile(helper, path);
        const bool printing = road == Action::Print || road == Action::PrintPreview;
        // The save dialog asks whether to replace what is there, and the
        // user agrees; the print dialog tells at once and stays up.
        if (!printing)
            helper.pressButton(QDialogButtonBox::Yes);
        helper.pressButton(QDialogButtonBox::Ok);
        if (printing)
            helper.run([](QWidget *modal) {
                ASSERT_NE(qobject_cast<QPrintDialog *>(modal), nullptr);
                static_cast<QDialog *>(modal)->reject();
            });
        if (road == Action::PrintPreview)
            helper.run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        {
            const Watchdog watchdog(std::chrono::seconds(60), "a file road onto a pipe");
            start(road);
            EXPECT_TRUE(helper.waitUntilDone());
        }
        QString reason;
        EXPECT_EQ(failureShown(helper, &reason),
                  QStringLiteral("The file %1 could not be written.").arg(path));
        EXPECT_EQ(reason, NotARegularFile);
        EXPECT_TRUE(spies.only(road).empty());
        struct stat found = {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &found), 0);
        EXPECT_TRUE(S_ISFIFO(found.st_mode));
    }
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// The print dialog offers the pages the text has. Pages typed past its end
// (the dialog's page list takes any) are told, and nothing is printed or
// audited; pages within it print.
TEST_F(TextAuditTest, PagesPastTheEndAreToldAndNothingIsPrinted)
{
    // Two pages whatever the fonts: the first paragraph ends its page.
    setText(QStringLiteral("first page\nsecond page"));
    QTextBlockFormat breakAfter;
    breakAfter.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    QTextCursor(m_editor->document()).mergeBlockFormat(breakAfter);
    const struct
    {
        const char *pages;
        bool fromPreview;
        // The words that tell the range is past the end; empty where it prints.
        QString told;
        QString printed;
    } cases[] = {
        {"5-9",
         false,
         QStringLiteral(
             "The text ends on page 2 on this paper, so pages 5 to 9 cannot be printed. Nothing was "
             "printed."),
         {}},
        {"2-3",
         false,
         QStringLiteral(
             "The text ends on page 2 on this paper, so pages 2 to 3 cannot be printed. Nothing was "
             "printed."),
         {}},
        {"3",
         true,
         QStringLiteral(
             "The text ends on page 2 on this paper, so pages 3 to 3 cannot be printed. Nothing was "
             "printed."),
         {}},
    };
    int fileNumber = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pages) + (c.fromPreview ? " from the preview" : ""));
        const QString path = pathOf(QStringLiteral("pages%1.pdf").arg(++fileNumber));
        AuditSpies spies(m_editor);
        ModalDialogHelper helper;
        if (c.fromPreview)
            helper.run(pressPreviewPrint, QStringLiteral("press Print"));
        helper.run(
            [&path, &c](QWidget *modal) {
                ASSERT_NE(qobject_cast<QPrintDialog *>(modal), nullptr);
                for (const char *bound : {"from", "to"}) {
                    auto *box = modal->findChild<QSpinBox *>(QString::fromLatin1(bound));
                    ASSERT_NE(box, nullptr) << bound;
                    EXPECT_EQ(box->maximum(), 2) << bound;
                }
                auto *pages = modal->findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
                auto *pageList = modal->findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
                auto *fileName = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
                ASSERT_TRUE(pages != nullptr && pageList != nullptr && fileName != nullptr);
                pages->setChecked(true);
                pageList->setText(QString::fromLatin1(c.pages));
                fileName->setText(path);
                // From the loop, so that what the dialog says is answered.
                QAbstractButton *ok = modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
                QTimer::singleShot(0, ok, &QAbstractButton::click);
            },
            QStringLiteral("print pages ") + QString::fromLatin1(c.pages));
        if (!c.told.isEmpty()) {
            // Told on the print dialog, which stays up for other pages; the
            // user gives up.
            helper.pressButton(QDialogButtonBox::Ok);
            helper.run([](QWidget *modal) {
                ASSERT_NE(qobject_cast<QPrintDialog *>(modal), nullptr);
                static_cast<QDialog *>(modal)->reject();
            });
            if (c.fromPreview)
                helper.run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        }
        if (c.fromPreview)
            m_editor->printPreview(QString());
        else
            m_editor->print(QString());
        EXPECT_TRUE(helper.waitUntilDone());
        if (!c.told.isEmpty()) {
            ASSERT_GE(helper.seen().size(), 2);
            EXPECT_EQ(helper.seen()[c.fromPreview ? 2 : 1].text, c.told);
            EXPECT_TRUE(spies.only(Action::Print).empty());
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(spies.only(Action::Print), std::vector<unsigned int>{22});
        const QString written = pdffile::Text(path);
        EXPECT_TRUE(written.contains(c.printed)) << written.toStdString();
        EXPECT_EQ(pdffile::Pages(path), 2);
    }
}
