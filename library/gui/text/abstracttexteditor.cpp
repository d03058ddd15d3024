#include "gui/text/abstracttexteditor.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

#include <memory>

#include "core/lib/modal.h"
#include "core/lib/processsignals.h"
#include "gui/text/abstracttexteditorview.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/shownonlytext.h"

namespace {

constexpr int BoldWeight = 700;
constexpr int NormalWeight = 400;
constexpr char HorizontalRulerHtml[] = "<hr><br>";
constexpr char IconHtml[] = "<img src=\"%1\">";
// The rich-text format Qt's own text widgets offer besides "text/html".
constexpr char QtRichText[] = "application/x-qrichtext";

// The length a paste audit carries: of the offer's plain text, or of the
// text of its markup when it offers no plain text.
unsigned int pastedLength(const QMimeData &source)
{
    const QString text =
        source.hasText() ? source.text() : QTextDocumentFragment::fromHtml(source.html()).toPlainText();
    return static_cast<unsigned int>(text.size());
}

// Rich text from another program is outside text as much as a body is: an
// offer whose markup the gate would change (to bound it, or to leave out
// what Qt does not read) is handed on as the gate leaves it, and one too
// large to lay out as its plain text alone.
std::unique_ptr<QMimeData> admittedOffer(const QMimeData &source)
{
    const QString html = source.hasFormat(QLatin1String(QtRichText))
                             ? QString::fromUtf8(source.data(QLatin1String(QtRichText)))
                             : source.html();
    if (html.isEmpty())
        return nullptr;
    const outsidehtml::AdmittedHtml admitted = outsidehtml::Admit(html);
    if (!admitted.oversized() && admitted.html() == html)
        return nullptr;
    auto offer = std::make_unique<QMimeData>();
    if (source.hasText())
        offer->setText(source.text());
    if (!admitted.oversized())
        offer->setHtml(admitted.html());
    return offer;
}

} // namespace

AbstractTextEditor::AbstractTextEditor(AbstractTextEditorView *view)
    : AbstractTextReader(view)
    , m_view(view)
{
    connect(this, &QTextEdit::cursorPositionChanged, this, &AbstractTextEditor::handleCursorPositionChanged);
}

// This layer hears the caret that a closing find dialog gives back.
AbstractTextEditor::~AbstractTextEditor()
{
    closeSearchDialogs();
}

void AbstractTextEditor::showBody(const outsidehtml::AdmittedHtml &body)
{
    // A body the gate let through whole after one it changed takes edits as
    // the editor did before that one.
    if (ShownOnlyText::Holds(*document()))
        setReadOnly(m_readOnlyBeforeShownOnly);
    ShownOnlyText::Release(*document());
    setHtml(body);
    typeWithFallbacks();
    if (!body.simplified() && !body.oversized())
        return;
    m_readOnlyBeforeShownOnly = isReadOnly();
    setReadOnly(true);
    ShownOnlyText::Hold(*document(), body.oversized());
}

AbstractTextEditorView *AbstractTextEditor::getView() const
{
    return m_view;
}

bool AbstractTextEditor::copyAllowed() const
{
    return m_view->getCopyAction()->isEnabled();
}

bool AbstractTextEditor::pasteAllowed() const
{
    return m_view->getPasteAction()->isEnabled();
}

void AbstractTextEditor::handleCursorPositionChanged()
{
    typeWithFallbacks();
    emit cursorPositionChanged(textCursor());
}

// A paragraph laid out without fallbacks (TextDocument::drawWithoutFallbacks)
// would draw what is typed into it the same way, a letter its own face lacks
// as a box: the caret types with them. Only the caret's format changes.
void AbstractTextEditor::typeWithFallbacks()
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || !(cursor.charFormat().fontStyleStrategy() & QFont::NoFontMerging))
        return;
    QTextCharFormat typed = cursor.charFormat();
    typed.clearProperty(QTextFormat::FontStyleStrategy);
    setCurrentCharFormat(typed);
}

// The clipboard keys do what the window's actions do, audit included; while
// the Copy action is off neither copy nor cut may take the text out, and while
// the Paste action is off nothing is pasted.
void AbstractTextEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cut)) {
        if (handsOut())
            cutToClipboard();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (pasteAllowed())
            pasteFromClipboard();
        event->accept();
        return;
    }
    AbstractTextReader::keyPressEvent(event);
}

void AbstractTextEditor::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->addAction(m_view->getUndoAction());
    menu->addAction(m_view->getRedoAction());
    menu->addSeparator();
    menu->addAction(m_view->getCutAction());
    menu->addAction(m_view->getCopyAction());
    menu->addAction(m_view->getPasteAction());
    modal::execMenu(menu, event->globalPos());
}

bool AbstractTextEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return pasteAllowed() && AbstractTextReader::canInsertFromMimeData(source);
}

// The paste action, the paste key, a middle click (the X11 selection) and a
// drop all insert here, and each is audited as a paste; only the widget's own
// text moved inside by a drag is not.
void AbstractTextEditor::insertFromMimeData(const QMimeData *source)
{
    // An empty offer (a middle click with nothing selected anywhere) pastes
    // nothing and is not audited.
    if (!pasteAllowed() || isReadOnly() || source->formats().isEmpty())
        return;
    if (droppingOwnText()) {
        AbstractTextReader::insertFromMimeData(source);
        return;
    }
    const std::unique_ptr<QMimeData> admitted = admittedOffer(*source);
    const QMimeData &offer = admitted ? *admitted : *source;
    AbstractTextReader::insertFromMimeData(&offer);
    emit pasteBytesFromClipboard(pastedLength(offer));
}

// A read-only widget cuts and pastes nothing, so it audits nothing either.
void AbstractTextEditor::cutToClipboard()
{
    if (!getCopyAvailable() || isReadOnly() || !mayLeave(Road::Clipboard))
        return;
    const unsigned int length = selectionLength();
    // No text on the clipboard without its audit record.
    const processsignals::Hold untilAudited;
    handOut([this] { QTextEdit::cut(); });
    emit cutBytesToClipboard(length);
}

// The insert audits the paste.
void AbstractTextEditor::pasteFromClipboard()
{
    if (isReadOnly())
        return;
    if (QApplication::clipboard()->text(QClipboard::Clipboard).isEmpty())
        return;
    QTextEdit::paste();
}

void AbstractTextEditor::mergeFormatOnWordOrSelection(const QTextCharFormat &format)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

void AbstractTextEditor::formatBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? BoldWeight : NormalWeight);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatUnderline(bool on)
{
    QTextCharFormat format;
    format.setUnderlineStyle(on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFont(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFontSize(const QString &size)
{
    QTextCharFormat format;
    format.setFontPointSize(size.toDouble());
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFontColor(const QString &name)
{
    QTextCharFormat format;
    format.setForeground(QBrush(QColor::fromString(name), Qt::SolidPattern));
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatIncreaseIndent()
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat format;
    format.setIndent(cursor.blockFormat().indent() + 1);
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

void AbstractTextEditor::formatDecreaseIndent()
{
    QTextCursor cursor = textCursor();
    const int indent = cursor.blockFormat().indent();
    if (indent <= 0)
        return;
    cursor.beginEditBlock();
    QTextBlockFormat format;
    format.setIndent(indent - 1);
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

void AbstractTextEditor::insertHorizontalRuler()
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertHtml(QString::fromLatin1(HorizontalRulerHtml));
    cursor.endEditBlock();
}

void AbstractTextEditor::insertTextListDisc()
{
    insertTextList(QTextListFormat::ListDisc);
}

void AbstractTextEditor::insertTextListCircle()
{
    insertTextList(QTextListFormat::ListCircle);
}

void AbstractTextEditor::insertTextListSquare()
{
    insertTextList(QTextListFormat::ListSquare);
}

void AbstractTextEditor::insertTextListDecimal()
{
    insertTextList(QTextListFormat::ListDecimal);
}

void AbstractTextEditor::insertTextListUpperAlpha()
{
    insertTextList(QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::insertTextListLowerAlpha()
{
    insertTextList(QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::insertTextListUpperRoman()
{
    insertTextList(QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::insertTextListLowerRoman()
{
    insertTextList(QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::insertTextList(QTextListFormat::Style style)
{
    QTextCursor cursor = textCursor();
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(cursor.blockFormat().indent() + 1);
    cursor.beginEditBlock();
    cursor.insertList(format);
    cursor.endEditBlock();
}

// The eight answer the triggered(bool) of checkable actions: unchecking one
// changes nothing.
void AbstractTextEditor::formatTextListDisc(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListDisc);
}

void AbstractTextEditor::formatTextListCircle(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListCircle);
}

void AbstractTextEditor::formatTextListSquare(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListSquare);
}

void AbstractTextEditor::formatTextListDecimal(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListDecimal);
}

void AbstractTextEditor::formatTextListUpperAlpha(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::formatTextListLowerAlpha(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::formatTextListUpperRoman(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::formatTextListLowerRoman(bool on)
{
    if (on)
        formatTextList(QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::formatTextList(QTextListFormat::Style style)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    QTextListFormat format;
    if (QTextList *list = cursor.currentList())
        format = list->format();
    else
        format.setIndent(cursor.blockFormat().indent() + 1);
    format.setStyle(style);
    cursor.createList(format);
    cursor.endEditBlock();
}

void AbstractTextEditor::unformatTextList()
{
    QTextCursor cursor = textCursor();
    QTextList *list = cursor.currentList();
    if (!list)
        return;
    list->remove(cursor.block());
    QTextBlockFormat format = cursor.blockFormat();
    format.setIndent(0);
    cursor.setBlockFormat(format);
}

QTextTable *AbstractTextEditor::tableAtCaret(QTextTableCell &cell) const
{
    const QTextCursor cursor = textCursor();
    QTextTable *table = cursor.currentTable();
    // Only a cell of a table is copied: Qt's empty cell leaves a member unset.
    if (table == nullptr)
        return nullptr;
    cell = table->cellAt(cursor);
    return cell.isValid() ? table : nullptr;
}

void AbstractTextEditor::insertRows()
{
    QTextTableCell cell;
    if (QTextTable *table = tableAtCaret(cell))
        table->insertRows(cell.row() + 1, 1);
}

void AbstractTextEditor::insertColumns()
{
    QTextTableCell cell;
    if (QTextTable *table = tableAtCaret(cell))
        table->insertColumns(cell.column() + 1, 1);
}

// The first row and the first column stay, so a table never loses its last one.
void AbstractTextEditor::deleteRows()
{
    QTextTableCell cell;
    QTextTable *table = tableAtCaret(cell);
    if (table && table->rows() >= 2 && cell.row() >= 1)
        table->removeRows(cell.row(), 1);
}

void AbstractTextEditor::deleteColumns()
{
    QTextTableCell cell;
    QTextTable *table = tableAtCaret(cell);
    if (table && table->columns() >= 2 && cell.column() >= 1)
        table->removeColumns(cell.column(), 1);
}

// The path is quoted and escaped, so no path can end the attribute early.
void AbstractTextEditor::insertIcon(const QString &path)
{
    textCursor().insertHtml(QString::fromLatin1(IconHtml).arg(path.toHtmlEscaped()));
}
