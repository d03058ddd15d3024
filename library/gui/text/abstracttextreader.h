// The reading layer of the rich-text widgets: find, export to a text or PDF
// file, print, print preview and copy. After each of these it emits an audit
// signal with the length of the text concerned (UTF-16 code units), which
// the owning window turns into an audit request.
#pragma once

#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "gui/text/outsidehtml.h"
#include "gui/text/printbudget.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QPageRanges;

class AbstractTextReader : public QTextEdit
{
    Q_OBJECT

public:
    // The roads by which the text leaves the client: the clipboard (the
    // copy and cut, by action or key, and a drag), a text file, a PDF file
    // (the export, and a print to a file, which takes the printer road too)
    // and a printer (Print, and Print in Print Preview).
    enum class Road
    {
        Clipboard,
        TextFile,
        PdfFile,
        Printer,
    };
    // The window's word on whether its text may leave by a road now.
    using LeaveJudge = std::function<bool(Road)>;

    explicit AbstractTextReader(QWidget *parent);
    ~AbstractTextReader() override;

    // Rich text reaches the widget only through the gate for outside text;
    // a text over the size limit is told in words instead.
    void setHtml(const outsidehtml::AdmittedHtml &html);
    // The widget shows the words that stand in for a text too large to
    // open: they are not the text, so nothing copies, exports or prints
    // them as it.
    bool standsIn() const;
    void setHtml(const QString &) = delete;
    void setText(const QString &) = delete;
    void insertHtml(const QString &) = delete;

    bool getCopyAvailable() const;
    // Printing to a file writes the text to a PDF file as the export does,
    // so the print dialogs (Print, and Print in Print Preview) offer it only
    // while the window's Export to PDF action is enabled; with no action
    // followed they never do.
    void followExportToPdf(const QAction *exportToPdf);
    // The window that shows the text judges every road from then on,
    // whatever its actions show: a window whose right to the text ended
    // (its key's time ran out) says so here once for all of them.
    void judgeLeavingBy(LeaveJudge judge);
    // The one judgement every road asks before it hands the text out, and
    // again once a dialog it ran has returned: what is shown is the text
    // itself, the clipboard road is open only where the text may be copied,
    // and the window's judge, where it has one, lets it go.
    bool mayLeave(Road road) const;

signals:
    void focusIn(QFocusEvent *event);
    void exportBytesToTextFile(unsigned int length);
    void exportBytesToPdfFile(unsigned int length);
    void printBytes(unsigned int length);
    void copyBytesToClipboard(unsigned int length);

public slots:
    virtual void findText();
    virtual void exportToTextFile(const QString &fileName);
    virtual void exportToPdfFile(const QString &fileName);
    virtual void print(const QString &name);
    virtual void printPreview(const QString &name);
    virtual void copyToClipboard();
    virtual void updateCopyAvailable(bool yes);

protected:
    void focusInEvent(QFocusEvent *event) override;
    // The copy key and a drag of the selection take the text out only while
    // copying is allowed, and each is audited as a copy: a drag exactly when
    // something other than this widget's own drop read its text (another
    // program, under the pointer or at the drop, or another widget), however
    // and wherever it ends; a drag nobody read is not. Nothing else
    // takes it out: the X11 selection, which Qt fills whenever the mouse or
    // a key selects text, is handed an empty offer.
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    // Runs `copy` (Qt's copy or cut) as the one door the selection may
    // leave by besides a drag.
    template <typename Copy>
    void handOut(Copy copy)
    {
        m_handingOut = true;
        copy();
        m_handingOut = false;
    }
    // True while the text dropped is this widget's own, moved inside it.
    bool droppingOwnText() const;

    // Whether the selection may leave the widget. A reader's window lets its
    // text be selected only where it may be copied, so a reader copies
    // exactly while its text is selectable.
    virtual bool copyAllowed() const;
    // Whether the selection may leave now by the clipboard road.
    bool handsOut() const;

    // The length every audit signal carries: of the whole plain text, or of
    // the current selection (a paragraph break counts one).
    unsigned int plainTextLength() const;
    unsigned int selectionLength() const;

    // A find dialog gives the widget its caret back as it goes; when the
    // window closes under an open dialog, the dialog must go while the
    // widget, and every layer that hears its caret, is still whole.
    void closeSearchDialogs();

private:
    // Runs Qt's handling of a drag event; while the drag is this widget's
    // own, what it reads of the text (to test or to drop it) is no copy.
    template <typename Handle>
    void readAtHome(const QDropEvent &event, Handle handle);
    bool printToFileAllowed() const;
    // Runs the print dialog on `printer`, offering the text's `pages`, and
    // says whether to print: the user accepted, and a file it writes is
    // allowed.
    bool askToPrint(QPrinter &printer, QWidget *parent, int pages);
    // Asks for the file to export to, `name` proposed as a file of `suffix`.
    QString askForExportFile(const QString &caption, const QString &name, const char *filter,
                             const char *suffix);
    // Tells the user why `road` takes nothing out of a text the gate
    // simplified, where it would hand out what shows rather than the body as
    // stored; true when it does.
    bool refusesSimplified(Road road);
    // What reads the plain text a text file gets, taken when the user asks:
    // the text that shows, or the body as stored where what shows was
    // simplified, read once the file is chosen; none where no one body
    // stands behind it.
    std::optional<std::function<QString()>> plainTextLeaving() const;
    // Both tell the user on `parent` (this widget when null) and wait.
    void showExportFailure(const QString &fileName, const QString &reason, QWidget *parent = nullptr);
    void showWarning(const QString &text, const QString &reason, QWidget *parent);
    // Runs `steps`, a road out of the text, to its end; where an allocation
    // on it fails the road ends there and the user is told on `parent`, with
    // nothing half written and the window as it was. False then.
    template <typename Steps>
    bool withinMemory(QWidget *parent, Steps steps);
    // The text `printer` prints, as positions (to < 0 for the end): the
    // selection alone where the user chose to print it.
    std::pair<int, int> printedRange(const QPrinter &printer) const;
    // The text `printer` would print, laid out on its pages.
    printbudget::Printout layOutFor(const QPrinter &printer) const;
    // Pages laid out for a printer with what they were laid out on: they
    // serve again while the printer keeps its paper and range.
    struct LaidOut
    {
        printbudget::Printout printout;
        QPageLayout paper;
        int resolution;
        QPrinter::PrintRange range;
        bool serves(const QPrinter &printer) const;
    };
    LaidOut layOutOn(const QPrinter &printer) const;
    // Whether the printer's layout holds the text; where it does not, the
    // user is told so.
    bool fits(const printbudget::Printout &printout, QWidget *parent);
    // Whether the pages chosen end within the text's `pages`; where they do
    // not, the user is told so.
    bool holdsPages(const QPageRanges &chosen, int pages, QWidget *parent);
    // Prints the pages on the printer, or to the file it names by the road
    // every file takes; where that fails the user is told. True once printed.
    bool printPages(const printbudget::Printout &printout, QPrinter &printer, QWidget *parent);
    // Prints with `paint`, given the pages laid out, where the print dialog
    // chose a printer or a file, the printer's layout holds the text and the
    // pages chosen are within it; otherwise the user is told. `laidOut`
    // serves where the printer kept its paper. True once printed.
    template <typename Paint>
    bool printOn(QPrinter &printer, QWidget *parent, const LaidOut *laidOut, Paint paint);
    // What the preview's Print button prints while it prints.
    struct PreviewPrint
    {
        const printbudget::Printout *printout = nullptr;
        QWidget *parent = nullptr;
        bool printed = false;
    };

    bool m_copyAvailable;
    // Set with the stand-in words; any later change of the text ends it.
    bool m_standsIn = false;
    QPointer<const QAction> m_exportToPdf;
    LeaveJudge m_leaveJudge;
    // What a drag took out, shared with the drag's data, which notes each
    // read: the audit goes out at the first read by anything but the
    // widget's own drop, then and there. The other program reads at the drop
    // after the drag has ended, and by then the window may be ending; an
    // audit put off to later could be lost with it.
    struct DragReads
    {
        // The reader the drag started from, which sends the audit.
        QPointer<AbstractTextReader> reader;
        unsigned int length = 0;
        bool atHome = false;
        bool audited = false;

        // Whether the text may still go to a read from outside.
        bool leaves() const;
        // A read of the drag's text.
        void read();
    };

    // Set while a mouse move runs, which is where a drag starts, with what
    // the drag that starts there takes out.
    bool m_inMouseMove = false;
    std::shared_ptr<DragReads> m_dragReads;
    bool m_handingOut = false;
    bool m_droppingOwnText = false;
    // Set where a drag would have taken a part of a simplified text out.
    mutable bool m_dragRefused = false;
};
