#include "gui/text/texteditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QInputDialog>
#include <QListWidget>
#include <QMetaObject>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextImageFormat>
#include <QTextLength>
#include <QTextTable>
#include <QtGlobal>

#include <algorithm>
#include <optional>

#include "core/lib/modal.h"
#include "core/lib/settings.h"
#include "gui/rules/getfilename.h"
#include "gui/text/inserttabledialog.h"
#include "gui/text/replacedialog.h"
#include "gui/text/spellcheckerdialog.h"

namespace {

constexpr char PictureSearchPath[] = "pictures";
constexpr char CurrentDirectory[] = ".";
constexpr int MinimumColumnWidth = 20;
constexpr int MaximumColumnWidth = 9999;
constexpr qreal CellBorder = 1.0;

// Where the last picture of this process came from; every editor shares it.
QString &lastPictureDirectory()
{
    static QString directory;
    return directory;
}

// Taken once, at the first picture insertion of the process.
const QString &homePictureDirectory()
{
    static const QString directory = Settings::instance().getHomePictureDirectory();
    return directory;
}

} // namespace

// Selected text shows black on light gray, also in an inactive window.
TextEditor::TextEditor(AbstractTextEditorView *view)
    : AbstractTextEditor(view)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // QTextEdit fits its scroll bars again whenever the cursor lies past a
    // bar's end, which with the lines wrapped at the width is at every
    // keystroke, as the horizontal bar has no range; each fitting lays the
    // bars out and raises them one above the other in turn, so that with
    // both bars shown both are repainted at every keystroke. Here the
    // cursor is brought into view without that; the bars are fitted when
    // the document's size changes, and when the cursor lies past the end
    // of the document they were fitted to.
    for (QObject *child : children()) {
        if (child->inherits("QWidgetTextControl") &&
            disconnect(child, SIGNAL(visibilityRequest(QRectF)), this, SLOT(_q_ensureVisible(QRectF))))
            connect(child, SIGNAL(visibilityRequest(QRectF)), this, SLOT(bringIntoView(QRectF)));
    }
    installSelectionColours();
    // Takes the class's palette now rather than when first shown.
    setPalette(QPalette());
}

// The colours are given once for the class rather than to each editor: a
// palette set on a widget is resolved into a new one, with a new cache key,
// for it and each of its children, and the style caches the frames and
// scroll bars it paints under that key, anew in every window. With no role
// marked as set, every editor and its children take this palette as it is.
void TextEditor::installSelectionColours()
{
    // Kept to tell whether this application has it still.
    static std::optional<QPalette> installed;
    const char *className = staticMetaObject.className();
    if (installed && QApplication::palette(className).isCopyOf(*installed))
        return;
    QPalette colours = QApplication::palette();
    colours.setBrush(QPalette::All, QPalette::Highlight, QBrush(Qt::lightGray, Qt::SolidPattern));
    colours.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(Qt::black, Qt::SolidPattern));
    colours.setResolveMask(0);
    QApplication::setPalette(colours, className);
    installed = QApplication::palette(className);
}

// The rectangle is in the document's coordinates.
void TextEditor::bringIntoView(const QRectF &rect)
{
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    const QRect shown = rect.toRect();
    // A bar's maximum and page step together span the document it fits.
    if (shown.bottom() > down->maximum() + down->pageStep() ||
        shown.right() > across->maximum() + across->pageStep())
        QMetaObject::invokeMethod(this, "_q_adjustScrollbars", Qt::DirectConnection);

    const int width = viewport()->width();
    const bool mirrored = isRightToLeft();
    const int left = mirrored ? across->maximum() - across->value() : across->value();
    int newLeft = left;
    if (shown.x() < left)
        newLeft = shown.x();
    else if (shown.x() + shown.width() > left + width)
        newLeft = shown.x() + shown.width() - width;
    if (newLeft != left)
        across->setValue(mirrored ? across->maximum() - newLeft : newLeft);

    const int height = viewport()->height();
    if (shown.y() < down->value())
        down->setValue(shown.y());
    else if (shown.y() + shown.height() > down->value() + height)
        down->setValue(shown.y() + shown.height() - height);
}

QString TextEditor::pictureName(const QString &fileName)
{
    return QLatin1String(PictureSearchPath) + QLatin1Char(':') + QFileInfo(fileName).fileName();
}

QString TextEditor::pictureStartDirectory()
{
    QString &last = lastPictureDirectory();
    if (!last.isEmpty()) {
        if (QFileInfo(last).isDir())
            return last;
        last.clear();
    }
    const QString &home = homePictureDirectory();
    return home.isEmpty() ? QString::fromLatin1(CurrentDirectory) : home;
}

// The document keeps the picture's bare name only; its folder joins the
// user's picture directories, so the picture shows now and after a restart.
void TextEditor::insertPicture()
{
    const QString fileName =
        GetOpenFileName(this, tr("SelectPicture"), pictureStartDirectory(), tr("PictureFiles"));
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.exists())
        return;
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    QTextImageFormat format;
    format.setWidth(image.width());
    format.setHeight(image.height());
    format.setName(pictureName(fileName));
    textCursor().insertImage(format);

    const QString directory = file.canonicalPath();
    Settings &settings = Settings::instance();
    if (!settings.getPictureDirectories().contains(directory)) {
        settings.addPictureDirectory(directory);
        QDir::addSearchPath(QString::fromLatin1(PictureSearchPath), directory);
    }
    lastPictureDirectory() = directory;
}

void TextEditor::insertTable()
{
    QTextCursor cursor = textCursor();
    struct Shape
    {
        QTextTableFormat format;
        int rows;
        int columns;
    };
    const auto shape = modal::execAccepted(new InsertTableDialog(this), [](InsertTableDialog &dialog) {
        QList<QTextLength> widths;
        const QListWidget *widthList = dialog.getColumnsListWidget();
        for (int row = 0; row < widthList->count(); ++row)
            widths.append(QTextLength(QTextLength::FixedLength, widthList->item(row)->text().toInt()));
        QTextTableFormat format;
        if (const auto alignment =
                InsertTableDialog::alignmentAt(dialog.getAlignmentComboBox()->currentIndex()))
            format.setAlignment(*alignment);
        else
            qWarning("AbstractTextEditor::insertTable(): currentIndex invalid!");
        format.setCellPadding(dialog.getCellPaddingSpinBox()->value());
        format.setCellSpacing(dialog.getCellSpacingSpinBox()->value());
        format.setColumnWidthConstraints(widths);
        return Shape{format, dialog.getRowsSpinBox()->value(), dialog.getColumnsSpinBox()->value()};
    });
    if (!shape)
        return;
    const auto &[format, rows, columns] = *shape;

    QTextTable *table = cursor.insertTable(rows, columns, format);
    QTextTableCellFormat cellFormat;
    cellFormat.setBorder(CellBorder);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            table->cellAt(row, column).setFormat(cellFormat);
}

void TextEditor::setColumnWidth()
{
    QTextTableCell cell;
    if (!tableAtCaret(cell))
        return;
    const QTextCursor cursor = textCursor();
    auto *dialog = new QInputDialog(this);
    dialog->setWindowTitle(AbstractTextEditor::tr("SetColumnWidthDialogTitle"));
    dialog->setInputMode(QInputDialog::IntInput);
    dialog->setIntRange(MinimumColumnWidth, MaximumColumnWidth);
    const std::optional<int> chosen =
        modal::execAccepted(dialog, [](QInputDialog &each) { return each.intValue(); });
    if (!chosen)
        return;
    const int width = *chosen;
    // The cursor follows edits; the table is looked up again after the dialog.
    QTextTable *table = cursor.currentTable();
    if (!table)
        return;
    const int column = table->cellAt(cursor).column();
    if (column < 0)
        return;
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    // A table that came from other HTML may name fewer widths than it has
    // columns; the ones it leaves out stay free, as they were.
    while (widths.size() < std::max(table->columns(), column + 1))
        widths.append(QTextLength());
    widths[column] = QTextLength(QTextLength::FixedLength, width);
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

void TextEditor::replaceText()
{
    modal::exec(new ReplaceDialog(*this, this));
}

// The check moves the caret from word to word; afterwards it stands where it
// stood before, on the same text even where words changed.
void TextEditor::checkSpelling()
{
    const QTextCursor saved = textCursor();
    if (!modal::exec(new SpellCheckerDialog(*this, this)))
        return;
    setTextCursor(saved);
    ensureCursorVisible();
}

void TextEditor::hidePane()
{
    hide();
}

void TextEditor::showPane()
{
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    show();
}

void TextEditor::resetPane()
{
    document()->clear();
}
