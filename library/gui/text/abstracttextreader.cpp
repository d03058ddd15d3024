#include "gui/text/abstracttextreader.h"

#include <QDir>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocumentWriter>

#include <utility>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/getfilename.h"
#include "gui/outsidetext.h"
#include "gui/text/finddialog.h"
#include "gui/text/searchdialog.h"
#include "gui/text/textdocument.h"

namespace {

// File-dialog filters; the suffixes are the same in every language.
constexpr char TextFileFilter[] = "Text Files (*.txt)";
constexpr char PdfFileFilter[] = "PDF Files (*.pdf)";

} // namespace

// The widget starts on a TextDocument of its own, so even a document that a
// window never replaces keeps to the document font and its picture rules.
AbstractTextReader::AbstractTextReader(QWidget *parent)
    : QTextEdit(parent)
    , m_copyAvailable(false)
{
    setDocument(new TextDocument(this));
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QTextEdit::copyAvailable, this, &AbstractTextReader::updateCopyAvailable);
}

AbstractTextReader::~AbstractTextReader()
{
    closeSearchDialogs();
}

void AbstractTextReader::closeSearchDialogs()
{
    qDeleteAll(findChildren<SearchDialog *>(Qt::FindDirectChildrenOnly));
}

bool AbstractTextReader::getCopyAvailable() const
{
    return m_copyAvailable;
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
        if (copyAllowed())
            copyToClipboard();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void AbstractTextReader::mouseMoveEvent(QMouseEvent *event)
{
    m_draggedLength.reset();
    m_inMouseMove = true;
    // A drag of the selection runs its loop in here.
    const modal::Loop drag(this);
    QTextEdit::mouseMoveEvent(event);
    if (!drag)
        return;
    m_inMouseMove = false;
    const std::optional<unsigned int> dragged = std::exchange(m_draggedLength, std::nullopt);
    if (dragged)
        emit copyBytesToClipboard(*dragged);
}

// Every way the selection leaves comes here: the copy, a drag, the X11
// selection. Only the audited two carry the text, and only while copying is
// allowed.
QMimeData *AbstractTextReader::createMimeDataFromSelection() const
{
    if (!copyAllowed() || !(m_handingOut || m_inMouseMove))
        return new QMimeData;
    // Audited once the drag is over, unless it ends inside the widget.
    if (m_inMouseMove)
        m_draggedLength = selectionLength();
    return QTextEdit::createMimeDataFromSelection();
}

// A drag of this widget's own text ends here: the text moved inside and did
// not leave.
void AbstractTextReader::dropEvent(QDropEvent *event)
{
    m_droppingOwnText = event->source() == viewport() || event->source() == this;
    if (m_droppingOwnText)
        m_draggedLength.reset();
    QTextEdit::dropEvent(event);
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

QString AbstractTextReader::askForExportFile(const QString &caption, const QString &fileName,
                                             const QString &filter)
{
    return GetSaveFileName(this, caption, fileName, filter);
}

// Nothing was written, so nothing is audited; the user learns why.
void AbstractTextReader::showExportFailure(const QString &fileName)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), QString(), QMessageBox::Ok, this);
    outsidetext::SetText(*box, tr("ExportFailed").arg(QDir::toNativeSeparators(fileName)));
    modal::exec(box);
}

void AbstractTextReader::exportToTextFile(const QString &fileName)
{
    const QString chosen =
        askForExportFile(tr("ExportToTextFile"), fileName, QString::fromLatin1(TextFileFilter));
    if (chosen.isEmpty())
        return;
    QTextDocumentWriter writer(chosen);
    if (!writer.write(document())) {
        showExportFailure(chosen);
        return;
    }
    emit exportBytesToTextFile(plainTextLength());
}

void AbstractTextReader::exportToPdfFile(const QString &fileName)
{
    const QString chosen =
        askForExportFile(tr("ExportToPdfFile"), fileName, QString::fromLatin1(PdfFileFilter));
    if (chosen.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(chosen);
    printer.setOutputFormat(QPrinter::PdfFormat);
    document()->print(&printer);
    // The PDF engine reports a file it could not open only through its state.
    if (printer.printerState() == QPrinter::Error) {
        showExportFailure(chosen);
        return;
    }
    emit exportBytesToPdfFile(plainTextLength());
}

void AbstractTextReader::print(const QString &)
{
    QPrinter printer(QPrinter::HighResolution);
    // The window may close, and take the dialog with it, while the dialog is up.
    auto *dialog = new QPrintDialog(&printer, this);
    if (textCursor().hasSelection())
        dialog->setOption(QAbstractPrintDialog::PrintSelection);
    dialog->setWindowTitle(tr("PrintDialog"));
    if (modal::exec(dialog) != QDialog::Accepted)
        return;
    QTextEdit::print(&printer);
    // Also when only the selection was printed: the count is the whole text's.
    emit printBytes(plainTextLength());
}

void AbstractTextReader::printPreview(const QString &)
{
    QPrinter printer(QPrinter::HighResolution);
    // The window may close, and take the preview with it, while it is up.
    auto *dialog = new QPrintPreviewDialog(&printer, this);
    connect(dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { QTextEdit::print(target); });
    if (modal::exec(dialog) == QDialog::Accepted)
        emit printBytes(plainTextLength());
}

// Nothing is audited that the widget would not let go.
void AbstractTextReader::copyToClipboard()
{
    if (!m_copyAvailable || !copyAllowed())
        return;
    const unsigned int length = selectionLength();
    handOut([this] { QTextEdit::copy(); });
    emit copyBytesToClipboard(length);
}

void AbstractTextReader::updateCopyAvailable(bool yes)
{
    m_copyAvailable = yes;
}
