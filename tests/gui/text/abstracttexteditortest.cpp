// The editing layer: the clipboard keys, drops and drags held to the window's
// Copy and Paste actions; the context menu; character formats, indentation,
// lists, table rows and columns, the horizontal line and icons.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMimeData>
#include <QRawFont>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "editortestfixture.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textdocument.h"
#include "support/hostilehtml.h"
#include "support/residentmemory.h"
#include "support/watchdog.h"

namespace {

// Lets a test see what the editor hands out for a drag or the X11 selection.
class MimeProbeEditor : public DocumentEditor
{
public:
    using DocumentEditor::createMimeDataFromSelection;
    using DocumentEditor::DocumentEditor;
};

QList<QTextTable *> tablesOf(QTextDocument *document)
{
    QList<QTextTable *> tables;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (QTextTable *table = cursor.currentTable(); table && !tables.contains(table))
            tables.append(table);
    }
    return tables;
}

} // namespace

// Each clipboard key does what its action does, audit included, and only
// while the window's action allows it: copy and cut need Copy, paste Paste.
TEST_F(EditorTest, ClipboardKeysFollowTheWindowsActions)
{
    const struct
    {
        const char *name;
        QKeySequence::StandardKey key;
        bool copyEnabled;
        bool cutEnabled;
        bool pasteEnabled;
        QString text;
        QString clipboard;
        std::vector<unsigned int> copied, cut, pasted;
    } cases[] = {
        {"copy allowed", QKeySequence::Copy, true, true, true, "abcd", "bc", {2}, {}, {}},
        {"copy refused", QKeySequence::Copy, false, true, true, "abcd", "XY", {}, {}, {}},
        {"cut refused by Copy though Cut is on",
         QKeySequence::Cut,
         false,
         true,
         true,
         "abcd",
         "XY",
         {},
         {},
         {}},
        {"cut allowed by Copy though Cut is off",
         QKeySequence::Cut,
         true,
         false,
         true,
         "ad",
         "bc",
         {},
         {2},
         {}},
        {"paste refused", QKeySequence::Paste, true, true, false, "abcd", "XY", {}, {}, {}},
        {"paste allowed", QKeySequence::Paste, false, false, true, "aXYd", "XY", {}, {}, {2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("abcd"));
        select(1, 3);
        QApplication::clipboard()->setText(QStringLiteral("XY"));
        m_view->getCopyAction()->setEnabled(c.copyEnabled);
        m_view->getCutAction()->setEnabled(c.cutEnabled);
        m_view->getPasteAction()->setEnabled(c.pasteEnabled);
        QSignalSpy copied(m_editor, &AbstractTextReader::copyBytesToClipboard);
        QSignalSpy cut(m_editor, &AbstractTextEditor::cutBytesToClipboard);
        QSignalSpy pasted(m_editor, &AbstractTextEditor::pasteBytesFromClipboard);
        QTest::keySequence(m_editor, QKeySequence(c.key));
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
        EXPECT_EQ(SpyLengths(copied), c.copied);
        EXPECT_EQ(SpyLengths(cut), c.cut);
        EXPECT_EQ(SpyLengths(pasted), c.pasted);
    }
}

// Rich text another program put on the clipboard is outside text as much as
// a body is: a paste of markup whose layout would take minutes returns at
// once, its deepest words kept and its tables nested no deeper than a body's.
TEST_F(EditorTest, APasteOfHostileMarkupReturnsPromptly)
{
    m_view->getPasteAction()->setEnabled(true);
    for (const hostilehtml::Body &body : hostilehtml::Bodies()) {
        SCOPED_TRACE(body.name);
        setText(QStringLiteral("abc"));
        auto *offer = new QMimeData;
        offer->setHtml(QString::fromStdString(body.html));
        offer->setText(QStringLiteral("plain words"));
        QApplication::clipboard()->setMimeData(offer);
        QSignalSpy pasted(m_editor, &AbstractTextEditor::pasteBytesFromClipboard);
        const residentmemory::PeakGrowth growth;
        {
            const Watchdog watchdog(std::chrono::seconds(60), std::string("pasting ") + body.name);
            QTest::keySequence(m_editor, QKeySequence(QKeySequence::Paste));
        }
        EXPECT_LT(growth.kib(), hostilehtml::MemoryBoundKiB);
        EXPECT_TRUE(text().contains(QLatin1String(body.deepestWord))) << text().left(200).toStdString();
        EXPECT_LE(hostilehtml::TableDepth(m_editor->document()->rootFrame()), 8);
        EXPECT_EQ(SpyLengths(pasted), std::vector<unsigned int>{11});
    }
    QApplication::clipboard()->clear();
}

// Text dropped on the editor (and the middle-click paste, which takes the
// same road) enters only while Paste is on, and is audited as a paste: plain
// text by its length, markup by the length of its text.
TEST_F(EditorTest, DropsEnterOnlyWhilePasteIsOnAndAreAuditedAsPastes)
{
    const struct
    {
        const char *name;
        bool pasteEnabled;
        QString text;
        QString html;
        QString shown;
        std::vector<unsigned int> pasted;
    } cases[] = {
        {"Paste off", false, QStringLiteral("dropped"), QString(), QString(), {}},
        {"Paste on", true, QStringLiteral("dropped"), QString(), QStringLiteral("dropped"), {7}},
        {"markup only",
         true,
         QString(),
         QStringLiteral("<b>bold</b> text"),
         QStringLiteral("bold text"),
         {9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("abc"));
        m_view->getPasteAction()->setEnabled(c.pasteEnabled);
        QSignalSpy pasted(m_editor, &AbstractTextEditor::pasteBytesFromClipboard);
        QMimeData data;
        if (!c.text.isEmpty())
            data.setText(c.text);
        if (!c.html.isEmpty())
            data.setHtml(c.html);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_editor->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.pasteEnabled);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_editor->viewport(), &drop);
        if (c.shown.isEmpty())
            EXPECT_EQ(text(), QStringLiteral("abc"));
        else
            EXPECT_TRUE(text().contains(c.shown)) << text().toStdString();
        EXPECT_EQ(SpyLengths(pasted), c.pasted);
    }
}

// The selection leaves only by the audited copy (and a drag, audited alike):
// asked for it any other way, as Qt asks whenever it fills the X11
// selection, the editor offers nothing, whether Copy is on or off.
TEST_F(EditorTest, OnlyTheAuditedCopyHandsOutTheSelection)
{
    auto *editor = new MimeProbeEditor(m_view.get());
    editor->setPlainText(QStringLiteral("secret text"));
    editor->selectAll();
    for (const bool copyEnabled : {false, true}) {
        SCOPED_TRACE(copyEnabled ? "Copy on" : "Copy off");
        m_view->getCopyAction()->setEnabled(copyEnabled);
        const std::unique_ptr<QMimeData> data(editor->createMimeDataFromSelection());
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->formats().isEmpty());

        QApplication::clipboard()->clear();
        QSignalSpy copied(editor, &AbstractTextReader::copyBytesToClipboard);
        editor->copyToClipboard();
        EXPECT_EQ(QApplication::clipboard()->text(), copyEnabled ? QStringLiteral("secret text") : QString());
        EXPECT_EQ(SpyLengths(copied),
                  copyEnabled ? std::vector<unsigned int>{11} : std::vector<unsigned int>{});
    }
}

TEST_F(EditorTest, ContextMenuHoldsTheWindowsEditActions)
{
    setText(QStringLiteral("abc"));
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions())
            shown.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), m_editor->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(m_editor->viewport(), &event);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("|"),
                                  QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste")}));
}

// Without a selection the word under the caret takes the format, and so does
// what is typed next.
TEST_F(EditorTest, CharacterFormatsTakeTheWordUnderTheCaret)
{
    setText(QStringLiteral("one two three"));
    select(5);
    m_editor->formatBold(true);
    m_editor->formatItalic(true);
    m_editor->formatUnderline(true);
    m_editor->formatFontColor(QStringLiteral("Dark Red"));
    m_editor->formatFontSize(QStringLiteral("14"));
    m_editor->formatFont(QStringLiteral("DejaVu Serif"));
    QTest::keyClicks(m_editor, QStringLiteral("X"));
    const auto formatAt = [this](int position) {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    for (const int position : {4, 5, 6}) {
        SCOPED_TRACE(position);
        const QTextCharFormat format = formatAt(position);
        EXPECT_EQ(format.fontWeight(), 700);
        EXPECT_TRUE(format.fontItalic());
        EXPECT_EQ(format.underlineStyle(), QTextCharFormat::SingleUnderline);
        EXPECT_EQ(format.foreground().color(), QColor(0x8b, 0, 0)); // the SVG colour darkred
        EXPECT_EQ(format.fontPointSize(), 14.0);
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
    }
    EXPECT_EQ(formatAt(0).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(9).fontWeight(), QFont::Normal);
    EXPECT_EQ(text(), QStringLiteral("one tXwo three"));
    const QTextCharFormat typed = m_editor->currentCharFormat();
    EXPECT_EQ(typed.fontWeight(), 700);

    m_editor->formatBold(false);
    EXPECT_EQ(formatAt(5).fontWeight(), 400);
}

TEST_F(EditorTest, IndentationRisesAndStopsAtZero)
{
    setText(QStringLiteral("para"));
    QTextDocument *document = m_editor->document();
    m_editor->formatIncreaseIndent();
    m_editor->formatIncreaseIndent();
    EXPECT_EQ(m_editor->textCursor().blockFormat().indent(), 2);
    const int steps = document->availableUndoSteps();
    EXPECT_GE(steps, 2);
    m_editor->formatDecreaseIndent();
    m_editor->formatDecreaseIndent();
    EXPECT_EQ(m_editor->textCursor().blockFormat().indent(), 0);
    const int atZero = document->availableUndoSteps();
    m_editor->formatDecreaseIndent();
    EXPECT_EQ(m_editor->textCursor().blockFormat().indent(), 0);
    EXPECT_EQ(document->availableUndoSteps(), atZero) << "an edit block was opened at indent 0";
}

TEST_F(EditorTest, ListsAreInsertedFormattedAndRemoved)
{
    const struct
    {
        const char *slot;
        QTextListFormat::Style style;
    } styles[] = {{"insertTextListDisc", QTextListFormat::ListDisc},
                  {"insertTextListCircle", QTextListFormat::ListCircle},
                  {"insertTextListSquare", QTextListFormat::ListSquare},
                  {"insertTextListDecimal", QTextListFormat::ListDecimal},
                  {"insertTextListUpperAlpha", QTextListFormat::ListUpperAlpha},
                  {"insertTextListLowerAlpha", QTextListFormat::ListLowerAlpha},
                  {"insertTextListUpperRoman", QTextListFormat::ListUpperRoman},
                  {"insertTextListLowerRoman", QTextListFormat::ListLowerRoman}};
    for (const auto &s : styles) {
        SCOPED_TRACE(s.slot);
        setText(QStringLiteral("first"));
        select(5);
        ASSERT_TRUE(QMetaObject::invokeMethod(m_editor, s.slot));
        const QTextCursor cursor = m_editor->textCursor();
        ASSERT_NE(cursor.currentList(), nullptr);
        EXPECT_EQ(cursor.currentList()->format().style(), s.style);
        EXPECT_EQ(cursor.currentList()->format().indent(), 1);
        EXPECT_EQ(m_editor->document()->blockCount(), 2) << "a new, empty item";
    }

    // Formatting a list: an unchecked action changes nothing, a checked one
    // makes the block a list, keeping the indent of a list it is already in.
    setText(QStringLiteral("item"));
    m_editor->formatIncreaseIndent();
    m_editor->formatTextListDecimal(false);
    EXPECT_EQ(m_editor->textCursor().currentList(), nullptr);
    m_editor->formatTextListDecimal(true);
    ASSERT_NE(m_editor->textCursor().currentList(), nullptr);
    EXPECT_EQ(m_editor->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(m_editor->textCursor().currentList()->format().indent(), 2);
    m_editor->formatTextListUpperRoman(true);
    EXPECT_EQ(m_editor->textCursor().currentList()->format().style(), QTextListFormat::ListUpperRoman);
    EXPECT_EQ(m_editor->textCursor().currentList()->format().indent(), 2);

    m_editor->unformatTextList();
    EXPECT_EQ(m_editor->textCursor().currentList(), nullptr);
    EXPECT_EQ(m_editor->textCursor().blockFormat().indent(), 0);
    m_editor->unformatTextList(); // outside a list: nothing
    EXPECT_EQ(text(), QStringLiteral("item"));
}

// Rows and columns go in after the caret's cell; the first row and column
// are never removed, so a table keeps at least one of each.
TEST_F(EditorTest, TableRowsAndColumnsFollowTheCaret)
{
    setText(QString());
    QTextTable *table = m_editor->textCursor().insertTable(3, 3);
    const auto caretIn = [this, &table](int row, int column) {
        m_editor->setTextCursor(table->cellAt(row, column).firstCursorPosition());
    };
    caretIn(0, 0);
    m_editor->deleteRows();
    m_editor->deleteColumns();
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);

    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("mid"));
    caretIn(1, 1);
    m_editor->insertRows();
    m_editor->insertColumns();
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->columns(), 4);
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("mid"));
    EXPECT_TRUE(table->cellAt(2, 1).firstCursorPosition().block().text().isEmpty());

    caretIn(1, 1);
    m_editor->deleteRows();
    caretIn(1, 1);
    m_editor->deleteColumns();
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);

    for (int i = 0; i < 5; ++i) {
        caretIn(table->rows() - 1, table->columns() - 1);
        m_editor->deleteRows();
        caretIn(table->rows() - 1, table->columns() - 1);
        m_editor->deleteColumns();
    }
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 1);

    // Outside a table nothing happens.
    m_editor->moveCursor(QTextCursor::End);
    const int blocks = m_editor->document()->blockCount();
    m_editor->insertRows();
    m_editor->deleteRows();
    EXPECT_EQ(m_editor->document()->blockCount(), blocks);
    EXPECT_EQ(tablesOf(m_editor->document()).size(), 1);
}

TEST_F(EditorTest, HorizontalLineIsOneUndoStep)
{
    setText(QStringLiteral("above"));
    select(5);
    const auto hasRuler = [this] {
        for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
            if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
                return true;
        return false;
    };
    m_editor->insertHorizontalRuler();
    EXPECT_TRUE(hasRuler());
    EXPECT_GT(m_editor->document()->blockCount(), 1);
    m_editor->undo();
    EXPECT_FALSE(hasRuler());
    EXPECT_EQ(text(), QStringLiteral("above"));
}

// An icon is stored by its resource path, quoted, and shows from the
// compiled-in resources; a path with a quote cannot leave the attribute.
TEST_F(EditorTest, IconsAreStoredByTheirResourcePath)
{
    const QString paths[] = {QStringLiteral(":/texttests/star.svg"),
                             QStringLiteral(":/texttests/st\"ar onerror=\"x.svg")};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        setText(QStringLiteral("ab"));
        select(1);
        m_editor->insertIcon(path);
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(2);
        const QTextImageFormat image = cursor.charFormat().toImageFormat();
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.name(), path);
        EXPECT_EQ(text().size(), 3);
        // Read back from the saved HTML, the name is still the one path.
        QTextDocument reread;
        reread.setHtml(m_editor->toHtml());
        QTextCursor again(&reread);
        again.setPosition(2);
        EXPECT_EQ(again.charFormat().toImageFormat().name(), path);
    }
    const QVariant star = m_editor->document()->resource(QTextDocument::ImageResource,
                                                         QUrl(QStringLiteral("qrc:/texttests/star.svg")));
    EXPECT_FALSE(star.toByteArray().isEmpty());
}

// The editor window keeps its controls in step through this signal.
TEST_F(EditorTest, CaretMovesAreAnnouncedWithTheCursor)
{
    setText(QStringLiteral("abc"));
    QSignalSpy moved(m_editor, &AbstractTextEditor::cursorPositionChanged);
    select(2);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).value<QTextCursor>().position(), 2);
    QTest::keyClick(m_editor, Qt::Key_Left);
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(1).at(0).value<QTextCursor>().position(), 1);
}

// Where no installed face has a letter, Qt looks for it in every fallback
// face the machine has, letter by letter. A paragraph whose other letters
// are all in the font's own face is laid out looking for none, in a cell as
// anywhere; one with a letter of a fallback face, or with no box, as Qt
// lays it out. The text, its stored form and the document's state stay as
// they were, and what is typed into such a paragraph is drawn with
// fallbacks.
TEST_F(EditorTest, ParagraphsOfBoxesLookForNoFallbackFaceAndTypingLooksAgain)
{
    const QFontMetricsF anyFace(TextDocument::defaultFont());
    if (anyFace.inFontUcs4(0x10fffd))
        GTEST_SKIP() << "an installed face has U+10FFFD";
    // Han is drawn in a fallback face where one has it, as a box where none
    // does.
    const bool hanInFallback = !QRawFont::fromFont(TextDocument::defaultFont()).supportsCharacter(0x5b57) &&
                               anyFace.inFontUcs4(0x5b57);
    const QString box = QString::fromUcs4(U"\U0010fffd");
    const QString html = QStringLiteral("<p>Boxes ") + box +
                         QStringLiteral(" among words</p><p>Han \u5b57 and ") + box +
                         QStringLiteral("</p><p>Words alone</p><table><tr><td>A cell ") + box +
                         QStringLiteral("</td></tr></table>") +
                         // Tag characters, which no face has and which show
                         // as nothing: searched for as boxes are.
                         QStringLiteral("<p>Tagged") + QString::fromUcs4(U"\U000e0041") +
                         QStringLiteral(" words") + QString::fromUcs4(U"\U000e0042") + QStringLiteral("</p>");
    EXPECT_FALSE(outsidehtml::Admit(QStringLiteral("<p>Words alone</p>")).lettersNoFaceHas());
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
    ASSERT_TRUE(admitted.lettersNoFaceHas());
    ASSERT_FALSE(admitted.simplified());
    TextDocument shown;
    shown.setHtml(admitted.html());
    m_editor->showBody(admitted);
    QTextDocument &document = *m_editor->document();
    const auto withoutFallbacks = [&document](const QString &start) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (!block.text().startsWith(start))
                continue;
            bool none = true;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                none = none && (it.fragment().charFormat().fontStyleStrategy() & QFont::NoFontMerging);
            return none;
        }
        ADD_FAILURE() << "no paragraph starts with " << start.toStdString();
        return false;
    };
    EXPECT_TRUE(withoutFallbacks(QStringLiteral("Boxes")));
    EXPECT_TRUE(withoutFallbacks(QStringLiteral("A cell")));
    EXPECT_TRUE(withoutFallbacks(QStringLiteral("Tagged")));
    EXPECT_EQ(withoutFallbacks(QStringLiteral("Han")), !hanInFallback);
    EXPECT_FALSE(withoutFallbacks(QStringLiteral("Words alone")));
    EXPECT_EQ(document.toHtml(), shown.toHtml());
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.isUndoAvailable());

    // Typed where the caret stands once the body is shown, and at the end of
    // the first paragraph.
    QTest::keyClicks(m_editor, QStringLiteral("y"));
    const int end = document.begin().length() - 1;
    select(end);
    QTest::keyClicks(m_editor, QStringLiteral("x"));
    EXPECT_TRUE(text().startsWith(QStringLiteral("yBoxes ") + box + QStringLiteral(" among wordsx")));
    for (const int typed : {0, end}) {
        QTextCursor cursor(&document);
        cursor.setPosition(typed + 1);
        EXPECT_FALSE(cursor.charFormat().fontStyleStrategy() & QFont::NoFontMerging) << typed;
    }
}

// A body the gate changed or replaced is shown only; the next one it let
// through whole is editable again where the editor was, and read-only where
// it was read-only.
TEST_F(EditorTest, ABodyShownOnlyLeavesTheEditorAsItWasForTheNext)
{
    const outsidehtml::AdmittedHtml whole = outsidehtml::Admit(QStringLiteral("<p>Written as it came</p>"));
    const outsidehtml::AdmittedHtml simplified =
        outsidehtml::Admit(QStringLiteral("<span>").repeated(40) + QStringLiteral("deep"));
    const outsidehtml::AdmittedHtml oversized = outsidehtml::Admit(QString(outsidehtml::BodyLimit + 1, u'x'));
    ASSERT_FALSE(whole.simplified());
    ASSERT_TRUE(simplified.simplified());
    ASSERT_TRUE(oversized.oversized());
    const struct
    {
        const char *name;
        const outsidehtml::AdmittedHtml &shownOnly;
        bool readOnly;
    } cases[] = {
        {"simplified, in an editable editor", simplified, false},
        {"too large, in an editable editor", oversized, false},
        {"simplified, in a read-only editor", simplified, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_editor->setReadOnly(c.readOnly);
        m_editor->showBody(c.shownOnly);
        EXPECT_TRUE(m_editor->isReadOnly());
        m_editor->showBody(simplified);
        EXPECT_TRUE(m_editor->isReadOnly());
        m_editor->showBody(whole);
        EXPECT_EQ(m_editor->isReadOnly(), c.readOnly);
        EXPECT_EQ(m_editor->toPlainText(), QStringLiteral("Written as it came"));
    }
}
