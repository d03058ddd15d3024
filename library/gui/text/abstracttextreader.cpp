#include "gui/text/abstracttextreader.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageRanges>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/processsignals.h"
#include "core/lib/settings.h"
#include "core/lib/settingskeys.h"
#include "gui/rules/getfilename.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/textdoor.h"
#include "gui/rules/wholefile.h"
#include "gui/text/finddialog.h"
#include "gui/text/printbudget.h"
#include "gui/text/searchdialog.h"
#include "gui/text/shownonlytext.h"
#include "gui/text/simplifiedtext.h"
#include "gui/text/textdocument.h"

namespace {

// File-dialog filters, the same in every language, and their suffix.
constexpr char TextFileFilter[] = "Text Files (*.txt)";
constexpr char TextFileSuffix[] = "txt";
constexpr char PdfFileFilter[] = "PDF Files (*.pdf)";
constexpr char PdfFileSuffix[] = "pdf";

// What a whole PDF file ends with: a file cut short lacks it.
const QByteArray PdfEnding = QByteArrayLiteral("%%EOF");

// The pages go to the file by the road every file takes, on the printer's
// paper and at its resolution, the range it chose included: the printer's
// own file engine tells a write that failed to nobody.
// `untilAudited` is held from the commit on, for the caller to keep until the
// export's audit record is made, and let go where the commit fails.
bool writePdf(const printbudget::Printout &printout, const QPrinter &printer, const QString &fileName,
              QString &reason, std::optional<processsignals::Hold> &untilAudited)
{
    printbudget::CheckRoom(printbudget::RoomFloor);
    WholeFile file(fileName);
    if (file.start()) {
        {
            QPdfWriter writer(&file);
            writer.setResolution(printer.resolution());
            writer.setPageLayout(printer.pageLayout());
            writer.setPageRanges(printer.pageRanges());
            writer.setPdfVersion(printer.pdfVersion());
            writer.setCreator(printer.creator());
            writer.setTitle(printer.docName());
            printout.print(writer);
        }
        untilAudited.emplace();
        if (file.commit(PdfEnding))
            return true;
        untilAudited.reset();
    }
    reason = file.reason();
    return false;
}

// Qt's print dialog opens the file it is given, to learn whether it may be
// written, and an open of a pipe that nobody reads never returns; and it
// tells pages past the text's end as a list that does not follow the syntax.
// What the reader refuses (a file that is not a regular file, pages past the
// end) is told first, in its own words, and the dialog stays up for another
// choice: the dialog's own check, which opens the file, is taken off OK and
// runs after this one.
class PrintDialog : public QPrintDialog
{
public:
    // Tells on the dialog why the file or the pages are refused; true when
    // they are.
    using Refuses = std::function<bool(QWidget *dialog, const QString &fileName, const QPageRanges &pages)>;

    PrintDialog(QPrinter *printer, QWidget *parent, Refuses rule)
        : QPrintDialog(printer, parent)
        , m_refuses(std::move(rule))
    {
        auto *buttons = findChild<QDialogButtonBox *>();
        if (buttons != nullptr && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
            connect(buttons, &QDialogButtonBox::accepted, this, [this] {
                if (!refuses())
                    QMetaObject::invokeMethod(this, "_q_checkFields");
            });
    }

    void accept() override
    {
        if (!refuses())
            QPrintDialog::accept();
    }

private:
    bool refuses()
    {
        const auto *fileName = findChild<QLineEdit *>(QStringLiteral("filename"));
        const auto *someChosen = findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
        const auto *pageList = findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
        return m_refuses(this, fileName != nullptr && fileName->isEnabled() ? fileName->text() : QString(),
                         someChosen != nullptr && someChosen->isChecked() && pageList != nullptr
                             ? QPageRanges::fromString(pageList->text())
                             : QPageRanges());
    }

    Refuses m_refuses;
};

// The folder the save dialog opens in: where the user exported last, as
// long as it is still there.
QString exportFolder()
{
    const QString folder = Settings().value(QString::fromLatin1(settingskeys::ExportDirectory)).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::currentPath();
}

void rememberExportFolder(const QString &fileName)
{
    Settings().setValue(QString::fromLatin1(settingskeys::ExportDirectory),
                        QFileInfo(fileName).absolutePath());
}

// The preview dialog's own Print button, taken off the dialog's print slot:
// the one action whose connection to it comes undone.
QAction *takePreviewPrintAction(QPrintPreviewDialog &dialog)
{
    for (QAction *action : dialog.findChildren<QAction *>())
        if (QObject::disconnect(action, SIGNAL(triggered(bool)), &dialog, SLOT(_q_print())))
            return action;
    return nullptr;
}

// What a pane shows of a selection, as other programs are offered it: its
// text and formatting, without what no pane shows (a link's address, an
// anchor's name, a title), and without the Markdown and ODF that Qt would
// add, which carry those too.
QMimeData *shownOffer(const QTextDocumentFragment &selection)
{
    QTextDocument shown;
    QTextCursor(&shown).insertFragment(selection);
    const int hidden[] = {QTextFormat::IsAnchor, QTextFormat::AnchorHref, QTextFormat::AnchorName,
                          QTextFormat::TextToolTip};
    std::vector<std::pair<int, int>> spans;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (std::any_of(std::begin(hidden), std::end(hidden),
                            [&format](int property) { return format.hasProperty(property); }))
                spans.emplace_back(it.fragment().position(), it.fragment().length());
        }
    // Changing a span's format merges fragments: the spans are taken first.
    for (const auto &[position, length] : spans) {
        QTextCursor span(&shown);
        span.setPosition(position);
        span.setPosition(position + length, QTextCursor::KeepAnchor);
        QTextCharFormat format = span.charFormat();
        for (const int property : hidden)
            format.clearProperty(property);
        span.setCharFormat(format);
    }
    auto *offer = new QMimeData;
    offer->setText(selection.toPlainText());
    offer->setHtml(shown.toHtml());
    return offer;
}

// A drag's copy of the selection that notes every read of its text; Qt
// reads it for whoever asks: the X11 window under the pointer, which may
// read it before any drop, or whatever the drag is dropped on, which reads it
// after the drag has ended. A drop back into the widget moves the text whole,
// links and all. Every read outside is judged when it comes: once the text
// may no longer leave (its window's right to it ended, or the window went),
// the data offers and answers nothing, whenever the other side asks.
template <typename Reads>
class NotingDragData : public QMimeData
{
public:
    NotingDragData(const QTextDocumentFragment &selection, std::shared_ptr<Reads> reads)
        : m_whole(selection.toHtml())
        , m_reads(std::move(reads))
    {
        const std::unique_ptr<QMimeData> shown(shownOffer(selection));
        for (const QString &format : shown->formats())
            setData(format, shown->data(format));
    }

    QStringList formats() const override
    {
        return m_reads->atHome || m_reads->leaves() ? QMimeData::formats() : QStringList();
    }

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        if (m_reads->atHome && format == QLatin1String("text/html"))
            return m_whole;
        if (!m_reads->atHome && !m_reads->leaves())
            return QVariant();
        m_reads->read();
        return QMimeData::retrieveData(format, type);
    }

private:
    QString m_whole;
    std::shared_ptr<Reads> m_reads;
};

} // namespace

// The widget starts on a TextDocument of its own, so even a document that a
// window never replaces keeps to the document font and its picture rules.
AbstractTextReader::AbstractTextReader(QWidget *parent)
    : QTextEdit(parent)
    , m_copyAvailable(false)
{
    textdoor::Audit(*this);
    setDocument(new TextDocument(this));
    setFocusPolicy(Qt::ClickFocus);
    // However narrow its window or splitter makes it, the text keeps the
    // width the gate budgets a body's height for: narrower, the lines of a
    // body grow past what Qt can lay out.
    setMinimumWidth(outsidehtml::NarrowestText + 2 * qCeil(document()->documentMargin()) + 2 * frameWidth() +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    connect(this, &QTextEdit::copyAvailable, this, &AbstractTextReader::updateCopyAvailable);
    connect(this, &QTextEdit::textChanged, this, [this] { m_standsIn = false; });
}

AbstractTextReader::~AbstractTextReader()
{
    closeSearchDialogs();
}

void AbstractTextReader::closeSearchDialogs()
{
    qDeleteAll(findChildren<SearchDialog *>(Qt::FindDirectChildrenOnly));
}

void AbstractTextReader::setHtml(const outsidehtml::AdmittedHtml &html)
{
    if (html.oversized()) {
        QTextEdit::setPlainText(tr("TextTooLargeToShow").arg(outsidehtml::BodyLimit));
        m_standsIn = true;
        return;
    }
    // Qt lays new text out with the old text's scroll bar hidden for a
    // moment, and again once the bar shows; and drops a paragraph's shaped
    // letters after each layout. Held to the bar, and with no page to lay out
    // on until its long paragraphs keep their letters, a paragraph is laid
    // out once, at the width it shows at.
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextDocument &text = *document();
    const QSizeF page = text.pageSize();
    text.setPageSize(QSizeF(0, 0));
    QTextEdit::setHtml(html.html());
    if (html.lettersNoFaceHas())
        TextDocument::drawWithoutFallbacks(text);
    TextDocument::keepShapedLetters(text);
    text.setPageSize(page);
    setVerticalScrollBarPolicy(policy);
    SimplifiedText::Note(text, html);
}

// An editor's held stand-in words undo every change, each of which would
// end the reader's own mark.
bool AbstractTextReader::standsIn() const
{
    return m_standsIn || ShownOnlyText::StandsIn(*document());
}

bool AbstractTextReader::handsOut() const
{
    return mayLeave(Road::Clipboard);
}

void AbstractTextReader::judgeLeavingBy(LeaveJudge judge)
{
    m_leaveJudge = std::move(judge);
}

bool AbstractTextReader::mayLeave(Road road) const
{
    if (standsIn())
        return false;
    if (road == Road::Clipboard && !copyAllowed())
        return false;
    return !m_leaveJudge || m_leaveJudge(road);
}

// A text the gate simplified leaves whole as its body was stored, or not at
// all: a part of what shows is no known part of the body, and a page would
// lay the body out as the gate refused to.
bool AbstractTextReader::refusesSimplified(Road road)
{
    if (!SimplifiedText::Shows(*document()))
        return false;
    showWarning(road == Road::Clipboard ? tr("SimplifiedNotCopied") : tr("SimplifiedNotPrinted"), QString(),
                this);
    return true;
}

// A stored body is read through the gate, bounded as showing it is, and
// only after the dialog: the dialog comes as soon as it does for any text.
std::optional<std::function<QString()>> AbstractTextReader::plainTextLeaving() const
{
    const QTextDocument &text = *document();
    if (!SimplifiedText::Shows(text))
        return [shown = text.toPlainText()] { return shown; };
    SimplifiedText::WrittenText written = SimplifiedText::Written(text);
    if (!written)
        return std::nullopt;
    return written;
}

bool AbstractTextReader::getCopyAvailable() const
{
    return m_copyAvailable;
}

void AbstractTextReader::followExportToPdf(const QAction *exportToPdf)
{
    m_exportToPdf = exportToPdf;
}

bool AbstractTextReader::printToFileAllowed() const
{
    return m_exportToPdf && m_exportToPdf->isEnabled() && mayLeave(Road::PdfFile);
}

void AbstractTextReader::focusInEvent(QFocusEvent *event)
{
    emit focusIn(event);
    QTextEdit::focusInEvent(event);
}

bool AbstractTextReader::copyAllowed() const
{
    return (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) != 0;
}

void AbstractTextReader::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        // Taken before the copy, which may tell a refusal in a box.
        event->accept();
        if (handsOut())
            copyToClipboard();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// X11 lets the window under the pointer read a drag's text before any drop,
// and the window it is dropped on reads it after the drag has ended: a drag
// whose text was read is audited however and whenever that happens, dropped
// here or elsewhere, cancelled, or with its window ending meanwhile.
void AbstractTextReader::mouseMoveEvent(QMouseEvent *event)
{
    // A move that reaches the widget while its drag unwinds (its window
    // ended under it) may start a drag of its own; each drag notes its own
    // reads, so the running one's are kept aside meanwhile.
    auto starting = std::make_shared<DragReads>();
    starting->reader = this;
    std::shared_ptr<DragReads> running = std::exchange(m_dragReads, std::move(starting));
    const bool runningMove = std::exchange(m_inMouseMove, true);
    const QPointer<AbstractTextReader> self(this);
    // A drag of the selection runs its loop in here.
    const modal::Loop drag(this);
    QTextEdit::mouseMoveEvent(event);
    // A widget with no window that counts its loops may have gone with its
    // drag.
    if (!drag && !self)
        return;
    m_dragReads = std::move(running);
    m_inMouseMove = runningMove;
    if (std::exchange(m_dragRefused, false))
        refusesSimplified(Road::Clipboard);
}

bool AbstractTextReader::DragReads::leaves() const
{
    return reader && reader->mayLeave(Road::Clipboard);
}

// Once for each drag, at its first read by anything but the own drop. The
// reader goes only with its drag's data, which then is read no more; the
// window that hears the audit lives as long as the reader.
void AbstractTextReader::DragReads::read()
{
    if (atHome || audited)
        return;
    audited = true;
    if (reader)
        emit reader->copyBytesToClipboard(length);
}

// Every way the selection leaves comes here: the copy, a drag, the X11
// selection. Only the audited two carry the text, and only while copying is
// allowed.
QMimeData *AbstractTextReader::createMimeDataFromSelection() const
{
    if (!handsOut() || !(m_handingOut || m_inMouseMove))
        return new QMimeData;
    // A drag of a part of a simplified text takes nothing out, and is told
    // once it has ended.
    if (SimplifiedText::Shows(*document())) {
        m_dragRefused = m_inMouseMove;
        return new QMimeData;
    }
    if (!m_inMouseMove)
        return shownOffer(textCursor().selection());
    // Audited at the first read by anything but the own drop.
    m_dragReads->length = selectionLength();
    return new NotingDragData<DragReads>(textCursor().selection(), m_dragReads);
}

template <typename Handle>
void AbstractTextReader::readAtHome(const QDropEvent &event, Handle handle)
{
    const bool own = event.source() == viewport() || event.source() == this;
    const std::shared_ptr<DragReads> reads = own ? m_dragReads : nullptr;
    if (reads)
        reads->atHome = true;
    handle();
    if (reads)
        reads->atHome = false;
}

// Testing whether the text may be dropped reads it.
void AbstractTextReader::dragEnterEvent(QDragEnterEvent *event)
{
    readAtHome(*event, [this, event] { QTextEdit::dragEnterEvent(event); });
}

void AbstractTextReader::dragMoveEvent(QDragMoveEvent *event)
{
    readAtHome(*event, [this, event] { QTextEdit::dragMoveEvent(event); });
}

// A drag of this widget's own text ends here: the text moves inside.
void AbstractTextReader::dropEvent(QDropEvent *event)
{
    m_droppingOwnText = event->source() == viewport() || event->source() == this;
    readAtHome(*event, [this, event] { QTextEdit::dropEvent(event); });
    m_droppingOwnText = false;
}

bool AbstractTextReader::droppingOwnText() const
{
    return m_droppingOwnText;
}

unsigned int AbstractTextReader::plainTextLength() const
{
    return static_cast<unsigned int>(document()->toPlainText().size());
}

unsigned int AbstractTextReader::selectionLength() const
{
    return static_cast<unsigned int>(textCursor().selectedText().size());
}

void AbstractTextReader::findText()
{
    modal::exec(new FindDialog(*this, this));
}

// The window's name for the text (a document's name, a message's subject)
// is proposed as a file name of the export's suffix in the last export
// folder; a name typed without a suffix gets it too.
QString AbstractTextReader::askForExportFile(const QString &caption, const QString &name, const char *filter,
                                             const char *suffix)
{
    const QString proposed = FileNameOf(name, tr("ExportFileName"), QString::fromLatin1(suffix));
    return GetSaveFileName(this, caption, QDir(exportFolder()).filePath(proposed),
                           QString::fromLatin1(filter), QString::fromLatin1(suffix));
}

// Nothing was written, so nothing is audited; the user learns why, in the
// operating system's words where it gave any.
void AbstractTextReader::showExportFailure(const QString &fileName, const QString &reason, QWidget *parent)
{
    showWarning(tr("ExportFailed").arg(QDir::toNativeSeparators(fileName)), reason, parent);
}

void AbstractTextReader::showWarning(const QString &text, const QString &reason, QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), QString(), QMessageBox::Ok,
                                parent != nullptr ? parent : this);
    outsidetext::SetText(*box, text);
    if (!reason.isEmpty())
        outsidetext::SetInformativeText(*box, reason);
    modal::exec(box);
}

template <typename Steps>
bool AbstractTextReader::withinMemory(QWidget *parent, Steps steps)
{
    try {
        steps();
        return true;
    } catch (const std::bad_alloc &) {
        showWarning(tr("MemoryShortToPrint"), QString(), parent);
        return false;
    }
}

std::pair<int, int> AbstractTextReader::printedRange(const QPrinter &printer) const
{
    const QTextCursor cursor = textCursor();
    if (printer.printRange() == QPrinter::Selection && cursor.hasSelection())
        return {cursor.selectionStart(), cursor.selectionEnd()};
    return {0, -1};
}

printbudget::Printout AbstractTextReader::layOutFor(const QPrinter &printer) const
{
    const auto [from, to] = printedRange(printer);
    return printbudget::Printout(*document(), printer, logicalDpiX(), logicalDpiY(), from, to);
}

bool AbstractTextReader::fits(const printbudget::Printout &printout, QWidget *parent)
{
    if (printout.fits())
        return true;
    const printbudget::Estimate &estimate = printout.estimate();
    QString told;
    if (!estimate.pagesFit())
        told = tr("TextTooLongToPrint").arg(estimate.pages).arg(estimate.maxPages);
    else if (!estimate.cellLinesFit())
        told = tr("CellTooLongToPrint");
    else if (!estimate.cellVisitsFit())
        told = tr("CellOverTooManyPagesToPrint");
    else if (!estimate.cellsFit())
        told = tr("TableCellsToPrint");
    else if (!estimate.boxesFit())
        told = tr("LettersNoFontHasToPrint");
    else if (!estimate.faceChangesFit())
        told = tr("FontChangesToPrint");
    else if (!estimate.shapingFits())
        told = tr("CostlyFontsToPrint");
    else
        told = tr("LineTooLongToPrint");
    showWarning(told, QString(), parent);
    return false;
}

AbstractTextReader::LaidOut AbstractTextReader::layOutOn(const QPrinter &printer) const
{
    return {layOutFor(printer), printer.pageLayout(), printer.resolution(), printer.printRange()};
}

bool AbstractTextReader::LaidOut::serves(const QPrinter &printer) const
{
    return printer.pageLayout() == paper && printer.resolution() == resolution &&
           printer.printRange() == range;
}

// Pages past the text's last would print blank, and a print that holds
// less than was asked for is no print of the range: the user is told.
bool AbstractTextReader::holdsPages(const QPageRanges &chosen, int pages, QWidget *parent)
{
    if (chosen.isEmpty() || chosen.lastPage() <= pages)
        return true;
    showWarning(tr("PagesPastTheEnd").arg(chosen.firstPage()).arg(chosen.lastPage()).arg(pages), QString(),
                parent);
    return false;
}

bool AbstractTextReader::printPages(const printbudget::Printout &printout, QPrinter &printer, QWidget *parent)
{
    const QString fileName = printer.outputFileName();
    if (!fileName.isEmpty()) {
        QString reason;
        std::optional<processsignals::Hold> untilAudited;
        if (writePdf(printout, printer, fileName, reason, untilAudited))
            return true;
        showExportFailure(fileName, reason, parent);
        return false;
    }
    printbudget::CheckRoom(printbudget::RoomFloor);
    printout.print(printer);
    if (printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted)
        return true;
    showWarning(tr("PrintFailed").arg(outsidetext::Name(printer.printerName(), Qt::PlainText)), QString(),
                parent);
    return false;
}

template <typename Paint>
bool AbstractTextReader::printOn(QPrinter &printer, QWidget *parent, const LaidOut *laidOut, Paint paint)
{
    if (printer.outputFileName().isEmpty() && (!printer.isValid() || printer.printerName().isEmpty())) {
        showWarning(tr("NoPrinter"), QString(), parent);
        return false;
    }
    std::optional<printbudget::Printout> fresh;
    const printbudget::Printout &printout = laidOut != nullptr && laidOut->serves(printer)
                                                ? laidOut->printout
                                                : fresh.emplace(layOutFor(printer));
    return fits(printout, parent) && holdsPages(printer.pageRanges(), printout.estimate().pages, parent) &&
           paint(printout);
}

// Plain text in UTF-8, whatever suffix the chosen name has.
// What the file holds is the text as it was when the user asked, and the
// audit counts what it holds.
void AbstractTextReader::exportToTextFile(const QString &fileName)
{
    if (!mayLeave(Road::TextFile))
        return;
    const std::optional<std::function<QString()>> leaving = plainTextLeaving();
    if (!leaving) {
        showWarning(tr("SimplifiedNotWritten"), QString(), this);
        return;
    }
    const QString chosen = askForExportFile(tr("ExportToTextFile"), fileName, TextFileFilter, TextFileSuffix);
    if (chosen.isEmpty() || !mayLeave(Road::TextFile))
        return;
    withinMemory(this, [this, &leaving, &chosen] {
        const QString text = (*leaving)();
        // Its UTF-8 takes up to three bytes a letter.
        printbudget::CheckRoom(printbudget::RoomFloor + 3 * text.size());
        WholeFile file(chosen);
        // A write cut short is told by the commit, which checks every byte.
        if (file.start())
            file.write(text.toUtf8());
        // From the commit until the audit record is in the log's spool, a
        // signal that ends the client waits: no file without its record.
        std::optional<processsignals::Hold> untilAudited(std::in_place);
        if (!file.commit()) {
            untilAudited.reset();
            showExportFailure(chosen, file.reason());
            return;
        }
        rememberExportFolder(chosen);
        emit exportBytesToTextFile(static_cast<unsigned int>(text.size()));
    });
}

void AbstractTextReader::exportToPdfFile(const QString &fileName)
{
    if (!mayLeave(Road::PdfFile) || refusesSimplified(Road::PdfFile))
        return;
    withinMemory(this, [this, &fileName] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Refused before a file is asked for, so none is started; what was
        // laid out when the user asked is what the file holds.
        const printbudget::Printout printout = layOutFor(printer);
        if (!fits(printout, this))
            return;
        const QString chosen =
            askForExportFile(tr("ExportToPdfFile"), fileName, PdfFileFilter, PdfFileSuffix);
        if (chosen.isEmpty() || !mayLeave(Road::PdfFile))
            return;
        QString reason;
        std::optional<processsignals::Hold> untilAudited;
        if (!writePdf(printout, printer, chosen, reason, untilAudited)) {
            showExportFailure(chosen, reason);
            return;
        }
        rememberExportFolder(chosen);
        emit exportBytesToPdfFile(plainTextLength());
    });
}

bool AbstractTextReader::askToPrint(QPrinter &printer, QWidget *parent, int pages)
{
    // The window may close, and take the dialog with it, while the dialog is up.
    auto *dialog = new PrintDialog(
        &printer, parent, [this, pages](QWidget *shownOn, const QString &name, const QPageRanges &chosen) {
            const QString refusal = WholeFile::Refusal(name);
            if (refusal.isEmpty())
                return !holdsPages(chosen, pages, shownOn);
            showExportFailure(name, refusal, shownOn);
            return true;
        });
    dialog->setOption(QAbstractPrintDialog::PrintToFile, printToFileAllowed());
    if (textCursor().hasSelection())
        dialog->setOption(QAbstractPrintDialog::PrintSelection);
    // The range offered ends where the text does.
    dialog->setMinMax(1, std::max(1, pages));
    dialog->setWindowTitle(tr("PrintDialog"));
    if (modal::exec(dialog) != QDialog::Accepted || !mayLeave(Road::Printer))
        return false;
    // However the printer came to name a file, it writes one only as the
    // export would.
    return printer.outputFileName().isEmpty() || printToFileAllowed();
}

// The pages are measured against the printer and paper the user chose; laid
// out before the dialog, so that it offers the pages the text has, they serve
// the print where the user kept the paper.
void AbstractTextReader::print(const QString &)
{
    if (!mayLeave(Road::Printer) || refusesSimplified(Road::Printer))
        return;
    withinMemory(this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        const LaidOut laidOut = layOutOn(printer);
        if (!askToPrint(printer, this, laidOut.printout.estimate().pages))
            return;
        if (!printOn(printer, this, &laidOut, [this, &printer](const printbudget::Printout &printout) {
                return printPages(printout, printer, this);
            }))
            return;
        // Also when only the selection was printed: the count is the whole
        // text's.
        emit printBytes(plainTextLength());
    });
}

void AbstractTextReader::printPreview(const QString &)
{
    if (!mayLeave(Road::Printer) || refusesSimplified(Road::Printer))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The preview lays the pages out as soon as it shows: those laid out to
    // check them serve its first paint, on the paper they were laid out for.
    std::shared_ptr<LaidOut> checked;
    if (!withinMemory(
            this, [this, &printer, &checked] { checked = std::make_shared<LaidOut>(layOutOn(printer)); }) ||
        !fits(checked->printout, this))
        return;
    // The window may close, and take the preview with it, while it is up.
    auto *dialog = new QPrintPreviewDialog(&printer, this);
    // The pages the preview's Print button prints, while it prints them.
    auto printing = std::make_shared<PreviewPrint>();
    // The pages are painted for the preview, and for the printout as Print
    // prints them; a printout to a file that is not allowed gets none, and
    // neither gets pages past the printer's layout (the preview's own page
    // setup may change them). The paint holds the pages checked, and lets
    // them go at its first paint: the preview keeps what it drew.
    connect(dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, checked = std::move(checked), &printer, printing, dialog](QPrinter *target) mutable {
                if (printing->printout != nullptr) {
                    // Taken for this call alone: a box it shows runs a loop,
                    // in which the preview may ask to repaint its pages, and
                    // that request is painted as a preview, not printed again.
                    const printbudget::Printout &printout = *std::exchange(printing->printout, nullptr);
                    QWidget *const parent = printing->parent;
                    withinMemory(parent, [this, &printout, target, parent, printing] {
                        printing->printed = mayLeave(Road::Printer) && printPages(printout, *target, parent);
                    });
                    return;
                }
                if (mayLeave(Road::Printer) && (target->outputFileName().isEmpty() || printToFileAllowed())) {
                    // A shortage told in a box ends this paint, as would the
                    // window's end in the box's loop.
                    const bool painted = withinMemory(dialog, [this, &checked, &printer, target] {
                        if (checked != nullptr && target == &printer && checked->serves(*target))
                            checked->printout.print(*target);
                        else
                            layOutFor(*target).print(*target);
                    });
                    if (!painted) {
                        checked.reset();
                        return;
                    }
                }
                checked.reset();
            });
    // The preview's Print button would run a print dialog of Qt's own, which
    // always offers printing to a file: it runs this reader's instead, and
    // prints through the preview's own signal, as Print prints. What it
    // prints is audited there and then, so that the audit stands however the
    // preview or the window ends afterwards.
    if (QAction *printAction = takePreviewPrintAction(*dialog)) {
        connect(printAction, &QAction::triggered, dialog, [this, dialog, printing] {
            auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            if (preview == nullptr || !mayLeave(Road::Printer) ||
                !askToPrint(*dialog->printer(), dialog, preview->pageCount()))
                return;
            bool printed = false;
            const bool withinRoom = withinMemory(dialog, [this, dialog, preview, &printing, &printed] {
                printed = printOn(*dialog->printer(), dialog, nullptr,
                                  [dialog, preview, &printing](const printbudget::Printout &printout) {
                                      *printing = {&printout, dialog, false};
                                      preview->print();
                                      const bool done = printing->printed;
                                      *printing = PreviewPrint();
                                      return done;
                                  });
            });
            if (!withinRoom || !printed)
                return;
            emit printBytes(plainTextLength());
            dialog->accept();
        });
    }
    modal::exec(dialog);
}

// Nothing is audited that the widget would not let go.
void AbstractTextReader::copyToClipboard()
{
    if (!m_copyAvailable || !mayLeave(Road::Clipboard) || refusesSimplified(Road::Clipboard))
        return;
    const unsigned int length = selectionLength();
    // No text on the clipboard without its audit record, whatever signal
    // comes between.
    const processsignals::Hold untilAudited;
    handOut([this] { QTextEdit::copy(); });
    emit copyBytesToClipboard(length);
}

void AbstractTextReader::updateCopyAvailable(bool yes)
{
    m_copyAvailable = yes;
}
